#pragma once
// The test page kind: Start packages the page's values and runs the page's test on its
// controller, Stop stops it, the answer is shown in the page's widgets and tables (or in the
// error box), and the page is busy in between. Buttons "btnStart" and "btnStop" of the form.
#include "framework/pages/CRadioBenchPage.h"

class CMeasureOperation;

class CTestPage : public CRadioBenchPage {
    Q_OBJECT
public:
    // `start` names the Start button and the answer's texts; the Stop button is "btnStop". With
    // `stopOnTabChange` a running test stops when the window changes tabs.
    CTestPage(QWidget* parent, const QString& title, const QString& pageName,
              std::unique_ptr<CRadioBenchCore> controller, QWidget* content, const SOperation& start,
              bool stopOnTabChange = true);
    ~CTestPage() override;

    bool IsKeepCurrentValue() override { return false; }

    bool IsTestRunning() const { return m_isTestRunning; }
    // The page's test: its Start button, texts and answer.
    CMeasureOperation* TestOperation() const { return m_startOperation; }

protected:
    void StopTest() override;
    // The test's answer; by default the start operation shows it.
    virtual void HandleTestDone(const SEachItemOperationResult& result, const std::string& model);

    SOperation m_start;
    CMeasureOperation* m_startOperation = nullptr;

private:
    bool m_isTestRunning = false;
    bool m_isStopOnTabChange;
};
