#include "items/multirat/MultiRatDpdSections.h"

#include <string>

#include "common/TIniFile.h"
#include "items/lte/LteItemValues.h"
#include "items/multirat/PaIniLists.h"

namespace multirat_dpd_sections {

namespace {

using pa_ini_lists::DcDcLevelsText;
using pa_ini_lists::Join;
using pa_ini_lists::JoinScaled;
using pa_ini_lists::PaModesText;
using pa_ini_lists::Read;
using pa_ini_lists::ReadDcDcLevels;
using pa_ini_lists::ReadInteger;
using pa_ini_lists::ReadPaModes;
using pa_ini_lists::Wrapped;

const char* const kMultiRatDpdLevelNames[3] = {"high", "middle", "low"};
constexpr char kDcDcDefault[] = "0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V,0.9V";

void WriteMultiRatDpdText(TIniFile* file, const char* section, const char* key, const std::string& text)
{
    file->WriteString(section, key, text.c_str());
}

std::string MultiRatDpdKey(const char* format, int a, int b = 0)
{
    return lte_values::Name(format, a, b).toStdString();
}

std::string LevelKey(const char* format, int level, int temperature)
{
    return lte_values::Name(format, kMultiRatDpdLevelNames[level], temperature + 1).toStdString();
}

void ReadPath(TIniFile* file, const char* section, QUIL_MmrfTxPathComp* path)
{
    Read(file, section, "Tx path compensation", path->compensation, QUIL_MMRF_PATH_COMP_POINTS);
    path->calDone = ReadInteger<std::uint16_t>(file, section, "Cal Done");
}

void WritePath(TIniFile* file, const char* section, const QUIL_MmrfTxPathComp& path)
{
    WriteMultiRatDpdText(file, section, "Tx path compensation", Join(path.compensation, QUIL_MMRF_PATH_COMP_POINTS));
    file->WriteInteger(section, "Cal Done", path.calDone);
}

}  // namespace

void ReadDpdPa(TIniFile* file, const char* section, QUIL_MmrfDpdPaControl* control, QUIL_MmrfTxPathComp* path)
{
    *control = QUIL_MmrfDpdPaControl{};
    *path = QUIL_MmrfTxPathComp{};
    constexpr int kPa = QUIL_MMRF_PA_SECTIONS;
    control->paControlLevel = ReadInteger<std::uint8_t>(file, section, "Pa control level");
    control->temperatureIndex = Wrapped<std::uint8_t>(file->ReadInteger(section, "Temperature Index", 0) - 1.0);
    std::int16_t start[2];
    std::int16_t end[2];
    Read(file, section, "Hysteresis start", start, 2, 32);
    Read(file, section, "Hysteresis end", end, 2, 32);
    control->hysteresis[0] = start[0];
    control->hysteresis[1] = end[0];
    control->hysteresis[2] = start[1];
    control->hysteresis[3] = end[1];
    ReadPaModes(file, section, "Pa control pa mode", control->paMode, kPa);
    Read(file, section, "Pa control prf", control->prf, kPa, 10);
    Read(file, section, "Pa control pa gain", control->paGain, kPa, 32);
    ReadDcDcLevels(file, section, "Pa control dc2dc level", control->dcdcLevel, kPa, kDcDcDefault);
    Read(file, section, "Pa control vbias dac", control->vbiasDac, kPa);
    Read(file, section, "Pa control vm0", control->vm0, kPa);
    Read(file, section, "Pa control vm1", control->vm1, kPa);
    Read(file, section, "Tx compensation pa gain frequency(100KHz)", control->txCompFrequency, QUIL_MMRF_SUBBANDS);
    for (int t = 0; t < QUIL_MMRF_TEMPERATURES; ++t)
        for (int level = 0; level < 3; ++level)
            Read(file, section, LevelKey("Tx compensation pa gain pa %s temperature %d", level, t).c_str(),
                 control->txGainComp[level][t], QUIL_MMRF_SUBBANDS, 32);
    for (int t = 0; t < QUIL_MMRF_TEMPERATURES; ++t)
        for (int level = 0; level < 3; ++level)
            Read(file, section, LevelKey("Tx compensation power detector pa %s temperature %d", level, t).c_str(),
                 control->powerDetectorComp[level][t], QUIL_MMRF_SUBBANDS, 32);
    for (int level = 0; level < 3; ++level)
        Read(file, section,
             lte_values::Name("Tx compensation power detector coupler loss %s", kMultiRatDpdLevelNames[level])
                 .constData(),
             &control->couplerLoss[level], 1, 32);
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 5; ++s)
            Read(file, section, MultiRatDpdKey("Tr Val Path %d Subband %d", p, s).c_str(), control->trValue[p][s], 6);
    ReadPath(file, section, path);
}

