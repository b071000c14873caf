#pragma once
// Turns a WCDMA page's model into the device records of its command: the AFC tests of both
// generations, the PRACH and DPCH transmissions, and the AFC and temperature ADC calibration data the
// pages hand to the items. Every record starts zeroed; a member that is missing or not a decimal
// text reads as 0 and keeps the low bits of its field's width. Stateless.
#include <array>
#include <cstdint>

#include <QJsonObject>

#include "items/wcdma/WcdmaBandRecords.h"
#include "QuilCoreWcdmaRx.h"
#include "QuilCoreWcdmaTest.h"
#include "capability/CWcdmaCapability.h"

class CWcdmaDpdV3;
class CWcdmaTpc;

// The AFC item's values as a page carries them: initial DAC, the slope word (4096 / slope) and
// the crystal cap ID.
struct SWcdmaAfcData {
    std::int16_t initAfcDac = 0;
    std::int32_t slope = 0;
    std::int32_t capId = 0;
};

class CWcdmaCoreCmdBuilder {
public:
    URfTestCmdAfc GetAfcCmd(QJsonObject page) const;
    URfTestCmdAfcV3 GetAfcCmdV3(QJsonObject page) const;
    URfTestCmdPrachTx GetPrachTxCmd(QJsonObject page) const;
    URfTestCmdRscp GetRscpCmd(QJsonObject page) const;
    std::uint16_t GetRscpCmdV3(QJsonObject page) const;
    // Both DPCH TX pages: closed-loop power control unless the mode's list index is 0.
    URfTestCmdDpchTx GetDpchTxCmd(QJsonObject page) const;
    // The list index of "fixPgaGain" as one byte, or as the two bytes {index, 0} read as one
    // 16-bit value.
    std::uint8_t GetDpchTxFixPgaGainCmd(QJsonObject page) const;
    std::uint16_t GetDpchTxFixPgaGainCmdV3(QJsonObject page) const;
    // From the AFC page's "Calibration data" group. The slope word is 4096 / slope in single
    // precision, truncated toward zero; a slope of 0 counts as 0.0000001, and a quotient beyond
    // the 32-bit range saturates.
    SWcdmaAfcData GetAfcCalDataCmd(QJsonObject page) const;
    // "adc0" .. "adc7" of the TADC page's response group 2.
    std::array<std::uint16_t, 8> GetTadcCalDataCmd(QJsonObject page) const;

    // The page's calibration data written over the band's record from the item: every field
    // the page does not carry keeps the item's value. Decimals are scaled and truncated toward
    // zero into the field's width; a missing value writes 0 (255 for a list index or a DC-DC
    // level the item's list cannot name).
    SWcdmaTpcDataForUIByBand GetTpcCalDataCmd(CWcdmaTpc* item, const SWcdmaTpcDataForUIByBand& data, QJsonObject page) const;
    URfTestCmdSetGetDpdTpcPeerV3 GetDpdCalDataCmdV3(CWcdmaDpdV3* item, const URfTestCmdSetGetDpdTpcPeerV3& profile,
                                                    QJsonObject page) const;
    // Code words from "cw<k>" (decimal) or, in the "HEX" display mode, "cwHex<k>" (base 16); an
    // element that is no number writes 0.
    URfTestResultGetMIPICodeWord GetMipiCalDataCmd(const URfTestResultGetMIPICodeWord& codeWords, QJsonObject page) const;
    // RX path loss: the page's table written over the band's record of the path. Losses and
    // offsets are dB scaled (x 4 or x 32) and truncated toward zero into the field's width;
    // UARFCNs are integers; an element beyond a column's end writes 0. Unversioned main path:
    // the temperature section "rxMainTempSelect" only (another section writes nothing). V2 on:
    // the band and path bytes, and the set of the path's power mode.
    ul1cal_pathlossData_T GetRxPathLossCmd(QJsonObject page, const ul1cal_pathlossData_T& data) const;
    ul1cal_pathlossRxdData_T GetRxdPathLossCmd(QJsonObject page, const ul1cal_pathlossRxdData_T& data) const;
    URfTestResultGetRxPathLoss GetRxPathLossCmdV1(QJsonObject page, const URfTestResultGetRxPathLoss& data) const;
    URfTestResultGetRxPathLoss GetRxdPathLossCmdV1(QJsonObject page, const URfTestResultGetRxPathLoss& data) const;
    URfTestResultGetRxCalData GetRxPathLossCmdV2(QJsonObject page, const URfTestResultGetRxCalData& data) const;
    URfTestResultGetRxCalData GetRxdPathLossCmdV2(QJsonObject page, const URfTestResultGetRxCalData& data) const;
    URfPathlossV3 GetRxPathLossCmdV3(QJsonObject page, const URfPathlossV3& data) const;
    URfPathlossV3 GetRxdPathLossCmdV3(QJsonObject page, const URfPathlossV3& data) const;
    URfPathlossV7 GetRxPathLossCmdV7(QJsonObject page, const URfPathlossV7& data) const;
    URfPathlossV7 GetRxdPathLossCmdV7(QJsonObject page, const URfPathlossV7& data) const;

