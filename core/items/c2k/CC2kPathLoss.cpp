#include "items/c2k/CC2kPathLoss.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "common/TIniFile.h"
#include "items/c2k/C2kIniValues.h"
#include "items/c2k/C2kItemDefaults.h"
#include "items/common/CQuilDeviceCall.h"
#include "QuilCoreItems.h"

namespace {

constexpr int kPaths = CC2kPathLoss::kDevicePaths;

const char* const kPowerModes[2] = {"High Power", "Low Power"};
const char* const kV1PathNames[kPaths] = {"RX", "RX DIV", "RX SECOND"};
const char* const kOlderPathNames[kPaths] = {"RX", "RX DIV", "RX SHDR"};

constexpr const char* kV1TempDefault = "0,0,0,0,0,0,0";
constexpr const char* kChip3OffsetKey = "Subband power offset dB, LNA mode ";
constexpr const char* kChip3SlopeKey = "Temperature compensation slope";
constexpr const char* kChip3TempOffsetKey = "Temperature compensation offset dB";
constexpr int kLossDecimals = 5;

std::string LossKey(int temperature, int mode)
{
    return "Temperature " + std::to_string(temperature) + " RX loss mode" + std::to_string(mode);
}

// "C2K BC<n> <path> <power mode>".
QByteArray DataSection(const char* const* pathNames, int bandClass, int path, int power)
{
    return c2kini::Section(bandClass, (std::string(pathNames[path]) + ' ' + kPowerModes[power]).c_str());
}

}  // namespace

struct CC2kPathLoss::SStores {
    QUIL_C2K_PathLossV1 v1[kC2kBands][kPaths];
    QUIL_C2K_PathLossOld older[kC2kBands][kPaths][2];  // [power mode]
    QUIL_C2K_RxSubbandTable chip3Subband[kC2kBands][2];
    QUIL_C2K_RxTempTable chip3Temp[kC2kBands][2];
};

CC2kPathLoss::CC2kPathLoss(int pathIndex) : m_stores(MakeZeroed<SStores>())
{
    SetPathIndex(pathIndex);
}

CC2kPathLoss::~CC2kPathLoss() = default;

QUIL_C2K_PathLossV1* CC2kPathLoss::GetPathLossDataV3(int bandClass)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return nullptr;
    return m_stores->v1[bandClass];
}

QUIL_C2K_PathLossOld* CC2kPathLoss::GetPathLossDataV1(int bandClass)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return nullptr;
    return &m_stores->older[bandClass][0][0];
}

C2kRxPathLossDataV0 CC2kPathLoss::GetPathLossDataV0(int bandClass) const
{
    C2kRxPathLossDataV0 data{};
    if (bandClass < 0 || bandClass >= kC2kBands)
        return data;
    for (int p = 0; p < 2; ++p) {
        data.channel[p] = m_stores->chip3Subband[bandClass][p];
        data.temp[p] = m_stores->chip3Temp[bandClass][p];
    }
    return data;
}

void CC2kPathLoss::SetPathLossDataV0(int bandClass, const C2kRxPathLossDataV0& data)
{
    if (bandClass < 0 || bandClass >= kC2kBands)
        return;
    for (int p = 0; p < 2; ++p) {
        m_stores->chip3Subband[bandClass][p] = data.channel[p];
        m_stores->chip3Temp[bandClass][p] = data.temp[p];
    }
}

CC2kPathLoss::ELayout CC2kPathLoss::Layout() const
{
    if (m_c2kCap.IsCapabilityV1())
        return ELayout::V1;
    return m_c2kCap.IsRfChipType3() ? ELayout::ChipType3 : ELayout::Older;
}

bool CC2kPathLoss::IsBandValid(int pathIndex, int bandClass) const
{
    return bandClass >= 0 && bandClass < kC2kBands && m_bandValid[pathIndex == 1 ? 1 : 0][bandClass];
}

bool CC2kPathLoss::PassesBandTest(int bandClass) const
{
    return m_pathIndex == 0 ? m_c2kCap.IsBandSupported(bandClass) : m_c2kCap.IsRxDiversityBandSupported(bandClass);
}

