/*
 * Finds out what the target offers for TD-SCDMA and keeps the answers in one process-wide cache
 * under a recursive mutex. Two independent queries fill it: QueryCapability reads option flags,
 * band flags and an optional RF record, and QueryChipId reads the two chip numbers. Both first
 * check that the target has TD-SCDMA at all, then probe for a function before calling it.
 * Outcomes, failures included, stay until Reset, which clears both queries at once.
 */
#include "capability/CTdscdmaCapability.h"

#include <cstring>
#include <mutex>

#include "capability/CapabilityCallSupport.h"
#include "QuilCoreCapability.h"

using namespace capability;

namespace {

constexpr std::uint32_t kRfRecordPresent = 0x10;  // option flags bit 4

// Two statuses because the chip numbers are fetched on their own: asking for one group does not
// trigger the calls for the other.
struct STdscdmaCache {
    std::recursive_mutex mutex;
    SCapabilityQueryStatus capability;
    SCapabilityQueryStatus chip;
    std::uint32_t optionFlags = 0;
    std::uint32_t bandFlags = 0;
    QUIL_TdsRfCapability rf;
    bool agcEx = false;
    bool apcStartEx = false;
    std::uint16_t chipId = 0;
    std::uint16_t rfChipId = 0;

    STdscdmaCache() { Clear(); }
    void Clear()
    {
        capability = SCapabilityQueryStatus{};
        chip = SCapabilityQueryStatus{};
        optionFlags = 0;
        bandFlags = 0;
        std::memset(&rf, 0, sizeof(rf));
        agcEx = false;
        apcStartEx = false;
        chipId = 0;
        rfChipId = 0;
    }
};

STdscdmaCache& TdscdmaCache()
{
    static STdscdmaCache cache;
    return cache;
}

// The TD-SCDMA functions exist only on targets whose option word offers TD-SCDMA.
bool TargetHasTdscdma()
{
    // The probe comes first so that the option word is requested only where the function exists. A
    // failed read counts as no TD-SCDMA, and both queries then remember that outcome in their own
    // status.
    if (!IsFunctionSupported("QUIL_Util_QueryTargetOptionInfo"))
        return false;
    std::uint32_t option = 0;
    if (Checked("QUIL_Util_QueryTargetOptionInfo",
                QUIL_Util_QueryTargetOptionInfo(Context(), kTimeoutMs, &option)) != 0)
        return false;
    return (option & QUIL_TARGET_OPTION_TDSCDMA) != 0;
}

bool IsJqdSupported(const char* name)
{
    // A probe that fails is no "not supported": recorded with the function it asked about.
    const QByteArray query = QByteArrayLiteral("JQD_CAL_QueryAPISupported_r(") + name + ')';
    // Only a result of 0 means supported. Any other result, a failed probe included, reads as not
    // supported.
    return Checked(query.constData(), JQD_CAL_QueryAPISupported_r(Context(), kTimeoutMs, name)) == 0;
}

}  // namespace

CTdscdmaCapability::CTdscdmaCapability(QObject* parent) : QObject(parent)
{
    static std::once_flag registered;
    std::call_once(registered, [] { CConnectionCtrl::RegisterCapabilityCacheReset(&CTdscdmaCapability::Reset); });
}

bool CTdscdmaCapability::QueryCapability() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    if (c.capability.queried)
        return true;
    // Set before the first call to the target, so whichever return is taken below, later calls
    // answer true from the cache without asking again. Use ok in the status to tell whether the
    // data was read.
    c.capability = SCapabilityQueryStatus{true, false, false};
    if (!TargetHasTdscdma())
        return true;
    // Both probes run before the capability function is looked for, so their answers are kept even
    // when that function is missing or fails.
    c.agcEx = IsJqdSupported("JQD_CAL_agc_ex_r");
    c.apcStartEx = IsJqdSupported("JQD_CAL_apc_start_ex_r");
    if (!IsJqdSupported("JQD_CAL_get_capability_r"))
        return true;
    c.capability.supported = true;
    if (Checked("JQD_CAL_get_capability_r",
                JQD_CAL_get_capability_r(Context(), kTimeoutMs, &c.optionFlags, &c.bandFlags)) != 0) {
        c.optionFlags = 0;
        c.bandFlags = 0;
        return false;
    }
    // The RF record is optional. Without flag bit 4 it stays all zero and the query still
    // succeeds. If reading it fails, the flags already read are kept but ok stays false, so the
    // band getters, which test ok, answer false while the option-flag getters still use the flags.
    if (c.optionFlags & kRfRecordPresent) {
        if (Checked("JQD_GetRfCapability_r", JQD_GetRfCapability_r(Context(), kTimeoutMs, &c.rf, sizeof(c.rf))) != 0) {
            std::memset(&c.rf, 0, sizeof(c.rf));
            return false;
        }
    }
    c.capability.ok = true;
    return true;
}

bool CTdscdmaCapability::QueryChipId() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    if (c.chip.queried)
        return true;
    c.chip = SCapabilityQueryStatus{true, false, false};
    if (!TargetHasTdscdma())
        return true;
    // A missing function returns false here, whereas QueryCapability returns true when its
    // function is missing. In both cases supported stays false.
    if (!IsJqdSupported("JQD_CAL_get_chipid_r"))
        return false;
    c.chip.supported = true;
    // On failure both numbers go back to 0, since the getters return them without testing ok.
    if (Checked("JQD_CAL_get_chipid_r", JQD_CAL_get_chipid_r(Context(), kTimeoutMs, &c.chipId, &c.rfChipId)) != 0) {
        c.chipId = 0;
        c.rfChipId = 0;
        return false;
    }
    c.chip.ok = true;
    return true;
}

