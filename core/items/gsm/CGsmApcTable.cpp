#include "items/gsm/CGsmApcTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CalItemHelpers.h"
#include "items/gsm/GsmItemTexts.h"

namespace {

constexpr int kFileDecimals = 5;
constexpr double kTableFactorScale = 16384.0;
constexpr double kTableDbScale = 8.0;
constexpr double kTableDbZero = 4096.0;
// What a handset may hold for a subband without a max ARFCN; the item shows it as -1.
constexpr std::int16_t kHeldNoMaxArfcn = 0x7FFF;

}  // namespace

int CGsmApcTable::FirstPowerControlLevel(int band)
{
    return band == 1 || band == 2 ? 5 : 0;
}

std::uint32_t CGsmApcTable::Bits(std::uint32_t word, int first, int count)
{
    return (word >> first) & ((1u << count) - 1u);
}

void CGsmApcTable::RepeatLastPowerLevel(int band, QUIL_GsmRampTable* table)
{
    if (band == 1 || band == 2)
        table->txPowerLevel[15] = table->txPowerLevel[14];
}

void CGsmApcTable::Prepare(int band, std::uint32_t levelWord, QUIL_GsmRampTable* table, std::uint16_t heldMaxArfcn)
{
    RepeatLastPowerLevel(band, table);
    table->levelWord = levelWord;
    for (int k = 0; k < QUIL_GSM_APC_SUBBANDS; ++k) {
        QUIL_GsmApcSubband& subband = table->subbands[k];
        subband.midLevel = static_cast<std::uint16_t>(ApcLevelToTargetValue(band, static_cast<short>(subband.midLevel)));
        if ((heldMaxArfcn >> k & 1u) != 0 && subband.maxArfcn == -1)
            subband.maxArfcn = kHeldNoMaxArfcn;
    }
    table->subbands[QUIL_GSM_APC_SUBBANDS - 1].midLevel = static_cast<std::uint16_t>(table->txAfcDacOffset);
}

void CGsmApcTable::Restore(int band, QUIL_GsmRampTable* table, std::uint16_t heldMaxArfcn)
{
    table->levelWord = Bits(table->levelWord, 0, 8);
    for (int k = 0; k < QUIL_GSM_APC_SUBBANDS; ++k) {
        QUIL_GsmApcSubband& subband = table->subbands[k];
        subband.midLevel = static_cast<std::uint16_t>(ApcTargetValueToLevel(band, subband.midLevel));
        if ((heldMaxArfcn >> k & 1u) != 0 && subband.maxArfcn == kHeldNoMaxArfcn)
            subband.maxArfcn = -1;
    }
}

std::uint16_t CGsmApcTable::FixUp(int band, QUIL_GsmRampTable* table)
{
    std::uint16_t heldMaxArfcn = 0;
    table->levelWord = Bits(table->levelWord, 0, 8);
    table->txAfcDacOffset = static_cast<std::int16_t>(table->subbands[QUIL_GSM_APC_SUBBANDS - 1].midLevel);
    for (int k = 0; k < QUIL_GSM_APC_SUBBANDS; ++k) {
        QUIL_GsmApcSubband& subband = table->subbands[k];
        subband.midLevel = static_cast<std::uint16_t>(ApcTargetValueToLevel(band, subband.midLevel));
        if (subband.maxArfcn == kHeldNoMaxArfcn) {
            subband.maxArfcn = -1;
            heldMaxArfcn = static_cast<std::uint16_t>(heldMaxArfcn | 1u << k);
        }
    }
    return heldMaxArfcn;
}

std::uint16_t CGsmApcTable::FillNeutralIfEmpty(std::uint16_t* table, int count, std::uint16_t neutral)
{
    for (int i = 0; i < count; ++i) {
        if (table[i] != 0)
            return 0;
    }
    for (int i = 0; i < count; ++i)
        table[i] = neutral;
    return neutral;
}

void CGsmApcTable::HeldBattery(const std::uint16_t* table, int count, std::uint16_t filled, std::uint16_t* out)
{
    const bool isUnchanged = filled != 0 && std::all_of(table, table + count, [filled](std::uint16_t v) { return v == filled; });
    for (int i = 0; i < count; ++i)
        out[i] = isUnchanged ? 0 : table[i];
}

