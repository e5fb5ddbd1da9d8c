#pragma once
// m_quelvar_frame: the calculator window's menu bar and its toolbar, whose one button is the
// exit. The menu opens the full-menu, about and help windows as modal dialogs and hands the two
// web addresses to the shell.

#include "calculator/w_quelvar_frame.hpp"
#include "shell/settings.hpp"

#include <QAction>
#include <QMenu>
#include <QObject>
#include <QToolBar>

namespace shell {

class m_quelvar_frame : public QObject {
    Q_OBJECT

public:
    // Builds the menu and the toolbar on `ventana`, which owns them from then on.
    m_quelvar_frame(calculator::w_quelvar_frame& ventana, const settings& configuracion);

    QMenu* m_file;
    QAction* m_menucompleto;
    QAction* m_exit;
    QMenu* m_help;
    QAction* m_aboutquickapp;
    QAction* m_brunesta;
    QAction* m_1;
    QAction* m_documentacion;
    QToolBar* toolbar;

    void m_menucompleto_clicked();
    void m_exit_clicked();
    void m_aboutquickapp_clicked();
    void m_brunesta_clicked();
    void m_1_clicked();
    void m_documentacion_clicked();

private:
    calculator::w_quelvar_frame& ventana_;
    settings configuracion_;
};

} // namespace shell