void WriteDpdPa(TIniFile* file, const char* section, const QUIL_MmrfDpdPaControl& control,
                const QUIL_MmrfTxPathComp& path)
{
    constexpr int kPa = QUIL_MMRF_PA_SECTIONS;
    file->WriteInteger(section, "Pa control level", control.paControlLevel);
    file->WriteInteger(section, "Temperature Index", control.temperatureIndex + 1);
    const std::int16_t start[2] = {control.hysteresis[0], control.hysteresis[2]};
    const std::int16_t end[2] = {control.hysteresis[1], control.hysteresis[3]};
    WriteMultiRatDpdText(file, section, "Hysteresis start", JoinScaled(start, 2, 32, 5));
    WriteMultiRatDpdText(file, section, "Hysteresis end", JoinScaled(end, 2, 32, 5));
    WriteMultiRatDpdText(file, section, "Pa control pa mode", PaModesText(control.paMode, kPa));
    WriteMultiRatDpdText(file, section, "Pa control prf", JoinScaled(control.prf, kPa, 10, 1));
    WriteMultiRatDpdText(file, section, "Pa control pa gain", JoinScaled(control.paGain, kPa, 32, 5));
    WriteMultiRatDpdText(file, section, "Pa control dc2dc level", DcDcLevelsText(control.dcdcLevel, kPa));
    WriteMultiRatDpdText(file, section, "Pa control vbias dac", Join(control.vbiasDac, kPa));
    WriteMultiRatDpdText(file, section, "Pa control vm0", Join(control.vm0, kPa));
    WriteMultiRatDpdText(file, section, "Pa control vm1", Join(control.vm1, kPa));
    WriteMultiRatDpdText(file, section, "Tx compensation pa gain frequency(100KHz)",
                         Join(control.txCompFrequency, QUIL_MMRF_SUBBANDS));
    for (int t = 0; t < QUIL_MMRF_TEMPERATURES; ++t)
        for (int level = 0; level < 3; ++level)
            WriteMultiRatDpdText(file, section,
                                 LevelKey("Tx compensation pa gain pa %s temperature %d", level, t).c_str(),
                                 JoinScaled(control.txGainComp[level][t], QUIL_MMRF_SUBBANDS, 32, 5));
    for (int t = 0; t < QUIL_MMRF_TEMPERATURES; ++t)
        for (int level = 0; level < 3; ++level)
            WriteMultiRatDpdText(file, section,
                                 LevelKey("Tx compensation power detector pa %s temperature %d", level, t).c_str(),
                                 JoinScaled(control.powerDetectorComp[level][t], QUIL_MMRF_SUBBANDS, 32, 5));
    for (int level = 0; level < 3; ++level)
        WriteMultiRatDpdText(
            file, section,
            lte_values::Name("Tx compensation power detector coupler loss %s", kMultiRatDpdLevelNames[level])
                .constData(),
            JoinScaled(&control.couplerLoss[level], 1, 32, 5));
    for (int p = 0; p < 2; ++p)
        for (int s = 0; s < 5; ++s)
            WriteMultiRatDpdText(file, section, MultiRatDpdKey("Tr Val Path %d Subband %d", p, s).c_str(),
                                 Join(control.trValue[p][s], 6));
    WritePath(file, section, path);
}

