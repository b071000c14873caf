#include "wlan/fft/CFftSettings.h"

#include "wlan/platform/CZvbIniReader.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <locale>
#include <sstream>
#include <string_view>

const char* const CFftSettings::kBandwidthSuffix[kBandwidths] = {"20", "40",   "80", "10", "05", "160C",
                                                                 "160NC", "0_5", "1", "6",  "7",  "8"};
const char* const CFftSettings::kRateRowNames[kRateRows] = {"ADC", "DLPF",    "AGCDGC", "PKLIM", "CIC",
                                                            "DFS", "THERMAL", "2X",     "IQC"};
const char* const CFftSettings::kScaleRowNames[kScaleRows] = {"ADC", "IQC", "DLPF", "AGCDGC",
                                                              "PKLIM", "CIC", "DFS", "THERMAL"};

namespace {

// The highest number the text carries right after the prefix (ASCII case ignored), or -1: a
// listed item "<prefix><n>" beyond it cannot be in the text, so a count that says more is only
// as good as that.
long long HighestIndexAfter(std::string_view text, std::string_view prefix)
{
    long long highest = -1;
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t at = 0; at + prefix.size() <= text.size(); ++at) {
        std::size_t k = 0;
        while (k < prefix.size() && lower(text[at + k]) == lower(prefix[k]))
            ++k;
        if (k < prefix.size())
            continue;
        long long value = 0;
        std::size_t digit = at + k;
        while (digit < text.size() && text[digit] >= '0' && text[digit] <= '9' && value < (1LL << 40))
            value = value * 10 + (text[digit++] - '0');
        if (digit > at + k && value > highest)
            highest = value;
    }
    return highest;
}

const char kGeneral[] = "Settings";

// Default graph scale of a row and bandwidth column, as text (parsed like a file value).
const char* scaleDefault(int row, int column)
{
    if (column >= 7)
        return "0";
    if (row == 0)
        return "16.666667";
    return column == 1 ? "100" : "200";
}

// strtod of the C locale: the host's locale must not turn "16.666667" into 16.
double parseDouble(const std::string& text)
{
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    double value = 0.0;
    in >> value;
    return in.fail() ? 0.0 : value;
}

// Truncated toward zero; values beyond the int range saturate and a text that is no number
// reads 0, so no setting makes the conversion undefined.
int toScale(double value)
{
    if (!(value == value))
        return 0;
    if (value >= 2147483647.0)
        return 2147483647;
    if (value <= -2147483648.0)
        return -2147483647 - 1;
    return static_cast<int>(std::trunc(value));
}

} // namespace

std::string CFftSettings::ChipSection(unsigned chipId)
{
    char section[32];
    std::snprintf(section, sizeof section, "Settings_VQZ%04X", chipId);
    return section;
}

int CFftSettings::ReadChipThenGeneral(std::string_view ini, const std::string& chip, const std::string& key, int dflt)
{
    const int value = CZvbIniReader::GetInt(ini, chip, key, -1);
    return value == -1 ? CZvbIniReader::GetInt(ini, kGeneral, key, dflt) : value;
}

void CFftSettings::GetFFTBWScaleIniSettings(std::string_view ini, unsigned chipId)
{
    const std::string chip = ChipSection(chipId);
    m_nFFTTOTWIFI = ReadChipThenGeneral(ini, chip, "FFTTOTWIFI", 1);
    for (int row = 0; row < kRateRows; ++row)
        for (int bw = 0; bw < kBandwidths; ++bw)
            m_iFFTBWScale[row][bw] = ReadChipThenGeneral(
                ini, chip, std::string("FFT") + kRateRowNames[row] + "BW" + kBandwidthSuffix[bw], 0);
    for (int row = 0; row < kScaleRows; ++row)
        for (int bw = 0; bw < kBandwidths; ++bw) {
            const std::string key = std::string("GraphScaleFFT") + kScaleRowNames[row] + "BW" + kBandwidthSuffix[bw];
            const std::string text = CZvbIniReader::GetString(ini, chip, key, scaleDefault(row, bw));
            if (!text.empty())
                m_iGraphScale[row][bw] = toScale(parseDouble(text));
        }
}

