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

class CWcdmaDpdV3;
class CWcdmaTpc;

#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "items/wcdma/WcdmaBandRecords.h"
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
    // DC-DC levels as the DPD item's VPA voltage texts.
    std::string GetDpdDataModelV3(CWcdmaDpdV3* item, QJsonObject model, const URfTestCmdSetGetDpdTpcPeerV3& profile,
                                  const std::uint16_t subbandUarfcns[15]) const;
    // MIPI: code word c (column) of every row into the members "cw<c+1>" (decimal) and
    // "cwHex<c+1>" (the same decimal texts, shown in hex by the page), as many code words and
    // rows as the capability gives, bounded by the record's 16 x 16 table.
    std::string GetMipiDataModel(QJsonObject model, const URfTestResultGetMIPICodeWord& codeWords) const;

    // The PA mode's name: 0 "High", 1 "Middle", 2 "Low", any other "High".
    static QString GetPaModeName(int paMode);
    // The slope text of a slope word.
    static QString SlopeText(std::int32_t slopeWord);
};
