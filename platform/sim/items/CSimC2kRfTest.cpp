#include "sim/items/CSimC2kRfTest.h"

#include <cmath>
#include <cstring>

#include "sim/items/CSimC2kItems.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCore.h"

namespace {

namespace c2k_rf {
const CSimRfTestSection kSection(QStringLiteral("C2kRfTest"));
}  // namespace c2k_rf

// What the handset keeps while connected: a new connection or another profile starts afresh.
struct SC2kRfState {
    bool ubin = false;
    bool txOn = false;
    int txRfMode = 0;
    int txBand = 0;
    int txChannel = 0;
    int signalMode = -1;  // the older interface's TX signal mode, -1 when off
    double antennaPower = 0;
    double paGain = 0;
    bool afcManual = false;
    int capId = 0;
    int afcDac = 0;
    bool freqOffsetOn = false;
    std::int32_t freqOffset = 0;
    bool rxOn = false;
    int rxRfMode = 0;
    int rxBand = 0;
    int rxPathCode = 1;
    bool rssiOn = false;
    bool nsftMode = false;
    bool nsftUp = false;
    QMap<QString, std::uint32_t> registers;  // written while connected
    bool selfCalDone = false;
};

SC2kRfState& C2kRfStateOf(SSimCallScope& s)
{
    return SimConnectionStateOf<SC2kRfState>(s);
}

bool C2kRfDeviceSettings(SSimCallScope& s, CSimC2kItems::SSettings* settings, QString* p)
{
    return CSimC2kItems::ReadSettings(s.profile, settings, p);
}

// The received power of a path code's first and second value (1 main, 2 diversity, 3 main and
// diversity, 4 second path).
void C2kRfPathPowers(const CSimC2kRfTest::SSettings& settings, int pathCode, double* first, double* second)
{
    *first = pathCode == 1 || pathCode == 3 ? settings.rssiDbm : 0.0;
    *second = pathCode == 2 || pathCode == 3 ? settings.rssiDivDbm : pathCode == 4 ? settings.rssiSecondDbm : 0.0;
}

// Whether the handset can receive on a path code in a band class.
bool C2kRfIsPathAccepted(const CSimC2kItems::SSettings& device, int band, int pathCode)
{
    if (!CSimC2kItems::IsBand(device.bandMask, band))
        return false;
    switch (pathCode) {
    case 1:
        return true;
    case 2:
    case 3:
        return CSimC2kItems::IsBand(device.diversityMask, band);
    case 4:
        return CSimC2kItems::IsBand(device.diversityMask, band) && device.diversityPaths >= 2;
    default:
        return false;
    }
}

}  // namespace

