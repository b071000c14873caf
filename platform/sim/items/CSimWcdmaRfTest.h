#pragma once
// What the simulated handset does for the WCDMA RF test commands (QuilCoreWcdmaTest.h): the AFC
// test measures the frequency error of the requested AFC DAC against the profile's crystal
// (round((AfcCenterDac - DAC) x AfcHzPerDac) Hz); the crystal cap ID is kept while connected and
// bounded by MaxCapId (a target without MaxCapId has no such query); the temperature ADC sums
// count readings of TadcReading, each truncated, by the TADC version its capability reports; the
// UBIN mode set-up exists only where the capability's UBIN bit says so. The DPCH transmission
// starts at TxPowerDbm (interface 3: at the request's target power) and the power step moves it
// by the request's step; the power detector answers PdRaw. Each command of an interface
// generation (DPCH TX V7 and the power step: interface 3; the 16-bit PGA gain: interface 1)
// answers only a target of that generation. A command named in
// BadStatus answers with status 0 (refused). Each command journals "req=<lowercase hex of the
// request>" and what it answered.
//
// The values come from the profile's [WcdmaRfTest] section (platform/sim/README.md).
#include <cstdint>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "sim/capability/SimRatCallFrame.h"
#include "QuilCoreWcdmaTest.h"

class CSimWcdmaRfTest {
public:
    struct SSettings {
        int afcCenterDac = 4100;
        double afcHzPerDac = 2.5;
        bool hasMaxCapId = false;
        int maxCapId = 0;
        double tadcReading = 2000;
        int txPowerDbm = 0;
        int pdRaw = 0;
        int rssiDbm = -60;
        int cells = 3;  // cells the RSCP measurement reports (up to 255; 32 fit the answer)
        QStringList badStatus;  // command names answered with status 0
        int latencyMs = 0;
    };
    // False with *problem naming "WcdmaRfTest/<key>" when a value cannot be read.
    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem);

    // The status byte a command answers: 0 when BadStatus names it, else 1.
    static std::uint8_t Status(const SSettings& settings, const char* function);

    static int AfcControl(SSimCallScope& s, const char* function, bool v3, const QByteArray& request,
                          std::uint8_t* status, std::int32_t* freqErrorHz, QString* detail, QString* problem);
    static int SetCapId(SSimCallScope& s, std::int32_t capId, QString* detail, QString* problem);
    static int GetMaxCapId(SSimCallScope& s, std::int32_t* maxCapId, QString* detail, QString* problem);
    // version 1: the start answers a handle that the read must bring back with the count; version
    // 2 answers the status and the sum at once.
    static int TadcStart(SSimCallScope& s, std::uint8_t* handle, QString* detail, QString* problem);
    static int TadcRead(SSimCallScope& s, std::uint8_t handle, std::uint16_t count, std::uint32_t* sum,
                        QString* detail, QString* problem);
    static int TadcMeasureV2(SSimCallScope& s, const char* function, std::uint32_t count, std::uint8_t* status,
                             std::uint32_t* sum, QString* detail, QString* problem);
    static int PrachTx(SSimCallScope& s, const char* function, const QByteArray& request, std::uint8_t* status,
                       QString* detail, QString* problem);
    static int DpchTx(SSimCallScope& s, const char* function, bool v7, const QByteArray& request,
                      std::uint8_t* status, QString* detail, QString* problem);
    static int SetFixPgaGain(SSimCallScope& s, bool v3, int gainIndex, QString* detail, QString* problem);
    static int GetPdValue(SSimCallScope& s, const QByteArray& request, std::int16_t* pdValue, QString* detail,
                          QString* problem);
    static int TxPowerStep(SSimCallScope& s, std::int32_t step, std::int32_t* curPower, QString* detail,
                           QString* problem);
    // Cell i has PSC 8 x i, timing 256 x i and an RSCP of RssiDbm - 3 - i; the first generation
    // echoes its sample count. The third AFC generation's command answers only such a target.
    static int Rscp(SSimCallScope& s, const char* function, bool v3, const QByteArray& request, URfTestResultRscp* result,
                    QString* detail, QString* problem);
    static int Stop(SSimCallScope& s, const char* function, std::uint8_t* status, QString* detail, QString* problem);
    static int SetUbin(SSimCallScope& s, std::uint8_t enter, QString* detail, QString* problem);

    // Waits the profile's LatencyMs, outside the target's lock.
    static void Latency();
};
