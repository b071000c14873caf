#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <type_traits>

// A fixed number of records that start as all-zero bytes, taken from the allocator in one
// zero-filled block. The capture model holds about 22 MB of such buffers; value-initialising
// them record by record cost more than most captures that fill them, while a large zero-filled
// block comes fresh from the system and takes memory only where a capture writes. Only for
// records whose value-initialised form is all-zero bytes (integers, doubles of 0.0).
template <typename T>
class TZvbZeroedBuffer
{
    static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>,
                  "records of a zeroed buffer are plain data");
    static_assert(alignof(T) <= alignof(std::max_align_t), "records of a zeroed buffer fit the allocator's alignment");

public:
    // calloc checks count * sizeof(T) for overflow itself.
    explicit TZvbZeroedBuffer(std::size_t count)
        : m_data(static_cast<T*>(std::calloc(count == 0 ? 1 : count, sizeof(T)))), m_size(count)
    {
        if (!m_data)
            throw std::bad_alloc();
    }
    ~TZvbZeroedBuffer() { std::free(m_data); }
    TZvbZeroedBuffer(const TZvbZeroedBuffer&) = delete;
    TZvbZeroedBuffer& operator=(const TZvbZeroedBuffer&) = delete;

    T& operator[](std::size_t index) { return m_data[index]; }
    const T& operator[](std::size_t index) const { return m_data[index]; }
    T* data() { return m_data; }
    const T* data() const { return m_data; }
    std::size_t size() const { return m_size; }
    T* begin() { return m_data; }
    T* end() { return m_data + m_size; }
    const T* begin() const { return m_data; }
    const T* end() const { return m_data + m_size; }

private:
    T* m_data;
    std::size_t m_size;
};
