#include "sim/CSimFaults.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "sim/SimText.h"

using simtext::ToInt;
using simtext::Trim;

const std::vector<std::string>& CSimFaults::KnownFunctions()
{
    static const std::vector<std::string> names = {
        // connection manager
        "QuilConn_SetAppExeName", "QuilConn_SetCfgFileName", "QuilConn_SetMsgBoxFunc", "QuilConn_Connect",
        "QuilConn_EnableAPLog", "QuilConn_Disconnect", "QuilConn_RebootTargetToNormalMode",
        "QuilConn_CancelAllBlockingCall", "QuilConn_ForceCancelAllBlockingCall", "QuilConn_GetMdActiveIdx",
        "QuilConn_GetMdActiveMdTypeIdxByMdIdx", "QuilConn_GetMdChIdx", "QuilConn_GetMdNum", "QuilConn_GetMdNumMdType",
        "QuilConn_GetMdMultiSup", "QuilConn_GetMdMultiMdTypeSup", "QuilConn_GetMdSrv", "QuilConn_SwitchModem",
        "QuilConn_SwitchModemType", "QuilConn_isSupportedGetTargetNvDatabaseFile", "QuilConn_GetTargetNvDatabaseFile",
        "QuilConn_DebugOff", "QuilConn_SetLogPath", "QuilConn_SetLogPath_Cumulative",
        "QuilConn_isSupportedControlMDLogger", "QuilConn_isSupportedControlAPLogger", "QuilConn_ControlMDLogger",
        "QuilConn_ControlAPLogger", "QuilConn_GetMDLoggingMode", "QuilConn_SetFilterToTarget",
        "QuilConn_LoadLatestMDlog", "QuilConn_LoadLatestAPlog", "QuilConn_GetModemMemorydumpFile",
        "QuilConn_LoadMemDumpViaTrivcomLogger", "QuilConn_SetMdExceptionStopFlag", "QuilConn_Backup",
        // device command library
        "QuilCore_IsFunctionSupported", "QuilCore_GetErrorText", "QuilCore_LoadModemDatabase",
        "QuilCore_RefreshDatabaseTables", "QuilCore_GetDatabaseVersion", "QuilCore_GetTargetVersion",
        "QuilCore_C2K_GetTargetVersion", "QuilCore_DebugOff", "QuilCore_DebugOnWithFile", "QuilCore_DebugOnCumulative",
        "QuilCore_C2K_SetDebugFile", "QuilCore_GetMdLoggingMode", "QuilCore_SetMdLoggingMode",
        "QuilCore_SetModemLogFilter", "QuilCore_GetMemoryDumpProgress",
        // RF capability queries per RAT
        "QUIL_Rf_QueryMSCapabilityEx3_r", "QUIL_Rf_QueryMSCapabilityEx2_r", "QUIL_Rf_QueryTxCapability_r",
        "QUIL_Rf_GetRFID_r", "QUIL_Rf_QueryApcPackedFormat_r", "QUIL_3Grf_QueryCapability_r",
        "QUIL_3Grf_QueryCapabilityEx_r", "QUIL_3Grf_GetRFID_r", "QUIL_MMRf_GetRfCapability_r",
        "QUIL_ERf_GetRfCapability_r", "QUIL_ERf_GetCaBandInfo_r", "QUIL_ERf_GetBandInfoV2_r", "QUIL_ERf_GetBandInfoV3_r",
        "QUIL_ERf_GetBandInfoV4_r", "QUIL_MMRf_GetRxGainInfoV7_r", "QUIL_ERf_GetEtRouteCapability_r",
        "QUIL_ERf_GetDpdRouteCapability_r", "QUIL_ERf_GetMipiPaCapability_r", "QUIL_NRf_GetRfCapability_r",
        "QUIL_Util_QueryTargetOptionInfo", "JQD_CAL_QueryAPISupported_r", "JQD_CAL_get_capability_r",
        "JQD_GetRfCapability_r", "JQD_CAL_get_chipid_r", "QUIL_C2K_GetCapabilityStructVersion",
        "QUIL_MMC2K_GetCapabilityV1_r", "QUIL_C2K_GetCapability_r", "QUIL_C2K_SetCalibrationFlag_r",
        "QUIL_C2K_UpdateCalibrationFlag_r", "QUIL_MMC2K_RegisterHandler_r", "QUIL_MMC2K_SetHandlerMode_r",
        // NVRAM records, NVRAM database, calibration-data integrity recording
        "QuilCore_NVRAM_Read_r", "QuilCore_NVRAM_Write_r", "QuilCore_C2K_NVRAM_Read_r", "QuilCore_C2K_NVRAM_Write_r",
        "QuilCore_NVRAM_GetRecNum", "QuilCore_NVRAM_GetRecLen", "QuilCore_NVRAM_FindLid", "QuilCore_NVRAM_HasField",
        "QuilCore_NVRAM_CheckLid", "QuilCore_NVRAM_WriteField", "QuilCore_NVRAM_ReadField",
        "QUIL_MISC_CalDataIntegrity_StartRec_Ex_r", "QUIL_MISC_CalDataIntegrity_StartRec_r",
        "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r", "QUIL_MISC_CalDataIntegrity_StopRec_r",
        "QuilCore_MMRF_PostDownload_r",
        // NVRAM database nodes (only the opening calls reach the fault table)
        "QuilCore_NvDb_Open", "QuilCore_NvDb_OpenLid",
        // general calibration-data items, C2K data blocks
        "QUIL_MISC_GetIMEIRecNum_r", "QuilCore_IMEI_GetCheckDigit", "QuilCore_NVRAM_ComposeIMEI",
        "QuilCore_NVRAM_DecomposeIMEI", "QuilCore_MMRF_GetGpsCoClock", "QuilCore_MMRF_SetGpsCoClock",
        "QuilCore_MMRF_GetGpsCoClockV3", "QuilCore_MMRF_SetGpsCoClockV3", "QuilCore_LTE_GetGpsCoClock",
        "QuilCore_LTE_SetGpsCoClock", "QuilCore_MMRF_GetAfcData", "QuilCore_MMRF_SetAfcData", "QuilCore_MMRF_GetAfcDataV2",
        "QuilCore_MMRF_SetAfcDataV2", "QuilCore_MMRF_GetAfcDataV3", "QuilCore_MMRF_SetAfcDataV3",
        "QuilCore_MMRF_GetTadcData", "QuilCore_MMRF_SetTadcData", "QuilCore_MMRF_GetSelfCalItemList",
        "QuilCore_MMRF_GetSelfCalData", "QuilCore_MMRF_SetSelfCalData", "QuilCore_C2K_GetCalData",
        "QuilCore_C2K_SetCalData",
        // GSM calibration-data items
        "QuilCore_NVRAM_ComposeGsmCrystalAfc", "QuilCore_NVRAM_DecomposeGsmCrystalAfc",
        "QuilCore_NVRAM_ComposeGsmAgcPathLoss", "QuilCore_NVRAM_DecomposeGsmAgcPathLoss",
        "QuilCore_NVRAM_ComposeGsmLnaPathLoss", "QuilCore_NVRAM_DecomposeGsmLnaPathLoss",
        "QuilCore_NVRAM_ComposeGsmWCoefficient", "QuilCore_NVRAM_DecomposeGsmWCoefficient", "QUIL_Rf_GetRxPathLossV2_r",
        "QUIL_Rf_SetRxPathLossV2_r", "QUIL_Rf_GetRxPathLossV3_r", "QUIL_Rf_SetRxPathLossV3_r",
        "QUIL_Rf_GetRxCalDataV5_r", "QUIL_Rf_SetRxCalDataV5_r",
        // TD-SCDMA calibration-data items
        "QuilCore_NVRAM_ComposeTdsTadc", "QuilCore_NVRAM_DecomposeTdsTadc", "QuilCore_NVRAM_ComposeTdsAfc",
        "QuilCore_NVRAM_DecomposeTdsAfc", "QuilCore_NVRAM_ComposeTdsPathLoss", "QuilCore_NVRAM_DecomposeTdsPathLoss",
        "QuilCore_NVRAM_ComposeTdsTxDac", "QuilCore_NVRAM_DecomposeTdsTxDac", "QuilCore_NVRAM_ComposeTdsTxClpc",
        "QuilCore_NVRAM_DecomposeTdsTxClpc", "JQD_Quil_NVRAM_Pathloss_Read_r", "JQD_Quil_NVRAM_Pathloss_Write_r",
        "JQD_Quil_NVRAM_Pathloss_8level_Read_r", "JQD_Quil_NVRAM_Pathloss_8level_Write_r", "JQD_Quil_NVRAM_TX_Read_r",
        "JQD_Quil_NVRAM_TX_Write_r",
        // unit tests
        "QuilCore_RunUnitTest",
        // commands the calibration-data cores send themselves
        "JQD_UBIN_MODE_SETUP_r",
        // calibration and instrument libraries
        "QUILCalibrationLibrary_Init", "QUILCalibrationLibrary_DeInit", "QUILCalibrationLibrary_Start",
        "QUILInstrumentLibrary_GetTesterName", "QUILInstrumentLibrary_GetTesterSupport",
        // link authentication
        "LinkAuth_AnswerChallenge", "LinkAuth_ReleaseAnswer"};
    return names;
}

