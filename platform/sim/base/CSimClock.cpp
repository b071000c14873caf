#include "sim/base/CSimClock.h"

#include <atomic>
#include <chrono>

namespace {

std::atomic<long long> g_offsetMs{0};

}  // namespace

long long CSimClock::NowMs()
{
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count() + g_offsetMs.load();
}

void CSimClock::Advance(int ms)
{
    if (ms > 0)
        g_offsetMs += ms;
}
