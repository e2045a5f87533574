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
    drawBevel(painter, box, toQColor(window::Colour::BtnShadow),
              toQColor(window::Colour::BtnHighlight));

    const int span = maximum() - minimum();
    if (span <= 0 || value() <= minimum()) {
        return;
    }
    const QRect inner = box.adjusted(2, 2, -2, -2);
    const int filled =
        static_cast<int>(static_cast<long long>(inner.width()) * (value() - minimum()) / span);
    // Blocks as wide as the rules say, two pixels apart.
    const int block = window::progressBlockWidth(box.height());
    const QColor colour = drawingHighlight();
    for (int x = 0; x < filled; x += block + 2) {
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
    mousePressEvent(event);
}

} // namespace ui
