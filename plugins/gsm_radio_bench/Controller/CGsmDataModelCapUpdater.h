#pragma once
// Fits a GSM page model to the connected target and to the GSM band table (":/Gsm3gpp.json",
// read once): the band lists become the target's supported bands, and each band's ARFCN entry
// {"min", "max", "rangeCheck", "value"} comes from the table's uplink or downlink ranges.
// Failures are written into the model's integrity record.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "framework/SBandPathDir.h"

class CGsmDataModelCapUpdater {
public:
    CGsmDataModelCapUpdater();

    // 0 GSM450, 1 GSM850, 2 GSM900, 3 DCS1800, 4 PCS1900 for the first of these names the text
    // contains; -1 when it contains none.
    static int GetBandIndex(const QString& band);
    // The name of band 0 to 4; empty for any other index.
    static QString GetBandName(int index);

    // The names of the bands the target supports, in index order.
    static QJsonArray SupportedBands();

    // The band's ARFCN entry of one direction; the whole 16-bit range when the table lacks it.
    QJsonObject FreqEntry(const QString& band, bool uplink, bool* found) const;

    bool UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                   const QList<SFreqPathDir>& freqPaths) const;
    bool UpdateFreqInDataModelBySupportBand(QJsonObject& model, const QJsonArray& bands,
                                            const QList<SFreqPathDir>& freqPaths) const;

    // The continuous TX page by the target's continuous-TX command (2 the newer, 1 the older, 0
    // none): the pattern and modulation with either command, the power level only with the newer,
    // the "Pattern" burst type with either.
    static bool UpdateContTxInDataModel(QJsonObject& model, int contTxVersion);

    // The PM page's forced-TLF switch: shown where the target has the TLF receive path, usable
    // with IF flag 0 in every band (no band of these targets reports an external LNA).
    static bool UpdatePmInDataModel(QJsonObject& model);

private:
    QJsonObject m_bandTable;
};
