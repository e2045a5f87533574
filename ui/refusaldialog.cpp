#include "ui/refusaldialog.h"

#include <QLabel>
#include <QScreen>

namespace ui {

RefusalDialog::RefusalDialog(const QString& title, const QString& message, const QString& reading,
                             QWidget* parent)
    : QMessageBox(QMessageBox::Critical, title, message, QMessageBox::Ok, parent) {
    setObjectName(QStringLiteral("refusalDialog"));
    setDefaultButton(QMessageBox::Ok);
    setEscapeButton(QMessageBox::Ok);
    setWindowModality(Qt::ApplicationModal);
    // The label shows the message's CR LF as a line break; read aloud it
    // would be spelt out.
    setAccessibleDescription(reading);
    if (auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        label->setAccessibleName(reading);
    }
}

void RefusalDialog::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    if (const QScreen* shown = screen()) {
        move(shown->availableGeometry().center() - rect().center());
    }
}

} // namespace ui
