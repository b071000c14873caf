#pragma once
// The RF MIPI register page ("MipiCW"): a port, a read/write type, the USID, the register address
// and two data words, all shown and typed in hexadecimal; Read fills the six fields with what the
// target reports for the register, Write sends them (each write logged as the user's action). The
// USID and address boxes are bounded to the record's 8 and 16 bits, and a request beyond them is
// refused with a message before anything is sent.
#include "View/CMultiRatPage.h"

class CMultiRatMipiDockWidget : public CMultiRatPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CMultiRatMipiDockWidget(QWidget* parent = nullptr);

    bool IsKeepCurrentValue() override { return true; }

private:
    // False, with the refusal shown, when the page's USID or address does not fit the record.
    bool CheckRequest();
    void ShowAnswer(bool isRead, const SEachItemOperationResult& result, const std::string& model);
};
