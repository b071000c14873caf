#include "capability/CGsmCapability.h"

#include <cstring>
#include <mutex>

#include "capability/CapabilityCallSupport.h"
#include "QuilCoreCapability.h"

using namespace capability;

namespace {

struct SGsmCache {
    std::recursive_mutex mutex;
    SCapabilityQueryStatus ms;
    SCapabilityQueryStatus tx;
    SCapabilityQueryStatus rfId;
    QUIL_GsmMsCapabilityEx3 ex3;
    QUIL_GsmMsCapabilityEx2 ex2;
    QUIL_GsmTxCapability txCap;
    std::uint32_t rfIdValue = 0;
    bool packedQueried = false;
    bool packedAnswer = false;

    SGsmCache() { ClearRecords(); }
    void ClearRecords()
    {
        std::memset(&ex3, 0, sizeof(ex3));
        std::memset(&ex2, 0, sizeof(ex2));
        std::memset(&txCap, 0, sizeof(txCap));
    }
};

SGsmCache& GsmCache()
{
    static SGsmCache cache;
    return cache;
}

}  // namespace

CGsmCapability::CGsmCapability()
{
    static std::once_flag registered;
    std::call_once(registered, [] { CConnectionCtrl::RegisterCapabilityCacheReset(&CGsmCapability::Reset); });
}

bool CGsmCapability::QueryMsCapability() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    if (c.ms.queried)
        return true;
    c.ms = SCapabilityQueryStatus{true, false, false};
    std::memset(&c.ex3, 0, sizeof(c.ex3));
    std::memset(&c.ex2, 0, sizeof(c.ex2));

    if (IsFunctionSupported("QUIL_Rf_QueryMSCapabilityEx3_r")) {
        c.ms.supported = true;
        const QUIL_CapabilityRequest request{2, 112};
        if (Checked("QUIL_Rf_QueryMSCapabilityEx3_r",
                    QUIL_Rf_QueryMSCapabilityEx3_r(Context(), kTimeoutMs, &request, sizeof(request), &c.ex3,
                                           sizeof(c.ex3))) != 0) {
            // Whatever a failed read left behind is not an answer.
            std::memset(&c.ex3, 0, sizeof(c.ex3));
            return false;
        }
        c.ms.ok = true;
    }
    if (!IsFunctionSupported("QUIL_Rf_QueryMSCapabilityEx2_r"))
        return true;
    c.ms.supported = true;
    c.ms.ok = false;
    if (Checked("QUIL_Rf_QueryMSCapabilityEx2_r",
                QUIL_Rf_QueryMSCapabilityEx2_r(Context(), kTimeoutMs, &c.ex2, sizeof(c.ex2))) != 0) {
        std::memset(&c.ex2, 0, sizeof(c.ex2));
        return false;
    }
    c.ms.ok = true;
    return true;
}

bool CGsmCapability::QueryTxCapability() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    if (c.tx.queried)
        return true;
    if (!QueryMsCapability())
        return false;
    c.tx = SCapabilityQueryStatus{true, false, false};
    if (!(c.ex3.v5 & 1u))
        return true;
    c.tx.supported = true;
    std::memset(&c.txCap, 0, sizeof(c.txCap));
    if (Checked("QUIL_Rf_QueryTxCapability_r",
                QUIL_Rf_QueryTxCapability_r(Context(), kTimeoutMs, &c.txCap, sizeof(c.txCap))) != 0) {
        std::memset(&c.txCap, 0, sizeof(c.txCap));
        return false;
    }
    c.tx.ok = true;
    return true;
}

bool CGsmCapability::QueryRfId() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    if (c.rfId.queried)
        return true;
    c.rfId = SCapabilityQueryStatus{true, false, false};
    if (!IsFunctionSupported("QUIL_Rf_GetRFID_r"))
        return true;
    c.rfId.supported = true;
    std::uint32_t id = 0;
    if (Checked("QUIL_Rf_GetRFID_r", QUIL_Rf_GetRFID_r(Context(), kTimeoutMs, &id)) != 0) {
        c.rfIdValue = 0;
        return false;
    }
    c.rfIdValue = id;
    c.rfId.ok = true;
    return true;
}

SCapabilityQueryStatus CGsmCapability::GetMsCapabilityStatus() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    if (!c.ms.queried)
        QueryMsCapability();
    if (!c.tx.queried && c.ms.ok && (c.ex3.v5 & 1u))
        QueryTxCapability();
    return c.ms;
}

