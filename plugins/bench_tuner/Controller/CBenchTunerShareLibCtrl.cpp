#include "Controller/CBenchTunerShareLibCtrl.h"

#include "connection/CConnectionCtrl.h"

const SCalLibTuningItem CBenchTunerShareLibCtrl::kTuningItemTable[19] = {
    {1, "LTE GC and Delay Search", 1},
    {2, "LTE PA Bias Tuning", 1},
    {3, "LTE GC Search", 1},
    {4, "LTE Path Delay Search", 1},
    {5, "LTE RF Gain Index Search", 1},
    {6, "NR GC Search", 1},
    {7, "NR Path Delay Search", 1},
    {8, "NR PA Bias Tuning", 1},
    {21, "LTE Path Delay Search", 1},
    {22, "WCDMA Path Delay Search", 1},
    {23, "C2K Path Delay Search", 1},
    {24, "LTE PA Bias Tuning", 1},
    {25, "NR PA Bias Tuning", 1},
    {41, "LTE PA Bias Tuning", 1},
    {61, "Wcdma T-Put Tuning", 1},
    {81, "GSM Crystal AFC Sweep", 0},
    {82, "GSM Saturate and Noise Floor", 0},
    {101, "LTE Crystal AFC Sweep", 0},
    {kTuningItemEndId, "End", 0},
};

namespace {

const SCalLibTuningItem* EndRow()
{
    return &CBenchTunerShareLibCtrl::kTuningItemTable[18];
}

}  // namespace

SEachItemOperationResult CBenchTunerShareLibCtrl::BenchTunerStart(const QUILCalibrationLibrary_BenchTuner_Request& request,
                                                                  QUILCalibrationLibrary_StatusCallback callback)
{
    SEachItemOperationResult result;
    result.m_itemName = QStringLiteral("QUILCalibrationLibrary_BenchTuner_Start");
    result.m_resultCode = EQuilAppStatusCode_General_NotExecuted;
    // The library reads its own copy of the record through the call.
    QUILCalibrationLibrary_BenchTuner_Request copy = request;
    const int ret = QUILCalibrationLibrary_BenchTunerStart(CConnectionCtrl::GetConnectionContext(), &copy, callback,
                                                           &m_stopFlag);
    if (ret == 0) {
        result.m_resultCode = EQuilAppStatusCode_Success;
    } else {
        result.m_resultCode = EQuilAppStatusCode_Target_CalibrationFlowFailed;
        result.m_message = QStringLiteral("Start calibration failed - ") + GetLastLibError();
    }
    return result;
}

const SCalLibTuningItem* CBenchTunerShareLibCtrl::GetTuningItemByName(const QString& name, int categoryId)
{
    if (categoryId < kFirstTuningCategory || categoryId > kLastTuningCategory)
        return EndRow();
    const int first = (categoryId - kFirstTuningCategory) * 20;
    for (int id = first; id <= first + 9; ++id) {
        const SCalLibTuningItem* row = GetTuningItemById(id);
        if (name == QString::fromUtf8(row->m_name))
            return row;
    }
    return EndRow();
}

const SCalLibTuningItem* CBenchTunerShareLibCtrl::GetTuningItemById(int id)
{
    for (const SCalLibTuningItem& row : kTuningItemTable)
        if (row.m_id == id)
            return &row;
    return EndRow();
}

int CBenchTunerShareLibCtrl::GetPowerSupplyFromString(const QString& text)
{
    if (text.contains(QLatin1String("None")))
        return 0;
    if (text.contains(QLatin1String("Agilent E3631A")))
        return 1;
    return -1;
}

SEachItemOperationResult CBenchTunerShareLibCtrl::Stop()
{
    emit Signal_CalibrationRuntimeStatusUpdate(QStringLiteral("Try to stop calibration...(It may take few minutes.)"),
                                               true);
    RequestStop();
    return SEachItemOperationResult{QString(), EQuilAppStatusCode_Success, QString()};
}
