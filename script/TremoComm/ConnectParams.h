#pragma once
// What a link's Open reads, and the frame callbacks the parsers call.
#include <cstdint>

namespace tremo {

struct FrameInfo {
    std::int32_t coreNumber = 0;
    std::int32_t reserved = 0;
    std::uint64_t streamOffset = 0;
};

// (callback type, frame bytes, frame length, frame information, user value)
using FrameCallback = int (*)(int type, const std::uint8_t* frame, int length, const FrameInfo* info, void* user);

struct FrameCallbackSlot {
    FrameCallback callback = nullptr;
    void* user = nullptr;
};

struct ConnectParams {
    std::int32_t openKind = 0;
    FrameCallbackSlot zhqCallbacks[7];
    FrameCallbackSlot tstCallback;
    std::int32_t mode = 0;
    std::int32_t comPort = 0;
    std::int32_t flowControl = 0;
    std::int32_t baudRate = 0;
    std::int32_t rxTimeout = 0;
    std::uint8_t ipcFlag = 0;
};

}  // namespace tremo
