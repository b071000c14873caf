#pragma once
// The main window of the WCDMA Radio Bench: the pages the WCDMA core lists for the connected
// target, as tabs. Every show first puts the target into UBIN mode (a command only where its
// capability asks for it) and the pages are built after the first set-up that succeeds; every
// close leaves the UBIN mode before the window closes, waiting at most kUbinLeaveTimeoutMs.
#include "framework/shell/CUbinRadioBenchForm.h"

class CWcdmaRadioBenchCore;

class CWcdmaRadioBenchForm : public CUbinRadioBenchForm {
    Q_OBJECT
public:
    explicit CWcdmaRadioBenchForm(QWidget* parent = nullptr);

    bool IsNeedDb() override;

protected:
    void StartUbinSwitch(bool enter) override;

private:
    CWcdmaRadioBenchCore* WcdmaController() const;
};
