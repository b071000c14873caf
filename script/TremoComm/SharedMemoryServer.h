#pragma once
// The producer side of a second-generation ring: creates the mapping, takes free blocks and
// commits them. It never waits: a full ring gives no block.
#include "TremoComm/MarkerLock.h"
#include "winapi/SharedEvent.h"
#include "TremoComm/SharedMemoryRingLayout.h"
#include "winapi/SharedRegion.h"

#include <atomic>
#include <string>
#include <vector>

namespace tremo {

class SharedMemoryServer {
public:
    ~SharedMemoryServer() { close(); }

    // Raises SharedMemoryError.
    void create(const std::string& baseName, std::uint32_t blockSize, std::uint32_t queueSize, const std::string& unused);
    SharedMemoryBlockV2* takeFreeBlock();
    void commitBlock(SharedMemoryBlockV2* block);
    void close();
    std::uint64_t committedBlocks() const { return m_committed; }

private:
    SharedRegion m_region;
    SharedMemoryHeaderV2* m_header = nullptr;
    std::vector<SharedMemoryBlockV2*> m_blocks;
    std::uint32_t m_queueSize = 0;
    SharedEvent m_signal;
    SharedEvent m_avail;
    SharedEvent m_postmanAvail;
    MarkerLock m_marker;
    std::atomic<std::uint32_t> m_busy{0};
    std::uint64_t m_committed = 0;
};

}  // namespace tremo
