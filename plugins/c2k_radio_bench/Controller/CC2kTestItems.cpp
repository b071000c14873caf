/*
 * Carries out the C2K bench operations on the target, from AFC, RX, TX and NSFT tests to the FHC
 * run, register access, self-calibration and IQ dumps. CurrentTarget reads the capability flags
 * into an STarget, and those flags choose between the V1 requests and the older command sequences.
 * Command structs are packed into request records and sent; C2kCheck or C2kNsftCheck then turns
 * the answer into a status code and a message. Sequences stop at the first failing command whose
 * result is checked. Nothing is remembered between calls, so a stop function needs the same target
 * and command as its start.
 */
#include "Controller/CC2kTestItems.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include <QDir>
#include <QFileInfo>
#include <QThread>

#include "Controller/C2kLogging.h"
#include "capability/CC2kCapability.h"
#include "common/AtomicFileWrite.h"
#include "common/QuilErrorCode.h"
#include "connection/CConnectionCtrl.h"
#include "items/common/CQuilDeviceCall.h"
#include "QuilCore.h"

namespace {

// Looked up at the time of use rather than stored, so a test works with the context the connection
// controller returns at that moment.
QuilContext C2kCtx()
{
    return CConnectionCtrl::GetConnectionContext();
}

constexpr int kTimeout = CC2kTestItems::kTimeoutMs;

// 0, or 3 with the message for a failed command (prefix before "QUIL_RESULT = ").
int C2kCheck(int result, QString* message, const QString& prefix = QString())
{
    // The message is written only on failure, so text a caller already holds survives a success.
    if (result == QUIL_CORE_OK)
        return EQuilAppStatusCode_Success;
    *message = prefix + CQuilDeviceCall::ResultMessage(result);
    return EQuilAppStatusCode_General_CommandFailed;
}

// A newer NSFT step: the result and the status it answers must both be 0.
int C2kNsftCheck(int result, std::int32_t status, QString* message, const char* prefix = "")
{
    // A command can be delivered and its step still be refused: result 0 with status 5 returns 3,
    // and the message shows both numbers.
    if (result == QUIL_CORE_OK && status == 0)
        return EQuilAppStatusCode_Success;
    *message = QLatin1String(prefix) + QStringLiteral("QUIL_RESULT = %1, NSFT status=%2")
                                           .arg(CQuilDeviceCall::ErrorText(result))
                                           .arg(status);
    return EQuilAppStatusCode_General_CommandFailed;
}

QString C2kRssiText(double value)
{
    // Fixed notation with five decimals: -70.5 becomes "-70.50000".
    return QString::number(value, 'f', 5);
}

// The RSSI texts of a path from a first and a second value.
void C2kFillRssi(int rxPath, double first, double second, bool mainOnDiversity, QString rssi[3])
{
    const QString na = QStringLiteral("NA");
    // The slots follow the path: 0 fills slot 0, 1 fills slot 1, 2 fills both and 3 fills slot 2.
    // Slots the path does not use read "NA", which differs from the empty strings left when no
    // measurement was made.
    rssi[0] = rssi[1] = rssi[2] = na;
    switch (rxPath) {
    case 0:
        rssi[0] = C2kRssiText(first);
        break;
    case 1:
        rssi[1] = C2kRssiText(second);
        // Set for chip type 3 on the older commands, where a reading on path 1 shows the first
        // value as well.
        if (mainOnDiversity)
            rssi[0] = C2kRssiText(first);
        break;
    case 2:
        rssi[0] = C2kRssiText(first);
        rssi[1] = C2kRssiText(second);
        break;
    case 3:
        rssi[2] = C2kRssiText(second);
        break;
    default:
        break;
    }
}

// Adds the power mode to the LNA mode as bit 3, except on chip type 3. Example: LNA mode 2 with a
// nonzero power mode gives 2 | 8 = 10, while chip type 3 sends plain 2.
int C2kLnaCode(const CC2kTestItems::STarget& t, const C2kTestCmdRx& cmd)
{
    return cmd.lnaMode | (!t.chipType3 && cmd.powerMode != 0 ? 8 : 0);
}

// Start and stop send the same record apart from the on field, so a stop has to name the path,
// band and channel the start used.
int C2kSwitchRxV1(const C2kTestCmdRx& cmd, bool on, QString* message)
{
    C2kRxOnOffV1 req{};
    req.rfMode = std::uint8_t(cmd.rfMode);
    req.on = on ? 1 : 0;
    req.pathCode = std::uint8_t(CC2kTestItems::RxPathCodeV1(cmd.rxPath));
    req.band = std::uint8_t(cmd.band);
    req.channel = std::uint16_t(cmd.channelNumber);
    req.ctrlMode = std::uint16_t(cmd.ctrlMode);
    return C2kCheck(QuilCore_C2K_RxOnOffV1(C2kCtx(), kTimeout, &req), message);
}

// The older switch has no control mode; ContRxTestStart sends it with the RX setting instead.
int C2kSwitchRxOlder(const C2kTestCmdRx& cmd, bool on, QString* message)
{
    return C2kCheck(QuilCore_C2K_RxOnOff(C2kCtx(), kTimeout, on ? 1 : 0, cmd.rfMode,
                                         CC2kTestItems::RxPathCodeOlder(cmd.rxPath), cmd.band,
                                         std::uint16_t(cmd.channelNumber)),
                    message);
}

// Takes one reading from a receiver that is already on. V1 answers both values to a single
// request; the older commands need the report switched on, read and switched off again. rssi is
// filled once the read has succeeded and stays untouched when it fails.
int C2kRssiMeasure(const CC2kTestItems::STarget& t, const C2kTestCmdRx& cmd, QString rssi[3], QString* message)
{
    if (t.v1) {
        const C2kRssiReqV1 req{std::uint8_t(cmd.rfMode), std::uint8_t(CC2kTestItems::RxPathCodeV1(cmd.rxPath))};
        C2kRssiCnfV1 cnf{};
        if (const int code = C2kCheck(QuilCore_C2K_GetRssiV1(C2kCtx(), kTimeout, &req, &cnf), message))
            return code;
        C2kFillRssi(cmd.rxPath, cnf.first, cnf.second, false, rssi);
        return EQuilAppStatusCode_Success;
    }
    QuilCore_C2K_RssiOnOff(C2kCtx(), kTimeout, 1);  // the read tells whether it is on
    C2kRssiReport report;
    std::memset(&report, 0, sizeof report);
    if (const int code = C2kCheck(QuilCore_C2K_RssiRead(C2kCtx(), kTimeout, 1, &report), message))
        return code;
    // Filled before the report is switched off, so the texts reach the caller whatever that last
    // command answers.
    C2kFillRssi(cmd.rxPath, report.main, report.second, t.chipType3, rssi);
    // A report left on keeps the handset measuring: the reading stands, but the run failed.
    return C2kCheck(QuilCore_C2K_RssiOnOff(C2kCtx(), kTimeout, 0), message,
                    QStringLiteral("QuilCore_C2K_RssiOnOff (off) failed: "));
}

}  // namespace

// Takes the flags once, so a caller that passes the same STarget along gets one consistent choice
// of commands. agcSetting has an effect only together with v1, in ContRxTestStart.
CC2kTestItems::STarget CC2kTestItems::CurrentTarget()
{
    const CC2kCapability capability;
    STarget t;
    t.v1 = capability.IsCapabilityV1();
    t.chipType3 = capability.IsRfChipType3();
    t.chipType5 = capability.IsRfChipType5();
    t.agcSetting = capability.IsCapByte28Bit1();
    return t;
}

