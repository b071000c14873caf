#pragma once
// Fits each page model, right after it is read from its resource, to the target's multi-RAT RF
// capability: the RATs, TAS states, MIPI ports and TADC rows it reports and the temperature points
// of its TADC table. A failed write stops the update and is reported in the model's
// "modelIntegrity" entry (which the page shows when it binds the model).
#include <QJsonObject>

#include "Controller/CMmrfBenchCapability.h"

class CMultiRatDataModelCapUpdater {
public:
    bool UpdateTadcDataModel(QJsonObject& model);
    bool UpdateTasDataModel(QJsonObject& model);
    bool UpdateMipiDataModel(QJsonObject& model);
    bool UpdateCmrDataModel(QJsonObject& model);

private:
    CMmrfBenchCapability m_mmrfCap;
};
