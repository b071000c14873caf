#pragma once
// Whether a wall-clock figure of a host run (its longest stall) can be judged: the cores this
// test may run on against the machine's load over the last minute. A window's stall says nothing
// about the program while more threads want to run than there are cores.
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define QUIL_HOST_TEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(QUIL_SANITIZED_PROGRAMS)
#define QUIL_HOST_TEST_SANITIZED 1
#endif

namespace hostload {

// Whether the stall figures of this build are the run build's (QuilHost is built as the test is):
// an optimised build without AddressSanitizer.
constexpr bool kJudgesTheStallLimit =
#if defined(__OPTIMIZE__) && !defined(QUIL_HOST_TEST_SANITIZED)
    true;
#else
    false;
#endif

inline bool TheMachineIsOverloaded(std::string* why)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    // The load over the last minute lags behind a test run that has just filled every core, so
    // the threads that want to run right now ("running/total", this one included) count too.
    double load = 0;
    int running = 0;
    int total = 0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf %*f %*f %d/%d", &load, &running, &total) < 1)
            load = 0;
        std::fclose(file);
    }
    *why = "load average " + std::to_string(load) + " and " + std::to_string(running) + " threads running on " +
           std::to_string(count) + " cores";
    return load > count || running - 1 > count;
}

// The check again once the runs are over and their figure is over the limit: a machine that
// became overloaded while they ran held the window up as much as the program did.
inline bool TheMachineWasOverloaded(std::string* why)
{
    if (!TheMachineIsOverloaded(why))
        return false;
    *why += " after the runs";
    return true;
}

// The longest stalls of a scripted run: `oneRun` gives one run's longest stall in ms, or -1 when
// the run did not get through. A busy moment can only lengthen a stall, never shorten it, so a
// first run within `limitMs` decides alone; one over it is followed by two more, and the middle
// of the three decides. Returns the figures sorted (the middle one is the verdict), or an empty
// list once a run has failed.
inline std::vector<int> StallRuns(int limitMs, const std::function<int()>& oneRun)
{
    std::vector<int> stalls;
    for (int run = 0; run < 3; ++run) {
        const int stall = oneRun();
        if (stall < 0)
            return {};
        stalls.push_back(stall);
        if (run == 0 && stall <= limitMs)
            break;
    }
    std::sort(stalls.begin(), stalls.end());
    return stalls;
}

// Whether a host run with `--stall-limit` went well: exit 0, or 9 (the wall-clock stall was over
// the limit) where the wall clock cannot be judged: in a build whose figures are not the run
// build's, or on a machine that was overloaded.
inline bool TheStallRunPassed(int code)
{
    std::string why;
    return code == 0 || (code == 9 && (!kJudgesTheStallLimit || TheMachineWasOverloaded(&why)));
}

}  // namespace hostload
