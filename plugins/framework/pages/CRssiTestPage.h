#pragma once
// The RSSI test page kind: a page holding the measurement (Start, no Stop: a measurement runs to
// its end) and optionally a gain calculator that searches the gains the next measurement sends,
// each an operation of the page. Each operation's answer becomes the page's model and is shown
// (a failed one where the operation says so); a failure shows its status text and, where the
// operation names one, an error box with its own title. Both buttons are off while either
// operation runs, the form's inputs stay usable. A stop request from the window is ignored.
#include "framework/pages/CTestPage.h"

#include <functional>

class CPageOperation;

class CRssiTestPage : public CTestPage {
    Q_OBJECT
public:
    // The texts of one operation's answer and the name its log lines use.
    struct SRssiOperation {
        QString buttonName;
        QString handlerName;  // logged on a click: "<page class>::on_m_start_clicked()"
        QString doneName;     // logged on the answer: "<page class>::Slot_RssiTestDone"
        QString doneText;
        QString failedText;
        QString failedBoxTitle;  // empty: a failure shows no box
        bool showModelOnFailure = false;  // the answer of a failure is shown too
    };
    using Done = std::function<void(SEachItemOperationResult result, std::string resultModel)>;
    // Runs the gain calculation of a request; `done` is called on the GUI thread.
    using Calculate = std::function<void(const std::string& request, Done done)>;

    CRssiTestPage(QWidget* parent, const QString& title, const QString& pageName,
                  std::unique_ptr<CRadioBenchCore> controller, QWidget* content, const SRssiOperation& start);
    ~CRssiTestPage() override;

    // The gain calculator; null when the page has none.
    CPageOperation* GainCalculator() const { return m_calculator; }

protected:
    // Adds the gain calculator: its button starts `calculate` with the packaged page.
    void SetGainCalculator(const SRssiOperation& operation, Calculate calculate);
    // The start's texts from now on (a page whose start runs in two modes, each with its texts).
    void SetStartTexts(const SRssiOperation& start) { m_rssiStart = start; }
    // Called after the answer of `operation` was shown in the page's widgets: what a page shows
    // beyond that.
    virtual void HandleShownAnswer(const CPageOperation& operation);
    // Empties the cells of the Path0 and Path1 result tables (groups 2 and 3 of the response,
    // named by their "dlFrequency" member) beyond the entries the shown answer holds.
    void BlankCellsBeyondAnswer();

private:
    void LogClicks(const SRssiOperation& operation);
    void ShowRssiAnswer(const CPageOperation& operation, const SRssiOperation& texts,
                        const SEachItemOperationResult& result, const std::string& model);

    SRssiOperation m_rssiStart;
    SRssiOperation m_calculatorTexts;
    CPageOperation* m_calculator = nullptr;
};
