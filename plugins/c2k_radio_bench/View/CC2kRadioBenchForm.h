#pragma once
// The main window of the C2K Radio Bench: the pages the C2K core lists for the connected target,
// as tabs. Its first show switches the target's C2K radio into UBIN mode (a command only on a
// newer C2K radio) and builds the pages after the first switch that succeeds; a close leaves
// the UBIN mode before the window closes, waiting at most kUbinLeaveTimeoutMs, and the next show
// enters it again (the pages built before stay). A reset removes the pages and starts afresh.
#include "framework/CRadioBenchForm.h"

#include "framework/FrameworkMetaTypes.h"

class CC2kRadioBenchCore;
class QCloseEvent;

class CC2kRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    static constexpr int kUbinLeaveTimeoutMs = 15000;

    explicit CC2kRadioBenchForm(QWidget* parent = nullptr);

    void Reset() override;

public slots:
    // Builds the listed pages this build carries; a page class it does not carry yet is left
    // out with a log line.
    void Slot_DeInitSetUbinDone(SEachItemOperationResult result);
    void Slot_InitUbinDone(SEachItemOperationResult result);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool InitsPagesOnShow() const override { return false; }

private:
    CC2kRadioBenchCore* C2kController() const;

    bool m_isUbinInitStarted = false;
    bool m_isPageInitStarted = false;
};
