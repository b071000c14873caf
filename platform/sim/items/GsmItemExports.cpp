// The device command library's functions of the GSM calibration-data items (QuilCoreGsmItems.h)
// as the simulated target answers them.
#include <cstring>

#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimGsmCapability.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimGsmItems.h"
#include "sim/nvram/CSimNvramConverter.h"
#include "QuilCoreGsmItems.h"

namespace {

// The L1 path-loss forms of the second and third generation.
enum class EForm { V2, V3 };

const QStringList kCrystalLid = {QStringLiteral("NVRAM_EF_L1_CRYSTAL_CAPDATA_LID")};
const QStringList kAgcLid = {QStringLiteral("NVRAM_EF_L1_AGCPATHLOSS_LID")};
const QStringList kLnaLid = {QStringLiteral("NVRAM_EF_L1_LNAPATHLOSS_LID")};
const QStringList kSpecialCoefLid = {QStringLiteral("NVRAM_EF_L1_RFSPECIALCOEF_LID")};
const QStringList kGainRfLid = {QStringLiteral("NVRAM_EF_L1_GAINRF_LID")};
const QStringList kGsmTadcLid = {QStringLiteral("NVRAM_EF_L1_TEMPERATURE_ADC_LID")};
const QStringList kOpenLoopLids = {QStringLiteral("NVRAM_EF_L1_GMSK_TXPC_LID"), QStringLiteral("NVRAM_EF_L1_EPSK_TXPC_LID")};

// The per-band LIDs of one inter-slot ramp kind ("" or "EPSK_"), GSM850 to PCS1900.
QStringList InterslotRampLidNames(const char* kind)
{
    QStringList lids;
    for (const char* band : {"GSM850", "GSM900", "DCS1800", "PCS1900"})
        lids << QStringLiteral("NVRAM_EF_L1_%1INTERSLOT_RAMP_%2_LID").arg(QLatin1String(kind), QLatin1String(band));
    return lids;
}

const QStringList kInterslotRampLids = InterslotRampLidNames("");
const QStringList kEpskInterslotRampLids = InterslotRampLidNames("EPSK_");

QString MaskText(std::uint16_t mask)
{
    return QStringLiteral("0x%1").arg(mask, 4, 16, QLatin1Char('0'));
}

using TGsmRxBody = TSimCallBody<int(CSimGsmItems::SRxCapability&, SSimCallScope&, QString*)>;

// The frame of the RX commands: a GSM modem whose capability offers the form asked for.
// body(capability, scope, detail) returns the call's result.
int RxCall(const char* function, QuilContext ctx, int timeoutMs, const void* record, TGsmRxBody body)
{
    return RunRatCall(function, ctx, timeoutMs, "GSM", [&](SSimCallScope& scope, QString* detail, QString* problem) {
        if (record == nullptr) {
            *detail += QStringLiteral(";record=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        CSimGsmItems::SRxCapability capability;
        if (!CSimGsmItems::RxCapability(scope.profile, scope.modem, &capability, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        return body(capability, scope, detail);
    });
}

bool OffersForm(const CSimGsmItems::SRxCapability& capability, EForm form)
{
    if (!capability.l1 || capability.v5)
        return false;
    return form == EForm::V3 ? capability.v3 : !capability.v3;
}

int GsmRxStore(CSimTarget& target, const CSimGsmItems::SRxData& data, QString* detail)
{
    if (CSimGsmItems::StoreRxData(target, data))
        return QUIL_CORE_OK;
    *detail += QStringLiteral(";state=") + target.State().LastError();
    return QUIL_CORE_ERROR;
}

template <typename Band>
void CopyOutBands(const CSimGsmItems::SRxData& data, Band* bands)
{
    for (int b = 0; b < QUIL_GSM_BAND_COUNT; ++b) {
        for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k)
            std::memcpy(&bands[b].entries[k], &data.bands[0][b].entries[k], sizeof(bands[b].entries[k]));
    }
}

// A V2 entry is the first six bytes of the stored entry; the rest stays.
template <typename Band>
void CopyInBands(const Band* bands, CSimGsmItems::SRxData* data)
{
    for (int b = 0; b < QUIL_GSM_BAND_COUNT; ++b) {
        for (int k = 0; k < QUIL_GSM_SUBBAND_COUNT; ++k)
            std::memcpy(&data->bands[0][b].entries[k], &bands[b].entries[k], sizeof(bands[b].entries[k]));
    }
}

template <typename Cnf>
int GetRxPathLoss(const char* function, EForm form, QuilContext ctx, int timeoutMs, Cnf* cnf)
{
    return RxCall(function, ctx, timeoutMs, cnf,
                  [&](const CSimGsmItems::SRxCapability& capability, SSimCallScope& scope, QString* detail) {
                      *detail += QStringLiteral(";ordinal=%1").arg(form == EForm::V3 ? QUIL_ORD_RF_GET_RX_PATHLOSS_V3
                                                                                   : QUIL_ORD_RF_GET_RX_PATHLOSS_V2);
                      if (!OffersForm(capability, form))
                          return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
                      Cnf out{};
                      CopyOutBands(CSimGsmItems::LoadRxData(scope.target), out.bands);
                      *cnf = out;
                      return static_cast<int>(QUIL_CORE_OK);
                  });
}

template <typename Req>
int SetRxPathLoss(const char* function, EForm form, QuilContext ctx, int timeoutMs, const Req* req)
{
    return RxCall(function, ctx, timeoutMs, req,
                  [&](const CSimGsmItems::SRxCapability& capability, SSimCallScope& scope, QString* detail) {
                      *detail += QStringLiteral(";ordinal=%1").arg(form == EForm::V3 ? QUIL_ORD_RF_SET_RX_PATHLOSS_V3
                                                                                   : QUIL_ORD_RF_SET_RX_PATHLOSS_V2);
                      if (!OffersForm(capability, form))
                          return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
                      *detail += QStringLiteral(";flag=%1").arg(req->flag);
                      if (req->flag != 1)
                          return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                      CSimGsmItems::SRxData data = CSimGsmItems::LoadRxData(scope.target);
                      CopyInBands(req->bands, &data);
                      return GsmRxStore(scope.target, data, detail);
                  });
}

// Whether every bit of a path-loss mask names a band the capability supports.
bool MaskSupported(const CSimGsmItems::SRxCapability& capability, std::uint16_t mask)
{
    return (mask & ~CSimGsmItems::SupportedV5BandMask(capability)) == 0;
}

constexpr std::uint16_t kAllWSets = QUIL_GSM_RX_CAL_V5_W_SET0 | QUIL_GSM_RX_CAL_V5_W_SET1;

}  // namespace

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmCrystalAfc, (const QUIL_GsmCrystalAfcTable* table, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_CRYSTAL_AFC,
                                       kCrystalLid, "crystalAfcTable", table, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmCrystalAfc, (QUIL_GsmCrystalAfcTable* table, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__,
                                         QUIL_ORD_NVRAM_DECOMPOSE_GSM_CRYSTAL_AFC, kCrystalLid, "crystalAfcTable",
                                         table, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmAgcPathLoss, (const QUIL_GsmAgcPathLossTable* table, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_AGC_PATHLOSS,
                                       kAgcLid, "agcPathLoss", table, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmAgcPathLoss, (QUIL_GsmAgcPathLossTable* table, const std::uint8_t* buffer,
                                           int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__,
                                         QUIL_ORD_NVRAM_DECOMPOSE_GSM_AGC_PATHLOSS, kAgcLid, "agcPathLoss", table,
                                         buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmLnaPathLoss, (const QUIL_GsmLnaPathLossTable* table, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_LNA_PATHLOSS,
                                       kLnaLid, "lnaPathLoss", table, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmLnaPathLoss, (QUIL_GsmLnaPathLossTable* table, const std::uint8_t* buffer,
                                           int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__,
                                         QUIL_ORD_NVRAM_DECOMPOSE_GSM_LNA_PATHLOSS, kLnaLid, "lnaPathLoss", table,
                                         buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmWCoefficient, (const QUIL_GsmWCoefficientNvram* coefficients, std::uint8_t* buffer,
                                          int bufferSize))
{
    return CSimNvramConverter::Compose(__func__,
                                       QUIL_ORD_NVRAM_COMPOSE_GSM_W_COEFFICIENT, kSpecialCoefLid, "wCoef",
                                       coefficients, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmWCoefficient, (QUIL_GsmWCoefficientNvram* coefficients, const std::uint8_t* buffer,
                                            int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__,
                                         QUIL_ORD_NVRAM_DECOMPOSE_GSM_W_COEFFICIENT, kSpecialCoefLid, "wCoef",
                                         coefficients, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QUIL_Rf_GetRxPathLossV2_r, (QuilContext ctx, int timeoutMs, QUIL_GsmRxPathLossV2_Cnf* cnf))
{
    return GetRxPathLoss(__func__, EForm::V2, ctx, timeoutMs, cnf);
}

QUILSIM_COMMAND(int, QUIL_Rf_SetRxPathLossV2_r, (QuilContext ctx, int timeoutMs, const QUIL_GsmRxPathLossV2_Req* req))
{
    return SetRxPathLoss(__func__, EForm::V2, ctx, timeoutMs, req);
}

QUILSIM_COMMAND(int, QUIL_Rf_GetRxPathLossV3_r, (QuilContext ctx, int timeoutMs, QUIL_GsmRxPathLossV3_Cnf* cnf))
{
    return GetRxPathLoss(__func__, EForm::V3, ctx, timeoutMs, cnf);
}

QUILSIM_COMMAND(int, QUIL_Rf_SetRxPathLossV3_r, (QuilContext ctx, int timeoutMs, const QUIL_GsmRxPathLossV3_Req* req))
{
    return SetRxPathLoss(__func__, EForm::V3, ctx, timeoutMs, req);
}

QUILSIM_COMMAND(int, QUIL_Rf_GetRxCalDataV5_r, (QuilContext ctx, int timeoutMs, const QUIL_GsmRxCalV5_GetReq* req,
                             QUIL_GsmRxCalV5_Cnf* cnf))
{
    return RxCall(__func__, ctx, timeoutMs, req != nullptr && cnf != nullptr ? req : nullptr,
                  [&](const CSimGsmItems::SRxCapability& capability, SSimCallScope& scope, QString* detail) {
                      *detail += QStringLiteral(";ordinal=%1;content=%2;bands=%3;wsets=%4")
                                     .arg(QUIL_ORD_RF_GET_RX_CAL_DATA_V5)
                                     .arg(req->content)
                                     .arg(MaskText(req->pathLossMask), MaskText(req->wSetMask));
                      if (!capability.v5)
                          return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
                      const bool pathLoss = req->content == QUIL_GSM_RX_CAL_V5_CONTENT_PATHLOSS;
                      const bool wCoefficients = req->content == QUIL_GSM_RX_CAL_V5_CONTENT_W_COEFFICIENT;
                      if (req->reserved != 0 || (!pathLoss && !wCoefficients) ||
                          (pathLoss && (req->wSetMask != 0 || !MaskSupported(capability, req->pathLossMask))) ||
                          (wCoefficients && (req->pathLossMask != 0 || (req->wSetMask & ~kAllWSets) != 0)))
                          return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                      const CSimGsmItems::SRxData data = CSimGsmItems::LoadRxData(scope.target);
                      for (int set = 0; set < QUIL_GSM_V5_PATH_SETS; ++set) {
                          for (int band = 1; band < QUIL_GSM_BAND_COUNT; ++band) {
                              if (pathLoss && (req->pathLossMask & QuilGsmRxCalV5BandBit(set, band)))
                                  cnf->bands[set][band] = data.bands[set][band];
                          }
                          if (wCoefficients && (req->wSetMask & (set == 0 ? QUIL_GSM_RX_CAL_V5_W_SET0
                                                                          : QUIL_GSM_RX_CAL_V5_W_SET1)))
                              cnf->wSets[set] = data.wSets[set];
                      }
                      return static_cast<int>(QUIL_CORE_OK);
                  });
}

QUILSIM_COMMAND(int, QUIL_Rf_SetRxCalDataV5_r, (QuilContext ctx, int timeoutMs, const QUIL_GsmRxCalV5_SetReq* req))
{
    return RxCall(__func__, ctx, timeoutMs, req,
                  [&](const CSimGsmItems::SRxCapability& capability, SSimCallScope& scope, QString* detail) {
                      *detail += QStringLiteral(";ordinal=%1;bands=%2;wsets=%3")
                                     .arg(QUIL_ORD_RF_SET_RX_CAL_DATA_V5)
                                     .arg(MaskText(req->pathLossMask), MaskText(req->wSetMask));
                      if (!capability.v5)
                          return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
                      if (req->one != 1 || (req->pathLossMask != 0 && req->wSetMask != 0) ||
                          !MaskSupported(capability, req->pathLossMask) || (req->wSetMask & ~kAllWSets) != 0)
                          return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
                      CSimGsmItems::SRxData data = CSimGsmItems::LoadRxData(scope.target);
                      for (int set = 0; set < QUIL_GSM_V5_PATH_SETS; ++set) {
                          for (int band = 1; band < QUIL_GSM_BAND_COUNT; ++band) {
                              if (req->pathLossMask & QuilGsmRxCalV5BandBit(set, band))
                                  data.bands[set][band] = req->bands[set][band];
                          }
                          if (req->wSetMask & (set == 0 ? QUIL_GSM_RX_CAL_V5_W_SET0 : QUIL_GSM_RX_CAL_V5_W_SET1))
                              data.wSets[set] = req->wSets[set];
                      }
                      return GsmRxStore(scope.target, data, detail);
                  });
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmInterslotRamp, (const QUIL_GsmInterslotRamp* ramp, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_INTERSLOT_RAMP, kInterslotRampLids,
                                       "interslotRamp", ramp, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmInterslotRamp, (QUIL_GsmInterslotRamp* ramp, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_INTERSLOT_RAMP, kInterslotRampLids,
                                         "interslotRamp", ramp, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmEpskInterslotRamp, (const QUIL_GsmEpskInterslotRamp* ramps, std::uint8_t* buffer,
                                                                  int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_EPSK_INTERSLOT_RAMP, kEpskInterslotRampLids,
                                       "epskInterslotRamp", ramps, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmEpskInterslotRamp, (QUIL_GsmEpskInterslotRamp* ramps, const std::uint8_t* buffer,
                                                                    int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_EPSK_INTERSLOT_RAMP,
                                         kEpskInterslotRampLids, "epskInterslotRamp", ramps, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmOpenLoopTxpc, (const QUIL_GsmOpenLoopTxpc* record, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_OPEN_LOOP_TXPC, kOpenLoopLids,
                                       "openLoopTxpc", record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmOpenLoopTxpc, (QUIL_GsmOpenLoopTxpc* record, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_OPEN_LOOP_TXPC, kOpenLoopLids,
                                         "openLoopTxpc", record, buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmTadc, (const QUIL_GsmTadcData* data, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_TADC, kGsmTadcLid, "tempAdc", data, buffer,
                                       bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmTadc, (QUIL_GsmTadcData* data, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_TADC, kGsmTadcLid, "tempAdc", data,
                                         buffer, bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_ComposeGsmGainRf, (const QUIL_GsmGainRfRecord* record, std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Compose(__func__, QUIL_ORD_NVRAM_COMPOSE_GSM_GAIN_RF, kGainRfLid, "gainRf", record, buffer,
                                       bufferSize);
}

QUILSIM_COMMAND(int, QuilCore_NVRAM_DecomposeGsmGainRf, (QUIL_GsmGainRfRecord* record, const std::uint8_t* buffer, int bufferSize))
{
    return CSimNvramConverter::Decompose(__func__, QUIL_ORD_NVRAM_DECOMPOSE_GSM_GAIN_RF, kGainRfLid, "gainRf", record,
                                         buffer, bufferSize);
}

QUILSIM_COMMAND(int, QUIL_Rf_GetGainRfCount_r, (QuilContext ctx, int timeoutMs, std::uint8_t* count))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        bool offered = false;
        int entries = 0;
        if (!CSimGsmCapability::GainRf(s.profile, &offered, &entries, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (!offered)
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        if (count == nullptr)
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        *count = static_cast<std::uint8_t>(entries);
        *detail += QStringLiteral(";count=%1").arg(entries);
        return static_cast<int>(QUIL_CORE_OK);
    });
}
