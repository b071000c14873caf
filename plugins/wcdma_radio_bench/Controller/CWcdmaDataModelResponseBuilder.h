#pragma once
// Writes what the target answered, and what the AFC and TADC items hold, into the WCDMA pages'
// models. Every value goes in as a JSON string at a path the model already has; the first write
// that finds no such path makes the result the empty model, so a page never gets a half-filled
// model. Stateless.
#include <array>
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QString>

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "QuilCoreWcdmaRx.h"
#include "QuilCoreWcdmaTest.h"

class CWcdmaDataModelResponseBuilder {
public:
    // Initial AFC DAC, slope (4096 / slope word in single precision with four decimals, a word
    // of 0 counting as 1) and cap ID (unsigned) into the "Calibration data" group.
    std::string GetAfcCalDataModel(QJsonObject model, const SWcdmaAfcData& data) const;
    // The frequency error text into freqError1 when "AFC1" is selected, else into freqError2.
    std::string GetAfcFreqErrorDataModel(QJsonObject model, const QString& freqError) const;
    std::string GetTadcDataModel(QJsonObject model, const std::array<std::uint16_t, 8>& adc) const;
    std::string GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const;
    // The DPCH TX V7 page's current power, and the DPCH TX pages' power-detector value.
    std::string GetCurPowerDataModel(QJsonObject model, const QString& power) const;
    std::string GetPdValueDataModel(QJsonObject model, const QString& pdValue) const;
    // The RSCP cells into the page's 32-row table, zeros below the last cell. A count beyond the
    // answer's 32 cells shows as 32 and is logged; no cell beyond them is read.
    std::string GetRscpDataModel(QJsonObject model, const URfTestResultRscp& result) const;
    static constexpr int kRscpRows = 32;
    // Empties the sweep table of the model (rows and their cells).
    void CleanAfcSweepResult(QJsonObject& model) const;
    // One sweep row: the next instance ("1", "2", ...) with its three cells.
    void AppendAfcSweepResult(QJsonObject& model, const QString& capId, const QString& afcDac,
                              const QString& freqError) const;

    // The receive pages' results (CWcdmaDataModelResponseBuilderRx.cpp), written into the model in
    // place; a member the model lacks is skipped. The frequency lists show at most the answer's
    // 36 results: a larger count is bounded and logged, nothing past the record is read.
    static constexpr int kRssiResults = 36;
    void UpdateRssiResult(QJsonObject& model, const URfTestResultRSSI& result) const;
    // The main or (request antenna other than "Main") the diversity column.
    void UpdateRssiElnaResult(QJsonObject& model, const URfTestResultELNARSSI& result) const;
    // The RSSI V3 and V5 pages; then the four gains of the request shown as used.
    void UpdateRssiResultV3(QJsonObject& model, const URfTestResultRssiV3& result) const;
    void UpdateRssiResultV7(QJsonObject& model, const URfTestResultRssiV7& result) const;
    // The calculated gains become the next measurement's inputs and the output group's values,
    // with the recommended downlink power and "Success".
    void UpdateRxGainCalculationResult(QJsonObject& model, const URfTestResultRxGainCalc& result) const;

    // The slope text of a slope word.
    static QString SlopeText(std::int32_t slopeWord);
};
