#include "ui/segmentedprogressbar.h"

#include "ui/bevel.h"
#include "ui/palette.h"

#include <QMouseEvent>
#include <QPainter>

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
    // Blocks two-thirds as wide as the bar is high, two pixels apart.
    const int block = std::max(2, inner.height() * 2 / 3);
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
