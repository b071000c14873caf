#pragma once
// The AFC page's calculator: from the frequency errors f0 and f1 (Hz) measured at the DAC values
// d0 and d1, the DAC at which the error would be zero and the slope referred to a 900 MHz carrier
// (the uplink frequency in 100 kHz units, 0 taken as 1). Single-precision steps as the page
// always computed them; the initial DAC is rounded half away from zero.
#include <cstdint>

class CLteAfcCalculator {
public:
    struct SResult {
        bool valid = false;  // false when d0 equals d1 or f0 equals f1: no line through the points
        std::int16_t initAfcDac = 0;
        float slope = 0.0f;
        double slopeFactor = 0.0;
    };
    static SResult Evaluate(std::int16_t d0, std::int16_t d1, double f0, double f1, std::uint16_t ulFrequency);
};
