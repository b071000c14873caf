#pragma once
// What the simulated handset does for the C2K RF test commands (QuilCoreC2kTest.h). The newer
// interface's commands answer only a target whose C2K capability structure is version 1, the
// older interface's only the others (4, "interface=mismatch"). The handset keeps, while
// connected, what the commands switched on: the transmitter (band class, channel, signal type,
// the antenna power of the last setting), the AFC setting (cap ID and DAC), the receiver (band
// class, channel, path), the RSSI measurement, the NSFT mode and the UBIN mode; a command that
// needs what is not on is refused with 2. Band classes come from [Capability.C2K] `Bands`, the
// diversity paths from `RxDiversityBands` and `PathLossWord`.
//
// What it measures comes from the profile's [C2kRfTest] section (platform/sim/README.md): the
// received power of each path (`RssiDbm`, `RssiDivDbm`, `RssiSecondDbm`), the power detector
// (`PdRaw`, 1/32 dB), the temperature ADC (`TadcReading`, `TadcReading2` of the second RF IC)
// and the NSFT frame counts (`FerTotal`, `FerBad`). Each command journals its ordinal
// ("ord=19209"), its request ("req=<lowercase hex>") and what it answered.
#include <cstdint>

#include <QByteArray>
#include <QMap>
#include <QString>

#include "sim/capability/SimRatCallFrame.h"
#include "QuilCoreC2kTest.h"

class CSimC2kRfTest {
public:
    enum class EInterface { Newer, Older, Both };

    struct SSettings {
        double rssiDbm = -60;
        double rssiDivDbm = -63;
        double rssiSecondDbm = -66;
        int pdRaw = 0;
        double tadcReading = 2000;
        double tadcReading2 = -1;  // -1: as TadcReading
        int tadcSamples = -1;      // samples a measurement takes at most; -1: the count asked
        int ferTotal = 1000;
        int ferBad = 13;
        QMap<QString, std::uint32_t> registers;  // "<space>:<address>" to the value before any write
        int iqDumpBytes = 4096;
        int selfCalItems = 3;
        int selfCalMessages = 2;
    };
    static bool ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem);

    // The frame every C2K test command shares: the RAT call frame with C2K, the latency, the
    // ordinal in the journal and the interface check. body(scope, detail, problem).
    static int Run(const char* function, QuilContext ctx, int timeoutMs, int ordinal, EInterface interface,
                   TSimRatBody body);

    template <typename T>
    static QByteArray BytesOf(const T* record)
    {
        return QByteArray(reinterpret_cast<const char*>(record), int(sizeof(T)));
    }

    // The commands' bodies, after the frame.
    static int TxOnOffV1(SSimCallScope& s, const C2kTxOnOffV1& req, QString* d, QString* p);
    static int TxSettingV1(SSimCallScope& s, const C2kTxSettingV1& req, QString* d, QString* p);
    static int AfcSettingV1(SSimCallScope& s, const C2kAfcSettingV1& req, QString* d, QString* p);
    static int RxOnOffV1(SSimCallScope& s, const C2kRxOnOffV1& req, QString* d, QString* p);
    static int RxSetting(SSimCallScope& s, int pathCode, int lnaMode, QString* d, QString* p);
    static int RssiV1(SSimCallScope& s, const C2kRssiReqV1& req, C2kRssiCnfV1* cnf, QString* d, QString* p);
    static int TxOnOff(SSimCallScope& s, int on, int rfMode, int band, int channel, QString* d, QString* p);
    static int TxSignalMode(SSimCallScope& s, int on, int mode, QString* d, QString* p);
    static int TxSetting(SSimCallScope& s, const C2kTxSetting& req, QString* d, QString* p);
    static int FreqOffset(SSimCallScope& s, int on, std::int32_t offset, QString* d, QString* p);
    static int AfcControl(SSimCallScope& s, int mode, int a, int b, int capId, int c, int dac, QString* d, QString* p);
    static int RxOnOff(SSimCallScope& s, int on, int rfMode, int pathCode, int band, int channel, QString* d,
                       QString* p);
    static int RssiOnOff(SSimCallScope& s, int on, QString* d, QString* p);
    static int RssiRead(SSimCallScope& s, C2kRssiReport* report, QString* d, QString* p);
    static int PdValue(SSimCallScope& s, double* value, QString* d, QString* p);
    static int RxGain(SSimCallScope& s, const C2kRxGainReq& req, C2kTestResultRxGain* report, QString* d, QString* p);
    static int TxGain(SSimCallScope& s, std::int32_t rfMode, C2kTestResultTxGain* report, QString* d, QString* p);
    static int TadcMeasure(SSimCallScope& s, C2kTadcMeasureReq* req, std::uint32_t* sum, QString* d, QString* p);
    static int TadcRead(SSimCallScope& s, int rfic, std::uint16_t* adc, QString* d, QString* p);
    static int SetUbin(SSimCallScope& s, int enter, QString* d, QString* p);
    // The NSFT mode, the traffic channel and the frame count. *status 0 is success.
    static int NsftMode(SSimCallScope& s, bool enter, std::int32_t* status, QString* d, QString* p);
    static int NsftPowerUp(SSimCallScope& s, int band, std::int32_t* status, QString* d, QString* p);
    static int NsftTxPower(SSimCallScope& s, std::int32_t* status, QString* d, QString* p);
    static int NsftFer(SSimCallScope& s, std::uint32_t* bad, std::uint32_t* total, std::int32_t* status, QString* d,
                       QString* p);

    // The FHC run: every step's power detector, RSSI and step number from its channel and power.
    static int Fhc(SSimCallScope& s, bool v1, const unsigned char* request, unsigned char* reply, QString* d, QString* p);
    // A register of a space ("bsi", "mipi", "bpi") kept while connected; the profile's value, or 0,
    // before the first write.
    static int ReadRegister(SSimCallScope& s, const QString& space, std::int64_t address, std::uint32_t* value,
                            QString* d, QString* p);
    static int WriteRegister(SSimCallScope& s, const QString& space, std::int64_t address, std::uint32_t value,
                             QString* d, QString* p);
    static int SelfCal(SSimCallScope& s, std::int32_t* items, QString* d, QString* p);
    // The debug messages of the last self-calibration into the reply's count and slots.
    static int SelfCalDebug(SSimCallScope& s, unsigned char* reply, QString* d, QString* p);
    static int DumpIq(SSimCallScope& s, int kind, const C2kDumpIqReq& req, C2kDumpIqCnf* cnf, QString* d, QString* p);
    // The dump's bytes: byte i of dump kind k is (7 i + k) & 0xFF; only the whole dump reads.
    static int ReadIq(SSimCallScope& s, std::uint32_t address, void* buffer, std::uint32_t size, QString* d, QString* p);

private:
    static int CheckInterface(SSimCallScope& s, EInterface interface, QString* d, QString* p);
    static void Latency();
};
