#include "CZvbOidPeer.h"

#include <cstring>
#include <vector>

CZvbOidPeer::CZvbOidPeer(CZvbSimDevice& device, CZvbOidModule& module) : CZvbPtyPeer(device), m_module(module) {}

CZvbOidPeer::~CZvbOidPeer()
{
    Stop();
}

void CZvbOidPeer::Serve()
{
    std::uint8_t head[4];
    std::vector<std::uint8_t> frame;
    if (!ReadExact(head, 4))
        return;
    for (;;) {
        const std::size_t length = std::size_t(head[0] | (head[1] << 8));
        if (head[2] != 0xFF || head[3] != 0xFF || length < 32 || length > 4096 + 32) {
            // Not the start of a frame: move on by one byte.
            std::memmove(head, head + 1, 3);
            if (!ReadExact(head + 3, 1))
                return;
            continue;
        }
        frame.assign(head, head + 4);
        frame.resize(length);
        if (!ReadExact(frame.data() + 4, length - 4))
            return;
        const std::vector<std::uint8_t> answer = m_module.HandleFrame(frame.data(), frame.size());
        if (!answer.empty() && !WriteAll(answer.data(), answer.size()))
            return;
        if (!ReadExact(head, 4))
            return;
    }
}
