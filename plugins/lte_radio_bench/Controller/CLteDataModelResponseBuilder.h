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
#include "QuilCoreLteTest.h"
#include "QuilCoreLteV7.h"
#include "QuilCoreLteRx.h"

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
};
