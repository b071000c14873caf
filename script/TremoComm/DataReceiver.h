#pragma once
// A receiving stage: a channel or an earlier stage pushes bytes into it; it runs a thread of
// its own between StartRx and StopRx.
#include <atomic>
#include <cstdint>

namespace tremo {

class DataReceiver {
public:
    virtual ~DataReceiver() = default;
    virtual bool StartRx() = 0;
    virtual void StopRx() = 0;
    virtual bool Push(const std::uint8_t* data, int length) = 0;
    // True while the stage cannot take more (flow-controlled channels ask it).
    virtual bool IsFull() { return false; }
    virtual bool IsEmpty() { return true; }
    // Called with 0 by a channel whose port disappeared.
    virtual void Drain(int) {}

    std::atomic<bool> m_enabled{false};
};

}  // namespace tremo
