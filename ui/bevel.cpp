/*
 * Draws a two-colour frame inside a rectangle by filling four strips of fixed width.
 */
#include "ui/bevel.h"

#include "window/drawing.h"

#include <QPainter>

namespace ui {

void drawBevel(QPainter& painter, const QRect& box, const QColor& topLeft,
               const QColor& bottomRight) {
    const int width = window::bevelWidth;
    painter.fillRect(QRect(box.left(), box.top(), box.width(), width), topLeft);
    painter.fillRect(QRect(box.left(), box.top(), width, box.height()), topLeft);
    // QRect::bottom() is top + height - 1, hence the + 1. The bottom and right strips are painted
    // last, so they cover the two corners that are shared with the top-left colour.
    painter.fillRect(QRect(box.left(), box.bottom() + 1 - width, box.width(), width), bottomRight);
    painter.fillRect(QRect(box.right() + 1 - width, box.top(), width, box.height()), bottomRight);
}

} // namespace ui
