#pragma once
// The MIPI profile page ("MIPI TPA Profile"): the code words, sub-band frequency and USID of the
// 1xRTT, EVDO and both DPD sections of one band record ("BAND NVRAM RID") and MIPI table index
// at a time, read from and written to the target's NVRAM. A band or table index change hands the
// values on screen to the item and shows the new selection's; the display mode shows the code
// words in decimal or hexadecimal (the request then carries them so, and says which).
#include "framework/pages/CSelectorCalDataPage.h"

class CC2kMipiDockWidget : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kMipiDockWidget(QWidget* parent = nullptr);

protected:
    void ExchangeSelection() override;

private:
    // The code-word cells in base 16 or 10.
    void ShowCodeWordsIn(int base);
};
