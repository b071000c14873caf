#include "items/wcdma/CWcdmaDpchTxPaDrift.h"

#include <QByteArray>

#include "items/wcdma/CWcdmaIniValues.h"
#include "items/wcdma/WcdmaItemTexts.h"

namespace {

QByteArray PaDriftKey(char kind, int change)
{
    return QByteArray(1, kind) + " compensation db, " + wcdma_texts::kPaDriftChanges[change];
}

}  // namespace

CWcdmaDpchTxPaDrift::CWcdmaDpchTxPaDrift()
    : CWcdmaBandNvramItem("NVRAM_EF_UL1_TXPADRIFTCOMP_BAND%1_LID", wcdma_texts::kPaDriftSection)
{
}

CWcdmaDpchTxPaDrift::~CWcdmaDpchTxPaDrift() = default;

bool CWcdmaDpchTxPaDrift::IsAnyPaDriftSectionExist(TIniFile* file)
{
    return HasAnySection(file);
}

bool CWcdmaDpchTxPaDrift::IsHandled(int band) const
{
    return m_rfCapSet.m_wcdmaCapObj.IsPaDriftBandSupported(band);
}

int CWcdmaDpchTxPaDrift::DecomposeBand(int band, const std::uint8_t* buffer, int size)
{
    return QuilCore_WCDMA_DecomposePaDrift(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

int CWcdmaDpchTxPaDrift::ComposeBand(int band, std::uint8_t* buffer, int size)
{
    return QuilCore_WCDMA_ComposePaDrift(&m_bands[static_cast<std::size_t>(band - 1)], buffer, size);
}

void CWcdmaDpchTxPaDrift::ReadBand(TIniFile* file, int band)
{
    QUIL_WCDMA_PaDriftBandData& data = m_bands[static_cast<std::size_t>(band - 1)];
    for (int c = 0; c < 6; ++c)
        CWcdmaIniValues::ReadDb(file, Section(band), PaDriftKey('W', c).constData(), wcdma_texts::kPaDriftWDefault, 32,
                                data.w[c], 2);
    for (int c = 0; c < 6; ++c)
        CWcdmaIniValues::ReadDb(file, Section(band), PaDriftKey('H', c).constData(), wcdma_texts::kPaDriftHDefault, 32,
                                data.h[c], 4);
}

void CWcdmaDpchTxPaDrift::WriteBand(TIniFile* file, int band)
{
    const QUIL_WCDMA_PaDriftBandData& data = m_bands[static_cast<std::size_t>(band - 1)];
    for (int c = 0; c < 6; ++c)
        CWcdmaIniValues::WriteDb(file, Section(band), PaDriftKey('W', c).constData(), data.w[c], 2, 32);
    for (int c = 0; c < 6; ++c)
        CWcdmaIniValues::WriteDb(file, Section(band), PaDriftKey('H', c).constData(), data.h[c], 4, 32);
}
