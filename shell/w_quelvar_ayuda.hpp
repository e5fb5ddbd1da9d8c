#pragma once
// w_quelvar_ayuda: the help window, four read-only Spanish documents on four tabs.

#include "shell/modal_window.hpp"

#include <QTabWidget>
#include <QTextBrowser>

#include <array>

namespace shell {

class w_quelvar_ayuda : public modal_window {
    Q_OBJECT

public:
    explicit w_quelvar_ayuda(QWidget* parent = nullptr);

    QTabWidget* tab_1;
    // The documents in tab order: ole_4 "Brunesta", ole_5 "Peculiaridades Préstamo:",
    // ole_2 "Tratamiento Cartera", ole_1 "Operatoria préstamos".
    std::array<QTextBrowser*, 4> documentos;
};

} // namespace shell
