#pragma once
// Reads the values a TD-SCDMA page has put into its data model (the JSON texts under
// "<interface>.<part>.<group>.memberValue.<member>") and packs them into the records the test
// commands and the calibration items take. A missing or malformed value reads as 0; a value
// keeps the low bits of its field. The builder never changes the model and talks to no target.
#include <array>
#include <cstdint>

#include <QJsonObject>
#include <QString>

#include "Controller/TdscdmaRecords.h"
#include "QuilCoreTdsItems.h"

class CTdscdmaTpc;

class CTdscdmaCoreCmdBuilder {
public:
    // The conversions of a member's text.
    static int Integer(const QJsonObject& model, const QString& path);       // base 10, else 0
    static std::int16_t Q5(const QJsonObject& model, const QString& path);   // x 32, truncated
    static std::int16_t Q3(const QJsonObject& model, const QString& path);   // x 8, truncated
    static std::int16_t Whole(const QJsonObject& model, const QString& path);  // truncated
    static bool Flag(const QJsonObject& model, const QString& path);         // exactly "true"
    // Element i of a table member's array, as Integer, Q5, Q3, Whole; beyond the array 0.
    static int IntegerAt(const QJsonObject& model, const QString& path, int i);
    static std::int16_t Q5At(const QJsonObject& model, const QString& path, int i);
    static std::int16_t Q3At(const QJsonObject& model, const QString& path, int i);
    static std::int16_t WholeAt(const QJsonObject& model, const QString& path, int i);

    // "1850-1930MHz" 0 .. "2300-2400MHz" 4; any other text 0.
    static int GetBandIndex(const QString& band);
    // "High" 0, "Mid" 1, "Low" 2; any other text 0.
    static int GetPaModeIndex(const QString& paMode);
    // "High" 0, "Mid" 1, "Low" 2, "Ext" 3, "Ext0" .. "Ext3" 4 .. 7; any other text 0.
    static int GetLnaModeIndex(const QString& lnaMode);

    STdscdmaAfcTestCmd GetAfcTestCmd(const QJsonObject& model) const;
    STdscdmaDpchTxCmd GetDpchTxCmd(const QJsonObject& model) const;
    STdscdmaRssiCmd GetRssiCmd(const QJsonObject& model) const;
    std::uint16_t GetBBRegReadCmd(const QJsonObject& model) const;
    STdscdmaBBRegWriteCmd GetBBRegWriteCmd(const QJsonObject& model) const;
    // The slope word is 4096 / slope in single precision, rounded half away from zero, low 16 bits.
    STdscdmaAfcCalData GetAfcCalDataCmd(const QJsonObject& model) const;
    static std::uint16_t SlopeWord(float slope);
    // The word a typed slope is kept as: SlopeWord's, moved to the nearest word whose slope lies
    // within the box's limits; 0 (no slope, which the box shows at its maximum) stays.
    static std::uint16_t KeptSlopeWord(float slope, double minimum, double maximum);
    std::array<std::uint16_t, 8> GetTadcCalDataCmd(const QJsonObject& model) const;
    // One band's RX path loss over the band's current record: the 15 sub-band UARFCNs, then per
    // LNA mode its 15 RX losses (group1 loss<k>) and 8 temperature losses (group2 loss<k>), in
    // 1/8 dB with the extended AGC, else as whole numbers.
    QUIL_TdsPathLossRecord GetPathlossCalDataCmd(const QJsonObject& model, const QUIL_TdsPathLossRecord& current) const;
    QUIL_TdsPathLossRecordV3 GetPathlossCalDataCmdV3(const QJsonObject& model,
                                                     const QUIL_TdsPathLossRecordV3& current) const;
    // One band's TPC over the band's current record: powers and compensations in 1/32 dB; the PD
    // block only with TPC format 1; the maximum power and its VGA DAC (1/32 with the extended APC
    // start, else whole) only where the item has the band's "maxPaPower" field. The V3 page's
    // tables sit one group later and its group4 holds the two power offsets.
    STdscdmaUITpcDataByBand GetTpcCalDataCmd(CTdscdmaTpc* item, const QJsonObject& model,
                                             const STdscdmaUITpcDataByBand& current) const;
    STdscdmaUITpcDataByBandV3 GetTpcCalDataCmdV3(CTdscdmaTpc* item, const QJsonObject& model,
                                                 const STdscdmaUITpcDataByBandV3& current) const;
};
