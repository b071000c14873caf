#pragma once
// LTE receive path loss of targets with the first carrier-aggregation capability, kept per
// receive route of the target's CA route list: one 4368-byte record per route, laid out by
// route type (1: seven LNA columns per point; 2: a PCC and an SCC loss per pair of LNA modes).
//
// Data file: an RX and an RXD section per route, named by the route's section kind (0 to 3)
// and band: "LTE BAND<n> RX loss", "LTE BAND<n> Route CA0 RX loss", "LTE BAND<n> Route CA1 RX
// loss", "LTE BAND<n> Route NCCA RX loss" and their RXD twins.
#include <vector>

#include <QByteArray>

#include "common/TZeroedArray.h"
#include "capability/CLteCapability.h"
#include "items/common/ICalItemByL1Operation.h"
#include "QuilCoreLte.h"

class CLtePathLossCa : public ICalItemByL1Operation {
public:
    static constexpr int kMaxRoutes = kLteCaRouteCapacity;  // 128

    CLtePathLossCa();
    ~CLtePathLossCa() override;

    int UploadFromFlash() override;
    int DownloadToFlash() override;
    int ReadFromFile(TIniFile* file) override;
    int WriteToFile(TIniFile* file) override;

    bool IsAnyPathLossSectionExist(TIniFile* file);

    bool IsRouteValid(int routeIndex) const;
    const SLteCaPathLossRecord& GetRecord(int routeIndex) const { return m_routeRecords.at(routeIndex); }
    // Stores a route's record in memory; false (nothing stored) for an index without a record.
    bool SetRecord(int routeIndex, const SLteCaPathLossRecord& record);

    // The CA route of a band whose scenario name is the text after the first colon of
    // `scenario` (the whole text without one), compared exactly: its route index and its CA
    // band usage (the route's section kind; 3 is a non-CA route). The route list is that of the
    // connected handset; false when it cannot be read (with the message) or no route matches,
    // the outputs then untouched.
    bool GetRouteInfoByCaBandScenario(int band, const QString& scenario, std::uint16_t* route, std::int32_t* usage);

private:
    bool RefreshRoutes();
    const SLteCaRouteInfo& Route(int i) const { return m_routeList[static_cast<std::size_t>(i)]; }
    QByteArray RxSection(const SLteCaRouteInfo& route) const;
    QByteArray RxdSection(const SLteCaRouteInfo& route) const;
    // False, with the message, for a route whose index has no record here.
    bool CheckRoute(const SLteCaRouteInfo& route);
    void ReadRoute(TIniFile* file, const SLteCaRouteInfo& route);
    void WriteRoute(TIniFile* file, const SLteCaRouteInfo& route);
    static void ReadLossKeys(TIniFile* file, const char* section, int routeType, SLteCaPathLossRecord& record,
                             bool diversity);
    static void WriteLossKeys(TIniFile* file, const char* section, int routeType, const SLteCaPathLossRecord& record,
                              bool diversity);

    bool m_isRouteValid[kMaxRoutes] = {};
    int m_routeCount = 0;
    std::vector<SLteCaRouteInfo> m_routeList;
    // About 546 KB: kept on the heap.
    TZeroedArray<SLteCaPathLossRecord> m_routeRecords;
    CLteCapability m_lteCapObj;
};