// Maps paths 0, 1, 2 and 3 to codes 1, 2, 3 and 4; a path outside that range gets the code of path
// 0.
int CC2kTestItems::RxPathCodeV1(int rxPath)
{
    switch (rxPath) {
    case 1:
        return 2;
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 1;
    }
}

// Paths 1 and 2 share code 3, so the older request cannot tell them apart. C2kFillRssi therefore
// chooses the values to show from the path itself, not from this code.
int CC2kTestItems::RxPathCodeOlder(int rxPath)
{
    switch (rxPath) {
    case 1:
    case 2:
        return 3;
    case 3:
        return 4;
    default:
        return 1;
    }
}

// Builds the V1 on and off record from the same command, so both name the same band, channel and
// signal. Fields that a signal type does not use stay 0 from the initialisation.
C2kTxOnOffV1 CC2kTestItems::TxOnOffRecord(const C2kTestCmdTx& cmd, bool on)
{
    C2kTxOnOffV1 req{};
    req.rfMode = std::uint8_t(cmd.rfMode);
    req.on = on ? 1 : 0;
    req.band = std::uint8_t(cmd.band);
    req.channel = std::uint16_t(cmd.ulFrequency);
    req.freqOffsetHz = cmd.freqOffsetHz;
    // Signal types 0 and 1 go out as they are, also as the baseband tone. For other types the RF
    // mode decides: mode 1 gives 3 for channel type 0 and 4 otherwise, and the remaining modes
    // give 2 together with the radio configuration, channel type, rate and preamble.
    if (cmd.sigType == 0 || cmd.sigType == 1) {
        req.signalType = cmd.sigType;
        req.basebandTone = cmd.sigType;
    } else if (cmd.rfMode == 1) {
        req.signalType = cmd.channelType == 0 ? 3 : 4;
    } else {
        req.signalType = 2;
        req.radioConfig = cmd.radioConfig;
        req.channelType1x = cmd.channelType1x;
        req.rate = cmd.rate;
        req.txPreamble = cmd.txPreamble;
    }
    return req;
}

// Passes the fields on without recoding, unlike TxSettingRecord. TxSweep builds this record once
// and then changes the antenna power in it for each step.
C2kTxSettingV1 CC2kTestItems::TxSettingRecordV1(const C2kTestCmdTx& cmd)
{
    C2kTxSettingV1 req{};
    req.rfMode = std::uint8_t(cmd.rfMode);
    req.paType = cmd.paType;
    req.ctrlMode = cmd.ctrlMode;
    req.pdLoopEnable = cmd.pdLoopEnable;
    req.paLevelIndex = cmd.paLevelIndex;
    req.paMode = cmd.paMode;
    req.antennaPower = cmd.antennaPower;
    req.txPowerValue = cmd.txPowerValue;
    req.paGain = cmd.paGain;
    req.couplerLoss = cmd.couplerLoss;
    req.vm0 = cmd.vm0;
    req.vm1 = cmd.vm1;
    req.dc2dc = cmd.dc2dc;
    return req;
}

C2kTxSetting CC2kTestItems::TxSettingRecord(const STarget& t, const C2kTestCmdTx& cmd)
{
    C2kTxSetting req{};
    req.rfMode = cmd.rfMode;
    req.ctrlMode = cmd.ctrlMode;
    // Packs level and mode into one byte, with the level counted down from 7 in the high half:
    // level index 0 with PA mode 2 gives 0x72, level index 7 with PA mode 2 gives 0x02. Chip type
    // 3 takes the mode alone.
    req.paSetting = t.chipType3 ? cmd.paMode : std::uint8_t(((7 - cmd.paLevelIndex) << 4) | cmd.paMode);
    req.txPowerValue = cmd.txPowerValue;
    req.paGain = cmd.paGain;
    req.couplerLoss = cmd.couplerLoss;
    req.vm0 = cmd.vm0;
    req.vm1 = cmd.vm1;
    req.dc2dc = cmd.dc2dc;
    // The older request has no plain on flag here: a nonzero enable goes out as 6, otherwise 0.
    req.pdLoop = cmd.pdLoopEnable != 0 ? 6 : 0;
    return req;
}

// Starts a transmission with fixed PA conditions and then applies the AFC DAC and cap ID to it. V1
// carries the frequency offset in the switch-on record; the older commands need a separate
// FreqOffset call, which AfcTestStop has to take back.
int CC2kTestItems::AfcTest(const STarget& t, const C2kTestCmdAfc& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        C2kTxOnOffV1 on{};
        on.rfMode = std::uint8_t(cmd.rfMode);
        on.on = 1;
        on.band = std::uint8_t(cmd.band);
        on.channel = std::uint16_t(cmd.ulFrequency);
        on.freqOffsetHz = cmd.freqOffset;
        if (const int code = C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &on), message))
            return code;
        C2kTxSettingV1 setting{};
        setting.rfMode = std::uint8_t(cmd.rfMode);
        setting.ctrlMode = 1;
        setting.paLevelIndex = 7;
        // The command's power goes into the antenna power here, while txPowerValue is a constant;
        // the older branch puts the same command field into txPowerValue.
        setting.antennaPower = cmd.txPowerValue;
        setting.txPowerValue = 24.0;
        setting.paGain = cmd.paGain;
        setting.couplerLoss = -20.0;
        setting.dc2dc = 3400;
        if (const int code = C2kCheck(QuilCore_C2K_TxSettingV1(ctx, kTimeout, &setting), message))
            return code;
        C2kAfcSettingV1 afc{};
        afc.one0 = 1;
        afc.one1 = 1;
        afc.capId = std::uint16_t(cmd.capId);
        afc.one5 = 1;
        afc.afcDac = std::uint16_t(cmd.afcDac);
        return C2kCheck(QuilCore_C2K_AfcSettingV1(ctx, kTimeout, &afc), message);
    }
    if (const int code = C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 1, cmd.rfMode, cmd.band, std::uint16_t(cmd.ulFrequency)), message))
        return code;
    C2kTxSetting setting{};
    setting.rfMode = cmd.rfMode;
    setting.ctrlMode = 2;
    // 0x70 is what TxSettingRecord packs for level index 0 and PA mode 0: (7 - 0) << 4.
    setting.paSetting = t.chipType3 ? 0 : 0x70;
    setting.txPowerValue = cmd.txPowerValue;
    setting.paGain = cmd.paGain;
    setting.dc2dc = 3400;
    if (const int code = C2kCheck(QuilCore_C2K_TxSetting(ctx, kTimeout, &setting), message))
        return code;
    const std::int32_t offset = cmd.freqOffset;
    if (const int code = C2kCheck(QuilCore_C2K_FreqOffset(ctx, kTimeout, 1, &offset), message))
        return code;
    return C2kCheck(QuilCore_C2K_AfcControl(ctx, kTimeout, cmd.rfMode, 1, 1, std::uint16_t(cmd.capId), 1,
                                            std::uint16_t(cmd.afcDac)),
                    message);
}

