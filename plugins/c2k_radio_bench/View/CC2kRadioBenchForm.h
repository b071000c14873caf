#pragma once
// The main window of the C2K Radio Bench: the pages the C2K core lists for the connected target,
// as tabs. Its first show switches the target's C2K radio into UBIN mode (a command only on a
// newer C2K radio) and builds the pages after the first switch that succeeds; a close leaves
// the UBIN mode before the window closes, waiting at most kUbinLeaveTimeoutMs, and the next show
// enters it again (the pages built before stay). A reset removes the pages and starts afresh.
#include "framework/shell/CUbinRadioBenchForm.h"

class CC2kRadioBenchCore;

class CC2kRadioBenchForm : public CUbinRadioBenchForm {
    Q_OBJECT
public:
    explicit CC2kRadioBenchForm(QWidget* parent = nullptr);

protected:
    void StartUbinSwitch(bool enter) override;

private:
    CC2kRadioBenchCore* C2kController() const;
};
