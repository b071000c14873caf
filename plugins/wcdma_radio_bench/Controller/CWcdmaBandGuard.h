#pragma once
// The per-band tables of the WCDMA items, of the band table and of the RX capability hold bands
// 1 to 19, indexed by the band number a page sends. A page offers only the target's bands, but a
// model read from a file or a tool's request may carry any text: a band outside the tables
// never indexes one. A per-band Get then answers the page's model unchanged and a Set changes
// nothing; both say so in the log.
#include <functional>
#include <string>

#include <QJsonObject>

class CWcdmaBandGuard {
public:
    static constexpr int kFirstBand = 1;
    static constexpr int kLastBand = 19;

    static bool InTable(int band) { return band >= kFirstBand && band <= kLastBand; }
    // The band a per-band page selects ("calDataIf.config.group1.memberValue.band", decimal
    // text); 0 when it has none or the text is no number.
    static int SelectedBand(QJsonObject& page);
    // get(page, band) for a band inside the tables; otherwise the model text as it came.
    static std::string Get(const std::string& pageJson, const std::function<std::string(QJsonObject& page, int band)>& get);
    // set(page, band) for a band inside the tables; otherwise nothing. Whether set ran.
    static bool Set(const std::string& pageJson, const std::function<void(QJsonObject& page, int band)>& set);
};
