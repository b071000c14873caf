/*
 * Caches two answers about NR for the whole process: the capability record and, when that record
 * reports it, the larger receive-gain record. QueryCapability first looks at the multi-RAT
 * world-mode mask and calls the NR function only if the NR bit is set. QueryRxGainInfoV7 builds on
 * that result, and the getters run the query they depend on before reading. One recursive mutex
 * guards both records and their statuses, and Reset clears them together.
 */
#include "capability/CNrCapability.h"

#include <cstring>
#include <mutex>

#include "capability/CMmrfCapability.h"
#include "capability/CapabilityCallSupport.h"
#include "QuilCoreCapability.h"

using namespace capability;

namespace {

// Selects NR in the receive-gain call. It is not a RAT number of the multi-RAT masks, where NR is
// 6.
constexpr int kNrRatSelector = 1;

struct SNrCache {
    std::recursive_mutex mutex;
    SCapabilityQueryStatus capability;
    SCapabilityQueryStatus rxGain;
    QUIL_NrCapability record;
    QUIL_RxGainInfoV7 rxGainRecord;

    SNrCache() { Clear(); }
    void Clear()
    {
        capability = SCapabilityQueryStatus{};
        rxGain = SCapabilityQueryStatus{};
        std::memset(&record, 0, sizeof(record));
        std::memset(&rxGainRecord, 0, sizeof(rxGainRecord));
    }
};

SNrCache& NrCache()
{
    static SNrCache cache;
    return cache;
}

}  // namespace

CNrCapability::CNrCapability()
{
    // Objects are cheap and may be created often, but the reset callback must be registered once
    // per process. The queries need an object, so registration comes before the first cached data.
    static std::once_flag registered;
    std::call_once(registered, [] { CConnectionCtrl::RegisterCapabilityCacheReset(&CNrCapability::Reset); });
}

bool CNrCapability::QueryCapability() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    if (c.capability.queried)
        return true;
    c.capability.ok = false;
    // Takes the multi-RAT cache lock while the NR lock is held, so code under the multi-RAT lock
    // must not call into this class. The outcome is cached here separately: resetting only the
    // multi-RAT cache does not make NR look at the mask again.
    if (!(CMmrfCapability().GetWorldModeRatMask() & CMmrfCapability::kWorldModeNr)) {
        c.capability.queried = true;
        c.capability.supported = false;
        return true;
    }
    c.capability.supported = true;
    std::memset(&c.record, 0, sizeof(c.record));
    // The library does not look at the first word; it is set to 0 so the request is defined.
    const QUIL_CapabilityRequest request{0, 48};
    const int result =
        Checked("QUIL_NRf_GetRfCapability_r",
                QUIL_NRf_GetRfCapability_r(Context(), kTimeoutMs, &request, sizeof(request), &c.record,
                                           sizeof(c.record)));
    c.capability.queried = true;
    if (result != 0) {
        std::memset(&c.record, 0, sizeof(c.record));
        return false;
    }
    c.capability.ok = true;
    return true;
}

SCapabilityQueryStatus CNrCapability::GetCapabilityStatus() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.capability;
}

bool CNrCapability::QueryRxGainInfoV7() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    if (c.rxGain.queried)
        return true;
    // Marked as queried before the first step, so the early returns below are remembered too and
    // the target is not asked again until Reset.
    c.rxGain = SCapabilityQueryStatus{true, false, false};
    if (!QueryCapability())
        return false;
    // A target without this record is a normal result: true is returned while supported and ok
    // stay false.
    if (!HasVersion(c.record.rxGainInfoV7, 1))
        return true;
    c.rxGain.supported = true;
    if (Checked("QUIL_MMRf_GetRxGainInfoV7_r",
                QUIL_MMRf_GetRxGainInfoV7_r(Context(), kTimeoutMs, kNrRatSelector, &c.rxGainRecord,
                                            sizeof(c.rxGainRecord))) !=
        0) {
        std::memset(&c.rxGainRecord, 0, sizeof(c.rxGainRecord));
        return false;
    }
    c.rxGain.ok = true;
    return true;
}

SCapabilityQueryStatus CNrCapability::GetRxGainInfoV7Status() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    // Returns a status with queried clear as well, without starting the receive-gain query.
    if (!HasVersion(c.record.rxGainInfoV7, 1))
        return SCapabilityQueryStatus{};
    QueryRxGainInfoV7();
    return c.rxGain;
}

const std::uint8_t* CNrCapability::GetSupportRxGainInfoV7(int pwrMode) const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryRxGainInfoV7();
    return RxGainPwrModeEntry(c.rxGainRecord, c.rxGain.ok, pwrMode);
}

const std::uint8_t* CNrCapability::GetRxGainInfoV7Table() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryRxGainInfoV7();
    // The pointer leads into the shared cache and outlives the lock. The caller does not own it,
    // and Reset zeroes the bytes behind it.
    return c.rxGain.ok ? c.rxGainRecord.gainTable : nullptr;
}

std::uint32_t CNrCapability::GetRfId() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.capability.ok ? c.record.rfId : 0;
}

int CNrCapability::GetDpdVersion() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return static_cast<int>(ValidValue(c.record.dpdVersion));
}

bool CNrCapability::IsDpdVersion1() const
{
    return GetDpdVersion() == 1;
}

int CNrCapability::GetEtVersion() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return static_cast<int>(ValidValue(c.record.etVersion));
}

bool CNrCapability::IsEtVersion1() const
{
    return GetEtVersion() == 1;
}

int CNrCapability::GetCapWord3() const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return static_cast<int>(ValidValue(c.record.rxGainInfoV7));
}

std::uint32_t CNrCapability::GetCapWord(int index) const
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    // The 60-byte record has 15 words, so index 14 is the last one accepted. Index 3 copies bytes
    // 12 to 15.
    if (!c.capability.ok || index < 0 || index >= int(sizeof(c.record) / 4))
        return 0;
    std::uint32_t word = 0;
    std::memcpy(&word, reinterpret_cast<const std::uint8_t*>(&c.record) + 4 * index, sizeof word);
    return word;
}

void CNrCapability::Reset()
{
    SNrCache& c = NrCache();
    CacheLock lock(c.mutex);
    c.Clear();
}
