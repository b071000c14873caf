#pragma once

#include <string>

// Devices by interface class: the present members of a class are the entries of the folder
// ZVB_DEVICE_DIR/<class> (else /dev/zvb/<class>) in name order, each a device node or a link to
// one. A class name is one folder name: empty, ".", ".." or a name with "/" is no class.
class CZvbDeviceInterface
{
public:
    // The folder of a class's members; empty for a name that is no class.
    static std::string ClassFolder(const char* interfaceClass);
    // The device path of the member at index; false when the class has no such member.
    static bool MemberPath(const char* interfaceClass, int index, std::string& path);
};
