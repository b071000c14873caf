#pragma once
// Fits a freshly read TD-SCDMA page model to the connected target: the bands it supports into
// the band list, each band's UARFCN range (from the band table ":/Tdscdma3gpp.json") into the
// UARFCN member's valuePair, and the members that follow the TD-SCDMA capability. Failures
// reach the page through the model's integrity record.
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

#include "framework/model/SBandPathDir.h"

class CTdscdmaTpc;

class CTdscdmaDataModelCapUpdater {
public:
    CTdscdmaDataModelCapUpdater();

    static constexpr int kCalBandCount = 5;
    static constexpr int kSubBandCount = 8;
    // Calibration bands 0 to 4 ("1850-1930MHz" ..), empty for any other index.
    static QString GetBandName(int index);
    // Lettered sub-bands 0 to 7 of the test pages ("1900-1920MHz(a)" ..), empty for any other.
    static QString GetSubBandName(int index);

    // The band table's entry of a band, null when it has none.
    QJsonValue GetBandRange(const QString& band) const;
    // The supported bands (calibration pages) or sub-bands (test pages), ascending.
    QJsonArray SupportedBands(bool calDataPage) const;

    bool UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                   const QList<SFreqPathDir>& freqPaths, bool calDataPage) const;
    bool UpdateFreqInDataModelBySupportBand(QJsonObject& model, const QJsonArray& bands,
                                            const QList<SFreqPathDir>& freqPaths, bool rangeCheck) const;
    bool UpdateDpchTxDefaultSupport(QJsonObject& model) const;
    bool UpdateRssiModeList(QJsonObject& model) const;
    bool UpdatePathlossDefaultEnableStatus(QJsonObject& model) const;
    // Both path-loss models: the rows of the Ext0-Ext3 modes hidden where the target's item keeps
    // four modes, and the losses in whole dB (no decimals, up to 31) without the extended AGC.
    bool UpdatePathlossKeptFields(QJsonObject& model) const;
    // channel: the TADC channel index, or a negative value when the target did not tell it.
    bool UpdateTadcChannelCaption(QJsonObject& model, int channel) const;
    // The plain TPC model: maxPower and vgaDac shown where some supported band has the item's
    // "maxPaPower" field and enabled per band, their captions by the extended APC start, the
    // PD compensations shown only with TPC format 1; vgaDac takes whole numbers without the
    // extended APC start (both TPC models).
    bool UpdateTpcDefaultSupport(CTdscdmaTpc* item, QJsonObject& model) const;
    // The TPC V3 model: the captions and the PD compensations.
    bool UpdateTpcV3DefaultSupport(QJsonObject& model) const;

private:
    QJsonObject m_bandTable;
};
