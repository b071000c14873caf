#pragma once
// Whether a wall-clock figure of a host run (its longest stall) can be judged: the cores this
// test may run on against the machine's load over the last minute. A window's stall says nothing
// about the program while more threads want to run than there are cores.
#include <sched.h>

#include <cstdio>
#include <string>

namespace hostload {

inline bool TheMachineIsOverloaded(std::string* why)
{
    cpu_set_t cores;
    CPU_ZERO(&cores);
    const int count = sched_getaffinity(0, sizeof cores, &cores) == 0 ? CPU_COUNT(&cores) : 1;
    double load = 0;
    if (FILE* file = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(file, "%lf", &load) != 1)
            load = 0;
        std::fclose(file);
    }
    *why = "load average " + std::to_string(load) + " on " + std::to_string(count) + " cores";
    return load > count;
}

}  // namespace hostload
