#pragma once
// Holds one consumer and the block it has taken.
#include "TremoComm/SharedMemoryClientImpl.h"

#include <memory>

namespace tremo {

class SharedMemoryClient {
public:
    ~SharedMemoryClient() { close(); }
    // Raises SharedMemoryError and stays empty.
    int open(const std::string& baseName, std::uint32_t blockSize, std::uint32_t queueSize);
    void interrupt();
    void close();
    // The payload of the next filled block and its length, or null.
    const std::uint8_t* take(int timeoutMs, std::uint32_t* size);
    void release();

private:
    std::unique_ptr<SharedMemoryClientImpl> m_impl;
    SharedMemoryBlockV2* m_block = nullptr;
    bool m_holding = false;
};

}  // namespace tremo
