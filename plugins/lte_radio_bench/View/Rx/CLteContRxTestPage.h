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
    // The forced mode's boxes the page model enables only on routes whose request carries them:
    // the path-1 gains (rfGainP1M, rfGainP1D) from the two-path route `twoPathRoute` on, the CAL
    // type from route 96 on. While a route below that leaves them off, their tool tip says why.
    void ExplainRouteLimitedBoxes(int twoPathRoute);
    // The carrier counts as the page offers them (TX CC Num, RX CC Num combo boxes).
    virtual bool HasCarriersToRoute() const;
    // A route answer with a failure code: its status text and the result-code dialog.
    virtual void ReportRouteFailure(const SEachItemOperationResult& result);

private:
    bool CheckRouteRequest();
    void ShowRoutes(const SEachItemOperationResult& result, const std::string& resultModel);

    bool m_isMultiRatStop;
    QString m_routeDoneText;
    QString m_routeFailedText;
};
