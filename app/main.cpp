#include "ui/main3.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    TmainFrm mainFrm;
    mainFrm.showMaximized();
    return QApplication::exec();
}
