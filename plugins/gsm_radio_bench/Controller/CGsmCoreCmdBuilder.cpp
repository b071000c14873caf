#include "Controller/CGsmCoreCmdBuilder.h"

#include <cmath>

#include <QJsonArray>

#include "Controller/CGsmDataModelCapUpdater.h"
#include "Controller/CGsmDataModelResponseBuilder.h"
#include "framework/model/JsonModelPath.h"

namespace {

namespace gsm_cmd {

const QString kRequestValues = QStringLiteral("cmdIf.request.group1.memberValue.");

}  // namespace gsm_cmd

int GsmCmdInteger(const QJsonObject& model, const char* member)
{
    return GetJsonValueByPathConst(model, gsm_cmd::kRequestValues + QLatin1String(member)).toString().toInt();
}

int GsmCmdListPosition(const QJsonObject& model, const char* member)
{
    return GetUiIndexByMemberValue(model, gsm_cmd::kRequestValues + QLatin1String(member), true);
}

}  // namespace

int CGsmCoreCmdBuilder::GetAntennaCode(const QString& antenna)
{
    if (antenna == QLatin1String("Main"))
        return 1;
    if (antenna == QLatin1String("Div"))
        return 2;
    return 3;
}

int CGsmCoreCmdBuilder::GetLnaMode(const QString& mode)
{
    static const char* const kModes[] = {"UTRA_HIGH", "HIGH", "MID", "MID_SAWLESS", "LOW", "BYPASS_LOW"};
    for (int i = 0; i < 6; ++i)
        if (mode == QLatin1String(kModes[i]))
            return i + 1;
    return 0;
}


namespace {

// The two paths of a V5 receive record: gain (1/8 dB) and LNA mode of path A and path B.
struct SGsmV5Paths {
    int band = 0;
    int antenna = 0;
    std::uint16_t gain[2] = {};
    int mode[2] = {};
};

// A gain in dB as the record's 1/8 dB, kept in 16 bits (a negative gain in its two's
// complement); false when it is no finite number or does not fit.
bool GsmV5Gain(const QString& text, std::uint16_t* gain)
{
    bool ok = false;
    const double eighths = text.toDouble(&ok) * 8.0;
    *gain = 0;
    if (!ok || !std::isfinite(eighths) || eighths <= -32769.0 || eighths >= 65536.0)
        return false;
    *gain = std::uint16_t(static_cast<long long>(eighths) & 0xFFFF);
    return true;
}

SGsmV5Paths GsmV5Paths(const QJsonObject& model, bool withGains)
{
    const auto text = [&model](const char* member) {
        return GetJsonValueByPathConst(model, gsm_cmd::kRequestValues + QLatin1String(member)).toString();
    };
    SGsmV5Paths paths;
    paths.band = CGsmDataModelCapUpdater::GetBandIndex(text("band"));
    paths.antenna = CGsmCoreCmdBuilder::GetAntennaCode(text("antenna"));
    const int modes[2] = {CGsmCoreCmdBuilder::GetLnaMode(text("mainLnaMode")),
                          CGsmCoreCmdBuilder::GetLnaMode(text("divLnaMode"))};
    std::uint16_t gains[2] = {};
    if (withGains) {
        GsmV5Gain(text("mainGain"), &gains[0]);
        GsmV5Gain(text("divGain"), &gains[1]);
    }
    const int a = paths.antenna == 1 || paths.antenna == 3 ? 0 : 1;
    const int b = paths.antenna == 2 || paths.antenna == 3 ? 1 : 0;
    paths.gain[0] = gains[a];
    paths.mode[0] = modes[a];
    paths.gain[1] = gains[b];
    paths.mode[1] = modes[b];
    return paths;
}

RfPm_Req_V5 GsmPmV5(const SGsmV5Paths& paths, std::int16_t arfcn, int samples, int frames)
{
    RfPm_Req_V5 request{};
    request.band = paths.band;
    request.arfcn = arfcn;
    request.samplesPerFrame = std::int8_t(samples);
    request.gainA = paths.gain[0];
    request.gainB = paths.gain[1];
    request.frames = std::int16_t(frames);
    request.antenna = paths.antenna;
    request.lnaModeA = paths.mode[0];
    request.lnaModeB = paths.mode[1];
    return request;
}

}  // namespace

bool CGsmCoreCmdBuilder::CheckRxGainsV5(const QJsonObject& model, QString* message)
{
    for (const char* member : {"mainGain", "divGain"}) {
        const QString text = GetJsonValueByPathConst(model, gsm_cmd::kRequestValues + QLatin1String(member)).toString();
        std::uint16_t gain = 0;
        if (!GsmV5Gain(text, &gain)) {
            *message = QStringLiteral("The %1 '%2' is not a gain from -4096 to 8191.875 dB.")
                           .arg(QLatin1String(member), text);
            return false;
        }
    }
    return true;
}

RfContRx_Req_V5 CGsmCoreCmdBuilder::GetContRxCmdV5(const QJsonObject& model)
{
    const SGsmV5Paths paths = GsmV5Paths(model, true);
    RfContRx_Req_V5 request{};
    request.band = paths.band;
    request.arfcn = std::int16_t(GsmCmdInteger(model, "arfcn"));
    request.gainA = paths.gain[0];
    request.gainB = paths.gain[1];
    request.antenna = paths.antenna;
    request.lnaModeA = paths.mode[0];
    request.lnaModeB = paths.mode[1];
    request.on = 1;
    return request;
}