int CC2kTestItems::AfcTestStop(const STarget& t, const C2kTestCmdAfc& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        // The on field stays 0 from the initialisation, which makes this the switch-off record.
        C2kTxOnOffV1 off{};
        off.rfMode = std::uint8_t(cmd.rfMode);
        off.band = std::uint8_t(cmd.band);
        off.channel = std::uint16_t(cmd.ulFrequency);
        off.freqOffsetHz = cmd.freqOffset;
        return C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &off), message);
    }
    // The older commands are undone in reverse: first the frequency offset, then the transmission
    // it applied to.
    const std::int32_t offset = cmd.freqOffset;
    if (const int code = C2kCheck(QuilCore_C2K_FreqOffset(ctx, kTimeout, 0, &offset), message))
        return code;
    return C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 0, cmd.rfMode, cmd.band, std::uint16_t(cmd.ulFrequency)), message);
}

// Switches the receiver on and then sends its gain setting. The setting comes second because it
// applies to the receiver just opened; if the switch fails, the setting is not sent.
int CC2kTestItems::ContRxTestStart(const STarget& t, const C2kTestCmdRx& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        if (const int code = C2kSwitchRxV1(cmd, true, message))
            return code;
        const std::uint8_t path = std::uint8_t(RxPathCodeV1(cmd.rxPath));
        // Targets with this flag take a longer record that adds the AGC state, PGA index, fix bits
        // and digital gain. Both records are filled by position, so their member order in the
        // struct definitions must match the lists here.
        if (t.agcSetting) {
            const C2kRxSettingAgcV1 req{std::uint8_t(cmd.rfMode), path, std::uint8_t(cmd.ctrlMode), cmd.agcFsm,
                                        std::uint8_t(cmd.powerMode), std::uint8_t(cmd.lnaMode), cmd.pgaIndex,
                                        cmd.fixBits, cmd.digitalGain};
            return C2kCheck(QuilCore_C2K_RxSettingAgcV1(ctx, kTimeout, &req), message);
        }
        const C2kRxSettingV1 req{std::uint8_t(cmd.rfMode), path, std::uint8_t(cmd.ctrlMode), std::uint8_t(cmd.powerMode),
                                 std::uint8_t(cmd.lnaMode)};
        return C2kCheck(QuilCore_C2K_RxSettingV1(ctx, kTimeout, &req), message);
    }
    if (const int code = C2kSwitchRxOlder(cmd, true, message))
        return code;
    return C2kCheck(QuilCore_C2K_RxSetting(ctx, kTimeout, cmd.ctrlMode, cmd.rfMode, RxPathCodeOlder(cmd.rxPath),
                                           C2kLnaCode(t, cmd), double(cmd.rxLevel)),
                    message);
}

int CC2kTestItems::ContRxTestStop(const STarget& t, const C2kTestCmdRx& cmd, QString* message)
{
    return t.v1 ? C2kSwitchRxV1(cmd, false, message) : C2kSwitchRxOlder(cmd, false, message);
}

// Runs start, measurement and stop in one call. The stop's result is the final answer, so a
// failure there returns an error even though rssi already holds the reading.
int CC2kTestItems::RssiTest(const STarget& t, const C2kTestCmdRx& cmd, QString rssi[3], QString* message)
{
    // Emptied first, so a start that fails cannot leave an earlier run's readings on show.
    rssi[0] = rssi[1] = rssi[2] = QString();
    if (const int code = ContRxTestStart(t, cmd, message))
        return code;
    if (const int code = C2kRssiMeasure(t, cmd, rssi, message))
        return code;
    return ContRxTestStop(t, cmd, message);
}

// Measures without switching the receiver, so it is meant for one that ContRxTestStart has already
// opened; RssiTest is the version that does both.
int CC2kTestItems::GetRssi(const STarget& t, const C2kTestCmdRx& cmd, QString rssi[3], QString* message)
{
    rssi[0] = rssi[1] = rssi[2] = QString();
    return C2kRssiMeasure(t, cmd, rssi, message);
}

int CC2kTestItems::GetRxGain(const C2kTestCmdRx& cmd, C2kTestResultRxGain* report, QString* message)
{
    // The gain report has its own path numbering: path 1 asks for 1, path 3 for 2, and paths 0 and
    // 2 both ask for 0.
    const C2kRxGainReq req{cmd.rfMode, cmd.rxPath == 1 ? 1 : cmd.rxPath == 3 ? 2 : 0};
    return C2kCheck(QuilCore_C2K_GetRxGain(C2kCtx(), kTimeout, &req, report), message);
}

int CC2kTestItems::GetTxGain(const C2kTestCmdTx& cmd, C2kTestResultTxGain* report, QString* message)
{
    // The request is this 32-bit value itself, passed by address, hence the local copy.
    const std::int32_t rfMode = cmd.rfMode;
    return C2kCheck(QuilCore_C2K_GetTxGain(C2kCtx(), kTimeout, &rfMode, report), message);
}

// Switches the transmission on and then sends the PA setting. V1 describes the signal in the
// switch-on record, while the older commands set it through TxSignalMode, placed before or after
// TxOnOff depending on the RF mode.
int CC2kTestItems::TxTestStart(const STarget& t, const C2kTestCmdTx& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        const C2kTxOnOffV1 on = TxOnOffRecord(cmd, true);
        if (const int code = C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &on), message))
            return code;
        const C2kTxSettingV1 setting = TxSettingRecordV1(cmd);
        return C2kCheck(QuilCore_C2K_TxSettingV1(ctx, kTimeout, &setting), message);
    }
    const std::uint16_t channel = std::uint16_t(cmd.ulFrequency);
    if (cmd.rfMode == 1) {
        if (const int code = C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 1, 1, cmd.band, channel), message))
            return code;
        // Chip type 3 sends the RF mode, which is 1 in this branch. On other chips channel type 1
        // selects mode 3 and other channel types select 1.
        const int mode = t.chipType3 ? cmd.rfMode : (cmd.channelType == 1 ? 3 : 1);
        if (const int code = C2kCheck(QuilCore_C2K_TxSignalMode(ctx, kTimeout, 1, mode), message))
            return code;
    } else {
        // Outside RF mode 1 the signal mode comes first and the transmitter is switched on second.
        if (const int code = C2kCheck(QuilCore_C2K_TxSignalMode(ctx, kTimeout, 1, 0), message))
            return code;
        if (const int code = C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 1, 0, cmd.band, channel), message))
            return code;
    }
    const C2kTxSetting setting = TxSettingRecord(t, cmd);
    return C2kCheck(QuilCore_C2K_TxSetting(ctx, kTimeout, &setting), message);
}

// Undoes TxTestStart in the opposite order. For RF mode 1 the signal mode goes off before the
// transmitter; for the others the transmitter goes off first. Keep the two functions in step when
// changing either order.
int CC2kTestItems::TxTestStop(const STarget& t, const C2kTestCmdTx& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        const C2kTxOnOffV1 off = TxOnOffRecord(cmd, false);
        return C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &off), message);
    }
    const std::uint16_t channel = std::uint16_t(cmd.ulFrequency);
    if (cmd.rfMode == 1) {
        if (const int code = C2kCheck(QuilCore_C2K_TxSignalMode(ctx, kTimeout, 0, 1), message))
            return code;
        return C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 0, 1, cmd.band, channel), message);
    }
    if (const int code = C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 0, 0, cmd.band, channel), message))
        return code;
    return C2kCheck(QuilCore_C2K_TxSignalMode(ctx, kTimeout, 0, 0), message);
}

