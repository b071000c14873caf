#pragma once
// What the LTE plug-in reads of the target's LTE capability beyond the shared accessors: band,
// CA and MIPI look-ups over the capability record and the CA band information, for the page
// model updates. Like its base it is a view of the process-wide caches and keeps no state.
#include <cstdint>

#include "capability/CLteCapability.h"

class CLteModelCapability : public CLteCapability {
public:
    // A band without uplink (left out of the uplink band lists).
    bool IsSupportBand(int band) const;
    bool IsCsrSupported() const;
    bool IsCaComboSupported() const;
    bool IsUl256QamSupported() const;
    std::uint8_t GetTxCcNum() const;  // 0 .. 3; 3 when the target does not say
    bool IsFilterModeSupportByBand(std::uint8_t band) const;
    bool IsHrmModeSupportByBand(std::uint8_t band) const;
    bool IsMipiBand(std::uint8_t band) const;

    // CA band information: 1 RX settings select a VCO, 2 an SRX, 0 neither (or unavailable).
    int GetRxSettingType() const;
    bool GetCaBandEntry(std::uint8_t out[12], std::uint8_t band) const;
    bool GetCaComboIndexesByBand(std::uint8_t out[15], std::uint8_t band) const;
    bool GetCaComboEntry(std::uint8_t out[16], int index) const;
    static constexpr int kCaComboCapacity = 107;  // combinations the CA band information holds
    // The combination elements (6 bytes each, at most 15) of a band's category 0..3.
    bool GetCaBandCombinationList(std::uint8_t band, int category, int* value, int* count,
                                  std::uint8_t entries[15][6]) const;

    // The eLNA mode (0..5) and gain type of a V5 route's main or diversity path, as the last
    // V5 route read recorded them; 0 for a route it did not record.
    static std::uint8_t GetRxRouteElnaModeV5(std::uint16_t route, bool isDiv);
    static std::uint8_t GetRxRouteGainTypeV5(std::uint16_t route, bool isDiv);

    // The multi-RAT AFC DAC maximum and initial DAC, each with its valid flag.
    static bool IsAfcDacMaxValid();
    static std::uint16_t GetAfcDacMax();
    static bool IsInitAfcDacValid();
    static std::uint16_t GetInitAfcDac();

};