    // The phase encoding of the TPC and DPD phase words: 1 (sine and cosine) on targets with the
    // capability bit and a chip other than 11, else 0.
    static int PhaseMode();
    // The angle a phase box takes of an entered one: the one the word a Write makes of it names
    // again (a sine/cosine word of 1 degree names 0), which a new Read shows.
    static int KeptPhase(int degrees);
    // The receive pages (CWcdmaCoreCmdBuilderRx.cpp). The frequency lists of interface 0 take
    // channelNumber entries of the dlFrequency column (at most the table's 36); the eLNA fields
    // of interfaces 1 and 2 follow the band's RX capability record, which the forms without it
    // read from the target.
    int GetAntennaCmd(QJsonObject page) const;
    bool GetRxBandwidthCmd(QJsonObject page) const;
    URfTestCmdRssi GetRssiCmd(QJsonObject page) const;
    URfTestCmdRssiLpm GetRssiCmdLpm(QJsonObject page) const;
    URfTestCmdRssiDual GetRssiCmdDual(QJsonObject page) const;
    URfTestCmdRssi GetContRxCmd(QJsonObject page) const;
    URfTestCmdRssiLpm GetContRxCmdLpm(QJsonObject page) const;
    URfTestCmdRssiDual GetContRxCmdDual(QJsonObject page) const;
    URfTestCmdRssiV3 GetRssiCmdV3(QJsonObject page) const;
    URfTestCmdRssiV3 GetRssiCmdV3(QJsonObject page, const SWcdmaRxBandCapability& band) const;
    URfTestCmdRssiV5 GetRssiCmdV5(QJsonObject page) const;
    URfTestCmdRssiV5 GetRssiCmdV5(QJsonObject page, const SWcdmaRxBandCapability& band) const;
    URfTestCmdRssiV7 GetRssiCmdV7(QJsonObject page) const;
    URfTestCmdRxGainCalcV3 GetRxGainCalculationCmdV3(QJsonObject page) const;
    URfTestCmdRxGainCalcV3 GetRxGainCalculationCmdV3(QJsonObject page, const SWcdmaRxBandCapability& band) const;
    URfTestCmdRxGainCalcV5 GetRxGainCalculationCmdV5(QJsonObject page) const;
    URfTestCmdRxGainCalcV5 GetRxGainCalculationCmdV5(QJsonObject page, const SWcdmaRxBandCapability& band) const;
    URfTestCmdRxGainCalcV7 GetRxGainCalculationCmdV7(QJsonObject page) const;

    // The slope word of a slope, as GetAfcCalDataCmd computes it.
    static std::int32_t SlopeWord(float slope);
    // The integer of a member's decimal text; 0 when missing or no number.
    static int Integer(QJsonObject& page, const QString& path);
};
