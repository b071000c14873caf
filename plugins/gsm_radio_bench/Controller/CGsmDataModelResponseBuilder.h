#pragma once
// Writes GSM results into a page's model: the AFC measurement (the newest two side by side), the
// AFC calibration values, the cap ID and the AFC DAC sweep's rows. Numbers are written as the
// pages show them, in the C locale: decimal integers, deviations as "%9.3lf", the slope fixed with
// three decimals.
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QString>

#include "QuilCoreGsmTest.h"

class CGsmDataModelResponseBuilder {
public:
    // The deviation of a measurement: sqrt(variance) / 8, nine wide with three decimals.
    static QString DeviationText(std::int32_t variance);

    // Measurement 1 moves to the columns ending in 2; the request's AFC DAC and the answer fill 1.
    static std::string GetAfcResultDataModel(QJsonObject model, const RfAfc_Cnf& result);
    static std::string GetAfcDataModel(QJsonObject model, int initDac, std::int32_t slopeInv);
    static std::string GetCrystalAfcDataModel(QJsonObject model, int capId);
    // Appends one row of a measured DAC below the rows the model holds.
    static void UpdateAfcDacSweep(QJsonObject& model, const RfAfc_Cnf& result, int afcDac);
};
