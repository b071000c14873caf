// The RSSI requests of generations V0 to V5, the RX common configuration before a V1 RSSI pass
// and the RX gain searches of V3 and V5.
#include "Controller/CLteCoreCmdBuilder.h"

#include <cstring>

#include "Controller/LteRecordFields.h"

namespace {

constexpr SLteField kRssiV0[] = {
    {1, 1, ELteRead::Integer, LTE_REQ(1, "band")},
    {0, 1, ELteRead::Position, LTE_REQ(1, "duplexMode")},
    {76, 1, ELteRead::Integer, LTE_REQ(1, "temperatureIndex")},
    {78, 2, ELteRead::IntegerTimes32, LTE_REQ(1, "maingain")},
    {80, 2, ELteRead::IntegerTimes32, LTE_REQ(1, "divgain")},
};
constexpr SLteField kRssiV1[] = {
    {1, 1, ELteRead::Integer, LTE_REQ(2, "band")},
    {0, 1, ELteRead::Position, LTE_REQ(2, "duplexMode")},
    {78, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "mainGain")},
    {80, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "divGain")},
    {76, 1, ELteRead::Integer, LTE_REQ(2, "tempIdx")},  // sent as the page shows it (1 to 8)
};
static_assert(FieldsFit(kRssiV0, sizeof(ERfTestCmdRSSI)) && FieldsFit(kRssiV1, sizeof(ERfTestCmdRSSI)), "RSSI tables");

constexpr SLteField kRssiCaV1[] = {
    {0, 1, ELteRead::Position, LTE_REQ(2, "duplexMode")},
    {64, 1, ELteRead::Integer, LTE_REQ(2, "tempIdx")},
    {66, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "mainGain")},
    {70, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "divGain")},
    {68, 2, ELteRead::IntegerTimes32, LTE_REQ(3, "mainGain")},
    {72, 2, ELteRead::IntegerTimes32, LTE_REQ(3, "divGain")},
};
static_assert(FieldsFit(kRssiCaV1, sizeof(ERfTestCmdRSSI_CaMode)), "RSSI CA table");

constexpr SLteField kRssiRxCommonCfgV1[] = {
    {2, 1, ELteRead::Position, LTE_REQ(1, "lnaMode")},
    {0, 1, ELteRead::Integer, LTE_REQ(2, "band")},
    {1, 1, ELteRead::Position, LTE_REQ(2, "vcoLnaPortCfgIndex")},
};
static_assert(FieldsFit(kRssiRxCommonCfgV1, sizeof(ERfTestCmdSetRxCommonCfg)), "RX common configuration table");

constexpr SLteField kRssiV2[] = {
    {3, 1, ELteRead::Position, LTE_REQ(1, "powerMode")},
    {6, 2, ELteRead::Integer, LTE_REQ(1, "band")},
    {38, 2, ELteRead::Integer, LTE_REQ(1, "route")},
    {40, 2, ELteRead::DecimalTimes32, LTE_REQ(3, "rfGainP0M")},
    {42, 2, ELteRead::DecimalTimes32, LTE_REQ(3, "rfGainP0D")},
    {44, 2, ELteRead::DecimalTimes32, LTE_REQ(3, "rfGainP1M")},
    {46, 2, ELteRead::DecimalTimes32, LTE_REQ(3, "rfGainP1D")},
};
static_assert(FieldsFit(kRssiV2, sizeof(ERfTestCmdRSSIV2)), "RSSI V2 table");

// Reads count channel frequencies from the table column at path into int16 slots from offset.
void FillChannels(CRequestReader& reader, std::uint8_t* bytes, std::size_t size, std::size_t offset,
                  const QString& path, int count)
{
    for (int k = 0; k < count; ++k)
        StoreLe(bytes, size, offset + 2 * std::size_t(k), 2, reader.ArrayInteger(path, k));
}

const QString kSimultaneously = QStringLiteral("Simultaneously");

