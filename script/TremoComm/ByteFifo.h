#pragma once
// Single-producer, single-consumer byte ring between two stages: writes block while the ring
// is full, reads wait with a time-out. It holds at most capacity - 1 bytes. Reset closes it
// and wakes every blocked caller; Allocate opens it again.
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>

namespace tremo {

class ByteFifo {
public:
    ByteFifo() = default;
    ~ByteFifo();
    ByteFifo(const ByteFifo&) = delete;
    ByteFifo& operator=(const ByteFifo&) = delete;

    void Reset();
    bool Allocate(int size);
    bool IsFull();
    bool IsEmpty();
    bool Write(const std::uint8_t* data, int length);
    // True as soon as count bytes are held; false after timeoutMs or once closed.
    bool WaitFor(int count, int timeoutMs);
    // Up to length bytes; 0 on time-out or when closed. timeoutMs -1 waits for ever.
    int Read(std::uint8_t* destination, int length, int timeoutMs);
    int TryRead(std::uint8_t* destination, int length);
    int Count();
    bool IsOpen();

private:
    int CountLocked() const;
    int FreeLocked() const { return m_capacity - 1 - CountLocked(); }
    void RestartRateSample();

    std::unique_ptr<std::uint8_t[]> m_buffer;
    int m_capacity = 0;
    int m_readPos = -1;
    int m_writePos = -1;
    int m_writtenSinceSample = 0;
    std::uint64_t m_sampleTick = 0;
    bool m_highRate = false;
    int m_highWater = 0;
    std::condition_variable m_data;
    std::condition_variable m_space;
    std::mutex m_lock;
    bool m_open = false;
};

}  // namespace tremo
