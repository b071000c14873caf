#include "View/NvramComboBox.h"

void NvramComboBox::hidePopup()
{
    QComboBox::hidePopup();
    emit signalPopupHidden();
}
