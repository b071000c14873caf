/*
 * Answers questions about the connected target's WCDMA abilities from one cache shared by the
 * whole process. The first question fetches a base record and, where its flags announce one, an
 * extension record; later getters only decode bits, masks and versions out of these. The RF id and
 * the per-band RX table are fetched separately, each on its own first use, and the RX table needs
 * both the base band mask and the extension's interface version. A single recursive mutex guards
 * all of it, and Reset empties the cache so that the next question goes to the target again.
 */
#include "capability/CWcdmaCapability.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <mutex>

#include "capability/CapabilityCallSupport.h"
#include "QuilByteOrder.h"
#include "QuilCoreCapability.h"
#include "QuilCoreWcdmaRx.h"

#include <QVector>

using namespace capability;

namespace {

constexpr std::uint32_t kExtensionPresent = 0x20000;  // base flags bit 17
constexpr std::uint32_t kPathLossV5Bits = 0x198;     // bits 3, 4, 7 and 8

// The mutex has to be recursive: a getter locks it and then calls QueryCapability, which locks it
// again on the same thread. The two status members tell whether a fetch was made and whether it
// succeeded; the records alone cannot, because a failed fetch leaves zeros that look like a target
// without features.
struct SWcdmaCache {
    std::recursive_mutex mutex;
    SCapabilityQueryStatus capability;
    SCapabilityQueryStatus rfId;
    QUIL_WcdmaCapability base;
    QUIL_WcdmaCapabilityEx ext;
    std::uint32_t rfIdValue = 0;
    // The per-band RX capability table, loaded once per connection; a failed load leaves it
    // marked not loaded, so the next question asks the target again.
    bool rxLoaded = false;
    std::uint16_t rxCount = 0;
    QUIL_WcdmaRxBandCapability rx[QUIL_WCDMA_RX_CAPABILITY_RECORDS];

    SWcdmaCache() { ClearRecords(); }
    // Drops the RX table along with the two records, since that table was requested for the bands
    // of the base record and means nothing once the record is replaced. The statuses and the RF id
    // are left alone; Reset handles those.
    void ClearRecords()
    {
        std::memset(&base, 0, sizeof(base));
        std::memset(&ext, 0, sizeof(ext));
        std::memset(rx, 0, sizeof(rx));
        rxLoaded = false;
        rxCount = 0;
    }
};

SWcdmaCache& WcdmaCache()
{
    // A function-local static is built on first use, and the language guarantees that this happens
    // once even when several threads arrive together.
    static SWcdmaCache cache;
    return cache;
}

bool IsBandInMask(std::uint32_t mask, int band, int maxBand)
{
    // Bit 0 stands for band 1, so band 8 tests bit 7 (mask 0x80). Mask bits above maxBand are
    // ignored, and band 0 or a negative band gives false.
    return band >= 1 && band <= maxBand && IsBitSet(mask, static_cast<unsigned>(band - 1));
}

}  // namespace

CWcdmaCapability::CWcdmaCapability()
{
    // Many objects may be created, but the reset hook is registered once per process. The query
    // members are not static, so an object has been constructed, and the hook registered, before
    // the cache is first filled.
    static std::once_flag registered;
    std::call_once(registered, [] { CConnectionCtrl::RegisterCapabilityCacheReset(&CWcdmaCapability::Reset); });
}

