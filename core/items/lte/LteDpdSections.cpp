#include "items/lte/LteDpdSections.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <QString>
#include <QStringList>

#include "common/TIniFile.h"
#include "common/ValueListConversions.h"
#include "items/common/CCalItemConventions.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/DcDcLevelCode.h"

namespace lte_dpd_sections {

namespace {

const char* const kLteDpdLevelNames[QUIL_LTE_DPD_LEVELS] = {"high", "middle", "low"};

// A file number x scale, truncated toward zero, wrapped through 64 bits into the field's width,
// so a value written as an unsigned decimal comes back as the signed one it was.
template <typename T>
T LteDpdScaled(double value, int scale)
{
    const double product = std::trunc(value * scale);
    if (!std::isfinite(product) || std::fabs(product) > 9.0e18)
        return product < 0 ? std::numeric_limits<T>::min() : std::numeric_limits<T>::max();
    return static_cast<T>(static_cast<std::uint64_t>(static_cast<std::int64_t>(product)));
}

// A list of at most count numbers into a zero-filled work list.
std::vector<double> Numbers(TIniFile* file, const char* section, const char* key, int count)
{
    const std::string text = file->ReadString(section, key, lte_values::ZeroList(count).c_str());
    std::vector<double> values(static_cast<std::size_t>(count), 0.0);
    ParseDoubleList(text.c_str(), values.data(), count);
    return values;
}

template <typename T>
void ReadScaled(TIniFile* file, const char* section, const char* key, T* out, int count, int scale)
{
    const std::vector<double> values = Numbers(file, section, key, count);
    for (int i = 0; i < count; ++i)
        out[i] = LteDpdScaled<T>(values[static_cast<std::size_t>(i)], scale);
}

template <typename T>
void ReadLteDpdIntegers(TIniFile* file, const char* section, const char* key, T* out, int count)
{
    ReadScaled(file, section, key, out, count, 1);
}

template <typename T>
std::string ScaledText(const T* values, int count, int scale, int decimals)
{
    std::vector<double> real(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        real[static_cast<std::size_t>(i)] = static_cast<double>(values[i]) / scale;
    return CCalItemConventions::JoinList(real.data(), count, decimals);
}

void WriteLteDpdText(TIniFile* file, const char* section, const char* key, const std::string& text)
{
    file->WriteString(section, key, text.c_str());
}

std::string LteDpdKey(const char* format, int a, int b = 0)
{
    return lte_values::Name(format, a, b).toStdString();
}

void ReadHeadAndMiddle(TIniFile* file, const char* section, QUIL_LteDpdRecordHead* head,
                       QUIL_LteDpdRecordMiddle* middle)
{
    for (int level = 0; level < QUIL_LTE_DPD_LEVELS; ++level) {
        for (int t = 0; t < QUIL_LTE_DPD_TEMPERATURES; ++t) {
            const std::string key =
                lte_values::Name("Tx compensation pa gain pa %s temperature %d", kLteDpdLevelNames[level], t + 1)
                    .toStdString();
            ReadScaled(file, section, key.c_str(), middle->txGainComp[level][t], QUIL_LTE_DPD_SUBBANDS, 32);
        }
    }
    middle->calDone = LteDpdScaled<std::uint16_t>(file->ReadInteger(section, "Cal done", 0), 1);
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s)
        ReadLteDpdIntegers(file, section, LteDpdKey("Tr Val subband %d", s).c_str(), middle->trValue[s],
                           QUIL_LTE_DPD_TR_VALUES);
    head->paControlLevel = LteDpdScaled<std::uint8_t>(file->ReadInteger(section, "Pa control level", 0), 1);
    head->temperatureIndex = LteDpdScaled<std::uint8_t>(file->ReadInteger(section, "Temperature Index", 0) - 1.0, 1);
    std::int16_t start[2];
    std::int16_t end[2];
    ReadScaled(file, section, "Hysteresis start", start, 2, 32);
    ReadScaled(file, section, "Hysteresis end", end, 2, 32);
    head->hysteresis[0] = start[0];
    head->hysteresis[1] = end[0];
    head->hysteresis[2] = start[1];
    head->hysteresis[3] = end[1];

    std::string levels[QUIL_LTE_DPD_PA_SECTIONS];
    const std::string levelText =
        file->ReadString(section, "Pa control dc2dc level", "0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V");
    ParseStringList(levelText.c_str(), levels, QUIL_LTE_DPD_PA_SECTIONS);
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i)
        head->dcdcLevel[i] = dcdc_level::CodeOfText(QString::fromStdString(levels[i]));
    std::string modes[QUIL_LTE_DPD_PA_SECTIONS];
    const std::string modeText = file->ReadString(section, "Pa control pa mode", "H,H,H,H,H,H,H,H");
    ParseStringList(modeText.c_str(), modes, QUIL_LTE_DPD_PA_SECTIONS);
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i) {
        const char c = modes[i].empty() ? 'H' : modes[i][0];
        head->paMode[i] = c == 'H' ? 0 : (c == 'L' ? 2 : 1);
    }
    ReadScaled(file, section, "Pa control prf", head->prf, QUIL_LTE_DPD_PA_SECTIONS, 10);
    ReadScaled(file, section, "Pa control pa gain", head->paGain, QUIL_LTE_DPD_PA_SECTIONS, 32);
    ReadLteDpdIntegers(file, section, "Pa control vbias dac", middle->vbiasDac, QUIL_LTE_DPD_PA_SECTIONS);
    ReadLteDpdIntegers(file, section, "Pa control vm0", middle->vm0, QUIL_LTE_DPD_PA_SECTIONS);
    ReadLteDpdIntegers(file, section, "Pa control vm1", middle->vm1, QUIL_LTE_DPD_PA_SECTIONS);
}

