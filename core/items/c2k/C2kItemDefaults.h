#pragma once
// What every C2K item shares: how long a call to the target may take, how many band classes there
// are, and the default lists of their INI files.
#include "capability/CC2kCapability.h"
#include "items/common/CQuilDeviceCall.h"

inline constexpr int kC2kTimeoutMs = CQuilDeviceCall::kDefaultTimeoutMs;
inline constexpr int kC2kBands = CC2kCapability::kBandClassCount;

// Record forms of the two air interfaces, as sections name them.
inline const char* const kC2kAirNames[2] = {"1xRTT", "EVDO"};

inline constexpr const char* kC2kZeros8 = "0,0,0,0,0,0,0,0";
inline constexpr const char* kC2kZeros16 = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
inline constexpr const char* kC2kUarfcnKey = "Subband max uarfcn";
inline constexpr const char* kC2kTempKey = "Temperature celsius";
inline constexpr const char* kC2kUarfcnDefault =
    "65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535,65535";
