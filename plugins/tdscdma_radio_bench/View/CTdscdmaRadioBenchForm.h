#pragma once
// The main window of the TDSCDMA Radio Bench: the pages the TD-SCDMA core lists for the
// connected target, as tabs. Every show first sets the target up (UBIN mode where it has the
// switch, then the TD-SCDMA L1 reset) and the pages are built after the first set-up that
// succeeds; every close leaves the UBIN mode before the window closes, waiting at most
// kUbinLeaveTimeoutMs.
#include "framework/shell/CUbinRadioBenchForm.h"

class CTdscdmaRadioBenchCore;

class CTdscdmaRadioBenchForm : public CUbinRadioBenchForm {
    Q_OBJECT
public:
    explicit CTdscdmaRadioBenchForm(QWidget* parent = nullptr);

    bool IsNeedDb() override;

protected:
    void StartUbinSwitch(bool enter) override;
    // The box of a failed set-up names the result code's text and hint (or the result's own
    // message).
    void ShowUbinEnterError(const SEachItemOperationResult& result) override;

private:
    CTdscdmaRadioBenchCore* TdscdmaController() const;
};