SCapabilityQueryStatus CGsmCapability::GetRfIdStatus() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    QueryRfId();
    return c.rfId;
}

SCapabilityQueryStatus CGsmCapability::GetTxCapabilityStatus() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    QueryTxCapability();
    return c.tx;
}

std::uint32_t CGsmCapability::GetRfId() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    QueryRfId();
    return c.rfIdValue;
}

bool CGsmCapability::IsApcPackedFormatSupported() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    if (!c.packedQueried) {
        const int result = Checked("QUIL_Rf_QueryApcPackedFormat_r", QUIL_Rf_QueryApcPackedFormat_r(Context(), kTimeoutMs));
        c.packedAnswer = result == 0;
        // Only an answer is kept: every item that asks after a failure sees it fail again.
        c.packedQueried = result == 0 || result == QUIL_CORE_NOT_SUPPORTED;
    }
    return c.packedAnswer;
}

int CGsmCapability::GetSetBBTxCfgVersion() const
{
    // Newest generation first, as the TX IQ item expects.
    static const struct {
        const char* name;
        int version;
    } generations[] = {
        {"QUIL_Rf_SetBBTxCfg3", 2},
        {"QUIL_Rf_SetBBTxCfg2", 1},
        {"QUIL_Rf_SetBBTxCfg4", 3},
        {"QUIL_Rf_SetBBTxCfg6", 5},
    };
    for (const auto& generation : generations)
        if (IsFunctionSupported(generation.name, 5000))
            return generation.version;
    return 0;
}

// Reads one field of the queried records under the cache lock.
#define GSM_MS_FIELD(expr)          \
    SGsmCache& c = GsmCache();      \
    CacheLock lock(c.mutex);        \
    QueryMsCapability();            \
    return (expr)

bool CGsmCapability::IsEx3Available() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    return c.ex3.ex3Marker == 1;
}

bool CGsmCapability::IsCrystalSupported() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    return IsValidAndSupported(c.ex3.crystal);
}

int CGsmCapability::GetMaxCapId() const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    constexpr int kNoLimit = 255;
    if (c.ex3.ex3Marker != 1 || !(c.ex3.crystal & 1u))
        return kNoLimit;
    const int value = int(c.ex3.crystal >> 2);
    return value < kNoLimit ? value : kNoLimit;
}

bool CGsmCapability::IsFhcSupported() const
{
    GSM_MS_FIELD(c.ex3.ex3Marker != 0 ? IsBitSet(c.ex3.testFlags, 5) : IsBitSet(c.ex2.flags, 5));
}

bool CGsmCapability::IsNsftSupported() const
{
    GSM_MS_FIELD(c.ex3.ex3Marker != 0 ? IsBitSet(c.ex3.testFlags, 6) : IsBitSet(c.ex2.flags, 7));
}

bool CGsmCapability::IsAfcCalSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.afcCal, 0));
}

bool CGsmCapability::IsPathLossCalSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.pathLossCal, 0));
}

bool CGsmCapability::IsRxLossTlfSupported() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.pathLossCal) && IsBitSet(c.ex3.pathLossCal, 5));
}

bool CGsmCapability::IsRxPathLossV3ExSupported() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.pathLossCal) && IsBitSet(c.ex3.pathLossCal, 7));
}

bool CGsmCapability::IsRxPathLossV3Supported() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.pathLossCal) && IsBitSet(c.ex3.pathLossCal, 8));
}

bool CGsmCapability::IsTxPclCalSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.txPclCal, 0));
}

bool CGsmCapability::IsTxPclVersion1() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.txPclCal) && FeatureVersion(c.ex3.txPclCal) == 1);
}

bool CGsmCapability::IsTrxOffsetCalSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.trxOffsetCal, 0));
}

bool CGsmCapability::IsTxIqCalSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.txIqCal, 0));
}

bool CGsmCapability::IsTxFbDacCalSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.txFbDacCal, 0));
}

bool CGsmCapability::IsTxSlopeSkewCalSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.txSlopeSkewCal, 0));
}

bool CGsmCapability::IsWCoefficientSupported() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.wCoefficient) && ((c.ex3.wCoefficient >> 2) & 0x3FFFu) != 1u);
}

bool CGsmCapability::IsCapOffset32Set() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.offset32, 0));
}

