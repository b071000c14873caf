#pragma once

#include <string>

// Network adapter discovery: the network interfaces of /sys/class/net (ZVB_SYSFS_ROOT replaces
// /sys) whose device's vendor and device IDs form a hardware ID that contains the accepted one.
class CZvbNetAdapters
{
public:
    struct SAdapter
    {
        std::string name;        // the interface, e.g. wlan0
        std::string hardwareId;  // "USB\VID_xxxx&PID_yyyy" of the accepted list that matched
        std::string deviceFile;  // the adapter's device interface
    };

    // The one hardware ID the library accepts: the USB adapter of the Nauv family.
    static const char* AcceptedHardwareId();
    // The hardware ID text of a vendor and device ID ("USB\VID_%04X&PID_%04X").
    static std::string HardwareId(unsigned vendor, unsigned device);
    // Whether the texts of an interface's device attributes "vendor" and "device" (hexadecimal
    // words of at most 16 bits) form a hardware ID that contains the accepted one.
    static bool IsAcceptedDevice(const std::string& vendorText, const std::string& deviceText);
    // The first interface in name order that matches while deviceFile exists; false when none.
    static bool Find(const std::string& deviceFile, SAdapter& adapter);
    // The 520-byte adapter record: description, hardware ID, instance, friendly name, device
    // file, instance ID.
    static void FillRecord(const SAdapter& adapter, unsigned char record[520]);
};
