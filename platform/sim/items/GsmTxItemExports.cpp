// The device command library's functions of the GSM transmit items (QuilCoreGsmTxItems.h) as
// the simulated target answers them.
#include <cstring>

#include "sim/base/CSimCommands.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimGsmTxItems.h"
#include "sim/nvram/CSimNvramConverter.h"
#include "QuilCoreGsmTxItems.h"

namespace {

// The ramp-table LIDs of both modulations share one layout.
QStringList RampTableLids()
{
    QStringList lids;
    for (const char* kind : {"", "EPSK_"}) {
        for (const char* band : {"GSM850", "GSM900", "DCS1800", "PCS1900"})
            lids << QStringLiteral("NVRAM_EF_L1_%1RAMPTABLE_%2_LID").arg(QLatin1String(kind), QLatin1String(band));
    }
    return lids;
}

const QStringList kRampTableLids = RampTableLids();
const QStringList kSpecialCoefLids = {QStringLiteral("NVRAM_EF_L1_RFSPECIALCOEF_LID")};
const QStringList kTxIqLids = {QStringLiteral("NVRAM_EF_L1_TXIQ_LID")};

QString FlagsText(const std::uint8_t (&flags)[QUIL_GSM_APC_L1_BANDS])
{
    QString text;
    for (std::uint8_t flag : flags)
        text += QString::number(flag);
    return text;
}

// Every flag 0 or 1, and set only for bands the target supports (and for EPSK only with EPSK).
bool FlagsAccepted(const CSimGsmTxItems::STxCapability& capability, const std::uint8_t (&gmsk)[QUIL_GSM_APC_L1_BANDS],
                   const std::uint8_t (&epsk)[QUIL_GSM_APC_L1_BANDS])
{
    for (int b = 0; b < QUIL_GSM_APC_L1_BANDS; ++b) {
        const bool supported = (capability.bands & (1u << (b + 1))) != 0;
        if (gmsk[b] > 1 || epsk[b] > 1 || (gmsk[b] && !supported) || (epsk[b] && (!supported || !capability.epsk)))
            return false;
    }
    return true;
}

// How the target keeps the extended BB TX record: the standard record, then the ultra-low and
// ultra-high battery values (BBTXExtension of NVRAM_EF_L1_TXIQ_LID).
#pragma pack(push, 1)
struct SStoredBbTx {
    QUIL_GsmBbTxRecord standard;
    std::int32_t ultraLowVoltage;
    std::int32_t ultraHighVoltage;
    std::int32_t ultraLowTemperature;
    std::int32_t ultraHighTemperature;
};
#pragma pack(pop)
static_assert(sizeof(SStoredBbTx) == sizeof(QUIL_GsmBbTxRecordEx), "the extended record fills the stored one");

SStoredBbTx ToStored(const QUIL_GsmBbTxRecordEx& ex)
{
    SStoredBbTx stored{};
    stored.standard.low = ex.low;
    stored.standard.isCalibrated = ex.isCalibrated;
    stored.standard.batLowVoltage = ex.batVoltage[1];
    stored.standard.batHighVoltage = ex.batVoltage[2];
    stored.standard.batLowTemperature = ex.batTemperature[1];
    stored.standard.batHighTemperature = ex.batTemperature[2];
    stored.standard.high = ex.high;
    stored.standard.phaseSel = ex.phaseSel;
    stored.standard.phaseSelHigh = ex.phaseSelHigh;
    stored.ultraLowVoltage = ex.batVoltage[0];
    stored.ultraHighVoltage = ex.batVoltage[3];
    stored.ultraLowTemperature = ex.batTemperature[0];
    stored.ultraHighTemperature = ex.batTemperature[3];
    return stored;
}

QUIL_GsmBbTxRecordEx FromStored(const SStoredBbTx& stored)
{
    QUIL_GsmBbTxRecordEx ex{};
    ex.low = stored.standard.low;
    ex.isCalibrated = stored.standard.isCalibrated;
    ex.batVoltage[0] = stored.ultraLowVoltage;
    ex.batVoltage[1] = stored.standard.batLowVoltage;
    ex.batVoltage[2] = stored.standard.batHighVoltage;
    ex.batVoltage[3] = stored.ultraHighVoltage;
    ex.batTemperature[0] = stored.ultraLowTemperature;
    ex.batTemperature[1] = stored.standard.batLowTemperature;
    ex.batTemperature[2] = stored.standard.batHighTemperature;
    ex.batTemperature[3] = stored.ultraHighTemperature;
    ex.high = stored.standard.high;
    ex.phaseSel = stored.standard.phaseSel;
    ex.phaseSelHigh = stored.standard.phaseSelHigh;
    return ex;
}

using TGsmApcBody = TSimCallBody<int(CSimGsmTxItems::STxCapability&, SSimCallScope&, QString*)>;

// The frame of the L1 APC commands: a GSM modem that takes its TX calibration by L1 commands.
int ApcCall(const char* function, int ordinal, QuilContext ctx, int timeoutMs, bool argumentsGiven, TGsmApcBody body)
{
    return RunRatCall(function, ctx, timeoutMs, "GSM", [&](SSimCallScope& scope, QString* detail, QString* problem) {
        *detail += QStringLiteral(";ordinal=%1").arg(ordinal);
        if (!argumentsGiven) {
            *detail += QStringLiteral(";record=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        CSimGsmTxItems::STxCapability capability;
        if (!CSimGsmTxItems::TxCapability(scope.profile, scope.modem, &capability, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (!capability.l1)
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        return body(capability, scope, detail);
    });
}

}  // namespace

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmRampTable, (const QUIL_GsmRampTable* table, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_RAMP_TABLE, kRampTableLids, "rampTable",
                                       table, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmRampTable, (QUIL_GsmRampTable* table, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_RAMP_TABLE, kRampTableLids,
                                         "rampTable", table, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmPaVbias, (const QUIL_GsmPaVbias* block, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_PA_VBIAS, kSpecialCoefLids, "paVbias",
                                       block, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmPaVbias, (QUIL_GsmPaVbias* block, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_PA_VBIAS, kSpecialCoefLids,
                                         "paVbias", block, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmPaVbiasV1, (const QUIL_GsmPaVbiasV1* block, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_PA_VBIAS_V1, kSpecialCoefLids,
                                       "paVbiasV1", block, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmPaVbiasV1, (QUIL_GsmPaVbiasV1* block, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_PA_VBIAS_V1, kSpecialCoefLids,
                                         "paVbiasV1", block, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmBbTx, (const QUIL_GsmBbTxRecord* record, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_BB_TX, kTxIqLids, "BBTXParameters",
                                       record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmBbTx, (QUIL_GsmBbTxRecord* record, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_BB_TX, kTxIqLids, "BBTXParameters",
                                         record, buffer, bufferSize);
}

// The extended record covers the whole record: its region is the record's first bytes.
QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmBbTxEx, (QuilContext, const QUIL_GsmBbTxRecordEx* record, std::uint8_t* buffer,
                                                       int bufferSize))
{
    SStoredBbTx stored{};
    if (record != nullptr)
        stored = ToStored(*record);
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_BB_TX_EX, kTxIqLids, nullptr,
                                       record != nullptr ? &stored : nullptr, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmBbTxEx, (QuilContext, QUIL_GsmBbTxRecordEx* record, const std::uint8_t* buffer,
                                                         int bufferSize))
{
    SStoredBbTx stored{};
    const int result = CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_BB_TX_EX, kTxIqLids, nullptr,
                                                     record != nullptr ? &stored : nullptr, buffer, bufferSize);
    if (result == 0)
        *record = FromStored(stored);
    return result;
}

QUILSIM_COMMAND(int, QUIL_Rf_GetApcData_r, (QuilContext ctx, int timeoutMs, const QUIL_GsmApcL1_ReadReq* req,
                                            QUIL_GsmApcL1_ReadCnf* cnf))
{
    return ApcCall(__func__, QUIL_ORD_RF_GET_APC_DATA, ctx, timeoutMs, req != nullptr && cnf != nullptr,
                   [&](const CSimGsmTxItems::STxCapability& capability, SSimCallScope& scope, QString* detail) {
                       *detail += QStringLiteral(";gmsk=%1;epsk=%2").arg(FlagsText(req->gmskFlags), FlagsText(req->epskFlags));
                       if (!FlagsAccepted(capability, req->gmskFlags, req->epskFlags))
                           return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                       const CSimGsmTxItems::SApcData data = CSimGsmTxItems::LoadApcData(scope.target, capability);
                       for (int b = 0; b < QUIL_GSM_APC_L1_BANDS; ++b) {
                           if (req->gmskFlags[b])
                               cnf->gmsk[b] = data.gmsk[b];
                           if (req->epskFlags[b])
                               cnf->epsk[b] = data.epsk[b];
                       }
                       return static_cast<int>(QUIL_CORE_OK);
                   });
}

QUILSIM_COMMAND(int, QUIL_Rf_SetApcData_r, (QuilContext ctx, int timeoutMs, const QUIL_GsmApcL1_WriteReq* req))
{
    return ApcCall(__func__, QUIL_ORD_RF_SET_APC_DATA, ctx, timeoutMs, req != nullptr,
                   [&](const CSimGsmTxItems::STxCapability& capability, SSimCallScope& scope, QString* detail) {
                       *detail += QStringLiteral(";gmsk=%1;epsk=%2").arg(FlagsText(req->gmskFlags), FlagsText(req->epskFlags));
                       if (req->one != 1 || !FlagsAccepted(capability, req->gmskFlags, req->epskFlags))
                           return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                       CSimGsmTxItems::SApcData data = CSimGsmTxItems::LoadApcData(scope.target, capability);
                       for (int b = 0; b < QUIL_GSM_APC_L1_BANDS; ++b) {
                           if (req->gmskFlags[b])
                               data.gmsk[b] = req->gmsk[b];
                           if (req->epskFlags[b])
                               data.epsk[b] = req->epsk[b];
                       }
                       if (CSimGsmTxItems::StoreApcData(scope.target, data))
                           return static_cast<int>(QUIL_CORE_OK);
                       *detail += QStringLiteral(";state=") + scope.target.State().LastError();
                       return static_cast<int>(QUIL_CORE_ERROR);
                   });
}
