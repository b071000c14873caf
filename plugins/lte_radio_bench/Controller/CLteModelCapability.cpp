/*
 * Answers questions about the target's LTE abilities by picking bits and fields out of two
 * records. The capability record is read word by word at fixed byte offsets: where a mask has a
 * flag word, that word says whether the mask is filled in, and the mask is then indexed by the
 * band's slot in the band table, not by its band number. The CA band information is copied whole
 * into a local buffer and handed, with its length, to the decoders of lte_cap_record. The V5 route
 * and AFC DAC getters are static and forward to other readers.
 */
#include "Controller/CLteModelCapability.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>

#include <QLoggingCategory>

#include "QuilCoreCapability.h"
#include "capability/CMmrfCapability.h"
#include "Controller/LteCapabilityRecords.h"
#include "Controller/LteLogging.h"


// The header spells the capacity as the plain number 107; this ties it to the record's own
// constant, so a changed record stops the build instead of leaving loops with a wrong bound.
static_assert(CLteModelCapability::kCaComboCapacity == QUIL_LTE_CA_COMBOS, "CA combinations of the record");

namespace {

// Words of the LTE capability record: bit 0 valid, the value from bit 2 up.
constexpr int kWordMipiMask = 20;
// These are byte offsets, so the next word of a mask is 4 further on. The MIPI mask has only the
// words at 20 and 24 before this mask starts.
constexpr int kWordFilterMask = 28;
constexpr int kWordHrmMask = 52;
constexpr int kWordMipiValid = 84;
constexpr int kWordCsr = 108;
constexpr int kWordCaCombo = 120;
constexpr int kWordFilterValid = 132;
constexpr int kWordHrmValid = 136;
constexpr int kWordUl256Qam = 192;
constexpr int kWordTxCcNum = 196;

// Bands without uplink on targets without the V7 route model.
constexpr int kDownlinkOnlyBandList[] = {29, 32, 46, 67, 69, 252, 255};

bool CapBit(std::uint32_t word, int bit)
{
    return lte_cap_record::WordBit(word, bit);
}

// The CA band information record as bytes; empty (size 0) when unavailable.
struct SCaRecord {
    std::array<std::uint8_t, sizeof(QUIL_LteCaBandInfo)> bytes{};
    std::size_t size = 0;
};

// A failed read leaves size at 0, and the decoders are given that size along with the bytes. Each
// look-up takes its own copy, so a loop over bands copies the whole record each time.
SCaRecord CaRecord(const CLteCapability& cap)
{
    SCaRecord record;
    if (cap.GetCaBandInfoBytes(0, record.bytes.data(), int(record.bytes.size())))
        record.size = record.bytes.size();
    return record;
}

}  // namespace

// True for a band in the list above: 32 gives true, 3 gives false. The answer marks a band without
// uplink, not one the target supports, and the capability record is not consulted.
bool CLteModelCapability::IsSupportBand(int band) const
{
    // The V7 route model, which marks its bands itself, is not served by these pages.
    return std::find(std::begin(kDownlinkOnlyBandList), std::end(kDownlinkOnlyBandList), band) != std::end(kDownlinkOnlyBandList);
}

bool CLteModelCapability::IsCsrSupported() const
{
    return CapBit(GetCapabilityWord(kWordCsr), 0);
}

bool CLteModelCapability::IsCaComboSupported() const
{
    return CapBit(GetCapabilityWord(kWordCaCombo), 0);
}

bool CLteModelCapability::IsUl256QamSupported() const
{
    return CapBit(GetCapabilityWord(kWordUl256Qam), 0);
}

std::uint8_t CLteModelCapability::GetTxCcNum() const
{
    return lte_cap_record::TxCcNum(GetCapabilityWord(kWordTxCcNum));
}

namespace {

// Looks at the mask only when bit 0 of its flag word is set. Slot 37, for example, is bit 5 of the
// word at maskOffset + 4.
bool CapMaskBit(const CLteCapability& cap, int validOffset, int maskOffset, std::uint8_t band)
{
    if (!CapBit(cap.GetCapabilityWord(validOffset), 0))
        return false;
    const int index = cap.GetBandIndex(band);
    // An index at or past the slots has no bit of its own; without this test the offset would run
    // on into the fields behind the mask.
    if (index >= CLteCapability::kBandSlots)
        return false;
    return CapBit(cap.GetCapabilityWord(maskOffset + (index / 32) * 4), index % 32);
}

}  // namespace

