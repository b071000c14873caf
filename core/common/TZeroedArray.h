#pragma once

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

// A fixed number of records that start as zero: the storage of an item's data for every route,
// band or block the largest target could report. Most targets fill a small part of it, so the
// zeros come from calloc, whose large blocks are fresh pages of the system: a page takes memory
// only once a record on it is written. (A std::vector of n value-initialised records writes
// every byte at once, and a back-up of a handset would hold tens of MiB of zeros for the
// routes it does not have.)
template <typename T>
class TZeroedArray {
    // All-zero bytes are the value-initialised record only for plain records.
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>,
                  "records of a zeroed array are plain data");

public:
    TZeroedArray() : TZeroedArray(0) {}
    explicit TZeroedArray(std::size_t count)
        : m_data(static_cast<T*>(std::calloc(count == 0 ? 1 : count, sizeof(T)))), m_size(count)
    {
        if (!m_data)
            throw std::bad_alloc();
    }
    ~TZeroedArray() { std::free(m_data); }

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
    void operator()(void* block) const noexcept { std::free(block); }
};
template <typename T>
using TZeroedPtr = std::unique_ptr<T, SZeroedFree>;

template <typename T>
TZeroedPtr<T> MakeZeroed()
{
    static_assert(std::is_trivially_default_constructible_v<T> && std::is_trivially_copyable_v<T>,
                  "a zeroed record is plain data");
    void* block = std::calloc(1, sizeof(T));
    if (!block)
        throw std::bad_alloc();
    return TZeroedPtr<T>(static_cast<T*>(block));
}
