#include "ZvbSimCallback.h"

#include "CZvbSimDevice.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstdint>

extern "C" int ZvbSimCallback(int cmdId, const void* request, int requestLength, unsigned char* reply, int)
{
    if (requestLength < 0 || (requestLength > 0 && !request))
        return 0;
    const std::uint8_t noSeq[2] = {0, 0};
    const std::vector<std::uint8_t> answer =
        CZvbSimDevice::Shared().Handle(5, static_cast<std::uint16_t>(cmdId), noSeq,
                                       static_cast<const std::uint8_t*>(request), std::size_t(requestLength), false);
    // The reply buffer is the library's: never more than it holds.
    const std::size_t n = std::min(answer.size(), zvbwire::kReplyBufferSize);
    std::copy(answer.begin(), answer.begin() + std::ptrdiff_t(n), reply);
    return int(n);
}
