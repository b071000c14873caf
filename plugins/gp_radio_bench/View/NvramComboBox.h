#pragma once
// The drop-down editor of a choice value: it tells when its list closes, whether or not an item
// was chosen.
#include <QComboBox>

class NvramComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit NvramComboBox(QWidget* parent = nullptr) : QComboBox(parent) {}

    void hidePopup() override;

signals:
    void signalPopupHidden();
};
