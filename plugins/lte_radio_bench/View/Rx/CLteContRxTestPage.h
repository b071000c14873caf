#pragma once
// What the LTE continuous RX pages share on top of the start/stop page kind: their controller,
// the dock named after the page class, the "Cont RX test ..." status texts and the multi-RAT
// stop of V7. A page left while the reception runs (or while its start is in flight) stops it.
#include "framework/pages/CStartStopTestPage.h"

class CLteContRxController;

class CLteContRxTestPage : public CStartStopTestPage {
    Q_OBJECT
public:
    // The texts of every generation; failures are told by the status text alone.
    static SDeclaration Declaration();

    CLteContRxTestPage(QWidget* parent, SDeclaration declaration, QWidget* form,
                       bool usesMultiRatStop = false);
    ~CLteContRxTestPage() override;

    CLteContRxController* LteController() const;

protected:
    void RequestStop() override;

    // The route calculator of the V2, V3 and V5 pages ("calculatePushButton"): an operation that
    // asks the target for the routes of the TX and RX carriers configured and shows the model it
    // answers, offered only while the test is idle. The generations word the calculation's
    // status texts differently.
    void EnableRouteCalculator(const QString& doneText = QStringLiteral("Cont RX calculate route done"),
                               const QString& failedText = QStringLiteral("Cont RX calculate route failed..."));
    // The forced mode's path-1 gain boxes (rfGainP1M, rfGainP1D), which the page model enables
    // only where the request carries them (from the two-path route `twoPathRoute` on): while a
    // route below it leaves them off, their tool tip says why; otherwise it shows their range.
    void ExplainPathOneGains(int twoPathRoute);
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The carrier counts as the page offers them (TX CC Num, RX CC Num combo boxes).
    virtual bool HasCarriersToRoute() const;
    // A route answer with a failure code: its status text and the result-code dialog.
    virtual void ReportRouteFailure(const SEachItemOperationResult& result);

private:
    bool CheckRouteRequest();
    void ShowRoutes(const SEachItemOperationResult& result, const std::string& resultModel);

    void ShowPathOneGainTip(QWidget* box) const;

    bool m_isMultiRatStop;
    int m_twoPathRoute = -1;
    QString m_routeDoneText;
    QString m_routeFailedText;
};
