// quelvar: the desktop calculator.

#include "shell/quelvar.hpp"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    shell::quelvar aplicacion;
    aplicacion.open(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    return QApplication::exec();
}