int CC2kPathLoss::DevicePaths(ELayout layout, int* first, int* last)
{
    if (m_pathIndex == 0) {
        *first = *last = 0;
        return EQuilAppStatusCode_Success;
    }
    *first = 1;
    if (layout == ELayout::ChipType3) {
        *last = 1;
        return EQuilAppStatusCode_Success;
    }
    const int count = m_c2kCap.GetDiversityRxPathCount();
    if (count > kPaths - 1) {
        m_message = QStringLiteral("C2K RX diversity path count (%1) is more than this tool keeps (%2).")
                        .arg(count)
                        .arg(kPaths - 1);
        return EQuilAppStatusCode_Target_RfCapabilityProblem;
    }
    *last = count;  // below 1: no diversity device path
    return EQuilAppStatusCode_Success;
}

void CC2kPathLoss::ClearFlagsOfPath()
{
    m_pathValid[m_pathIndex] = false;
    for (bool& flag : m_bandValid[m_pathIndex])
        flag = false;
}

QByteArray CC2kPathLoss::ProbeSection(ELayout layout, int bandClass) const
{
    if (layout == ELayout::ChipType3)
        return c2kini::Section(bandClass, m_pathIndex == 0 ? "RX" : "Div RX");
    return c2kini::Section(bandClass, m_pathIndex == 0 ? "RX High Power" : "RX DIV High Power");
}

bool CC2kPathLoss::IsBandSectionExist(TIniFile* file, int bandClass)
{
    return file != nullptr && file->SectionExists(ProbeSection(Layout(), bandClass).constData());
}

bool CC2kPathLoss::IsAnyPathLossSectionExist(TIniFile* file)
{
    if (file == nullptr)
        return false;
    for (int band = 0; band < kC2kBands; ++band)
        if (m_c2kCap.IsBandSupported(band) && IsBandSectionExist(file, band))
            return true;
    return false;
}

int CC2kPathLoss::TransferBand(ELayout layout, int bandClass, int firstPath, int lastPath, bool write)
{
    const QuilContext ctx = ConnectionContext();
    SStores& s = *m_stores;
    const auto block = [&](int dataId, void* data, int size) {
        return write ? QuilCore_C2K_SetCalData(ctx, kC2kTimeoutMs, bandClass, dataId, data, size)
                     : QuilCore_C2K_GetCalData(ctx, kC2kTimeoutMs, bandClass, dataId, data, size);
    };
    if (layout == ELayout::ChipType3) {
        const int p = m_pathIndex;
        int result = block(p == 0 ? QUIL_C2K_ID_CHIP3_RX_SUBBAND : QUIL_C2K_ID_CHIP3_DIV_SUBBAND,
                           &s.chip3Subband[bandClass][p], sizeof(QUIL_C2K_RxSubbandTable));
        if (result == 0)
            result = block(p == 0 ? QUIL_C2K_ID_CHIP3_RX_TEMP : QUIL_C2K_ID_CHIP3_DIV_TEMP, &s.chip3Temp[bandClass][p],
                           sizeof(QUIL_C2K_RxTempTable));
        return result;
    }
    for (int path = firstPath; path <= lastPath; ++path) {
        if (layout == ELayout::V1) {
            QUIL_C2K_PathLossV1* record = &s.v1[bandClass][path];
            const int result = write ? QuilCore_C2K_SetPathLossV1(ctx, kC2kTimeoutMs, 1, bandClass, path, record)
                                     : QuilCore_C2K_GetPathLossV1(ctx, kC2kTimeoutMs, bandClass, path, record);
            if (result != 0)
                return result;
            continue;
        }
        for (int power = 0; power < 2; ++power) {
            const int dataId = (power == 0 ? QUIL_C2K_ID_RX_HPM : QUIL_C2K_ID_RX_LPM) + path;
            const int result = block(dataId, &s.older[bandClass][path][power], sizeof(QUIL_C2K_PathLossOld));
            if (result != 0)
                return result;
        }
    }
    return 0;
}