void WriteHeadAndMiddle(TIniFile* file, const char* section, const QUIL_LteDpdRecordHead& head,
                        const QUIL_LteDpdRecordMiddle& middle)
{
    for (int level = 0; level < QUIL_LTE_DPD_LEVELS; ++level) {
        for (int t = 0; t < QUIL_LTE_DPD_TEMPERATURES; ++t) {
            const std::string key =
                lte_values::Name("Tx compensation pa gain pa %s temperature %d", kLteDpdLevelNames[level], t + 1)
                    .toStdString();
            WriteLteDpdText(file, section, key.c_str(),
                            ScaledText(middle.txGainComp[level][t], QUIL_LTE_DPD_SUBBANDS, 32, 5));
        }
    }
    file->WriteInteger(section, "Route", head.route);
    file->WriteInteger(section, "Cal done", middle.calDone);
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s)
        WriteLteDpdText(file, section, LteDpdKey("Tr Val subband %d", s).c_str(),
                        CCalItemConventions::JoinList(middle.trValue[s], QUIL_LTE_DPD_TR_VALUES));
    file->WriteInteger(section, "Pa control level", head.paControlLevel);
    file->WriteInteger(section, "Temperature Index", head.temperatureIndex + 1);
    const std::int16_t start[2] = {head.hysteresis[0], head.hysteresis[2]};
    const std::int16_t end[2] = {head.hysteresis[1], head.hysteresis[3]};
    WriteLteDpdText(file, section, "Hysteresis start", ScaledText(start, 2, 32, 5));
    WriteLteDpdText(file, section, "Hysteresis end", ScaledText(end, 2, 32, 5));
    QStringList levels;
    for (std::uint8_t code : head.dcdcLevel)
        levels << dcdc_level::TextOfCode(code);
    WriteLteDpdText(file, section, "Pa control dc2dc level", levels.join(QLatin1Char(',')).toStdString());
    std::string modes;
    for (int i = 0; i < QUIL_LTE_DPD_PA_SECTIONS; ++i) {
        const std::uint8_t mode = head.paMode[i];
        modes += (i ? "," : "");
        modes += mode == 1 ? 'M' : (mode == 2 ? 'L' : 'H');
    }
    WriteLteDpdText(file, section, "Pa control pa mode", modes);
    WriteLteDpdText(file, section, "Pa control prf", ScaledText(head.prf, QUIL_LTE_DPD_PA_SECTIONS, 10, 1));
    WriteLteDpdText(file, section, "Pa control pa gain", ScaledText(head.paGain, QUIL_LTE_DPD_PA_SECTIONS, 32, 5));
    WriteLteDpdText(file, section, "Pa control vbias dac",
                    CCalItemConventions::JoinList(middle.vbiasDac, QUIL_LTE_DPD_PA_SECTIONS));
    WriteLteDpdText(file, section, "Pa control vm0",
                    CCalItemConventions::JoinList(middle.vm0, QUIL_LTE_DPD_PA_SECTIONS));
    WriteLteDpdText(file, section, "Pa control vm1",
                    CCalItemConventions::JoinList(middle.vm1, QUIL_LTE_DPD_PA_SECTIONS));
}

