#include "Controller/CC2kTestItems.h"

#include <cstring>

#include <QThread>

#include "Controller/C2kLogging.h"
#include "capability/CC2kCapability.h"
#include "common/QuilErrorCode.h"
#include "connection/CConnectionCtrl.h"
#include "items/common/CQuilDeviceCall.h"
#include "QuilCore.h"

namespace {

QuilContext C2kCtx()
{
    return CConnectionCtrl::GetConnectionContext();
}

constexpr int kTimeout = CC2kTestItems::kTimeoutMs;

// 0, or 3 with the message for a failed command (prefix before "QUIL_RESULT = ").
int C2kCheck(int result, QString* message, const QString& prefix = QString())
{
    if (result == QUIL_CORE_OK)
        return EQuilAppStatusCode_Success;
    *message = prefix + CQuilDeviceCall::ResultMessage(result);
    return EQuilAppStatusCode_General_CommandFailed;
}

// A newer NSFT step: the result and the status it answers must both be 0.
int C2kNsftCheck(int result, std::int32_t status, QString* message, const char* prefix = "")
{
    if (result == QUIL_CORE_OK && status == 0)
        return EQuilAppStatusCode_Success;
    *message = QLatin1String(prefix) + QStringLiteral("QUIL_RESULT = %1, NSFT status=%2")
                                           .arg(CQuilDeviceCall::ErrorText(result))
                                           .arg(status);
    return EQuilAppStatusCode_General_CommandFailed;
}

QString C2kRssiText(double value)
{
    return QString::number(value, 'f', 5);
}

// The RSSI texts of a path from a first and a second value.
void C2kFillRssi(int rxPath, double first, double second, bool mainOnDiversity, QString rssi[3])
{
    const QString na = QStringLiteral("NA");
    rssi[0] = rssi[1] = rssi[2] = na;
    switch (rxPath) {
    case 0:
        rssi[0] = C2kRssiText(first);
        break;
    case 1:
        rssi[1] = C2kRssiText(second);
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

int C2kLnaCode(const CC2kTestItems::STarget& t, const C2kTestCmdRx& cmd)
{
    return cmd.lnaMode | (!t.chipType3 && cmd.powerMode != 0 ? 8 : 0);
}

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

int C2kSwitchRxOlder(const C2kTestCmdRx& cmd, bool on, QString* message)
{
    return C2kCheck(QuilCore_C2K_RxOnOff(C2kCtx(), kTimeout, on ? 1 : 0, cmd.rfMode,
                                         CC2kTestItems::RxPathCodeOlder(cmd.rxPath), cmd.band,
                                         std::uint16_t(cmd.channelNumber)),
                    message);
}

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
    C2kFillRssi(cmd.rxPath, report.main, report.second, t.chipType3, rssi);
    QuilCore_C2K_RssiOnOff(C2kCtx(), kTimeout, 0);
    return EQuilAppStatusCode_Success;
}

}  // namespace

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

C2kTxOnOffV1 CC2kTestItems::TxOnOffRecord(const C2kTestCmdTx& cmd, bool on)
{
    C2kTxOnOffV1 req{};
    req.rfMode = std::uint8_t(cmd.rfMode);
    req.on = on ? 1 : 0;
    req.band = std::uint8_t(cmd.band);
    req.channel = std::uint16_t(cmd.ulFrequency);
    req.freqOffsetHz = cmd.freqOffsetHz;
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
    req.paSetting = t.chipType3 ? cmd.paMode : std::uint8_t(((7 - cmd.paLevelIndex) << 4) | cmd.paMode);
    req.txPowerValue = cmd.txPowerValue;
    req.paGain = cmd.paGain;
    req.couplerLoss = cmd.couplerLoss;
    req.vm0 = cmd.vm0;
    req.vm1 = cmd.vm1;
    req.dc2dc = cmd.dc2dc;
    req.pdLoop = cmd.pdLoopEnable != 0 ? 6 : 0;
    return req;
}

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
        C2kTxOnOffV1 off{};
        off.rfMode = std::uint8_t(cmd.rfMode);
        off.band = std::uint8_t(cmd.band);
        off.channel = std::uint16_t(cmd.ulFrequency);
        off.freqOffsetHz = cmd.freqOffset;
        return C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &off), message);
    }
    const std::int32_t offset = cmd.freqOffset;
    if (const int code = C2kCheck(QuilCore_C2K_FreqOffset(ctx, kTimeout, 0, &offset), message))
        return code;
    return C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 0, cmd.rfMode, cmd.band, std::uint16_t(cmd.ulFrequency)), message);
}