bool CWcdmaCapability::QueryCapability() const
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    // True here means only that the target was already asked. After a failed fetch the first call
    // returns false and later calls return true, so a caller that needs the outcome must read
    // capability.ok.
    if (c.capability.queried)
        return true;
    c.capability.supported = true;
    c.capability.ok = false;
    c.ClearRecords();
    const int result = Checked("QUIL_3Grf_QueryCapability_r",
                               QUIL_3Grf_QueryCapability_r(Context(), kTimeoutMs, &c.base, sizeof(c.base)));
    // Set before the result is examined, so a failure is remembered too and the target is not
    // asked again until Reset.
    c.capability.queried = true;
    if (result != 0) {
        // Clears whatever the failed call may have written, so that the getters answer false or 0.
        c.ClearRecords();
        return false;
    }
    // Without this flag the extension stays all zero and the query still counts as successful; the
    // extension getters then report their features as absent.
    if (c.base.flags & kExtensionPresent) {
        c.capability.ok = false;
        const QUIL_CapabilityRequest request{8, 88};
        if (Checked("QUIL_3Grf_QueryCapabilityEx_r",
                    QUIL_3Grf_QueryCapabilityEx_r(Context(), kTimeoutMs, &request, sizeof(request), &c.ext,
                                                  sizeof(c.ext))) !=
            0) {
            // Only the extension is cleared. The base record remains usable, so band and flag
            // getters still answer although ok is false.
            std::memset(&c.ext, 0, sizeof(c.ext));
            return false;
        }
    }
    c.capability.ok = true;
    return true;
}

bool CWcdmaCapability::QueryRfId() const
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    if (c.rfId.queried)
        return true;
    c.rfId.supported = false;
    c.rfId.ok = false;
    // Not marked as queried: a target that lacks the call is probed again on the next question.
    if (!IsFunctionSupported("QUIL_3Grf_GetRFID_r"))
        return false;
    c.rfId.supported = true;
    std::uint32_t id = 0;
    const int result = Checked("QUIL_3Grf_GetRFID_r", QUIL_3Grf_GetRFID_r(Context(), kTimeoutMs, &id));
    // From here on the outcome is cached, failures included; as in QueryCapability, a repeated
    // call returns true and rfId.ok holds the real result.
    c.rfId.queried = true;
    if (result != 0) {
        c.rfIdValue = 0;
        return false;
    }
    c.rfIdValue = id;
    c.rfId.ok = true;
    return true;
}

SCapabilityQueryStatus CWcdmaCapability::GetCapabilityStatus() const
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    QueryCapability();
    return c.capability;
}

SCapabilityQueryStatus CWcdmaCapability::GetRfIdStatus() const
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    QueryRfId();
    return c.rfId;
}

std::uint32_t CWcdmaCapability::GetRfId() const
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    QueryRfId();
    // An id of 0 reported by the target looks the same as a failure; GetRfIdStatus tells them
    // apart.
    return c.rfId.ok ? c.rfIdValue : 0;
}

// Shared body of the getters. The expression is evaluated before the lock is released, so the
// record cannot be reset halfway through. The query's result is ignored on purpose of the zeroed
// records: after a failure the expression simply reads zeros. It declares c and lock, so it can be
// used once per function, as the last statement.
#define WCDMA_FIELD(expr)           \
    SWcdmaCache& c = WcdmaCache();  \
    CacheLock lock(c.mutex);        \
    QueryCapability();              \
    return (expr)

bool CWcdmaCapability::IsCapWord5Bit0() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 0));
}

bool CWcdmaCapability::IsCapWord5Bit1() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 1));
}

bool CWcdmaCapability::IsCapWord5Bit2() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 2));
}

bool CWcdmaCapability::IsHsdpaNsftSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 3));
}

bool CWcdmaCapability::IsHsupaNsftSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 4));
}

bool CWcdmaCapability::IsCrystalSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 5));
}

bool CWcdmaCapability::IsRxDiversitySupported() const
{
    // Needs both the flag and at least one band in the mask. IsRxDBandSupported looks at the mask
    // alone, so it does not depend on flag bit 6.
    WCDMA_FIELD(IsBitSet(c.base.flags, 6) && c.base.rxDiversityMask != 0);
}

bool CWcdmaCapability::IsPaDriftSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 9));
}

bool CWcdmaCapability::IsPrachTempCompSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 16));
}

bool CWcdmaCapability::IsRxLowPowerModeSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 7));
}