template <typename Record>
void ReadLteDpdRecord(TIniFile* file, const char* section, Record* record)
{
    const std::uint16_t band = record->head.band;
    const std::uint16_t route = record->head.route;
    const std::uint16_t variant = record->head.variant;
    *record = Record{};
    record->head.band = band;
    record->head.route = route;
    record->head.variant = variant;
    ReadHeadAndMiddle(file, section, &record->head, &record->middle);
    const int pathCount = static_cast<int>(sizeof(record->txPathComp) / sizeof(record->txPathComp[0]));
    ReadLteDpdIntegers(file, section, "Tx path compensation", record->txPathComp, pathCount);
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s) {
        for (int n = 0; n < QUIL_LTE_DPD_GAIN_NUMS; ++n) {
            ReadLteDpdIntegers(file, section, LteDpdKey("Subband%d AM Gain Num%d", s, n).c_str(), record->amGain[s][n],
                               QUIL_LTE_DPD_GAIN_POINTS);
            ReadLteDpdIntegers(file, section, LteDpdKey("Subband%d PM Gain Num%d", s, n).c_str(), record->pmGain[s][n],
                               QUIL_LTE_DPD_GAIN_POINTS);
        }
    }
}

template <typename Record>
void WriteLteDpdRecord(TIniFile* file, const char* section, const Record& record)
{
    WriteHeadAndMiddle(file, section, record.head, record.middle);
    const int pathCount = static_cast<int>(sizeof(record.txPathComp) / sizeof(record.txPathComp[0]));
    WriteLteDpdText(file, section, "Tx path compensation", CCalItemConventions::JoinList(record.txPathComp, pathCount));
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s) {
        for (int n = 0; n < QUIL_LTE_DPD_GAIN_NUMS; ++n)
            WriteLteDpdText(file, section, LteDpdKey("Subband%d AM Gain Num%d", s, n).c_str(),
                            CCalItemConventions::JoinList(record.amGain[s][n], QUIL_LTE_DPD_GAIN_POINTS));
    }
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s) {
        for (int n = 0; n < QUIL_LTE_DPD_GAIN_NUMS; ++n)
            WriteLteDpdText(file, section, LteDpdKey("Subband%d PM Gain Num%d", s, n).c_str(),
                            CCalItemConventions::JoinList(record.pmGain[s][n], QUIL_LTE_DPD_GAIN_POINTS));
    }
}

// A list of numbers into a zero-filled work list; the number of values the text held.
int CountedNumbers(TIniFile* file, const char* section, const char* key, std::vector<double>* values)
{
    // An absent key is a list without values.
    const std::string text = file->ReadString(section, key, "");
    std::fill(values->begin(), values->end(), 0.0);
    return ParseDoubleList(text.c_str(), values->data(), static_cast<int>(values->size()));
}

int Refuse(QString* message, const char* format, const char* key, const char* section)
{
    *message = QString::fromLatin1(format).arg(QString::fromLatin1(key), QString::fromLatin1(section));
    return 1;
}

