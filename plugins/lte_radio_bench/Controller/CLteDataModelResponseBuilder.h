#pragma once
// Writes what the target returned into an LTE page's result model: each value as text at its
// member's trait.defaultValue, in a fixed order. A path the model lacks stops the writing and
// gives the empty model (GetEmptyDataModel), so a model of another page never comes back half
// written.
#include <array>
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QString>

#include "QuilCoreLte.h"
#include "QuilCoreLteRoutes.h"
#include "QuilCoreLteDpdPeer.h"
#include "QuilCoreLteTest.h"
#include "QuilCoreLteV7.h"
#include "QuilCoreLteRx.h"
#include "QuilCoreLteRouteResult.h"

class CLteDataModelResponseBuilder {
public:
    std::string GetAfcDataModel(QJsonObject model, SLteAfcRecord record) const;
    std::string GetPdValueDataModel(QJsonObject model, const QString& pdValue) const;
    std::string GetTadcDataModel(QJsonObject model, std::array<std::uint16_t, 8> adc) const;
    std::string GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const;
    // The RX gain search results of the V3 and V5 RSSI pages: the advised DL power and the
    // eight RF and digital gains the next RSSI request sends (the path not measured reads 0.00).
    // Writes the model lacks are skipped.
    std::string GetRssiSeqSrhDataModelV3(QJsonObject model, const ERfTestCmd_GetRxGainInfoV3_CnfParam_T& record) const;
    std::string GetRssiSeqSrhDataModelV5(QJsonObject model, const ERfTestCmd_GetRxGainInfoV5_CnfParam& record) const;
    // The V7 search: five decimals; a failed search shows "ERROR" (both paths) or "Error" as the
    // advised DL power and zero gains.
    std::string GetRssiSeqSrhDataModelV7(QJsonObject model, MMRfTestResultRxGainInfoV7 record, bool succeeded) const;

    // The RSSI results, one per generation. A count above the record's slots (36 V0 and V1, 15 V1
    // with CA and V2, 5 V3 and V5) is cut to the slots. V0 and V1 change the caller's model; V1
    // gives the empty model when a write fails. antSel: 0 main, 1 diversity, 2 both.
    void UpdateRssiResult(QJsonObject& model, const ERfTestResultRSSI& record) const;
    std::string UpdateRssiResultsDataModelV1(QJsonObject& model, ERfTestResultRSSI record, int antSel) const;
    std::string UpdateRssiCaResultsDataModelV1(QJsonObject& model, ERfTestResultRSSI_CaMode record, int antSel) const;
    std::string UpdateRssiResultsDataModelV2(QJsonObject model, const ERfTestResultRSSIV2& record) const;
    std::string UpdateRssiResultsDataModelV3(QJsonObject model, const ERfTestCmd_StartRssiV3_CnfParam_T& record) const;
    std::string UpdateRssiResultsDataModelV5(QJsonObject model, const ERfTestCmd_StartRssiV3_CnfParam_T& record) const;
    // Always the record's four slots, five decimals; "ERROR" in the measured cells after a failure.
    std::string UpdateRssiResultsDataModelV7(QJsonObject& model, const MMRfTestResultRssiV7& record,
                                             bool succeeded) const;
    // The TPC page's data of a band record (V0/V1) or a route record (V2; V3 with capVersion 3
    // or 4, the PGA rows only for 3): the PA levels, the rows of the temperature tables the
    // model's paGainTempIdx and pdTempIdx name, the model's dimentionCount columns (at most the
    // record's), the UL frequencies and the coupler losses. A model without "calDataIf.data"
    // comes back unchanged; a temperature index outside 1 to 8 gives the error model.
    std::string GetTpcDataModel(QJsonObject model, SLteTpcBandRecord record) const;
    std::string GetTpcDataModelV2(QJsonObject model, SLteTpcRouteRecordV2 record) const;
    std::string GetTpcDataModelV3(QJsonObject model, SLteTpcRouteRecordV3 record, unsigned char capVersion) const;
    // The DPD page models of one route and path type: the PA control values and the PA-gain row
    // of the page's temperature index, with the 15 uplink frequencies (V2, V3 from the TPC item).
    // A temperature index outside 1..8 or a frequency index outside the MIPI sections answers
    // the empty model with its reason; a model without data comes back unchanged.
    std::string GetDpdDataModelV2(QJsonObject model, MMRfTestCmdSetGetLteDpdTpcPeer record,
                                  const std::array<std::uint16_t, 15>& ulFreq) const;
    std::string GetDpdDataModelV3(QJsonObject model, ERfTestCmdSetGetDpdTpcPeerV3 record,
                                  const std::array<std::uint16_t, 15>& ulFreq) const;
    std::string GetDpdDataModelV5(QJsonObject model, ERfTestCmdSetGetDpdTpcPeerV5 record) const;
    // The MIPI PA codewords of the page's section as decimal texts, nine per row cw1..cw5 (ET: two
    // and seven "0").
    std::string GetMipiDataModel(QJsonObject model, const SLtePaBiasSectionData& record) const;
    // The RSRP/RSRQ report tables (response groups of "groupType" 2): each poll appends the
    // record's reports as rows named on from the rows already listed; a record without reports
    // adds one "NO DATA" row (except the first generation). The model is changed in place.
    void MixRxResultUpdate(QJsonObject& model, const ERfTestCmdGetMixRxRpt& report) const;
    void MixRxNormalModeResultUpdateV1(QJsonObject& model, const ERfTestCmdGetMixRxRpt& report) const;
    void MixRxCaModeResultUpdateV1(QJsonObject& model, const ERfTestCmdGetMixRxRpt_CaMode& report) const;
    void MixRxResultUpdateV2(QJsonObject& model, const ERfTestCmdGetMixRxRpt_CaMode_V2& report) const;
    // Rows go to the four-path group2 when request group2's "mimo" is "4x4", else to group1.
    void MixRxResultUpdateV5(QJsonObject& model, const ERfTestResultGetMixRxRpt_CaMode_V5& report) const;
    // The clean operations empty the report tables again, row values included.
    void CleanMixRxReport(QJsonObject& model) const;
    void CleanMixRxReportV1(QJsonObject& model) const;
    void CleanMixRxReportV2(QJsonObject& model) const;
    void CleanMixRxReportV5(QJsonObject& model) const;
    // The rows of a V5 record into the four-path (group2) or the two-path table (group1).
    static void AppendMixRxRowsV5(QJsonObject& model, const ERfTestResultGetMixRxRpt_CaMode_V5& report, bool fourPaths);
    // The continuous-RX route calculators: each counted carrier's routes, ports, STX/SRX (and in
    // V5 the eLNA types) as texts; carriers not counted, and all of them after a failed status,
    // read empty. Members the model lacks are skipped. V5 shows the 2X2 half the page's MIMO
    // selection names as the RX result and the other half in the RX result cache.
    std::string GetContRxCalculateRouteDataModelV2(QJsonObject model, const ERfTestResultGetTxRxRouteInfo& answer) const;
    std::string GetContRxCalculateRouteDataModelV5(QJsonObject model,
                                                   const ERfTestCmd_GetTxRxRouteInfoV5_CnfParam& answer) const;
};

// The V5 route answer's eLNA type; a value outside the table reads "INVALID (n)".
QString ElnaTypeToText(unsigned value);
