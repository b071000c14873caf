#pragma once
// The continuous RX page of LTE generation V5: a forced single-band route with eLNA modes and
// RF gains, or up to three TX and four RX carriers whose routes the route calculator asks the
// target for. A 4x4 RX carrier gets two 2x2 route results: its MIMO selector chooses the half
// the result box shows, the other waits in the model's cache group.
#include "View/Rx/CLteContRxTestPage.h"

class CLteContRxDockWidgetV5 : public CLteContRxTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteContRxDockWidgetV5(QWidget* parent = nullptr);

protected:
    // Told by the status text alone: the answer's message, else the page's own text.
    void ReportRouteFailure(const SEachItemOperationResult& result) override;

private:
    void OnMimoSelectionChanged(int carrier, const QString& text);
    // Exchanges the shown and the cached route result of one RX carrier (1 to 4) and shows them.
    void SwapRxRouteResult(int carrier);
    void SwapRxRouteResultMember(const QString& memberName);

    // The last text each RX carrier's MIMO selector showed.
    QString m_lastMimoSelC1;
    QString m_lastMimoSelC2;
    QString m_lastMimoSelC3;
    QString m_lastMimoSelC4;
};
