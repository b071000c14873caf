#pragma once
// Fits the page models of LTE generation V7 to the connected target's route model: its bands
// with their kHz ranges (from the 3GPP band table or from the route itself) and the TX routes of
// each band. The route maps are caches built on first use under the updater's lock and dropped
// by New3gppDataModel, which the core calls on every reset, so a newly connected handset is
// never served from the maps of the one before.
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

class CLteDataModelCapUpdaterV7 {
public:
    // Room of the records the route model is read from; counts beyond are ignored (logged).
    static constexpr int kBandEntries = 25;
    static constexpr int kTxRoutes = 100;
    static constexpr int kFreqEntries = 14;
    static constexpr int kFreqBlockSize = 344;
    static constexpr int kFreqHalfSize = 172;

    struct SBandEntry {
        std::uint16_t band = 0;
        std::uint8_t marker = 0;  // 1: the band serves one direction only
        std::uint8_t value = 0;   // RX lists: the band's MIMO order
    };
    struct SRxRoute {
        std::uint16_t band = 0;
        std::uint16_t route = 0;
        int type = 0;  // 1 or 2
    };
    struct STxRoute {
        std::uint16_t band = 0;
        std::uint16_t route = 0;
        std::uint16_t regions = 0;           // bandwidth regions, at most kRegions
        std::uint32_t bounds[4] = {};        // upper end of region k, kHz
    };
    static constexpr int kRegions = 4;
    // Where the updater reads the target's route model; the default reads the capability caches.
    struct SSource {
        std::function<bool(bool isTx, std::vector<SBandEntry>*)> bands;
        std::function<bool(std::vector<STxRoute>*)> txRoutes;
        std::function<bool(std::vector<SRxRoute>*)> rxRoutes;
        // False when unavailable; true with an empty vector when the target has no V7 model.
        std::function<bool(std::vector<std::uint8_t>*)> freqBlock;
        std::function<bool()> ul256Qam;
    };

    struct SBandFilterV7 {
        bool m_isTx = false;
        bool m_isFddOnly = false;
    };
    struct SCWTxCommonPathV7 {
        QJsonArray m_bandList;
        QString m_routeValuePairPath;
        QString m_bwRegionValuePairPath;
        QString m_bwRangeValuePairPath;
        QString m_routeDefaultPath;
        QString m_bwRegionDefaultPath;
        QString m_bwRangeDefaultPath;
    };
    struct STxRoutePathV7 {
        QJsonArray m_bandList;
        QStringList m_routeValuePairPaths;
        QStringList m_routeDefaultPaths;
    };
    struct SBandFreqPathV7 {
        SBandFilterV7 m_bandFilter;
        bool m_isUplinkFreq = false;
        QStringList m_bandValuePaths;
        QStringList m_bandDefaultPaths;
        bool m_isFreqByRoute = false;
        QStringList m_freqValuePairPaths;
    };

    CLteDataModelCapUpdaterV7();
    explicit CLteDataModelCapUpdaterV7(SSource source);
    ~CLteDataModelCapUpdaterV7();

    // (Re)loads ":/3gpp.json" and drops the route maps.
    bool New3gppDataModel();
    // Replaces the band table (tests, and the core when it holds its own copy).
    void Set3gppDataModel(const QJsonObject& table);

    // Page updates.
    bool UpdateAfcV7(QJsonObject& model);
    bool UpdatePuschTxV7(QJsonObject& model);

    // TX steps: routes, bandwidth regions and their range texts per route; the PUSCH page's
    // downlink ranges per carrier set; VRB ranges per bandwidth; the modulation list.
    bool UpdateCwTxCommonV7(QJsonObject& model, const SCWTxCommonPathV7& p);
    bool UpdateTxRouteV7(QJsonObject& model, const STxRoutePathV7& p);
    bool UpdatePuschTxDlFreqV7(QJsonObject& model);
    bool UpdateVrbStartLengthValuePair(QJsonObject& model, const QStringList& startPaths,
                                       const QStringList& lengthPaths);
    bool UpdateMcsModeListV7(QJsonObject& model, const QStringList& listPaths);
    // The region text of region k of a route: "0 < BW0 <= 20MHz".
    static QString RegionText(const STxRoute& route, int k);

    bool UpdateBandAndFrequency(QJsonObject& model, const SBandFreqPathV7& p, bool rangeCheck);
    bool GetBandJsonArray(QJsonArray& bands, const SBandFilterV7& filter);
    QJsonObject GetFrequencyJsonObjectPair(bool tx, bool uplink, const QJsonArray& bands, bool byRoute,
                                           bool rangeCheck);
    QJsonObject GetRxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute, bool rangeCheck, bool uplink);
    QJsonObject GetTxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute, bool rangeCheck, bool uplink);

    static QJsonObject Get3gppFrequencyJsonObject(const QJsonObject& operatingBand, const QString& band,
                                                  bool rangeCheck, bool uplink);
    // block: the 344-byte route frequency range block (uplink half first); empty: no entry.
    static QJsonObject GetRouteFrequencyJsonObject(const std::vector<std::uint8_t>& block, int route,
                                                   bool rangeCheck, bool uplink);
    // Whether the band is among the valid entries of the block's uplink or downlink half.
    static bool IsBandInFreqBlock(const std::vector<std::uint8_t>& block, int band, bool uplink);

    bool GetTxRouteListByBand(QStringList& routes, int band);
    int GetTxRouteIndex(int route);
    bool GetRxRouteListByBand(QStringList& routes, int routeType, int band);
    int GetRxRouteIndex(int route);

    // The band list of a receive-gain information record (6080 bytes) for TX or RX pages; an RX
    // band's value is the value byte of the band value record's last entry for that band.
    static std::vector<SBandEntry> BandListFromRecord(const std::uint8_t* record, bool isTx,
                                                      const std::uint8_t* bandValues152);

private:
    QJsonObject OperatingBand() const;
    QJsonObject RoutesByBand(const QJsonArray& bands);
    bool TxRouteAt(int index, STxRoute* out);
    bool FillTxMaps();   // caller holds m_mutex
    bool FillRxMaps();   // caller holds m_mutex

    SSource m_source;
    std::unique_ptr<QJsonObject> m_3gppModel;
    std::recursive_mutex m_mutex;
    QMap<int, QStringList> m_txRoutesByBand;
    QMap<int, QStringList> m_rxType1RoutesByBand;
    QMap<int, QStringList> m_rxType2RoutesByBand;
    QMap<int, int> m_txRouteIndex;
    QMap<int, int> m_rxRouteIndex;
    std::vector<STxRoute> m_txTable;
};