int CC2kPathLoss::UploadFromFlash()
{
    m_message.clear();
    ClearFlagsOfPath();
    const ELayout layout = Layout();
    int first = 0;
    int last = 0;
    if (const int code = DevicePaths(layout, &first, &last))
        return code;
    for (int band = 0; band < kC2kBands; ++band) {
        if (!PassesBandTest(band))
            continue;
        if (const int result = TransferBand(layout, band, first, last, false))
            return FailCommand(result);
        m_bandValid[m_pathIndex][band] = true;
    }
    m_pathValid[m_pathIndex] = true;
    return EQuilAppStatusCode_Success;
}

int CC2kPathLoss::DownloadToFlash()
{
    m_message.clear();
    if (!m_pathValid[m_pathIndex])
        return RefuseInvalidData();
    const ELayout layout = Layout();
    int first = 0;
    int last = 0;
    if (const int code = DevicePaths(layout, &first, &last))
        return code;
    for (int band = 0; band < kC2kBands; ++band) {
        if (!PassesBandTest(band) || !m_bandValid[m_pathIndex][band])
            continue;
        if (const int result = TransferBand(layout, band, first, last, true))
            return FailCommand(result);
    }
    return EQuilAppStatusCode_Success;
}

int CC2kPathLoss::ReadFromFile(TIniFile* file)
{
    m_message.clear();
    // The bands the item holds before the file is laid over them (CFileOverHeld).
    bool held[kC2kBands] = {};
    std::copy(std::begin(m_bandValid[m_pathIndex]), std::end(m_bandValid[m_pathIndex]), held);
    ClearFlagsOfPath();
    if (const int code = CheckFile(file))
        return code;
    const ELayout layout = Layout();
    bool found = false;
    for (int band = 0; band < kC2kBands && !found; ++band)
        found = m_c2kCap.IsBandSupported(band) && IsBandSectionExist(file, band);
    if (!found)
        return EQuilAppStatusCode_File_SectionNonExist;
    int first = 0;
    int last = 0;
    if (const int code = DevicePaths(layout, &first, &last))
        return code;
    for (int band = 0; band < kC2kBands; ++band) {
        if (!PassesBandTest(band))
            continue;
        if (!IsBandSectionExist(file, band)) {
            CC2kFileValueCheck::MissingSection(ProbeSection(layout, band).constData());
            continue;
        }
        if (const int code = ReadBandFromFile(file, band, held[band]))
            return code;
        m_bandValid[m_pathIndex][band] = true;
    }
    m_pathValid[m_pathIndex] = true;
    return EQuilAppStatusCode_Success;
}

int CC2kPathLoss::WriteToFile(TIniFile* file)
{
    if (const int code = BeginWrite(file))
        return code;
    int first = 0;
    int last = 0;
    if (const int code = DevicePaths(Layout(), &first, &last))
        return code;
    for (int band = 0; band < kC2kBands; ++band) {
        if (!PassesBandTest(band))
            continue;
        if (const int code = WriteToFileSingleBand(file, band))
            return code;
    }
    return EQuilAppStatusCode_Success;
}

int CC2kPathLoss::ReadFromFileSingleBand(TIniFile* file, int bandClass)
{
    return ReadBandFromFile(file, bandClass, IsBandValid(m_pathIndex, bandClass));
}