void ReadDpd(TIniFile* file, const char* section, std::uint16_t (&subbandFrequency)[QUIL_MMRF_SUBBANDS],
             QUIL_MmrfDpdAmGain* am, QUIL_MmrfDpdPmGain* pm, QUIL_MmrfTxPathComp* path)
{
    *am = QUIL_MmrfDpdAmGain{};
    *pm = QUIL_MmrfDpdPmGain{};
    *path = QUIL_MmrfTxPathComp{};
    Read(file, section, "Subband Frequency", subbandFrequency, QUIL_MMRF_SUBBANDS);
    for (int s = 0; s < QUIL_MMRF_SUBBANDS; ++s)
        for (int n = 0; n < QUIL_MMRF_DPD_GAIN_NUMS; ++n)
            Read(file, section, MultiRatDpdKey("Subband%d AM Gain Num%d", s, n).c_str(), am->gain[s][n],
                 QUIL_MMRF_DPD_GAIN_POINTS);
    for (int s = 0; s < QUIL_MMRF_SUBBANDS; ++s)
        for (int n = 0; n < QUIL_MMRF_DPD_GAIN_NUMS; ++n)
            Read(file, section, MultiRatDpdKey("Subband%d PM Gain Num%d", s, n).c_str(), pm->gain[s][n],
                 QUIL_MMRF_DPD_GAIN_POINTS);
    ReadPath(file, section, path);
}

void WriteDpd(TIniFile* file, const char* section, const std::uint16_t (&subbandFrequency)[QUIL_MMRF_SUBBANDS],
              const QUIL_MmrfDpdAmGain& am, const QUIL_MmrfDpdPmGain& pm, const QUIL_MmrfTxPathComp& path)
{
    WriteMultiRatDpdText(file, section, "Subband Frequency", Join(subbandFrequency, QUIL_MMRF_SUBBANDS));
    for (int s = 0; s < QUIL_MMRF_SUBBANDS; ++s)
        for (int n = 0; n < QUIL_MMRF_DPD_GAIN_NUMS; ++n)
            WriteMultiRatDpdText(file, section, MultiRatDpdKey("Subband%d AM Gain Num%d", s, n).c_str(),
                                 Join(am.gain[s][n], QUIL_MMRF_DPD_GAIN_POINTS));
    for (int s = 0; s < QUIL_MMRF_SUBBANDS; ++s)
        for (int n = 0; n < QUIL_MMRF_DPD_GAIN_NUMS; ++n)
            WriteMultiRatDpdText(file, section, MultiRatDpdKey("Subband%d PM Gain Num%d", s, n).c_str(),
                                 Join(pm.gain[s][n], QUIL_MMRF_DPD_GAIN_POINTS));
    WritePath(file, section, path);
}

void ReadCim3(TIniFile* file, const char* section, QUIL_MmrfCim3Frequencies* frequencies, QUIL_MmrfCim3Gain* gain)
{
    *frequencies = QUIL_MmrfCim3Frequencies{};
    *gain = QUIL_MmrfCim3Gain{};
    Read(file, section, "Subband Frequency", frequencies->subbandFrequency, QUIL_MMRF_SUBBANDS);
    Read(file, section, "Measurement Offset", frequencies->measurementOffset, QUIL_MMRF_CIM3_OFFSETS);
    for (int s = 0; s < QUIL_MMRF_SUBBANDS; ++s)
        for (int n = 0; n < QUIL_MMRF_CIM3_GAIN_NUMS; ++n)
            Read(file, section, MultiRatDpdKey("SubBand%d Gain Num%d", s, n).c_str(), gain->gain[s][n],
                 QUIL_MMRF_CIM3_GAIN_POINTS);
}

void WriteCim3(TIniFile* file, const char* section, const QUIL_MmrfCim3Frequencies& frequencies,
               const QUIL_MmrfCim3Gain& gain)
{
    WriteMultiRatDpdText(file, section, "Subband Frequency", Join(frequencies.subbandFrequency, QUIL_MMRF_SUBBANDS));
    WriteMultiRatDpdText(file, section, "Measurement Offset",
                         Join(frequencies.measurementOffset, QUIL_MMRF_CIM3_OFFSETS));
    for (int s = 0; s < QUIL_MMRF_SUBBANDS; ++s)
        for (int n = 0; n < QUIL_MMRF_CIM3_GAIN_NUMS; ++n)
            WriteMultiRatDpdText(file, section, MultiRatDpdKey("SubBand%d Gain Num%d", s, n).c_str(),
                                 Join(gain.gain[s][n], QUIL_MMRF_CIM3_GAIN_POINTS));
}

}  // namespace multirat_dpd_sections
