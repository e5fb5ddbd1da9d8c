#pragma once
// picture: a picture control that reports a click, and the picture of the maker's products
// shown on the form.

#include <QImage>
#include <QLabel>

namespace calculator {

class picture : public QLabel {
    Q_OBJECT

public:
    explicit picture(QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

// The maker's product list, drawn afresh on each call.
QImage maker_products_picture();

} // namespace calculator
