#pragma once
// The LTE capability and CA band information records read as bytes, by pure functions: no cache,
// no target, so each guard (a count beyond the record's room, an element index past the list,
// a record cut short) is reached from a test with the bytes that trip it. CLteModelCapability
// takes the records from the capability caches and asks these.
#include <cstddef>
#include <cstdint>

namespace lte_cap_record {

// Bit `bit` of a capability word (bit 0: the word is valid); false for a bit outside 0..31.
bool WordBit(std::uint32_t word, int bit);
// The TX carrier count a word gives: its value (from bit 2 up) at most 3, or 3 when the word is
// not valid.
std::uint8_t TxCcNum(std::uint32_t word);

// CA band information (QUIL_LteCaBandInfo, 5064 bytes). Each answers false when the record is
// shorter than its layout or holds no such entry.
// The 12 RX setting bytes of the band's row.
bool CaBandEntry(const std::uint8_t* info, std::size_t size, std::uint8_t band, std::uint8_t out[12]);
// The 15 combination indexes of the band's row (band 0 is no band).
bool CaComboIndexesByBand(const std::uint8_t* info, std::size_t size, std::uint8_t band, std::uint8_t out[15]);
// Combination `index`: within the record's count and its room for 107 combinations.
bool CaComboEntry(const std::uint8_t* info, std::size_t size, int index, std::uint8_t out[16]);
// The band's class group of `category` (0..3): its route index, its element count and up to 15
// elements as {kind, band1, band1, class1, band2, class2}; false for an empty group or an
// element index past the element list.
bool CaBandCombinationList(const std::uint8_t* info, std::size_t size, std::uint8_t band, int category, int* value,
                           int* count, std::uint8_t entries[15][6]);

}  // namespace lte_cap_record
