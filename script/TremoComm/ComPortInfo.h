#pragma once
#include <cstdint>
#include <string>

namespace tremo {

// One enumerated COM port.
struct ComPortInfo {
    std::int32_t comNumber = 0;
    std::string displayName;
    // "USB\VID_xxxx&PID_yyyy&REV_rrrr&MI_zz" for USB ports.
    std::string hardwareId;
    // The kernel driver's name.
    std::string service;
};

}  // namespace tremo
