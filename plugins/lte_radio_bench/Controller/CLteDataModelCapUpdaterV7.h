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

#include "framework/v7/CapUpdaterPathsV7.h"
#include "framework/v7/HwSettingV7.h"

class CLteDataModelCapUpdaterV7 {
public:
    // Room of the records the route model is read from; counts beyond are ignored (logged).
    static constexpr int kBandEntries = 25;
    static constexpr int kTxRoutes = 100;
    static constexpr int kFreqEntries = 14;
    static constexpr int kFreqBlockSize = 344;
    static constexpr int kFreqHalfSize = 172;

    static constexpr int kTxDetailSize = kTxDetailSizeV7;
    static constexpr int kRxDetailSize = kRxDetailSizeV7;
    // Front-end hardware of a TX route's bandwidth region or of an RX route (shared with NR).
    using SHwDetail = SHwDetailV7;
    static SHwDetail ParseTxDetail(const std::uint8_t* detail36) { return ParseTxDetailV7(detail36); }
    static SHwDetail ParseRxDetail(const std::uint8_t* detail52, int type) { return ParseRxDetailV7(detail52, type); }

    struct SBandEntry {
        std::uint16_t band = 0;
        std::uint8_t marker = 0;  // 1: the band serves one direction only
        std::uint8_t value = 0;   // RX lists: the band's MIMO order
    };
    struct SRxRoute {
        SRxRoute() = default;
        SRxRoute(std::uint16_t b, std::uint16_t r, int t) : band(b), route(r), type(t) {}
        SRxRoute(std::uint16_t b, std::uint16_t r, int t, const SHwDetail& h) : band(b), route(r), type(t), hw(h) {}
        std::uint16_t band = 0;
        std::uint16_t route = 0;
        int type = 0;  // 1 or 2
        SHwDetail hw;  // filled by the detail query only
        QStringList pairedTx;  // type 1, detail query only: TX routes that can run with the route
    };
    struct STxRoute {
        STxRoute() = default;
        STxRoute(std::uint16_t b, std::uint16_t r, std::uint16_t n = 0) : band(b), route(r), regions(n) {}
        std::uint16_t band = 0;
        std::uint16_t route = 0;
        std::uint16_t regions = 0;           // bandwidth regions, at most kRegions
        std::uint32_t bounds[4] = {};        // upper end of region k, kHz
        SHwDetail hw[4];                     // per region; filled by the detail query only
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
        // The route tables again, with the hardware detail of every region and route.
        std::function<bool(std::vector<STxRoute>*)> txRouteDetails;
        std::function<bool(std::vector<SRxRoute>*)> rxRouteDetails;
        // The RX gain info entry of a power mode (0 HPM, 1 LPM); false when the target has none.
        std::function<bool(int powerMode, std::vector<std::uint8_t>*)> rxGainInfo;
    };

    // The path records are shared with the NR updater (framework/v7/CapUpdaterPathsV7.h).
    using SBandFilterV7 = ::SBandFilterV7;
    using SCWTxCommonPathV7 = ::SCWTxCommonPathV7;
    using STxRoutePathV7 = ::STxRoutePathV7;
    using SHwSettingV7 = ::SHwSettingV7;
    using SRxCommonPathV7 = ::SRxCommonPathV7;
    using SRxGainInfoPathV7 = ::SRxGainInfoPathV7;
    using SBandFreqPathV7 = ::SBandFreqPathV7;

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
    bool UpdateAptV7(QJsonObject& model);
    bool UpdateSingleToneTxV7(QJsonObject& model);
    bool UpdatePuschTxForceV7(QJsonObject& model);
    bool UpdateContRxV7(QJsonObject& model);
    bool UpdateRssiV7(QJsonObject& model);
    bool UpdatePathLossV7(QJsonObject& model);
    bool UpdateRsrpForceModeV7(QJsonObject& model);
    bool UpdateRsrpNormalModeV7(QJsonObject& model);
    // Band -> duplex choices (["FDD"], else ["TDD", "FDD"]) written to one path; band -> MIMO
    // choices from the band's MIMO order.
    bool UpdateDuplexValuePair(QJsonObject& model, const QString& path, const std::vector<SBandEntry>& entries);
    static QJsonObject GetMimoValuePair(const QJsonArray& bands, const std::vector<SBandEntry>& entries);

    // Hardware settings: per TX route and bandwidth region ("1,BW0"), or per route alone; per RX
    // route, keyed with its type ("1,Type1") when route types are in use.
    bool UpdateTxHwSettingByBwRegion(QJsonObject& model, const SHwSettingV7& p, bool perRouteOnly);
    bool UpdateRxHwSettingV7(QJsonObject& model, const SHwSettingV7& p);
    // RX routes per band (by type when route types are in use) and the route types per band.
    bool UpdateRxCommonV7(QJsonObject& model, const SRxCommonPathV7& p);
    // Sub-gain search lists of both power modes for path 0 and path 1.
    bool UpdateRSSIGainInfoV7(QJsonObject& model, const SRxGainInfoPathV7& p);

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