int CC2kTestItems::ContRxTestStart(const STarget& t, const C2kTestCmdRx& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        if (const int code = C2kSwitchRxV1(cmd, true, message))
            return code;
        const std::uint8_t path = std::uint8_t(RxPathCodeV1(cmd.rxPath));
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

int CC2kTestItems::RssiTest(const STarget& t, const C2kTestCmdRx& cmd, QString rssi[3], QString* message)
{
    rssi[0] = rssi[1] = rssi[2] = QString();
    if (const int code = ContRxTestStart(t, cmd, message))
        return code;
    if (const int code = C2kRssiMeasure(t, cmd, rssi, message))
        return code;
    return ContRxTestStop(t, cmd, message);
}

int CC2kTestItems::GetRssi(const STarget& t, const C2kTestCmdRx& cmd, QString rssi[3], QString* message)
{
    rssi[0] = rssi[1] = rssi[2] = QString();
    return C2kRssiMeasure(t, cmd, rssi, message);
}

int CC2kTestItems::GetRxGain(const C2kTestCmdRx& cmd, C2kTestResultRxGain* report, QString* message)
{
    const C2kRxGainReq req{cmd.rfMode, cmd.rxPath == 1 ? 1 : cmd.rxPath == 3 ? 2 : 0};
    return C2kCheck(QuilCore_C2K_GetRxGain(C2kCtx(), kTimeout, &req, report), message);
}

int CC2kTestItems::GetTxGain(const C2kTestCmdTx& cmd, C2kTestResultTxGain* report, QString* message)
{
    const std::int32_t rfMode = cmd.rfMode;
    return C2kCheck(QuilCore_C2K_GetTxGain(C2kCtx(), kTimeout, &rfMode, report), message);
}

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
        const int mode = t.chipType3 ? cmd.rfMode : (cmd.channelType == 1 ? 3 : 1);
        if (const int code = C2kCheck(QuilCore_C2K_TxSignalMode(ctx, kTimeout, 1, mode), message))
            return code;
    } else {
        if (const int code = C2kCheck(QuilCore_C2K_TxSignalMode(ctx, kTimeout, 1, 0), message))
            return code;
        if (const int code = C2kCheck(QuilCore_C2K_TxOnOff(ctx, kTimeout, 1, 0, cmd.band, channel), message))
            return code;
    }
    const C2kTxSetting setting = TxSettingRecord(t, cmd);
    return C2kCheck(QuilCore_C2K_TxSetting(ctx, kTimeout, &setting), message);
}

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

int CC2kTestItems::TxConfig(const STarget& t, const C2kTestCmdTx& cmd, QString* message)
{
    if (t.v1) {
        const C2kTxSettingV1 setting = TxSettingRecordV1(cmd);
        return C2kCheck(QuilCore_C2K_TxSettingV1(C2kCtx(), kTimeout, &setting), message);
    }
    const C2kTxSetting setting = TxSettingRecord(t, cmd);
    return C2kCheck(QuilCore_C2K_TxSetting(C2kCtx(), kTimeout, &setting), message);
}

QList<double> CC2kTestItems::SweepPowers(double start, double stop, double step)
{
    QList<double> powers;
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

int CC2kTestItems::TxSweep(const STarget& t, const C2kTestCmdTx& cmd, QString* message)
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
    for (const double power : SweepPowers(cmd.startAntennaPower, cmd.stopAntennaPower, cmd.step)) {
        setting.antennaPower = power;
        if (const int code = C2kCheck(QuilCore_C2K_TxSettingV1(ctx, kTimeout, &setting), message))
            return code;
        if (cmd.stepHoldTime > 0)
            QThread::msleep(static_cast<unsigned long>(cmd.stepHoldTime));
    }
    const C2kTxOnOffV1 off = TxOnOffRecord(cmd, false);
    return C2kCheck(QuilCore_C2K_TxOnOffV1(ctx, kTimeout, &off), message);
}

int CC2kTestItems::FetchPdValue(const STarget& t, bool evdo, double* value, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1)
        return C2kCheck(QuilCore_C2K_GetPdValueV1(ctx, kTimeout, value), message);
    if (t.chipType3)
        return C2kCheck(QuilCore_C2K_GetPdValue(ctx, kTimeout, value), message);
    return C2kCheck(QuilCore_C2K_GetPdValueByMode(ctx, kTimeout, evdo ? 1 : 0, value), message);
}

int CC2kTestItems::NsftEnter(const STarget& t, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
        const std::int32_t zero = 0;
        std::int32_t status = 0;
        return C2kNsftCheck(QUIL_MMC2K_NsftEnter_r(ctx, kTimeout, &zero, &status), status, message);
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
        return C2kNsftCheck(QUIL_MMC2K_NsftExit_r(C2kCtx(), kTimeout, &status), status, message);
    }
    return C2kCheck(QUIL_C2K_NsftExit_r(C2kCtx(), kTimeout), message);
}

