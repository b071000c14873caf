#pragma once
// Software flow control on a serial link: XON (0x11), XOFF (0x13) and the escape byte 0x77
// never travel in the data. Mode 1 and 3 send them as 77 01, 77 02, 77 03, mode 2 as 77 EE,
// 77 EC, 77 88; mode 3 leaves a TST frame's header unescaped.
#include <cstdint>
#include <functional>
#include <vector>

namespace tremo {

class Rs232Escaping {
public:
    // Escaped bytes into out (room for 2 * size); returns their number.
    static int Escape(int mode, const std::uint8_t* data, int size, std::uint8_t* out);
    // The unescaped first bytes of a mode-3 message.
    static int HeaderLength(const std::uint8_t* data, int size);

    explicit Rs232Escaping(int mode = 1) : m_mode(mode) {}
    void SetMode(int mode) { m_mode = mode; }
    // Unescapes what one read returned; an escape split across reads is completed by the next.
    // badByte is called with every byte that follows an escape without meaning.
    void Unescape(const std::uint8_t* data, int size, std::vector<std::uint8_t>& out,
                  const std::function<void(std::uint8_t)>& badByte = {});
    void Clear() { m_escapePending = false; }

private:
    int m_mode;
    bool m_escapePending = false;
};

}  // namespace tremo