// Sends just the setting half of TxTestStart. No switch-on is sent, so it adjusts a transmission
// that is already running.
int CC2kTestItems::TxConfig(const STarget& t, const C2kTestCmdTx& cmd, QString* message)
{
    if (t.v1) {
        const C2kTxSettingV1 setting = TxSettingRecordV1(cmd);
        return C2kCheck(QuilCore_C2K_TxSettingV1(C2kCtx(), kTimeout, &setting), message);
    }
    const C2kTxSetting setting = TxSettingRecord(t, cmd);
    return C2kCheck(QuilCore_C2K_TxSetting(C2kCtx(), kTimeout, &setting), message);
}

// Lists the powers of a sweep in either direction. The start is included whenever the step is
// positive, and equal start and stop give one power. Example: 10 to 12.5 by 1 gives 10, 11, 12,
// and 12 to 10 by 1 gives 12, 11, 10.
QList<double> CC2kTestItems::SweepPowers(double start, double stop, double step)
{
    QList<double> powers;
    // Written as a negated comparison so that a NaN step is turned away too.
    if (!(step > 0))
        return powers;
    double power = start;
    if (stop < start) {
        do {
            powers << power;
            power -= step;
        } while (stop <= power);
    } else {
        do {
            powers << power;
            power += step;
        } while (stop >= power);
    }
    return powers;
}

// Switches the transmission on once, walks the antenna power through SweepPowers with a hold at
// each, and switches off at the end. Targets without V1 get 0 back with nothing sent. The hold is
// in milliseconds: a stepHoldTime of 50 sleeps 20, 20 and 10.
int CC2kTestItems::TxSweep(const STarget& t, const C2kTestCmdTx& cmd, QString* message, const std::atomic<bool>* stop)
{
    if (!t.v1)
        return EQuilAppStatusCode_Success;
    // A step of 0 or less would never reach the stop power.
    if (!(cmd.step > 0)) {
        *message = QStringLiteral("The sweep step must be greater than 0.");
        return EQuilAppStatusCode_General_InvalidParameter;
    }
    const QuilContext ctx = C2kCtx();
    const C2kTxOnOffV1 on = TxOnOffRecord(cmd, true);
    if (const int code = C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &on), message))
        return code;
    C2kTxSettingV1 setting = TxSettingRecordV1(cmd);
    // A null flag means the sweep cannot be stopped from outside.
    const auto stopped = [stop] { return stop != nullptr && stop->load(); };
    const C2kTxOnOffV1 off = TxOnOffRecord(cmd, false);
    // A stopped sweep still turns the transmission off; the stop is its answer.
    const auto endStopped = [&]() {
        // If switching off fails, that failure is returned instead of the stop, because the
        // transmission may still be running.
        const int code = C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &off), message);
        if (code != 0)
            return code;
        *message = QStringLiteral("Flow is terminated by user.");
        return int(EQuilAppStatusCode_General_StoppedByUser);
    };
    for (const double power : SweepPowers(cmd.startAntennaPower, cmd.stopAntennaPower, cmd.step)) {
        // Tested before each new power, so a stop during one hold prevents the next setting from
        // being sent.
        if (stopped())
            return endStopped();
        setting.antennaPower = power;
        if (const int code = C2kCheck(QuilCore_C2K_TxSettingV1(ctx, kTimeout, &setting), message))
            return code;
        // The hold is waited in slices, so a stop ends it within one.
        for (long long held = 0; held < cmd.stepHoldTime && !stopped(); held += 20)
            QThread::msleep(static_cast<unsigned long>(std::min<long long>(20, cmd.stepHoldTime - held)));
    }
    // A stop during the last hold ends the loop without reaching the test at its top, so it is
    // looked at once more here.
    if (stopped())
        return endStopped();
    return C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &off), message);
}

// Picks one of three commands. The evdo argument matters only to the last one, used when neither
// v1 nor chip type 3 is set.
int CC2kTestItems::FetchPdValue(const STarget& t, bool evdo, double* value, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1)
        return C2kCheck(QuilCore_C2K_GetPdValueV1(ctx, kTimeout, value), message);
    if (t.chipType3)
        return C2kCheck(QuilCore_C2K_GetPdValue(ctx, kTimeout, value), message);
    return C2kCheck(QuilCore_C2K_GetPdValueByMode(ctx, kTimeout, evdo ? 1 : 0, value), message);
}

// V1 enters NSFT with one command. The older targets need three, in this order: AFC control, test
// mode, PS power. The prefixes tell from the message which of the three failed.
int CC2kTestItems::NsftEnter(const STarget& t, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        const std::int32_t zero = 0;
        std::int32_t status = 0;
        const int answer = QUIL_MMC2K_NsftEnter_r(ctx, kTimeout, &zero, &status);
        return C2kNsftCheck(answer, status, message);
    }
    if (const int code = C2kCheck(QuilCore_C2K_AfcControl(ctx, kTimeout, 1, 0, 0, 0, 0, 0), message,
                                  QStringLiteral("Set AFC control to AUTO mode failed: ")))
        return code;
    if (const int code = C2kCheck(QUIL_C2K_NsftSetTestMode_r(ctx, kTimeout), message,
                                  QStringLiteral("QUIL_C2K_NsftSetTestMode_r() ")))
        return code;
    return C2kCheck(QUIL_C2K_PsPower_r(ctx, kTimeout, 0), message, QStringLiteral("QUIL_C2K_PsPower_r() "));
}

int CC2kTestItems::NsftExit(const STarget& t, QString* message)
{
    if (t.v1) {
        std::int32_t status = 0;
        const int answer = QUIL_MMC2K_NsftExit_r(C2kCtx(), kTimeout, &status);
        return C2kNsftCheck(answer, status, message);
    }
    return C2kCheck(QUIL_C2K_NsftExit_r(C2kCtx(), kTimeout), message);
}

// Brings the link up and then sets the transmit power. On V1 these are two commands whose results
// and statuses are both checked; the older sequence reads the frame error counters in between.
int CC2kTestItems::NsftStart(const STarget& t, const C2kTestCmdNsft& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    const std::uint16_t channel = std::uint16_t(cmd.ulFrequency);
    if (t.v1) {
        const C2kNsftPowerUpV1 up{std::uint16_t(cmd.band), channel, std::uint8_t(cmd.walshCode), std::uint8_t(cmd.radioConfig)};
        // One status variable serves both commands; the first has been checked before the second
        // can overwrite it.
        std::int32_t status = 0;
        const int powerUp = QUIL_MMC2K_NsftPowerUp_r(ctx, kTimeout, &up, &status);
        if (const int code = C2kNsftCheck(powerUp, status, message, "QUIL_MMC2K_NsftPowerUp_r() "))
            return code;
        C2kNsftTxPowerV1 power{};
        power.band = std::uint16_t(cmd.band);
        power.channel = channel;
        power.txPowerValue = cmd.txPowerValue;
        const int answer = QUIL_MMC2K_NsftSetTxPower_r(ctx, kTimeout, &power, &status);
        return C2kNsftCheck(answer, status, message, "QUIL_MMC2K_NsftSetTxPower_r() ");
    }
    // The 5 stands in the position where NsftFetch passes its number of test frames, so the start
    // uses a short count of its own.
    if (const int code = C2kCheck(QUIL_C2K_NsftPowerUp_r(ctx, kTimeout, cmd.band, channel, cmd.walshCode, cmd.radioConfig, 5, 1),
                                  message, QStringLiteral("QUIL_C2K_NsftPowerUp_r() ")))
        return code;
    // The call needs places for its counts, but this step uses neither; only its result decides
    // whether the start goes on.
    std::uint32_t bad = 0;
    std::uint32_t total = 0;
    if (const int code = C2kCheck(QUIL_C2K_NsftGetFer_r(ctx, kTimeout, &bad, &total), message,
                                  QStringLiteral("QUIL_C2K_NsftGetFer_r() ")))
        return code;
    return C2kCheck(QUIL_C2K_NsftTxTrafficChannel_r(ctx, kTimeout, cmd.radioConfig, 0, cmd.txPowerValue), message,
                    QStringLiteral("QUIL_C2K_NsftTxTrafficChannel_r() "));
}

