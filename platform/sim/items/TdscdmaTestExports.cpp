// The device command library's TD-SCDMA RF test commands (QuilCoreTdscdmaTest.h) as the
// simulated target answers them: each waits the profile's latency, then runs in the RAT call
// frame (live context, time-out, [Functions], a modem with TDSCDMA) and journals its arguments
// as "req=<lowercase hex>" of the little-endian argument bytes.
//
// What the target keeps: while connected, the UARFCN it transmits or receives on (one each), the
// running AFC control and DPCH transmission; in the state folder (so a later run sees them), the
// count of TD-SCDMA L1 resets and the analog baseband registers written ("AbbRegisters" of
// [TdscdmaRfTest] gives their values before any write). The AGC answers [TdscdmaRfTest]
// `RssiDbm`, the RF temperature sums `TadcReading` per reading (option-bit-3 targets measure
// through the shared temperature ADC commands, TadcExports.cpp).
#include <cmath>
#include <cstdint>
#include <cstring>

#include <QByteArray>
#include <QMap>
#include <QString>

#include "sim/base/CSimCommands.h"
#include "sim/base/CSimState.h"
#include "sim/capability/SimRatCallFrame.h"
#include "sim/items/CSimRatCores.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCore.h"
#include "QuilCoreTdscdmaTest.h"

namespace {

namespace tds_rf {
const CSimRfTestSection kSection(QStringLiteral("TdscdmaRfTest"));
const QString kStateSection = QStringLiteral("TdscdmaRfTest");
constexpr int kNone = -1;
}  // namespace tds_rf

struct STdsRfState {
    int txUarfcn = tds_rf::kNone;
    int rxUarfcn = tds_rf::kNone;
    bool afc = false;
    bool dpch = false;
};

STdsRfState& TdsRfStateOf(SSimCallScope& s)
{
    return SimConnectionStateOf<STdsRfState>(s);
}

struct STdsRfSettings {
    int rssiDbm = -60;
    double tadcReading = 2000;
    QMap<int, int> abb;  // address -> value before any write
};

bool TdsRfReadSettings(const CSimProfile& profile, STdsRfSettings* settings, QString* problem)
{
    STdsRfSettings s;
    if (!tds_rf::kSection.ReadInt(profile, "RssiDbm", -150, 0, &s.rssiDbm, problem) ||
        !tds_rf::kSection.ReadDouble(profile, "TadcReading", &s.tadcReading, problem, 65535))
        return false;
    if (s.tadcReading < 0) {
        *problem = tds_rf::kSection.Name() + QStringLiteral("/TadcReading");
        return false;
    }
    // "addr:value, ...", both 16-bit (decimal or 0x hex).
    const QString list = tds_rf::kSection.Text(profile, "AbbRegisters");
    for (const QString& entry : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList pair = entry.trimmed().split(QLatin1Char(':'));
        bool okAddr = false;
        bool okValue = false;
        const uint addr = pair.size() == 2 ? pair[0].trimmed().toUInt(&okAddr, 0) : 0;
        const uint value = pair.size() == 2 ? pair[1].trimmed().toUInt(&okValue, 0) : 0;
        if (!okAddr || !okValue || addr > 0xFFFF || value > 0xFFFF) {
            *problem = tds_rf::kSection.Name() + QStringLiteral("/AbbRegisters");
            return false;
        }
        s.abb.insert(int(addr), int(value));
    }
    *settings = s;
    return true;
}

template <typename T>
void TdsRfAppend(QByteArray* bytes, T value)
{
    bytes->append(reinterpret_cast<const char*>(&value), int(sizeof value));
}

template <typename... T>
QByteArray TdsRfArgs(T... values)
{
    QByteArray bytes;
    (TdsRfAppend(&bytes, values), ...);
    return bytes;
}

int TdsRfCall(const char* function, QuilContext ctx, int timeoutMs, const QByteArray& args, TSimRatBody body)
{
    tds_rf::kSection.Latency();
    return RunRatCall(function, ctx, timeoutMs, "TDSCDMA", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += SimRequestDetail(args);
        return body(s, d, p);
    });
}

