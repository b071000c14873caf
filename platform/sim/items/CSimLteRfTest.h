#pragma once
// What the simulated handset does for the LTE RF test commands (QuilCoreLteTest.h): a started
// test runs until a stop (or the next start) ends it, but a transmission must be stopped before
// another can start (device error otherwise); the power detector reads the power the running
// test transmits (a single tone: the profile's PdDbm) and fails when nothing transmits; the temperature ADC gives count readings summed; the route
// calculators answer with the routes the capability lists for the requested bands; the RSSI
// measurements echo the request's channels and the RX gain searches answer from the profile. Each command
// checks its generation (the profile's BandInfoVersion), sizes and arguments like a device and
// journals "req=<lowercase hex of the request record>".
//
// The measured values come from the profile's [LteRfTest] section (platform/sim/README.md),
// quantised to the unit of the record that carries them.
#include <cstdint>

#include <QByteArray>
#include <QString>

#include "sim/base/CSimProfile.h"
#include "sim/capability/SimRatCallFrame.h"

class CSimLteRfTest {
public:
    struct SSettings {
        double rssiDbm = -60.3125;
        double divOffsetDb = -1.875;
        double rsrpDbm = -90.8;
        double rsrqDb = -10.8;
        double reportRssiDbm = -60;
        double jitterDb = 0.5;
        double badBlockPercent = 0.5;
        // The mixed RX measurement gathers one report per this many ms of the target's clock.
        int reportMs = 100;
        double pdDbm = 23;
        int tadcReading = 2000;
        bool tadcValid = true;
        int contRxV5Status = 0;
        int routeStatusV2 = 1;
        int routeStatusV5 = 0;
        // eLNA types the V5 route calculation reports for the main and diversity paths.
        int elnaTypeMain = 0;
        int elnaTypeDiv = 0;
        double gainSearchDlPowerDbm = -60;
        int latencyMs = 0;
        std::uint32_t seed = 1;
    };
    // False with *problem naming "LteRfTest/<key>" when a value cannot be read.
    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem);

    // The LTE test generation of the profile: 0 (V0), 1 (V1: V0 with CA), 2, 3, 5 or 7; -1 when
    // the capability does not report one.
    static int Generation(const CSimProfile& profile, QString* problem);

    // Bodies of the commands (see QuilCoreLteTest.h). request is the request record's bytes,
    // journalled as given; kind names the test for the start commands.
    static int StartTest(SSimCallScope& s, int ordinal, const QByteArray& request, QString* detail, QString* problem);
    // The V5 continuous RX start answers ContRxV5Status in its status byte; a start refused by a
    // status other than 0 (valid) leaves running what ran before.
    static int StartContRxV5(SSimCallScope& s, const QByteArray& request, std::uint8_t* status, QString* detail,
                             QString* problem);
    static int Stop(SSimCallScope& s, int ordinal, QString* detail, QString* problem);
    static int FetchPd(SSimCallScope& s, int ordinal, std::int16_t* pd, QString* detail, QString* problem);
    static int MeasureTadc(SSimCallScope& s, std::uint16_t count, std::int32_t* valid, std::uint32_t* sum,
                           QString* detail, QString* problem);
    static int CalculateRoute(SSimCallScope& s, int ordinal, const QByteArray& request, std::uint8_t* result,
                              int resultSize, QString* detail, QString* problem);

    // The RSSI measurements (result is the command's result record, resultSize bytes): each
    // channel echoes the request's frequency with RssiDbm on the main and RssiDbm + DivOffsetDb on
    // the diversity antenna, per path as the request asks.
    static int Rssi(SSimCallScope& s, int ordinal, const QByteArray& request, std::uint8_t* result, int resultSize,
                    QString* detail, QString* problem);
    static int AntennaPass(SSimCallScope& s, std::uint8_t pass, QString* detail, QString* problem);
    // The RX gain searches: the advised DL power is GainSearchDlPowerDbm and the gains follow it.
    static int GainSearch(SSimCallScope& s, int ordinal, const QByteArray& request, std::uint8_t* result,
                          int resultSize, QString* detail, QString* problem);

    // The mixed RX reports (report is the read's record, reportSize bytes): one per 100 ms since
    // the last read of the running measurement, at most the record's room; the read consumes
    // them. Values from RsrpDbm, RsrqDb and ReportRssiDbm (diversity by DivOffsetDb), each
    // spread by up to JitterDb from a generator seeded with Seed at the start.
    static int FetchReport(SSimCallScope& s, int ordinal, std::uint8_t* report, int reportSize, QString* detail,
                           QString* problem);
    // Commands without a request: the report counter reset and the calibration modes.
    static int Command(SSimCallScope& s, int ordinal, QString* detail, QString* problem);

    // Keeps an accepted V1 TX set-up request (DPD, CIM3 or ET, by its ordinal) for the next
    // transmissions, whose journal entries show it with the calibration mode.
    static void RememberSetUp(SSimCallScope& s, int ordinal, const QByteArray& request);

    // Waits the profile's LatencyMs, outside the target's lock.
    static void Latency();
};
