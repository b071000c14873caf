#pragma once
// Band bookkeeping the WCDMA items share: bands 1 to 19, band n at index n - 1; the per-band
// names built from a pattern with "%1"; the receive path an RX path-loss object serves (its
// section names and which bands the capability gives it).
#include <array>
#include <functional>
#include <vector>

#include <QByteArray>

#include "capability/CWcdmaCapability.h"

class CWcdmaBands {
public:
    static constexpr int kCount = 19;
    using Names = std::array<QByteArray, kCount>;
    using Test = std::function<bool(int band)>;

    // pattern with "%1" for the band number.
    static Names NamesOf(const char* pattern);
    // The bands 1 .. 19 for which test holds, in band order.
    static std::vector<int> Where(const Test& test);
    static bool IsBand(int band) { return band >= 1 && band <= kCount; }
};

// The receive path of an RX path-loss object: 1 main, 2 diversity; any other value serves no
// band.
class CWcdmaRxPath {
public:
    explicit CWcdmaRxPath(int rxPath);

    int Path() const { return m_rxPath; }
    const char* Section(int band) const { return m_sections[static_cast<std::size_t>(band - 1)].constData(); }
    bool IsBandSupported(int band) const;
    std::vector<int> Bands() const;

private:
    int m_rxPath;
    CWcdmaBands::Names m_sections;
    CWcdmaCapability m_wcdmaCapObj;
};
