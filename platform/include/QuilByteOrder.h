#pragma once
// Byte order of records, packets and files: every explicit little- or big-endian field the
// system reads or writes goes through here, so that a layout is stated once, at its call site,
// by the width and order of each field. Reads and writes take unaligned byte pointers. The
// bounded forms read a field of a record of known size and give the fallback when the field
// does not lie wholly inside it.
//
// Plain C++ on purpose: the WLAN, script and stand-in code that includes it is not Qt code and
// uses names Qt's headers reserve as keywords ("slots", "signals").
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace quilbytes {

template <typename T>
inline T LoadLe(const void* at)
{
    static_assert(std::is_integral<T>::value, "integer fields only");
    const auto* bytes = static_cast<const std::uint8_t*>(at);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value |= std::uint64_t(bytes[i]) << (8 * i);
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(value));
}
template <typename T>
inline T LoadBe(const void* at)
{
    static_assert(std::is_integral<T>::value, "integer fields only");
    const auto* bytes = static_cast<const std::uint8_t*>(at);
    std::uint64_t value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = (value << 8) | bytes[i];
    return static_cast<T>(static_cast<std::make_unsigned_t<T>>(value));
}
template <typename T>
inline void StoreLe(void* at, T value)
{
    static_assert(std::is_integral<T>::value, "integer fields only");
    auto* bytes = static_cast<std::uint8_t*>(at);
    const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}
template <typename T>
inline void StoreBe(void* at, T value)
{
    static_assert(std::is_integral<T>::value, "integer fields only");
    auto* bytes = static_cast<std::uint8_t*>(at);
    const auto bits = static_cast<std::uint64_t>(static_cast<std::make_unsigned_t<T>>(value));
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes[i] = static_cast<std::uint8_t>(bits >> (8 * (sizeof(T) - 1 - i)));
}

inline std::uint16_t LoadLe16(const void* at) { return LoadLe<std::uint16_t>(at); }
inline std::uint32_t LoadLe32(const void* at) { return LoadLe<std::uint32_t>(at); }
inline std::uint16_t LoadBe16(const void* at) { return LoadBe<std::uint16_t>(at); }
inline std::uint32_t LoadBe32(const void* at) { return LoadBe<std::uint32_t>(at); }
inline void StoreLe16(void* at, std::uint16_t value) { StoreLe<std::uint16_t>(at, value); }
inline void StoreLe32(void* at, std::uint32_t value) { StoreLe<std::uint32_t>(at, value); }
inline void StoreBe16(void* at, std::uint16_t value) { StoreBe<std::uint16_t>(at, value); }
inline void StoreBe32(void* at, std::uint32_t value) { StoreBe<std::uint32_t>(at, value); }

// A little-endian field of `size`-byte record `record` at `offset`; `fallback` when it is not
// wholly inside.
template <typename T>
inline T LoadLeAt(const void* record, std::size_t size, std::ptrdiff_t offset, T fallback = T())
{
    if (record == nullptr || offset < 0 || std::size_t(offset) > size || size - std::size_t(offset) < sizeof(T))
        return fallback;
    return LoadLe<T>(static_cast<const std::uint8_t*>(record) + offset);
}

// A little-endian integer field of `width` bytes (1 to 8) of a record, sign-extended when
// `isSigned`; 0 when the field is not wholly inside the record.
inline std::int64_t LoadLeField(const void* record, std::size_t size, std::size_t offset, int width, bool isSigned)
{
    if (record == nullptr || width <= 0 || width > 8 || offset > size || size - offset < std::size_t(width))
        return 0;
    const auto* bytes = static_cast<const std::uint8_t*>(record) + offset;
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i)
        value |= std::uint64_t(bytes[i]) << (8 * i);
    if (isSigned && width < 8 && ((value >> (8 * width - 1)) & 1u))
        value |= ~std::uint64_t(0) << (8 * width);
    return static_cast<std::int64_t>(value);
}

// Stores the low `width` bytes of `value` little-endian (bytes past the eighth are 0); a field
// not wholly inside the record is not written. Kept out of line: inlined into a record's filler
// with constant offsets, the optimiser warns about the stores the bound check never reaches.
[[gnu::noinline]] inline void StoreLeField(void* record, std::size_t size, std::size_t offset, int width, std::int64_t value)
{
    if (record == nullptr || width <= 0 || offset > size || size - offset < std::size_t(width))
        return;
    auto* bytes = static_cast<std::uint8_t*>(record) + offset;
    for (int i = 0; i < width; ++i)
        bytes[i] = i < 8 ? static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> (8 * i)) : 0;
}

// Appends a field to a growing packet.
template <typename T>
inline void AppendLe(std::vector<std::uint8_t>& out, T value)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    StoreLe<T>(out.data() + at, value);
}
template <typename T>
inline void AppendBe(std::vector<std::uint8_t>& out, T value)
{
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    StoreBe<T>(out.data() + at, value);
}

}  // namespace quilbytes
