#pragma once
// Writes what the target answered into a TD-SCDMA page's data model: each value as a JSON text
// into the member's trait.defaultValue, the whole model returned as compact JSON. A member the
// model lacks ends the operation with the error model (emptyModel and an integrity record with
// the step's message); the TADC calibration data answer the empty model alone.
#include <array>
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QString>

#include "Controller/TdscdmaRecords.h"
#include "QuilCoreTdsItems.h"

class CTdscdmaDataModelResponseBuilder {
public:
    // The AFC word holds the initial AFC DAC in its low and the slope word in its high half; the
    // slope is shown as ShownSlopeText gives it.
    std::string GetAfcDataModel(QJsonObject model, std::uint32_t afcWord, std::uint32_t capId) const;
    // 4096 / word in single precision, as many digits as tell the float (a word of 0: "inf").
    static QString SlopeText(std::uint16_t slopeWord);
    // The slope a page shows of a word: SlopeText, but a word of 0 (no slope) as the maximum of
    // the model's slope box, where the model gives the box limits.
    static QString ShownSlopeText(const QJsonObject& model, std::uint16_t slopeWord);
    // The RSSI in dBm (plain: the word's signed low byte) or 1/8 dB (extended: its signed upper
    // half, three decimals); the DSP power by option bit 6.
    std::string GetRssiDataModel(QJsonObject model, bool extendedAgc, const STdscdmaRssiResult& result) const;
    static QString RssiText(bool extendedAgc, std::int32_t rssiWord);
    static QString DspPowerText(bool optionBit6, std::uint16_t dspPower);
    std::string GetBBRegDataModel(QJsonObject model, std::uint16_t value) const;
    std::string GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const;
    std::string GetTadcDataModel(QJsonObject model, const std::array<std::uint16_t, 8>& adc) const;
    // One band's RX path loss into calDataIf.data (losses in 1/8 dB with three decimals where the
    // target has the extended AGC, else whole); a model without calDataIf.data comes back as it is.
    std::string UpdatePathlossDataModel(QJsonObject& model, const QUIL_TdsPathLossRecord& record) const;
    std::string UpdatePathlossDataModelV3(QJsonObject& model, const QUIL_TdsPathLossRecordV3& record) const;
    static QString LossText(bool extendedAgc, std::int16_t loss);
    // One band's TPC into calDataIf.data: powers and compensations in 1/32 dB with five
    // decimals, the VGA DAC of the maximum power so too with the extended APC start (else
    // whole), the PD block only with TPC format 1; a model without calDataIf.data comes back as
    // it is. The V3 model's tables sit one group later and its group4 takes the two offsets.
    std::string GetTpcDataModel(QJsonObject model, const STdscdmaUITpcDataByBand& record) const;
    std::string GetTpcDataModelV3(QJsonObject model, const STdscdmaUITpcDataByBandV3& record) const;
    static QString Q5Text(std::int16_t value);
};
