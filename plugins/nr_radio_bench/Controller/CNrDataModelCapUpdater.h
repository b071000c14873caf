#pragma once
// Fits the NR page models to the connected target before a page shows them: the target's bands
// with their frequency ranges (from the NR 3GPP band table ":/Nr3gpp.json" or from the route
// limits the target reports), its RX routes per band and route type, and the band's channel
// bandwidths, spacings and RB counts. Each page updater is a fixed sequence of building blocks
// over path records (framework/v7/CapUpdaterPathsV7.h); a block that fails logs one critical line
// (the model's "modelName" and the text), records the text in the model's "modelIntegrity" where
// it says so, and returns false at once, leaving what it wrote before.
//
// The route maps are built on first use and dropped by New3gppDataModel, which the core calls on
// every reset, so a newly connected target is never served from the maps of the one before.
// The target is read through a source (the NR capability by default; tests give their own).
#include <functional>
#include <vector>

#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

#include "Controller/CNrBenchCapability.h"
#include "framework/v7/CapUpdaterPathsV7.h"

class CNrDataModelCapUpdater {
public:
    struct SSource {
        std::function<bool(int isTx, std::vector<CNrBenchCapability::SBandEntry>*)> bands;
        // The 344-byte route frequency range block (TX half first).
        std::function<bool(std::vector<std::uint8_t>*)> freqBlock;
        std::function<bool(std::vector<CNrBenchCapability::SRxRoute>*)> rxRoutes;
        std::function<bool(std::vector<CNrBenchCapability::STxRoute>*)> txRoutes;
        std::function<bool()> syncFree;
        // The first 84 bytes of the receive-gain entry of a power mode (0 HPM, 1 LPM); false
        // when the target has none.
        std::function<bool(int powerMode, std::vector<std::uint8_t>*)> gainEntry;
        // The route tables again, with each route's (and each region's) hardware.
        std::function<bool(std::vector<CNrBenchCapability::SRxRoute>*)> rxRouteDetails;
        std::function<bool(std::vector<CNrBenchCapability::STxRoute>*)> txRouteDetails;
    };

    static constexpr int kFreqEntries = 14;
    static constexpr int kFullRange = 2147483647;

    CNrDataModelCapUpdater();
    explicit CNrDataModelCapUpdater(SSource source);

    // (Re)reads ":/Nr3gpp.json" and empties the route maps; false when it cannot be read.
    bool New3gppDataModel();
    // Replaces the band table (tests, benchmarks) and empties the route maps.
    void Set3gppDataModel(const QJsonObject& table);
    const QJsonObject& Get3gppDataModel() const { return m_3gppDataModel; }

    // Page updaters.
    bool UpdateContRxV7(QJsonObject& model);
    bool UpdateRsrpNormalModeV7(QJsonObject& model);
    // The single-tone and APT pages: bands, frequencies, TX routes, regions and range texts and
    // the hardware setting per route and region.
    bool UpdateSingleToneTxV7(QJsonObject& model);
    bool UpdateAptProfileV7(QJsonObject& model);
    // The RSSI page: bands, frequencies by route, routes by type, the search gains of both power
    // modes and the hardware of both receive paths per route.
    bool UpdateRssiV7(QJsonObject& model);
    // The RX path-loss page: bands, frequencies by route, routes by type and the LNA gain modes.
    bool UpdatePathLossV7(QJsonObject& model);
    // The PUSCH pages: bands, frequencies, the modulated TX members and the sync types; the
    // forced mode also the TX hardware by spacing and RB count.
    bool UpdatePuschTxForceModeV7(QJsonObject& model);
    bool UpdatePuschTxNormalModeV7(QJsonObject& model);
    // The RSRP forced-mode page: bands, frequencies, RX routes, the RX hardware with the paired TX
    // routes, the TX hardware by spacing and RB count.
    bool UpdateRsrpForceModeV7(QJsonObject& model);

