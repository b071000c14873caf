#pragma once
// The NSFT page ("NSFT"): Enter puts the target into NSFT mode, Start TX sets up the NSFT
// transmission from the page's values, Fetch FER counts the received frames (total, bad, FER) and
// Exit takes the target out of NSFT mode. Only the next step's buttons are on: Enter out of NSFT
// mode, Exit, Start TX and Fetch FER in it, none while a step runs. A successful Enter keeps the
// plug-in busy for the host until the next step has finished. Fetch FER sends the values the last
// Enter, Start TX or Exit took, not the widgets as they stand. A tab change while the target idles
// in NSFT mode takes it out; a closing window takes it out also after a step still running, and
// the page counts as underway until the target is out of NSFT mode.
#include "framework/pages/CRadioBenchPage.h"

class CPageOperation;

class CC2kNsftDockWidget : public CRadioBenchPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CC2kNsftDockWidget(QWidget* parent = nullptr);
    ~CC2kNsftDockWidget() override;

    bool IsInNsftMode() const { return m_isInNsftMode; }
    // Back to "out of NSFT mode" (only Enter on), whatever the target is in.
    void EnableControls() override;
    // A step running or the target in NSFT mode.
    bool IsTestUnderway() const override;

protected:
    void StopTest() override;
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;

private:
    CPageOperation* AddStep(const char* button, const char* step, const char* done, const char* failed, bool inMode);

    CPageOperation* m_enter = nullptr;
    CPageOperation* m_exit = nullptr;
    bool m_isInNsftMode = false;
    // A closing window left the page while a step ran: the target leaves NSFT mode after it.
    bool m_isExitWanted = false;
};
