#pragma once
// The C2K test operations of the plug-in: each a short fixed sequence of device commands, in the
// newer interface where the target reports the version-1 C2K capability structure and in the
// older one otherwise. Each returns 0, or 3 with "QUIL_RESULT = <text>" (or the step's own text)
// in *message; the UBIN switch returns 201 or 202 instead, and a request the operation refuses
// before any command (a sweep step of 0 or less, a count of 0) 5 with its reason. A failure
// stops the sequence: what was switched on before stays on.
#include <cstdint>

#include <QString>

#include "Controller/C2kTestRecords.h"
#include "QuilCoreC2kTest.h"

class CC2kTestItems {
public:
    static constexpr int kTimeoutMs = 10000;

    // How the target is asked: the interface, and its RF chip facts the sequences depend on.
    struct STarget {
        bool v1 = false;       // the newer interface
        bool chipType3 = false;
        bool chipType5 = false;
        bool agcSetting = false;  // the RX setting with AGC fields
    };
    static STarget CurrentTarget();

    static int AfcTest(const STarget& t, const C2kTestCmdAfc& cmd, QString* message);
    static int AfcTestStop(const STarget& t, const C2kTestCmdAfc& cmd, QString* message);

    // The three RSSI texts (main, diversity, second path), "NA" for a path not measured.
    static int RssiTest(const STarget& t, const C2kTestCmdRx& cmd, QString rssi[3], QString* message);
    static int GetRssi(const STarget& t, const C2kTestCmdRx& cmd, QString rssi[3], QString* message);
    static int ContRxTestStart(const STarget& t, const C2kTestCmdRx& cmd, QString* message);
    static int ContRxTestStop(const STarget& t, const C2kTestCmdRx& cmd, QString* message);
    static int GetRxGain(const C2kTestCmdRx& cmd, C2kTestResultRxGain* report, QString* message);

    static int TxTestStart(const STarget& t, const C2kTestCmdTx& cmd, QString* message);
    static int TxTestStop(const STarget& t, const C2kTestCmdTx& cmd, QString* message);
    static int TxConfig(const STarget& t, const C2kTestCmdTx& cmd, QString* message);
    // The antenna powers of a sweep from start to stop by step (step > 0), in sending order.
    static QList<double> SweepPowers(double start, double stop, double step);
    static int TxSweep(const STarget& t, const C2kTestCmdTx& cmd, QString* message);
    static int GetTxGain(const C2kTestCmdTx& cmd, C2kTestResultTxGain* report, QString* message);
    static int FetchPdValue(const STarget& t, bool evdo, double* value, QString* message);

    static int NsftEnter(const STarget& t, QString* message);
    static int NsftExit(const STarget& t, QString* message);
    static int NsftStart(const STarget& t, const C2kTestCmdNsft& cmd, QString* message);
    static int NsftFetch(const STarget& t, const C2kTestCmdNsft& cmd, C2kNsftFerResult* result, QString* message);
    // bad / total x 100 in double precision; 100 for a total of 0.
    static double FrameErrorRate(std::uint32_t bad, std::uint32_t total);

    // The first and (second RF IC of chip type 5) second ADC value.
    static int MeasureTadc(const STarget& t, std::uint16_t* adc, std::uint16_t* adc2, QString* message);
    static int SetUbinMode(bool enter, QString* message);

    // The device command records the sequences send, built from the test requests.
    static C2kTxOnOffV1 TxOnOffRecord(const C2kTestCmdTx& cmd, bool on);
    static C2kTxSettingV1 TxSettingRecordV1(const C2kTestCmdTx& cmd);
    static C2kTxSetting TxSettingRecord(const STarget& t, const C2kTestCmdTx& cmd);
    static int RxPathCodeV1(int rxPath);
    static int RxPathCodeOlder(int rxPath);
};