SCapabilityQueryStatus CTdscdmaCapability::GetCapabilityStatus() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.capability;
}

SCapabilityQueryStatus CTdscdmaCapability::GetChipIdStatus() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    QueryChipId();
    return c.chip;
}

// Must end a getter, as it declares locals and returns. The query's own result is dropped: after a
// failure the expression works on whatever the cache then holds.
#define TDS_FIELD(expr)                \
    STdscdmaCache& c = TdscdmaCache(); \
    CacheLock lock(c.mutex);           \
    QueryCapability();                 \
    return (expr)

bool CTdscdmaCapability::IsBandSupported(int index) const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    if (!c.capability.ok)
        return false;
    // Index 0 asks for a group of bits and the others for one bit each. With band flags 0x10 only
    // index 0 is true, because bit 4 belongs to the group but has no index of its own.
    switch (index) {
    case 0:
        return (c.bandFlags & 0x17u) != 0;  // any of bits 0, 1, 2 and 4
    case 1:
        return IsBitSet(c.bandFlags, 0);
    case 2:
        return IsBitSet(c.bandFlags, 1);
    case 3:
        return IsBitSet(c.bandFlags, 3);
    case 4:
        return IsBitSet(c.bandFlags, 5);
    default:
        return false;
    }
}

bool CTdscdmaCapability::IsListModeSupported() const
{
    TDS_FIELD(IsBitSet(c.optionFlags, 5));
}

bool CTdscdmaCapability::IsOptionBit8Set() const
{
    TDS_FIELD(IsBitSet(c.optionFlags, 8));
}

bool CTdscdmaCapability::IsRxPathLossV3Supported() const
{
    TDS_FIELD(IsBitSet(c.optionFlags, 9));
}

bool CTdscdmaCapability::IsExtModeSupported() const
{
    TDS_FIELD(IsBitSet(c.optionFlags, 10));
}

int CTdscdmaCapability::GetTpcFormat() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    const std::uint32_t word = c.rf.tpcFormat;
    if (!IsValid(word) || word <= 3)
        return 0;
    // Value 1 is reported as 1, and any other value that gets this far as 2.
    return ValueOf(word) == 1 ? 1 : 2;
}

bool CTdscdmaCapability::IsUbinModeNeeded() const
{
    TDS_FIELD(IsBitSet(c.rf.ubinMode, 0));
}

bool CTdscdmaCapability::IsRxPathLossV2Supported() const
{
    // The same word serves two getters: bit 0 answers here, and GetTpcVersion returns its value
    // part.
    TDS_FIELD(IsBitSet(c.rf.pathLossTpc, 0));
}

int CTdscdmaCapability::GetTpcVersion() const
{
    TDS_FIELD(static_cast<int>(ValidValue(c.rf.pathLossTpc)));
}

bool CTdscdmaCapability::IsSubBandSupported(int subBand) const
{
    // The lettered sub-bands of the test pages: (a) both on bit 0, (b) both on bit 1, then one bit each.
    static const int kBits[] = {0, 0, 1, 1, 2, 3, 4, 5};
    // Checked before the macro, so an index outside 0 to 7 is refused without a query. This
    // numbering differs from IsBandSupported: with band flags 0x02, sub-bands 2 and 3 are true
    // here, while there only indexes 0 and 2 are.
    if (subBand < 0 || subBand >= int(sizeof kBits / sizeof kBits[0]))
        return false;
    TDS_FIELD(c.capability.ok && IsBitSet(c.bandFlags, kBits[subBand]));
}

bool CTdscdmaCapability::IsOptionBit3Set() const
{
    TDS_FIELD(IsBitSet(c.optionFlags, 3));
}

bool CTdscdmaCapability::IsOptionBit6Set() const
{
    TDS_FIELD(IsBitSet(c.optionFlags, 6));
}

bool CTdscdmaCapability::IsUbinModeSupported() const
{
    TDS_FIELD(IsValid(c.rf.ubinMode));
}

int CTdscdmaCapability::GetNvramVerNum() const
{
    return GetTpcVersion();
}

#undef TDS_FIELD

bool CTdscdmaCapability::IsAgcExSupported() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    return c.agcEx;
}

bool CTdscdmaCapability::IsApcStartExSupported() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    return c.apcStartEx;
}

int CTdscdmaCapability::GetChipId() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    // Runs only the chip query, so a chip number can be read without loading the capability flags.
    // A result of 0 also stands for a number that could not be read.
    QueryChipId();
    return c.chipId;
}

int CTdscdmaCapability::GetRfId() const
{
    STdscdmaCache& c = TdscdmaCache();
    CacheLock lock(c.mutex);
    QueryChipId();
    return c.rfChipId;
}

void CTdscdmaCapability::Reset()
{
    STdscdmaCache& c = TdscdmaCache();
    // A query holds this lock for its whole run, so a reset from another thread waits and cannot
    // clear a half-filled cache.
    CacheLock lock(c.mutex);
    c.Clear();
}
