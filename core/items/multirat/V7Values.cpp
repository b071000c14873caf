/*
 * Converts between calibration-file text and the compact numbers held in memory. Gains are 16-bit
 * words in steps of 1/32, and DC-DC levels are bytes in tenths of a volt. The list readers parse
 * to float, scale by 32 and truncate; the writers divide by 32 and format the result. Signed and
 * unsigned lists share the same int16 storage, so a list must be written with the counterpart of
 * the function that read it.
 */
#include "items/multirat/V7Values.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include <QByteArray>
#include <QLocale>

#include "common/TIniFile.h"
#include "items/common/CFileOverHeld.h"

namespace v7_values {

// Entries before firstScanIndex are not examined, so a zero there does not end the list. Without a
// later zero the full kFrequencies count is used.
int BlockCountOfFrequencies(const std::uint32_t* frequencies, int firstScanIndex)
{
    int used = kFrequencies;
    // The last entry needs no look: a zero there would give used = kFrequencies, which is already
    // the starting value.
    for (int i = firstScanIndex; i < kFrequencies - 1; ++i) {
        if (frequencies[i] == 0) {
            used = i + 1;
            break;
        }
    }
    // Rounds up, so a partly used block counts as a whole one.
    return (used + kBlockPoints - 1) / kBlockPoints;
}

std::string DcDcLevelText(std::uint8_t level)
{
    // Level 34 becomes "3.4V"; QByteArray::number uses a decimal point whatever the system locale.
    return QByteArray::number(level / 10.0, 'f', 1).toStdString() + "V";
}

bool ParseDcDcLevelText(const std::string& text, std::uint8_t* level)
{
    // Empty text or a lone unit letter counts as success and leaves *level unchanged, so the
    // caller must have set it beforehand.
    if (text.size() <= 1)
        return true;
    bool ok = false;
    // The last character is dropped without being checked, so text lacking the unit loses its
    // final digit.
    const double volts = QLocale::c().toDouble(QString::fromStdString(text.substr(0, text.size() - 1)).trimmed(), &ok);
    if (!ok || !std::isfinite(volts))
        return false;
    // Truncates rather than rounds: "3.45V" gives 34. A value too big for the byte keeps its low
    // eight bits, so "26V" gives 260 and stores 4.
    const double tenths = std::trunc(volts * 10.0);
    // Out-of-range values wrap into the 8-bit field as the file's integer would.
    const long long whole = tenths < -1e15 || tenths > 1e15 ? 0 : static_cast<long long>(tenths);
    *level = static_cast<std::uint8_t>(static_cast<unsigned long long>(whole) & 0xFFu);
    return true;
}

// Truncates toward zero and saturates: 1.5 gives 48, and 2000 would be 64000 but gives 32767.
std::int16_t ToQ5(float value)
{
    const float scaled = std::trunc(value * 32.0f);
    // Only NaN differs from itself; it must be caught before the cast, where converting it would
    // be undefined.
    if (!(scaled == scaled))
        return 0;
    if (scaled >= 32767.0f)
        return std::numeric_limits<std::int16_t>::max();
    if (scaled <= -32768.0f)
        return std::numeric_limits<std::int16_t>::min();
    return static_cast<std::int16_t>(scaled);
}

std::string ZeroList(int count)
{
    // A count of zero or less still yields "0", never an empty text.
    std::string text = "0";
    for (int i = 1; i < count; ++i)
        text += ",0";
    return text;
}

void ReadQ5List(TIniFile* file, const char* section, const std::string& key, const std::string& defaultText,
                std::int16_t* out, int count)
{
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    file->ParseFloatList(file->ReadString(section, key.c_str(), defaultText.c_str()).c_str(), values.data(), count);
    for (int i = 0; i < count; ++i)
        out[i] = ToQ5(values[static_cast<std::size_t>(i)]);
}

// Covers words up to 65535 by storing their bit pattern: 2000 scales to 64000 and is held as
// -1536. A value outside -32768 to 65535 after scaling fails the whole list instead of saturating.
bool ReadUnsignedQ5List(TIniFile* file, const char* section, const std::string& key, const std::string& defaultText,
                        std::int16_t* out, int count, std::string* outside)
{
    const std::string text = file->ReadString(section, key.c_str(), defaultText.c_str());
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    file->ParseFloatList(text.c_str(), values.data(), count);
    // Results collect here first, so a refused list leaves out untouched.
    std::vector<std::int16_t> words(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        const float scaled = std::trunc(values[static_cast<std::size_t>(i)] * 32.0f);
        std::int32_t word = 0;
        if (!(scaled == scaled)) {
            word = 0;
        } else if (scaled > 65535.0f || scaled < -32768.0f) {
            const std::vector<std::string> entries = CFileOverHeld::Entries(text);
            *outside = std::size_t(i) < entries.size() ? entries[std::size_t(i)] : text;
            return false;
        } else {
            word = static_cast<std::int32_t>(scaled);
        }
        words[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint32_t>(word) & 0xFFFFu));
    }
    std::copy(words.begin(), words.end(), out);
    return true;
}

void WriteUnsignedQ5List(TIniFile* file, const char* section, const std::string& key, const std::int16_t* values,
                         int count)
{
    std::vector<float> floats(static_cast<std::size_t>(count));
    // The cast to uint16 must come before the division: a held -1536 turns back into 64000 and is
    // written as 2000.
    for (int i = 0; i < count; ++i)
        floats[static_cast<std::size_t>(i)] = static_cast<float>(static_cast<std::uint16_t>(values[i])) / 32.0f;
    char* text = nullptr;
    file->FormatFloatList(&text, floats.data(), count, ',', 5);
    file->WriteString(section, key.c_str(), text);
}

void WriteQ5List(TIniFile* file, const char* section, const std::string& key, const std::int16_t* values, int count)
{
    std::vector<float> floats(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        floats[static_cast<std::size_t>(i)] = static_cast<float>(values[i]) / 32.0f;
    char* text = nullptr;
    // Five decimals suffice for an exact round trip, since one step of 1/32 is 0.03125.
    file->FormatFloatList(&text, floats.data(), count, ',', 5);
    file->WriteString(section, key.c_str(), text);
}

}  // namespace v7_values
