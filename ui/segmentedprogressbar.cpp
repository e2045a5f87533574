/*
 * Paints the bar itself, sunken and in separate blocks, and forwards every mouse press,
 * double-click presses included, as the pressed signal.
 */
#include "ui/segmentedprogressbar.h"

#include "ui/bevel.h"
#include "ui/palette.h"
#include "window/drawing.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace ui {

SegmentedProgressBar::SegmentedProgressBar(QWidget* parent) : QProgressBar(parent) {
    setTextVisible(false);
    setFocusPolicy(Qt::NoFocus);
}

void SegmentedProgressBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QRect box = rect();
    painter.fillRect(box, toQColor(window::Colour::BtnFace));
    // Shadow is passed before highlight, the reverse of a raised panel, which gives the sunken
    // look.
    drawBevel(painter, box, toQColor(window::Colour::BtnShadow),
              toQColor(window::Colour::BtnHighlight));

    // The value is taken relative to minimum, so the filled width depends only on where the value
    // sits within the range.
    const int filled =
        window::progressFilledWidth(box.width(), value() - minimum(), maximum() - minimum());
    const int inset = window::progressInset;
    const QRect inner = box.adjusted(inset, inset, -inset, -inset);
    const int block = window::progressBlockWidth(box.height());
    const QColor colour = drawingHighlight();
    // Blocks step by their width plus the gap, and the last one is cut to the filled width: with
    // block 6, gap 2 and filled 20, blocks start at 0, 8 and 16, the last 4 wide.
    for (int x = 0; x < filled; x += block + window::progressBlockGap) {
        painter.fillRect(
            QRect(inner.left() + x, inner.top(), std::min(block, filled - x), inner.height()),
            colour);
    }
}

void SegmentedProgressBar::mousePressEvent(QMouseEvent* event) {
    event->accept();
    emit pressed(event->button(), event->modifiers(), event->position().toPoint());
}

void SegmentedProgressBar::mouseDoubleClickEvent(QMouseEvent* event) {
    // A double click's second press is reported as a press like the first.
    mousePressEvent(event);
}

} // namespace ui
