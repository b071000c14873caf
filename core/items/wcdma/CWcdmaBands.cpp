#include "items/wcdma/CWcdmaBands.h"

#include <QString>

#include "items/wcdma/WcdmaItemTexts.h"

CWcdmaBands::Names CWcdmaBands::NamesOf(const char* pattern)
{
    Names names;
    for (int band = 1; band <= kCount; ++band)
        names[static_cast<std::size_t>(band - 1)] = QString::fromLatin1(pattern).arg(band).toLatin1();
    return names;
}

std::vector<int> CWcdmaBands::Where(const Test& test)
{
    std::vector<int> bands;
    for (int band = 1; band <= kCount; ++band)
        if (test(band))
            bands.push_back(band);
    return bands;
}

CWcdmaRxPath::CWcdmaRxPath(int rxPath)
    : m_rxPath(rxPath),
      m_sections(CWcdmaBands::NamesOf(rxPath == 1 ? wcdma_texts::kRxLossSection : wcdma_texts::kRxdLossSection))
{
}

bool CWcdmaRxPath::IsBandSupported(int band) const
{
    if (m_rxPath == 1)
        return m_wcdmaCapObj.IsBandSupported(band);
    if (m_rxPath == 2)
        return m_wcdmaCapObj.IsRxDBandSupported(band);
    return false;
}

std::vector<int> CWcdmaRxPath::Bands() const
{
    return CWcdmaBands::Where([this](int band) { return IsBandSupported(band); });
}