// Reads the same bit as IsCapWord5Bit0; the next two getters likewise share bits 1 and 2 with
// their IsCapWord5 counterparts, so each pair must stay in step.
bool CWcdmaCapability::IsPaOctLevelSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 0));
}

bool CWcdmaCapability::IsTpcL1Supported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 1));
}

bool CWcdmaCapability::IsTwoVgaDacForAllPaModes() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 2));
}

bool CWcdmaCapability::IsPaPhaseSinCosSupported() const
{
    WCDMA_FIELD(IsBitSet(c.base.flags, 8));
}

bool CWcdmaCapability::IsBandSupported(int band) const
{
    // An out-of-range band is refused before the lock is taken and without querying the target.
    if (band < 1 || band > kMaxBand)
        return false;
    WCDMA_FIELD(IsBandInMask(c.base.bandMask, band, kMaxBand));
}

bool CWcdmaCapability::IsRxDBandSupported(int band) const
{
    if (band < 1 || band > kMaxBand)
        return false;
    WCDMA_FIELD(IsBandInMask(c.base.rxDiversityMask, band, kMaxBand));
}

bool CWcdmaCapability::IsPaDriftBandSupported(int band) const
{
    if (band < 1 || band > kMaxBand)
        return false;
    WCDMA_FIELD(IsBandInMask(c.base.paDriftMask, band, kMaxBand));
}

std::uint32_t CWcdmaCapability::GetPaDriftBandMask() const
{
    WCDMA_FIELD(c.base.paDriftMask);
}

bool CWcdmaCapability::IsBandIndexSupported(int band) const
{
    if (band < 1 || band > kMaxBand)
        return false;
    WCDMA_FIELD(IsBandInMask(c.base.bandIndexMask, band, kMaxBand));
}

bool CWcdmaCapability::IsAfcSupported() const
{
    WCDMA_FIELD(IsBitSet(c.ext.afc, 0));
}

bool CWcdmaCapability::IsExtBandSupported(int band) const
{
    if (band < 1 || band > 32)
        return false;
    // The mask counts only when its separate valid word has bit 0 set. All 32 bits are usable
    // here, unlike the masks limited to kMaxBand.
    WCDMA_FIELD(IsBitSet(c.ext.extBandValid, 0) && IsBandInMask(c.ext.extBandMask, band, 32));
}

bool CWcdmaCapability::IsListModeSupported() const
{
    WCDMA_FIELD(IsBitSet(c.ext.listMode, 0));
}

bool CWcdmaCapability::IsRxPathLossL1Supported() const
{
    // Bit 2 counts only together with valid bit 0: a word of 0x5 gives true, 0x4 gives false.
    WCDMA_FIELD(IsValid(c.ext.rxPathLoss) && IsBitSet(c.ext.rxPathLoss, 2));
}

bool CWcdmaCapability::IsRxPathLossCapBit3() const
{
    WCDMA_FIELD(IsValid(c.ext.rxPathLoss) && IsBitSet(c.ext.rxPathLoss, 3));
}

bool CWcdmaCapability::IsRxPathLossCapBit4() const
{
    WCDMA_FIELD(IsValid(c.ext.rxPathLoss) && IsBitSet(c.ext.rxPathLoss, 4));
}

bool CWcdmaCapability::IsRxPathLossCapBits4And8() const
{
    WCDMA_FIELD(IsValid(c.ext.rxPathLoss) && IsBitSet(c.ext.rxPathLoss, 4) && IsBitSet(c.ext.rxPathLoss, 8));
}

bool CWcdmaCapability::IsExtCapByte52Set() const
{
    WCDMA_FIELD(IsBitSet(c.ext.rxPathLossForm, 0));
}

bool CWcdmaCapability::IsRxPathLossV5Supported() const
{
    // All four bits must be set, so 0x198 passes and 0x188 does not. Bit 0 of this word is not
    // consulted.
    WCDMA_FIELD((c.ext.rxPathLossForm & kPathLossV5Bits) == kPathLossV5Bits);
}

