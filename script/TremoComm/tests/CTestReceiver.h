#pragma once
// A sink that collects what a channel hands it.
#include "TremoComm/DataReceiver.h"

#include <condition_variable>
#include <mutex>
#include <vector>

class CTestReceiver : public tremo::DataReceiver {
public:
    bool StartRx() override { return true; }
    void StopRx() override {}
    bool Push(const std::uint8_t* data, int length) override;
    void Drain(int flag) override;

    std::vector<std::uint8_t> Bytes();
    int Drains();
    // Waits until at least n bytes arrived.
    bool WaitForBytes(std::size_t n, int timeoutMs = 5000);

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<std::uint8_t> m_bytes;
    int m_drains = 0;
};
