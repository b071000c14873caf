/*
 * Reads the multi-RAT capability record from the target once and answers flag, mask and version
 * questions from a copy shared by the whole process. The objects hold no data, so separate
 * instances see the same cache. A getter locks it, calls QueryCapability, which asks the target
 * only if that has not been done yet, and then decodes a word of the record. A failure is
 * remembered like a success until Reset clears status and record.
 */
#include "capability/CMmrfCapability.h"

#include <cstring>
#include <mutex>

#include "capability/CapabilityCallSupport.h"
#include "QuilCore.h"
#include "QuilByteOrder.h"
#include "QuilCoreCapability.h"

using namespace capability;

namespace {

struct SMmrfCache {
    // Recursive because a getter holds it while QueryCapability locks it again on the same thread.
    std::recursive_mutex mutex;
    SCapabilityQueryStatus status;
    QUIL_MmrfCapability record;

    SMmrfCache() { std::memset(&record, 0, sizeof(record)); }
};

SMmrfCache& MmrfCache()
{
    static SMmrfCache cache;
    return cache;
}

// The RAT number is a bit position in the value part of the word, and a word that is not valid
// answers false for any RAT. For NR, rat 6 tests value bit 6, which is 0x40.
bool IsRatInMask(std::uint32_t word, unsigned rat)
{
    return IsValid(word) && IsBitSet(ValueOf(word), rat);
}

}  // namespace

CMmrfCapability::CMmrfCapability() = default;

bool CMmrfCapability::QueryCapability() const
{
    SMmrfCache& c = MmrfCache();
    CacheLock lock(c.mutex);
    if (c.status.queried)
        return true;
    c.status.supported = false;
    c.status.ok = false;
    if (!IsFunctionSupported("QUIL_MMRf_GetRfCapability_r")) {
        c.status.queried = true;
        return true;
    }
    c.status.supported = true;
    std::memset(&c.record, 0, sizeof(c.record));
    const QUIL_CapabilityRequest request{4, 184};
    const int result =
        Checked("QUIL_MMRf_GetRfCapability_r",
                QUIL_MMRf_GetRfCapability_r(Context(), kTimeoutMs, &request, sizeof(request), &c.record,
                                            sizeof(c.record)));
    c.status.queried = true;
    // The field getters read the record without testing ok, so a failed call must leave zeros and
    // not half-written data. Only this first call returns false; later ones return true from the
    // cache, so read ok in the status to learn whether there is data.
    if (result != 0) {
        std::memset(&c.record, 0, sizeof(c.record));
        // A target that answers "not supported" has no multi-RAT record, as if the probe had
        // said so: the cores go on to the RAT's own capability instead of an undetermined RAT.
        if (result == QUIL_CORE_NOT_SUPPORTED)
            c.status.supported = false;
        return false;
    }
    c.status.ok = true;
    return true;
}

SCapabilityQueryStatus CMmrfCapability::GetCapabilityStatus() const
{
    SMmrfCache& c = MmrfCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.status;
}

// Declares locals and returns, so it has to be the last thing in a getter. The expression is
// evaluated under the lock, which keeps Reset from clearing the record during the read.
#define MMRF_FIELD(expr)            \
    SMmrfCache& c = MmrfCache();    \
    CacheLock lock(c.mutex);        \
    QueryCapability();              \
    return (expr)

bool CMmrfCapability::IsSelfCalSupportedForRat(unsigned rat) const
{
    MMRF_FIELD(IsRatInMask(c.record.selfCalRats, rat) || IsRatInMask(c.record.selfCalV2Rats, rat));
}

bool CMmrfCapability::IsSelfCalV2Supported() const
{
    // Tests bit 0 of the raw word and not of its value part, so the answer does not concern RAT 0.
    MMRF_FIELD(IsBitSet(c.record.selfCalV2Rats, 0));
}

bool CMmrfCapability::IsRatInWord28(unsigned rat) const
{
    MMRF_FIELD(IsRatInMask(c.record.ratMask28, rat));
}