// Gives the error rate in percent: 3 bad of 200 is 1.5. With no frames at all it answers 100,
// which avoids a division by zero and keeps an empty measurement from looking like a perfect one.
double CC2kTestItems::FrameErrorRate(std::uint32_t bad, std::uint32_t total)
{
    return total == 0 ? 100.0 : double(bad) / double(total) * 100.0;
}

int CC2kTestItems::NsftFetch(const STarget& t, const C2kTestCmdNsft& cmd, C2kNsftFerResult* result, QString* message)
{
    const QuilContext ctx = C2kCtx();
    // The frame count takes 20 ms per frame beyond the usual time-out (in whole ms).
    const int frames = cmd.testFrames < 0 ? 0 : cmd.testFrames;
    // Example: 1000 frames add 20000 ms. The cap of 100000000 frames holds the product at
    // 2000000000, which still fits an int.
    const int longTimeout = kTimeout + 20 * (frames > 100000000 ? 100000000 : frames);
    std::uint32_t bad = 0;
    std::uint32_t total = 0;
    if (t.v1) {
        const C2kNsftFerReqV1 req{std::uint16_t(cmd.band), std::uint16_t(cmd.ulFrequency), std::uint16_t(cmd.testFrames), 1, 0};
        C2kNsftFerCnfV1 cnf{};
        const int answer = QUIL_MMC2K_NsftGetFer_r(ctx, longTimeout, &req, &cnf);
        if (const int code = C2kNsftCheck(answer, cnf.status, message))
            return code;
        bad = cnf.badFrames;
        total = cnf.totalFrames;
    } else {
        // The power-up is sent again because in the older commands it carries the frame count;
        // here the requested count replaces the 5 from NsftStart. The counters are then read with
        // the longer time-out.
        if (const int code = C2kCheck(QUIL_C2K_NsftPowerUp_r(ctx, kTimeout, cmd.band, std::uint16_t(cmd.ulFrequency),
                                                             cmd.walshCode, cmd.radioConfig, cmd.testFrames, 1),
                                      message, QStringLiteral("QUIL_C2K_NsftPowerUp_r() ")))
            return code;
        if (const int code = C2kCheck(QUIL_C2K_NsftGetFer_r(ctx, longTimeout, &bad, &total), message,
                                      QStringLiteral("QUIL_C2K_NsftGetFer_r() ")))
            return code;
    }
    // Reached only after a successful read, so on failure the caller's result keeps its old
    // values.
    result->totalFrames = total;
    result->badFrames = bad;
    result->fer = FrameErrorRate(bad, total);
    return EQuilAppStatusCode_Success;
}

// Reads the temperature ADC in the way the target supports. adc2 is written only for chip type 5,
// which has a second reading; elsewhere it keeps the caller's value.
int CC2kTestItems::MeasureTadc(const STarget& t, std::uint16_t* adc, std::uint16_t* adc2, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        // Asks for 10 samples and gets their sum, while the same record returns the count actually
        // taken. The average is an integer division: a sum of 12345 over 10 samples gives 1234.
        C2kTadcMeasureReq req{10, {0, 0}};
        std::uint32_t sum = 0;
        if (const int code = C2kCheck(QUIL_MMRf_TadcMeasure_r(ctx, kTimeout, &req, &sum), message))
            return code;
        // The count the target answers divides; a target that took no sample is refused.
        if (req.count == 0) {
            *message = QStringLiteral("The target took no temperature ADC sample.");
            return EQuilAppStatusCode_General_CommandFailed;
        }
        *adc = std::uint16_t(sum / req.count);
        return EQuilAppStatusCode_Success;
    }
    if (t.chipType5) {
        if (const int code = C2kCheck(QuilCore_C2K_GetTadcRfic(ctx, kTimeout, 0, adc), message))
            return code;
        return C2kCheck(QuilCore_C2K_GetTadcRfic(ctx, kTimeout, 1, adc2), message);
    }
    return C2kCheck(QuilCore_C2K_GetTadc(ctx, kTimeout, adc), message);
}

// Does not go through C2kCheck because failures have their own codes here, one for entering and
// one for leaving, which lets the caller tell the two apart.
int CC2kTestItems::SetUbinMode(bool enter, QString* message)
{
    const int result = QuilCore_C2K_SetUbinMode(C2kCtx(), kTimeout, enter ? 1 : 0);
    if (result == QUIL_CORE_OK)
        return EQuilAppStatusCode_Success;
    *message = CQuilDeviceCall::ResultMessage(result);
    return enter ? EQuilAppStatusCode_Target_UbinInitFailed : EQuilAppStatusCode_Target_UbinDeinitFailed;
}

// --- The FHC run

namespace {

// Copies a value into the request in host byte order, at an offset that need not be aligned for T.
// The argument's type decides how many bytes are written, which is why callers cast to the field's
// width. There is no bounds check: offset plus size must lie within the array.
template <typename T>
void C2kPut(QByteArray& bytes, int offset, T value)
{
    std::memcpy(bytes.data() + offset, &value, sizeof value);
}

// The last-step flag of step k of channel j: the newer request marks the very last step 2.
std::uint8_t C2kLastStepFlag(bool v1, int j, int k, const CC2kTestItems::SFhcPlan& plan)
{
    // Example with 3 channels of 4 steps: step 3 of channels 0 and 1 is flagged 1, step 3 of
    // channel 2 is flagged 2 for V1 and 0 for the older request, and steps 0 to 2 are flagged 0.
    if (k != plan.steps - 1)
        return 0;
    if (j == plan.channels - 1)
        return v1 ? 2 : 0;
    return 1;
}

}  // namespace

