#include "ui/main3.h"
#include "ui/startup.h"
#include "ui/translation.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!ui::installQtFrenchTranslation(application)) {
        qWarning("Qt's French translation (qtbase_fr.qm) is not installed: "
                 "menus and buttons of Qt stay in English.");
    }
    // Ties the window to its menu entry where the desktop goes by the entry's
    // name rather than by the window class, as Wayland compositors do.
    QGuiApplication::setDesktopFileName(QStringLiteral(MEMOIRES_APP_ID));
    TmainFrm mainFrm;
    ui::showAtStart(mainFrm);
    return QApplication::exec();
}
