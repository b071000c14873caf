#pragma once
// Writes GSM results into a page's model: the AFC measurement (the newest two side by side), the
// AFC calibration values, the cap ID and the AFC DAC sweep's rows. Numbers are written as the
// pages show them, in the C locale: decimal integers, deviations as "%9.3lf", the slope fixed with
// three decimals.
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QString>

#include "Controller/CGsmCoreCmdBuilder.h"
#include "Controller/GsmCalRecords.h"
#include "QuilCoreGsmTest.h"
#include "QuilCoreGsmTxItems.h"

class CGsmDataModelResponseBuilder {
public:
    // The deviation of a measurement: sqrt(variance) / 8, nine wide with three decimals.
    static QString DeviationText(std::int32_t variance);

    // Measurement 1 moves to the columns ending in 2; the request's AFC DAC and the answer fill 1.
    // The result writers below answer a model that lacks one of their paths with the empty model
    // and say in `failure` (when given) which value they could not write.
    static std::string GetAfcResultDataModel(QJsonObject model, const RfAfc_Cnf& result, QString* failure = nullptr);
    static std::string GetAfcDataModel(QJsonObject model, int initDac, std::int32_t slopeInv);
    static std::string GetCrystalAfcDataModel(QJsonObject model, int capId);
    // Appends one row of a measured DAC below the rows the model holds.
    static void UpdateAfcDacSweep(QJsonObject& model, const RfAfc_Cnf& result, int afcDac);

    // The power measurement's result: band and ARFCN of the request, DSP power (used gain plus
    // antenna power), antenna power, used gain and deviation in dB as "%9.3lf", the DC offsets
    // and valid samples in decimal.
    static std::string GetPmResultDataModel(QJsonObject model, const RfPm_Cnf& result, QString* failure = nullptr);
    // The V5 RX gain calculator's required gains and recommended downlink power as "%9.3lf";
    // the empty model when a value cannot be written or the status is not a success.
    // Both paths' ten values of a V5 measurement (whatever paths were in use), the gain mode by
    // name ("NONE" for a number outside 1 to 6).
    static std::string GetPmResultDataModelV5(QJsonObject model, const RfPm_Cnf_V5& result,
                                              QString* failure = nullptr);
    static QString GetGainModeName(int mode);
    static std::string GetRxGainCalculatorResultDataModelV5(QJsonObject model, const RfRxGainCalculate_Cnf_V5& result);

    // The ramp profile's place of the page's selected PCL ("calDataIf.config.group1.memberValue.
    // pclIdx" in its band's list, highest PCL first); -1 when the band's list has no such PCL.
    static int SelectedProfile(const QJsonObject& model);
    // The graphic ramp pages: the 16 PCL DACs (entry 0 in "pclDac16"), the two ramps of the
    // selected PCL's profile and its label "PCL <pcl> profile". A PCL the band does not have
    // leaves the ramps as they stand; a member the model lacks gives the empty model with the
    // failure ("Update Failed: pclDac<n>", "Update Failed: Ramp Up", ...).
    static std::string GetRampDataModel(QJsonObject model, const QUIL_GsmRampTable& table);
    // The inter-slot ramp page: the four 16-point profiles of the band (GMSK to GMSK, GMSK to
    // EPSK, EPSK to GMSK, EPSK to EPSK).
    static std::string GetInterSlotRampDataModel(QJsonObject model, const std::uint8_t (&ramps)[4][16]);

    // A Q14 word's value as held, for a cell or box of `decimals` decimals (HeldDecimalText).
    static QString Q14Text(int value, int decimals);
    // Fixed texts of stored values: three decimals of (value - 4096) / 8 (offset Q3) and value / 8
    // (Q3).
    static QString OffsetQ3Text(int value);
    static QString Q3Text(int value);

    // The RX path-loss page: each column as 13 texts, the losses in dB with three decimals, in the
    // layout's byte order. Nothing is written when the model has no "calDataIf.data"; a column the
    // model lacks ends the update (the columns before it stay written).
    static void UpdatePathlossDataModel(QJsonObject& model, const agcPathLoss_T& record);
    static void UpdatePathlossDataModelV2(QJsonObject& model, const agcPathLossV2_T& record);
    static void UpdatePathlossDataModelV3(QJsonObject& model, const agcPathLossV3_T& record);
    static void UpdatePathlossDataModelV5(QJsonObject& model, const agcPathLossOneBandV5_T& record);

    // The multi-slot TX page's rollback values; the EPSK ones only where the target has EPSK.
    static std::string GetTxRollbackDataModel(QJsonObject model, const SGsmTxRollbackData& data, bool epsk);

    // The GMSK and EPSK APC pages of one band (the reverse of the request builder's merges), with
    // the 5x5 battery compensation where the format has it; a member the model lacks gives the
    // empty model with the failure ("Update Failed: Apc high DC Offset", ...).
    static std::string GetGmskApcDataModel(QJsonObject model, const CGsmApcGmsk::SBand& band, const std::uint16_t* band25,
                                           const SGsmApcFormat& format);
    static std::string GetEpskApcDataModel(QJsonObject model, const SGsmEpskApcBand& band, const SGsmApcFormat& format);
};