bool CWcdmaCapability::IsRxPathLossVersion1() const
{
    // The whole value above bit 1 must match, so the three version getters exclude one another: a
    // word of 5 is version 1, 9 is version 2 and 13 is version 3.
    WCDMA_FIELD(HasVersion(c.ext.rxPathLossVersion, 1));
}

bool CWcdmaCapability::IsRxPathLossVersion2() const
{
    WCDMA_FIELD(HasVersion(c.ext.rxPathLossVersion, 2));
}

bool CWcdmaCapability::IsRxPathLossVersion3() const
{
    WCDMA_FIELD(HasVersion(c.ext.rxPathLossVersion, 3));
}

bool CWcdmaCapability::IsDpdBandSupported(int band) const
{
    if (band < 1 || band > kMaxBand)
        return false;
    // This word is a plain band mask without a valid bit. Its bit 0 is band 1, which is also the
    // bit IsExtCapByte92Set reads.
    WCDMA_FIELD(IsBandInMask(c.ext.dpdBandMask, band, kMaxBand));
}

bool CWcdmaCapability::IsDpdVersion1() const
{
    WCDMA_FIELD(HasVersion(c.ext.dpdVersion, 1));
}

bool CWcdmaCapability::IsDpdVersion2() const
{
    WCDMA_FIELD(HasVersion(c.ext.dpdVersion, 2));
}

bool CWcdmaCapability::IsDpdVersion3() const
{
    WCDMA_FIELD(HasVersion(c.ext.dpdVersion, 3));
}

bool CWcdmaCapability::IsExtCapByte92Set() const
{
    WCDMA_FIELD(IsBitSet(c.ext.dpdBandMask, 0));
}

namespace {

std::uint32_t ExtWord(const QUIL_WcdmaCapabilityEx& ext, int offset)
{
    // The offset counts bytes from the start of the record, not words.
    return quilbytes::LoadLeAt<std::uint32_t>(&ext, sizeof ext, offset);
}

bool ExtByteBit0(const QUIL_WcdmaCapabilityEx& ext, int offset)
{
    return (quilbytes::LoadLeAt<std::uint8_t>(&ext, sizeof ext, offset) & 1u) != 0;
}

}  // namespace

int CWcdmaCapability::GetCapVersion() const
{
    // A word of 9 has bit 0 set and 9 >> 2 is 2, which makes QueryRxCapability use the V2 request.
    // A word of 8 is not valid and gives 0, for which no RX table is loaded.
    WCDMA_FIELD(IsValid(ExtWord(c.ext, 84)) ? int((ExtWord(c.ext, 84) >> 2) & 0xFFu) : 0);
}

int CWcdmaCapability::GetTadcVersion() const
{
    WCDMA_FIELD(IsValid(ExtWord(c.ext, 16)) ? int(ExtWord(c.ext, 16) >> 2) : 0);
}

unsigned CWcdmaCapability::GetExtCapWord32Value() const
{
    WCDMA_FIELD(unsigned(ExtWord(c.ext, 32) >> 2));
}

bool CWcdmaCapability::IsAnyExtBandSupported() const
{
    WCDMA_FIELD(ExtByteBit0(c.ext, 28) && ExtWord(c.ext, 8) != 0);
}

int CWcdmaCapability::GetMipiCodeWordNum() const
{
    // With word 28 equal to 0x000A000D, this gives 5 code words and GetMipiDimensionCount gives 3
    // rows. Neither getter tests valid bit 0.
    WCDMA_FIELD(int(ExtWord(c.ext, 28) >> 17));
}

int CWcdmaCapability::GetMipiDimensionCount() const
{
    WCDMA_FIELD(int((ExtWord(c.ext, 28) >> 2) & 0x3Fu));
}

bool CWcdmaCapability::IsExtCapByte44Set() const
{
    WCDMA_FIELD(ExtByteBit0(c.ext, 44));
}

