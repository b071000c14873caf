#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// How the chip packs captured I/Q samples into 32-bit words, and how a capture ring is put back
// into time order. Pure functions: the readers fetch the words, these take them apart.
namespace ZvbCapture {

struct SIQ
{
    int i = 0;
    int q = 0;
};

// Two's complement of the low `bits` bits.
int Signed(std::uint32_t field, int bits);

// Register families, ADC node: I bits 10-19, Q bits 0-9, excess-512.
SIQ FormatA(std::uint32_t word);
// Node types from 1: I bits 16-25, Q bits 0-9, 10-bit two's complement.
SIQ FormatB(std::uint32_t word);
// Node type 1 with trigger: I bits 10-19, Q bits 0-9, 10-bit two's complement.
SIQ FormatC(std::uint32_t word);

// One row of the twelve-bank family: three words give four paths (type 0: 10-bit fields;
// type 1: 12-bit values; type 2: path 0 only). Returns the number of paths decoded (0 for
// other types).
std::size_t DecodeKorvRow(int type, std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, SIQ paths[4]);

// A 40-bit group holds two samples: (I bits 10-19, Q bits 0-9) and (I bits 30-39, Q bits 20-29),
// each field excess-512.
void Unpack40BitSamples(std::uint64_t group, SIQ out[2]);
// Five words of the 160 MHz packing give eight samples.
void Unpack160MRow(const std::uint32_t w[5], SIQ out[8]);

// Wemp's word layouts by node, type, trigger and PHY set-up; `bits` receives the field width
// the samples are stored with (10 or 13).
struct SWempMode
{
    int node = 0;
    int type = 0;
    bool trigger = false;
    bool phyTrigger = false;
};
SIQ DecodeWemp(std::uint32_t word, const SWempMode& mode, int& bits);

// Puts the oldest word first: word k becomes old word (head + k) mod size. A head outside the
// ring leaves the words as they are and returns false.
bool RotateToHead(std::vector<std::uint32_t>& words, std::size_t head);

// Writes a value into the low `bits` bits of an element and keeps the bits above.
std::int16_t StoreField(std::int16_t element, int value, int bits);

} // namespace ZvbCapture
