#include "Controller/CMultiRatBenchTadc.h"

#include <cstring>

#include "items/common/CQuilDeviceCall.h"

static_assert(sizeof(MMRfTestCmdSetTadcSetting) == sizeof(QUIL_MMRF_TadcData_Req), "one table, two views");

MMRfTestCmdSetTadcSetting CMultiRatBenchTadc::GetTadcTable() const
{
    const QUIL_MMRF_TadcData_Req data = GetTadcData();
    MMRfTestCmdSetTadcSetting table{};
    std::memcpy(&table, &data, sizeof(table));
    return table;
}

void CMultiRatBenchTadc::SetTadcTable(const MMRfTestCmdSetTadcSetting& table)
{
    QUIL_MMRF_TadcData_Req data{};
    std::memcpy(&data, &table, sizeof(data));
    SetTadcData(data);
}

int CMultiRatBenchTadc::Measure(const MMRfTestCmdGetRfTemp& request, MMRfTestResultGetRfTemp* result)
{
    m_message.clear();
    *result = MMRfTestResultGetRfTemp{};
    const int code = QuilCore_MMRF_TadcMeasure(ConnectionContext(), CQuilDeviceCall::kDefaultTimeoutMs, &request, result);
    return code != 0 ? FailCommand(code) : EQuilAppStatusCode_Success;
}
