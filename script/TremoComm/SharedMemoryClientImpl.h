#pragma once
// The consumer side of a second-generation ring: opens the ring a producer created, checks its
// header and takes filled blocks, waiting for the data-available event.
#include "TremoComm/MarkerLock.h"
#include "winapi/SharedEvent.h"
#include "TremoComm/SharedMemoryRingLayout.h"
#include "winapi/SharedRegion.h"

#include <atomic>
#include <string>
#include <vector>

namespace tremo {

class SharedMemoryClientImpl {
public:
    // Raises SharedMemoryError; a failed construction releases what it acquired.
    SharedMemoryClientImpl(const std::string& baseName, std::uint32_t blockSize, std::uint32_t queueSize);
    ~SharedMemoryClientImpl() { close(); }

    SharedMemoryBlockV2* takeFilledBlock(int timeoutMs);
    void releaseBlock(SharedMemoryBlockV2* block);
    // Ends a waiting take; the ring stays mapped until close.
    void interrupt();
    void close();
    std::uint32_t blockSize() const { return m_blockSize; }

private:
    void ReleaseAll();

    SharedRegion m_region;
    SharedMemoryHeaderV2* m_header = nullptr;
    std::vector<SharedMemoryBlockV2*> m_blocks;
    std::uint32_t m_blockSize = 0;
    std::uint32_t m_queueSize = 0;
    SharedEvent m_signal;
    SharedEvent m_avail;
    SharedEvent m_postmanAvail;
    std::atomic<bool> m_stop{false};
    MarkerLock m_marker;
    std::atomic<bool> m_closed{false};
    std::atomic<std::uint32_t> m_busy{0};
};

}  // namespace tremo
