#include "ui/refusaldialog.h"

#include <QScreen>

namespace ui {

RefusalDialog::RefusalDialog(const QString& title, const QString& message, QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok,
                  parent) {
    setObjectName(QStringLiteral("refusalDialog"));
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);
}

void RefusalDialog::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
}

} // namespace ui