// What the V3 and V5 RSSI requests and gain searches share: the route and its threshold, the
// CAL type, the antenna selector a (0 main alone, 1 diversity alone, 2 both) and the eLNA
// bypass state of each antenna.
struct SRxSelection {
    int route = 0;
    bool twoPath = false;    // route at or above the threshold
    bool singlePath = false;
    int pathIndex = 0;
    int a = 2;
    bool noBypassMain = false;
    bool noBypassDiv = false;

    bool MainActive() const { return a == 0 || a == 2; }
    bool DivActive() const { return a == 1 || a == 2; }
    // eLNA settings of the first and second eLNA byte on two-path routes.
    int ElnaA() const { return (a == 1 ? noBypassDiv : noBypassMain) ? 0 : 1; }
    int ElnaB() const { return (a == 0 ? noBypassMain : noBypassDiv) ? 0 : 1; }
};

// V3 reads the selector from the list position ("Both", "Ant0", "Ant1"), V5 from the text.
SRxSelection ReadSelection(CRequestReader& reader, int threshold, bool selectorFromText)
{
    SRxSelection s;
    s.route = reader.Integer(QStringLiteral(LTE_REQ(1, "route")));
    s.twoPath = s.route >= threshold;
    if (selectorFromText) {
        const QString text = reader.Text(QStringLiteral(LTE_REQ(1, "type2Ant")));
        s.a = text == QLatin1String("Both") ? 2 : LteLastDigit(text);
    } else {
        const int p = reader.Position(QStringLiteral(LTE_REQ(1, "type2Ant")));
        s.a = p == 0 ? 2 : p - 1;
    }
    const QString calType = reader.Text(QStringLiteral(LTE_REQ(1, "calType")));
    s.singlePath = calType != kSimultaneously && s.twoPath;
    s.pathIndex = s.singlePath ? LteLastDigit(calType) : 0;
    const QLatin1String noBypass("No Bypass");
    s.noBypassMain = reader.Text(QStringLiteral(LTE_REQ(1, "elnaModeMain"))).endsWith(noBypass);
    s.noBypassDiv = reader.Text(QStringLiteral(LTE_REQ(1, "elnaModeDiv"))).endsWith(noBypass);
    return s;
}

