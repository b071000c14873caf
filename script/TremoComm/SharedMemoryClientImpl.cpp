/*
 * Reads blocks in place from a ring in shared memory, without copying them. takeFilledBlock claims
 * m_busy and returns the block at readIndex; releaseBlock moves the index on and drops the claim.
 * Until then the index stays put, so the block remains the reader's and a second take gets null.
 * Equal indices mean an empty ring. An interrupt is final for the object.
 */
#include "TremoComm/SharedMemoryClientImpl.h"

#include "TremoComm/SharedMemoryError.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>

namespace tremo {

namespace {

// Debugger output of the ring: stderr, apart from the module log.
void DebugOutput(const char* format, ...) __attribute__((format(printf, 1, 2)));
void DebugOutput(const char* format, ...)
{
    // Longer messages are cut to 4999 characters plus the terminator.
    char text[5000];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    std::fprintf(stderr, "%s\n", text);
}

}  // namespace

SharedMemoryClientImpl::SharedMemoryClientImpl(const std::string& baseName, std::uint32_t blockSize, std::uint32_t queueSize)
{
    DebugOutput("Logging SharedMemoryClientImpl starts...");
    // blockSize is unsigned, so the second test catches just 0.
    if (queueSize < 4 || blockSize < 1) {
        DebugOutput("if(queueSize < 4 || blockSize <= 0)...");
        throw SharedMemoryError(SharedMemoryError::InvalidParameter);
    }
    const std::string markerName = RingObjectName(baseName, "_V2MutexClient");
    if (!m_marker.Acquire(markerName)) {
        DebugOutput("The MUTEX exists %s...(SharedMemoryError::OpenFailed)", markerName.c_str());
        throw SharedMemoryError(SharedMemoryError::OpenFailed);
    }
    if (!m_signal.Open(RingObjectName(baseName, "_SignalV2"), false) || !m_avail.Open(RingObjectName(baseName, "_AvailV2"), false)
        || !m_postmanAvail.Open(RingObjectName(baseName, "_PostmanAvailV2"), false)) {
        // The destructor does not run when a constructor throws, so each failure past the marker
        // releases explicitly.
        ReleaseAll();
        throw SharedMemoryError(SharedMemoryError::OpenFailed);
    }
    if (!m_region.Open(RingObjectName(baseName, "_MapV2"), RingMappingSize(blockSize, queueSize), SharedRegion::Mode::OpenExisting)) {
        const bool tooSmall = m_region.LastFailure() == SharedRegion::Failure::TooSmall;
        if (tooSmall)
            DebugOutput("MapViewOfFile fails... %d", EINVAL);
        else
            DebugOutput("OpenFileMappingA fails... %d", errno);
        ReleaseAll();
        throw SharedMemoryError(tooSmall ? SharedMemoryError::UnknownError : SharedMemoryError::OpenFailed);
    }
    auto* base = static_cast<std::uint8_t*>(m_region.Data());
    const auto* header = reinterpret_cast<const SharedMemoryHeaderV2*>(base);
    int error = SharedMemoryError::OK;
    if (header->magic != kSharedMemoryMagicV2)
        error = SharedMemoryError::MagicNumberIncorrect;
    else if (header->queueSize != queueSize || header->blockSize != blockSize)
        error = SharedMemoryError::UnmatchedParameter;
    if (error != SharedMemoryError::OK) {
        ReleaseAll();
        throw SharedMemoryError(error);
    }
    m_blockSize = blockSize;
    m_queueSize = queueSize;
    m_blocks.resize(queueSize);
    for (std::uint32_t i = 0; i < queueSize; ++i)
        m_blocks[i] = reinterpret_cast<SharedMemoryBlockV2*>(base + RingBlockOffset(blockSize, i));
    // Set last, after the header has passed its checks; a null m_header makes take and release
    // return at once.
    m_header = reinterpret_cast<SharedMemoryHeaderV2*>(base);
}

void SharedMemoryClientImpl::ReleaseAll()
{
    m_header = nullptr;
    m_blocks.clear();
    m_region.Close();
    m_marker.Release();
    m_signal.Close();
    m_avail.Close();
    m_postmanAvail.Close();
}

SharedMemoryBlockV2* SharedMemoryClientImpl::takeFilledBlock(int timeoutMs)
{
    std::uint32_t expected = 0;
    if (!m_header || m_closed || !m_busy.compare_exchange_strong(expected, 1))
        return nullptr;
    for (;;) {
        const std::uint32_t r = m_header->readIndex;
        // The acquire load makes the payload visible along with the index, provided the producer
        // publishes the index with release order.
        const std::uint32_t w = __atomic_load_n(&m_header->writeIndex, __ATOMIC_ACQUIRE);
        // The write index comes from the producer's process: out of range counts as empty.
        if (r != w && r < m_queueSize && w < m_queueSize)
            return m_blocks[r];
        const SharedEvent::WaitResult result = m_signal.Wait(timeoutMs, &m_stop);
        if (result == SharedEvent::kSignalled)
            continue;
        if (result == SharedEvent::kTimeout) {
            // The ring still looked empty after the full wait, so both events are set again in
            // case a writer is waiting on them.
            m_avail.Set();
            m_postmanAvail.Set();
        }
        break;
    }
    m_busy = 0;
    return nullptr;
}

void SharedMemoryClientImpl::releaseBlock(SharedMemoryBlockV2*)
{
    // Without a claimed block, advancing the index would skip a message nobody has read.
    if (m_busy == 0 || !m_header)
        return;
    const std::uint32_t old = m_header->readIndex;
    const std::uint32_t next = (old + 1) % m_queueSize;
    // Release order keeps the reader's accesses to the payload ahead of the moment the slot
    // becomes free.
    __atomic_store_n(&m_header->readIndex, next, __ATOMIC_RELEASE);
    const std::uint32_t w = __atomic_load_n(&m_header->writeIndex, __ATOMIC_ACQUIRE);
    // Adding m_queueSize avoids unsigned wrap-around: with old 0 and 6 blocks this gives 5, where
    // 0 - 1 would give 3.
    const std::uint32_t prevOfOld = (old + m_queueSize - 1) % m_queueSize;
    // True when the ring is now empty or was full. With 4 blocks and old 2, w 3 means empty and w
    // 1 means blocks 2, 3 and 0 were filled.
    if (next == w || prevOfOld == w) {
        m_avail.Set();
        m_postmanAvail.Set();
    }
    std::uint32_t expected = 1;
    // Dropped last, so the next take cannot see the old index and return the same block again.
    m_busy.compare_exchange_strong(expected, 0);
}

void SharedMemoryClientImpl::interrupt()
{
    m_closed = true;
    m_stop = true;
    m_signal.Poke();
}

void SharedMemoryClientImpl::close()
{
    // Wakes a waiting take before the events and the mapping go away. Block pointers handed out
    // earlier are invalid afterwards.
    interrupt();
    ReleaseAll();
}

}  // namespace tremo