int CC2kPathLoss::ReadBandFromFile(TIniFile* file, int bandClass, bool isHeld)
{
    if (file == nullptr || bandClass < 0 || bandClass >= kC2kBands)
        return EQuilAppStatusCode_Success;
    const ELayout layout = Layout();
    SStores& s = *m_stores;
    if (layout == ELayout::ChipType3) {
        const QByteArray section = ProbeSection(layout, bandClass);
        const char* sec = section.constData();
        QUIL_C2K_RxSubbandTable& subbands = s.chip3Subband[bandClass][m_pathIndex];
        QUIL_C2K_RxTempTable& temps = s.chip3Temp[bandClass][m_pathIndex];
        std::int16_t uarfcn[QUIL_C2K_SUBBANDS];
        c2kini::ReadInts<std::int16_t>(file, sec, kC2kUarfcnKey, kC2kZeros16, uarfcn, QUIL_C2K_SUBBANDS, 0);
        for (int sb = 0; sb < QUIL_C2K_SUBBANDS; ++sb)
            subbands.entries[sb].maxUarfcn = static_cast<std::uint16_t>(uarfcn[sb]);
        for (int mode = 0; mode < QUIL_C2K_RX_MODES; ++mode) {
            double offsets[QUIL_C2K_SUBBANDS];
            for (int sb = 0; sb < QUIL_C2K_SUBBANDS; ++sb)
                offsets[sb] = subbands.entries[sb].powerOffset[mode];
            c2kini::ReadRealsOverHeld(file, sec, (kChip3OffsetKey + std::to_string(mode)).c_str(), kC2kZeros16,
                                      offsets, QUIL_C2K_SUBBANDS, isHeld ? offsets : nullptr, kLossDecimals);
            for (int sb = 0; sb < QUIL_C2K_SUBBANDS; ++sb)
                subbands.entries[sb].powerOffset[mode] = offsets[sb];
        }
        std::int8_t slopes[QUIL_C2K_TEMPERATURES];
        double offsets[QUIL_C2K_TEMPERATURES];
        for (int t = 0; t < QUIL_C2K_TEMPERATURES; ++t)
            offsets[t] = temps.entries[t].offset;
        c2kini::ReadInts<std::int8_t>(file, sec, kChip3SlopeKey, kC2kZeros8, slopes, QUIL_C2K_TEMPERATURES, 0);
        c2kini::ReadRealsOverHeld(file, sec, kChip3TempOffsetKey, kC2kZeros8, offsets, QUIL_C2K_TEMPERATURES,
                                  isHeld ? offsets : nullptr, kLossDecimals);
        for (int t = 0; t < QUIL_C2K_TEMPERATURES; ++t) {
            temps.entries[t].slope = slopes[t];
            temps.entries[t].offset = offsets[t];
        }
        return EQuilAppStatusCode_Success;
    }
    int first = 0;
    int last = 0;
    if (const int code = DevicePaths(layout, &first, &last))
        return code;
    for (int path = first; path <= last; ++path) {
        for (int power = 0; power < 2; ++power) {
            const bool v1 = layout == ELayout::V1;
            const QByteArray section = DataSection(v1 ? kV1PathNames : kOlderPathNames, bandClass, path, power);
            const char* sec = section.constData();
            std::uint16_t* uarfcn = v1 ? s.v1[bandClass][path].subbandMaxUarfcn
                                       : s.older[bandClass][path][power].subbandMaxUarfcn;
            std::int8_t* temps = v1 ? s.v1[bandClass][path].tempCelsius : s.older[bandClass][path][power].tempCelsius;
            c2kini::ReadInts<std::uint16_t>(file, sec, kC2kUarfcnKey, kC2kUarfcnDefault, uarfcn, QUIL_C2K_SUBBANDS,
                                            65535);
            c2kini::ReadInts<std::int8_t>(file, sec, kC2kTempKey, v1 ? kV1TempDefault : kC2kZeros8, temps,
                                          QUIL_C2K_TEMPERATURES, 0);
            for (int t = 0; t < QUIL_C2K_TEMPERATURES; ++t) {
                for (int mode = 0; mode < QUIL_C2K_RX_MODES; ++mode) {
                    double* row = v1 ? (power == 0 ? s.v1[bandClass][path].highPowerLoss[mode][t]
                                                   : s.v1[bandClass][path].lowPowerLoss[mode][t])
                                     : s.older[bandClass][path][power].loss[t][mode];
                    c2kini::ReadRealsOverHeld(file, sec, LossKey(t, mode).c_str(), kC2kZeros16, row,
                                              QUIL_C2K_SUBBANDS, isHeld ? row : nullptr, kLossDecimals);
                }
            }
        }
    }
    return EQuilAppStatusCode_Success;
}

