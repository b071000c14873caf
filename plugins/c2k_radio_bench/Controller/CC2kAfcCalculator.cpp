#include "Controller/CC2kAfcCalculator.h"

#include <cmath>

CC2kAfcCalculator::SResult CC2kAfcCalculator::Evaluate(std::int16_t d0, std::int16_t d1, double f0, double f1)
{
    SResult r;
    const int dacStep = int(d1) - int(d0);
    if (dacStep == 0 || f1 == f0 || !std::isfinite(f0) || !std::isfinite(f1))
        return r;
    const double x = double(d1) - double(dacStep) / (f1 - f0) * f1;
    const double rounded = std::trunc(x >= 0 ? x + 0.5 : x - 0.5);
    // Kept to 16 bits as the item holds it (40000 reads -25536); a value beyond any integer
    // keeps only its low bits of the saturated 64-bit value.
    constexpr double kLimit = 9.2e18;
    const std::int64_t whole = rounded >= kLimit ? std::int64_t(kLimit) : rounded <= -kLimit ? -std::int64_t(kLimit)
                                                                                              : std::int64_t(rounded);
    r.initAfcDac = static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(whole) & 0xFFFFu));
    r.slope = (f1 - f0) / double(dacStep) * kAfcSlopeFactor;
    r.valid = true;
    return r;
}

bool CC2kAfcCalculator::ReadError(const QString& text, double* error)
{
    bool ok = false;
    *error = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*error) && *error >= -2147483648.0 && *error <= 2147483647.0;
}

QString CC2kAfcCalculator::ErrorRangeText()
{
    return QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers from -2147483648 to "
                          "2147483647 Hz.");
}

CC2kAfcCalculator::SInputs CC2kAfcCalculator::ReadInputs(const QString& t0, const QString& t1, std::int16_t d0,
                                                         std::int16_t d1)
{
    SInputs in;
    const QString differentErrors =
        QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be different!");
    if (t0.isEmpty() || t1.isEmpty())
        in.refusal = QStringLiteral("Please both fill the value into the field \"Frequency Error 1\" and \"Frequency "
                                    "Error 2\" ");
    else if (t0 == t1) {
        in.refusal = differentErrors;
        in.isError = true;
    }
    // "abc" would read as 0 Hz and "nan" or "1e300" give no line at all: refused.
    else if (!ReadError(t0, &in.f0) || !ReadError(t1, &in.f1))
        in.refusal = ErrorRangeText();
    // Two texts that read as one number, or one DAC twice, give no line through the points.
    else if (d0 == d1)
        in.refusal = QStringLiteral("\"DAC1\" and \"DAC2\" must be different!");
    else if (in.f0 == in.f1)
        in.refusal = differentErrors;
    return in;
}
