// quelvar: the desktop calculator.

#include "shell/quelvar.hpp"

#include <QApplication>
#include <QFont>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Arial's metric twin on Linux, at the form's 8 points.
    QApplication::setFont(QFont(QStringLiteral("Liberation Sans"), 8));
    shell::quelvar aplicacion;
    aplicacion.open(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    return QApplication::exec();
}