void CGsmApcTable::ToL1(const QUIL_GsmRampTable& table, const std::uint16_t* battery5x5, QUIL_GsmApcL1Band* record)
{
    std::memcpy(record, &table, offsetof(QUIL_GsmApcL1Band, battery));
    std::memcpy(record->battery, battery5x5, sizeof(record->battery));
    record->reserved694 = 0;
}

void CGsmApcTable::FromL1(const QUIL_GsmApcL1Band& record, QUIL_GsmRampTable* table, std::uint16_t* battery5x5)
{
    std::memcpy(table, &record, offsetof(QUIL_GsmApcL1Band, battery));
    std::memcpy(battery5x5, record.battery, sizeof(record.battery));
}

bool CGsmApcTable::AnyBandSection(TIniFile* file, const char* const* sections, const bool* supported)
{
    using namespace gsm_item_texts;
    if (file == nullptr)
        return false;
    for (int band = 1; band < kBandCount; ++band) {
        if (supported[band] && file->SectionExists(sections[band]))
            return true;
    }
    return false;
}

std::string CGsmApcTable::ReadText(TIniFile* file, const char* section, const char* key, const char* defaultText)
{
    return file->ReadString(section, key, defaultText);
}

std::int32_t CGsmApcTable::ReadInt(TIniFile* file, const char* section, const char* key, const char* defaultText)
{
    std::int32_t value = 0;
    ReadInts(file, section, key, defaultText, &value, 1);
    return value;
}

void CGsmApcTable::ReadInts(TIniFile* file, const char* section, const char* key, const char* defaultText,
                            std::int32_t* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = 0;
    ParseIntList(defaultText, values, count);
    ParseIntList(ReadText(file, section, key, defaultText).c_str(), values, count);
}

void CGsmApcTable::ReadDoubles(TIniFile* file, const char* section, const char* key, const char* defaultText,
                               double* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = 0.0;
    ParseDoubleList(defaultText, values, count);
    ParseDoubleList(ReadText(file, section, key, defaultText).c_str(), values, count);
}

void CGsmApcTable::WriteInts(TIniFile* file, const char* section, const char* key, const std::int32_t* values,
                             int count)
{
    std::vector<char> text(static_cast<std::size_t>(count) * 12 + 1, '\0');
    FormatIntList(text.data(), static_cast<int>(text.size()), values, count, ',');
    file->WriteString(section, key, text.data());
}

void CGsmApcTable::WriteDoubles(TIniFile* file, const char* section, const char* key, const double* values, int count)
{
    std::vector<char> text(static_cast<std::size_t>(count) * 24 + 1, '\0');
    FormatDoubleList(text.data(), static_cast<int>(text.size()), values, count, ',', kFileDecimals);
    file->WriteString(section, key, text.data());
}

std::uint16_t CGsmApcTable::SaturateU16(double x)
{
    if (!(x > 0.0))
        return 0;
    if (x >= 65535.0)
        return 65535;
    return static_cast<std::uint16_t>(std::trunc(x));
}

void CGsmApcTable::ReadRamps(TIniFile* file, const char* section, QUIL_GsmRampTable* table)
{
    using namespace gsm_item_texts;
    char key[32];
    std::int32_t values[QUIL_GSM_APC_RAMP_POINTS];
    for (int p = 0; p < QUIL_GSM_APC_RAMP_PROFILES; ++p) {
        std::snprintf(key, sizeof(key), kRampUpKeyFormat, p);
        ReadInts(file, section, key, kZeros16, values, QUIL_GSM_APC_RAMP_POINTS);
        for (int j = 0; j < QUIL_GSM_APC_RAMP_POINTS; ++j)
            table->profiles[p].rampUp[j] = static_cast<std::uint8_t>(values[j]);
        std::snprintf(key, sizeof(key), kRampDownKeyFormat, p);
        ReadInts(file, section, key, kZeros16, values, QUIL_GSM_APC_RAMP_POINTS);
        for (int j = 0; j < QUIL_GSM_APC_RAMP_POINTS; ++j)
            table->profiles[p].rampDown[j] = static_cast<std::uint8_t>(values[j]);
    }
}

