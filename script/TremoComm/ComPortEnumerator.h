#pragma once
// The present COM ports, from /sys/class/tty (TREMO_SYSFS_ROOT replaces /sys): a tty is COM n
// when QUIL_COM<n> names its device node, or when it is ttyS<n-1>; it is present while that
// node exists. A QUIL_COM<n> path whose file name is the tty's name counts as its node too
// (a link that follows a port which may come and go). USB vendor, product, revision and interface numbers make its hardware ID.
#include "TremoComm/ComPortInfo.h"

#include <vector>

namespace tremo {

class ComPortEnumerator {
public:
    // Clears the list, then appends the ports in COM number order.
    static bool EnumeratePorts(std::vector<ComPortInfo>& ports);
    static bool PortExists(int comNumber);
};

}  // namespace tremo
