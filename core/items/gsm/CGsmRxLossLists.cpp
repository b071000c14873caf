#include "items/gsm/CGsmRxLossLists.h"

#include <cmath>
#include <limits>

#include <QString>

#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"

std::int8_t CGsmRxLossLists::DbToLoss(double db)
{
    const double scaled = std::trunc(db * 8.0);
    if (std::isnan(scaled))
        return 0;
    // The target keeps the low 8 bits of the value; a value beyond any integer (a wild file)
    // must not reach an undefined conversion on the way there.
    std::int64_t whole = 0;
    if (scaled >= 9.2e18)
        whole = std::numeric_limits<std::int64_t>::max();
    else if (scaled <= -9.2e18)
        whole = std::numeric_limits<std::int64_t>::min();
    else
        whole = static_cast<std::int64_t>(scaled);
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(static_cast<std::uint64_t>(whole) & 0xFFu));
}

std::string CGsmRxLossLists::LossText(std::int8_t loss, int decimals)
{
    return QString::number(loss * 0.125, 'f', decimals).toStdString();
}

void CGsmRxLossLists::ParseArfcns(const std::string& text, std::int16_t out[kEntries])
{
    for (int k = 0; k < kEntries; ++k)
        out[k] = kArfcnTerminator;
    ParseShortList(text.c_str(), out, kEntries);
    out[kEntries - 1] = kArfcnTerminator;
}

void CGsmRxLossLists::ParseLosses(const std::string& text, std::int8_t out[kEntries])
{
    double values[kEntries] = {};
    ParseDoubleList(text.c_str(), values, kEntries);
    for (int k = 0; k < kEntries; ++k)
        out[k] = DbToLoss(values[k]);
    out[kEntries - 1] = 0;
}

std::string CGsmRxLossLists::FormatArfcns(const std::int16_t values[kEntries])
{
    return CCalItemConventions::JoinList(values, kFileValues);
}

std::string CGsmRxLossLists::FormatLosses(const std::int8_t values[kEntries], int decimals)
{
    double db[kFileValues];
    for (int k = 0; k < kFileValues; ++k)
        db[k] = values[k] * 0.125;
    return CCalItemConventions::JoinList(db, kFileValues, decimals);
}

bool CGsmRxLossLists::AnySupportedSection(TIniFile* file, const bool supported[QUIL_GSM_BAND_COUNT],
                                          const char* const sections[QUIL_GSM_BAND_COUNT])
{
    if (file == nullptr)
        return false;
    for (int band = 0; band < QUIL_GSM_BAND_COUNT; ++band) {
        if (supported[band] && file->SectionExists(sections[band]))
            return true;
    }
    return false;
}