int CC2kTestItems::NsftStart(const STarget& t, const C2kTestCmdNsft& cmd, QString* message)
{
    const QuilContext ctx = C2kCtx();
    const std::uint16_t channel = std::uint16_t(cmd.ulFrequency);
    if (t.v1) {
        const C2kNsftPowerUpV1 up{std::uint16_t(cmd.band), channel, std::uint8_t(cmd.walshCode), std::uint8_t(cmd.radioConfig)};
        std::int32_t status = 0;
        if (const int code = C2kNsftCheck(QUIL_MMC2K_NsftPowerUp_r(ctx, kTimeout, &up, &status), status, message,
                                          "QUIL_MMC2K_NsftPowerUp_r() "))
            return code;
        C2kNsftTxPowerV1 power{};
        power.band = std::uint16_t(cmd.band);
        power.channel = channel;
        power.txPowerValue = cmd.txPowerValue;
        return C2kNsftCheck(QUIL_MMC2K_NsftSetTxPower_r(ctx, kTimeout, &power, &status), status, message,
                            "QUIL_MMC2K_NsftSetTxPower_r() ");
    }
    if (const int code = C2kCheck(QUIL_C2K_NsftPowerUp_r(ctx, kTimeout, cmd.band, channel, cmd.walshCode, cmd.radioConfig, 5, 1),
                                  message, QStringLiteral("QUIL_C2K_NsftPowerUp_r() ")))
        return code;
    std::uint32_t bad = 0;
    std::uint32_t total = 0;
    if (const int code = C2kCheck(QUIL_C2K_NsftGetFer_r(ctx, kTimeout, &bad, &total), message,
                                  QStringLiteral("QUIL_C2K_NsftGetFer_r() ")))
        return code;
    return C2kCheck(QUIL_C2K_NsftTxTrafficChannel_r(ctx, kTimeout, cmd.radioConfig, 0, cmd.txPowerValue), message,
                    QStringLiteral("QUIL_C2K_NsftTxTrafficChannel_r() "));
}

double CC2kTestItems::FrameErrorRate(std::uint32_t bad, std::uint32_t total)
{
    return total == 0 ? 100.0 : double(bad) / double(total) * 100.0;
}

int CC2kTestItems::NsftFetch(const STarget& t, const C2kTestCmdNsft& cmd, C2kNsftFerResult* result, QString* message)
{
    const QuilContext ctx = C2kCtx();
    // The frame count takes 20 ms per frame beyond the usual time-out (in whole ms).
    const int frames = cmd.testFrames < 0 ? 0 : cmd.testFrames;
    const int longTimeout = kTimeout + 20 * (frames > 100000000 ? 100000000 : frames);
    std::uint32_t bad = 0;
    std::uint32_t total = 0;
    if (t.v1) {
        const C2kNsftFerReqV1 req{std::uint16_t(cmd.band), std::uint16_t(cmd.ulFrequency), std::uint16_t(cmd.testFrames), 1, 0};
        C2kNsftFerCnfV1 cnf{};
        if (const int code = C2kNsftCheck(QUIL_MMC2K_NsftGetFer_r(ctx, longTimeout, &req, &cnf), cnf.status, message))
            return code;
        bad = cnf.badFrames;
        total = cnf.totalFrames;
    } else {
        if (const int code = C2kCheck(QUIL_C2K_NsftPowerUp_r(ctx, kTimeout, cmd.band, std::uint16_t(cmd.ulFrequency),
                                                             cmd.walshCode, cmd.radioConfig, cmd.testFrames, 1),
                                      message, QStringLiteral("QUIL_C2K_NsftPowerUp_r() ")))
            return code;
        if (const int code = C2kCheck(QUIL_C2K_NsftGetFer_r(ctx, longTimeout, &bad, &total), message,
                                      QStringLiteral("QUIL_C2K_NsftGetFer_r() ")))
            return code;
    }
    result->totalFrames = total;
    result->badFrames = bad;
    result->fer = FrameErrorRate(bad, total);
    return EQuilAppStatusCode_Success;
}

int CC2kTestItems::MeasureTadc(const STarget& t, std::uint16_t* adc, std::uint16_t* adc2, QString* message)
{
    const QuilContext ctx = C2kCtx();
    if (t.v1) {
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

int CC2kTestItems::SetUbinMode(bool enter, QString* message)
{
    const int result = QuilCore_C2K_SetUbinMode(C2kCtx(), kTimeout, enter ? 1 : 0);
    if (result == QUIL_CORE_OK)
        return EQuilAppStatusCode_Success;
    *message = CQuilDeviceCall::ResultMessage(result);
    return enter ? EQuilAppStatusCode_Target_UbinInitFailed : EQuilAppStatusCode_Target_UbinDeinitFailed;
}
