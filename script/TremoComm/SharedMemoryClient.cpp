/*
 * Lends out one ring block at a time: take hands over a payload pointer and release gives the
 * block back to the ring. After an interrupt or close, take returns null until open builds a new
 * consumer.
 */
#include "TremoComm/SharedMemoryClient.h"

#include <algorithm>

namespace tremo {

int SharedMemoryClient::open(const std::string& baseName, std::uint32_t blockSize, std::uint32_t queueSize)
{
    // The old consumer must go first, since its marker would make a second one on the same name
    // fail. If construction throws, m_impl stays null.
    m_impl.reset();
    m_block = nullptr;
    m_holding = false;
    m_impl = std::make_unique<SharedMemoryClientImpl>(baseName, blockSize, queueSize);
    return 0;
}

void SharedMemoryClient::interrupt()
{
    if (m_impl)
        m_impl->interrupt();
}

void SharedMemoryClient::close()
{
    if (m_impl)
        m_impl->close();
    // The block lies in the mapping that has just been closed, so the pointer must not survive.
    m_block = nullptr;
    m_holding = false;
}

const std::uint8_t* SharedMemoryClient::take(int timeoutMs, std::uint32_t* size)
{
    if (!m_impl || m_holding)
        return nullptr;
    m_block = m_impl->takeFilledBlock(timeoutMs);
    if (!m_block)
        return nullptr;
    m_holding = true;
    // The length comes from the producer's process: never beyond the block.
    *size = std::min(m_block->length, m_impl->blockSize());
    return m_block->payload;
}

void SharedMemoryClient::release()
{
    if (m_impl && m_holding)
        m_impl->releaseBlock(m_block);
    m_block = nullptr;
    m_holding = false;
}

}  // namespace tremo
