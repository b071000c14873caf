#include "Controller/CTdscdmaAfcCalculator.h"

#include "Controller/CTdscdmaCoreCmdBuilder.h"
#include "Controller/CTdscdmaDataModelResponseBuilder.h"
#include "Controller/TdscdmaLogging.h"

#include <cmath>

namespace {

// A frequency error: a finite number within the 32 bits a measured error has.
bool TdsAfcNumber(const QString& text, double* value)
{
    bool ok = false;
    *value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(*value) && *value >= -2147483648.0 && *value <= 2147483647.0;
}

// Truncated to 32 bits, then the low 16; false when the value does not fit 32 bits.
bool TdsAfcLow16(double v, std::uint16_t* word)
{
    const double t = std::trunc(v);
    if (!(t >= -2147483648.0 && t <= 2147483647.0))
        return false;
    *word = static_cast<std::uint16_t>(static_cast<std::uint32_t>(static_cast<std::int32_t>(t)) & 0xFFFFu);
    return true;
}

}  // namespace

QString CTdscdmaAfcCalculator::MissingInputText()
{
    return QStringLiteral("Please both fill the value into the field \"Frequency Error 1\" and \"Frequency Error 2\" ");
}

QString CTdscdmaAfcCalculator::SameErrorText()
{
    return QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be different!");
}

CTdscdmaAfcCalculator::EOutcome CTdscdmaAfcCalculator::Calculate(const SInput& in, SOutput* out, QString* message)
{
    if (in.freqError1.isEmpty() || in.freqError2.isEmpty()) {
        *message = MissingInputText();
        return EOutcome::MissingInput;
    }
    if (in.freqError1 == in.freqError2) {
        *message = SameErrorText();
        return EOutcome::SameErrorText;
    }
    // "abc" would read as 0 Hz, and "nan" or "1e300" give no line or a slope beyond its field.
    double f1 = 0;
    double f2 = 0;
    if (!TdsAfcNumber(in.freqError1, &f1) || !TdsAfcNumber(in.freqError2, &f2)) {
        *message = QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be numbers from -2147483648 "
                                  "to 2147483647 Hz.");
        return EOutcome::Refused;
    }
    const int deltaDac = int(in.dac2) - int(in.dac1);
    const double deltaF = f2 - f1;
    // Without two distinct points there is no line, and no carrier no scaling.
    if (deltaDac == 0) {
        *message = QStringLiteral("\"AFC DAC1\" and \"AFC DAC2\" must be different!");
        return EOutcome::Refused;
    }
    if (deltaF == 0) {
        *message = QStringLiteral("The two frequency errors must be different numbers!");
        return EOutcome::Refused;
    }
    if (in.uarfcn == 0) {
        *message = QStringLiteral("The UARFCN must not be 0!");
        return EOutcome::Refused;
    }
    const double x = double(in.dac2) - (double(deltaDac) / deltaF) * f2;
    const float xf = static_cast<float>(x);
    const float rounded = static_cast<float>(xf >= 0 ? double(xf) + 0.5 : double(xf) - 0.5);
    std::uint16_t initWord = 0;
    const double factor = (deltaF / double(deltaDac)) / (double(in.uarfcn) / 5.0) * 900.0;
    std::uint16_t slopeWord = 0;
    if (!TdsAfcLow16(double(rounded), &initWord) || !TdsAfcLow16(4096.0 / factor, &slopeWord) || slopeWord == 0) {
        *message = QStringLiteral("The measured slope is out of range: please measure again with other DAC values.");
        return EOutcome::Refused;
    }
    out->initAfcDac = static_cast<std::int16_t>(initWord);
    out->slopeWord = slopeWord;
    out->slope = static_cast<float>(4096.0 / double(slopeWord));
    out->slopeFactor = factor;
    qCDebug(lcTdscdmaBenchCore).noquote()
        << QStringLiteral("[CTdscdmaAfcDockWidget] CTdscdmaAfcDockWidget::Evaluate==== >afcSlopeFactor[%1]")
               .arg(out->slopeFactor, 0, 'f', 6);
    return EOutcome::Calculated;
}

double CTdscdmaAfcCalculator::KeptSlope(double slope, double minimum, double maximum)
{
    const std::uint16_t word = CTdscdmaCoreCmdBuilder::KeptSlopeWord(float(slope), minimum, maximum);
    return word == 0 ? maximum : CTdscdmaDataModelResponseBuilder::SlopeText(word).toDouble();
}
