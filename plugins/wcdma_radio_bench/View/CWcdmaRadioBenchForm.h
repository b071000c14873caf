#pragma once
// The main window of the WCDMA Radio Bench: the pages the WCDMA core lists for the connected
// target, as tabs. Every show first puts the target into UBIN mode (a command only where its
// capability asks for it) and the pages are built after the first set-up that succeeds; every
// close leaves the UBIN mode before the window closes, waiting at most kUbinLeaveTimeoutMs.
#include "framework/CRadioBenchForm.h"

#include "framework/FrameworkMetaTypes.h"

class CWcdmaRadioBenchCore;
class QCloseEvent;

class CWcdmaRadioBenchForm : public CRadioBenchForm {
    Q_OBJECT
public:
    static constexpr int kUbinLeaveTimeoutMs = 15000;

    explicit CWcdmaRadioBenchForm(QWidget* parent = nullptr);

    bool IsNeedDb() override;
    void Reset() override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool InitsPagesOnShow() const override { return false; }

private slots:
    void Slot_InitUbinDone(SEachItemOperationResult result);
    void Slot_DeInitSetUbinDone(SEachItemOperationResult result);

private:
    CWcdmaRadioBenchCore* WcdmaController() const;
    void ShowUbinError(const QString& subText);

    bool m_isInit = false;
};