bool CMmrfCapability::IsRatInWord32(unsigned rat) const
{
    MMRF_FIELD(IsRatInMask(c.record.ratMask32, rat));
}

bool CMmrfCapability::IsRatInWord36(unsigned rat) const
{
    MMRF_FIELD(IsRatInMask(c.record.ratMask36, rat));
}

bool CMmrfCapability::IsRatInWord40(unsigned rat) const
{
    MMRF_FIELD(IsRatInMask(c.record.ratMask40, rat));
}

bool CMmrfCapability::IsRatInWord96(unsigned rat) const
{
    MMRF_FIELD(IsRatInMask(c.record.ratMask96, rat));
}

bool CMmrfCapability::HasWorldModeId() const
{
    MMRF_FIELD(IsValid(c.record.worldModeRats));
}

std::uint32_t CMmrfCapability::GetWorldModeRatMask() const
{
    MMRF_FIELD(ValidValue(c.record.worldModeRats));
}

bool CMmrfCapability::IsMultiRatTadcSupported() const
{
    MMRF_FIELD(IsValid(c.record.tadc));
}

std::uint32_t CMmrfCapability::GetTadcVersion() const
{
    MMRF_FIELD(ValidValue(c.record.tadc));
}

bool CMmrfCapability::IsMmrfAfcSupported() const
{
    MMRF_FIELD(IsValid(c.record.afc));
}

std::uint32_t CMmrfCapability::GetAfcCapVersion() const
{
    MMRF_FIELD(ValueOf(c.record.afc));
}

bool CMmrfCapability::IsAfcDcxoLpmSupported() const
{
    MMRF_FIELD(IsValid(c.record.afcDcxoLpm));
}

bool CMmrfCapability::IsCapOffset108Set() const
{
    MMRF_FIELD(IsValid(c.record.offset108));
}

bool CMmrfCapability::HasGpsCoClockVersion() const
{
    MMRF_FIELD(IsValid(c.record.gpsCoClock));
}

std::uint32_t CMmrfCapability::GetGpsCoClockVersion() const
{
    MMRF_FIELD(ValueOf(c.record.gpsCoClock));
}

bool CMmrfCapability::IsCapOffset124Set() const
{
    MMRF_FIELD(IsValid(c.record.offset124));
}

bool CMmrfCapability::IsCapOffset128Set() const
{
    MMRF_FIELD(IsValid(c.record.offset128));
}

bool CMmrfCapability::IsTasSupported() const
{
    MMRF_FIELD(IsValid(c.record.tas));
}

bool CMmrfCapability::IsCapOffset152Set() const
{
    MMRF_FIELD(IsValid(c.record.offset152));
}

#undef MMRF_FIELD

void CMmrfCapability::Reset()
{
    SMmrfCache& c = MmrfCache();
    CacheLock lock(c.mutex);
    c.status = SCapabilityQueryStatus{};
    std::memset(&c.record, 0, sizeof(c.record));
}

std::uint32_t CMmrfCapability::GetCapabilityWord(int byteOffset) const
{
    SMmrfCache& c = MmrfCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.status.ok ? quilbytes::LoadLeAt<std::uint32_t>(&c.record, sizeof c.record, byteOffset) : 0;
}

bool CMmrfCapability::IsMaxAfcDacValid() const
{
    return (GetCapabilityWord(164) & 1u) != 0;
}

std::uint16_t CMmrfCapability::GetMaxAfcDac() const
{
    // Keeps word bits 2 to 17 without testing the valid bit. A word of 0x7FFD has bit 0 set and
    // gives 0x7FFD >> 2 = 8191.
    return static_cast<std::uint16_t>(GetCapabilityWord(164) >> 2);
}

bool CMmrfCapability::IsInitAfcDacValid() const
{
    return (GetCapabilityWord(160) & 1u) != 0;
}

std::uint16_t CMmrfCapability::GetInitAfcDac() const
{
    // Keeps word bits 6 to 21, so a word of 0x40000 gives 4096.
    return static_cast<std::uint16_t>(GetCapabilityWord(104) >> 6);
}
