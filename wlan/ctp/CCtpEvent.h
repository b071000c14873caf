#pragma once

#include <condition_variable>
#include <mutex>

// An event of the serial adapter stack (a Windows event object): manual-reset events stay set
// until reset, auto-reset events release one waiter and clear themselves.
class CCtpEvent
{
public:
    explicit CCtpEvent(bool manualReset) : m_manualReset(manualReset) {}
    CCtpEvent(const CCtpEvent&) = delete;
    CCtpEvent& operator=(const CCtpEvent&) = delete;

    void Set();
    void Reset();
    // True when the event was set within timeoutMs.
    bool Wait(int timeoutMs);
    bool IsSet();

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    bool m_set = false;
    const bool m_manualReset;
};
