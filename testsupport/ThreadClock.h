#pragma once
// The processor time the calling thread has taken, in seconds. A test that compares the time of
// two runs of its own thread measures with it: time the thread waited for a processor while other
// programs ran is not counted, as a wall clock would count it.
#include <ctime>

inline double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}
