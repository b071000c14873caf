// The LTE capability queries (and the receive-gain information of LTE and NR) as the simulated
// target answers them.
#include "sim/base/CSimCommands.h"
#include "sim/capability/CSimCapability.h"
#include "sim/capability/CSimLteBandInfo.h"
#include "sim/capability/CSimLteCapability.h"
#include "sim/capability/CSimNrCapability.h"
#include "sim/capability/SimCapabilityRecords.h"
#include "sim/capability/SimRatCallFrame.h"

namespace {

int LteBandInfoVersion(const CSimProfile& profile, QString* problem)
{
    QUIL_LteCapability record;
    if (!CSimLteCapability::Build(profile, &record, problem))
        return -1;
    const std::uint32_t word = record.bandInfoVersion;
    return (word & 1u) ? static_cast<int>(word >> 2) : -1;
}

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

QUILSIM_COMMAND(int, QUIL_ERf_GetRfCapability_r,
                (QuilContext ctx, int timeoutMs, const QUIL_CapabilityRequest* request, int requestLen,
                 QUIL_LteCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* detail, QString* problem) {
        if (const int check = CheckRequest(request, requestLen, 56, 208, detail))
            return check;
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_LteCapability* r, QString* p) {
            return CSimLteCapability::Build(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_ERf_GetCaBandInfo_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteCaBandInfo* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* detail, QString* problem) {
        QUIL_LteCapability lte;
        if (!CSimLteCapability::Build(s.profile, &lte, problem))
            return static_cast<int>(QUIL_CORE_ERROR);
        const std::uint32_t caVersion = lte.caVersion;
        if (caVersion != (1u | (1u << 2))) {
            *detail += QStringLiteral(";ca=0");
            return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_LteCaBandInfo* r, QString* p) {
            return CSimLteCapability::BuildCaBandInfo(s.profile, r, p);
        });
    });
}

QUILSIM_COMMAND(int, QUIL_ERf_GetBandInfoV2_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV2* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 2, record, recordLen,
                        &CSimLteBandInfo::BuildV2);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetBandInfoV3_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV3* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 3, record, recordLen,
                        &CSimLteBandInfo::BuildV3);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetBandInfoV4_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteBandInfoV4* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 4, record, recordLen,
                        &CSimLteBandInfo::BuildV4);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetEtRouteCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteEtRouteCapability* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 4, record, recordLen,
                        &CSimLteBandInfo::BuildEtRoutes);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetDpdRouteCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteDpdRouteCapability* record, int recordLen))
{
    return BandInfoCall(__func__, ctx, timeoutMs, 4, record, recordLen,
                        &CSimLteBandInfo::BuildDpdRoutes);
}

QUILSIM_COMMAND(int, QUIL_ERf_GetMipiPaCapability_r,
                (QuilContext ctx, int timeoutMs, QUIL_LteMipiPaCapability* record, int recordLen))
{
    return RunRatCall(__func__, ctx, timeoutMs, "LTE", [&](SSimCallScope& s, QString* detail, QString* problem) {
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_LteMipiPaCapability* r, QString* p) {
            return CSimLteCapability::BuildMipiPa(s.profile, r, p);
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
            if (!CSimNrCapability::Build(s.profile, &nrRecord, problem))
                return static_cast<int>(QUIL_CORE_ERROR);
            if (nrRecord.rxGainInfoV7 == 0)
                return static_cast<int>(QUIL_CORE_NOT_SUPPORTED);
        }
        return DeliverRecord(record, recordLen, detail, problem, [&](QUIL_RxGainInfoV7* r, QString* p) {
            return CSimLteCapability::BuildRxGainInfoV7(s.profile, ratSelector, r, p);
        });
    });
}
