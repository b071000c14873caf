#pragma once
// Writes what the target reported into a page model: the car-kit mapping report of the RAT the
// request names (one row per reported band and path), the TAS state of one RAT, one MIPI register
// access and the TADC table or measurement. Each operation takes the model by value and returns
// it as compact JSON text; a path the model lacks is skipped (logged).
//
// Records come from the target: every count is bounded by its record's room (32 car-kit names,
// 5 GSM, 6 TD-SCDMA, 22 C2K, 19 WCDMA, 100 TX and 150 RX entries; 32 TAS band entries of 64
// states or pairs each, 8 TADC sensors) and a band index outside the name table shows as its
// number, so nothing is read outside a record or a table; a larger count is logged.
#include <string>

#include <QJsonObject>
#include <QString>

#include "Controller/CMmrfBenchCapability.h"
#include "QuilCoreMmrfTest.h"

class CMultiRatDataModelResponseBuilder {
public:
    std::string GetQueryCmrResult(QJsonObject model, const MMRfTestCmdQueryCarKitMappingInfoCnf& report) const;
    std::string GetQueryCmrResultV7(QJsonObject model, const MMRfTestCmdQueryCarKitMappingInfoCnfV7& report) const;
    std::string GetUtasStateData(QJsonObject model, const MMRfTestCmdGetTasStateCfgV5Cnf& state) const;
    std::string GetUtasStateDataV7(QJsonObject model, const MMRfTestResultGetTasStateCfgV7& state) const;
    std::string GetMipiDataModel(QJsonObject model, const MMRfTestCmdMipiCtrlData& record) const;
    std::string GetTadcDataModel(QJsonObject model, const MMRfTestCmdSetTadcSetting& table) const;
    // The averages of the sums over the request's measure count; with a count of 0 the sums are
    // shown as they came (no division).
    std::string GetTadcDataModel(QJsonObject model, const MMRfTestResultGetRfTemp& result) const;

private:
    CMmrfBenchCapability m_mmrfCap;
};

// The name of a car-kit value in the report's valid names (the last match wins; empty when none).
QString GetCarkitNamebyEnum(unsigned char carkitEnum, const MMRfTestCmdQueryCarKitMappingInfoCnf& report);
QString GetCarkitNamebyEnumV7(unsigned char carkitEnum, const MMRfTestCmdQueryCarKitMappingInfoCnfV7& report);