bool CSimFaults::IsKnownFunction(const std::string& name)
{
    // One calibration item of a flow fails as "QUILCalibrationLibrary_Item:<category>/<item>".
    static const std::string kCalibrationItem = "QUILCalibrationLibrary_Item:";
    if (name.size() > kCalibrationItem.size() && name.compare(0, kCalibrationItem.size(), kCalibrationItem) == 0)
        return true;
    const auto& names = KnownFunctions();
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool CSimFaults::CanFail(const std::string& name)
{
    // A result code's text is a table look-up inside the library; no target is involved.
    return IsKnownFunction(name) && name != "QuilCore_GetErrorText";
}

std::vector<CSimFaults::SEntry> CSimFaults::Parse(const std::string& faultList, std::vector<std::string>* warnings)
{
    std::vector<SEntry> entries;
    std::size_t start = 0;
    while (start <= faultList.size()) {
        const std::size_t comma = faultList.find(',', start);
        const std::string item = Trim(faultList.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? faultList.size() + 1 : comma + 1;
        if (item.empty())
            continue;

        auto reject = [&](const std::string& why) {
            if (warnings)
                warnings->push_back("fault entry '" + item + "' ignored: " + why);
        };
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos) {
            reject("expected function=result[@k]");
            continue;
        }
        SEntry entry;
        entry.function = Trim(item.substr(0, equals));
        std::string value = Trim(item.substr(equals + 1));
        const std::size_t at = value.find('@');
        if (at != std::string::npos) {
            if (!ToInt(Trim(value.substr(at + 1)), 1, INT_MAX, &entry.fromCall)) {
                reject("the call number after '@' must be a whole number from 1 on");
                continue;
            }
            value = Trim(value.substr(0, at));
        }
        if (!IsKnownFunction(entry.function)) {
            reject("'" + entry.function + "' is not a function of the target");
            continue;
        }
        if (!CanFail(entry.function)) {
            reject("'" + entry.function + "' cannot fail");
            continue;
        }
        if (value == "block") {
            entry.block = true;
        } else if (!ToInt(value, INT_MIN, INT_MAX, &entry.result)) {
            reject("the result must be a whole number or 'block'");
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

void CSimFaults::Set(std::vector<SEntry> entries)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ReleaseLocked();
    m_entries = std::move(entries);
}

void CSimFaults::Add(SEntry entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

void CSimFaults::Clear()
{
    Set({});
}

CSimFaults::EDecision CSimFaults::Decide(const std::string& function, int* result)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const SEntry* chosen = nullptr;
    for (SEntry& entry : m_entries) {
        if (entry.function != function)
            continue;
        if (entry.calls < INT_MAX)
            ++entry.calls;
        if (chosen == nullptr && entry.calls >= entry.fromCall)
            chosen = &entry;
    }
    if (chosen == nullptr)
        return EDecision::Run;
    if (!chosen->block) {
        *result = chosen->result;
        return EDecision::Fail;
    }
    // Deciding and waiting under one lock: a cancel cannot slip in between and be missed.
    const unsigned long long generation = m_cancelGeneration;
    ++m_blocked;
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_cancelGeneration != generation; });
    --m_blocked;
    m_changed.notify_all();
    return EDecision::Cancelled;
}

void CSimFaults::Cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ReleaseLocked();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const SEntry& e) { return e.block; }),
                    m_entries.end());
}

int CSimFaults::BlockedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocked;
}

bool CSimFaults::WaitForBlocked(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_blocked >= count; });
}

void CSimFaults::ReleaseLocked()
{
    ++m_cancelGeneration;
    m_changed.notify_all();
}
