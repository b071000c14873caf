#pragma once
// What the simulated handset does for the WCDMA receive commands (QuilCoreWcdmaRx.h). It tunes
// only to a DL UARFCN of one of its bands (TS 25.101 general and additional channels) and
// receives there [WcdmaRfTest] RssiDbm, or the band's own RssiDbmByBand entry, on the main path;
// the diversity path receives DivRssiOffsetDb lower on a band of its diversity mask and nothing
// (the noise floor, -120 dBm) elsewhere. A UARFCN outside its bands, a diversity request on a
// band without diversity or a gain mode it does not have is refused by the status byte (the
// frequency-list answer with both paths has none and answers 2 instead).
//
// The per-band RX capability comes from [Capability.WCDMA] RxBandCapability, one entry per band
// "<band>: <main eLNA type> <div eLNA type> <HPM loss modes> <LPM loss modes less 3> <main gain
// variant> <div gain variant>"; a band of the mask without an entry reads "0 0 4 1 0 0". It is
// answered by the query of the target's interface, 1 or 2, only.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "sim/capability/SimRatCallFrame.h"
#include "QuilCoreWcdmaRx.h"

class CSimWcdmaRx {
public:
    // The band whose DL channels hold the UARFCN among the target's bands; 0 for none.
    static int BandOfDlUarfcn(const CSimProfile& profile, int uarfcn);
    // The table as the target reports it; false with *problem for an unreadable profile value.
    static bool BuildRxCapability(const CSimProfile& profile, QUIL_WcdmaRxBandCapability* records, QString* problem);

    // The RX capability query of interface `version` (1 or 2; a target of another interface
    // knows no such command): the records of the request's bands the target has, in the
    // request's order, in that version's confirmation layout.
    static int QueryRxCapability(SSimCallScope& s, int version, const QByteArray& request, QByteArray* answer,
                                 QString* detail, QString* problem);
    // Interface 0: layout 0 the base record, 1 with LPM, 2 both paths (no status byte).
    static int Rssi(SSimCallScope& s, const char* function, int layout, const QByteArray& request, URfTestResultRSSI* single,
                    URfTestResultELNARSSI* dual, QString* detail, QString* problem);
    // Interfaces 1 (version 1), 2 and 3.
    static int RssiOneChannel(SSimCallScope& s, const char* function, int version, const QByteArray& request,
                              QByteArray* answer, QString* detail, QString* problem);
    static int RxGainCalc(SSimCallScope& s, const char* function, int version, const QByteArray& request,
                          URfTestResultRxGainCalc* result, QString* detail, QString* problem);
    static int ContRx(SSimCallScope& s, int layout, const QByteArray& request, QString* detail, QString* problem);
    static int SetRxPath(SSimCallScope& s, std::int32_t path, QString* detail, QString* problem);
    static int SetRxBandwidth(SSimCallScope& s, std::uint8_t fiveMhz, QString* detail, QString* problem);
    // The test stop ends a continuous reception.
    static void StopReception(SSimCallScope& s);
};
