/*
 * Reads capability words and the CA band information record straight from bytes, at offsets taken
 * from the record's struct. The record readers share one pattern: check that the needed part lies
 * within the given size, find a row by band or index, then copy its bytes out. They keep no state,
 * and the first matching row wins. A false answer can mean a short record as well as a missing
 * entry.
 */
#include "Controller/LteCapabilityRecords.h"

#include <algorithm>
#include <cstring>

#include "QuilByteOrder.h"
#include "QuilCoreCapability.h"

namespace lte_cap_record {

namespace {

constexpr std::size_t kRxSettings = offsetof(QUIL_LteCaBandInfo, rxSettings);
constexpr std::size_t kComboCount = offsetof(QUIL_LteCaBandInfo, comboCount);
constexpr std::size_t kCombos = offsetof(QUIL_LteCaBandInfo, combos);
constexpr std::size_t kComboRows = offsetof(QUIL_LteCaBandInfo, comboRows);
constexpr std::size_t kEntries = offsetof(QUIL_LteCaBandInfo, entries);
constexpr std::size_t kElements = offsetof(QUIL_LteCaBandInfo, elements);

// The length is compared with the room left, not added to the offset, so a huge value cannot wrap
// around: size 20, offset 16 and length 4 fit, length 5 does not.
bool Holds(std::size_t size, std::size_t at, std::size_t length)
{
    return at <= size && length <= size - at;
}

}  // namespace

bool WordBit(std::uint32_t word, int bit)
{
    return bit >= 0 && bit < 32 && ((word >> bit) & 1u) != 0;
}

// Word 0x9 has bit 0 set and 2 above bit 1, so it gives 2; 0x15 holds 5 there and is capped to 3.
std::uint8_t TxCcNum(std::uint32_t word)
{
    if (!WordBit(word, 0))
        return 3;
    return static_cast<std::uint8_t>(std::min<std::uint32_t>(word >> 2, 3));
}

bool CaBandEntry(const std::uint8_t* info, std::size_t size, std::uint8_t band, std::uint8_t out[12])
{
    if (info == nullptr || !Holds(size, kRxSettings, 16 * QUIL_LTE_CA_SETTING_ROWS))
        return false;
    // A row is 16 bytes: the band first, the settings from byte 4. When no row matches, the output
    // is left as it was.
    for (int row = 0; row < QUIL_LTE_CA_SETTING_ROWS; ++row) {
        const std::uint8_t* bytes = info + kRxSettings + 16 * std::size_t(row);
        if (bytes[0] == band) {
            std::memcpy(out, bytes + 4, 12);
            return true;
        }
    }
    return false;
}

bool CaComboIndexesByBand(const std::uint8_t* info, std::size_t size, std::uint8_t band, std::uint8_t out[15])
{
    // Band 0 is refused up front, as it would otherwise match a row filled with zeros.
    if (info == nullptr || band == 0 || !Holds(size, kComboRows, 16 * QUIL_LTE_CA_SETTING_ROWS))
        return false;
    for (int row = 0; row < QUIL_LTE_CA_SETTING_ROWS; ++row) {
        const std::uint8_t* bytes = info + kComboRows + 16 * std::size_t(row);
        if (bytes[0] == band) {
            std::memcpy(out, bytes + 1, 15);
            return true;
        }
    }
    return false;
}

bool CaComboEntry(const std::uint8_t* info, std::size_t size, int index, std::uint8_t out[16])
{
    if (info == nullptr || !Holds(size, kComboCount, 4))
        return false;
    // The count is read as signed, so a negative one refuses every index.
    const auto count = static_cast<std::int32_t>(quilbytes::LoadLe32(info + kComboCount));
    // The record holds room for a fixed number of combinations whatever its count says.
    if (index < 0 || index >= count || index >= QUIL_LTE_CA_COMBOS)
        return false;
    const std::size_t at = kCombos + 16 * std::size_t(index);
    if (!Holds(size, at, 16))
        return false;
    std::memcpy(out, info + at, 16);
    return true;
}

// The value and count are written as soon as the band's row is found, so they can be set even when
// the answer is false, as with a null entry list. The count is not capped: for 20 elements it says
// 20 while only 15 rows are filled, so callers must limit their own loop.
bool CaBandCombinationList(const std::uint8_t* info, std::size_t size, std::uint8_t band, int category, int* value,
                           int* count, std::uint8_t entries[15][6])
{
    if (info == nullptr || category < 0 || category >= QUIL_LTE_CA_GROUPS || value == nullptr || count == nullptr ||
        !Holds(size, kEntries, sizeof(QUIL_LteCaClassGroup) * QUIL_LTE_CA_ENTRIES * QUIL_LTE_CA_GROUPS))
        return false;
    for (int row = 0; row < QUIL_LTE_CA_ENTRIES; ++row) {
        // A class group: band, route index, first and last element (inclusive).
        const std::uint8_t* group =
            info + kEntries + sizeof(QUIL_LteCaClassGroup) * std::size_t(row * QUIL_LTE_CA_GROUPS + category);
        if (group[0] != band)
            continue;
        *count = group[3] - group[2] + 1;
        *value = group[1];
        // Both ends are inclusive: first 4 and last 6 count 3 elements, while first 5 and last 4
        // count 0, an empty group.
        if (entries == nullptr || *count <= 0)
            return false;
        const int n = std::min(*count, 15);
        for (int k = 0; k < n; ++k) {
            const int element = group[2] + k;
            const std::size_t at = kElements + sizeof(QUIL_LteCaElement) * std::size_t(element);
            // Checked per element, so rows copied before a bad index stay in the output although
            // the answer is false.
            if (element >= QUIL_LTE_CA_ELEMENTS || !Holds(size, at, sizeof(QUIL_LteCaElement)))
                return false;
            // An element: kind, band 1, class 1, band 2, class 2.
            const std::uint8_t* e = info + at;
            const std::uint8_t row6[6] = {e[0], e[1], e[1], e[2], e[3], e[4]};
            std::memcpy(entries[k], row6, 6);
        }
        return true;
    }
    return false;
}

}  // namespace lte_cap_record
