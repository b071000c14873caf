#pragma once
// Fits the page models of LTE generations V0 to V5 to the connected target: its bands with
// their 3GPP frequency ranges, TX routes and calibration modes, RX routes with their labels,
// CA settings and gain lists. Every update edits the model in place through the JSON path
// helpers, replacing only values the model already holds, and returns false at the first write
// that fails (earlier writes stay). Flags are written as integers 0 and 1, numbers in lists and
// keys as decimal texts.
//
// The TX route table and the three RX route tables are process-wide, rebuilt by the updates
// that start from them; the LTE core builds one page model at a time.
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

#include "Controller/CLteModelCapability.h"
#include "Controller/LteCapUpdaterPaths.h"
#include "capability/CMmrfCapability.h"

class CLteDataModelCapUpdater {
public:
    // The 3GPP band table ":/3gpp.json" as compact text; empty (logged) when it cannot be read.
    std::string Get3gppDataModel() const;
    // The band's "operatingBand" entry, or a null value when the table lacks it.
    QJsonValue GetFreqJsonValueByBand(int band) const;

    bool UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bands,
                                   const QList<SFreqPathDir>& freqs);
    bool UpdateDpdBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bands,
                                      const QList<SFreqPathDir>& freqs);

    // TX pages of V0 and V1.
    bool UpdateCsrEnable(QJsonObject& model, const QStringList& paths);
    bool UpdateGeneralTxV1(QJsonObject& model, const STxCapDataModelPathV1& p);
    bool UpdateTxEnableEtV1(QJsonObject& model, const QString& path);
    bool UpdateTxEnableDpdV1(QJsonObject& model, const QString& path);
    bool UpdateTxEnableCim3V1(QJsonObject& model, const QString& path);
    bool UpdateTxCalModeByBandV1(QJsonObject& model, const STxCapDataModelPathV1& p);
    bool UpdateTpcDefaultEnable(QJsonObject& model);
    bool UpdateRsrpRsrqRxCalModeV1(QJsonObject& model, const QString& path);

    // TX routes of V2, V3 and V5.
    bool BuildTxRouteTable();
    bool UpdateTxRouteByBand(QJsonObject& model, const QStringList& paths);
    bool UpdateTxRouteInfoV3(QJsonObject& model, const STxCapDataModelPathV3& p);
    bool UpdateTxRouteDefaultValue(QJsonObject& model, const STxCapDataModelPathV3& d);
    bool UpdateGeneralTxV3(QJsonObject& model, const STxCapDataModelPathV3& values,
                           const STxCapDataModelPathV3& defaults);
    bool UpdateMcsV5(QJsonObject& model, const QStringList& paths);
    bool UpdateUlccNumV5(QJsonObject& model, const QString& path);
    bool UpdatePaBiasDataModel(QJsonObject& model);

    // DPD pages.
    bool UpdateDpdRouteInfoInDataModelV2(QJsonObject& model, const STxDpdCapDataModelPathV2& values,
                                         const STxDpdCapDataModelPathV2& defaults);
    bool UpdateDpdRouteInfoInDataModelV3(QJsonObject& model, const STxDpdCapDataModelPathV2& values,
                                         const STxDpdCapDataModelPathV2& defaults);
    bool UpdateDpdRouteInfoInDataModelV5(QJsonObject& model, const QList<SBandPathDir>& bands,
                                         const STxDpdCapDataModelPathV5& values,
                                         const STxDpdCapDataModelPathV5& defaults);

    // RX pages of V1.
    bool UpdateGeneralRxV1(QJsonObject& model, const SRxCapDataModelPathV1& p);
    bool UpdateRxEnableCaV1(QJsonObject& model, const QString& path);
    bool UpdateNonCaRxSetting(QJsonObject& model, const SRxCapDataModelPathV1& p);
    bool UpdateCaRxSetting(QJsonObject& model, const SRxCapDataModelPathV1& p);
    bool UpdateRxPathLossV1(QJsonObject& model, const SRxPathLossDataModelPathV1& p);

    // RX pages of V2 to V5.
    bool UpdateRouteTypeValuePair(QJsonObject& model, const QString& bandValuePath,
                                  const QString& routeTypeValuePairPath, const QStringList& allTypeEnablePaths,
                                  const QStringList& type1EnablePaths, const QStringList& type2EnablePaths);
    bool UpdateValuePairAllFalse(QJsonObject& model, const QString& listPath, const QString& valuePairPath);
    bool UpdateGeneralRxV2(QJsonObject& model, const SRxCapDataModelPathV2& lists,
                           const SRxCapDataModelPathV2& defaults);
    bool UpdateGeneralRxV3(QJsonObject& model, const SRxCapDataModelPathV3& lists,
                           const SRxCapDataModelPathV3& defaults);
    bool UpdateGeneralRxV5(QJsonObject& model, const SRxCapDataModelPathV3& lists,
                           const SRxCapDataModelPathV3& defaults, bool type1Only);
    bool UpdateRssiV3(QJsonObject& model, const SRxElnaGainPath& paths);
    bool UpdateRssiV5(QJsonObject& model, const SRxElnaGainPath& gains, const SRxMimoAntPathV5& mimo,
                      const SRxDivEnablePathV5& enables);

    // RX route table generations.
    enum ERxVersion { kRxV2 = 0, kRxV3 = 1, kRxV5 = 2 };
    bool InitGeneralRxCap(ERxVersion version);
    bool UpdateRxCompRouteByBand(QJsonObject& model, ERxVersion version, const SRxCapDataModelPathV3& lists,
                                 bool type1Only = false);
    bool UpdateRxEachRouteInfo(QJsonObject& model, ERxVersion version, const SRxCapDataModelPathV3& lists);
    bool UpdateRxDefaultValue(QJsonObject& model, ERxVersion version, const SRxCapDataModelPathV3& defaults);

private:
    bool UpdateBandFreq(QJsonObject& model, const bool flags[64], const QList<SBandPathDir>& bands,
                        const QList<SFreqPathDir>& freqs);
    bool UpdateDpdRouteInfoV2V3(QJsonObject& model, const STxDpdCapDataModelPathV2& values,
                                const STxDpdCapDataModelPathV2& defaults, bool v3);
    bool UpdateGeneralRx(QJsonObject& model, ERxVersion version, const SRxCapDataModelPathV3& lists,
                         const SRxCapDataModelPathV3& defaults, bool type1Only);

    CLteModelCapability m_lteCap;
    CMmrfCapability m_mmrfCap;
};
