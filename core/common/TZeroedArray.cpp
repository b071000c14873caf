#include "common/TZeroedArray.h"

#include <sys/mman.h>

#include <cstdlib>
#include <cstring>

namespace {

// Blocks from this size on are mapped.
constexpr std::size_t kMapFrom = 16 * 1024;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMapLargeBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kMapLargeBlocks = false;
#else
constexpr bool kMapLargeBlocks = true;
#endif
#else
constexpr bool kMapLargeBlocks = true;
#endif

// In front of every block: the length of its mapping, zero for a block from calloc.
constexpr std::size_t kHeader = kZeroedAlignment;
static_assert(sizeof(std::size_t) <= kHeader, "the block header holds a length");

}  // namespace

void* QuilAllocZeroed(std::size_t bytes)
{
    return QuilAllocZeroedBlock(bytes, kMapLargeBlocks && bytes >= kMapFrom);
}

void* QuilAllocZeroedBlock(std::size_t bytes, bool mapped)
{
    if (bytes > static_cast<std::size_t>(-1) - kHeader)
        return nullptr;
    const std::size_t length = bytes + kHeader;
    char* base = nullptr;
    if (mapped) {
        void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            return nullptr;
        base = static_cast<char*>(map);
        std::memcpy(base, &length, sizeof length);
    } else {
        base = static_cast<char*>(std::calloc(1, length));  // the header reads zero: not mapped
        if (!base)
            return nullptr;
    }
    return base + kHeader;
}

void QuilFreeZeroed(void* block) noexcept
{
    if (!block)
        return;
    char* base = static_cast<char*>(block) - kHeader;
    std::size_t length = 0;
    std::memcpy(&length, base, sizeof length);
    if (length)
        ::munmap(base, length);
    else
        std::free(base);
}