QString TdsRfAbbKey(std::uint32_t address)
{
    return QStringLiteral("Abb%1").arg(address, 4, 16, QLatin1Char('0'));
}

// 0 High, 1 Mid, 2 Low.
bool TdsRfPaModeValid(std::uint32_t paMode)
{
    return paMode <= 2;
}

int TdsRfSwitch(int* kept, std::uint16_t uarfcn, std::int32_t on, QString* detail)
{
    if (on != 0 && on != 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    if (on == 1) {
        if (uarfcn == 0)
            return QUIL_CORE_INVALID_ARGUMENT;
        *kept = uarfcn;
        *detail += QStringLiteral(";on=%1").arg(uarfcn);
        return QUIL_CORE_OK;
    }
    // Off names the UARFCN it was switched on at.
    if (*kept != tds_rf::kNone && *kept != uarfcn) {
        *detail += QStringLiteral(";running=%1").arg(*kept);
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    *detail += QStringLiteral(";off=%1").arg(uarfcn);
    *kept = tds_rf::kNone;
    return QUIL_CORE_OK;
}

// The AGC in the plain (dBm) or extended (1/8 dB) form; Ext modes beyond the target's: 2.
int TdsRfAgc(SSimCallScope& s, std::uint16_t uarfcn, std::uint32_t lnaMode, std::uint8_t gain, double* rssiDbm,
             std::uint16_t* dspPower, std::uint8_t* usedGain, QString* detail, QString* problem)
{
    STdsRfSettings settings;
    if (!TdsRfReadSettings(s.profile, &settings, problem))
        return QUIL_CORE_ERROR;
    if (uarfcn == 0 || lnaMode > 7)
        return QUIL_CORE_INVALID_ARGUMENT;
    // The received level; the DSP power is its distance above -120 dBm in 1/8 dB.
    *rssiDbm = settings.rssiDbm;
    *dspPower = static_cast<std::uint16_t>(std::lround((settings.rssiDbm + 120) * 8.0));
    *usedGain = gain;
    *detail += QStringLiteral(";rssi=%1").arg(settings.rssiDbm);
    return QUIL_CORE_OK;
}

}  // namespace

QUILSIM_COMMAND(int, JQD_CAL_stop_r, (QuilContext ctx, int timeoutMs))
{
    return TdsRfCall(__func__, ctx, timeoutMs, QByteArray(), [&](SSimCallScope& s, QString* d, QString*) {
        STdsRfState& state = TdsRfStateOf(s);
        *d += QStringLiteral(";stopped=%1%2%3%4")
                  .arg(state.txUarfcn != tds_rf::kNone ? QStringLiteral("tx") : QString())
                  .arg(state.rxUarfcn != tds_rf::kNone ? QStringLiteral("rx") : QString())
                  .arg(state.afc ? QStringLiteral("afc") : QString())
                  .arg(state.dpch ? QStringLiteral("dpch") : QString());
        state = STdsRfState();
        return int(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, JQD_RFTEST_TXOn_r, (QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::int32_t on))
{
    return TdsRfCall(__func__, ctx, timeoutMs, TdsRfArgs(uarfcn, on), [&](SSimCallScope& s, QString* d, QString*) {
        return TdsRfSwitch(&TdsRfStateOf(s).txUarfcn, uarfcn, on, d);
    });
}

QUILSIM_COMMAND(int, JQD_RFTEST_RXOn_r, (QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::int32_t on))
{
    return TdsRfCall(__func__, ctx, timeoutMs, TdsRfArgs(uarfcn, on), [&](SSimCallScope& s, QString* d, QString*) {
        return TdsRfSwitch(&TdsRfStateOf(s).rxUarfcn, uarfcn, on, d);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_tl1_reset_r, (QuilContext ctx, int timeoutMs))
{
    return TdsRfCall(__func__, ctx, timeoutMs, QByteArray(), [&](SSimCallScope& s, QString* d, QString*) {
        // The reset ends whatever the L1 was doing and is counted in the state.
        TdsRfStateOf(s) = STdsRfState();
        CSimState& state = s.target.State();
        const bool saved =
            state.Update([&] { state.AddToIntValue(tds_rf::kStateSection, QStringLiteral("L1Resets"), 1); });
        *d += QStringLiteral(";resets=%1;ubin=%2")
                  .arg(state.IntValue(tds_rf::kStateSection, QStringLiteral("L1Resets"), 0))
                  .arg(CSimRatCores::IsInUbinMode(s.target, s.modemIndex) ? 1 : 0);
        return saved ? int(QUIL_CORE_OK) : int(QUIL_CORE_FILE_ERROR);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_agc_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac, std::uint32_t lnaMode,
                 std::uint8_t gain, std::uint8_t agcTracking, std::int32_t* rssi, std::uint16_t* dspPower,
                 std::uint8_t* usedGain))
{
    const QByteArray args = TdsRfArgs(uarfcn, afcDac, lnaMode, gain, agcTracking);
    return TdsRfCall(__func__, ctx, timeoutMs, args, [&](SSimCallScope& s, QString* d, QString* p) {
        if (rssi == nullptr || dspPower == nullptr || usedGain == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        double dbm = 0;
        const int r = TdsRfAgc(s, uarfcn, lnaMode, gain, &dbm, dspPower, usedGain, d, p);
        if (r == QUIL_CORE_OK)
            *rssi = static_cast<std::int32_t>(static_cast<std::uint8_t>(static_cast<std::int8_t>(std::lround(dbm))));
        return r;
    });
}

QUILSIM_COMMAND(int, JQD_CAL_agc_ex_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac, std::uint32_t lnaMode,
                 std::uint8_t gain, std::uint8_t agcTracking, std::int16_t* rssiQ3, std::uint16_t* dspPower,
                 std::uint8_t* usedGain))
{
    const QByteArray args = TdsRfArgs(uarfcn, afcDac, lnaMode, gain, agcTracking);
    return TdsRfCall(__func__, ctx, timeoutMs, args, [&](SSimCallScope& s, QString* d, QString* p) {
        if (rssiQ3 == nullptr || dspPower == nullptr || usedGain == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        double dbm = 0;
        const int r = TdsRfAgc(s, uarfcn, lnaMode, gain, &dbm, dspPower, usedGain, d, p);
        if (r == QUIL_CORE_OK)
            *rssiQ3 = static_cast<std::int16_t>(std::lround(dbm * 8));
        return r;
    });
}

QUILSIM_COMMAND(int, JQD_CAL_apc_start_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac, std::uint32_t paMode,
                 std::uint16_t apcData, std::uint8_t ulSlotMask, std::uint8_t qam16SlotMask))
{
    const QByteArray args = TdsRfArgs(uarfcn, afcDac, paMode, apcData, ulSlotMask, qam16SlotMask);
    return TdsRfCall(__func__, ctx, timeoutMs, args, [&](SSimCallScope& s, QString* d, QString*) {
        // Slots 1 to 5 only; a 16QAM slot must be an uplink slot.
        if (uarfcn == 0 || !TdsRfPaModeValid(paMode) || (ulSlotMask & ~0x3Eu) != 0 || (qam16SlotMask & ~ulSlotMask) != 0)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        TdsRfStateOf(s).dpch = true;
        *d += QStringLiteral(";dpch=on");
        return int(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_apc_start_ex_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac, std::uint32_t paMode,
                 std::uint16_t apcData, std::uint8_t ulSlotMask, std::uint8_t qam16SlotMask, std::uint8_t fixPower,
                 std::int8_t wantedPower))
{
    const QByteArray args = TdsRfArgs(uarfcn, afcDac, paMode, apcData, ulSlotMask, qam16SlotMask, fixPower, wantedPower);
    return TdsRfCall(__func__, ctx, timeoutMs, args, [&](SSimCallScope& s, QString* d, QString*) {
        if (uarfcn == 0 || !TdsRfPaModeValid(paMode) || (ulSlotMask & ~0x3Eu) != 0 ||
            (qam16SlotMask & ~ulSlotMask) != 0 || fixPower > 1 || wantedPower < -60 || wantedPower > 40)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        TdsRfStateOf(s).dpch = true;
        *d += fixPower != 0 ? QStringLiteral(";dpch=%1dBm").arg(int(wantedPower)) : QStringLiteral(";dpch=on");
        return int(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_afc_start_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t uarfcn, std::uint16_t afcDac, std::uint32_t paMode,
                 std::uint16_t afcData, std::uint16_t capId))
{
    const QByteArray args = TdsRfArgs(uarfcn, afcDac, paMode, afcData, capId);
    return TdsRfCall(__func__, ctx, timeoutMs, args, [&](SSimCallScope& s, QString* d, QString*) {
        if (uarfcn == 0 || !TdsRfPaModeValid(paMode) || afcDac > 8191)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        TdsRfStateOf(s).afc = true;
        *d += QStringLiteral(";afc=on");
        return int(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_read_abb_reg_r, (QuilContext ctx, int timeoutMs, std::uint32_t address, std::uint32_t* value))
{
    return TdsRfCall(__func__, ctx, timeoutMs, TdsRfArgs(address), [&](SSimCallScope& s, QString* d, QString* p) {
        if (value == nullptr || address > 0xFFFF)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        STdsRfSettings settings;
        if (!TdsRfReadSettings(s.profile, &settings, p))
            return int(QUIL_CORE_ERROR);
        const int v =
            s.target.State().IntValue(tds_rf::kStateSection, TdsRfAbbKey(address), settings.abb.value(int(address), 0));
        *value = static_cast<std::uint32_t>(v) & 0xFFFFu;
        *d += QStringLiteral(";value=0x%1").arg(*value, 4, 16, QLatin1Char('0'));
        return int(QUIL_CORE_OK);
    });
}

QUILSIM_COMMAND(int, JQD_CAL_write_abb_reg_r, (QuilContext ctx, int timeoutMs, std::uint32_t address, std::uint32_t value))
{
    return TdsRfCall(__func__, ctx, timeoutMs, TdsRfArgs(address, value), [&](SSimCallScope& s, QString*, QString*) {
        if (address > 0xFFFF || value > 0xFFFF)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        return s.target.State().SetIntValue(tds_rf::kStateSection, TdsRfAbbKey(address), int(value))
                   ? int(QUIL_CORE_OK)
                   : int(QUIL_CORE_FILE_ERROR);
    });
}

QUILSIM_COMMAND(int, JQD_GetRfTemperature_r,
                (QuilContext ctx, int timeoutMs, std::uint16_t count, std::uint8_t* valid, std::uint32_t* sum))
{
    return TdsRfCall(__func__, ctx, timeoutMs, TdsRfArgs(count), [&](SSimCallScope& s, QString* d, QString* p) {
        if (valid == nullptr || sum == nullptr)
            return int(QUIL_CORE_INVALID_ARGUMENT);
        STdsRfSettings settings;
        if (!TdsRfReadSettings(s.profile, &settings, p))
            return int(QUIL_CORE_ERROR);
        // No readings, no measurement.
        *valid = count > 0 ? 1 : 0;
        *sum = count > 0 ? static_cast<std::uint32_t>(std::floor(count * settings.tadcReading)) : 0;
        *d += QStringLiteral(";sum=%1").arg(*sum);
        return SimKeepReceived(int(QUIL_CORE_OK), s, QStringLiteral("TdsGetRfTemperature"), {{"count", count}});
    });
}
