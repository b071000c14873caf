#pragma once
// What the simulated handset does for the NR RF tests: the NR band table and route detail table
// (QuilCoreNr.h) and the multi-RAT V7 tests sent with the RAT 1 (continuous RX, single tone,
// the V7 stop and power detector; the NR stop 15003). Every NR command needs NR modem generation
// 1 (`ModemGeneration` of [Capability.NR]); other generations do not know them.
//
// A started test runs until a stop ends it; one transmission and one continuous reception at a
// time (the running one must be stopped first). A continuous reception or single tone must name
// one of the target's NR bands and a route of the V7 route table on that band (for the
// reception: the selector 3 exactly for a type-2 route). The power detector reads the power the
// running transmission sends and fails when nothing transmits. Requests are journalled as
// "req=<lowercase hex>".
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "sim/capability/SimRatCallFrame.h"
#include "QuilCoreLteV7.h"
#include "QuilCoreNr.h"

class CSimNrRfTest {
public:
    static int BandTable(SSimCallScope& s, QUIL_NrBandTable* table, QString* detail, QString* problem);
    static int RouteDetailTable(SSimCallScope& s, std::uint8_t* record, QString* detail, QString* problem);
    // The route details (13201) asked with the RAT 1: the NR routes' hardware.
    static int RouteDetails(SSimCallScope& s, const SLteRouteInfoV7Request& request, std::uint8_t* record,
                            QString* detail, QString* problem);
    static int StartContRxV7(SSimCallScope& s, const QByteArray& request, QString* detail, QString* problem);
    static int StartSingleToneTxV7(SSimCallScope& s, const QByteArray& request, QString* detail, QString* problem);
    // ordinal: the V7 stop (13192) or the NR stop (15003).
    static int Stop(SSimCallScope& s, int ordinal, QString* detail, QString* problem);
    static int FetchPdV7(SSimCallScope& s, std::int16_t* pd, QString* detail, QString* problem);
    // The PUSCH start (15001) and the DL frequency of a PUSCH set-up (15007) answer the confirm
    // status [NrRfTest] `ConfirmStatus` names for them ("PuschTx:2, DlFrequency:1"; 0 by
    // default); a start refused by its status leaves running what ran before. The DL frequency
    // is the UL frequency moved by the band's duplex spacing (TDD: the UL frequency itself);
    // a band without a downlink, or a frequency off the 5 kHz raster, answers status 1.
    static int StartPuschTx(SSimCallScope& s, const QByteArray& request, std::uint32_t* status, QString* detail,
                            QString* problem);
    // The RSRP measurement (15002, its confirm status `RsrpStart` of ConfirmStatus) runs until a
    // stop; each report read (15009) gives [NrRfTest] `ReportsPerFetch` reports of `RsrpRaw` (RSSI
    // 25 dB above it), on four paths for a 4x4 request, and adds `GoodBlocks` and `BadBlocks`
    // to the block counters the reset (15008) clears. Reading without a running measurement fails.
    static int StartRsrp(SSimCallScope& s, const QByteArray& request, std::uint32_t* status, QString* detail,
                         QString* problem);
    static int RsrpReport(SSimCallScope& s, QUIL_NrMixRxReport* report, QString* detail, QString* problem);
    static int ResetRsrpCounter(SSimCallScope& s, QString* detail, QString* problem);
    // The RSSI measurement of the V7 interface with an odd selector, answered in the NR layout
    // (76 bytes: five frequencies from byte 8, the RSSI from byte 28): each of the request's
    // frequencies (up to five) is echoed in its slot with [NrRfTest] `RssiDbm` on the main and
    // 1.875 dB less on the diversity antenna, per path as asked; the gain search with RAT 1
    // advises `RssiDbm` as the DL power and the gains that bring it to -60 dBm.
    static int RssiV7(SSimCallScope& s, const QByteArray& request, std::uint8_t* answer, QString* detail,
                      QString* problem);
    static int GainSearchV7(SSimCallScope& s, const QByteArray& request, MMRfTestResultRxGainInfoV7* result,
                            QString* detail, QString* problem);
    static int DlFrequency(SSimCallScope& s, const QByteArray& request, QUIL_NrDlFreqCnf* cnf, QString* detail,
                           QString* problem);
};