bool CGsmCapability::IsDcxoLpmSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.dcxoLpm, 1));
}

bool CGsmCapability::IsApcExtensionSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.apc, 0) && IsBitSet(c.ex3.apc, 2));
}

bool CGsmCapability::IsApcVersion1() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.apc, 0) && FeatureVersion(c.ex3.apc) == 1);
}

bool CGsmCapability::IsGainRfSupported() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.gainRf));
}

bool CGsmCapability::IsListModeSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.listMode, 0));
}

bool CGsmCapability::HasWorldModeId() const
{
    GSM_MS_FIELD(IsValid(c.ex3.worldModeId));
}

std::uint32_t CGsmCapability::GetWorldModeId() const
{
    GSM_MS_FIELD(ValidValue(c.ex3.worldModeId));
}

bool CGsmCapability::IsRxPathLossL1Supported() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.rxPathLossL1) && IsBitSet(c.ex3.rxPathLossL1, 2));
}

bool CGsmCapability::IsRxLossUltraModeSupported() const
{
    GSM_MS_FIELD(IsValidAndSupported(c.ex3.rxPathLossL1) && IsBitSet(c.ex3.rxPathLossL1, 3));
}

bool CGsmCapability::IsV5Supported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.v5, 0));
}

void CGsmCapability::GetSupportBandsV5(bool out[kBandCount]) const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    QueryMsCapability();
    const std::uint16_t word = c.ex3.bandsV5;
    if (!IsValid(word))
        return;
    out[0] = false;
    for (int band = 1; band < kBandCount; ++band)
        out[band] = IsBitSet(word, static_cast<unsigned>(band + 1));
}

void CGsmCapability::GetElnaSupportBands(bool out[kBandCount]) const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    if (!QueryMsCapability()) {
        for (int band = 0; band < kBandCount; ++band)
            out[band] = false;
        return;
    }
    // The external-LNA band word at 84, little-endian.
    const auto word = static_cast<std::uint16_t>(c.ex3.reserved84[0] | c.ex3.reserved84[1] << 8);
    if (!IsValid(word))
        return;
    for (int band = 0; band < kBandCount; ++band)
        out[band] = IsBitSet(word, static_cast<unsigned>(band + 2));
}

bool CGsmCapability::IsCapOffset116Set() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.offset116, 0));
}

bool CGsmCapability::IsCapOffset120Set() const
{
    GSM_MS_FIELD(IsBitSet(c.ex3.offset120, 0));
}

bool CGsmCapability::IsTxCalByTargetCommand() const
{
    return IsCapOffset120Set();
}

bool CGsmCapability::IsInterslotRampSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex2.flags, 1));
}

bool CGsmCapability::IsEpskSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex2.flags, 3));
}

bool CGsmCapability::IsCrystalCapDataSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex2.flags, 6));
}

bool CGsmCapability::IsOpenLoopTxpcSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex2.flags, 10));
}

bool CGsmCapability::IsRxLossMiddleSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex2.flags, 13));
}

bool CGsmCapability::IsTadcSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex2.flags, 14));
}

bool CGsmCapability::IsTadcExSupported() const
{
    GSM_MS_FIELD(IsBitSet(c.ex2.flags, 15));
}

#undef GSM_MS_FIELD

void CGsmCapability::GetSupportBands(bool out[kBandCount]) const
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    QueryMsCapability();
    // A failed read left the band word cleared, so every band reads false.
    for (int band = 0; band < kBandCount; ++band)
        out[band] = IsBitSet(c.ex2.bands, static_cast<unsigned>(band));
}

bool CGsmCapability::GetTxCapability(QUIL_GsmTxCapability* out) const
{
    if (out == nullptr)
        return false;
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    QueryTxCapability();
    if (!c.tx.ok) {
        std::memset(out, 0, sizeof(*out));
        return false;
    }
    std::memcpy(out, &c.txCap, sizeof(*out));
    return true;
}

void CGsmCapability::Reset()
{
    SGsmCache& c = GsmCache();
    CacheLock lock(c.mutex);
    c.ms = SCapabilityQueryStatus{};
    c.tx = SCapabilityQueryStatus{};
    c.rfId = SCapabilityQueryStatus{};
    c.rfIdValue = 0;
    c.packedQueried = false;
    c.packedAnswer = false;
    // The accessors that read without querying must not see the previous target's record.
    c.ClearRecords();
}
