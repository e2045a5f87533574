// The floor of a Qt Widgets program: one empty window, shown maximised like
// the program's, and the event loop. Given a text, the window shows it in one
// label: the floor of a window that draws any text at all.
#include <QApplication>
#include <QLabel>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("minimal"));
    // The program's restored size: where no window manager maximises the
    // window (Xvfb), both back buffers then hold the same number of pixels.
    window.resize(792, 571);
    if (argc > 1) {
        new QLabel(QString::fromLocal8Bit(argv[1]), &window);
    }
    window.showMaximized();
    return QApplication::exec();
}
