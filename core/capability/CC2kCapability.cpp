#include "capability/CC2kCapability.h"

#include <cstring>
#include <mutex>

#include <QLoggingCategory>

#include "capability/CapabilityCallSupport.h"
#include "QuilCoreCapability.h"
#include "common/QuilErrorCode.h"
#include "capability/CapabilityLogging.h"

using namespace capability;

namespace {


struct SC2kCache {
    std::recursive_mutex mutex;
    SCapabilityQueryStatus status;
    // The layout the record was read with: the structure version the library named at that
    // query. A later answer of the library says nothing about the record already held.
    bool isV1 = false;
    QUIL_C2kCapabilityV1 v1;
    QUIL_C2kCapability old;

    SC2kCache() { Clear(); }
    void Clear()
    {
        status = SCapabilityQueryStatus{};
        isV1 = false;
        ClearRecords();
    }
    void ClearRecords()
    {
        std::memset(&v1, 0, sizeof(v1));
        std::memset(&old, 0, sizeof(old));
    }
};

SC2kCache& C2kCache()
{
    static SC2kCache cache;
    return cache;
}

// The library may switch structures with the active modem. Asked when a record is read: the
// reset that follows a modem switch empties the cache, so the next record asks again.
bool AskStructV1(bool* failed = nullptr)
{
    int version = 0;
    const int result =
        Checked("QUIL_C2K_GetCapabilityStructVersion", QUIL_C2K_GetCapabilityStructVersion(Context(), &version));
    if (failed)
        *failed = result != 0 && result != QUIL_CORE_NOT_SUPPORTED;
    return result == 0 && version == 1;
}

bool IsBandClassInMask(std::uint32_t mask, int bandClass)
{
    return bandClass >= 0 && bandClass < CC2kCapability::kBandClassCount &&
           IsBitSet(mask, static_cast<unsigned>(bandClass));
}

// The console has no use for asynchronous C2K reports; registering a handler is what the
// target needs before it reports C2K results at all.
void DropC2kReport(const std::uint8_t*, int, void*) {}

}  // namespace

CC2kCapability::CC2kCapability()
{
    Reset();
}

bool CC2kCapability::QueryCapability() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    if (c.status.queried)
        return true;
    c.status.supported = true;
    c.status.ok = false;
    c.ClearRecords();
    // A structure version that could not be asked leaves the record unread: read as the older
    // structure it would pass for an answer.
    bool isStructUnknown = false;
    c.isV1 = AskStructV1(&isStructUnknown);
    if (isStructUnknown) {
        c.status.queried = true;
        return false;
    }
    const int result = c.isV1 ? Checked("QUIL_MMC2K_GetCapabilityV1_r",
                                        QUIL_MMC2K_GetCapabilityV1_r(Context(), kTimeoutMs, &c.v1, sizeof(c.v1)))
                              : Checked("QUIL_C2K_GetCapability_r",
                                        QUIL_C2K_GetCapability_r(Context(), kTimeoutMs, &c.old, sizeof(c.old)));
    c.status.queried = true;
    if (result != 0) {
        c.ClearRecords();
        return false;
    }
    c.status.ok = true;
    return true;
}

SCapabilityQueryStatus CC2kCapability::GetCapabilityStatus() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.status;
}

bool CC2kCapability::IsCapabilityV1() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    // Before any record is held there is no layout to stay with: the library answers.
    return c.status.queried ? c.isV1 : AskStructV1();
}

std::uint32_t CC2kCapability::GetRfId() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.isV1 ? c.v1.rfId : c.old.rfId;
}

bool CC2kCapability::IsRfChipType3() const
{
    return GetRfId() == 3;
}

bool CC2kCapability::IsRfChipType5() const
{
    return GetRfId() == 5;
}

bool CC2kCapability::IsBandSupported(int bandClass) const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return IsBandClassInMask(c.isV1 ? c.v1.bandMask : c.old.bandMask, bandClass);
}

bool CC2kCapability::IsRxDiversityBandSupported(int bandClass) const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return IsBandClassInMask(c.isV1 ? c.v1.rxDiversityMask : c.old.rxDiversityMask, bandClass);
}

bool CC2kCapability::IsRxDiversitySupported() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return (c.isV1 ? c.v1.rxDiversityMask : c.old.rxDiversity) != 0;
}

bool CC2kCapability::IsDpdProfileSupported() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.isV1 && c.v1.dpdProfileMask != 0;
}

bool CC2kCapability::IsDpdProfileBandSupported(int bandClass) const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.isV1 && IsBandClassInMask(c.v1.dpdProfileMask, bandClass);
}

std::uint32_t CC2kCapability::GetCapWord5() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    return IsCapabilityV1() ? c.v1.pathLossWord : 2u;
}

int CC2kCapability::GetDiversityRxPathCount() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    if (!c.isV1)
        return 2;
    // The word is the target's; items check it against what they can hold.
    return c.v1.pathLossWord > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(c.v1.pathLossWord);
}

bool CC2kCapability::IsCapByte28Bit2() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.isV1 && IsBitSet(c.v1.checkWord, 2);
}

bool CC2kCapability::IsCapByte28Bit1() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.isV1 && IsBitSet(c.v1.checkWord, 1);
}

bool CC2kCapability::CheckCapability() const
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    // The older structure has no check word.
    if (!c.status.ok || !c.isV1)
        return false;
    const std::uint32_t word = c.v1.checkWord;
    qCDebug(lcC2kCapability).noquote() << QStringLiteral("C2KCapbility check : ") + QString::number(word);
    return IsBitSet(word, 3);
}

int CC2kCapability::SetCalibrationFlag(int type) const
{
    if (IsRfChipType3()) {
        if (type == 15 && QUIL_C2K_SetCalibrationFlag_r(Context(), kTimeoutMs, 1) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
        if (QUIL_C2K_UpdateCalibrationFlag_r(Context(), kTimeoutMs) != 0)
            return EQuilAppStatusCode_General_CommandFailed;
        return EQuilAppStatusCode_Success;
    }
    if (type == 31 && QUIL_C2K_SetCalibrationFlag_r(Context(), kTimeoutMs, 1) != 0)
        return EQuilAppStatusCode_General_CommandFailed;
    return EQuilAppStatusCode_Success;
}

int CC2kCapability::RegisterRxCallback() const
{
    return QUIL_MMC2K_RegisterHandler_r(Context(), kTimeoutMs, &DropC2kReport, nullptr) == 0
               ? EQuilAppStatusCode_Success
               : EQuilAppStatusCode_General_CommandFailed;
}

void CC2kCapability::SetHandlerMode(int mode) const
{
    // Whether the target took the mode shows in the registration that follows.
    QUIL_MMC2K_SetHandlerMode_r(Context(), kTimeoutMs, mode);
}

void CC2kCapability::Reset()
{
    SC2kCache& c = C2kCache();
    CacheLock lock(c.mutex);
    c.Clear();
}