void CGsmApcTable::WriteRamps(TIniFile* file, const char* section, const QUIL_GsmRampTable& table)
{
    using namespace gsm_item_texts;
    char key[32];
    std::int32_t values[QUIL_GSM_APC_RAMP_POINTS];
    for (int p = 0; p < QUIL_GSM_APC_RAMP_PROFILES; ++p) {
        std::snprintf(key, sizeof(key), kRampUpKeyFormat, p);
        for (int j = 0; j < QUIL_GSM_APC_RAMP_POINTS; ++j)
            values[j] = table.profiles[p].rampUp[j];
        WriteInts(file, section, key, values, QUIL_GSM_APC_RAMP_POINTS);
        std::snprintf(key, sizeof(key), kRampDownKeyFormat, p);
        for (int j = 0; j < QUIL_GSM_APC_RAMP_POINTS; ++j)
            values[j] = table.profiles[p].rampDown[j];
        WriteInts(file, section, key, values, QUIL_GSM_APC_RAMP_POINTS);
    }
}

void CGsmApcTable::ReadSubbandArfcnAndMid(TIniFile* file, const char* section, QUIL_GsmRampTable* table)
{
    using namespace gsm_item_texts;
    std::int32_t values[kFileSubbands];
    ReadInts(file, section, kSubbandMaxArfcnKey, kMinusOnes11, values, kFileSubbands);
    for (int k = 0; k < kFileSubbands; ++k)
        table->subbands[k].maxArfcn = static_cast<std::int16_t>(values[k]);
    table->subbands[kFileSubbands].maxArfcn = -1;
    ReadInts(file, section, kSubbandMidLevelKey, kZeros11, values, kFileSubbands);
    for (int k = 0; k < kFileSubbands; ++k)
        table->subbands[k].midLevel = static_cast<std::uint16_t>(values[k]);
    table->subbands[kFileSubbands].midLevel = 0;
}

void CGsmApcTable::WriteSubbandArfcnAndMid(TIniFile* file, const char* section, const QUIL_GsmRampTable& table)
{
    using namespace gsm_item_texts;
    std::int32_t values[kFileSubbands];
    for (int k = 0; k < kFileSubbands; ++k)
        values[k] = table.subbands[k].maxArfcn;
    WriteInts(file, section, kSubbandMaxArfcnKey, values, kFileSubbands);
    for (int k = 0; k < kFileSubbands; ++k)
        values[k] = table.subbands[k].midLevel;
    WriteInts(file, section, kSubbandMidLevelKey, values, kFileSubbands);
}

std::string CGsmApcTable::BatteryKey(int levels, int voltage, int temperature, bool db)
{
    using namespace gsm_item_texts;
    const char* const* names = levels == 5 ? kBatteryLevels5 : kBatteryLevels3;
    char key[96];
    std::snprintf(key, sizeof(key), kBatteryKeyFormat, names[voltage], names[temperature]);
    std::string text(key);
    if (db)
        text += kBatteryDbSuffix;
    return text;
}

void CGsmApcTable::ReadBattery(TIniFile* file, const char* section, int levels, bool db, std::uint16_t* table)
{
    using namespace gsm_item_texts;
    for (int v = 0; v < levels; ++v) {
        for (int t = 0; t < levels; ++t) {
            const std::string key = BatteryKey(levels, v, t, db);
            double x = 0.0;
            ReadDoubles(file, section, key.c_str(), db ? kBatteryDbDefault : kBatteryFactorDefault, &x, 1);
            table[levels * v + t] =
                SaturateU16(db ? x * kTableDbScale + kTableDbZero + 0.5 : x * kTableFactorScale + 0.5);
        }
    }
}

void CGsmApcTable::WriteBattery(TIniFile* file, const char* section, int levels, bool db, const std::uint16_t* table)
{
    for (int v = 0; v < levels; ++v) {
        for (int t = 0; t < levels; ++t) {
            const std::string key = BatteryKey(levels, v, t, db);
            const double value = table[levels * v + t];
            const double x = db ? (value - kTableDbZero) / kTableDbScale : value / kTableFactorScale;
            WriteDoubles(file, section, key.c_str(), &x, 1);
        }
    }
}
