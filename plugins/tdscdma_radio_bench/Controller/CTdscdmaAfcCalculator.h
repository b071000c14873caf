#pragma once
// The AFC page's calculator: the initial AFC DAC and the slope from two DAC values and the
// frequency errors the engineer measured at them. The line through the two points gives the
// DAC of zero frequency error; the slope factor is Hz per DAC step scaled from the carrier
// (UARFCN / 5 MHz) to 900 MHz, and is stored as the 16-bit word 4096 / factor, from which the
// slope shown is 4096 / word in single precision.
#include <cstdint>

#include <QString>

class CTdscdmaAfcCalculator {
public:
    struct SInput {
        std::int16_t dac1 = 0;
        std::int16_t dac2 = 0;
        QString freqError1;  // Hz, as typed (a text that is no number counts as 0)
        QString freqError2;
        std::uint16_t uarfcn = 0;
    };
    struct SOutput {
        std::int16_t initAfcDac = 0;
        std::uint16_t slopeWord = 0;
        float slope = 0;
        double slopeFactor = 0;
    };
    enum class EOutcome {
        Calculated,
        MissingInput,     // a frequency error left empty (warning)
        SameErrorText,    // the two texts are the same (error)
        Refused,          // no line through the points (warning, the reason in the message)
    };
    // Computes *out (its slope factor logged), or tells in *message why nothing is computed; *out
    // is then untouched.
    static EOutcome Calculate(const SInput& in, SOutput* out, QString* message);

    // The slope the page's box takes of an entered one where the handset keeps its AFC data in the
    // TD-SCDMA record: that of the record's 16-bit word a Write makes of it (within the box's
    // limits); the word 0, no slope, shows at the box's maximum.
    static double KeptSlope(double slope, double minimum, double maximum);

    static QString MissingInputText();
    static QString SameErrorText();
};