// Works out the size of an FHC run and refuses configurations that the request builders could not
// index. The builders rely on its limits: at least one channel in both lists, at most 16, and 1 to
// 8 steps. The plan is assembled locally and handed over at the end, so a refusal leaves the
// caller's plan as it was.
bool CC2kTestItems::PlanFhc(const STarget& t, const C2kTestFhcConfig& config, SFhcPlan* plan, QString* message)
{
    // The value that ends a channel list differs by chip: 0 for type 3, -1 for the others.
    const std::int16_t end = t.chipType3 ? 0 : std::int16_t(-1);
    const auto count = [end](const std::int16_t* list) {
        int n = 0;
        // The index is tested before the entry, so a full list without an end value stops at 16
        // and is not read past its end.
        while (n < 16 && list[n] != end)
            ++n;
        return n;
    };
    SFhcPlan p;
    p.txChannels = count(config.txFreq);
    p.rxChannels = count(config.rxFreq);
    // The run covers the longer list; the builders repeat the last channel of the shorter one.
    // Steps are handled the same way on the next line.
    p.channels = std::max(p.txChannels, p.rxChannels);
    p.steps = std::max(config.rxPowerStep, config.paControlLevel);
    // Every step repeats a channel or power of its list: an empty list has none to repeat.
    if (p.txChannels == 0 || p.rxChannels == 0) {
        *message = QStringLiteral("The FHC channel lists must both hold a channel.");
        return false;
    }
    // Both counts are tested as well as their maximum: with 8 and 0 the maximum is fine, but a
    // zero count would make the builders compute index -1.
    if (p.steps < 1 || p.steps > 8 || config.rxPowerStep < 1 || config.paControlLevel < 1 || config.rxPowerStep > 8 ||
        config.paControlLevel > 8) {
        *message = QStringLiteral("The FHC steps must be 1 to 8.");
        return false;
    }
    const unsigned stepLength = config.stepLength < 0 ? 0u : unsigned(config.stepLength);
    // Run time plus a fixed 10 seconds. Example: step length 5000 with 8 steps and 16 channels
    // gives 640000 / 1000 + 10000 = 10640 ms.
    p.timeoutMs = stepLength * unsigned(p.steps) * unsigned(p.channels) / 1000u + 10000u;
    *plan = p;
    return true;
}

// Writes the V1 request as a flat byte block: timing fields first, then 16-byte TX entries from
// offset 16 and 8-byte RX entries from offset 16018. Entries run channel by channel with the steps
// inside. Bytes not written here stay 0 from the initial fill.
QByteArray CC2kTestItems::FhcRequestV1(const C2kTestFhcConfig& config, const SFhcPlan& plan)
{
    QByteArray bytes(QUIL_C2K_FHC_V1_REQUEST_SIZE, '\0');
    C2kPut(bytes, 0, std::uint16_t(config.rxDelay));
    C2kPut(bytes, 2, std::uint16_t(config.stepLength));
    C2kPut(bytes, 4, std::uint16_t(config.retuneLength));
    C2kPut(bytes, 6, std::uint16_t(config.retuneLength));
    C2kPut(bytes, 8, std::uint16_t(config.stepLength));
    C2kPut(bytes, 10, std::uint16_t(config.retuneLength));
    const std::uint16_t total = std::uint16_t(plan.channels * plan.steps);
    // The entry count appears twice, once ahead of the TX entries and once ahead of the RX
    // entries, and both must match the loop below.
    C2kPut(bytes, 12, total);
    C2kPut(bytes, 16016, total);
    for (int j = 0; j < plan.channels; ++j) {
        for (int k = 0; k < plan.steps; ++k) {
            // Example with 4 steps per channel: channel 1, step 2 is entry 6, so its TX part is at
            // 16 + 96 = 112 and its RX part at 16018 + 48 = 16066.
            const int i = j * plan.steps + k;
            const int tx = 16 + 16 * i;
            const int rx = 16018 + 8 * i;
            const std::uint8_t flag = C2kLastStepFlag(true, j, k, plan);
            // With 2 TX and 5 RX channels, channels 2 to 4 transmit on the second TX channel again
            // while the receive channel moves on.
            const int txChannel = std::min(j, plan.txChannels - 1);
            const int rxChannel = std::min(j, plan.rxChannels - 1);
            // Beyond its list a step repeats the last level of channel 0.
            const int level = std::min(k, config.paControlLevel - 1);
            const int row = std::min(k, config.rxPowerStep - 1);
            C2kPut(bytes, tx, std::uint8_t(config.rfMode));
            C2kPut(bytes, tx + 1, flag);
            C2kPut(bytes, tx + 2, std::uint8_t(config.band));
            C2kPut(bytes, tx + 4, std::uint16_t(config.txFreq[txChannel]));
            // V1 walks the level table from its end: level 0 sends paLevel[7], level 1 paLevel[6].
            // The older request reads the same table from the front.
            C2kPut(bytes, tx + 8, double(config.paLevel[7 - level].pRf));
            C2kPut(bytes, rx, flag);
            C2kPut(bytes, rx + 1, std::uint8_t(config.band));
            C2kPut(bytes, rx + 2, std::uint16_t(config.rxFreq[rxChannel]));
            C2kPut(bytes, rx + 4, std::uint8_t(3));
            C2kPut(bytes, rx + 5, config.lowPowerMode[row]);
            C2kPut(bytes, rx + 6, config.lnaMode[row]);
        }
    }
    return bytes;
}

// Writes the older request, which unlike V1 also carries PA tables, PA gain, coupler loss and
// expected RX power. TX entries take 32 bytes from offset 512 and RX entries 16 bytes from 64520,
// in the same channel-then-step order that StartFhc uses to read the reply.
QByteArray CC2kTestItems::FhcRequest(const STarget& t, const C2kTestFhcConfig& config, const SFhcPlan& plan)
{
    QByteArray bytes(QUIL_C2K_FHC_REQUEST_SIZE, '\0');
    C2kPut(bytes, 4, std::uint16_t(config.rxDelay));
    C2kPut(bytes, 6, std::uint16_t(config.stepLength));
    C2kPut(bytes, 8, std::uint16_t(config.retuneLength));
    C2kPut(bytes, 10, std::uint16_t(config.stepLength));
    C2kPut(bytes, 12, std::uint16_t(config.retuneLength));
    // The PA tables by band (0 to 21); a band outside them is not written.
    if (config.band >= 0 && config.band < 22) {
        for (int e = 0; e < 8; ++e) {
            const C2kTxPaLevel& level = config.paLevel[e];
            // A band has three slots per table, one for each PA mode, so a higher mode would land
            // in the next band's slots. When several levels share a mode, the last one written
            // stays.
            if (level.paMode <= 2) {
                // Example: band 2 with PA mode 1 goes to 14 + 6 + 1 = 21 here and to 80 + 6 + 1 =
                // 87 in the second table.
                C2kPut(bytes, 14 + config.band * 3 + level.paMode, level.vm0);
                C2kPut(bytes, 80 + config.band * 3 + level.paMode, level.vm1);
            }
            // This table is kept by level, not by mode, two bytes apart: band 2, level 3 is at 146
            // + 19 * 2 = 184.
            C2kPut(bytes, 146 + (config.band * 8 + e) * 2, level.dc2dcLevel);
        }
    }
    const std::uint16_t total = std::uint16_t(plan.channels * plan.steps);
    C2kPut(bytes, 504, total);
    C2kPut(bytes, 64512, total);
    for (int j = 0; j < plan.channels; ++j) {
        for (int k = 0; k < plan.steps; ++k) {
            // Example with 4 steps per channel: channel 1, step 2 is entry 6, at 512 + 192 = 704
            // for TX and 64520 + 96 = 64616 for RX.
            const int i = j * plan.steps + k;
            const int tx = 512 + 32 * i;
            const int rx = 64520 + 16 * i;
            const std::uint8_t flag = C2kLastStepFlag(false, j, k, plan);
            const int level = std::min(k, config.paControlLevel - 1);
            const int row = std::min(k, config.rxPowerStep - 1);
            C2kPut(bytes, tx, flag);
            C2kPut(bytes, tx + 1, std::uint8_t(config.band));
            C2kPut(bytes, tx + 2, std::uint16_t(config.txFreq[std::min(j, plan.txChannels - 1)]));
            C2kPut(bytes, tx + 4, config.paLevel[level].paMode);
            C2kPut(bytes, tx + 5, std::uint8_t(level));
            C2kPut(bytes, tx + 8, double(config.paLevel[level].pRf));
            C2kPut(bytes, tx + 16, config.paLevel[level].paGain);
            C2kPut(bytes, tx + 24, config.couplerLoss[level]);
            const std::uint8_t lna = config.lnaMode[row];
            // Chip type 3 takes the LNA mode as it is. Others get it combined with the power mode:
            // LNA mode 2 gives 0x3A when the low power mode is 1 and 0x32 otherwise.
            const std::uint8_t code =
                t.chipType3 ? lna : std::uint8_t(lna | (config.lowPowerMode[row] == 1 ? 0x38 : 0x30));
            C2kPut(bytes, rx, flag);
            C2kPut(bytes, rx + 1, std::uint8_t(config.band));
            C2kPut(bytes, rx + 2, std::uint16_t(config.rxFreq[std::min(j, plan.rxChannels - 1)]));
            C2kPut(bytes, rx + 4, code);
            C2kPut(bytes, rx + 8, config.rxPower[row]);
        }
    }
    return bytes;
}

