#pragma once
// The main window of the TDSCDMA Radio Bench: the pages the TD-SCDMA core lists for the
// connected target, as tabs. Every show first sets the target up (UBIN mode where it has the
// switch, then the TD-SCDMA L1 reset) and the pages are built after the first set-up that
// succeeds; every close leaves the UBIN mode before the window closes, waiting at most
// kUbinLeaveTimeoutMs.
#include "framework/CRadioBenchForm.h"

#include "framework/FrameworkMetaTypes.h"

class CTdscdmaRadioBenchCore;
class QCloseEvent;

class CTdscdmaRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    static constexpr int kUbinLeaveTimeoutMs = 15000;

    explicit CTdscdmaRadioBenchForm(QWidget* parent = nullptr);

    bool IsNeedDb() override;
    void Reset() override;

public slots:
    // Builds the listed pages this build carries; a page class it does not carry yet is left
    // out with a log line.

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool InitsPagesOnShow() const override { return false; }

private slots:
    void Slot_InitUbinDone(SEachItemOperationResult result);
    void Slot_DeInitSetUbinDone(SEachItemOperationResult result);

private:
    CTdscdmaRadioBenchCore* TdscdmaController() const;

    bool m_isInit = false;
};