    // Building blocks.
    bool GetBandList(QJsonArray& bands, const SBandFilterV7& filter);
    static QJsonObject GetRxBandFreqRange(const QJsonObject& operatingBand, const QString& band, bool rangeCheck);
    static QJsonObject GetTxBandFreqRange(const QJsonObject& operatingBand, const QString& band, bool rangeCheck);
    QJsonObject GetRxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute, bool rangeCheck);
    QJsonObject GetTxFrequencyJsonObjectPair(const QJsonArray& bands, bool byRoute, bool rangeCheck);
    QJsonObject GetFrequencyJsonObjectPair(int isTx, const QJsonArray& bands, bool byRoute, bool rangeCheck);
    bool UpdateBandAndFrequency(QJsonObject& model, const SBandFreqPathV7& paths, bool rangeCheck);
    bool UpdateRxCommonV7(QJsonObject& model, const SRxCommonPathV7& paths);
    // The RSSI and RX path-loss pages' first steps: the group's band with the RX frequencies by
    // route at their own path, then the routes of the group's `route` member by type; `bands`
    // (when given) receives the band list.
    bool UpdateRxBandsAndRoutesV7(QJsonObject& model, const QString& group, const QString& frequencyPath,
                                  const QString& route, bool rangeCheck, QJsonArray* bands);
    bool UpdateCwTxCommonV7(QJsonObject& model, const SCWTxCommonPathV7& paths);
    bool UpdateRSSIGainInfoV7(QJsonObject& model, const SRxGainInfoPathV7& paths);
    // Hardware settings: per TX route and bandwidth region ("1,BW0"); per TX route, spacing and
    // RB count ("3,30kHz,273 RB") through the region the bandwidth falls in; per RX route (keyed
    // "1,Type1" with route types, type-2 routes always "3,Type2") for both receive paths, with
    // the TX routes paired with each type-1 route when a path is given.
    bool UpdateTxHwSettingByBwRegion(QJsonObject& model, const SHwSettingV7& paths);
    bool UpdateTxHwSettingByScsRBv7(QJsonObject& model, const SHwSettingV7& paths);
    bool UpdateRxHwSettingAndTxRouteV7(QJsonObject& model, const SHwSettingV7& paths,
                                       const QString& txRouteValuePairPath, const QString& txRouteDefaultValuePath);
    // The modulated TX members of the PUSCH pages (slot format, MIMO, routes, spacings, UL
    // bandwidths, VRB ranges); with a second carrier the second path of the enable lists gets
    // the objects keyed by carrier count.
    bool UpdateModulationTxCommonV7(QJsonObject& model, const SModulationTxCommonPathV7& paths,
                                    bool withSecondCarrier);
    // "0 < BW0 <= 20MHz": region k of a route whose region upper bounds (kHz) are given.
    static QString RegionText(const CNrBenchCapability::STxRoute& route, int k);

    // Route lookups over the target's route table.
    bool GetTxRouteListByBand(QStringList& routes, int band);
    bool GetRxRouteListByBand(QStringList& routes, int routeType, int band);
    int GetTxRouteIndex(int route);
    int GetRxRouteIndex(int route);
    // The limits of a route among the first count entries of the block's TX or RX half; empty
    // when the route is not among them. Counts beyond the half's 14 entries are held to it.
    static QJsonObject GetTxRouteFreqRange(const std::vector<std::uint8_t>& block, int route, bool rangeCheck);
    static QJsonObject GetRxRouteFreqRange(const std::vector<std::uint8_t>& block, int route, bool rangeCheck);

    // The 20 NR channel bandwidth names ("5 MHZ" ... "100 MHZ") and the 21 RB counts.
    static const QStringList& BandwidthNames();
    static const QStringList& RbCounts();

private:
    QJsonObject OperatingBand() const;
    // The pseudo TX/RX group of the RSRP pages: each band to itself and its duplex distance.
    bool UpdatePseudoTxBands(QJsonObject& model, const QJsonArray& bands, int group);
    // Writes the five hardware objects and, when a route gave them, their defaults.
    static bool WriteHw(QJsonObject& model, const SHwSettingV7& p, const SHwObjectsV7& hw);
    // The RSRP pages' band lists and frequency relation (by route or by band).
    bool UpdateRsrpBands(QJsonObject& model, const QJsonObject& bands, const QJsonArray& dlRx, bool byRoute);
    // The PUSCH pages' sync types: without sync-free support "Force FOE" is not offered.
    bool UpdatePuschSyncType(QJsonObject& model);
    // The RSRP pages' sync-free switch, by the target's support.
    bool UpdateSyncFree(QJsonObject& model, bool supported);
    // The frequency relation of the TX (uplink) or RX (downlink) side.
    QJsonObject FrequencyRelation(bool tx, const QJsonArray& bands, bool byRoute, bool rangeCheck);
    bool FillTxMaps();
    bool FillRxMaps();
    // Logs "<modelName> <text>" at critical level; with `record` also in "modelIntegrity".
    static bool Fail(QJsonObject& model, const QString& text, bool record = true);
    static bool WritePaths(QJsonObject& model, const QStringList& paths, const QJsonValue& value,
                           const QString& failure);

    SSource m_source;
    QJsonObject m_3gppDataModel;
    QMap<int, QStringList> m_txRouteListByBand;
    QMap<int, QStringList> m_rxType1RouteListByBand;
    QMap<int, QStringList> m_rxType2RouteListByBand;
    QMap<int, int> m_txRouteIndex;
    QMap<int, int> m_rxRouteIndex;
    bool m_txMapsFilled = false;
    bool m_rxMapsFilled = false;
};