// Plans the run, builds the request for the target's family, sends it and sorts the reply into the
// result tables. An invalid configuration is refused before anything is sent.
int CC2kTestItems::StartFhc(const STarget& t, const C2kTestFhcConfig& config, C2kTestFhcResult* result, QString* message)
{
    // Cells the run does not cover read 0, and so does the whole result when the run fails.
    std::memset(result, 0, sizeof *result);
    SFhcPlan plan;
    if (!PlanFhc(t, config, &plan, message))
        return EQuilAppStatusCode_General_InvalidParameter;
    const QByteArray request = t.v1 ? FhcRequestV1(config, plan) : FhcRequest(t, config, plan);
    QByteArray reply(t.v1 ? QUIL_C2K_FHC_V1_REPLY_SIZE : QUIL_C2K_FHC_REPLY_SIZE, '\0');
    // The planned time is unsigned but the call takes an int, so larger values are held at the int
    // maximum instead of turning negative.
    const int timeout = int(std::min<unsigned>(plan.timeoutMs, 0x7FFFFFFFu));
    const int r = t.v1 ? QuilCore_C2K_FhcV1(C2kCtx(), timeout, request.constData(), reply.data())
                       : QuilCore_C2K_Fhc(C2kCtx(), timeout, request.constData(), reply.data());
    if (const int code = C2kCheck(r, message))
        return code;
    // Start of the three value arrays in the reply, which differ between the two families. The
    // entries themselves are 8 bytes wide in both.
    const int pdAt = t.v1 ? 8 : 16;
    const int rssiAt = t.v1 ? 8008 : 16024;
    const int otherAt = t.v1 ? 16008 : 32024;
    // The tables are addressed by byte offset, so C2kTestFhcResult must keep three tables of 16 by
    // 8 eight-byte values at 0, 1024 and 2048. Reordering its members would mix up the results
    // without a compile error.
    auto* tables = reinterpret_cast<unsigned char*>(result);
    for (int j = 0; j < plan.channels; ++j) {
        for (int k = 0; k < plan.steps; ++k) {
            // The reply is packed by the planned steps, while a result row has room for 8. With 4
            // steps, channel 1, step 2 is read from entry 6 (byte 48) and stored at 64 + 16 = 80.
            const int i = j * plan.steps + k;
            const int cell = 64 * j + 8 * k;
            std::memcpy(tables + 2048 + cell, reply.constData() + pdAt + 8 * i, 8);
            std::memcpy(tables + cell, reply.constData() + rssiAt + 8 * i, 8);
            std::memcpy(tables + 1024 + cell, reply.constData() + otherAt + 8 * i, 8);
        }
    }
    return EQuilAppStatusCode_Success;
}

// --- Registers, self-calibration and IQ dumps

int CC2kTestItems::ReadBsi(const STarget& t, const C2kTestCmdBsiRead& cmd, std::uint32_t* value, QString* message)
{
    // Read into a local, so a failed command leaves the caller's value alone.
    std::uint32_t read = 0;
    int r = 0;
    if (t.v1) {
        r = QuilCore_C2K_ReadBsiV1(C2kCtx(), kTimeout, &cmd, &read);
    } else {
        // Chip type 5 selects by RFIC and the others by BSI path; a nonzero value counts as 1.
        const int selector = t.chipType5 ? (cmd.rfic != 0 ? 1 : 0) : (cmd.bsiPath != 0 ? 1 : 0);
        r = QuilCore_C2K_ReadBsi(C2kCtx(), kTimeout, selector, cmd.bsiAddr, &read);
    }
    if (const int code = C2kCheck(r, message))
        return code;
    *value = read;
    return EQuilAppStatusCode_Success;
}

int CC2kTestItems::WriteBsi(const STarget& t, const C2kTestCmdBsiWrite& cmd, QString* message)
{
    if (t.v1)
        return C2kCheck(QuilCore_C2K_WriteBsiV1(C2kCtx(), kTimeout, &cmd), message);
    // Must stay the same choice as in ReadBsi, or a register would be written in one place and
    // read back from another.
    const int selector = t.chipType5 ? (cmd.rfic != 0 ? 1 : 0) : (cmd.bsiPath != 0 ? 1 : 0);
    return C2kCheck(QuilCore_C2K_WriteBsi(C2kCtx(), kTimeout, selector, cmd.bsiAddr, cmd.bsiData), message);
}

// V1 receives the command struct as it stands, while the older call takes it apart. Its selector
// is 1 for RFIC 1 and 0 for other values, so unlike in ReadBsi an RFIC of 2 counts as 0.
int CC2kTestItems::ReadMipi(const STarget& t, const C2kTestCmdMipiRead& cmd, std::uint32_t* value, QString* message)
{
    std::uint32_t read = 0;
    const int r = t.v1 ? QuilCore_C2K_ReadMipiV1(C2kCtx(), kTimeout, &cmd, &read)
                       : QuilCore_C2K_ReadMipi(C2kCtx(), kTimeout, cmd.rfic == 1 ? 1 : 0, std::uint8_t(cmd.mipiPort),
                                               cmd.mipiUsid, cmd.mipiAddr, &read);
    if (const int code = C2kCheck(r, message))
        return code;
    *value = read;
    return EQuilAppStatusCode_Success;
}

// Addresses the register exactly as ReadMipi does, including the RFIC choice, so a value written
// here can be read back with the same fields.
int CC2kTestItems::WriteMipi(const STarget& t, const C2kTestCmdMipiWrite& cmd, QString* message)
{
    if (t.v1)
        return C2kCheck(QuilCore_C2K_WriteMipiV1(C2kCtx(), kTimeout, &cmd), message);
    return C2kCheck(QuilCore_C2K_WriteMipi(C2kCtx(), kTimeout, cmd.rfic == 1 ? 1 : 0, std::uint8_t(cmd.mipiPort),
                                           cmd.mipiUsid, cmd.mipiAddr, cmd.mipiData),
                    message);
}