int CC2kPathLoss::WriteToFileSingleBand(TIniFile* file, int bandClass)
{
    if (file == nullptr || bandClass < 0 || bandClass >= kC2kBands)
        return EQuilAppStatusCode_Success;
    const ELayout layout = Layout();
    const SStores& s = *m_stores;
    if (layout == ELayout::ChipType3) {
        const QByteArray section = ProbeSection(layout, bandClass);
        const char* sec = section.constData();
        const QUIL_C2K_RxSubbandTable& subbands = s.chip3Subband[bandClass][m_pathIndex];
        const QUIL_C2K_RxTempTable& temps = s.chip3Temp[bandClass][m_pathIndex];
        std::int16_t uarfcn[QUIL_C2K_SUBBANDS];
        for (int sb = 0; sb < QUIL_C2K_SUBBANDS; ++sb)
            uarfcn[sb] = static_cast<std::int16_t>(subbands.entries[sb].maxUarfcn);
        c2kini::WriteInts(file, sec, kC2kUarfcnKey, uarfcn, QUIL_C2K_SUBBANDS);
        for (int mode = 0; mode < QUIL_C2K_RX_MODES; ++mode) {
            double offsets[QUIL_C2K_SUBBANDS];
            for (int sb = 0; sb < QUIL_C2K_SUBBANDS; ++sb)
                offsets[sb] = subbands.entries[sb].powerOffset[mode];
            c2kini::WriteReals(file, sec, (kChip3OffsetKey + std::to_string(mode)).c_str(), offsets,
                               QUIL_C2K_SUBBANDS, kLossDecimals);
        }
        std::int8_t slopes[QUIL_C2K_TEMPERATURES];
        double offsets[QUIL_C2K_TEMPERATURES];
        for (int t = 0; t < QUIL_C2K_TEMPERATURES; ++t) {
            slopes[t] = temps.entries[t].slope;
            offsets[t] = temps.entries[t].offset;
        }
        c2kini::WriteInts(file, sec, kChip3SlopeKey, slopes, QUIL_C2K_TEMPERATURES);
        c2kini::WriteReals(file, sec, kChip3TempOffsetKey, offsets, QUIL_C2K_TEMPERATURES, kLossDecimals);
        return EQuilAppStatusCode_Success;
    }
    int first = 0;
    int last = 0;
    if (const int code = DevicePaths(layout, &first, &last))
        return code;
    for (int path = first; path <= last; ++path) {
        for (int power = 0; power < 2; ++power) {
            const bool v1 = layout == ELayout::V1;
            const QByteArray section = DataSection(v1 ? kV1PathNames : kOlderPathNames, bandClass, path, power);
            const char* sec = section.constData();
            const std::uint16_t* uarfcn = v1 ? s.v1[bandClass][path].subbandMaxUarfcn
                                             : s.older[bandClass][path][power].subbandMaxUarfcn;
            const std::int8_t* temps = v1 ? s.v1[bandClass][path].tempCelsius
                                          : s.older[bandClass][path][power].tempCelsius;
            c2kini::WriteInts(file, sec, kC2kUarfcnKey, uarfcn, QUIL_C2K_SUBBANDS);
            c2kini::WriteInts(file, sec, kC2kTempKey, temps, QUIL_C2K_TEMPERATURES);
            for (int t = 0; t < QUIL_C2K_TEMPERATURES; ++t) {
                for (int mode = 0; mode < QUIL_C2K_RX_MODES; ++mode) {
                    const double* row = v1 ? (power == 0 ? s.v1[bandClass][path].highPowerLoss[mode][t]
                                                         : s.v1[bandClass][path].lowPowerLoss[mode][t])
                                           : s.older[bandClass][path][power].loss[t][mode];
                    c2kini::WriteReals(file, sec, LossKey(t, mode).c_str(), row, QUIL_C2K_SUBBANDS, kLossDecimals);
                }
            }
        }
    }
    return EQuilAppStatusCode_Success;
}
