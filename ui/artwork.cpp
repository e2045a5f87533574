#include "ui/artwork.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace ui {

namespace {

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
    // Rendered at build time from the SVG that is also installed as the
    // program's icon, so the window and the menus show the same picture.
    QIcon icon;
    for (int size : {16, 32, 48}) {
        const QPixmap pixmap(QStringLiteral(":/appicon/%1.png").arg(size));
        Q_ASSERT(pixmap.size() == QSize(size, size));
        icon.addPixmap(pixmap);
    }
    return icon;
}

QIcon hintButtonIcon() {
    return QIcon(balloonPixmap());
}

} // namespace ui
