#pragma once
// modal_window: what the about, help and full-menu windows share: a modal dialog with a title
// bar and close box, centred on the screen, closed by its one default button (Enter presses it).

#include <QDialog>
#include <QPushButton>
#include <QString>

namespace shell {

class modal_window : public QDialog {
    Q_OBJECT

public:
    modal_window(const QString& titulo, QWidget* parent);

    // The window's one button, named cb_ok, the default button; clicking it closes the window.
    QPushButton* cb_ok;

protected:
    void showEvent(QShowEvent* e) override;
};

} // namespace shell
