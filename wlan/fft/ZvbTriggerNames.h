#pragma once

#include <cstddef>

// The hardware events of either receive band that can trigger the chip's internal capture, in
// the order the capture dialog lists them.
inline constexpr std::size_t kIcapTriggerCount = 38;
extern const char* const g_IcapTriggerNames[kIcapTriggerCount];