RfPm_Req_V5 CGsmCoreCmdBuilder::GetBurstContRxCmdV5(const QJsonObject& model)
{
    return GsmPmV5(GsmV5Paths(model, true), std::int16_t(GsmCmdInteger(model, "arfcn")), 1, 2000);
}

RfPmIf_Req_V5 CGsmCoreCmdBuilder::GetPmIfCmdV5(const QJsonObject& model)
{
    const int samples = std::uint8_t(GsmCmdInteger(model, "sampleNoPerframe"));
    RfPmIf_Req_V5 request{};
    request.pm = GsmPmV5(GsmV5Paths(model, true), std::int16_t(GsmCmdInteger(model, "arfcn")), samples,
                         GsmCmdInteger(model, "pmCount") / (samples > 0 ? samples : 1));
    request.ifFlag = std::uint8_t(GsmCmdInteger(model, "ifFlag"));
    return request;
}

RfRxGainCalculate_Req_V5 CGsmCoreCmdBuilder::GetRxGainCalculatorCmdV5(const QJsonObject& model)
{
    const SGsmV5Paths paths = GsmV5Paths(model, false);
    RfRxGainCalculate_Req_V5 request{};
    request.band = paths.band;
    request.antenna = paths.antenna;
    request.lnaModeA = paths.mode[0];
    request.lnaModeB = paths.mode[1];
    return request;
}

RfContTx_Req CGsmCoreCmdBuilder::GetContTxCmd(const QJsonObject& model)
{
    constexpr int kPatternBurst = 4;
    RfContTx_Req request{};
    request.arfcn = std::int16_t(GsmCmdInteger(model, "arfcn"));
    request.burstType = GsmCmdListPosition(model, "burstType");
    if (request.burstType == kPatternBurst)
        request.pattern = std::int16_t(GsmCmdInteger(model, "pattern"));
    request.on = 1;
    request.modulation = std::int16_t(GsmCmdListPosition(model, "modulation"));
    request.pcl = std::int16_t(GsmCmdInteger(model, "pcl"));
    return request;
}

RfContTxEx_Req CGsmCoreCmdBuilder::ToOlderContTx(const RfContTx_Req& request)
{
    RfContTxEx_Req older{};
    older.arfcn = request.arfcn;
    older.burstType = request.burstType;
    older.pattern = request.pattern;
    older.on = request.on;
    older.modulation = request.modulation;
    return older;
}

RfContRx_Req CGsmCoreCmdBuilder::GetContRxCmd(const QJsonObject& model)
{
    RfContRx_Req request{};
    request.arfcn = std::int16_t(GsmCmdInteger(model, "arfcn"));
    request.gain = std::int16_t(GsmCmdInteger(model, "gain") * 8);
    request.on = 1;
    return request;
}

QUIL_GsmRampTable CGsmCoreCmdBuilder::GetRampCmd(const QJsonObject& model, QUIL_GsmRampTable table)
{
    const QString data = QStringLiteral("calDataIf.data.");
    for (int n = 1; n <= 16; ++n)
        table.txPowerLevel[16 - n] = std::int16_t(
            GetJsonValueByPathConst(model, data + QStringLiteral("group1.memberValue.pclDac%1").arg(n)).toString().toInt());
    const int profile = CGsmDataModelResponseBuilder::SelectedProfile(model);
    if (profile < 0 || profile >= QUIL_GSM_APC_RAMP_PROFILES)
        return table;
    QUIL_GsmRampProfile& ramp = table.profiles[profile];
    const std::pair<const char*, std::uint8_t*> rows[] = {{"rampUp", ramp.rampUp}, {"rampDown", ramp.rampDown}};
    for (const auto& [member, values] : rows) {
        const QJsonArray texts =
            GetJsonValueByPathConst(model, data + QStringLiteral("group2.memberValue.") + QLatin1String(member)).toArray();
        for (int k = 0; k < QUIL_GSM_APC_RAMP_POINTS && k < texts.size(); ++k)
            values[k] = std::uint8_t(qBound(0, texts.at(k).toString().toInt(), 255));
    }
    return table;
}

void CGsmCoreCmdBuilder::GetInterSlotRampCmd(const QJsonObject& model, std::uint8_t (&ramps)[4][16])
{
    const char* const members[] = {"gmskToGmsk", "gmskToEpsk", "epskToGmsk", "epskToEpsk"};
    for (int r = 0; r < 4; ++r) {
        const QJsonArray texts =
            GetJsonValueByPathConst(model, QStringLiteral("calDataIf.data.group1.memberValue.") + QLatin1String(members[r]))
                .toArray();
        for (int k = 0; k < 16; ++k)
            ramps[r][k] = std::uint8_t(k < texts.size() ? qBound(0, texts.at(k).toString().toInt(), 255) : 0);
    }
}

RfPmIf_Req CGsmCoreCmdBuilder::GetPmIfCmd(const QJsonObject& model)
{
    RfPmIf_Req request{};
    const int samples = GsmCmdInteger(model, "sampleNoPerframe");
    request.pm.arfcn = std::int16_t(GsmCmdInteger(model, "arfcn"));
    request.pm.samplesPerFrame = std::int8_t(samples);
    request.pm.gain = std::int16_t(GsmCmdInteger(model, "gain") * 8);
    request.pm.frames = std::int16_t(samples > 0 ? GsmCmdInteger(model, "pmCount") / samples : 0);
    request.ifFlag = std::uint8_t(GsmCmdInteger(model, "ifFlag"));
    return request;
}
