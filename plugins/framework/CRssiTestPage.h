#pragma once
// The RSSI test page kind: Start measures (no Stop: a measurement runs to its end), an optional
// gain calculator searches the gains the next measurement sends. Each operation's answer
// becomes the page's model and is shown (a failed one where the operation says so); a failure
// shows its status text and, where the operation names one, an error box with its own title.
// Both buttons are off while either operation runs. A stop request from the window is ignored.
#include "framework/CTestPage.h"

#include <functional>

class QAbstractButton;

class CRssiTestPage : public CTestPage {
    Q_OBJECT
public:
    // The texts of one operation's answer and the name its log lines use.
    struct SRssiOperation {
        QString buttonName;
        QString handlerName;  // logged on a click: "CLteRssiDockWidget::on_m_start_clicked()"
        QString doneName;     // logged on the answer: "CLteRssiDockWidget::Slot_RssiTestDone"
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

    void DisableControls() override;
    void EnableControls() override;

protected:
    // Adds the gain calculator: its button starts `calculate` with the packaged page.
    void SetGainCalculator(const SRssiOperation& operation, Calculate calculate);
    void HandleTestDone(const SEachItemOperationResult& result, const std::string& model) override;
    // Called after an answer was shown in the page's widgets: what a page shows beyond that.
    virtual void HandleShownAnswer() {}

private:
    void ShowRssiAnswer(const SRssiOperation& operation, const SEachItemOperationResult& result,
                        const std::string& model);

    SRssiOperation m_rssiStart;
    SRssiOperation m_calculator;
    QAbstractButton* m_startButton = nullptr;
    QAbstractButton* m_calculateButton = nullptr;
};