const char kCountFormat[] = "Number of %1 is not equal to 8 @ [%2]";
const char kValueFormat[] = "Please check the value of %1 @ [%2]";

}  // namespace

int ReadSection(TIniFile* file, const char* section, bool shortPaTables, bool extendedBand,
                QUIL_LteDpdRecordV5* record, QString* message)
{
    const std::uint16_t band = record->band;
    const std::uint16_t route = record->route;
    const std::uint16_t variant = record->variant;
    *record = QUIL_LteDpdRecordV5{};
    record->band = band;
    record->route = route;
    record->variant = variant;
    record->paControlLevel = LteDpdScaled<std::uint8_t>(file->ReadInteger(section, "Pa control level", 0), 1);
    record->temperatureIndex = LteDpdScaled<std::uint8_t>(file->ReadInteger(section, "Temperature Index", 0) - 1.0, 1);

    const int sections = QUIL_LTE_DPD_PA_SECTIONS;
    std::vector<double> prf(sections);
    if (CountedNumbers(file, section, "Pa control prf", &prf) < sections)
        return Refuse(message, kCountFormat, "Pa control prf", section);
    std::vector<double> gain(sections);
    if (CountedNumbers(file, section, "Pa control pa gain", &gain) < sections)
        return Refuse(message, kCountFormat, "Pa control pa gain", section);
    std::string levels[QUIL_LTE_DPD_PA_SECTIONS];
    const std::string levelText = file->ReadString(section, "Pa control dc2dc level", "");
    if (ParseStringList(levelText.c_str(), levels, sections) < sections)
        return Refuse(message, kCountFormat, "Pa control dc2dc level", section);
    for (int i = 0; i < sections; ++i) {
        record->prf[i] = LteDpdScaled<std::int16_t>(prf[static_cast<std::size_t>(i)], 10);
        record->paGain[i] = LteDpdScaled<std::uint16_t>(gain[static_cast<std::size_t>(i)], 32);
        record->dcdcLevel[i] = dcdc_level::CodeOfText(QString::fromStdString(levels[i]));
    }
    if (shortPaTables) {
        const int allowed = extendedBand ? 6 : 4;
        for (int i = allowed; i < sections; ++i) {
            if (record->prf[i] != 0)
                return Refuse(message, kValueFormat, "Pa control prf", section);
            if (record->paGain[i] != 0)
                return Refuse(message, kValueFormat, "Pa control pa gain", section);
            if (record->dcdcLevel[i] != 1)
                return Refuse(message, kValueFormat, "Pa control dc2dc level", section);
        }
    }

    for (int t = 0; t < QUIL_LTE_DPD_TEMPERATURES; ++t)
        ReadScaled(file, section, LteDpdKey("Tx compensation pa gain pa high temperature %d", t + 1).c_str(),
                   record->txGainComp[t], QUIL_LTE_DPD_SUBBANDS, 32);
    ReadLteDpdIntegers(file, section, "Tx compensation pa gain frequency(100KHz)", record->txCompFrequency,
                       QUIL_LTE_DPD_SUBBANDS);
    record->calDone = LteDpdScaled<std::uint8_t>(file->ReadInteger(section, "Cal done", 0), 1);
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s) {
        ReadLteDpdIntegers(file, section, LteDpdKey("Tr Val subband %d", s).c_str(), record->trValue[s],
                           QUIL_LTE_DPD_TR_VALUES);
        ReadLteDpdIntegers(file, section, LteDpdKey("Subband%d DPD Norm", s).c_str(), record->dpdNorm[s],
                           QUIL_LTE_DPD_GAIN_NUMS);
    }
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s) {
        for (int n = 0; n < QUIL_LTE_DPD_GAIN_NUMS; ++n) {
            std::uint32_t values[9];
            ReadLteDpdIntegers(file, section, LteDpdKey("Subband%d DPD LUT Gain Num%d", s, n).c_str(), values, 9);
            for (int k = 0; k < 3; ++k) {
                QUIL_LteDpdLutTriple& triple = record->lutGain[s][n][k];
                triple.first = static_cast<std::uint16_t>(values[3 * k]);
                triple.second = static_cast<std::int32_t>(values[3 * k + 1]);
                triple.third = static_cast<std::int32_t>(values[3 * k + 2]);
            }
        }
    }
    return 0;
}

