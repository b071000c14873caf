#include "sim/items/CSimGsmRfTest.h"

#include <cmath>
#include <cstring>

#include "sim/base/CSimTarget.h"
#include "sim/capability/CSimGsmCapability.h"
#include "sim/items/SimRfTestSection.h"
#include "QuilCore.h"
#include "QuilCoreCapability.h"
#include "QuilCoreGsmTest.h"

namespace {

const CSimRfTestSection kGsmRfSection(QStringLiteral("GsmRfTest"));

// What the target keeps while connected.
struct SGsmRfState {
    bool pcs1900 = false;
    std::uint32_t sineWave = 1;
    QString transmitting;  // the running transmission's kind ("rx": the reception), empty when none
    std::int8_t rollback[2][5][4] = {};  // GMSK, EPSK; per band the rollback for 2 to 5 slots
};

std::int16_t GsmRfInt16At(const QByteArray& bytes, int offset)
{
    std::int16_t v = 0;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

std::int32_t GsmRfInt32At(const QByteArray& bytes, int offset)
{
    std::int32_t v = 0;
    std::memcpy(&v, bytes.constData() + offset, sizeof v);
    return v;
}

// The start of every body: the profile's values, then the BadStatus check.
int GsmRfBegin(SSimCallScope& s, const char* function, CSimGsmRfTest::SSettings* settings, QString* detail,
               QString* problem)
{
    if (!CSimGsmRfTest::ReadSettings(s.profile, settings, problem))
        return QUIL_CORE_ERROR;
    if (settings->badStatus.contains(QLatin1String(function))) {
        *detail += QStringLiteral(";status=bad");
        return QUIL_CORE_ERROR;
    }
    return QUIL_CORE_OK;
}

// The channel of a request at byte 0, journalled with the band it means.
bool GsmRfChannel(SSimCallScope& s, const QByteArray& request, QString* detail)
{
    const int arfcn = GsmRfInt16At(request, 0);
    const QString band = CSimGsmRfTest::BandOf(arfcn, SimConnectionStateOf<SGsmRfState>(s).pcs1900);
    *detail += QStringLiteral(";band=") + (band.isEmpty() ? QStringLiteral("none") : band);
    return !band.isEmpty();
}

}  // namespace

bool CSimGsmRfTest::ReadSettings(const CSimProfile& profile, SSettings* settings, QString* problem)
{
    SSettings s;
    if (!kGsmRfSection.ReadInt(profile, "AfcCenterDac", 0, 65535, &s.afcCenterDac, problem) ||
        !kGsmRfSection.ReadDouble(profile, "AfcHzPerDac", &s.afcHzPerDac, problem, 1e6) ||
        !kGsmRfSection.ReadInt(profile, "FbDetected", 0, 32767, &s.fbDetected, problem) ||
        !kGsmRfSection.ReadInt(profile, "AfcVariance", 0, 2147483647LL, &s.afcVariance, problem) ||
        !kGsmRfSection.ReadInt(profile, "LatencyMs", 0, 60000, &s.latencyMs, problem) ||
        !kGsmRfSection.ReadDouble(profile, "PmPowerDbm", &s.pmPowerDbm, problem, 1000) ||
        !kGsmRfSection.ReadInt(profile, "PmIqDc", -2147483647LL, 2147483647LL, &s.pmIqDc, problem) ||
        !kGsmRfSection.ReadDouble(profile, "RxGainDlPowerDbm", &s.rxGainDlPowerDbm, problem, 1000) ||
        !kGsmRfSection.ReadDouble(profile, "PmDivPowerDbm", &s.pmDivPowerDbm, problem, 1000))
        return false;
    for (const QString& name : kGsmRfSection.Text(profile, "BadStatus").split(QLatin1Char(','), Qt::SkipEmptyParts))
        s.badStatus << name.trimmed();
    *settings = s;
    return true;
}

QString CSimGsmRfTest::BandOf(int arfcn, bool pcs1900)
{
    if ((arfcn >= 0 && arfcn <= 124) || (arfcn >= 975 && arfcn <= 1023))
        return QStringLiteral("GSM900");
    if (arfcn >= 128 && arfcn <= 251)
        return QStringLiteral("GSM850");
    if ((arfcn >= 259 && arfcn <= 293) || (arfcn >= 306 && arfcn <= 340))
        return QStringLiteral("GSM450");
    if (arfcn >= 512 && arfcn <= 810)
        return pcs1900 ? QStringLiteral("PCS1900") : QStringLiteral("DCS1800");
    if (arfcn >= 811 && arfcn <= 885 && !pcs1900)
        return QStringLiteral("DCS1800");
    return QString();
}

int CSimGsmRfTest::SetBandSelection(SSimCallScope& s, const char* function, std::int32_t isPcs1900, QString* detail,
                                    QString* problem)
{
    *detail += QStringLiteral(";pcs1900=%1").arg(isPcs1900);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (isPcs1900 != 0 && isPcs1900 != 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    SimConnectionStateOf<SGsmRfState>(s).pcs1900 = isPcs1900 == 1;
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::SetSineWave(SSimCallScope& s, const char* function, std::uint32_t on, QString* detail,
                               QString* problem)
{
    *detail += QStringLiteral(";on=%1").arg(on);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (on > 1)
        return QUIL_CORE_INVALID_ARGUMENT;
    SimConnectionStateOf<SGsmRfState>(s).sineWave = on;
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::AfcTest(SSimCallScope& s, const char* function, const QByteArray& request,
                           std::int16_t* fbDetected, std::int32_t* freqErrorHz, std::int32_t* variance,
                           QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (!GsmRfChannel(s, request, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    const int dac = GsmRfInt16At(request, 2);
    if (dac < 0 || GsmRfInt16At(request, 6) < 1) {
        *detail += QStringLiteral(";args=bad");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    const double error = std::round((settings.afcCenterDac - dac) * settings.afcHzPerDac);
    *freqErrorHz = std::int32_t(std::fmax(-2147483648.0, std::fmin(2147483647.0, error)));
    *fbDetected = std::int16_t(settings.fbDetected);
    *variance = settings.afcVariance;
    *detail += QStringLiteral(";dac=%1;fb=%2;error=%3").arg(dac).arg(*fbDetected).arg(*freqErrorHz);
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::StartTx(SSimCallScope& s, const char* function, const char* kind, const QByteArray& request,
                           QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (!GsmRfChannel(s, request, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    const QString what = QLatin1String(kind);
    bool valid = true;
    if (what == QLatin1String("normal")) {
        valid = std::uint8_t(request[2]) <= 7 && GsmRfInt16At(request, 6) == -99;
    } else if (what.startsWith(QLatin1String("multiSlot"))) {
        // TSC 0 to 7, one to four slots, each slot in use with a code scheme of 1 (CS1) to 15 (MCS9).
        const std::uint8_t mask = std::uint8_t(request[3]);
        valid = std::uint8_t(request[2]) <= 7 && mask >= 1 && mask <= 15 && GsmRfInt32At(request, 32) == -99;
        for (int n = 0; n < 4 && valid; ++n) {
            const std::int32_t scheme = GsmRfInt32At(request, 12 + 4 * n);
            if ((mask & (1u << n)) && (scheme < 1 || scheme > 15))
                valid = false;
        }
        if (valid)
            *detail += QStringLiteral(";mask=%1").arg(mask);
    } else {
        const std::int32_t burst = GsmRfInt32At(request, 4);
        const std::int16_t modulation = GsmRfInt16At(request, 12);
        valid = burst >= 0 && burst <= 4 && request[10] == 1 && (modulation == 0 || modulation == 1);
    }
    if (!valid) {
        *detail += QStringLiteral(";args=bad");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SGsmRfState& state = SimConnectionStateOf<SGsmRfState>(s);
    // A new transmission takes the place of the running one, as a burst loop restarts.
    state.transmitting = what;
    *detail += QStringLiteral(";tx=") + what;
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::SetRollback(SSimCallScope& s, const char* function, bool epsk, const QByteArray& request,
                               QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    const std::int32_t band = GsmRfInt32At(request, 0);
    if (band < 0 || band > 4) {
        *detail += QStringLiteral(";args=bad");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SGsmRfState& state = SimConnectionStateOf<SGsmRfState>(s);
    std::memcpy(state.rollback[epsk ? 1 : 0][band], request.constData() + 4, 4);
    *detail += QStringLiteral(";band=%1").arg(band);
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::StartRx(SSimCallScope& s, const char* function, const QByteArray& request, QString* detail,
                           QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (!GsmRfChannel(s, request, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    if (request[4] != 1) {
        *detail += QStringLiteral(";args=bad");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    SimConnectionStateOf<SGsmRfState>(s).transmitting = QStringLiteral("rx");
    *detail += QStringLiteral(";rx=cont;gain=%1").arg(double(GsmRfInt16At(request, 2)) / 8.0);
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::Pm(SSimCallScope& s, const char* function, const char* kind, const QByteArray& request,
                      SPmAnswer* answer, QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (!GsmRfChannel(s, request, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    const int samples = std::int8_t(request[2]);
    const int frames = GsmRfInt16At(request, 6);
    if (samples < 1 || samples > 4 || frames < 0) {
        *detail += QStringLiteral(";args=bad");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    answer->antennaPower = std::int32_t(std::lround(settings.pmPowerDbm * 8.0));
    answer->usedGain = GsmRfInt16At(request, 4);
    answer->iDc = settings.pmIqDc;
    answer->qDc = settings.pmIqDc;
    answer->validSamples = samples * frames;
    *detail += QStringLiteral(";pm=%1;power=%2;samples=%3")
                   .arg(QLatin1String(kind))
                   .arg(answer->antennaPower)
                   .arg(answer->validSamples);
    return QUIL_CORE_OK;
}

namespace {

// The band and channel of a V5 record (band at 0, ARFCN at 4) and its antenna, journalled.
bool GsmRfV5Target(const QByteArray& request, int antennaAt, QString* detail)
{
    static const char* const kBands[] = {"GSM850", "GSM900", "DCS1800", "PCS1900"};
    const int band = GsmRfInt32At(request, 0);
    const int arfcn = GsmRfInt16At(request, 4);
    const int antenna = GsmRfInt32At(request, antennaAt);
    const bool bandOk = band >= 1 && band <= 4;
    const QString named = bandOk ? CSimGsmRfTest::BandOf(arfcn, band == 4) : QString();
    *detail += QStringLiteral(";band=%1;antenna=%2").arg(bandOk ? QLatin1String(kBands[band - 1]) : QLatin1String("none")).arg(antenna);
    if (!bandOk || named != QLatin1String(kBands[band - 1]) || antenna < 1 || antenna > 3) {
        *detail += QStringLiteral(";args=bad");
        return false;
    }
    return true;
}

}  // namespace

int CSimGsmRfTest::StartRxV5(SSimCallScope& s, const char* function, const QByteArray& request, QString* detail,
                             QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (!GsmRfV5Target(request, 12, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    SimConnectionStateOf<SGsmRfState>(s).transmitting = QStringLiteral("rx");
    *detail += QStringLiteral(";rx=cont;gain=%1,%2").arg(double(GsmRfInt16At(request, 6)) / 8.0).arg(double(GsmRfInt16At(request, 8)) / 8.0);
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::PmV5(SSimCallScope& s, const char* function, const char* kind, const QByteArray& request,
                        SPmAnswerV5* answer, QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    if (!GsmRfV5Target(request, 16, detail))
        return QUIL_CORE_INVALID_ARGUMENT;
    const int samples = std::int8_t(request[6]);
    const int frames = GsmRfInt16At(request, 12);
    if (samples < 1 || samples > 4 || frames < 0) {
        *detail += QStringLiteral(";args=bad");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    // Path A is the main path unless only the diversity one is in use, path B the reverse.
    const int antenna = GsmRfInt32At(request, 16);
    const double powers[2] = {settings.pmPowerDbm, settings.pmDivPowerDbm};
    for (int path = 0; path < 2; ++path) {
        const bool used = path == 0 ? antenna != 2 : antenna != 1;
        if (!used)
            continue;
        const bool fromA = path == 0 || antenna == 2;
        answer->antennaPower[path] = std::int32_t(std::lround(powers[path] * 8.0));
        answer->usedGain[path] = GsmRfInt16At(request, fromA ? 8 : 10);
        answer->gainMode[path] = GsmRfInt32At(request, fromA ? 20 : 24);
        answer->iq[path] = settings.pmIqDc;
        answer->validSamples[path] = samples * frames;
    }
    // The gain and mode each path measures with, as read from the request ("-" a path not in use).
    const auto used = [&](int path, auto value) { return antenna != (path == 0 ? 2 : 1) ? QString::number(value) : QStringLiteral("-"); };
    *detail += QStringLiteral(";pm=%1;power=%2,%3;samples=%4;gain=%5,%6;mode=%7,%8")
                   .arg(QLatin1String(kind))
                   .arg(answer->antennaPower[0])
                   .arg(answer->antennaPower[1])
                   .arg(samples * frames)
                   .arg(used(0, answer->usedGain[0]), used(1, answer->usedGain[1]), used(0, answer->gainMode[0]),
                        used(1, answer->gainMode[1]));
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::RxGainCalculateV5(SSimCallScope& s, const char* function, const QByteArray& request,
                                     SRxGainAnswer* answer, QString* detail, QString* problem)
{
    *detail += SimRequestDetail(request);
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    const int band = GsmRfInt32At(request, 0);
    const int antenna = GsmRfInt32At(request, 4);
    const int modes[2] = {GsmRfInt32At(request, 8), GsmRfInt32At(request, 12)};
    if (band < 1 || band > 4 || antenna < 1 || antenna > 3) {
        *detail += QStringLiteral(";args=bad");
        return QUIL_CORE_INVALID_ARGUMENT;
    }
    QUIL_GsmTxCapability capability{};
    if (!CSimGsmCapability::BuildTx(s.profile, s.modem, &capability, problem))
        return QUIL_CORE_ERROR;
    const SSimGsmRxBandV5 record = CSimGsmCapability::RxBandV5(capability, band);
    // Path A is the main path unless only the diversity path is in use; path B likewise the
    // diversity path unless only the main one is. Each path in use answers the upper gain of its
    // mode, which must be one the band's record supports there.
    bool ok = true;
    std::int16_t gain = 0;
    if (antenna != 2) {
        ok = CSimGsmCapability::RxUpperGainV5(record, 0, modes[0], &gain) && ok;
        answer->mainReqGain = std::uint16_t(gain);
    }
    if (antenna != 1) {
        ok = CSimGsmCapability::RxUpperGainV5(record, 1, modes[1], &gain) && ok;
        answer->divReqGain = std::uint16_t(gain);
    }
    answer->recommendDlPower = std::int16_t(std::lround(settings.rxGainDlPowerDbm * 8.0));
    answer->status = ok ? GSM_CALCULATE_SUCCESS : 0;
    *detail += QStringLiteral(";rxgain=%1,%2;status=%3").arg(answer->mainReqGain).arg(answer->divReqGain).arg(answer->status);
    return QUIL_CORE_OK;
}

int CSimGsmRfTest::Stop(SSimCallScope& s, const char* function, QString* detail, QString* problem)
{
    SSettings settings;
    if (const int r = GsmRfBegin(s, function, &settings, detail, problem))
        return r;
    SGsmRfState& state = SimConnectionStateOf<SGsmRfState>(s);
    *detail += QStringLiteral(";stopped=") + (state.transmitting.isEmpty() ? QStringLiteral("none") : state.transmitting);
    state.transmitting.clear();
    return QUIL_CORE_OK;
}

void CSimGsmRfTest::Latency()
{
    kGsmRfSection.Latency();
}
