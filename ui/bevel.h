#pragma once

#include <QColor>
#include <QRect>

class QPainter;

namespace ui {

// A frame of window::bevelWidth pixels on the edges of `box`: `topLeft` along the top and left
// edges, `bottomRight` along the bottom and right. Highlight then shadow
// draws a raised bevel, shadow then highlight a sunken one.
void drawBevel(QPainter& painter, const QRect& box, const QColor& topLeft,
               const QColor& bottomRight);

} // namespace ui
