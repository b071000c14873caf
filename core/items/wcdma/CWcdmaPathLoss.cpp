#include "items/wcdma/CWcdmaPathLoss.h"

#include <QString>

#include "items/wcdma/CWcdmaIniValues.h"
#include "items/wcdma/WcdmaItemTexts.h"
#include "QuilCoreNvram.h"
#include "common/CSupportQueryScope.h"

namespace {

constexpr int kPathLossPoints = QUIL_WCDMA_UARFCN_POINTS;
constexpr int kPathLossQuarterDb = 4;

QByteArray PathLossKeyOf(const char* pattern, int t)
{
    return QString::fromLatin1(pattern).arg(t).toLatin1();
}

// One quarter-dB table of 15 points: the channel list and the three mode losses.
void ReadPoints(TIniFile* file, const char* section, const QByteArray keys[4], QUIL_WCDMA_PathLossPoint* points)
{
    std::uint16_t uarfcns[kPathLossPoints];
    CWcdmaIniValues::ReadUarfcns(file, section, keys[0].constData(), wcdma_texts::kUarfcnDefault, uarfcns,
                                 kPathLossPoints);
    for (int k = 0; k < kPathLossPoints; ++k)
        points[k].maxUarfcn = uarfcns[k];
    for (int mode = 0; mode < 3; ++mode) {
        std::int8_t losses[kPathLossPoints];
        CWcdmaIniValues::ReadDb(file, section, keys[mode + 1].constData(), wcdma_texts::kUarfcnDefault,
                                kPathLossQuarterDb, losses, kPathLossPoints);
        for (int k = 0; k < kPathLossPoints; ++k)
            points[k].loss[mode] = losses[k];
    }
}

void WritePoints(TIniFile* file, const char* section, const QByteArray keys[4], const QUIL_WCDMA_PathLossPoint* points)
{
    std::uint16_t uarfcns[kPathLossPoints];
    for (int k = 0; k < kPathLossPoints; ++k)
        uarfcns[k] = points[k].maxUarfcn;
    CWcdmaIniValues::WriteUarfcns(file, section, keys[0].constData(), uarfcns, kPathLossPoints);
    for (int mode = 0; mode < 3; ++mode) {
        std::int8_t losses[kPathLossPoints];
        for (int k = 0; k < kPathLossPoints; ++k)
            losses[k] = points[k].loss[mode];
        CWcdmaIniValues::WriteDb(file, section, keys[mode + 1].constData(), losses, kPathLossPoints,
                                 kPathLossQuarterDb);
    }
}

void TemperatureKeys(int t, QByteArray keys[4])
{
    keys[0] = PathLossKeyOf(wcdma_texts::kTemperatureUarfcnKey, t);
    keys[1] = PathLossKeyOf(wcdma_texts::kTemperatureHighKey, t);
    keys[2] = PathLossKeyOf(wcdma_texts::kTemperatureMidKey, t);
    keys[3] = PathLossKeyOf(wcdma_texts::kTemperatureLowKey, t);
}

const QByteArray kDiversityKeys[4] = {wcdma_texts::kMaxUarfcn, wcdma_texts::kHighModeKey, wcdma_texts::kMidModeKey,
                                      wcdma_texts::kLowModeKey};

}  // namespace

// --- main path

CWcdmaPathLoss::CWcdmaPathLoss() : CWcdmaBandNvramItem("NVRAM_EF_UL1_PATHLOSS_BAND%1_LID", wcdma_texts::kRxLossSection)
{
}

CWcdmaPathLoss::~CWcdmaPathLoss() = default;

bool CWcdmaPathLoss::IsAnyPathLossSectionExist(TIniFile* file)
{
    return HasAnySection(file);
}

bool CWcdmaPathLoss::IsHandled(int band) const
{
    return m_rfCapSet.m_wcdmaCapObj.IsBandSupported(band);
}

