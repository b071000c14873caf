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
#include <QStringList>

class CWcdmaDpdV3;
class CWcdmaTpc;

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "items/wcdma/WcdmaBandRecords.h"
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

    // The calibration data of one band under "calDataIf.data" (written as the model's default
    // values); a model without calibration data comes back as it is. Table lengths follow each
    // group's "dimentionCount", bounded by the record's table.
    // TPC: DC-DC levels as the item's VPA voltage texts; the bias and VM groups only for bands
    // whose PA is not MIPI-controlled; the PGA 12A/12B group on targets of the second TPC
    // generation.
    std::string GetTpcDataModel(CWcdmaTpc* item, QJsonObject model, const SWcdmaTpcDataForUIByBand& data) const;
    // DPD: one band's PA profile with the band's 15 sub-band UARFCNs (from the TPC item); the
    // DC-DC levels as the DPD item's VPA voltage texts. `isBandKept`: the item holds a DPD record
    // of the band (the page lists every band); of a band it holds none the page is given no PA
    // control level and keeps its own.
    std::string GetDpdDataModelV3(CWcdmaDpdV3* item, QJsonObject model, const URfTestCmdSetGetDpdTpcPeerV3& profile,
                                  const std::uint16_t subbandUarfcns[15], bool isBandKept) const;
    // MIPI: code word c (column) of every row into the members "cw<c+1>" (decimal) and
    // "cwHex<c+1>" (the same decimal texts, shown in hex by the page), as many code words and
    // rows as the capability gives, bounded by the record's 16 x 16 table.
    std::string GetMipiDataModel(QJsonObject model, const URfTestResultGetMIPICodeWord& codeWords) const;

    // RX path loss: one band's table of each path, written into the model in place (the main
    // path's writer, then the diversity path's, on the same model); each stops at the first
    // member the model lacks and writes nothing without calibration data. Losses show in dB
    // with 2 decimals (quarter-dB records) or 5 (1/32-dB records), UARFCNs as integers.
    // Unversioned (NVRAM): the main path's temperature section "rxMainTempSelect".
    void UpdatePathlossDataModel(QJsonObject& model, const ul1cal_pathlossData_T& data) const;
    void UpdateRxdPathlossDataModel(QJsonObject& model, const ul1cal_pathlossRxdData_T& data) const;
    void UpdatePathlossDataModelV1(QJsonObject& model, const URfTestResultGetRxPathLoss& data) const;
    void UpdateRxdPathlossDataModelV1(QJsonObject& model, const URfTestResultGetRxPathLoss& data) const;
    // V2 to V7: the power mode of the path ("powerModeM", "powerModeD") picks the record's half
    // (or third) that the gain columns show.
    void UpdatePathlossDataModelV2(QJsonObject& model, const URfTestResultGetRxCalData& data) const;
    void UpdateRxdPathlossDataModelV2(QJsonObject& model, const URfTestResultGetRxCalData& data) const;
    // V3 and V5 caption the gain columns by the band's RX capability of the path.
    struct SRxPathCaps {
        int elnaType = 0;       // eLNA type of the path, 0 to 5
        int hpmModes = 0;       // number of HPM loss modes
        int lpmModesLess3 = 0;  // number of LPM loss modes less 3
        int tableVariant = 0;   // gain-mode table variant flag of the path
    };
    void UpdatePathlossDataModelV3(QJsonObject& model, const URfPathlossV3& data, const SRxPathCaps& caps) const;
    void UpdateRxdPathlossDataModelV3(QJsonObject& model, const URfPathlossV3& data, const SRxPathCaps& caps) const;
    void UpdatePathlossDataModelV5(QJsonObject& model, const URfPathlossV3& data, const SRxPathCaps& caps) const;
    void UpdateRxdPathlossDataModelV5(QJsonObject& model, const URfPathlossV3& data, const SRxPathCaps& caps) const;
    void UpdatePathlossDataModelV7(QJsonObject& model, const URfPathlossV7& data) const;
    void UpdateRxdPathlossDataModelV7(QJsonObject& model, const URfPathlossV7& data) const;

    // 0 for a label with "HPM", else 1 with "LPM", else 2.
    static int GetPowerModeIndex(const QString& label);
    // The gain-mode row labels of a V5 table (padded with "n/a" to 7) and of a V7 table
    // (power mode 0 HPM, 1 LPM, 2 TKM; padded to 8).
    static QStringList GetGainModeNameListV5(int tableVariant, int elnaType, int lpm);
    static QStringList GetGainModeNameListV7(int powerMode);

    // The PA mode's name: 0 "High", 1 "Middle", 2 "Low", any other "High".
    static QString GetPaModeName(int paMode);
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
