// Connect strings as scripts write them, parsed and applied to a device object (its link is
// opened but never started, so no port or shared memory is touched).
#include "TremoComm/ConnectString.h"
#include "TremoComm/DeviceObject.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // No COM ports: an AUTO port search looks at an empty tree.
    ::setenv("TREMO_SYSFS_ROOT", "/nonexistent-tremo-sysfs", 1);
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (const auto& [key, value] : tremo::ConnectString::Parse(text)) {
        if (key.find(';') != std::string::npos)
            __builtin_trap();
        tremo::ConnectString::DecimalValue(value);
    }
    tremo::DeviceObject device;
    device.connect(text);
    return 0;
}