bool CWcdmaCapability::IsExtCapByte68Set() const
{
    WCDMA_FIELD(ExtByteBit0(c.ext, 68));
}

bool CWcdmaCapability::IsExtCapByte72Set() const
{
    WCDMA_FIELD(ExtByteBit0(c.ext, 72));
}

bool CWcdmaCapability::IsExtCapByte76Set() const
{
    WCDMA_FIELD(ExtByteBit0(c.ext, 76));
}

bool CWcdmaCapability::IsExtCapByte96Set() const
{
    WCDMA_FIELD(ExtByteBit0(c.ext, 96));
}

#undef WCDMA_FIELD

namespace {

// The target's bands in ascending order (bit n-1 of the base record's band mask is band n).
QVector<std::uint8_t> WcdmaRxSupportedBands(const QUIL_WcdmaCapability& base)
{
    // A mask of 0x83 yields bands 1, 2 and 8.
    QVector<std::uint8_t> bands;
    for (int band = 1; band <= CWcdmaCapability::kMaxBand; ++band)
        if (IsBandInMask(base.bandMask, band, CWcdmaCapability::kMaxBand))
            bands << std::uint8_t(band);
    return bands;
}

// One device record into the next slot: the five leading bytes and `steps` entries of each table.
template <typename Record>
void WcdmaRxCopyRecord(const Record& from, int steps, QUIL_WcdmaRxBandCapability* to)
{
    to->band = from.band;
    to->eLnaTypeMain = from.eLnaTypeMain;
    to->eLnaTypeDiv = from.eLnaTypeDiv;
    to->hpmLossModes = from.hpmLossModes;
    to->lpmLossModesLess3 = from.lpmLossModesLess3;
    // Entries from `steps` onward are not written, so the slot must have been zeroed beforehand;
    // both loaders do this.
    for (int i = 0; i < steps; ++i) {
        to->tableA[i] = from.tableA[i];
        to->tableB[i] = from.tableB[i];
        to->tableC[i] = from.tableC[i];
        to->tableD[i] = from.tableD[i];
        to->tableE[i] = from.tableE[i];
        to->tableF[i] = from.tableF[i];
    }
}

// Requests of at most five bands; the records are appended request by request, and a failed
// request ends the load with the records copied so far.
bool WcdmaRxQueryV1(SWcdmaCache& c)
{
    // Starting from an empty table keeps a retry from appending to the records of an earlier load
    // that broke off.
    std::memset(c.rx, 0, sizeof(c.rx));
    c.rxCount = 0;
    const QVector<std::uint8_t> bands = WcdmaRxSupportedBands(c.base);
    for (int first = 0; first < bands.size(); first += QUIL_WCDMA_RX_CAPABILITY_V1_BANDS) {
        QUIL_WcdmaRxCapabilityV1Req request;
        std::memset(&request, 0, sizeof(request));
        // Seven bands make two requests, one of five and one of two.
        const int count = std::min<int>(QUIL_WCDMA_RX_CAPABILITY_V1_BANDS, bands.size() - first);
        request.count = std::uint8_t(count);
        for (int i = 0; i < count; ++i)
            request.bands[i] = bands[first + i];
        QUIL_WcdmaRxCapabilityV1Cnf answer;
        std::memset(&answer, 0, sizeof(answer));
        const int result = QUIL_3Grf_QueryRxCapabilityV1_r(Context(), kTimeoutMs, &request, &answer);
        if (Checked("QUIL_3Grf_QueryRxCapabilityV1_r", result) != 0)
            return false;
        // The count comes from the target, so it is limited to the size of the answer's array
        // before it is used as a loop bound.
        const int records = std::min<int>(answer.count, QUIL_WCDMA_RX_CAPABILITY_V1_BANDS);
        for (int k = 0; k < records && c.rxCount < QUIL_WCDMA_RX_CAPABILITY_RECORDS; ++k)
            WcdmaRxCopyRecord(answer.records[k], QUIL_WCDMA_RX_CAPABILITY_V1_STEPS, &c.rx[c.rxCount++]);
    }
    return true;
}

// One request of every band; a failed one leaves the table as it was.
bool WcdmaRxQueryV2(SWcdmaCache& c)
{
    const QVector<std::uint8_t> bands = WcdmaRxSupportedBands(c.base);
    QUIL_WcdmaRxCapabilityV2Req request;
    std::memset(&request, 0, sizeof(request));
    const int count = std::min<int>(QUIL_WCDMA_RX_CAPABILITY_V2_BANDS, bands.size());
    request.count = std::uint8_t(count);
    for (int i = 0; i < count; ++i)
        request.bands[i] = bands[i];
    auto answer = std::make_unique<QUIL_WcdmaRxCapabilityV2Cnf>();
    std::memset(answer.get(), 0, sizeof(*answer));
    const int result = QUIL_3Grf_QueryRxCapabilityV2_r(Context(), kTimeoutMs, &request, answer.get());
    if (Checked("QUIL_3Grf_QueryRxCapabilityV2_r", result) != 0)
        return false;
    // Cleared only after the request succeeded, which is what leaves the table untouched on
    // failure.
    std::memset(c.rx, 0, sizeof(c.rx));
    c.rxCount = answer->count;
    const int records = std::min<int>(answer->count, QUIL_WCDMA_RX_CAPABILITY_V2_BANDS);
    for (int k = 0; k < records; ++k) {
        const QUIL_WcdmaRxCapabilityV2Record& from = answer->records[k];
        QUIL_WcdmaRxBandCapability& to = c.rx[k];
        WcdmaRxCopyRecord(from, QUIL_WCDMA_RX_CAPABILITY_V2_STEPS, &to);
        // Tables G and H and the two gain variants are filled from V2 records only; in a table
        // loaded by V1 they stay zero.
        for (int i = 0; i < QUIL_WCDMA_RX_CAPABILITY_V2_STEPS; ++i) {
            to.tableG[i] = from.tableG[i];
            to.tableH[i] = from.tableH[i];
        }
        to.gainVariantMain = from.eLnaOptionMain;
        to.gainVariantDiv = from.eLnaOptionDiv;
    }
    return true;
}

}  // namespace

