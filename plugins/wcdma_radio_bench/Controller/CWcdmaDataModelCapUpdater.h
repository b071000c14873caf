#pragma once
// Fits a WCDMA page's freshly read model to the connected target: its band lists to the bands
// the target supports (1 to 19), each band's UARFCN range and default channel from the 3GPP
// band table ":/Wcdma3gpp.json", and the AFC, AFC sweep and TADC members to the target's
// crystal and TADC capability. Each operation edits the model in place and answers false when
// a write found no path in the model; the core goes on either way.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

#include "framework/model/SBandPathDir.h"

class CWcdmaDpdV3;
class CWcdmaTpc;
// The receive pages' path lists: the V3 antenna members, the V5 eLNA members of both paths.
struct SWcdmaRxCapDataModelPathV3 {
    QStringList pathList;
};
struct SWcdmaRxCapDataModelPathV5 {
    QStringList mainPathList;
    QStringList divPathList;
};

// Where a path-loss page keeps its band list and the band labels of both paths.
struct SWcdmaPathlossDataModelPath {
    QStringList bandPathList;
    QStringList rxdBandLabelPathList;
    QStringList rxBandLabelPathList;
};

class CWcdmaDataModelCapUpdater {
public:
    CWcdmaDataModelCapUpdater();

    // The band table as read from the resource (empty when it cannot be read).
    const QJsonObject& BandTable() const { return m_3gppModel; }
    // The default UL or DL channel of a band (0 for a band without one).
    static int DefaultChannel(int band, bool uplink);

    bool UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                   const QList<SFreqPathDir>& freqPaths);
    bool UpdateFreqInDataModelBySupportBand(QJsonObject& model, const QJsonArray& bands,
                                            const QList<SFreqPathDir>& freqPaths);
    // The frequency pairs of the given bands in one direction: {band: {min, max, rangeCheck,
    // value}}; *missing lists the bands the table has no entry for.
    QJsonObject FreqPairs(const QJsonArray& bands, bool uplink, QStringList* missing) const;

    // The AFC page's cap ID member shown and bounded by the target's largest cap ID.
    bool UpdateAfcCap(QJsonObject& model);
    // The DPCH TX pages' cap ID member shown and bounded by the largest cap ID on a crystal
    // target, the fixed PGA gain member shown where the target sets it.
    bool UpdateDpchTxCap(QJsonObject& model);
    // The sweep's cap ID limits bounded by the largest cap ID (steps never below 1), or
    // switched off on a target without a crystal.
    bool UpdateAfcSweepCap(QJsonObject& model);
    // The temperature captions of the eight ADC values when the capability asks for them.
    bool UpdateTadcCap(QJsonObject& model);
    // The TPC page: the DC-DC level lists from the item's VPA voltages; the bias and VM members
    // enabled per band on the bands whose PA is not MIPI-controlled, or unsupported (with the
    // PGA 12A/12B ones) when every band is; without a PA octave-level table every member that
    // table alone keeps disabled.
    bool UpdateTpcCap(CWcdmaTpc* item, QJsonObject& model);
    // The DPD page's DC-DC level lists from the DPD item's VPA voltages.
    bool UpdateDpdCapV3(CWcdmaDpdV3* item, QJsonObject& model);
    // The band lists of the MIPI page: the bands of the extended (MIPI-controlled) band mask.
    bool UpdateMipiBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                       const QList<SFreqPathDir>& freqPaths);
    // The MIPI page's code-word members ("cw1" .., "cwHex1" ..) and row count from the
    // capability, bounded by the record's 16 x 16 table.
    bool UpdateMipiCap(QJsonObject& model);

    // The receive pages (CWcdmaDataModelCapUpdaterRx.cpp), from the per-band RX capability of
    // the target's bands. The RSSI V3 page's antenna choices per band ("Main"/"Div" with a
    // trailing blank where that path's eLNA cannot be bypassed) and eLNA defaults.
    bool UpdateGeneralRxV3(QJsonObject& model, const SWcdmaRxCapDataModelPathV3& valuePairPaths,
                           const SWcdmaRxCapDataModelPathV3& defaultValuePaths);
    // The RSSI V5 page's eLNA bypass enable pairs per band and antenna.
    bool UpdateGeneralRxV5(QJsonObject& model, const SWcdmaRxCapDataModelPathV5& enablePairPaths,
                           const SWcdmaRxCapDataModelPathV5& defaultEnablePaths);
    // The RSSI V5 page's LNA gain modes and eLNA type texts per band.
    bool UpdateRxeLnaGainModeV5(QJsonObject& model);
    // 1 or 0 at each non-empty path: LPM, RX bandwidth switch, diversity path.
    bool UpdateRxSupportCap(QJsonObject& model, const QString& lpmPath, const QString& bandwidthPath,
                            const QString& diversityPath);
    // The path-loss pages (CWcdmaDataModelCapUpdaterPathloss.cpp): the bands of either path, the
    // main and diversity band labels ("1 2 5 8 "; "Not support" without diversity).
    bool UpdatePathlossDataModel(QJsonObject& model, const SWcdmaPathlossDataModelPath& paths);
    // The first page: the main tables enabled on the main bands, the diversity tables shown only
    // with diversity and enabled on its bands.
    bool UpdatePathlossDefaultStatus(QJsonObject& model);
    // The pages of interfaces 1 to 3: each band's power modes per path ("HPM (B1)") and the gain
    // rows each enables by the band's RX capability.
    bool UpdatePathlossDefaultEnable(QJsonObject& model, int version);
    // The text of an eLNA type (0 to 5; "Unknown" beyond).
    static QString ElnaTypeText(int type);

private:
    QJsonObject m_3gppModel;
};
