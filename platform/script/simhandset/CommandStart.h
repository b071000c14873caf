#pragma once
// Where a new client's bytes begin among bytes that may follow what the last one sent before it
// left: at the first place from which they are whole command frames (each start, escape, length
// and checksum as the handset's reader takes them) or handshakes. One pass from the end: the
// answer for a frame start follows from the answer for the next frame start after its end, a
// raw modem payload is stepped over by its length and its checksum taken from running XORs, and
// an unescaped 0x55 ends any other frame, so every byte is looked at a bounded number of times.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace simhandset {

// The largest command payload the handset takes: a header that names more is no frame.
constexpr std::size_t kLargestCommand = 8192;

// Whether bytes[from...] are whole commands; the place in *at.
inline bool NewClientStart(const std::vector<std::uint8_t>& bytes, std::size_t* at)
{
    const std::size_t n = bytes.size();
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    // Running XORs over the raw bytes (a modem payload's checksum), and the next 0x55 from each place.
    std::vector<std::uint8_t> xors(n + 1, 0);
    for (std::size_t i = 0; i < n; ++i)
        xors[i + 1] = static_cast<std::uint8_t>(xors[i] ^ bytes[i]);
    std::vector<std::size_t> next55(n + 1, kNone);
    for (std::size_t i = n; i-- > 0;)
        next55[i] = bytes[i] == 0x55 ? i : next55[i + 1];
    // One byte of a frame past its 0x55, unescaped; false on a 0x55, a bad escape or the end.
    const auto take = [&](std::size_t& i, std::uint8_t& b) {
        if (i >= n || bytes[i] == 0x55)
            return false;
        if (bytes[i] != 0x5A) {
            b = bytes[i++];
            return true;
        }
        if (i + 1 >= n || (bytes[i + 1] != 0x01 && bytes[i + 1] != 0x5A))
            return false;
        b = bytes[i + 1] == 0x01 ? 0x55 : 0x5A;
        i += 2;
        return true;
    };
    // Where the whole frame at q ends, or kNone when it is cut, spoilt or unfinished.
    const auto frameEnd = [&](std::size_t q) {
        std::size_t i = q + 1;
        std::uint8_t header[3] = {};
        for (std::uint8_t& b : header)
            if (!take(i, b))
                return kNone;
        const std::size_t length = (std::size_t(header[0]) << 8) | header[1];
        if (length > kLargestCommand)
            return kNone;
        std::uint8_t sum = static_cast<std::uint8_t>(0x55 ^ header[0] ^ header[1] ^ header[2]);
        if (header[2] == 0xD0) {
            if (n - i < length)
                return kNone;
            sum = static_cast<std::uint8_t>(sum ^ xors[i + length] ^ xors[i]);
            i += length;
        } else {
            for (std::size_t k = 0; k < length; ++k) {
                std::uint8_t b = 0;
                if (!take(i, b))
                    return kNone;
                sum = static_cast<std::uint8_t>(sum ^ b);
            }
        }
        std::uint8_t checksum = 0;
        if (!take(i, checksum) || checksum != sum)
            return kNone;
        return i;
    };
    // whole[q] for each 0x55 at q: whether from q on all is whole frames (and what lies between).
    std::vector<std::uint8_t> whole(n, 0);
    for (std::size_t q = n; q-- > 0;) {
        if (bytes[q] != 0x55)
            continue;
        const std::size_t end = frameEnd(q);
        if (end == kNone)
            continue;
        const std::size_t following = next55[end];
        whole[q] = following == kNone || whole[following];
    }
    // From the first byte, what comes before the first 0x55 is skipped, or is a handshake.
    const std::size_t first = next55[0];
    bool handshake = false;
    for (std::size_t i = 0; i + 3 < (first == kNone ? n : first) && !handshake; ++i)
        handshake = bytes[i] == 0xAC && bytes[i + 1] == 0xDB && bytes[i + 2] == 0xCF && bytes[i + 3] == 0xE5;
    if (first == kNone ? handshake : whole[first]) {
        *at = 0;
        return true;
    }
    for (std::size_t q = first; q != kNone && q < n; q = next55[q + 1]) {
        if (whole[q]) {
            *at = q;
            return true;
        }
    }
    *at = n;
    return false;
}

}  // namespace simhandset
