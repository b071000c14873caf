#pragma once
// Writes what a C2K test or item produced into the page's model, as texts (never JSON numbers),
// and answers the model as compact JSON text. A write to a member the model lacks makes a method
// answer the failure text: an object whose only member "cmdIf" holds an empty string.
#include <cstdint>
#include <string>

#include <QJsonObject>
#include <QString>

#include "Controller/C2kTestRecords.h"
#include "QuilCoreC2k.h"
#include "QuilCoreC2kTest.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kTadc.h"
#include "items/c2k/CC2kTpc.h"

class CC2kDataModelResponseBuilder {
public:
    static std::string GetFailedDataModel();
    // "High", "Middle", "Low"; "High" for any other mode.
    static QString GetPaModeText(int mode);

    // The AFC page's calibration data: initial DAC, slope (4096 / inverse slope, eight decimals;
    // "inf" for an inverse slope of 0), cap ID and, V1, the four crystal coefficients.
    std::string GetAfcDataModelV0(QJsonObject model, const QUIL_C2K_AfcBlock& data) const;
    std::string GetAfcDataModelV1(QJsonObject model, const QUIL_C2K_AfcBlock& data,
                                  const QUIL_C2K_AfcCoefBlock& coefficients) const;
    std::string GetAfcDataModelV3(QJsonObject model, const QUIL_C2K_AfcV1& data) const;
    // The temperature ADC tables: the main one into response group 2, the second RF IC's into 3.
    std::string GetTadcDataModel(QJsonObject model, const QUIL_C2K_TadcBlock& table) const;
    std::string GetTadcDataModelV2(QJsonObject model, const QUIL_C2K_TadcBlock& table,
                                   const QUIL_C2K_TadcBlock& second) const;
    std::string GetTadcDataModelV3(QJsonObject model, const C2kTadcTableV3& table) const;
    std::string GetTadcMeasureDataModel(QJsonObject model, const QString& adc) const;
    std::string GetTadcMeasureDataModelV2(QJsonObject model, const QString& adc, const QString& adc2) const;

    std::string GetNsftFerDataModel(QJsonObject model, const C2kNsftFerResult& result) const;
    std::string GetPdValueDataModel(QJsonObject model, const QString& pdValue) const;
    std::string GetBsiReadDataModel(QJsonObject model, const std::uint32_t& data) const;
    std::string GetMipiReadDataModel(QJsonObject model, const std::uint32_t& data) const;
    std::string GetBpiReadDataModel(QJsonObject model, const std::uint32_t& data) const;
    std::string GetSelfCalItemCountDataModel(QJsonObject model, int itemCount) const;
    // Main, diversity and second path, each text as given ("NA" for a path not measured).
    std::string GetRssiDataModel(QJsonObject model, const QString* rssi) const;
    std::string GetRxGainDataModel(QJsonObject model, const C2kTestResultRxGain* gain) const;
    std::string GetTxGainDataModel(QJsonObject model, const C2kTestResultTxGain* gain) const;
    // The RX path-loss page of V3 (the band's three records, one per path) and of V1 and V2 (its
    // six, High and Low Power per path): per path p below pathNum the temperatures into group
    // p + 1, the channels and the losses of the temperature index (lna0 to lna7) into group p + 4.
    // A member the model lacks is skipped. The caller keeps pathNum at 1 to 3 and tempIndex at 0
    // to 7.
    std::string GetRxPathlossDataModelV3(QJsonObject model, const QUIL_C2K_PathLossV1* records, int pathNum,
                                         int tempIndex, int powerMode) const;
    std::string GetRxPathlossDataModelV1(QJsonObject model, const QUIL_C2K_PathLossOld* records, int pathNum,
                                         int tempIndex, int powerMode) const;
    // The DPD and TPC pages of V3: the record of the page's RF mode ("1xRTT" the first of the
    // band's two, else the second) at the page's temperature index (the DPD page's
    // "paGainTempIdx", the TPC page's "tempIndex"), the lists as long as the page's group 8 and 9
    // counts (at most 16). A temperature index outside 0 to 7 answers the model with an integrity
    // record that says why; a model without "calDataIf.data" comes back unchanged. DPD
    // `isBandKept`: the item holds a DPD profile of the band class (the page lists every band
    // class of the target); of one it holds none the page is given no PA control level and keeps
    // its own.
    std::string GetDpdDataModelV3(QJsonObject model, const QUIL_C2K_DpdRecord* records, bool isBandKept) const;
    std::string GetTpcDataModelV3(QJsonObject model, const QUIL_C2K_TpcV1* txData, const QUIL_C2K_TpcDcDcV1* paBias) const;
    // The TPC page of V1 and V2: the PA settings and coupler losses, and of the page's RF mode
    // the channels, temperatures and the compensation row of the page's temperature index.
    std::string GetTpcDataModelV1(QJsonObject model, const C2kTpcDataV1& data) const;
    // The TPC page of V0: the PA settings, gain compensation per channel, power-detector
    // compensation per temperature, coupler losses and coupler-loss compensation per channel.
    std::string GetTpcDataModelV0(QJsonObject model, const C2kTpcDataV0& data) const;
    // The RX path-loss page of V0: per path (main, diversity) its temperatures with their
    // compensation (group p + 1) and its channels with the loss of each LNA mode (group p + 4).
    std::string GetRxPathlossDataModelV0(QJsonObject model, const C2kRxPathLossDataV0& data, int pathNum) const;
    // Table tableIdx of the band's four sections: groups 1/3 MIPI 1xRTT, 2/4 MIPI EVDO, 5/7 DPD
    // MIPI 1xRTT, 6/8 DPD MIPI EVDO (control words, then frequency and USID), decimal texts. A
    // table index outside 0 to 4 leaves the values and says why in the integrity record.
    std::string GetMipiDataModel(QJsonObject model, const C2kTestResultMIPIData& data) const;
    // The FHC page of V3: the PA levels (with the coupler loss of each level's PA mode) and the
    // channel list (as TX and RX lists) of the band's TPC record of the page's RF mode.
    std::string GetFhcDataModelV3(QJsonObject model, const QUIL_C2K_TpcV1* records) const;
    // The same of V1 and V2: the PA settings and the EVDO channel list of the band's record.
    std::string GetFhcDataModelV1(QJsonObject model, const C2kTpcDataV1& data) const;
    // The same of V0: the PA settings and the gain compensation's channel list.
    std::string GetFhcDataModelV0(QJsonObject model, const C2kTpcDataV0& data) const;
    // The FHC page's RSSI and power-detector tables (16 channels by 8 RX power steps).
    std::string GetFhcResultDataModel(QJsonObject model, const C2kTestFhcResult& result) const;
};