ERfTestCmd_StartRssiV3_ReqParam_T BuildRssiV3Family(QJsonObject page, int threshold, bool v5,
                                                    ILteCmdCapability* capability)
{
    ERfTestCmd_StartRssiV3_ReqParam_T record{};
    std::memset(&record, 0, sizeof record);
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const std::size_t size = sizeof record;
    CRequestReader reader(std::move(page));
    const int band = reader.Integer(QStringLiteral(LTE_REQ(1, "band")));
    const SRxSelection s = ReadSelection(reader, threshold, v5);
    const int count = ClampCount(reader.Integer(QStringLiteral(LTE_REQ(1, "channelNumber"))), QUIL_LTE_RSSI_CH_MAX_V3);
    int antenna = s.twoPath ? s.a + 1 : 3;
    if (v5 && capability != nullptr)
        antenna = capability->GetRxPathMask(band, s.route, static_cast<std::uint16_t>(antenna));
    record.route = static_cast<std::uint16_t>(s.route);
    record.channelCount = static_cast<std::uint8_t>(count);
    record.antenna = static_cast<std::uint8_t>(antenna);
    record.temperatureIndex = static_cast<std::uint8_t>(reader.Integer(QStringLiteral(LTE_REQ(1, "temperatureIndex"))) - 1);
    record.powerMode = reader.Position(QStringLiteral(LTE_REQ(1, "powerMode")));
    record.singlePath = s.singlePath ? 1 : 0;
    record.pathIndex = static_cast<std::uint8_t>(s.pathIndex);
    record.band = static_cast<std::int16_t>(band);
    FillChannels(reader, bytes, size, 4, QStringLiteral(LTE_REQ(2, "dlFreq")), count);

    // The gains the last gain search left on the page, in 1/32 dB through single precision.
    const char* const members[8] = {"group4.memberValue.rfGainP0M",  "group4.memberValue.rfGainP0D",
                                    "group4.memberValue.rfGainP1M",  "group4.memberValue.rfGainP1D",
                                    "group5.memberValue.digGainP0M", "group5.memberValue.digGainP0D",
                                    "group5.memberValue.digGainP1M", "group5.memberValue.digGainP1D"};
    std::int64_t g[8];
    for (int i = 0; i < 8; ++i)
        g[i] = reader.DecimalTimes(QStringLiteral("cmdIf.response.") + QLatin1String(members[i]), 32.0, true);
    enum { rfP0M, rfP0D, rfP1M, rfP1D, digP0M, digP0D, digP1M, digP1D };
    const auto main = [&](std::int64_t v) { return s.MainActive() ? v : 0; };
    const auto div = [&](std::int64_t v) { return s.DivActive() ? v : 0; };
    if (!s.twoPath) {
        StoreLe(bytes, size, 24, 1, s.noBypassMain ? 0 : 1);
        StoreLe(bytes, size, 25, 1, s.noBypassDiv ? 0 : 1);
        StoreLe(bytes, size, 26, 2, g[rfP0M]);
        StoreLe(bytes, size, 28, 2, g[rfP0D]);
        StoreLe(bytes, size, 30, 2, g[digP0M]);
        StoreLe(bytes, size, 32, 2, g[digP0D]);
    } else if (s.singlePath) {
        const bool p1 = s.pathIndex != 0;
        StoreLe(bytes, size, 24, 1, s.ElnaA());
        StoreLe(bytes, size, 25, 1, s.ElnaB());
        StoreLe(bytes, size, 26, 2, main(g[p1 ? rfP1M : rfP0M]));
        StoreLe(bytes, size, 28, 2, div(g[p1 ? rfP1D : rfP0D]));
        StoreLe(bytes, size, 30, 2, main(g[p1 ? digP1M : digP0M]));
        StoreLe(bytes, size, 32, 2, div(g[p1 ? digP1D : digP0D]));
    } else {
        StoreLe(bytes, size, 24, 1, s.ElnaA());
        StoreLe(bytes, size, 25, 1, s.ElnaB());
        StoreLe(bytes, size, 26, 1, s.ElnaA());
        StoreLe(bytes, size, 27, 1, s.ElnaB());
        for (int i = 0; i < 8; ++i)
            StoreLe(bytes, size, 28 + 2 * std::size_t(i), 2, i % 2 == 0 ? main(g[i]) : div(g[i]));
    }
    return record;
}

// The eLNA bytes and gain indexes of the gain searches (the same rules on V3 and V5).
void FillGainSearchElna(CRequestReader& reader, const SRxSelection& s, std::uint8_t elna[2],
                        std::uint8_t elnaGain[2])
{
    const int gM0 = LteLastDigit(reader.Text(QStringLiteral(LTE_REQ(1, "elnaRxmP0"))));
    const int gD0 = LteLastDigit(reader.Text(QStringLiteral(LTE_REQ(1, "elnaRxdP0"))));
    const int gM1 = LteLastDigit(reader.Text(QStringLiteral(LTE_REQ(1, "elnaRxmP1"))));
    const int gD1 = LteLastDigit(reader.Text(QStringLiteral(LTE_REQ(1, "elnaRxdP1"))));
    int g0 = gM0;
    int g1 = gD0;
    if (!s.twoPath) {
        elna[0] = s.noBypassMain ? 0 : 1;
        elna[1] = s.noBypassDiv ? 0 : 1;
    } else {
        elna[0] = static_cast<std::uint8_t>(s.ElnaA());
        elna[1] = static_cast<std::uint8_t>(s.ElnaB());
        const bool q = s.pathIndex != 0;
        if (s.singlePath && s.a == 0) {
            g0 = g1 = q ? gM1 : gM0;
        } else if (s.singlePath && s.a == 1) {
            g0 = g1 = q ? gD1 : gD0;
        } else if (s.singlePath) {
            g0 = q ? gM1 : gM0;
            g1 = q ? gD1 : gD0;
        } else if (s.a == 1) {
            g0 = gD0;
            g1 = gD1;
        } else {
            g0 = gM0;
            g1 = gM1;
        }
    }
    elnaGain[0] = static_cast<std::uint8_t>(g0);
    elnaGain[1] = static_cast<std::uint8_t>(g1);
}

}  // namespace

