// The plain-widget window of plainwidgetwindow.h as a program of its own: what
// Qt alone costs, as a process, to show as many widgets as ours.
#include "plainwidgetwindow.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const auto window = perf::makeBaselineWindow();
    window->showMaximized();
    return QApplication::exec();
}
