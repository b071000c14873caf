#pragma once
// The car-kit mapping report page ("Carkit Mapping Report"): a RAT and a TAS status to query
// (Query); per band of the RAT the target's TX path in one table and its PRX and DRX paths in the
// other. A RAT change redraws both tables from the report the core kept, without a target call,
// also while a query runs (only Query is off then).
#include "View/CMultiRatPage.h"

class CMultiRatCmrDockWidget : public CMultiRatPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CMultiRatCmrDockWidget(QWidget* parent = nullptr);

    void RedrawForRat();

private:
    void ShowQueryAnswer(const SEachItemOperationResult& result, const std::string& model);
};
