/*
 * Opens the given window maximised through QWidget::showMaximized.
 */
#include "ui/startup.h"

#include <QWidget>

namespace ui {

void showAtStart(QWidget& window) {
    window.showMaximized();
}

} // namespace ui
