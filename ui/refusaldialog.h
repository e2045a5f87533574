#pragma once

#include <QMessageBox>

namespace ui {

// The modal error box of a refused bench operation: its title, the error
// icon, the message and one OK button that Enter and Escape also press,
// centred on the screen rather than on the window. Assistive technology
// reads it as an alert saying `reading`, the message without its line break.
class RefusalDialog : public QMessageBox {
    Q_OBJECT
public:
    RefusalDialog(const QString& title, const QString& message, const QString& reading,
                  QWidget* parent);

protected:
    void showEvent(QShowEvent* event) override;
};

} // namespace ui
