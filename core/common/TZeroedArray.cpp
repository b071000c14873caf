#include "common/TZeroedArray.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>

#if defined(__SANITIZE_ADDRESS__)
#define QUIL_ZEROED_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIL_ZEROED_CHECKED 1
#endif
#endif

#if defined(QUIL_ZEROED_CHECKED)
#include <sanitizer/asan_interface.h>
#endif

namespace {

// Blocks from this size on are mapped.
constexpr std::size_t kMapFrom = 16 * 1024;

// In front of every block: the length of its mapping, zero for a block from calloc.
constexpr std::size_t kHeader = kZeroedAlignment;
static_assert(sizeof(std::size_t) <= kHeader, "the block header holds a length");

#if defined(QUIL_ZEROED_CHECKED)
// The checker watches a mapped block through poisoned bytes on either side: the header in front
// and, after the last record, the rest of its page and one whole page more (untouched, that page
// takes no memory). A stray write just outside the records is reported like one outside a heap
// block. The records' shadow is never poisoned here, so their pages stay untouched until used.
std::size_t PageSize()
{
    static const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
    return page;
}

std::size_t MappingLength(std::size_t bytes)
{
    const std::size_t page = PageSize();
    const std::size_t used = kHeader + bytes;
    if (used > static_cast<std::size_t>(-1) - 2 * page)
        return 0;
    return (used + page - 1) / page * page + page;
}

void GuardMapping(char* base, std::size_t bytes, std::size_t length)
{
    ASAN_POISON_MEMORY_REGION(base, kHeader);
    ASAN_POISON_MEMORY_REGION(base + kHeader + bytes, length - kHeader - bytes);
}

// Shadow outlives the mapping: a later mapping at the same address must not find these bytes
// still poisoned.
void ReleaseGuards(char* base, std::size_t length)
{
    ASAN_UNPOISON_MEMORY_REGION(base, kHeader);
    const std::size_t page = PageSize();
    // The records end somewhere in the last two pages; what follows them there is the guard.
    const std::size_t tail = length > 2 * page ? length - 2 * page : kHeader;
    ASAN_UNPOISON_MEMORY_REGION(base + tail, length - tail);
}
// The header of a mapped block is poisoned and must be read past the checker; a block from calloc
// still goes back through free, which reports a block freed twice.
__attribute__((no_sanitize("address"))) std::size_t ReadHeader(const char* base)
{
    const volatile unsigned char* header = reinterpret_cast<const volatile unsigned char*>(base);
    unsigned char bytes[sizeof(std::size_t)];
    for (std::size_t i = 0; i < sizeof bytes; ++i)
        bytes[i] = header[i];
    std::size_t length = 0;
    std::memcpy(&length, bytes, sizeof length);
    return length;
}
#else
std::size_t MappingLength(std::size_t bytes)
{
    return bytes + kHeader;
}

std::size_t ReadHeader(const char* base)
{
    std::size_t length = 0;
    std::memcpy(&length, base, sizeof length);
    return length;
}
#endif

}  // namespace

void* QuilAllocZeroed(std::size_t bytes)
{
    return QuilAllocZeroedBlock(bytes, bytes >= kMapFrom);
}

void* QuilAllocZeroedBlock(std::size_t bytes, bool mapped)
{
    if (bytes > static_cast<std::size_t>(-1) - kHeader)
        return nullptr;
    char* base = nullptr;
    if (mapped) {
        const std::size_t length = MappingLength(bytes);
        if (length == 0)
            return nullptr;
        void* map = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (map == MAP_FAILED)
            return nullptr;
        base = static_cast<char*>(map);
        std::memcpy(base, &length, sizeof length);
#if defined(QUIL_ZEROED_CHECKED)
        GuardMapping(base, bytes, length);
#endif
    } else {
        base = static_cast<char*>(std::calloc(1, bytes + kHeader));  // the header reads zero: not mapped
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
    const std::size_t length = ReadHeader(base);
#if defined(QUIL_ZEROED_CHECKED)
    if (length)
        ReleaseGuards(base, length);
#endif
    if (length)
        ::munmap(base, length);
    else
        std::free(base);
}