int CWcdmaPathLoss::DecomposeBand(int band, const std::uint8_t* buffer, int size)
{
    return QuilCore_WCDMA_DecomposePathLoss(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

int CWcdmaPathLoss::ComposeBand(int band, std::uint8_t* buffer, int size)
{
    return QuilCore_WCDMA_ComposePathLoss(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

int CWcdmaPathLoss::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    ReadBand(file, bandIndex + 1);
    return 0;
}

void CWcdmaPathLoss::ReadBand(TIniFile* file, int band)
{
    QUIL_WCDMA_PathLossBand& data = m_bands[static_cast<std::size_t>(band - 1)];
    for (int t = 0; t < QUIL_WCDMA_TEMPERATURES; ++t) {
        QByteArray keys[4];
        TemperatureKeys(t, keys);
        ReadPoints(file, Section(band), keys, data.table[t]);
    }
}

void CWcdmaPathLoss::WriteBand(TIniFile* file, int band)
{
    const QUIL_WCDMA_PathLossBand& data = m_bands[static_cast<std::size_t>(band - 1)];
    for (int t = 0; t < QUIL_WCDMA_TEMPERATURES; ++t) {
        QByteArray keys[4];
        TemperatureKeys(t, keys);
        WritePoints(file, Section(band), keys, data.table[t]);
    }
}

// --- diversity path

CWcdmaPathLossRxD::CWcdmaPathLossRxD()
    : CWcdmaBandNvramItem("NVRAM_EF_UL1_PATHLOSS2_BAND%1_LID", wcdma_texts::kRxdLossSection)
{
}

CWcdmaPathLossRxD::~CWcdmaPathLossRxD() = default;

int CWcdmaPathLossRxD::InitLidBuffer()
{
    // The first band LID the database holds records of gives the size of every band's buffer.
    QUIL_RESULT result = 0;
    int reference = 0;
    for (int band = 1; band <= CWcdmaBands::kCount && reference == 0; ++band) {
        int count = 0;
        result = CSupportQueryScope::Check("QuilCore_NVRAM_GetRecNum",
                                           QuilCore_NVRAM_GetRecNum(m_lids.At(band).Lid(), &count), QUIL_CORE_NOT_FOUND, QUIL_CORE_DB_NOT_LOADED);
        if (result == 0)
            reference = band;
    }
    if (reference == 0)
        return result;
    for (const int band : HandledBands()) {
        result = m_lids.At(band).InitAs(m_lids.At(reference).Lid());
        if (result != 0)
            return result;
    }
    return 0;
}

bool CWcdmaPathLossRxD::IsAnyPathLossSectionExist(TIniFile* file)
{
    return HasAnySection(file);
}

bool CWcdmaPathLossRxD::IsHandled(int band) const
{
    return m_rfCapSet.m_wcdmaCapObj.IsRxDBandSupported(band);
}

int CWcdmaPathLossRxD::DecomposeBand(int band, const std::uint8_t* buffer, int size)
{
    return QuilCore_WCDMA_DecomposePathLossRxD(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

int CWcdmaPathLossRxD::ComposeBand(int band, std::uint8_t* buffer, int size)
{
    return QuilCore_WCDMA_ComposePathLossRxD(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

int CWcdmaPathLossRxD::ReadFromFileSingleBand(TIniFile* file, int bandIndex)
{
    ReadBand(file, bandIndex + 1);
    return 0;
}

void CWcdmaPathLossRxD::ReadBand(TIniFile* file, int band)
{
    QUIL_WCDMA_PathLossOffsetBand& data = m_bands[static_cast<std::size_t>(band - 1)];
    // "Max UARFCN", then the offsets, then the three modes.
    std::uint16_t uarfcns[kPathLossPoints];
    CWcdmaIniValues::ReadUarfcns(file, Section(band), wcdma_texts::kMaxUarfcn, wcdma_texts::kUarfcnDefault, uarfcns,
                                 kPathLossPoints);
    CWcdmaIniValues::ReadDb(file, Section(band), wcdma_texts::kTemperatureOffset, wcdma_texts::kOffsetDefault,
                            kPathLossQuarterDb, data.temperatureOffset, 8);
    ReadPoints(file, Section(band), kDiversityKeys, data.point);
    for (int k = 0; k < kPathLossPoints; ++k)
        data.point[k].maxUarfcn = uarfcns[k];
}

void CWcdmaPathLossRxD::WriteBand(TIniFile* file, int band)
{
    const QUIL_WCDMA_PathLossOffsetBand& data = m_bands[static_cast<std::size_t>(band - 1)];
    std::uint16_t uarfcns[kPathLossPoints];
    for (int k = 0; k < kPathLossPoints; ++k)
        uarfcns[k] = data.point[k].maxUarfcn;
    CWcdmaIniValues::WriteUarfcns(file, Section(band), wcdma_texts::kMaxUarfcn, uarfcns, kPathLossPoints);
    CWcdmaIniValues::WriteDb(file, Section(band), wcdma_texts::kTemperatureOffset, data.temperatureOffset, 8,
                             kPathLossQuarterDb);
    for (int mode = 0; mode < 3; ++mode) {
        std::int8_t losses[kPathLossPoints];
        for (int k = 0; k < kPathLossPoints; ++k)
            losses[k] = data.point[k].loss[mode];
        CWcdmaIniValues::WriteDb(file, Section(band), kDiversityKeys[mode + 1].constData(), losses, kPathLossPoints,
                                 kPathLossQuarterDb);
    }
}
