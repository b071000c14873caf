/*
 * Supplies the band-specific steps of an NVRAM item: converting one band's database record to and
 * from m_bands, and reading or writing its dB lists in the data file. The base class gets the LID
 * and section patterns in the constructor and reaches these steps through the overrides. Band
 * numbers are 1-based throughout, so each access subtracts one.
 */
#include "items/wcdma/CWcdmaPrachTx.h"

#include <QString>

#include "items/wcdma/CWcdmaIniValues.h"
#include "items/wcdma/WcdmaItemTexts.h"

namespace {

QByteArray PrachKey(int mode)
{
    return QString::fromLatin1(wcdma_texts::kPrachKey).arg(QLatin1String(wcdma_texts::kPaModes[mode])).toLatin1();
}

}  // namespace

CWcdmaPrachTx::CWcdmaPrachTx()
    : CWcdmaBandNvramItem("NVRAM_EF_UL1_TXPRACHTMCOMP_BAND%1_LID", wcdma_texts::kPrachSection)
{
}

CWcdmaPrachTx::~CWcdmaPrachTx() = default;

bool CWcdmaPrachTx::IsAnyPrachTxSectionExist(TIniFile* file)
{
    return HasAnySection(file);
}

bool CWcdmaPrachTx::IsHandled(int band) const
{
    return m_rfCapSet.m_wcdmaCapObj.IsBandSupported(band);
}

int CWcdmaPrachTx::DecomposeBand(int band, const std::uint8_t* buffer, int size)
{
    // Decoding fills the entries whole, including the bytes the file does not carry, so that
    // ComposeBand can put them back unchanged.
    return QuilCore_WCDMA_DecomposePrachTempComp(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

int CWcdmaPrachTx::ComposeBand(int band, std::uint8_t* buffer, int size)
{
    return QuilCore_WCDMA_ComposePrachTempComp(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

void CWcdmaPrachTx::ReadBand(TIniFile* file, int band)
{
    QUIL_WCDMA_PrachTempCompBandData& data = m_bands[static_cast<std::size_t>(band - 1)];
    for (int mode = 0; mode < 3; ++mode) {
        std::int16_t values[8] = {};
        // The scale is 32 units per dB, so 1.5 dB in the file becomes 48. WriteBand must use the
        // same scale.
        CWcdmaIniValues::ReadDb(file, Section(band), PrachKey(mode).constData(), wcdma_texts::kPrachDefault, 32, values,
                                8);
        // Only the first word of each entry is the item's; the other two bytes stay the database's.
        for (int i = 0; i < 8; ++i)
            data.mode[mode][i].value = values[i];
    }
}

void CWcdmaPrachTx::WriteBand(TIniFile* file, int band)
{
    const QUIL_WCDMA_PrachTempCompBandData& data = m_bands[static_cast<std::size_t>(band - 1)];
    for (int mode = 0; mode < 3; ++mode) {
        // The values are gathered first because they are not adjacent in the record: each sits at
        // the start of a larger entry.
        std::int16_t values[8];
        for (int i = 0; i < 8; ++i)
            values[i] = data.mode[mode][i].value;
        CWcdmaIniValues::WriteDb(file, Section(band), PrachKey(mode).constData(), values, 8, 32);
    }
}
