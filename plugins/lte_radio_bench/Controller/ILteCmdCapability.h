#pragma once
// What the LTE request builders ask of the target's capability: the CA configuration offset of a
// band (generation V1), the RX path mask and eLNA modes of a V5 route, and whether a V7 receive
// route is a type-2 route (IRxRouteTypeV7). The core hands the
// builders its capability accessor; without one the offset is 0 and no route is type 2.
#include <cstdint>

#include "framework/v7/CMultiRatCmdBuilderV7.h"

class ILteCmdCapability : public IRxRouteTypeV7 {
public:
    // The band's CA configuration offset, 255 when the band has none; 0 when the capability
    // cannot be read.
    virtual int GetCaConfigOffset(int band) = 0;

    // The path mask the target's route table gives the band's route (bit k: RX path k), 0 when
    // the table has no entry for it.
    virtual std::uint16_t GetRxPathTableMask(int band, int route)
    {
        (void)band;
        (void)route;
        return 0;
    }
    // The eLNA mode number (0 to 5) of a V5 route's main or diversity path; 0 when unknown.
    virtual std::uint8_t GetRxRouteElnaModeV5(std::uint16_t route, bool isDiv)
    {
        (void)route;
        (void)isDiv;
        return 0;
    }

    // True when the band's RSSI is measured in two passes (main, then diversity antenna).
    virtual bool IsRssiTwoPassBand(int band)
    {
        (void)band;
        return false;
    }

    // Turns an antenna request (bit 0: first path, bit 1: second path) into the route's RX
    // path mask: the positions of the lowest and the next set bit of the table mask stand for
    // the first and second path (0 when missing), so a route without an entry gives bit 0.
    std::uint16_t GetRxPathMask(int band, int route, std::uint16_t request)
    {
        const std::uint16_t table = GetRxPathTableMask(band, route);
        int first = -1;
        int second = -1;
        for (int bit = 0; bit < 16; ++bit) {
            if ((table & (1u << bit)) == 0)
                continue;
            if (first < 0)
                first = bit;
            else if (second < 0)
                second = bit;
        }
        std::uint16_t mask = 0;
        if ((request & 1u) != 0)
            mask = static_cast<std::uint16_t>(mask | (1u << (first < 0 ? 0 : first)));
        if ((request & 2u) != 0)
            mask = static_cast<std::uint16_t>(mask | (1u << (second < 0 ? 0 : second)));
        return mask;
    }
};
