#pragma once
// Writes the NR target's answers into the page models: the RSRP pages' report rows. A row is an
// instance of the page's report group (type 2): its name the next row number, one cell per
// column; RSRP and RSSI with two decimals from 1/128 dBm, the block counters with their total
// and the BLER in percent ("NAN" without blocks). A failed fetch adds a "FAIL" row, a fetch
// without reports a "NO DATA" row with the counters.
#include <QJsonObject>

#include "QuilCoreLteV7.h"
#include "QuilCoreNr.h"

class CNrDataModelResponseBuilder {
public:
    // The RSSI page's gain calculation: the advised DL power and the gains of the calibration
    // type's path (both paths: also the gain indexes), "Error" ("ERROR" for both paths) and zero
    // gains when the command failed. Values in 1/32 with five decimals.
    void UpdateRssiGainCalculatorResultV7(QJsonObject& model, const MMRfTestResultRxGainInfoV7& result,
                                          bool isSuccess) const;
    // The RSSI page's measurement: the frequencies and RSSI of the measured path(s) in the Path0
    // and Path1 tables (five slots), the gain-mode texts "(G2+g0, G1+g1)", "ERROR" where the command failed,
    // and the gains the measurement used shown again.
    void UpdateRssiResultV7(QJsonObject& model, const QUIL_NrRssiResult& result, bool isSuccess) const;
    static QString Db32Text(std::int16_t value);

    // The forced page: group 1, two RX paths.
    void UpdateMixRxResultV7(QJsonObject& model, const QUIL_NrMixRxReport& report, bool isSuccess) const;
    // The normal page: group 2 with four RX paths when "mimoType" is "4x4", else group 1.
    void UpdateMixRxNormalResultV7(QJsonObject& model, const QUIL_NrMixRxReport& report, bool isSuccess) const;
    // Empties the report groups (both on the normal page).
    void CleanMixRxReportV7(QJsonObject& model) const;

    // "-85.25" for -10912; "0.50" for 5 bad of 1000.
    static QString Dbm128Text(std::int16_t value);
    static QString BlerText(std::uint32_t bad, std::uint32_t good);
};
