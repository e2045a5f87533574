#include "ui/segmentedprogressbar.h"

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
    painter.fillRect(box, toQColor(Colour::BtnFace));
    // Sunken one-pixel frame.
    const QColor shadow = toQColor(Colour::BtnShadow);
    const QColor highlight = toQColor(Colour::BtnHighlight);
    painter.fillRect(QRect(0, 0, box.width(), 1), shadow);
    painter.fillRect(QRect(0, 0, 1, box.height()), shadow);
    painter.fillRect(QRect(0, box.height() - 1, box.width(), 1), highlight);
    painter.fillRect(QRect(box.width() - 1, 0, 1, box.height()), highlight);

    const int span = maximum() - minimum();
    if (span <= 0 || value() <= minimum()) {
        return;
    }
    const QRect inner = box.adjusted(2, 2, -2, -2);
    const int filled =
        static_cast<int>(static_cast<long long>(inner.width()) * (value() - minimum()) / span);
    // Blocks two-thirds as wide as the bar is high, two pixels apart.
    const int block = std::max(2, inner.height() * 2 / 3);
    const QColor colour = palette().color(QPalette::Highlight);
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