ERfTestCmdRSSI CLteCoreCmdBuilder::GetRssiTestCmd(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiTestCmd");
    ERfTestCmdRSSI record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kRssiV0);
    const int count = ClampCount(reader.Integer(QStringLiteral(LTE_REQ(1, "channelNumber"))), QUIL_LTE_RSSI_CH_MAX);
    record.channelCount = static_cast<std::uint8_t>(count);
    FillChannels(reader, reinterpret_cast<std::uint8_t*>(&record), sizeof record, 4,
                 QStringLiteral(LTE_REQ(2, "dlFrequency")), count);
    return record;
}

ERfTestCmdRSSI CLteCoreCmdBuilder::GetRssiTestCmdV1(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiTestCmdV1");
    ERfTestCmdRSSI record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kRssiV1);
    const int count = ClampCount(reader.Integer(QStringLiteral(LTE_REQ(2, "channelNum"))), QUIL_LTE_RSSI_CH_MAX_V1);
    record.channelCount = static_cast<std::uint8_t>(count);
    FillChannels(reader, reinterpret_cast<std::uint8_t*>(&record), sizeof record, 4,
                 QStringLiteral(LTE_REQ(4, "dlFreq")), count);
    return record;
}

ERfTestCmdRSSI_CaMode CLteCoreCmdBuilder::GetRssiCaModetTestCmdV1(QJsonObject page, ILteCmdCapability* capability) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiCaModetTestCmdV1");
    ERfTestCmdRSSI_CaMode record{};
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    CRequestReader reader(std::move(page));
    const int band = reader.Integer(QStringLiteral(LTE_REQ(2, "band")));
    const int offset = capability != nullptr ? capability->GetCaConfigOffset(band) : 0;
    const int count = ClampCount(reader.Integer(QStringLiteral(LTE_REQ(2, "channelNum"))), QUIL_LTE_RSSI_CH_MAX_V1);
    record.channelCount = static_cast<std::uint8_t>(count);
    FillChannels(reader, bytes, sizeof record, 4, QStringLiteral(LTE_REQ(4, "dlFreq")), count);
    FillChannels(reader, bytes, sizeof record, 34, QStringLiteral(LTE_REQ(5, "dlFreq")), count);
    FillFields(reader, record, kRssiCaV1);
    record.caConfig = static_cast<std::uint8_t>(reader.Position(QStringLiteral(LTE_REQ(1, "caConfig"))) + offset);
    return record;
}

ERfTestCmdSetRxCommonCfg CLteCoreCmdBuilder::GetRssiSetRxCommonCfgCmdV1(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiSetRxCommonCfgCmdV1");
    ERfTestCmdSetRxCommonCfg record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kRssiRxCommonCfgV1);
    return record;
}

