#pragma once
// The second-generation ring in "<base>_MapV2": a 32-byte header and queueSize blocks of a
// 24-byte header and blockSize payload bytes. All words 32-bit little-endian.
#include <cstddef>
#include <cstdint>
#include <string>

namespace tremo {

struct SharedMemoryHeaderV2 {
    std::uint32_t magic;
    std::uint32_t reserved0;
    std::uint32_t blockSize;
    std::uint32_t queueSize;
    std::uint32_t reserved1;
    std::uint32_t readIndex;
    std::uint32_t reserved2;
    std::uint32_t writeIndex;
};
static_assert(sizeof(SharedMemoryHeaderV2) == 32, "header layout");
static_assert(offsetof(SharedMemoryHeaderV2, readIndex) == 20 && offsetof(SharedMemoryHeaderV2, writeIndex) == 28, "header layout");

struct SharedMemoryBlockV2 {
    std::uint32_t capacity;
    std::uint32_t next;
    std::uint32_t prev;
    std::uint32_t reserved0;
    std::uint32_t reserved1;
    std::uint32_t length;
    std::uint8_t payload[1];
};
static_assert(offsetof(SharedMemoryBlockV2, length) == 20 && offsetof(SharedMemoryBlockV2, payload) == 24, "block layout");

constexpr std::uint32_t kSharedMemoryMagicV2 = 0x42434445;

inline std::size_t RingMappingSize(std::uint32_t blockSize, std::uint32_t queueSize)
{
    return static_cast<std::size_t>(queueSize) * (blockSize + 24u) + 32u;
}

inline std::size_t RingBlockOffset(std::uint32_t blockSize, std::uint32_t index)
{
    return 32u + static_cast<std::size_t>(index) * (blockSize + 24u);
}

// Object names of a ring: the base lower-cased, then the suffix.
std::string RingObjectName(const std::string& base, const char* suffix);

}  // namespace tremo
