#include "wlan/fft/ZvbCapturePacking.h"

#include <algorithm>

namespace ZvbCapture {

namespace {

std::uint32_t bitsOf(std::uint64_t word, int low, int count)
{
    return static_cast<std::uint32_t>((word >> low) & ((1ull << count) - 1ull));
}

} // namespace

int Signed(std::uint32_t field, int bits)
{
    const std::uint32_t mask = (1u << bits) - 1u;
    const std::uint32_t sign = 1u << (bits - 1);
    return static_cast<int>((field & mask) ^ sign) - static_cast<int>(sign);
}

SIQ FormatA(std::uint32_t word)
{
    return {static_cast<int>(bitsOf(word, 10, 10)) - 512, static_cast<int>(bitsOf(word, 0, 10)) - 512};
}

SIQ FormatB(std::uint32_t word) { return {Signed(bitsOf(word, 16, 10), 10), Signed(bitsOf(word, 0, 10), 10)}; }

SIQ FormatC(std::uint32_t word) { return {Signed(bitsOf(word, 10, 10), 10), Signed(bitsOf(word, 0, 10), 10)}; }

std::size_t DecodeKorvRow(int type, std::uint32_t w0, std::uint32_t w1, std::uint32_t w2, SIQ paths[4])
{
    // The three words as one 96-bit row, w0 lowest.
    const auto field = [&](int low, int count) -> std::uint32_t {
        std::uint32_t value = 0;
        for (int b = 0; b < count; ++b) {
            const int at = low + b;
            const std::uint32_t word = at < 32 ? w0 : at < 64 ? w1 : w2;
            value |= ((word >> (at % 32)) & 1u) << b;
        }
        return value;
    };
    switch (type) {
    case 0:
        for (int k = 0; k < 4; ++k)
            paths[k] = {Signed(field(20 * k + 10, 10), 10), Signed(field(20 * k, 10), 10)};
        return 4;
    case 1:
        for (int k = 0; k < 4; ++k)
            paths[k] = {Signed(field(24 * k + 12, 12), 12), Signed(field(24 * k, 12), 12)};
        return 4;
    case 2:
        paths[0] = {Signed(field(10, 10), 10), Signed(field(0, 10), 10)};
        return 1;
    default:
        return 0;
    }
}

void Unpack40BitSamples(std::uint64_t group, SIQ out[2])
{
    out[0] = {static_cast<int>(bitsOf(group, 10, 10)) - 512, static_cast<int>(bitsOf(group, 0, 10)) - 512};
    out[1] = {static_cast<int>(bitsOf(group, 30, 10)) - 512, static_cast<int>(bitsOf(group, 20, 10)) - 512};
}

void Unpack160MRow(const std::uint32_t w[5], SIQ out[8])
{
    const std::uint64_t g[4] = {
        w[0] + (static_cast<std::uint64_t>(w[1] & 0xFFu) << 32),
        (w[1] >> 8) + (static_cast<std::uint64_t>(w[2] & 0xFFFFu) << 24),
        (w[2] >> 16) + (static_cast<std::uint64_t>(w[3] & 0xFFFFFFu) << 16),
        (w[3] >> 24) + (static_cast<std::uint64_t>(w[4]) << 8),
    };
    for (int k = 0; k < 4; ++k)
        Unpack40BitSamples(g[k], out + 2 * k);
}

SIQ DecodeWemp(std::uint32_t word, const SWempMode& mode, int& bits)
{
    const auto wide = [](std::uint32_t v) { return static_cast<int>(v) >= 1024 ? static_cast<int>(v) - 2048 : static_cast<int>(v); };
    if (mode.node == 7) {
        bits = 10;
        return {static_cast<int>(bitsOf(word, 20, 11)) - 512, static_cast<int>(bitsOf(word, 9, 11)) - 512};
    }
    if (mode.type == 0) {
        bits = 10;
        if (mode.phyTrigger)
            return {wide(bitsOf(word, 11, 11)), wide(bitsOf(word, 0, 11))};
        return FormatA(word);
    }
    bits = 13;
    if (mode.type == 1 && mode.trigger) {
        if (mode.phyTrigger)
            return {wide(bitsOf(word, 11, 11)), wide(bitsOf(word, 0, 11))};
        const auto narrow = [](std::uint32_t v) { return static_cast<int>(v) >= 128 ? static_cast<int>(v) - 1024 : static_cast<int>(v); };
        return {narrow(bitsOf(word, 10, 10)), narrow(bitsOf(word, 0, 10))};
    }
    if (mode.phyTrigger)
        return {wide(bitsOf(word, 16, 11)), wide(bitsOf(word, 0, 11))};
    const auto above512 = [](std::uint32_t v) { return static_cast<int>(v) > 512 ? static_cast<int>(v) - 1024 : static_cast<int>(v); };
    return {above512(bitsOf(word, 11, 11)), above512(bitsOf(word, 0, 10))};
}

bool RotateToHead(std::vector<std::uint32_t>& words, std::size_t head)
{
    if (words.empty() || head >= words.size())
        return false;
    std::rotate(words.begin(), words.begin() + static_cast<std::ptrdiff_t>(head), words.end());
    return true;
}

std::int16_t StoreField(std::int16_t element, int value, int bits)
{
    const std::uint32_t mask = (1u << bits) - 1u;
    const std::uint32_t kept = static_cast<std::uint16_t>(element) & ~mask & 0xFFFFu;
    return static_cast<std::int16_t>(kept | (static_cast<std::uint32_t>(value) & mask));
}

} // namespace ZvbCapture
