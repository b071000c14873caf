#include "TremoComm/SharedMemoryServer.h"

#include "TremoComm/SharedMemoryError.h"

#include <cctype>
#include <cstring>

namespace tremo {

std::string RingObjectName(const std::string& base, const char* suffix)
{
    std::string name;
    for (char c : base)
        name += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return name + suffix;
}

void SharedMemoryServer::create(const std::string& baseName, std::uint32_t blockSize, std::uint32_t queueSize, const std::string&)
{
    close();
    if (!m_marker.Acquire(RingObjectName(baseName, "_V2MutexServer")))
        throw SharedMemoryError(SharedMemoryError::OpenFailed);
    if (!m_signal.Open(RingObjectName(baseName, "_SignalV2"), false) || !m_avail.Open(RingObjectName(baseName, "_AvailV2"), false)
        || !m_postmanAvail.Open(RingObjectName(baseName, "_PostmanAvailV2"), false)) {
        close();
        throw SharedMemoryError(SharedMemoryError::CreateFailed);
    }
    if (queueSize == 0 || blockSize == 0) {
        close();
        throw SharedMemoryError(SharedMemoryError::CreateFailed);
    }
    const std::size_t size = RingMappingSize(blockSize, queueSize);
    if (!m_region.Open(RingObjectName(baseName, "_MapV2"), size, SharedRegion::Mode::CreateOrOpen)) {
        close();
        throw SharedMemoryError(SharedMemoryError::CreateFailed);
    }
    auto* base = static_cast<std::uint8_t*>(m_region.Data());
    std::memset(base, 0, size);
    m_blocks.resize(queueSize);
    for (std::uint32_t i = 0; i < queueSize; ++i) {
        auto* block = reinterpret_cast<SharedMemoryBlockV2*>(base + RingBlockOffset(blockSize, i));
        block->capacity = blockSize;
        block->next = (i + 1) % queueSize;
        block->prev = (i + queueSize - 1) % queueSize;
        m_blocks[i] = block;
    }
    m_header = reinterpret_cast<SharedMemoryHeaderV2*>(base);
    m_header->blockSize = blockSize;
    m_header->queueSize = queueSize;
    m_header->magic = kSharedMemoryMagicV2;
    m_queueSize = queueSize;
}

SharedMemoryBlockV2* SharedMemoryServer::takeFreeBlock()
{
    std::uint32_t expected = 0;
    if (!m_header || !m_busy.compare_exchange_strong(expected, 1))
        return nullptr;
    const std::uint32_t w = m_header->writeIndex;
    const std::uint32_t r = __atomic_load_n(&m_header->readIndex, __ATOMIC_ACQUIRE);
    // The read index comes from the consumer's process: out of range counts as full.
    if (w >= m_queueSize || r >= m_queueSize || (w + 1) % m_queueSize == r) {
        m_busy = 0;
        return nullptr;
    }
    return m_blocks[w];
}

void SharedMemoryServer::commitBlock(SharedMemoryBlockV2* block)
{
    if (!m_header || !block)
        return;
    const std::uint32_t old = m_header->writeIndex;
    const std::uint32_t next = (old + 1) % m_queueSize;
    __atomic_store_n(&m_header->writeIndex, next, __ATOMIC_RELEASE);
    const std::uint32_t r = __atomic_load_n(&m_header->readIndex, __ATOMIC_ACQUIRE);
    if ((next + 1) % m_queueSize == r)
        m_signal.Set();
    if (old == r)
        m_signal.Set();
    ++m_committed;
    std::uint32_t expected = 1;
    m_busy.compare_exchange_strong(expected, 0);
}

void SharedMemoryServer::close()
{
    m_header = nullptr;
    m_blocks.clear();
    m_region.Close();
    m_marker.Release();
    m_signal.Close();
    m_avail.Close();
    m_postmanAvail.Close();
    m_busy = 0;
}

}  // namespace tremo