bool CSimC2kRfTest::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem)
{
    SSettings s;
    if (!c2k_rf::kSection.ReadDouble(profile, "RssiDbm", &s.rssiDbm, problem, 200) ||
        !c2k_rf::kSection.ReadDouble(profile, "RssiDivDbm", &s.rssiDivDbm, problem, 200) ||
        !c2k_rf::kSection.ReadDouble(profile, "RssiSecondDbm", &s.rssiSecondDbm, problem, 200) ||
        !c2k_rf::kSection.ReadInt(profile, "PdRaw", -32768, 32767, &s.pdRaw, problem) ||
        !c2k_rf::kSection.ReadDouble(profile, "TadcReading", &s.tadcReading, problem, 65535) ||
        !c2k_rf::kSection.ReadDouble(profile, "TadcReading2", &s.tadcReading2, problem, 65535) ||
        !c2k_rf::kSection.ReadInt(profile, "TadcSamples", -1, 65535, &s.tadcSamples, problem) ||
        !c2k_rf::kSection.ReadInt(profile, "FerTotal", 0, 65535, &s.ferTotal, problem) ||
        !c2k_rf::kSection.ReadInt(profile, "FerBad", 0, 65535, &s.ferBad, problem))
        return false;
    if (!c2k_rf::kSection.ReadInt(profile, "IqDumpBytes", 1, 16 * 1024 * 1024, &s.iqDumpBytes, problem) ||
        !c2k_rf::kSection.ReadInt(profile, "SelfCalItems", 0, 65535, &s.selfCalItems, problem) ||
        !c2k_rf::kSection.ReadInt(profile, "SelfCalMessages", 0, 65535, &s.selfCalMessages, problem))
        return false;
    for (const QString& entry :
         c2k_rf::kSection.Text(profile, "Registers").split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = entry.trimmed().split(QLatin1Char(':'));
        bool addressOk = false;
        bool valueOk = false;
        const qlonglong address = parts.value(1).trimmed().toLongLong(&addressOk, 0);
        const qulonglong value = parts.value(2).trimmed().toULongLong(&valueOk, 0);
        const QString space = parts.value(0).trimmed().toLower();
        if (parts.size() != 3 || !addressOk || !valueOk || value > 0xFFFFFFFFull ||
            (space != QLatin1String("bsi") && space != QLatin1String("mipi") && space != QLatin1String("bpi"))) {
            *problem = c2k_rf::kSection.Name() + QStringLiteral("/Registers");
            return false;
        }
        s.registers.insert(space + QLatin1Char(':') + QString::number(address), std::uint32_t(value));
    }
    if (s.tadcReading < 0) {
        *problem = c2k_rf::kSection.Name() + QStringLiteral("/TadcReading");
        return false;
    }
    if (s.tadcReading2 < 0)
        s.tadcReading2 = s.tadcReading;
    if (s.ferBad > s.ferTotal) {
        *problem = c2k_rf::kSection.Name() + QStringLiteral("/FerBad");
        return false;
    }
    *settings = s;
    return true;
}

void CSimC2kRfTest::Latency()
{
    c2k_rf::kSection.Latency();
}

int CSimC2kRfTest::Run(const char* function, QuilContext ctx, int timeoutMs, int ordinal, EInterface interface,
                       TSimRatBody body)
{
    Latency();
    return RunRatCall(function, ctx, timeoutMs, "C2K", [&](SSimCallScope& s, QString* d, QString* p) {
        *d += QStringLiteral(";ord=%1").arg(ordinal);
        const int r = CheckInterface(s, interface, d, p);
        if (r != 0 || !p->isEmpty())
            return r;
        return body(s, d, p);
    });
}

