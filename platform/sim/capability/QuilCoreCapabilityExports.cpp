// The device command library's capability queries as the simulated target answers them: each
// checks the connection and its arguments like a device, answers 4 (not supported) when the
// profile's function list leaves the call out or the active modem lacks the RAT, and fills its
// record from the profile (CSimCapability).
#include <cstring>

#include "sim/base/CSimCall.h"
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimCapability.h"
#include "sim/base/CSimTarget.h"
#include "QuilCoreCapability.h"
#include "sim/base/SimCallFrame.h"

namespace {

// A record buffer of the exact size; a shorter one is too small, a longer one is not this record.
template <typename Record>
int CheckRecord(const Record* record, int recordLen, QString* detail)
{
    *detail += QStringLiteral(";length=%1").arg(recordLen);
    if (record == nullptr)
        return QUIL_CORE_INVALID_ARGUMENT;
    if (recordLen < static_cast<int>(sizeof(Record)))
        return QUIL_CORE_BUFFER_TOO_SMALL;
    if (recordLen != static_cast<int>(sizeof(Record)))
        return QUIL_CORE_INVALID_ARGUMENT;
    return QUIL_CORE_OK;
}

// version < 0: the first word is not looked at.
int CheckRequest(const QUIL_CapabilityRequest* request, int requestLen, long long version, std::uint32_t bodyLength,
                 QString* detail)
{
    if (request == nullptr || requestLen != static_cast<int>(sizeof(QUIL_CapabilityRequest))) {
        *detail += QStringLiteral(";request=invalid");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QUIL_CapabilityRequest copy;
    std::memcpy(&copy, request, sizeof(copy));
    *detail += QStringLiteral(";request=%1,%2").arg(copy.version).arg(copy.bodyLength);
    if ((version >= 0 && copy.version != version) || copy.bodyLength != bodyLength)
        return QUIL_CORE_INVALID_ARGUMENT;
    return QUIL_CORE_OK;
}

// Builds the record into a local copy and hands it over only when everything succeeded.
template <typename Record, typename Build>
int DeliverRecord(Record* out, int outLen, QString* detail, QString* problem, Build build)
{
    if (const int check = CheckRecord(out, outLen, detail))
        return check;
    Record record;
    if (!build(&record, problem))
        return QUIL_CORE_ERROR;
    std::memcpy(out, &record, sizeof(record));
    return QUIL_CORE_OK;
}

int ReadUInt32(std::uint32_t* out, std::uint32_t value, QString* detail, const char* name)
{
    if (out == nullptr) {
        *detail += QStringLiteral(";output=null");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    *out = value;
    *detail += QStringLiteral(";%1=0x%2").arg(QLatin1String(name)).arg(value, 0, 16);
    return QUIL_CORE_OK;
}

int LteBandInfoVersion(const CSimProfile& profile, QString* problem)
{
    QUIL_LteCapability record;
    if (!CSimCapability::BuildLte(profile, &record, problem))
        return -1;
    const std::uint32_t word = record.bandInfoVersion;
    return (word & 1u) ? static_cast<int>(word >> 2) : -1;
}

// The receive handler the C2K layer reports to, per connection.
struct SC2kHandler {
    QuilContext context = nullptr;
    QUIL_MMC2K_RxHandler handler = nullptr;
    void* user = nullptr;
    int mode = 0;
};
SC2kHandler g_c2kHandler;  // guarded by the target lock

}  // namespace

namespace {

// The band-information records answer only on targets of their own version.
template <typename Record, typename Build>
int BandInfoCall(const char* name, QuilContext ctx, int timeoutMs, int version, Record* record, int recordLen,
                 Build build)
{
    return RunRatCall(name, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* detail, QString* problem) {
        const int reported = LteBandInfoVersion(s.profile, problem);
        if (!problem->isEmpty())
            return static_cast<int>(QUIL_CORE_ERROR);
        if (reported != version) {
            *detail += QStringLiteral(";bandinfo=%1").arg(reported);
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem,
                             [&](Record* r, QString* p) { return build(s.profile, r, p); });
    });
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// GSM

QUILSIM_COMMAND(int, QUIL_Rf_QueryMSCapabilityEx3_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_GsmMsCapabilityEx3* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, 2, 112, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_GsmMsCapabilityEx3* r, QString* p) {
            return CSimCapability::BuildGsmEx3(s.profile, s.modem, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_QueryMSCapabilityEx2_r,
                (QuilContext ctx, int timeoutMs, QUIL_GsmMsCapabilityEx2* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_GsmMsCapabilityEx2* r, QString* p) {
            return CSimCapability::BuildGsmEx2(s.profile, s.modem, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_QueryTxCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_GsmTxCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        // Only V5 targets keep a TX capability.
        QUIL_GsmMsCapabilityEx3 ex3;
        if (!CSimCapability::BuildGsmEx3(s.profile, s.modem, &ex3, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (!(ex3.v5 & 1u)) {
            *detail += QStringLiteral(";v5=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_GsmTxCapability* r, QString* p) {
            return CSimCapability::BuildGsmTx(s.profile, s.modem, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_GetRFID_r, (QuilContext ctx, int timeoutMs, std::uint32_t* rfId))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        std::uint32_t id = 0;
        if (!CSimCapability::GsmRfId(s.profile, &id, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        return ReadUInt32(rfId, id, detail, "rfid");
    });
}

QUILSIM_COMMAND(int, QUIL_Rf_QueryApcPackedFormat_r, (QuilContext ctx, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "GSM", [&](SSimCallScope& s, QString* detail, QString* problem) {
        bool packed = false;
        if (!CSimCapability::GsmApcPacked(s.profile, &packed, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *detail += QStringLiteral(";packed=%1").arg(packed ? 1 : 0);
        return static_cast<int>(packed ? QUIL_CORE_OK : QUIL_CORE_NOT_SUPPORTED);
    });
}

// ---------------------------------------------------------------------------------------------
// WCDMA

QUILSIM_COMMAND(int, QUIL_3Grf_QueryCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_WcdmaCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_WcdmaCapability* r, QString* p) {
            return CSimCapability::BuildWcdma(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_3Grf_QueryCapabilityEx_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_WcdmaCapabilityEx* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, 8, 88, detail))
            return check;
        QUIL_WcdmaCapability base;
        if (!CSimCapability::BuildWcdma(s.profile, &base, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (!(base.flags & 0x20000u)) {
            *detail += QStringLiteral(";extension=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_WcdmaCapabilityEx* r, QString* p) {
            return CSimCapability::BuildWcdmaEx(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_3Grf_GetRFID_r, (QuilContext ctx, int timeoutMs, std::uint32_t* rfId))
{
    return RunRatCall(__func__, ctx, timeoutMs, "WCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        std::uint32_t id = 0;
        if (!CSimCapability::WcdmaRfId(s.profile, &id, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        return ReadUInt32(rfId, id, detail, "rfid");
    });
}

// ---------------------------------------------------------------------------------------------
// Multi-RAT

QUILSIM_COMMAND(int, QUIL_MMRf_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_MmrfCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) {
        // A C2K modem has no multi-RAT RF layer.
        if (s.modem.serviceType == 3) {
            *detail += QStringLiteral(";service=3");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        if (const int check = CheckRequest(request, requestLen, 4, 184, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_MmrfCapability* r, QString* p) {
            return CSimCapability::BuildMmrf(s.profile, s.modem, r, p);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// LTE

QUILSIM_COMMAND(int, QUIL_ERf_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_LteCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, 56, 208, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_LteCapability* r, QString* p) {
            return CSimCapability::BuildLte(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_ERf_GetCaBandInfo_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteCaBandInfo* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* detail, QString* problem) {
        QUIL_LteCapability lte;
        if (!CSimCapability::BuildLte(s.profile, &lte, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        const std::uint32_t caVersion = lte.caVersion;
        if (caVersion != (1u | (1u << 2))) {
            *detail += QStringLiteral(";ca=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_LteCaBandInfo* r, QString* p) {
            return CSimCapability::BuildLteCaBandInfo(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_ERf_GetBandInfoV2_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV2* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 2, record, recordLen,
                        &CSimCapability::BuildLteBandInfoV2);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetBandInfoV3_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV3* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 3, record, recordLen,
                        &CSimCapability::BuildLteBandInfoV3);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetBandInfoV4_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV4* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 4, record, recordLen,
                        &CSimCapability::BuildLteBandInfoV4);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetEtRouteCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteEtRouteCapability* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 4, record, recordLen,
                        &CSimCapability::BuildLteEtRoutes);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetDpdRouteCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteDpdRouteCapability* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 4, record, recordLen,
                        &CSimCapability::BuildLteDpdRoutes);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetMipiPaCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteMipiPaCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_LteMipiPaCapability* r, QString* p) {
            return CSimCapability::BuildLteMipiPa(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_MMRf_GetRxGainInfoV7_r,
                (QuilContext ctx, int timeoutMs, int ratSelector, QUIL_RxGainInfoV7* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) {
        *detail += QStringLiteral(";rat=%1").arg(ratSelector);
        if (ratSelector != 0 && ratSelector != 1)
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        const bool nr = ratSelector == 1;
        if (!CSimCapability::HasRat(s.modem, nr ? "NR" : "LTE"))
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        if (nr) {
            QUIL_NrCapability nrRecord;
            if (!CSimCapability::BuildNr(s.profile, &nrRecord, problem))
                return static_cast<int>(QUIL_CORE_ERROR);
            if (nrRecord.rxGainInfoV7 == 0)
                return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_RxGainInfoV7* r, QString* p) {
            return CSimCapability::BuildRxGainInfoV7(s.profile, ratSelector, r, p);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// NR

QUILSIM_COMMAND(int, QUIL_NRf_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_NrCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "NR", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, -1, 48, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_NrCapability* r, QString* p) {
            return CSimCapability::BuildNr(s.profile, r, p);
        });
    });
}

// ---------------------------------------------------------------------------------------------
// TD-SCDMA

QUILSIM_COMMAND(int, QUIL_Util_QueryTargetOptionInfo, (QuilContext ctx, int timeoutMs, std::uint32_t* option))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope& s, QString* detail, QString*) {
        const std::uint32_t value = CSimCapability::HasRat(s.modem, "TDSCDMA") ? QUIL_TARGET_OPTION_TDSCDMA : 0u;
        return ReadUInt32(option, value, detail, "option");
    });
}

QUILSIM_COMMAND(int, JQD_CAL_QueryAPISupported_r, (QuilContext ctx, int timeoutMs, const char* functionName))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString*) {
        if (functionName == nullptr) {
            *detail += QStringLiteral(";name=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        const QString name = QString::fromUtf8(functionName);
        *detail += QStringLiteral(";name=") + name;
        // The TD-SCDMA layer answers for its own functions from the target's function list.
        const bool supported = name.startsWith(QLatin1String("JQD_")) && s.profile.IsFunctionSupported(name);
        return static_cast<int>(supported ? QUIL_CORE_OK : QUIL_CORE_NOT_SUPPORTED);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_get_capability_r,
                (QuilContext ctx, int timeoutMs, std::uint32_t* optionFlags, std::uint32_t* bandFlags))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (optionFlags == nullptr || bandFlags == nullptr) {
            *detail += QStringLiteral(";output=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        std::uint32_t option = 0;
        std::uint32_t band = 0;
        if (!CSimCapability::TdscdmaFlags(s.profile, &option, &band, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *optionFlags = option;
        *bandFlags = band;
        *detail += QStringLiteral(";options=0x%1;bands=0x%2").arg(option, 0, 16).arg(band, 0, 16);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, JQD_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_TdsRfCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        std::uint32_t option = 0;
        std::uint32_t band = 0;
        if (!CSimCapability::TdscdmaFlags(s.profile, &option, &band, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        // Only targets that announce the record (option bit 4) keep it.
        if (!(option & 0x10u)) {
            *detail += QStringLiteral(";rfrecord=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_TdsRfCapability* r, QString* p) {
            return CSimCapability::BuildTdscdmaRf(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, JQD_CAL_get_chipid_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t* chipId, std::uint16_t* rfChipId))
{
    return RunRatCall(__func__, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (chipId == nullptr || rfChipId == nullptr) {
            *detail += QStringLiteral(";output=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        std::uint16_t chip = 0;
        std::uint16_t rf = 0;
        if (!CSimCapability::TdscdmaChipIds(s.profile, &chip, &rf, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *chipId = chip;
        *rfChipId = rf;
        *detail += QStringLiteral(";chip=0x%1;rfchip=%2").arg(chip, 0, 16).arg(rf);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

// ---------------------------------------------------------------------------------------------
// C2K

QUILSIM_COMMAND(int, QUIL_C2K_GetCapabilityStructVersion, (QuilContext ctx, int* version))
{
    CSimCall call(__func__);
    if (call.Intercepted())
        return call.Result();
    // A library-side answer: it takes no time-out of its own.
    return RunRatCallRecorded(call, __func__, ctx, 0, nullptr, [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (version == nullptr) {
            *detail += QStringLiteral(";output=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        int value = 0;
        // Modems without C2K are served by no C2K structure at all.
        if (CSimCapability::HasRat(s.modem, "C2K") && !CSimCapability::C2kStructVersion(s.profile, &value, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        *version = value;
        *detail += QStringLiteral(";version=%1").arg(value);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_GetCapabilityV1_r,
                (QuilContext ctx, int timeoutMs, QUIL_C2kCapabilityV1* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString* problem) {
        int version = 0;
        if (!CSimCapability::C2kStructVersion(s.profile, &version, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        if (version != 1) {
            *detail += QStringLiteral(";version=%1").arg(version);
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_C2kCapabilityV1* r, QString* p) {
            return CSimCapability::BuildC2kV1(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_C2K_GetCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_C2kCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_C2kCapability* r, QString* p) {
            return CSimCapability::BuildC2k(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_C2K_SetCalibrationFlag_r, (QuilContext ctx, int timeoutMs, std::uint32_t value))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString*) {
        *detail += QStringLiteral(";value=%1").arg(value);
        const QString key = QStringLiteral("CalibrationFlag%1").arg(s.modemIndex);
        if (!s.target.State().SetValue(QStringLiteral("Capability.C2K"), key, QString::number(value)))
            return static_cast<int>(QUIL_CORE_FILE_ERROR);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QUIL_C2K_UpdateCalibrationFlag_r, (QuilContext ctx, int timeoutMs))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* detail, QString*) {
        const QString key = QStringLiteral("CalibrationComplete%1").arg(s.modemIndex);
        const int count = s.target.State().IntValue(QStringLiteral("Capability.C2K"), key, 0) + 1;
        *detail += QStringLiteral(";updates=%1").arg(count);
        if (!s.target.State().SetIntValue(QStringLiteral("Capability.C2K"), key, count))
            return static_cast<int>(QUIL_CORE_FILE_ERROR);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_RegisterHandler_r,
                (QuilContext ctx, int timeoutMs, QUIL_MMC2K_RxHandler handler, void* user))
{
    return RunRatCall(__func__, ctx, timeoutMs, "C2K", [&](SSimCallScope&, QString* detail, QString*) {
        if (handler == nullptr) {
            *detail += QStringLiteral(";handler=null");
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        }
        if (g_c2kHandler.context != ctx)
            g_c2kHandler = SC2kHandler{};
        g_c2kHandler.context = ctx;
        g_c2kHandler.handler = handler;
        g_c2kHandler.user = user;
        *detail += QStringLiteral(";mode=%1").arg(g_c2kHandler.mode);
        return static_cast<int>(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, QUIL_MMC2K_SetHandlerMode_r, (QuilContext ctx, int timeoutMs, int mode))
{
    return RunRatCall(__func__, ctx, timeoutMs, nullptr, [&](SSimCallScope&, QString* detail, QString*) {
        *detail += QStringLiteral(";mode=%1").arg(mode);
        if (mode != 0 && mode != 1)
            return static_cast<int>(QUIL_CORE_INVALID_ARGUMENT);
        if (g_c2kHandler.context != ctx)
            g_c2kHandler = SC2kHandler{};
        g_c2kHandler.context = ctx;
        g_c2kHandler.mode = mode;
        return static_cast<int>(QUIL_CORE_OK);
    });
}
