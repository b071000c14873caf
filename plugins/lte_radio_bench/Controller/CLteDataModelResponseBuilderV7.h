#pragma once
// The report rows of the V7 normal-mode RSRP/RSRQ page: the table follows the MIMO mode of the
// carrier the page measures.
#include <QJsonObject>

#include "QuilCoreLteRx.h"

class CLteDataModelResponseBuilderV7 {
public:
    // "measureCC" ("1st" to "5th") names request group 2 to 6; its "mimo" of "4x4" sends the
    // rows to the four-path group2, anything else to group1. The model is changed in place.
    void RsrpRsrqRxResultUpdateV7(QJsonObject& model, const ERfTestResultGetMixRxRpt_CaMode_V5& report) const;
};
