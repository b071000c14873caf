#include "items/multirat/V7Values.h"

#include <cmath>

#include <QByteArray>
#include <QLocale>

namespace v7_values {

int BlockCountOfFrequencies(const std::uint32_t* frequencies, int firstScanIndex)
{
    int used = kFrequencies;
    for (int i = firstScanIndex; i < kFrequencies - 1; ++i) {
        if (frequencies[i] == 0) {
            used = i + 1;
            break;
        }
    }
    return (used + kBlockPoints - 1) / kBlockPoints;
}

std::string DcDcLevelText(std::uint8_t level)
{
    return QByteArray::number(level / 10.0, 'f', 1).toStdString() + "V";
}

bool ParseDcDcLevelText(const std::string& text, std::uint8_t* level)
{
    if (text.size() <= 1)
        return true;
    bool ok = false;
    const double volts = QLocale::c().toDouble(QString::fromStdString(text.substr(0, text.size() - 1)).trimmed(), &ok);
    if (!ok || !std::isfinite(volts))
        return false;
    const double tenths = std::trunc(volts * 10.0);
    // Out-of-range values wrap into the 8-bit field as the file's integer would.
    const long long whole = tenths < -1e15 || tenths > 1e15 ? 0 : static_cast<long long>(tenths);
    *level = static_cast<std::uint8_t>(static_cast<unsigned long long>(whole) & 0xFFu);
    return true;
}

}  // namespace v7_values