ERfTestCmdRSSIV2 CLteCoreCmdBuilder::GetRssiTestCmdV2(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiTestCmdV2");
    ERfTestCmdRSSIV2 record{};
    CRequestReader reader(std::move(page));
    const int count = ClampCount(reader.Integer(QStringLiteral(LTE_REQ(1, "channelNumber"))), QUIL_LTE_RSSI_CH_MAX_V1);
    record.channelCount = static_cast<std::uint8_t>(count);
    const bool type2 = reader.Text(QStringLiteral(LTE_REQ(1, "routeType"))).endsWith(QLatin1String("Type 2"));
    const int p = reader.Position(QStringLiteral(LTE_REQ(1, "type2Ant")));
    record.antenna = static_cast<std::uint8_t>(type2 ? (p == 0 ? 3 : p) : 3);
    record.temperatureIndex =
        static_cast<std::uint8_t>(reader.Integer(QStringLiteral(LTE_REQ(1, "temperatureIndex"))) - 1);
    const QString calType = reader.Text(QStringLiteral(LTE_REQ(1, "calType")));
    record.singlePath = calType != kSimultaneously && type2 ? 1 : 0;
    record.pathIndex = static_cast<std::uint8_t>(record.singlePath != 0 ? LteLastDigit(calType) : 0);
    FillFields(reader, record, kRssiV2);
    FillChannels(reader, reinterpret_cast<std::uint8_t*>(&record), sizeof record, 8,
                 QStringLiteral(LTE_REQ(2, "dlFreq")), count);
    return record;
}

ERfTestCmd_StartRssiV3_ReqParam_T CLteCoreCmdBuilder::GetRssiTestCmdV3(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiTestCmdV3");
    return BuildRssiV3Family(std::move(page), kRssiTwoPathRouteV3, false, nullptr);
}

ERfTestCmd_StartRssiV3_ReqParam_T CLteCoreCmdBuilder::GetRssiTestCmdV5(QJsonObject page,
                                                                      ILteCmdCapability* capability) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiTestCmdV5");
    return BuildRssiV3Family(std::move(page), kRssiTwoPathRouteV5, true, capability);
}

ERfTestCmd_GetRxGainInfoV3_ReqParam_T CLteCoreCmdBuilder::GetRssiSeqSrhCmdV3(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiSeqSrhCmdV3");
    ERfTestCmd_GetRxGainInfoV3_ReqParam_T record{};
    CRequestReader reader(std::move(page));
    record.powerMode = reader.Position(QStringLiteral(LTE_REQ(1, "powerMode")));
    const SRxSelection s = ReadSelection(reader, kRssiTwoPathRouteV3, false);
    const int p = reader.Position(QStringLiteral(LTE_REQ(1, "type2Ant")));
    record.route = static_cast<std::uint16_t>(s.route);
    record.antenna = static_cast<std::uint8_t>(p != 0 && s.twoPath ? p : 3);
    record.singlePath = s.singlePath ? 1 : 0;
    FillGainSearchElna(reader, s, record.elna, record.elnaGain);
    return record;
}

ERfTestCmd_GetRxGainInfoV5_ReqParam CLteCoreCmdBuilder::GetRssiSeqSrhCmdV5(QJsonObject page,
                                                                          ILteCmdCapability* capability) const
{
    LogEntry("CLteCoreCmdBuilder::GetRssiSeqSrhCmdV5");
    ERfTestCmd_GetRxGainInfoV5_ReqParam record{};
    CRequestReader reader(std::move(page));
    record.powerMode = reader.Position(QStringLiteral(LTE_REQ(1, "powerMode")));
    const SRxSelection s = ReadSelection(reader, kRssiTwoPathRouteV5, true);
    record.route = static_cast<std::uint16_t>(s.route);
    record.singlePath = s.singlePath ? 1 : 0;
    FillGainSearchElna(reader, s, record.elna, record.elnaGain);
    const auto mode = [&](bool isDiv) {
        return capability != nullptr ? capability->GetRxRouteElnaModeV5(record.route, isDiv) : std::uint8_t(0);
    };
    if (s.singlePath && s.a != 2) {
        record.elnaMode[0] = record.elnaMode[1] = mode(s.a != 0);
    } else {
        record.elnaMode[0] = mode(false);
        record.elnaMode[1] = mode(true);
    }
    return record;
}
