#pragma once
// A named event shared between processes: a process-shared mutex and condition variable in a
// shared region. Manual-reset events stay set until reset; auto-reset events release one wait.
// A wait may also end by a local stop flag, whose setter pokes the event.
#include "winapi/SharedRegion.h"

#include <atomic>
#include <string>

namespace tremo {

class SharedEvent {
public:
    enum WaitResult { kTimeout = 0, kSignalled = 1, kStopped = 2 };

    bool Open(const std::string& name, bool manualReset);
    void Close() { m_region.Close(); }
    bool IsOpen() const { return m_region.Data() != nullptr; }
    // Why the last Open failed (the object's name and the reason), when its region said.
    const std::string& LastError() const { return m_region.LastError(); }

    void Set();
    void Reset();
    // timeoutMs < 0 waits for ever.
    WaitResult Wait(int timeoutMs, const std::atomic<bool>* stop = nullptr);
    // Wakes the waiters so that they look at their stop flags.
    void Poke();

private:
    SharedRegion m_region;
};

}  // namespace tremo