bool CWcdmaCapability::QueryRxCapability() const
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    // Both tests are needed, because QueryCapability returns true for a repeated call even when
    // the fetch had failed. A failed extension query also stops here, as the version that selects
    // the request comes from that record.
    if (!QueryCapability() || !c.capability.ok)
        return false;
    if (c.rxLoaded)
        return true;
    // Marked only once the load succeeded: a target that failed is asked again next time.
    switch (GetCapVersion()) {
        case 1:
            c.rxLoaded = WcdmaRxQueryV1(c);
            break;
        case 2:
            c.rxLoaded = WcdmaRxQueryV2(c);
            break;
        default:
            return false;
    }
    return c.rxLoaded;
}

// Returns a copy made under the lock, so it stays valid after a Reset. To tell a match from the
// fallback slot, compare the returned record's band with the one asked for.
SWcdmaRxBandCapability CWcdmaCapability::GetRxCapabilityByBand(int band) const
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    if (!QueryRxCapability())
        return c.rx[0];
    // The records after the target's bands carry band 0: a band outside 1 .. kMaxBand matches
    // none of them.
    if (band >= 1 && band <= kMaxBand)
        for (const QUIL_WcdmaRxBandCapability& r : c.rx)
            if (r.band == band)
                return r;
    return c.rx[0];
}

void CWcdmaCapability::Reset()
{
    SWcdmaCache& c = WcdmaCache();
    CacheLock lock(c.mutex);
    // Statuses, id and records change under one lock, so no getter can pair an old status with
    // emptied records.
    c.capability = SCapabilityQueryStatus{};
    c.rfId = SCapabilityQueryStatus{};
    c.rfIdValue = 0;
    c.ClearRecords();
}
