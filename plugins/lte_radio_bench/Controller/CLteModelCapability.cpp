#include "Controller/CLteModelCapability.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include <QLoggingCategory>

#include "QuilCoreCapability.h"
#include "capability/CMmrfCapability.h"
#include "Controller/LteLogging.h"


static_assert(CLteModelCapability::kCaComboCapacity == QUIL_LTE_CA_COMBOS, "CA combinations of the record");

namespace {

// Words of the LTE capability record: bit 0 valid, the value from bit 2 up.
constexpr int kWordMipiMask = 20;
constexpr int kWordFilterMask = 28;
constexpr int kWordHrmMask = 52;
constexpr int kWordMipiValid = 84;
constexpr int kWordCsr = 108;
constexpr int kWordCaCombo = 120;
constexpr int kWordFilterValid = 132;
constexpr int kWordHrmValid = 136;
constexpr int kWordUl256Qam = 192;
constexpr int kWordTxCcNum = 196;

// Multi-RAT record: the AFC DAC maximum (valid flag and value) and the initial DAC's flag and
// value, which the target keeps in two words.
constexpr int kWordAfcDacMax = 164;
constexpr int kWordInitAfcDacValid = 160;
constexpr int kWordInitAfcDac = 104;

// Bands without uplink on targets without the V7 route model.
constexpr int kDownlinkOnlyBandList[] = {29, 32, 46, 67, 69, 252, 255};

bool CapBit(std::uint32_t word, int bit)
{
    return bit >= 0 && bit < 32 && ((word >> bit) & 1u) != 0;
}

}  // namespace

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
    const std::uint32_t word = GetCapabilityWord(kWordTxCcNum);
    if (!CapBit(word, 0))
        return 3;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(word >> 2, 3));
}

namespace {

bool CapMaskBit(const CLteCapability& cap, int validOffset, int maskOffset, std::uint8_t band)
{
    if (!CapBit(cap.GetCapabilityWord(validOffset), 0))
        return false;
    const int index = cap.GetBandIndex(band);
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

bool CLteModelCapability::IsMipiBand(std::uint8_t band) const
{
    qCDebug(lcLteBenchCapability).noquote() << "IsMipiBand: " << band;
    if (!QueryCapability() || !GetCapabilityStatus().ok)
        return false;
    bool result = false;
    if (CapBit(GetCapabilityWord(kWordMipiValid), 0)) {
        // Index i of the band table is bit i - 1 of the mask pair; index 0 is no MIPI band.
        const int index = GetBandIndex(band);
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
    for (int row = 0; row < QUIL_LTE_CA_SETTING_ROWS; ++row) {
        std::uint8_t bytes[16];
        if (!GetCaBandInfoBytes(int(offsetof(QUIL_LteCaBandInfo, rxSettings)) + 16 * row, bytes, 16))
            return false;
        if (bytes[0] == band) {
            std::memcpy(out, bytes + 4, 12);
            return true;
        }
    }
    return false;
}

bool CLteModelCapability::GetCaComboIndexesByBand(std::uint8_t out[15], std::uint8_t band) const
{
    for (int row = 0; row < QUIL_LTE_CA_SETTING_ROWS; ++row) {
        std::uint8_t bytes[16];
        if (!GetCaBandInfoBytes(int(offsetof(QUIL_LteCaBandInfo, comboRows)) + 16 * row, bytes, 16))
            return false;
        if (bytes[0] == band && band != 0) {
            std::memcpy(out, bytes + 1, 15);
            return true;
        }
    }
    return false;
}

bool CLteModelCapability::GetCaComboEntry(std::uint8_t out[16], int index) const
{
    const auto count = static_cast<std::int32_t>(GetCaBandInfoWord(int(offsetof(QUIL_LteCaBandInfo, comboCount))));
    // The record holds room for a fixed number of combinations whatever its count says.
    if (index < 0 || index >= count || index >= kCaComboCapacity)
        return false;
    return GetCaBandInfoBytes(int(offsetof(QUIL_LteCaBandInfo, combos)) + 16 * index, out, 16);
}

bool CLteModelCapability::GetCaBandCombinationList(std::uint8_t band, int category, int* value, int* count,
                                                   std::uint8_t entries[15][6]) const
{
    if (category < 0 || category >= QUIL_LTE_CA_GROUPS || value == nullptr || count == nullptr)
        return false;
    for (int row = 0; row < QUIL_LTE_CA_ENTRIES; ++row) {
        QUIL_LteCaClassGroup group{};
        const int at = static_cast<int>(offsetof(QUIL_LteCaBandInfo, entries)) +
                       static_cast<int>(sizeof(QUIL_LteCaClassGroup)) * (row * QUIL_LTE_CA_GROUPS + category);
        if (!GetCaBandInfoBytes(at, &group, sizeof(group)))
            return false;
        if (group.band != band)
            continue;
        *count = group.lastElement - group.firstElement + 1;
        *value = group.routeIndex;
        if (entries == nullptr || *count <= 0)
            return false;
        const int n = std::min(*count, 15);
        for (int k = 0; k < n; ++k) {
            const int element = group.firstElement + k;
            QUIL_LteCaElement e{};
            if (element >= QUIL_LTE_CA_ELEMENTS ||
                !GetCaBandInfoBytes(static_cast<int>(offsetof(QUIL_LteCaBandInfo, elements)) + 6 * element, &e, 6))
                return false;
            const std::uint8_t row6[6] = {e.kind, e.band1, e.band1, e.class1, e.band2, e.class2};
            std::memcpy(entries[k], row6, 6);
        }
        return true;
    }
    return false;
}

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
    return CapBit(CMmrfCapability().GetCapabilityWord(kWordAfcDacMax), 0);
}

std::uint16_t CLteModelCapability::GetAfcDacMax()
{
    return static_cast<std::uint16_t>(CMmrfCapability().GetCapabilityWord(kWordAfcDacMax) >> 2);
}

bool CLteModelCapability::IsInitAfcDacValid()
{
    return CapBit(CMmrfCapability().GetCapabilityWord(kWordInitAfcDacValid), 0);
}

std::uint16_t CLteModelCapability::GetInitAfcDac()
{
    return static_cast<std::uint16_t>(CMmrfCapability().GetCapabilityWord(kWordInitAfcDac) >> 6);
}
