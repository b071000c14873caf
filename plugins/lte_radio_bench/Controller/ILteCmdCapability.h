#pragma once
// What the LTE request builders ask of the target's capability: the CA configuration offset of a
// band (generation V1) and whether a V7 receive route is a type-2 route. The core hands the
// builders its capability accessor; without one the offset is 0 and no route is type 2.
#include <cstdint>

class ILteCmdCapability {
public:
    virtual ~ILteCmdCapability() = default;
    // The band's CA configuration offset, 255 when the band has none; 0 when the capability
    // cannot be read.
    virtual int GetCaConfigOffset(int band) = 0;
    // True for a type-2 (two-path) V7 receive route.
    virtual bool GetRxRouteTypeV7(std::uint16_t route) = 0;
};
