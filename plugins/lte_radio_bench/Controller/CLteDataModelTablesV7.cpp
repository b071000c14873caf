// The page updates of generation V7, one row per page.
#include "Controller/CLteDataModelCapUpdaterV7.h"
#include "Controller/CLteDataModelTables.h"

namespace {

struct SRowV7 {
    int pageId;
    const char* name;
    bool (CLteDataModelCapUpdaterV7::*update)(QJsonObject&);
};

// Test page ids of the core's table.
const SRowV7 kRowsV7[] = {
    {0, "UpdateAfcV7", &CLteDataModelCapUpdaterV7::UpdateAfcV7},
    {1, "UpdateRssiV7", &CLteDataModelCapUpdaterV7::UpdateRssiV7},
    {2, "UpdateContRxV7", &CLteDataModelCapUpdaterV7::UpdateContRxV7},
    {3, "UpdateRsrpNormalModeV7", &CLteDataModelCapUpdaterV7::UpdateRsrpNormalModeV7},
    {4, "UpdateRsrpForceModeV7", &CLteDataModelCapUpdaterV7::UpdateRsrpForceModeV7},
    {5, "UpdatePathLossV7", &CLteDataModelCapUpdaterV7::UpdatePathLossV7},
    {6, "UpdateSingleToneTxV7", &CLteDataModelCapUpdaterV7::UpdateSingleToneTxV7},
    {7, "UpdatePuschTxV7", &CLteDataModelCapUpdaterV7::UpdatePuschTxV7},
    {8, "UpdatePuschTxForceV7", &CLteDataModelCapUpdaterV7::UpdatePuschTxForceV7},
    {13, "UpdateAptV7", &CLteDataModelCapUpdaterV7::UpdateAptV7},
};

const SRowV7* RowV7(int pageId)
{
    for (const SRowV7& row : kRowsV7)
        if (row.pageId == pageId)
            return &row;
    return nullptr;
}

}  // namespace

bool CLteDataModelTables::HasPageV7(int pageId)
{
    return RowV7(pageId) != nullptr;
}

bool CLteDataModelTables::FitV7(int pageId, CLteDataModelCapUpdaterV7& updater, QJsonObject& model)
{
    const SRowV7* row = RowV7(pageId);
    return row != nullptr && (updater.*(row->update))(model);
}

QStringList CLteDataModelTables::StepNamesV7(int pageId)
{
    const SRowV7* row = RowV7(pageId);
    return row == nullptr ? QStringList() : QStringList{QLatin1String(row->name)};
}