int CSimC2kRfTest::CheckInterface(SSimCallScope& s, EInterface interface, QString* d, QString* p)
{
    if (interface == EInterface::Both)
        return QUIL_CORE_OK;
    CSimC2kItems::SSettings device;
    if (!C2kRfDeviceSettings(s, &device, p))
        return QUIL_CORE_ERROR;
    if ((device.structVersion == 1) != (interface == EInterface::Newer)) {
        *d += QStringLiteral(";interface=mismatch");
        return QUIL_CORE_NOT_SUPPORTED;
    }
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TxOnOffV1(SSimCallScope& s, const C2kTxOnOffV1& req, QString* d, QString* p)
{
    *d += SimRequestDetail(BytesOf(&req));
    SC2kRfState& state = C2kRfStateOf(s);
    if (req.on == 0) {
        state.txOn = false;
        return QUIL_CORE_OK;
    }
    CSimC2kItems::SSettings device;
    if (!C2kRfDeviceSettings(s, &device, p))
        return QUIL_CORE_ERROR;
    if (req.on != 1 || req.rfMode > 1 || req.signalType > 4 || !CSimC2kItems::IsBand(device.bandMask, req.band))
        return QUIL_CORE_INVALID_ARGUMENT;
    state.txOn = true;
    state.txRfMode = req.rfMode;
    state.txBand = req.band;
    state.txChannel = req.channel;
    state.freqOffset = req.freqOffsetHz;
    *d += QStringLiteral(";tx=on;signal=%1").arg(req.signalType);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TxSettingV1(SSimCallScope& s, const C2kTxSettingV1& req, QString* d, QString*)
{
    *d += SimRequestDetail(BytesOf(&req));
    SC2kRfState& state = C2kRfStateOf(s);
    if (!state.txOn || req.paLevelIndex > 7 || req.paMode > 2 || !std::isfinite(req.antennaPower))
        return QUIL_CORE_INVALID_ARGUMENT;
    state.antennaPower = req.antennaPower;
    state.paGain = req.paGain;
    *d += QStringLiteral(";power=%1").arg(req.antennaPower, 0, 'f', 2);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::AfcSettingV1(SSimCallScope& s, const C2kAfcSettingV1& req, QString* d, QString*)
{
    *d += SimRequestDetail(BytesOf(&req));
    SC2kRfState& state = C2kRfStateOf(s);
    // The manual AFC holds only a running transmission, with its fixed bytes.
    if (!state.txOn || req.one0 != 1 || req.one1 != 1 || req.one5 != 1 || req.afcDac > 8191 || req.capId > 255)
        return QUIL_CORE_INVALID_ARGUMENT;
    state.afcManual = true;
    state.capId = req.capId;
    state.afcDac = req.afcDac;
    *d += QStringLiteral(";cap=%1;dac=%2").arg(req.capId).arg(req.afcDac);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::RxOnOffV1(SSimCallScope& s, const C2kRxOnOffV1& req, QString* d, QString* p)
{
    *d += SimRequestDetail(BytesOf(&req));
    return RxOnOff(s, req.on, req.rfMode, req.pathCode, req.band, req.channel, d, p);
}

int CSimC2kRfTest::RxSetting(SSimCallScope& s, int pathCode, int lnaMode, QString* d, QString*)
{
    SC2kRfState& state = C2kRfStateOf(s);
    if (!state.rxOn || pathCode != state.rxPathCode || lnaMode < 0 || lnaMode > 15)
        return QUIL_CORE_INVALID_ARGUMENT;
    *d += QStringLiteral(";lna=%1").arg(lnaMode);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::RssiV1(SSimCallScope& s, const C2kRssiReqV1& req, C2kRssiCnfV1* cnf, QString* d, QString* p)
{
    *d += SimRequestDetail(BytesOf(&req));
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    const SC2kRfState& state = C2kRfStateOf(s);
    if (!state.rxOn || req.pathCode != state.rxPathCode)
        return QUIL_CORE_INVALID_ARGUMENT;
    C2kRfPathPowers(settings, req.pathCode, &cnf->first, &cnf->second);
    *d += QStringLiteral(";rssi=%1,%2").arg(cnf->first).arg(cnf->second);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TxOnOff(SSimCallScope& s, int on, int rfMode, int band, int channel, QString* d, QString* p)
{
    *d += QStringLiteral(";on=%1;rf=%2;band=%3;ch=%4").arg(on).arg(rfMode).arg(band).arg(channel);
    SC2kRfState& state = C2kRfStateOf(s);
    if (on == 0) {
        state.txOn = false;
        return QUIL_CORE_OK;
    }
    CSimC2kItems::SSettings device;
    if (!C2kRfDeviceSettings(s, &device, p))
        return QUIL_CORE_ERROR;
    if (on != 1 || rfMode < 0 || rfMode > 1 || !CSimC2kItems::IsBand(device.bandMask, band))
        return QUIL_CORE_INVALID_ARGUMENT;
    state.txOn = true;
    state.txRfMode = rfMode;
    state.txBand = band;
    state.txChannel = channel;
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TxSignalMode(SSimCallScope& s, int on, int mode, QString* d, QString*)
{
    *d += QStringLiteral(";on=%1;mode=%2").arg(on).arg(mode);
    if (mode < 0 || mode > 3)
        return QUIL_CORE_INVALID_ARGUMENT;
    C2kRfStateOf(s).signalMode = on != 0 ? mode : -1;
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TxSetting(SSimCallScope& s, const C2kTxSetting& req, QString* d, QString*)
{
    *d += SimRequestDetail(BytesOf(&req));
    SC2kRfState& state = C2kRfStateOf(s);
    if (!state.txOn || (req.pdLoop != 0 && req.pdLoop != 6) || !std::isfinite(req.txPowerValue))
        return QUIL_CORE_INVALID_ARGUMENT;
    state.antennaPower = req.txPowerValue;
    state.paGain = req.paGain;
    *d += QStringLiteral(";power=%1").arg(req.txPowerValue, 0, 'f', 2);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::FreqOffset(SSimCallScope& s, int on, std::int32_t offset, QString* d, QString*)
{
    *d += QStringLiteral(";on=%1;offset=%2").arg(on).arg(offset);
    SC2kRfState& state = C2kRfStateOf(s);
    state.freqOffsetOn = on != 0;
    state.freqOffset = on != 0 ? offset : 0;
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::AfcControl(SSimCallScope& s, int mode, int a, int b, int capId, int c, int dac, QString* d,
                              QString*)
{
    *d += QStringLiteral(";mode=%1;args=%2,%3,%4,%5,%6").arg(mode).arg(a).arg(b).arg(capId).arg(c).arg(dac);
    SC2kRfState& state = C2kRfStateOf(s);
    if (a == 0 && b == 0 && capId == 0 && c == 0 && dac == 0) {
        // The automatic AFC.
        state.afcManual = false;
        return QUIL_CORE_OK;
    }
    if (a != 1 || b != 1 || c != 1 || dac > 8191 || capId > 255)
        return QUIL_CORE_INVALID_ARGUMENT;
    state.afcManual = true;
    state.capId = capId;
    state.afcDac = dac;
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::RxOnOff(SSimCallScope& s, int on, int rfMode, int pathCode, int band, int channel, QString* d,
                           QString* p)
{
    *d += QStringLiteral(";rx=%1;path=%2;band=%3;ch=%4").arg(on).arg(pathCode).arg(band).arg(channel);
    SC2kRfState& state = C2kRfStateOf(s);
    if (on == 0) {
        state.rxOn = false;
        state.rssiOn = false;
        return QUIL_CORE_OK;
    }
    CSimC2kItems::SSettings device;
    if (!C2kRfDeviceSettings(s, &device, p))
        return QUIL_CORE_ERROR;
    if (on != 1 || rfMode < 0 || rfMode > 1 || !C2kRfIsPathAccepted(device, band, pathCode))
        return QUIL_CORE_INVALID_ARGUMENT;
    state.rxOn = true;
    state.rxRfMode = rfMode;
    state.rxBand = band;
    state.rxPathCode = pathCode;
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::RssiOnOff(SSimCallScope& s, int on, QString* d, QString*)
{
    *d += QStringLiteral(";on=%1").arg(on);
    SC2kRfState& state = C2kRfStateOf(s);
    if (on != 0 && !state.rxOn)
        return QUIL_CORE_INVALID_ARGUMENT;
    state.rssiOn = on != 0;
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::RssiRead(SSimCallScope& s, C2kRssiReport* report, QString* d, QString* p)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    const SC2kRfState& state = C2kRfStateOf(s);
    if (!state.rssiOn)
        return QUIL_CORE_INVALID_ARGUMENT;
    C2kRssiReport answer{};
    C2kRfPathPowers(settings, state.rxPathCode, &answer.main, &answer.second);
    // The older report always carries the main path's power.
    answer.main = settings.rssiDbm;
    *report = answer;
    *d += QStringLiteral(";rssi=%1,%2").arg(answer.main).arg(answer.second);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::PdValue(SSimCallScope& s, double* value, QString* d, QString* p)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    if (!C2kRfStateOf(s).txOn)
        return QUIL_CORE_INVALID_ARGUMENT;
    *value = settings.pdRaw / 32.0;
    *d += QStringLiteral(";pd=%1").arg(settings.pdRaw);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::RxGain(SSimCallScope& s, const C2kRxGainReq& req, C2kTestResultRxGain* report, QString* d,
                          QString* p)
{
    *d += SimRequestDetail(BytesOf(&req));
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    const SC2kRfState& state = C2kRfStateOf(s);
    if (!state.rxOn || req.path < 0 || req.path > 2)
        return QUIL_CORE_INVALID_ARGUMENT;
    const double power = req.path == 0 ? settings.rssiDbm : req.path == 1 ? settings.rssiDivDbm : settings.rssiSecondDbm;
    C2kTestResultRxGain answer{};
    answer.rfMode = std::uint8_t(req.rfMode);
    answer.pathBitmap = std::uint8_t(1u << req.path);
    answer.lnaIndex = std::uint8_t(power > -50 ? 3 : power > -70 ? 2 : power > -90 ? 1 : 0);
    // The gain brings the power to -10 dBFS.
    answer.rfGain = std::int32_t(std::lround((-10.0 - power) * 32.0));
    answer.rssi = std::int32_t(std::lround(power * 32.0));
    answer.inBandPower = answer.rssi;
    answer.wideBandPower = answer.rssi + 32;
    *report = answer;
    *d += QStringLiteral(";rssi=%1").arg(answer.rssi);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TxGain(SSimCallScope& s, std::int32_t rfMode, C2kTestResultTxGain* report, QString* d, QString* p)
{
    *d += QStringLiteral(";rf=%1").arg(rfMode);
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    const SC2kRfState& state = C2kRfStateOf(s);
    if (!state.txOn)
        return QUIL_CORE_INVALID_ARGUMENT;
    C2kTestResultTxGain answer{};
    answer.rfMode = std::uint8_t(rfMode);
    answer.opMode = 2;
    answer.targetGain = std::int32_t(std::lround(state.antennaPower * 32.0));
    answer.desiredTxGain = answer.targetGain;
    answer.paGain = std::int32_t(std::lround(state.paGain * 32.0));
    answer.powerDetectorValue = settings.pdRaw;
    *report = answer;
    *d += QStringLiteral(";gain=%1").arg(answer.targetGain);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TadcMeasure(SSimCallScope& s, C2kTadcMeasureReq* req, std::uint32_t* sum, QString* d, QString* p)
{
    *d += SimRequestDetail(BytesOf(req));
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    if (req->count == 0)
        return QUIL_CORE_INVALID_ARGUMENT;
    // The count answers the samples taken (TadcSamples caps them); each reading is a whole ADC
    // count: the sum of the readings taken, the product truncated.
    if (settings.tadcSamples >= 0 && settings.tadcSamples < req->count)
        req->count = std::uint16_t(settings.tadcSamples);
    *sum = std::uint32_t(std::trunc(double(req->count) * settings.tadcReading));
    *d += QStringLiteral(";count=%1;sum=%2").arg(req->count).arg(*sum);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::TadcRead(SSimCallScope& s, int rfic, std::uint16_t* adc, QString* d, QString* p)
{
    *d += QStringLiteral(";rfic=%1").arg(rfic);
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    if (rfic < 0 || rfic > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    *adc = std::uint16_t(std::lround(rfic == 0 ? settings.tadcReading : settings.tadcReading2));
    *d += QStringLiteral(";adc=%1").arg(*adc);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::SetUbin(SSimCallScope& s, int enter, QString* d, QString*)
{
    *d += QStringLiteral(";enter=%1").arg(enter);
    if (enter != 0 && enter != 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    C2kRfStateOf(s).ubin = enter == 1;
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::NsftMode(SSimCallScope& s, bool enter, std::int32_t* status, QString* d, QString*)
{
    SC2kRfState& state = C2kRfStateOf(s);
    // Leaving a mode never entered is refused by the status.
    *status = enter || state.nsftMode ? 0 : 1;
    state.nsftMode = enter;
    if (!enter)
        state.nsftUp = false;
    *d += QStringLiteral(";nsft=%1;status=%2").arg(enter ? 1 : 0).arg(*status);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::NsftPowerUp(SSimCallScope& s, int band, std::int32_t* status, QString* d, QString* p)
{
    CSimC2kItems::SSettings device;
    if (!C2kRfDeviceSettings(s, &device, p))
        return QUIL_CORE_ERROR;
    SC2kRfState& state = C2kRfStateOf(s);
    *status = state.nsftMode && CSimC2kItems::IsBand(device.bandMask, band) ? 0 : 1;
    state.nsftUp = *status == 0;
    *d += QStringLiteral(";status=%1").arg(*status);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::NsftTxPower(SSimCallScope& s, std::int32_t* status, QString* d, QString*)
{
    *status = C2kRfStateOf(s).nsftUp ? 0 : 1;
    *d += QStringLiteral(";status=%1").arg(*status);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::NsftFer(SSimCallScope& s, std::uint32_t* bad, std::uint32_t* total, std::int32_t* status,
                           QString* d, QString* p)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    *status = C2kRfStateOf(s).nsftUp ? 0 : 1;
    *bad = *status == 0 ? std::uint32_t(settings.ferBad) : 0;
    *total = *status == 0 ? std::uint32_t(settings.ferTotal) : 0;
    *d += QStringLiteral(";status=%1;fer=%2/%3").arg(*status).arg(*bad).arg(*total);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::Fhc(SSimCallScope& s, bool v1, const unsigned char* request, unsigned char* reply, QString* d,
                       QString* p)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    const auto u16 = [request](int offset) {
        std::uint16_t v = 0;
        std::memcpy(&v, request + offset, sizeof v);
        return v;
    };
    const int txCountAt = v1 ? 12 : 504;
    const int rxCountAt = v1 ? 16016 : 64512;
    const int txStepsAt = v1 ? 16 : 512;
    const int rxStepsAt = v1 ? 16018 : 64520;
    const int txStepSize = v1 ? 16 : 32;
    const int rxStepSize = v1 ? 8 : 16;
    const int maxSteps = v1 ? QUIL_C2K_FHC_V1_MAX_STEPS : QUIL_C2K_FHC_MAX_STEPS;
    const int steps = u16(txCountAt);
    *d += QStringLiteral(";steps=%1").arg(steps);
    // A run the target can hold, TX and RX alike, ending in its last-step flag.
    const int lastFlag = v1 ? 2 : 0;
    const int flagOffset = v1 ? 1 : 0;
    if (steps == 0 || steps > maxSteps || u16(rxCountAt) != steps ||
        request[txStepsAt + (steps - 1) * txStepSize + flagOffset] != lastFlag)
        return QUIL_CORE_INVALID_ARGUMENT;
    const int pdAt = v1 ? 8 : 16;
    const int rssiAt = v1 ? 8008 : 16024;
    const int indexAt = v1 ? 16008 : 32024;
    for (int i = 0; i < steps; ++i) {
        const unsigned char* tx = request + txStepsAt + i * txStepSize;
        const unsigned char* rx = request + rxStepsAt + i * rxStepSize;
        std::uint16_t txChannel = 0;
        std::uint16_t rxChannel = 0;
        std::memcpy(&txChannel, tx + (v1 ? 4 : 2), 2);
        std::memcpy(&rxChannel, rx + 2, 2);
        double power = 0;
        std::memcpy(&power, tx + 8, sizeof power);
        const int lna = v1 ? rx[6] : (rx[4] & 0x7);
        // The detector follows the power sent, the receiver the channel and the LNA mode.
        const double pd = power + settings.pdRaw / 32.0 + txChannel / 1000.0;
        const double rssi = settings.rssiDbm - lna - rxChannel / 1000.0;
        const double index = i;
        std::memcpy(reply + pdAt + 8 * i, &pd, 8);
        std::memcpy(reply + rssiAt + 8 * i, &rssi, 8);
        std::memcpy(reply + indexAt + 8 * i, &index, 8);
    }
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::ReadRegister(SSimCallScope& s, const QString& space, std::int64_t address, std::uint32_t* value,
                                QString* d, QString* p)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    const QString key = space + QLatin1Char(':') + QString::number(address);
    const SC2kRfState& state = C2kRfStateOf(s);
    *value = state.registers.contains(key) ? state.registers.value(key) : settings.registers.value(key, 0);
    *d += QStringLiteral(";%1=%2").arg(key).arg(*value);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::WriteRegister(SSimCallScope& s, const QString& space, std::int64_t address, std::uint32_t value,
                                 QString* d, QString*)
{
    const QString key = space + QLatin1Char(':') + QString::number(address);
    C2kRfStateOf(s).registers.insert(key, value);
    *d += QStringLiteral(";%1=%2").arg(key).arg(value);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::SelfCal(SSimCallScope& s, std::int32_t* items, QString* d, QString* p)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    C2kRfStateOf(s).selfCalDone = true;
    *items = settings.selfCalItems;
    *d += QStringLiteral(";items=%1").arg(*items);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::SelfCalDebug(SSimCallScope& s, unsigned char* reply, QString* d, QString* p)
{
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    if (!C2kRfStateOf(s).selfCalDone)
        return QUIL_CORE_INVALID_ARGUMENT;
    // The count may tell more messages than the reply holds; the slots hold the first 256.
    const std::uint16_t count = std::uint16_t(settings.selfCalMessages);
    std::memcpy(reply + 6, &count, sizeof count);
    for (int m = 0; m < count && m < QUIL_MMRF_SELF_CAL_DEBUG_SLOTS; ++m) {
        const QByteArray text = QStringLiteral("RF self calibration step %1 done").arg(m).toLatin1();
        std::memcpy(reply + 8 + QUIL_MMRF_SELF_CAL_DEBUG_SLOT_SIZE * m, text.constData(), std::size_t(text.size()));
    }
    *d += QStringLiteral(";messages=%1").arg(count);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::DumpIq(SSimCallScope& s, int kind, const C2kDumpIqReq& req, C2kDumpIqCnf* cnf, QString* d,
                          QString* p)
{
    *d += SimRequestDetail(BytesOf(&req));
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    if (req.iqNum < 0 || req.rfMode < 0 || req.rfMode > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    cnf->size = std::uint32_t(settings.iqDumpBytes);
    cnf->address = 0x10000000u + std::uint32_t(kind) * 0x01000000u;
    *d += QStringLiteral(";size=%1").arg(cnf->size);
    return QUIL_CORE_OK;
}

int CSimC2kRfTest::ReadIq(SSimCallScope& s, std::uint32_t address, void* buffer, std::uint32_t size, QString* d,
                          QString* p)
{
    *d += QStringLiteral(";address=0x%1;size=%2").arg(address, 0, 16).arg(size);
    SSettings settings;
    if (!ReadSettings(s.profile, &settings, p))
        return QUIL_CORE_ERROR;
    const std::uint32_t kind = (address - 0x10000000u) / 0x01000000u;
    if (address < 0x10000000u || kind > 2 || (address & 0x00FFFFFFu) != 0 || size != std::uint32_t(settings.iqDumpBytes))
        return QUIL_CORE_INVALID_ARGUMENT;
    auto* out = static_cast<unsigned char*>(buffer);
    for (std::uint32_t i = 0; i < size; ++i)
        out[i] = static_cast<unsigned char>((7 * i + kind) & 0xFFu);
    return QUIL_CORE_OK;
}
