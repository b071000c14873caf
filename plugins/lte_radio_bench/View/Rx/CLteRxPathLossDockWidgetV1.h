#pragma once
// The RX path-loss page of generation V1 ("RX PathLoss"), for targets with CA path loss: the
// tables of one band, CA category and SCC LNA mode. A category the handset classes as a non-CA
// route (NCCA) keeps PCC and SCC losses per LNA mode pair and is shown on the second stacked
// page; every other category shows seven LNA modes per point on the first. The stacked page
// follows a CA category change or the end of a Read or Import, not an SCC LNA mode change.
// The clear buttons zero the screen only; the next exchange, Write or Export stores the zeros.
#include "framework/pages/CSelectorCalDataPage.h"

class QStackedWidget;

class CLteRxPathLossDockWidgetV1 : public CSelectorCalDataPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRxPathLossDockWidgetV1(QWidget* parent = nullptr);
    ~CLteRxPathLossDockWidgetV1() override;

    // Whether the handset classes the shown band and CA category as an NCCA route.
    bool IsNccaShown() const;

protected:
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;

private:
    void ChooseTablePage();
    void ClearTemperatureCompensation();
    void ClearMainPathLoss();
    void ClearDiversityPathLoss();

    QStackedWidget* m_stack = nullptr;
};