// Takes no target because both families share this command.
int CC2kTestItems::ReadBpi(const C2kTestCmdBpiRead& cmd, std::uint32_t* value, QString* message)
{
    std::uint32_t read = 0;
    if (const int code = C2kCheck(QuilCore_C2K_ReadBpi(C2kCtx(), kTimeout, &cmd, &read), message))
        return code;
    *value = read;
    return EQuilAppStatusCode_Success;
}

int CC2kTestItems::WriteBpi(const C2kTestCmdBpiWrite& cmd, QString* message)
{
    return C2kCheck(QuilCore_C2K_WriteBpi(C2kCtx(), kTimeout, &cmd), message);
}

// Turns the debug reply into a readable report. The count is a 16-bit value at byte 6 and the
// fixed-size message slots start at byte 8. A reply shorter than 8 bytes counts as holding no
// message and still gives the frame lines.
QString CC2kTestItems::SelfCalDebugText(const QByteArray& reply)
{
    std::uint16_t count = 0;
    if (reply.size() >= 8)
        std::memcpy(&count, reply.constData() + 6, sizeof count);
    QString text = QStringLiteral("There are %1 debug messages reported by target\r\n").arg(count);
    text += QStringLiteral("-------------RF self calibration debug information begin-------------\r\n");
    // The heading shows the number the target reported, but at most as many messages as there are
    // slots are listed.
    const int slotCount = std::min<int>(count, QUIL_MMRF_SELF_CAL_DEBUG_SLOTS);
    for (int m = 0; m < slotCount; ++m) {
        const int at = 8 + QUIL_MMRF_SELF_CAL_DEBUG_SLOT_SIZE * m;
        // Guards against a reply shorter than its count claims: a slot that is not there in full
        // is left out.
        if (at + QUIL_MMRF_SELF_CAL_DEBUG_SLOT_SIZE > reply.size())
            break;
        const char* slot = reply.constData() + at;
        // A message may fill its slot without a terminating zero, so the length search is limited
        // to the slot.
        const QByteArray message(slot, int(strnlen(slot, QUIL_MMRF_SELF_CAL_DEBUG_SLOT_SIZE)));
        text += QStringLiteral("message %1 - %2\r\n").arg(m).arg(QString::fromUtf8(message));
    }
    text += QStringLiteral("-------------RF self calibration debug information end---------------");
    return text;
}

// Runs the self-calibration and returns how many items it reported. The older command gives the
// count alone and leaves text untouched; V1 needs a second command for the debug messages, which
// must follow the calibration they describe.
int CC2kTestItems::SelfCalWithDebugInfo(const STarget& t, int* count, QString* text, QString* message)
{
    if (!t.v1) {
        std::int32_t items = 0;
        if (const int code = C2kCheck(QuilCore_C2K_StartSelfCal(C2kCtx(), kTimeout, 1, &items), message))
            return code;
        *count = items;
        return EQuilAppStatusCode_Success;
    }
    const std::uint16_t start[3] = {4, 0, 1};
    QByteArray reply(QUIL_MMRF_SELF_CAL_V2_REPLY_SIZE, '\0');
    if (const int code = C2kCheck(QUIL_MMRf_StartSelfCal_V2_r(C2kCtx(), kTimeout, start, reply.data()), message,
                                  QStringLiteral("QUIL_MMRf_StartSelfCal_V2_r() ")))
        return code;
    std::uint16_t items = 0;
    std::memcpy(&items, reply.constData() + 6, sizeof items);
    *count = items;
    const std::int32_t four = 4;
    QByteArray debug(QUIL_MMRF_SELF_CAL_DEBUG_V2_REPLY_SIZE, '\0');
    // The count has been handed over by now, so it stands even if fetching the debug messages
    // fails and the call returns an error.
    if (const int code = C2kCheck(QUIL_MMRf_GetSelfCalDebugInfo_V2_r(C2kCtx(), kTimeout, &four, debug.data()), message,
                                  QStringLiteral("QUIL_MMRf_GetSelfCalDebugInfo_V2_r() ")))
        return code;
    *text = SelfCalDebugText(debug);
    return EQuilAppStatusCode_Success;
}

// Lets the target capture IQ data, reads it back into memory and writes it to a file. Kind and
// path are checked first, so a request that could not be stored costs no capture.
int CC2kTestItems::DumpIq(int kind, const C2kTestCmdDumpIq& cmd, const QString& path, QString* message)
{
    // Only the three dumps exist; another kind has no size to allocate from.
    if (kind < 0 || kind > 2) {
        *message = QStringLiteral("The IQ dump type %1 is not 0, 1 or 2.").arg(kind);
        return EQuilAppStatusCode_General_Error;
    }
    // A path in no folder, or one that names no regular file (a folder, a device, a pipe), gets
    // no dump: nothing is asked of the target for it.
    const QFileInfo target(path);
    // A file that does not exist yet is accepted as long as its folder does.
    if (path.isEmpty() || !target.absoluteDir().exists() || (target.exists() && !target.isFile())) {
        *message = QStringLiteral("Open dump file failed");
        return EQuilAppStatusCode_General_Error;
    }
    // The kind picks which selector and node of the command are used: kind 1 sends txDumpSel and
    // txNodeSel, while the sample count and RF mode are common to the three.
    const C2kDumpIqReq req{cmd.rfMode, kind == 0 ? cmd.rxPath : kind == 1 ? cmd.txDumpSel : cmd.txkDumpSel,
                           kind == 0 ? cmd.dumpNode : kind == 1 ? cmd.txNodeSel : cmd.txkNodeSel, cmd.iqNum};
    C2kDumpIqCnf cnf{};
    using Dump = int (*)(QuilContext, int, const C2kDumpIqReq*, C2kDumpIqCnf*);
    // Indexed by kind, so the order must stay RX, TX, TXK; the range check above keeps the index
    // valid.
    const Dump dumps[3] = {&QuilCore_C2K_DumpRxIq, &QuilCore_C2K_DumpTxIq, &QuilCore_C2K_DumpTxkIq};
    if (const int code = C2kCheck(dumps[kind](C2kCtx(), kTimeout, &req, &cnf), message))
        return code;
    // The size comes from the target, so the allocation returns null on failure and is reported as
    // an error instead of throwing. A size of 0 still gets one byte, which keeps the pointer
    // valid.
    std::unique_ptr<char[]> buffer(new (std::nothrow) char[cnf.size == 0 ? 1 : cnf.size]);
    if (!buffer) {
        *message = QStringLiteral("New memory for buffer failed");
        return EQuilAppStatusCode_General_Error;
    }
    // Address and size are those the capture just answered, so this read has to follow it.
    if (const int code = C2kCheck(QuilCore_C2K_ReadIq(C2kCtx(), kTimeout, cnf.address, buffer.get(), cnf.size), message))
        return code;
    // Written whole or not at all: a dump cut short (a full disk) never replaces the file, and a
    // link planted at the path is replaced rather than written through.
    QString reason;
    CAtomicFileWriter file(path);
    bool written = file.Open(&reason);
    if (written) {
        // A failed write sticks; the commit reports it.
        file.Write(buffer.get(), qint64(cnf.size));
        written = file.Commit(&reason);
    }
    // Opening, writing and committing share this message; the reason on its second line tells them
    // apart.
    if (!written) {
        *message = QStringLiteral("Open dump file failed") + QLatin1Char('\n') + reason;
        return EQuilAppStatusCode_General_Error;
    }
    return EQuilAppStatusCode_Success;
}
