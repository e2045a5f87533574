#include "ui/artwork.h"

#include <QPixmap>

namespace ui {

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
    QIcon icon;
    icon.addFile(QStringLiteral(":/hintbutton/1x.png"));
    icon.addFile(QStringLiteral(":/hintbutton/2x.png"));
    return icon;
}

QSize hintButtonIconSize() {
    return QPixmap(QStringLiteral(":/hintbutton/1x.png")).size();
}

} // namespace ui
