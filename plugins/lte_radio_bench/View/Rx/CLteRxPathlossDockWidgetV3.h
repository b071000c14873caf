#pragma once
// The RX path-loss page of generations V3 and V5 ("RX PathLoss"): the V2 page's selections and
// tables with seven LNA modes and gains. Reset zeroes the loss tables on screen only (the LNA
// tables of a type-1 route, the partial-on and gain-by-gain tables of a type-2 route); the next
// exchange, Write or Export stores them. On generation V5 the handset names the gain stage of
// each LNA-mode and gain row; a row without one is disabled, and the gain-by-gain and partial-on
// columns are labelled by the stages (main and diversity joined by "/" where they differ).
#include "framework/pages/CRxRoutePathlossPage.h"

class CLteRxPathlossDockWidgetV3 : public CRxRoutePathlossPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRxPathlossDockWidgetV3(QWidget* parent = nullptr);
    ~CLteRxPathlossDockWidgetV3() override;

    void Reset() override;

protected:
    void HandleSelectionChanged(QComboBox* selector, const QString& text) override;
    void HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result) override;

private:
    void EnableRowsByGainStage();
};
