#pragma once
// Fits a GSM page model to the connected target and to the GSM band table (":/Gsm3gpp.json",
// read once): the band lists become the target's supported bands, and each band's ARFCN entry
// {"min", "max", "rangeCheck", "value"} comes from the table's uplink or downlink ranges.
// Failures are written into the model's integrity record.
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include "Controller/GsmRxCapabilityV5.h"
#include "framework/model/SBandPathDir.h"

// The per-band tables the V5 RX pages' gain-info update rewrites; empty gain paths leave the gain
// boundaries out (the RX gain calculator).
struct SRxGainInfoDataModelPathV5 {
    QString m_antennaPath;
    QString m_mainLnaModePath;
    QString m_divLnaModePath;
    QString m_mainGainPath;
    QString m_divGainPath;
    QString m_reserved1;
    QString m_reserved2;
};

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
    // The band table's channel ranges of one band and direction (empty for a band it lacks).
    QJsonObject BandRanges(const QString& band, bool uplink) const;
    QJsonObject FreqEntry(const QString& band, bool uplink, bool* found) const;

    bool UpdateBandFreqInDataModel(QJsonObject& model, const QList<SBandPathDir>& bandPaths,
                                   const QList<SFreqPathDir>& freqPaths) const;
    bool UpdateFreqInDataModelBySupportBand(QJsonObject& model, const QJsonArray& bands,
                                            const QList<SFreqPathDir>& freqPaths) const;
    // The APC pages' entries of the supported bands: the sub-band table marks an unused sub-band
    // with -1, so every entry also takes -1 ("0~124,-1,975~1023" for GSM900, min -1), and none has
    // a default value.
    QJsonObject TuningPageFreqEntry(const QString& band, bool uplink) const;
    bool UpdateTuningPageFreqInDataModel(QJsonObject& model, const QList<SFreqPathDir>& freqPaths) const;

    // The continuous TX page by the target's continuous-TX command (2 the newer, 1 the older, 0
    // none): the pattern and modulation with either command, the power level only with the newer,
    // the "Pattern" burst type with either.
    static bool UpdateContTxInDataModel(QJsonObject& model, int contTxVersion);

    // The multi-slot TX page by the target's class (EDGE with EPSK, EDGE with GMSK only, GPRS,
    // GSM): the capability description, the burst types, the slots' code schemes (the MCS ones
    // with EPSK), the pattern and the EPSK rollback column.
    static bool UpdateMultiSlotTxInDataModel(QJsonObject& model);
    // The TX level page: the pattern, modulation, TA and code scheme only with EPSK.
    static bool UpdateTxLevelInDataModel(QJsonObject& model);

    // The GMSK APC page: the lowest power, low DC offset and TX AFC offset with the packed APC format; the
    // battery compensation's ranges, captions and defaults by the APC extension (dBm or
    // weighting), and the one battery form the target keeps (5x5 where it takes its TX
    // calibration by L1 commands, else 3x3).
    static bool UpdateGmskApcInDataModel(QJsonObject& model);
    // The EPSK APC page: PCL DACs, weights and PA bias by the TX PCL version, the battery
    // compensation by the APC version, and the one battery form as on the GMSK page.
    static bool UpdateEpskApcInDataModel(QJsonObject& model);

    // The PM page's forced-TLF switch: shown where the target has the TLF receive path, usable
    // with IF flag 0 in the bands without an external LNA (the eLNA bands are asked only of
    // targets with the TLF path and the third path-loss layout).
    static bool UpdatePmInDataModel(QJsonObject& model);
    static bool UpdatePmInDataModel(QJsonObject& model, bool tlf, const bool (&elna)[5]);

    // The older path-loss pages: the middle and low losses shown where the target has them, the
    // TLF loss of the second layout likewise; the third layout enables per band the TLF loss
    // where the band has no external LNA and the two eLNA losses where it has one.
    static bool UpdatePathlossDefaultEnable(QJsonObject& model, bool middle);
    static bool UpdatePathlossDefaultEnableV2(QJsonObject& model, bool middle, bool tlf);
    static bool UpdatePathlossDefaultEnableV3(QJsonObject& model, const bool (&elna)[5]);

    // "UTRA_HIGH" 1, "HIGH" 2, "MID" 3, "MID_SAWLESS" 4, "LOW" 5, 6 "UTRA_LOW" where the target
    // sets bit 0 of its extended capability byte at 116, else "BYPASS_LOW"; empty for any other.
    static QString GetLnaModeName(int modeId, bool capOffset116);
    // By the low 8 bits: 1 "ELNA_BYPASS_NB_MATCH", 2 "ELNA_BYPASS_WB_MATCH", 3 "ELNA_ALWAYS_ON",
    // else "NON_ELNA".
    static QString GetElnaTypeName(int type);

    // The V5 path-loss page: each loss column N enabled per band and path where LNA mode N + 1 is
    // supported there (entries the map does not name keep the model's), the default band's enable
    // states, and the last column named "UTRA_LOW" with the byte at 116.
    static bool UpdatePathlossDefaultEnableV5(QJsonObject& model, const SGsmRxCapabilityMapsV5& maps, bool capOffset116);
    // The V5 RX pages of the supported bands: antennas ("Main", with a diversity path also "Div" and
    // "Both"), the supported LNA modes of each path and, with both gain paths, each mode's gain
    // boundaries keyed "<band>,<mode>".
    static bool UpdateRxGainInfoV5(QJsonObject& model, const SRxGainInfoDataModelPathV5& paths,
                                   const SGsmRxCapabilityMapsV5& maps, const bool (&bands)[5],
                                   const bool (&diversityBands)[5], bool capOffset116);

    // The V5 PM page's eLNA type labels per band (empty text where the band or its diversity path
    // is missing), the default band's as defaults; hidden with the byte at 116.
    static bool UpdatePmInDataModelV5(QJsonObject& model, const std::uint8_t (&elnaTypes)[10], const bool (&bands)[5],
                                      const bool (&diversityBands)[5], bool capOffset116);

private:
    QJsonObject m_bandTable;
};
