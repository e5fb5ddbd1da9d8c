#include "shell/modal_window.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QShowEvent>

namespace shell {

modal_window::modal_window(const QString& titulo, QWidget* parent)
    : QDialog(parent)
    , cb_ok(new QPushButton(this)) {
    setWindowTitle(titulo);
    setModal(true);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    cb_ok->setObjectName(QStringLiteral("cb_ok"));
    cb_ok->setDefault(true);
    cb_ok->setAutoDefault(true);
    connect(cb_ok, &QPushButton::clicked, this, &QDialog::accept);
}

void modal_window::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    QScreen* pantalla = screen() != nullptr ? screen() : QGuiApplication::primaryScreen();
    if (pantalla == nullptr)
        return;
    QRect marco = frameGeometry();
    marco.moveCenter(pantalla->availableGeometry().center());
    move(marco.topLeft());
}

} // namespace shell
