#pragma once
// The present COM ports, from /sys/class/tty (TREMO_SYSFS_ROOT replaces /sys): a tty is COM n
// when QUIL_COM<n> names its device node, or when it is ttyS<n-1>; it is present while that
// node exists. A QUIL_COM<n> path whose file name is the tty's name counts as its node too
// (a link that follows a port which may come and go). USB vendor, product, revision and interface numbers make its hardware ID.
#include "TremoComm/ComPortInfo.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace tremo {

class ComPortEnumerator {
public:
    // What sysfs holds of one tty, read as it is before any of it is judged.
    struct SysfsTty {
        std::string name;  // the entry of class/tty
        bool hasDevice = false;
        bool hasType = false;
        std::string type;  // the text of "type"
        // The attribute files (bInterfaceNumber, idVendor, idProduct, bcdDevice, product) of the
        // device's folder and of up to three folders above it, nearest first: name -> text.
        std::vector<std::map<std::string, std::string>> levels;
        std::string driver;  // the name of the driver folder "device/driver" leads to
    };

    // Clears the list, then appends the ports in COM number order.
    static bool EnumeratePorts(std::vector<ComPortInfo>& ports);
    static bool PortExists(int comNumber);

    // One environment entry "QUIL_COM<n>=<node>" into the node -> COM number map; other entries
    // are passed over.
    static void AddConfiguredPort(const char* entry, std::map<std::string, int>& configured);
    // The port a tty makes; false when it is none (no device, an empty UART slot, no COM number
    // or a node that nodeExists denies).
    static bool PortOf(const SysfsTty& tty, const std::map<std::string, int>& configured,
                       const std::function<bool(const std::string&)>& nodeExists, ComPortInfo& info);
};

}  // namespace tremo
