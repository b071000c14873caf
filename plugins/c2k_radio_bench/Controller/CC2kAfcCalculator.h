#pragma once
// The AFC page's calculator: the straight line through (DAC1, error 1) and (DAC2, error 2)
// gives the initial AFC DAC (where the error is zero, rounded half away from zero and kept to
// 16 bits as the item holds it) and the slope in Hz per DAC step times the slope factor.
#include <cstdint>

#include <QString>

class CC2kAfcCalculator {
public:
    static constexpr double kAfcSlopeFactor = 1.0758858126524171;

    struct SResult {
        bool valid = false;  // false: equal DACs or equal errors, no line through the points
        std::int16_t initAfcDac = 0;
        double slope = 0;
    };
    static SResult Evaluate(std::int16_t d0, std::int16_t d1, double f0, double f1);
    // A frequency error as the calculator takes it: a finite number within the 32 bits a
    // measured error has; false for anything else ("abc", "nan", "1e300").
    static bool ReadError(const QString& text, double* error);
    static QString ErrorRangeText();

    // The page's inputs, checked in the order the page tells them: both error texts given and
    // different, each a number ReadError takes, the two DACs different and the two errors
    // different numbers. Refused, `refusal` says why (an error when the texts are the same,
    // else a warning); taken, f0 and f1 hold the errors.
    struct SInputs {
        QString refusal;
        bool isError = false;
        double f0 = 0;
        double f1 = 0;
    };
    static SInputs ReadInputs(const QString& t0, const QString& t1, std::int16_t d0, std::int16_t d1);
};
