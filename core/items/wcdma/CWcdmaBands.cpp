#include "items/wcdma/CWcdmaBands.h"

#include <map>
#include <mutex>
#include <string>

#include <QString>

#include "items/wcdma/WcdmaItemTexts.h"

CWcdmaBands::Names CWcdmaBands::NamesOf(const char* pattern)
{
    // Every WCDMA core builds its items' section and LID names from the same few patterns, and
    // a tool or window builds cores again and again: each pattern's names are made once per
    // process and handed out as shared copies. Kept by the pattern's text, not its address, so a
    // caller's own buffer never reads the names of an earlier text.
    static std::mutex mutex;
    static auto* const made = new std::map<std::string, Names, std::less<>>();
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = made->find(pattern);
    if (it == made->end()) {
        Names names;
        for (int band = 1; band <= kCount; ++band)
            names[static_cast<std::size_t>(band - 1)] = QString::fromLatin1(pattern).arg(band).toLatin1();
        it = made->emplace(pattern, names).first;
    }
    return it->second;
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
