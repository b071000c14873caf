/*
 * Escape rewrites one whole message and keeps no state, while Unescape works on a stream and
 * carries a pending escape from one call to the next.
 */
#include "TremoComm/Rs232Escaping.h"

namespace tremo {

int Rs232Escaping::HeaderLength(const std::uint8_t* data, int size)
{
    int length = 4;
    for (int i = 1; i <= 6 && i + 1 < size; ++i) {
        // The extra step keeps a pair's second byte from starting another pair: 5A 5A 5A 00 from
        // index 1 adds one, giving 5.
        if (data[i] == 0x5A && (data[i + 1] == 0x5A || data[i + 1] == 0x01)) {
            ++length;
            ++i;
        }
    }
    return length;
}

int Rs232Escaping::Escape(int mode, const std::uint8_t* data, int size, std::uint8_t* out)
{
    const int header = mode == 3 ? HeaderLength(data, size) : 0;
    int n = 0;
    for (int i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (i < header || (b != 0x11 && b != 0x13 && b != 0x77)) {
            out[n++] = b;
            continue;
        }
        // In mode 1, 41 11 77 becomes 41 77 01 77 03.
        out[n++] = 0x77;
        if (mode == 2)
            out[n++] = b == 0x11 ? 0xEE : (b == 0x13 ? 0xEC : 0x88);
        else
            out[n++] = b == 0x11 ? 0x01 : (b == 0x13 ? 0x02 : 0x03);
    }
    return n;
}

void Rs232Escaping::Unescape(const std::uint8_t* data, int size, std::vector<std::uint8_t>& out,
                             const std::function<void(std::uint8_t)>& badByte)
{
    for (int i = 0; i < size; ++i) {
        std::uint8_t b = data[i];
        if (b == 0x77) {
            m_escapePending = true;
            continue;
        }
        if (m_escapePending) {
            m_escapePending = false;
            std::uint8_t mapped = b;
            if (m_mode == 2)
                mapped = b == 0xEE ? 0x11 : (b == 0xEC ? 0x13 : (b == 0x88 ? 0x77 : b));
            else
                mapped = b == 0x01 ? 0x11 : (b == 0x02 ? 0x13 : (b == 0x03 ? 0x77 : b));
            // A byte without a mapping is reported but still goes to out unchanged.
            if (mapped == b && badByte)
                badByte(b);
            b = mapped;
        }
        out.push_back(b);
    }
}

}  // namespace tremo
