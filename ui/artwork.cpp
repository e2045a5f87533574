#include "ui/artwork.h"

#include "ui/palette.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

QPixmap chipPixmap(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    const qreal unit = size / 16.0;
    // Pins on both long sides.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(150, 150, 150));
    for (int pin = 0; pin < 4; ++pin) {
        const qreal y = (2.5 + 3 * pin) * unit;
        painter.drawRect(QRectF(0.5 * unit, y, 2 * unit, 1.5 * unit));
        painter.drawRect(QRectF(13.5 * unit, y, 2 * unit, 1.5 * unit));
    }
    // Body, navy like the memory columns, with a column of cells.
    painter.setBrush(toQColor(Colour::Navy));
    painter.drawRect(QRectF(2.5 * unit, 0.5 * unit, 11 * unit, 15 * unit));
    painter.setBrush(QColor(255, 255, 255));
    for (int cell = 0; cell < 4; ++cell) {
        if (cell == 1) {
            painter.setBrush(toQColor(Colour::Red));
        }
        painter.drawRect(QRectF(4.5 * unit, (2 + 3.25 * cell) * unit, 7 * unit, 2 * unit));
        painter.setBrush(QColor(255, 255, 255));
    }
    return pixmap;
}

QPixmap balloonPixmap() {
    QPixmap pixmap(50, 20);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath balloon;
    balloon.addRoundedRect(QRectF(12.5, 1.5, 26, 13), 4, 4);
    balloon.moveTo(18, 14.5);
    balloon.lineTo(15, 19);
    balloon.lineTo(23, 14.5);
    painter.setPen(QPen(QColor(0, 0, 0), 1));
    painter.setBrush(QColor(255, 255, 225));
    painter.drawPath(balloon.simplified());
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    painter.drawLine(QPointF(16, 6), QPointF(35, 6));
    painter.drawLine(QPointF(16, 10), QPointF(30, 10));
    return pixmap;
}

} // namespace

QIcon appIcon() {
    QIcon icon;
    for (int size : {16, 32, 48}) {
        icon.addPixmap(chipPixmap(size));
    }
    return icon;
}

QIcon hintButtonIcon() {
    return QIcon(balloonPixmap());
}

} // namespace ui
