#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

// Zero-filled blocks, aligned for any record. From 16 KiB on, a block is mapped straight from
// the system, so a page of it takes memory only once something on it is written. calloc gives
// no such promise: once the allocator has raised its own threshold for mapping (it does when a
// mapped block is freed), calloc serves large blocks from the heap and writes every byte. Builds
// that check memory accesses map them too and keep them under the checker's eye: the header in
// front and a guard of at least a page after the end are poisoned, so a stray access just
// outside the records is reported, and an access after the block is freed faults on the unmapped
// pages. The leak checker does not look into mapped blocks: records keep no pointers to heap
// memory. Null when there is no memory.
void* QuilAllocZeroed(std::size_t bytes);
// The same with the choice made by the caller: mapped, or from calloc.
void* QuilAllocZeroedBlock(std::size_t bytes, bool mapped);
void QuilFreeZeroed(void* block) noexcept;
// Where records may start: the blocks keep their bookkeeping in front of that.
constexpr std::size_t kZeroedAlignment = 16;

// A fixed number of records that start as zero: the storage of an item's data for every route,
// band or block the largest target could report. Most targets fill a small part of it, so the
// zeros take memory only where records are written. (A std::vector of n value-initialised
// records writes every byte at once, and a back-up of a handset would hold tens of MiB of zeros
// for the routes it does not have.)
template <typename T>
class TZeroedArray {
    // All-zero bytes are the value-initialised record only for plain records.
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>,
                  "records of a zeroed array are plain data");
    static_assert(alignof(T) <= kZeroedAlignment, "records of a zeroed array fit its alignment");

public:
    TZeroedArray() : TZeroedArray(0) {}
    explicit TZeroedArray(std::size_t count) : m_data(Allocate(count)), m_size(count) {}
    ~TZeroedArray() { QuilFreeZeroed(m_data); }

    TZeroedArray(const TZeroedArray&) = delete;
    TZeroedArray& operator=(const TZeroedArray&) = delete;
    TZeroedArray(TZeroedArray&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
    {
    }
    TZeroedArray& operator=(TZeroedArray&& other) noexcept
    {
        std::swap(m_data, other.m_data);
        std::swap(m_size, other.m_size);
        return *this;
    }

    T& operator[](std::size_t index) { return m_data[index]; }
    const T& operator[](std::size_t index) const { return m_data[index]; }
    T& at(std::size_t index) { return m_data[Checked(index)]; }
    const T& at(std::size_t index) const { return m_data[Checked(index)]; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

private:
    static T* Allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T) / 2)
            throw std::bad_alloc();
        void* block = QuilAllocZeroed((count == 0 ? 1 : count) * sizeof(T));
        if (!block)
            throw std::bad_alloc();
        return static_cast<T*>(block);
    }
    std::size_t Checked(std::size_t index) const
    {
        if (index >= m_size)
            throw std::out_of_range("TZeroedArray::at");
        return index;
    }

    T* m_data;
    std::size_t m_size;
};

// One such record (a large block of stores) owned like a std::unique_ptr; the type may be
// incomplete where the pointer is declared.
struct SZeroedFree {
    void operator()(void* block) const noexcept { QuilFreeZeroed(block); }
};
template <typename T>
using TZeroedPtr = std::unique_ptr<T, SZeroedFree>;

template <typename T>
TZeroedPtr<T> MakeZeroed()
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>,
                  "a zeroed record is plain data");
    static_assert(alignof(T) <= kZeroedAlignment, "a zeroed record fits the blocks' alignment");
    void* block = QuilAllocZeroed(sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return TZeroedPtr<T>(static_cast<T*>(block));
}
