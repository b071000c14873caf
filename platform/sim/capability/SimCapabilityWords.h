#pragma once
// Word formats and contents the capability records of every RAT share.
#include <cstdint>
#include <initializer_list>

#include <QVector>

namespace simcapability {

// Valid words of the records: bit 0 valid, the value from bit 2 up; -1 leaves the word invalid.
inline std::uint32_t ValidWord(qint64 value)
{
    return value < 0 ? 0u : (1u | (static_cast<std::uint32_t>(value) << 2));
}

// The value of a valid word; -1 for an invalid one.
inline int VersionOf(std::uint32_t word)
{
    return (word & 1u) ? static_cast<int>(word >> 2) : -1;
}

// The bands of a two-word band mask: bit b names band b + 1.
inline QVector<int> BandsOf(const std::uint32_t words[2])
{
    QVector<int> bands;
    for (int b = 0; b < 64; ++b)
        if (words[b / 32] & (1u << (b % 32)))
            bands << b + 1;
    return bands;
}

inline std::uint32_t RatMaskWord(std::uint32_t mask)
{
    return 1u | (mask << 2);
}

// Content of the bytes the records carry for the items: reproducible, different per place.
inline std::uint8_t Pattern(int seed, int index)
{
    return static_cast<std::uint8_t>((seed * 31 + index * 7 + 1) & 0xFF);
}

inline void FillPattern(std::uint8_t* out, int size, int seed)
{
    for (int i = 0; i < size; ++i)
        out[i] = Pattern(seed, i);
}

inline QVector<int> Ints(std::initializer_list<int> values)
{
    return QVector<int>(values);
}

}  // namespace simcapability