bool CLteModelCapability::IsFilterModeSupportByBand(std::uint8_t band) const
{
    return CapMaskBit(*this, kWordFilterValid, kWordFilterMask, band);
}

bool CLteModelCapability::IsHrmModeSupportByBand(std::uint8_t band) const
{
    return CapMaskBit(*this, kWordHrmValid, kWordHrmMask, band);
}

// Needs a successful capability query and answers false without one, so false alone does not prove
// that the band is no MIPI band.
bool CLteModelCapability::IsMipiBand(std::uint8_t band) const
{
    qCDebug(lcLteBenchCapability).noquote() << "IsMipiBand: " << band;
    if (!QueryCapability() || !GetCapabilityStatus().ok)
        return false;
    bool result = false;
    if (CapBit(GetCapabilityWord(kWordMipiValid), 0)) {
        // Index i of the band table is bit i - 1 of the mask pair; index 0 is no MIPI band.
        const int index = GetBandIndex(band);
        // Index 33 is bit 0 of the word at 24 and index 64 is its bit 31; 65 would already read
        // the word at 28, which belongs to the filter mask.
        if (index >= 1 && index <= 64)
            result = CapBit(GetCapabilityWord(kWordMipiMask + ((index - 1) / 32) * 4), (index - 1) % 32);
    }
    qCDebug(lcLteBenchCapability).noquote() << "IsMipiBand: " << band << (result ? "true" : "false");
    return result;
}

int CLteModelCapability::GetRxSettingType() const
{
    return static_cast<int>(GetCaBandInfoWord(int(offsetof(QUIL_LteCaBandInfo, rxSettingType))));
}

bool CLteModelCapability::GetCaBandEntry(std::uint8_t out[12], std::uint8_t band) const
{
    const SCaRecord record = CaRecord(*this);
    return lte_cap_record::CaBandEntry(record.bytes.data(), record.size, band, out);
}

bool CLteModelCapability::GetCaComboIndexesByBand(std::uint8_t out[15], std::uint8_t band) const
{
    const SCaRecord record = CaRecord(*this);
    return lte_cap_record::CaComboIndexesByBand(record.bytes.data(), record.size, band, out);
}

bool CLteModelCapability::GetCaComboEntry(std::uint8_t out[16], int index) const
{
    const SCaRecord record = CaRecord(*this);
    return lte_cap_record::CaComboEntry(record.bytes.data(), record.size, index, out);
}

bool CLteModelCapability::GetCaBandCombinationList(std::uint8_t band, int category, int* value, int* count,
                                                   std::uint8_t entries[15][6]) const
{
    const SCaRecord record = CaRecord(*this);
    return lte_cap_record::CaBandCombinationList(record.bytes.data(), record.size, band, category, value, count,
                                                 entries);
}

// A 0 can be a recorded mode as well as a route that was not recorded; callers cannot tell the two
// apart.
std::uint8_t CLteModelCapability::GetRxRouteElnaModeV5(std::uint16_t route, bool isDiv)
{
    // The version-4 band information keeps one eLNA mode per path, for both antennas.
    Q_UNUSED(isDiv);
    std::uint8_t value = 0;
    return GetPathAttributeV5(RxElnaMode, route, &value) ? value : 0;
}

std::uint8_t CLteModelCapability::GetRxRouteGainTypeV5(std::uint16_t route, bool isDiv)
{
    Q_UNUSED(isDiv);
    std::uint8_t value = 0;
    return GetPathAttributeV5(RxGainTableType, route, &value) ? value : 0;
}

bool CLteModelCapability::IsAfcDacMaxValid()
{
    return CMmrfCapability().IsMaxAfcDacValid();
}

std::uint16_t CLteModelCapability::GetAfcDacMax()
{
    return CMmrfCapability().GetMaxAfcDac();
}

bool CLteModelCapability::IsInitAfcDacValid()
{
    return CMmrfCapability().IsInitAfcDacValid();
}

std::uint16_t CLteModelCapability::GetInitAfcDac()
{
    return CMmrfCapability().GetInitAfcDac();
}
