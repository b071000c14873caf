#pragma once
// What the simulated handset does for the LTE calibration-data commands (QuilCoreLte.h and
// QuilCoreLteRoutes.h): it keeps what each command was given in the target state, per active
// modem and keyed by the identity the command addresses (band; band and kind; route; route and
// kind), and answers a read with it. Data never written read as a deterministic pattern derived
// from that identity, so a record copied to the wrong place shows.
//
// Which bands, routes and kinds a command takes comes from the records the capability queries
// report (CSimLteRoutes); a command of another LTE generation than the profile's answers 4.
// The exports (LteItemExports.cpp) run these bodies inside the RAT call frame: live
// context, time-out, [Functions] and a modem with LTE.
//
// State records: "lte/md<m>/afc", "tadc", "rxpl_b<band>", "ca_rxpl_r<route>", "ca_v2_r<route>",
// "ca_v3_r<route>", "tpc<kind>_b<band>" (kind 0 normal, 1 HRM, 2 filter mode),
// "tpc_v2_r<route>_k<kind>", "tpc_v3_r<route>_k<kind>".
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "QuilCoreLte.h"
#include "QuilCoreLteRoutes.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimLteItems {
public:
    enum ETpcKind { kTpcNormal = 0, kTpcHrm = 1, kTpcFilterMode = 2 };

    // Bodies of the commands: each returns the call's result and adds to *detail; *problem
    // set means the profile could not be read.
    static int GetAfc(SSimCallScope& s, SLteAfcRecord* record, QString* detail, QString* problem);
    static int SetAfc(SSimCallScope& s, const SLteAfcRecord* record, QString* detail, QString* problem);
    static int GetTadc(SSimCallScope& s, SLteTadcRecord* record, QString* detail, QString* problem);
    static int SetTadc(SSimCallScope& s, const SLteTadcRecord* record, QString* detail, QString* problem);
    static int GetRxPathLoss(SSimCallScope& s, int band, SLteRxPathLossBandRecord* record, QString* detail,
                             QString* problem);
    static int SetRxPathLoss(SSimCallScope& s, int band, const SLteRxPathLossBandRecord* record, QString* detail,
                             QString* problem);
    static int GetCaRxPathLoss(SSimCallScope& s, int route, SLteCaPathLossRecord* record, QString* detail,
                               QString* problem);
    static int SetCaRxPathLoss(SSimCallScope& s, int routeType, const SLteCaPathLossRecord* record,
                               std::int32_t* status, QString* detail, QString* problem);
    static int GetTpc(SSimCallScope& s, ETpcKind kind, int band, SLteTpcBandRecord* record, QString* detail,
                      QString* problem);
    static int SetTpc(SSimCallScope& s, ETpcKind kind, int band, const SLteTpcBandRecord* record, QString* detail,
                      QString* problem);
    static int GetRouteBatchV2(SSimCallScope& s, const SLteCaPathLossV2Selection* selection,
                               SLteCaPathLossV2Batch* batch, QString* detail, QString* problem);
    static int SetRouteBatchV2(SSimCallScope& s, std::int32_t mode, const SLteCaPathLossV2Batch* batch,
                               SLteCaBatchWriteReplyV2* reply, QString* detail, QString* problem);
    static int GetRouteBatchV3(SSimCallScope& s, const SLteCaPathLossV3Selection* selection,
                               SLteCaPathLossV3Batch* batch, QString* detail, QString* problem);
    static int SetRouteBatchV3(SSimCallScope& s, std::int32_t mode, const SLteCaPathLossV3Batch* batch,
                               SLteCaBatchWriteReplyV3* reply, QString* detail, QString* problem);

    // The records a fresh target holds (what a read answers before any write). owner names the
    // target and modem (Owner()), so two targets of different names start from different data.
    static QString Owner(const QString& targetName, int modem);
    static SLteAfcRecord FreshAfc(const QString& owner);
    static SLteTadcRecord FreshTadc(const QString& owner);
    static SLteRxPathLossBandRecord FreshRxPathLoss(const QString& owner, int band);
    static SLteCaPathLossRecord FreshCaPathLoss(const QString& owner, int band, int route, int routeType);
    // Route records of the batch generations: the entry a route of its type carries (770 or
    // 10130 bytes for generation 2, 890 or 13490 for generation 3). Its frequencies are the band's
    // downlink unless wild (the profile's OutOfRangeSeeds), which keeps whole 16-bit words.
    static QByteArray FreshCaRouteEntry(int generation, const QString& owner, int band, int route, int routeType,
                                        bool wild);
    static SLteTpcBandRecord FreshTpc(const QString& owner, ETpcKind kind, int band);
    static SLteTpcRouteRecordV2 FreshTpcRouteV2(const QString& owner, int band, int route, int kind);
    // Targets of band information version 4 keep no PGA-G12 gains (withPga false).
    static SLteTpcRouteRecordV3 FreshTpcRouteV3(const QString& owner, int band, int route, int kind, bool withPga);
    // size bytes of the pattern of an identity, for records the target treats as opaque.
    static QByteArray FreshBytes(const QString& owner, const QString& name, int size);

    // The state record `name` of the active modem's LTE data ("lte/md<m>/<name>"), which the
    // other LTE command families keep beside these.
    static QString StatePath(const SSimCallScope& s, const QString& name);
};