void CFftSettings::LoadDialogKeys(std::string_view ini, unsigned chipId)
{
    const std::string chip = ChipSection(chipId);
    struct SBit { const char* key; int dflt; int* member; };
    const SBit bits[] = {{"ADCBit", 10, &m_iADCBit},       {"IQCBit", 12, &m_iIQCBit},
                         {"DLPFBit", 14, &m_iDLPFBit},     {"AGCDGCBit", 14, &m_iAGCDGCBit},
                         {"PKLIMBit", 12, &m_iPKLIMBit},   {"CICBit", 13, &m_iCICBit},
                         {"DFSBit", 14, &m_iDFSBit},       {"ThermalBit", 8, &m_iThermalBit}};
    for (const SBit& b : bits)
        *b.member = CZvbIniReader::GetInt(ini, chip, b.key, b.dflt);

    const auto readList = [&](const char* countKey, const char* itemFormat) {
        std::vector<std::string> items;
        // A count near INT_MAX would look for that many keys: the items the text can hold bound it.
        const std::string_view prefix = std::string_view(itemFormat).substr(0, std::string_view(itemFormat).find('%'));
        const long long bound = HighestIndexAfter(ini, prefix) + 1;
        const int count = static_cast<int>(std::min<long long>(CZvbIniReader::GetInt(ini, chip, countKey, -1), bound));
        for (int i = 0; i < count; ++i) {
            char key[32];
            std::snprintf(key, sizeof key, itemFormat, i);
            std::string text = CZvbIniReader::GetString(ini, chip, key, "");
            if (!text.empty())
                items.push_back(std::move(text));
        }
        return items;
    };
    m_events = readList("FFTEventCount", "FFTEvent%d");
    m_nodes = readList("FFTNodeCount", "FFTNode%d");
    if (CZvbIniReader::GetInt(ini, chip, "FFTNodeCount", -1) <= 0) {
        struct SNode { const char* key; const char* item; };
        const SNode nodes[] = {{"FFT_Node_ADC", "0x6:ADC"},   {"FFT_Node_TOAE", "0x7:TOAE"},
                               {"FFT_Node_DCOC", "0x7:DCOC"}, {"FFT_Node_FIIQ", "0x8:FIIQ"},
                               {"FFT_Node_FDIQ", "0x9:FDIQ"}, {"FFT_Node_SPECTRUM", "0xB:Spectrum"},
                               {"FFT_Node_RBIST", "0x10:RBIST"}};
        m_nodes.clear();
        for (const SNode& n : nodes)
            if (ReadChipThenGeneral(ini, chip, n.key, -1) != 0)
                m_nodes.emplace_back(n.item);
    }

    m_nFFTTOTWIFI = ReadChipThenGeneral(ini, chip, "FFTTOTWIFI", 1);
    struct SFlag { const char* key; int dflt; int* member; };
    const SFlag flags[] = {{"FFT_CapTime_Show", 1, &m_show.capTime},
                           {"FFT_Size_Show", 2, &m_show.size},
                           {"FFT_CapDelay_Show", 2, &m_show.capDelay},
                           {"FFT_Platform_Show", 1, &m_show.platform},
                           {"FFT_SaveData_Show", 1, &m_show.saveData},
                           {"FFT_Golden_Show", 1, &m_show.golden},
                           {"FFT_Event_Show", 1, &m_show.event},
                           {"FFT_Band_Show", 1, &m_show.band},
                           {"FFT_TrigEvent_Show", -1, &m_show.trigEvent},
                           {"FFT_TrigMode_Show", 2, &m_show.trigMode},
                           {"FFT_TriggerPhy_Show", 0, &m_show.triggerPhy},
                           {"FFT_CaptureSource_Show", 0, &m_show.captureSource}};
    for (const SFlag& f : flags)
        *f.member = ReadChipThenGeneral(ini, chip, f.key, f.dflt);
    m_iGoldenShow = m_show.golden;
}
