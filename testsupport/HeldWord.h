#pragma once
// How a test reads a word out of a record's bytes as the handset keeps it, never through the
// system's own encoder: a little-endian whole number of 1, 2 or 4 bytes, signed or unsigned, or
// an IEEE float of 4 or 8 bytes. A test that does not know the record's layout tries each reading
// of each width that covers the bytes an edit moved (ReadingsOver) and keeps the one its other
// values confirm.
#include <QByteArray>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace quiltest {

struct SWordReading {
    int offset = 0;
    int width = 0;
    bool isSigned = false;
    bool isFloat = false;
    // A field of bits within the word: its lowest bit and how many (0: the whole word).
    int bit = 0;
    int bits = 0;
};

// The number the reading gives of `bytes` (which hold it whole).
inline double WordAt(const QByteArray& bytes, const SWordReading& reading)
{
    if (reading.isFloat) {
        if (reading.width == 4) {
            float value = 0;
            std::memcpy(&value, bytes.constData() + reading.offset, 4);
            return double(value);
        }
        double value = 0;
        std::memcpy(&value, bytes.constData() + reading.offset, 8);
        return value;
    }
    std::uint64_t raw = 0;
    for (int b = 0; b < reading.width; ++b)
        raw |= std::uint64_t(std::uint8_t(bytes.at(reading.offset + b))) << (8 * b);
    int bits = 8 * reading.width;
    if (reading.bits > 0) {
        raw = (raw >> reading.bit) & ((std::uint64_t(1) << reading.bits) - 1);
        bits = reading.bits;
    }
    if (reading.isSigned && (raw >> (bits - 1)) != 0)
        return double(std::int64_t(raw) - (std::int64_t(1) << bits));
    return double(raw);
}

// Every reading of a record of `size` bytes whose word covers bytes `first` to `last`: the
// narrowest first, signed before unsigned, floats last.
inline std::vector<SWordReading> ReadingsOver(int first, int last, int size)
{
    std::vector<SWordReading> readings;
    for (const int width : {1, 2, 4, 8}) {
        for (int start = std::max(0, last - width + 1); start <= first && start + width <= size; ++start) {
            for (const int kind : {0, 1, 2}) {
                const bool isFloat = kind == 2;
                if ((isFloat && width < 4) || (!isFloat && width == 8))
                    continue;
                readings.push_back({start, width, kind == 0, isFloat});
            }
        }
    }
    return readings;
}

// The fields of bits a packed word of 2 or 4 bytes may keep, where `before` and `after` (a
// record before and after an edit of one field) differ within bytes `first` to `last`: every
// run of bits from up to seven below the lowest bit that moved to up to seven above the highest,
// signed and unsigned, that is not a whole word (ReadingsOver gives those).
inline std::vector<SWordReading> BitFieldsOver(const QByteArray& before, const QByteArray& after, int first, int last)
{
    std::vector<SWordReading> readings;
    if (before.size() != after.size())
        return readings;
    for (const int width : {2, 4}) {
        for (int start = std::max(0, last - width + 1); start <= first && start + width <= int(after.size()); ++start) {
            const SWordReading whole{start, width, false, false};
            const auto moved = std::uint64_t(WordAt(before, whole)) ^ std::uint64_t(WordAt(after, whole));
            if (moved == 0)
                continue;
            int low = 0;
            while (((moved >> low) & 1) == 0)
                ++low;
            int high = 8 * width - 1;
            while (((moved >> high) & 1) == 0)
                --high;
            for (int bit = std::max(0, low - 7); bit <= low; ++bit) {
                for (int top = high; top <= std::min(8 * width - 1, high + 7); ++top) {
                    if (bit == 0 && top == 8 * width - 1)
                        continue;
                    for (const bool isSigned : {true, false})
                        readings.push_back({start, width, isSigned, false, bit, top - bit + 1});
                }
            }
        }
    }
    return readings;
}

}  // namespace quiltest