void WriteSection(TIniFile* file, const char* section, const QUIL_LteDpdRecordV5& record)
{
    file->WriteInteger(section, "Route", record.route);
    file->WriteInteger(section, "Pa control level", record.paControlLevel);
    file->WriteInteger(section, "Temperature Index", record.temperatureIndex + 1);
    WriteLteDpdText(file, section, "Pa control prf", ScaledText(record.prf, QUIL_LTE_DPD_PA_SECTIONS, 10, 5));
    WriteLteDpdText(file, section, "Pa control pa gain", ScaledText(record.paGain, QUIL_LTE_DPD_PA_SECTIONS, 32, 5));
    QStringList levels;
    for (std::uint8_t code : record.dcdcLevel)
        levels << dcdc_level::TextOfCode(code);
    WriteLteDpdText(file, section, "Pa control dc2dc level", levels.join(QLatin1Char(',')).toStdString());
    for (int t = 0; t < QUIL_LTE_DPD_TEMPERATURES; ++t)
        WriteLteDpdText(file, section, LteDpdKey("Tx compensation pa gain pa high temperature %d", t + 1).c_str(),
                        ScaledText(record.txGainComp[t], QUIL_LTE_DPD_SUBBANDS, 32, 5));
    WriteLteDpdText(file, section, "Tx compensation pa gain frequency(100KHz)",
                    CCalItemConventions::JoinList(record.txCompFrequency, QUIL_LTE_DPD_SUBBANDS));
    file->WriteInteger(section, "Cal done", record.calDone);
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s)
        WriteLteDpdText(file, section, LteDpdKey("Tr Val subband %d", s).c_str(),
                        CCalItemConventions::JoinList(record.trValue[s], QUIL_LTE_DPD_TR_VALUES));
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s)
        WriteLteDpdText(file, section, LteDpdKey("Subband%d DPD Norm", s).c_str(),
                        CCalItemConventions::JoinList(record.dpdNorm[s], QUIL_LTE_DPD_GAIN_NUMS));
    for (int s = 0; s < QUIL_LTE_DPD_SUBBANDS; ++s) {
        for (int n = 0; n < QUIL_LTE_DPD_GAIN_NUMS; ++n) {
            // Written as unsigned 32-bit decimals; reading wraps them back.
            std::uint32_t values[9];
            for (int k = 0; k < 3; ++k) {
                const QUIL_LteDpdLutTriple& triple = record.lutGain[s][n][k];
                values[3 * k] = triple.first;
                values[3 * k + 1] = static_cast<std::uint32_t>(triple.second);
                values[3 * k + 2] = static_cast<std::uint32_t>(triple.third);
            }
            WriteLteDpdText(file, section, LteDpdKey("Subband%d DPD LUT Gain Num%d", s, n).c_str(),
                            CCalItemConventions::JoinList(values, 9));
        }
    }
}

void ReadSection(TIniFile* file, const char* section, QUIL_LteDpdRecordV2* record)
{
    ReadLteDpdRecord(file, section, record);
}

void ReadSection(TIniFile* file, const char* section, QUIL_LteDpdRecordV3* record)
{
    ReadLteDpdRecord(file, section, record);
}

void WriteSection(TIniFile* file, const char* section, const QUIL_LteDpdRecordV2& record)
{
    WriteLteDpdRecord(file, section, record);
}

void WriteSection(TIniFile* file, const char* section, const QUIL_LteDpdRecordV3& record)
{
    WriteLteDpdRecord(file, section, record);
}

}  // namespace lte_dpd_sections
