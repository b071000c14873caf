#pragma once
// The C2K test operations of the plug-in: each a short fixed sequence of device commands, in the
// newer interface where the target reports the version-1 C2K capability structure and in the
// older one otherwise. Each returns 0, or 3 with "QUIL_RESULT = <text>" (or the step's own text)
// in *message; the UBIN switch returns 201 or 202 instead, and a request the operation refuses
// before any command (a sweep step of 0 or less, a count of 0) 5 with its reason. A failure
// stops the sequence: what was switched on before stays on.
#include <atomic>
#include <cstdint>

#include <QByteArray>
#include <QList>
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
    // Ends before its next step, and during a step's hold time, once *stop is set: the
    // transmission is turned off and the answer is "stopped by user".
    static int TxSweep(const STarget& t, const C2kTestCmdTx& cmd, QString* message,
                       const std::atomic<bool>* stop = nullptr);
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

    // The FHC run: the step plan of a configuration, the requests of both interfaces and the run.
    struct SFhcPlan {
        int txChannels = 0;
        int rxChannels = 0;
        int channels = 0;
        int steps = 0;           // per channel
        unsigned timeoutMs = 0;  // stepLength x steps x channels / 1000 + 10000, whole ms
    };
    // False with the reason for a configuration the run cannot hold (an empty channel list, no
    // steps, more than 8 of either).
    static bool PlanFhc(const STarget& t, const C2kTestFhcConfig& config, SFhcPlan* plan, QString* message);
    static QByteArray FhcRequestV1(const C2kTestFhcConfig& config, const SFhcPlan& plan);
    static QByteArray FhcRequest(const STarget& t, const C2kTestFhcConfig& config, const SFhcPlan& plan);
    // The result stays all zero when the run fails or is refused.
    static int StartFhc(const STarget& t, const C2kTestFhcConfig& config, C2kTestFhcResult* result, QString* message);

    // The debug page's registers.
    static int ReadBsi(const STarget& t, const C2kTestCmdBsiRead& cmd, std::uint32_t* value, QString* message);
    static int WriteBsi(const STarget& t, const C2kTestCmdBsiWrite& cmd, QString* message);
    static int ReadMipi(const STarget& t, const C2kTestCmdMipiRead& cmd, std::uint32_t* value, QString* message);
    static int WriteMipi(const STarget& t, const C2kTestCmdMipiWrite& cmd, QString* message);
    static int ReadBpi(const C2kTestCmdBpiRead& cmd, std::uint32_t* value, QString* message);
    static int WriteBpi(const C2kTestCmdBpiWrite& cmd, QString* message);
    // The self-calibration and, on the newer interface, the target's debug messages as one text.
    static int SelfCalWithDebugInfo(const STarget& t, int* count, QString* text, QString* message);
    // The debug messages' text from the debug reply (the count at byte 6, 64-byte slots from 8);
    // at most the 256 slots the reply holds are read.
    static QString SelfCalDebugText(const QByteArray& reply);
    // The IQ samples of a dump kind (0 RX, 1 TX, 2 TXK) written unchanged to the file, whole or
    // not at all: 0, 1 ("New memory for buffer failed", "Open dump file failed", a kind outside 0
    // to 2) or 3.
    static int DumpIq(int kind, const C2kTestCmdDumpIq& cmd, const QString& path, QString* message);

    // The device command records the sequences send, built from the test requests.
    static C2kTxOnOffV1 TxOnOffRecord(const C2kTestCmdTx& cmd, bool on);
    static C2kTxSettingV1 TxSettingRecordV1(const C2kTestCmdTx& cmd);
    static C2kTxSetting TxSettingRecord(const STarget& t, const C2kTestCmdTx& cmd);
    static int RxPathCodeV1(int rxPath);
    static int RxPathCodeOlder(int rxPath);
};
