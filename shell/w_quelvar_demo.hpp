#pragma once
// w_quelvar_demo: the picture of the complete product's menu, which this program does not run.

#include "shell/modal_window.hpp"

#include <QLabel>

namespace shell {

class w_quelvar_demo : public modal_window {
    Q_OBJECT

public:
    explicit w_quelvar_demo(QWidget* parent = nullptr);

    QLabel* p_1; // the picture
};

} // namespace shell
