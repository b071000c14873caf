#pragma once
// What the simulated handset does for the GSM RF test commands (QuilCoreGsmTest.h): it keeps the
// band selection while connected, and the selection decides which band a channel of 512 to 810
// means (DCS1800, or PCS1900 once selected; 811 to 885 are DCS1800 only). The AFC measurement
// answers the frequency error of the request's AFC DAC against the profile's crystal
// (round((AfcCenterDac - DAC) x AfcHzPerDac) Hz) with FbDetected bursts found; a normal-burst or
// continuous transmission or the continuous reception runs until the stop; a command named in BadStatus fails (1). Each
// command journals "req=<lowercase hex of the request>", the band the channel meant and what it
// answered.
//
// The values come from the profile's [GsmRfTest] section (platform/sim/README.md).
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sim/capability/SimRatCallFrame.h"

class CSimGsmRfTest {
public:
    struct SSettings {
        int afcCenterDac = 4100;
        double afcHzPerDac = 2.5;
        int fbDetected = 1;
        int afcVariance = 0;
        QStringList badStatus;  // commands that fail
        int latencyMs = 0;
        double pmPowerDbm = -60.0;  // the power at the antenna
        int pmIqDc = 0;             // both DC offsets of a power measurement
        double rxGainDlPowerDbm = -60.0;  // the downlink power the RX gain calculator recommends
        double pmDivPowerDbm = -63.0;     // the power at the diversity antenna (V5)
    };
    // False with *problem naming "GsmRfTest/<key>" when a value cannot be read.
    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem);

    // The band name of a channel under the band selection; empty for a channel of no band.
    static QString BandOf(int arfcn, bool pcs1900);

    // A V5 power measurement's answer, main path first.
    struct SPmAnswerV5 {
        std::int32_t antennaPower[2] = {};
        std::int16_t usedGain[2] = {};
        std::int32_t iq[2] = {};
        std::int32_t validSamples[2] = {};
        std::int32_t gainMode[2] = {};
    };
    // The V5 RX gain calculator's answer.
    struct SRxGainAnswer {
        std::int16_t recommendDlPower = 0;  // 1/8 dB
        std::uint16_t mainReqGain = 0;
        std::uint16_t divReqGain = 0;
        std::int32_t status = 0;
    };

    // Each body starts with the BadStatus check of `function`.
    static int SetBandSelection(SSimCallScope& s, const char* function, std::int32_t isPcs1900, QString* detail,
                                QString* problem);
    static int SetSineWave(SSimCallScope& s, const char* function, std::uint32_t on, QString* detail, QString* problem);
    static int AfcTest(SSimCallScope& s, const char* function, const QByteArray& request, std::int16_t* fbDetected,
                       std::int32_t* freqErrorHz, std::int32_t* variance, QString* detail, QString* problem);
    // The band's TX power rollback of GMSK or EPSK schemes (band 0 to 4, else 2), kept for the
    // connection.
    // The V5 RX gain calculator: each path in use needs the upper gain boundary its LNA mode has in
    // the band's V5 receive record; a mode the path does not support there fails the calculation
    // (status 0).
    // The V5 continuous reception (until the test stop) and power measurement: band 1 to 4, the
    // ARFCN of that band, antenna 1 to 3; each path measured reports its power, the gain and LNA
    // mode it was given; a path not in use reports nothing.
    static int StartRxV5(SSimCallScope& s, const char* function, const QByteArray& request, QString* detail,
                         QString* problem);
    static int PmV5(SSimCallScope& s, const char* function, const char* kind, const QByteArray& request,
                    SPmAnswerV5* answer, QString* detail, QString* problem);
    static int RxGainCalculateV5(SSimCallScope& s, const char* function, const QByteArray& request,
                                 SRxGainAnswer* answer, QString* detail, QString* problem);
    static int SetRollback(SSimCallScope& s, const char* function, bool epsk, const QByteArray& request,
                           QString* detail, QString* problem);
    // A transmission of `kind` ("normal", "cont", "contEx") on the request's channel.
    static int StartTx(SSimCallScope& s, const char* function, const char* kind, const QByteArray& request,
                       QString* detail, QString* problem);
    // The continuous reception on the request's channel (switch byte 1, else 2); it takes the
    // place of a running transmission until the stop.
    static int StartRx(SSimCallScope& s, const char* function, const QByteArray& request, QString* detail,
                       QString* problem);
    // A power measurement of `kind` ("normal", "if", "sawless") on the request's channel: the
    // profile's PmPowerDbm at the antenna (1/8 dB), the request's gain as used, PmIqDc as both DC
    // offsets and frames x samples per frame valid samples; 1 to 4 samples per frame, else 2.
    struct SPmAnswer {
        std::int32_t antennaPower = 0;
        std::int16_t usedGain = 0;
        std::int32_t iDc = 0;
        std::int32_t qDc = 0;
        std::int32_t validSamples = 0;
    };
    static int Pm(SSimCallScope& s, const char* function, const char* kind, const QByteArray& request,
                  SPmAnswer* answer, QString* detail, QString* problem);
    static int Stop(SSimCallScope& s, const char* function, QString* detail, QString* problem);

    // Waits the profile's LatencyMs.
    static void Latency();
};
