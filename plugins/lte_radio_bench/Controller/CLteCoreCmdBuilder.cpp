#include "Controller/CLteCoreCmdBuilder.h"

#include <cstring>

#include <QLoggingCategory>

#include "Controller/LteRecordFields.h"
#include "items/common/CalItemHelpers.h"
#include "Controller/LteLogging.h"


void LogLteBuilderEntry(const char* function)
{
    qCDebug(lcLteCmdBuilder).noquote() << "Controller\\LteCoreCmdBuilder" << function;
}

void LogLteTxEntry(const char* function)
{
    qCDebug(lcLteCmdBuilder).noquote().nospace() << " ---- " << function;
}

namespace {


// The continuous RX request of V0 (group 1) and V1 without CA (group 2): one shape, two sets of
// member names.
constexpr SLteField kContRxV0[] = {
    {1, 1, ELteRead::Integer, LTE_REQ(1, "band")},
    {0, 1, ELteRead::Position, LTE_REQ(1, "duplexMode")},
    {4, 1, ELteRead::Position, LTE_REQ(1, "bandwidth")},
    {6, 2, ELteRead::IntegerTimes32, LTE_REQ(1, "maingain")},
    {8, 2, ELteRead::IntegerTimes32, LTE_REQ(1, "divgain")},
    {2, 2, ELteRead::Integer, LTE_REQ(1, "dlFrequency")},
};
constexpr SLteField kContRxV1[] = {
    {1, 1, ELteRead::Integer, LTE_REQ(2, "band")},
    {0, 1, ELteRead::Position, LTE_REQ(2, "duplexMode")},
    {4, 1, ELteRead::Position, LTE_REQ(2, "dlBandwidth")},
    {6, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "mainGain")},
    {8, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "divGain")},
    {2, 2, ELteRead::Integer, LTE_REQ(2, "dlFreq")},
};
static_assert(FieldsFit(kContRxV0, sizeof(ERfTestCmdContRx)), "continuous RX V0 table");
static_assert(FieldsFit(kContRxV1, sizeof(ERfTestCmdContRx)), "continuous RX V1 table");

constexpr SLteField kContRxCaV1[] = {
    {0, 1, ELteRead::Position, LTE_REQ(2, "duplexMode")},
    {6, 1, ELteRead::Position, LTE_REQ(2, "dlBandwidth")},
    {7, 1, ELteRead::Position, LTE_REQ(3, "dlBandwidth")},
    {8, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "mainGain")},
    {12, 2, ELteRead::IntegerTimes32, LTE_REQ(2, "divGain")},
    {10, 2, ELteRead::IntegerTimes32, LTE_REQ(3, "mainGain")},
    {14, 2, ELteRead::IntegerTimes32, LTE_REQ(3, "divGain")},
    {2, 2, ELteRead::Integer, LTE_REQ(2, "dlFreq")},
    {4, 2, ELteRead::Integer, LTE_REQ(3, "dlFreq")},
};
static_assert(FieldsFit(kContRxCaV1, sizeof(ERfTestCmdContRx_CaMode)), "continuous RX CA table");

constexpr SLteField kRxCommonCfgV1[] = {
    {0, 1, ELteRead::Integer, LTE_REQ(2, "band")},
    {1, 1, ELteRead::Position, LTE_REQ(2, "vcoLnaPortCfgIndex")},
};
static_assert(FieldsFit(kRxCommonCfgV1, sizeof(ERfTestCmdSetRxCommonCfg)), "RX common configuration table");

constexpr SLteField kAfcControl[] = {
    {1, 1, ELteRead::Integer, LTE_REQ(1, "band")},
    {2, 2, ELteRead::Integer, LTE_REQ(1, "ulFrequency")},
    {4, 1, ELteRead::Integer, "cmdIf.response.group1.memberValue.capId"},
    {0, 1, ELteRead::Position, LTE_REQ(1, "duplexMode")},
    {10, 2, ELteRead::DecimalTimes256, LTE_REQ(1, "txPowerValue")},
};
static_assert(FieldsFit(kAfcControl, sizeof(ERfTestCmdAfcControl)), "AFC control table");

// Where a record keeps its carriers: the arrays of frequency, band and bandwidth position (and
// MIMO type, when the record has one), and how many carriers it has room for.
struct SCarrierLayout {
    std::size_t countOffset;
    std::size_t frequencyOffset;
    std::size_t bandOffset;
    std::size_t bandwidthOffset;
    std::size_t mimoOffset;  // 0: no MIMO type
    int capacity;
};

// Reads the count at countPath and carriers 1 to count of group (members bandC<i>, freqC<i>,
// bandwidthC<i>, mimoTypeC<i>). A count beyond the record's room is clamped to it; a negative
// count reads as 0.
template <typename Record>
void FillCarriers(CRequestReader& reader, Record& record, const QString& countPath, int group,
                  const SCarrierLayout& layout)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const int count = ClampCount(reader.Integer(countPath), layout.capacity);
    StoreLe(bytes, sizeof(Record), layout.countOffset, 1, count);
    const QString prefix = QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group);
    for (int i = 1; i <= count; ++i) {
        const std::size_t k = std::size_t(i - 1);
        const QString n = QString::number(i);
        StoreLe(bytes, sizeof(Record), layout.bandOffset + 2 * k, 2, reader.Integer(prefix + QStringLiteral("bandC") + n));
        StoreLe(bytes, sizeof(Record), layout.frequencyOffset + 2 * k, 2,
                reader.Integer(prefix + QStringLiteral("freqC") + n));
        StoreLe(bytes, sizeof(Record), layout.bandwidthOffset + 4 * k, 4,
                reader.Position(prefix + QStringLiteral("bandwidthC") + n));
        if (layout.mimoOffset != 0)
            StoreLe(bytes, sizeof(Record), layout.mimoOffset + 4 * k, 4,
                    std::int64_t(reader.Position(prefix + QStringLiteral("mimoTypeC") + n)) + 2);
    }
}

int LastDigit(const QString& text)
{
    return LteLastDigit(text);
}

// The forced-mode layout shared by the V3 and V5 continuous RX requests; threshold is the first
// two-path route of the generation's gain layout (96 for V3, 512 for V5).
template <typename Record>
void FillForcedV3(CRequestReader& reader, Record& record, int threshold)
{
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const std::size_t size = sizeof(Record);
    const int route = reader.Integer(QStringLiteral(LTE_REQ(1, "route")));
    StoreLe(bytes, size, 8, 2, route);
    StoreLe(bytes, size, 4, 4, reader.Position(QStringLiteral(LTE_REQ(1, "powerMode"))));
    const QString calType = reader.Text(QStringLiteral(LTE_REQ(1, "calType")));
    const bool singlePath = calType != QLatin1String("Simultaneously") && route >= CLteCoreCmdBuilder::kContRxCalTypeRoute;
    const int pathIndex = singlePath ? LastDigit(calType) : 0;
    StoreLe(bytes, size, 10, 1, singlePath ? 1 : 0);
    StoreLe(bytes, size, 11, 1, pathIndex);
    StoreLe(bytes, size, 28, 4, reader.Position(QStringLiteral(LTE_REQ(1, "dlBandwidth"))));
    StoreLe(bytes, size, 26, 2, reader.Integer(QStringLiteral(LTE_REQ(1, "band"))));
    StoreLe(bytes, size, 24, 2, reader.Integer(QStringLiteral(LTE_REQ(1, "freq"))));
    const int elnaMain =
        reader.Text(QStringLiteral(LTE_REQ(1, "elnaModeMain"))).endsWith(QLatin1String("No Bypass")) ? 0 : 1;
    const int elnaDiv =
        reader.Text(QStringLiteral(LTE_REQ(1, "elnaModeDiv"))).endsWith(QLatin1String("No Bypass")) ? 0 : 1;
    const std::int64_t p0m = reader.DecimalTimes(QStringLiteral(LTE_REQ(5, "rfGainP0M")), 32.0, true);
    const std::int64_t p0d = reader.DecimalTimes(QStringLiteral(LTE_REQ(5, "rfGainP0D")), 32.0, true);
    const std::int64_t p1m = reader.DecimalTimes(QStringLiteral(LTE_REQ(5, "rfGainP1M")), 32.0, true);
    const std::int64_t p1d = reader.DecimalTimes(QStringLiteral(LTE_REQ(5, "rfGainP1D")), 32.0, true);
    if (route < threshold) {
        StoreLe(bytes, size, 12, 1, elnaMain);
        StoreLe(bytes, size, 13, 1, elnaDiv);
        StoreLe(bytes, size, 14, 2, p0m);
        StoreLe(bytes, size, 16, 2, p0d);
    } else if (singlePath) {
        StoreLe(bytes, size, 12, 1, elnaMain);
        StoreLe(bytes, size, 13, 1, elnaMain);
        StoreLe(bytes, size, 14, 2, pathIndex != 0 ? p1m : p0m);
        StoreLe(bytes, size, 16, 2, pathIndex != 0 ? p1d : p0d);
    } else {
        for (std::size_t i = 12; i < 16; ++i)
            StoreLe(bytes, size, i, 1, elnaMain);
        StoreLe(bytes, size, 16, 2, p0m);
        StoreLe(bytes, size, 18, 2, p0d);
        StoreLe(bytes, size, 20, 2, p1m);
        StoreLe(bytes, size, 22, 2, p1d);
    }
}

constexpr SCarrierLayout kContRxV2Rx{4, 6, 14, 24, 0, QUIL_LTE_RX_CC_MAX};
constexpr SCarrierLayout kContRxV3Rx{8, 10, 14, 20, 0, QUIL_LTE_RX_CC_MAX_V3};
constexpr SCarrierLayout kContRxV5Rx{8, 10, 18, 28, 44, QUIL_LTE_RX_CC_MAX};
constexpr SCarrierLayout kContRxV5Tx{60, 62, 68, 76, 0, QUIL_LTE_TX_CC_MAX_V5};
constexpr SCarrierLayout kRouteV2Rx{0, 2, 10, 20, 0, QUIL_LTE_RX_CC_MAX};
constexpr SCarrierLayout kRouteV2Tx{36, 38, 42, 48, 0, QUIL_LTE_TX_CC_MAX_V2};
constexpr SCarrierLayout kRouteV5Rx{0, 2, 10, 20, 36, QUIL_LTE_RX_CC_MAX};
constexpr SCarrierLayout kRouteV5Tx{52, 54, 60, 68, 0, QUIL_LTE_TX_CC_MAX_V5};

constexpr bool LayoutFits(const SCarrierLayout& l, std::size_t size)
{
    const std::size_t n = std::size_t(l.capacity);
    return l.countOffset < size && l.frequencyOffset + 2 * n <= size && l.bandOffset + 2 * n <= size &&
           l.bandwidthOffset + 4 * n <= size && (l.mimoOffset == 0 || l.mimoOffset + 4 * n <= size);
}
static_assert(LayoutFits(kContRxV2Rx, sizeof(ERfTestCmdContRxV2)), "layout");
static_assert(LayoutFits(kContRxV3Rx, 28), "the V3 normal mode ends at 28");
static_assert(LayoutFits(kContRxV5Rx, 60) && LayoutFits(kContRxV5Tx, sizeof(ERfTestCmd_StartContRxV5_ReqParam)),
              "layout");
static_assert(LayoutFits(kRouteV2Rx, 36) && LayoutFits(kRouteV2Tx, sizeof(ERfTestCmdGetTxRxRouteInfo)), "layout");
static_assert(LayoutFits(kRouteV5Rx, 52) && LayoutFits(kRouteV5Tx, sizeof(ERfTestCmd_GetTxRxRouteInfoV5_ReqParam)),
              "layout");

const QString kRxCcNum = QStringLiteral(LTE_REQ(2, "rxCcNum"));
const QString kTxCcNum = QStringLiteral(LTE_REQ(2, "txCcNum"));

// The V3 and V5 continuous RX requests: one shape, told apart by the gain layout's route
// threshold and the carrier layouts (V5 adds TX carriers).
template <typename Record>
Record BuildContRxV3Family(QJsonObject page, int threshold, const SCarrierLayout& rx, const SCarrierLayout* tx)
{
    Record record{};
    std::memset(&record, 0, sizeof record);
    CRequestReader reader(std::move(page));
    const bool forced = reader.Boolean(QStringLiteral(LTE_REQ(1, "forcedMode")));
    record.forcedMode = forced ? 1 : 0;
    if (forced) {
        FillForcedV3(reader, record, threshold);
        return record;
    }
    StoreLe(reinterpret_cast<std::uint8_t*>(&record), sizeof record, 4, 4,
            reader.Position(QStringLiteral(LTE_REQ(1, "powerMode"))));
    FillCarriers(reader, record, kRxCcNum, 4, rx);
    if (tx != nullptr)
        FillCarriers(reader, record, kTxCcNum, 3, *tx);
    return record;
}

}  // namespace

void CLteCoreCmdBuilder::LogEntry(const char* function)
{
    LogLteBuilderEntry(function);
}

bool CLteCoreCmdBuilder::ContRxCarriesPathOneGains(int route, const QString& calType, int twoPathRoute)
{
    // As FillForcedV3 lays the gains out: from the two-path route on, both paths' (one path's
    // alone for a single-path CAL type, path 1's for "Partial-On Path 1").
    return route >= twoPathRoute && calType != QLatin1String("Partial-On Path 0");
}

ERfTestCmdContRx CLteCoreCmdBuilder::GetContRxTestCmd(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxTestCmd");
    ERfTestCmdContRx record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kContRxV0);
    return record;
}

ERfTestCmdContRx CLteCoreCmdBuilder::GetContRxTestCmdV1(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxTestCmdV1");
    ERfTestCmdContRx record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kContRxV1);
    return record;
}

ERfTestCmdContRx_CaMode CLteCoreCmdBuilder::GetContRxCaModeTestCmdV1(QJsonObject page,
                                                                     ILteCmdCapability* capability) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxCaModeTestCmdV1");
    ERfTestCmdContRx_CaMode record{};
    CRequestReader reader(std::move(page));
    const int band = reader.Integer(QStringLiteral(LTE_REQ(2, "band")));
    const int offset = capability != nullptr ? capability->GetCaConfigOffset(band) : 0;
    record.caConfig = static_cast<std::uint8_t>(reader.Position(QStringLiteral(LTE_REQ(1, "caConfig"))) + offset);
    FillFields(reader, record, kContRxCaV1);
    return record;
}

ERfTestCmdSetRxCommonCfg CLteCoreCmdBuilder::GetContRxSetRxCommonCfgCmdV1(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxSetRxCommonCfgCmdV1");
    ERfTestCmdSetRxCommonCfg record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kRxCommonCfgV1);
    return record;
}

ERfTestCmdContRxV2 CLteCoreCmdBuilder::GetContRxTestCmdV2(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxTestCmdV2");
    ERfTestCmdContRxV2 record{};
    std::memset(&record, 0, sizeof record);
    CRequestReader reader(std::move(page));
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    const bool forced = reader.Boolean(QStringLiteral(LTE_REQ(1, "forcedMode")));
    record.forcedMode = forced ? 1 : 0;
    if (forced) {
        StoreLe(bytes, sizeof record, 12, 4, reader.Position(QStringLiteral(LTE_REQ(1, "dlBandwidth"))));
        const QString calType = reader.Text(QStringLiteral(LTE_REQ(1, "calType")));
        const bool singlePath = reader.Text(QStringLiteral(LTE_REQ(1, "routeType"))).endsWith(QLatin1String("Type 2")) &&
                                calType != QLatin1String("Simultaneously");
        StoreLe(bytes, sizeof record, 6, 1, singlePath ? 1 : 0);
        StoreLe(bytes, sizeof record, 7, 1, singlePath ? LastDigit(calType) : 0);
        StoreLe(bytes, sizeof record, 10, 2, reader.Integer(QStringLiteral(LTE_REQ(1, "band"))));
        StoreLe(bytes, sizeof record, 8, 2, reader.Integer(QStringLiteral(LTE_REQ(1, "freq"))));
        StoreLe(bytes, sizeof record, 4, 2, reader.Integer(QStringLiteral(LTE_REQ(1, "route"))));
    } else {
        FillCarriers(reader, record, kRxCcNum, 4, kContRxV2Rx);
    }
    return record;
}

ERfTestCmd_StartContRxV3_ReqParam_T CLteCoreCmdBuilder::GetContRxTestCmdV3(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxTestCmdV3");
    return BuildContRxV3Family<ERfTestCmd_StartContRxV3_ReqParam_T>(std::move(page), kContRxTwoPathRouteV3, kContRxV3Rx,
                                                                     nullptr);
}

ERfTestCmd_StartContRxV5_ReqParam CLteCoreCmdBuilder::GetContRxTestCmdV5(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxTestCmdV5");
    return BuildContRxV3Family<ERfTestCmd_StartContRxV5_ReqParam>(std::move(page), kContRxTwoPathRouteV5, kContRxV5Rx,
                                                                   &kContRxV5Tx);
}

ERfTestCmdGetTxRxRouteInfo CLteCoreCmdBuilder::GetContRxCalculateRouteCmdV2(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxCalculateRouteCmdV2");
    ERfTestCmdGetTxRxRouteInfo record{};
    CRequestReader reader(std::move(page));
    FillCarriers(reader, record, kTxCcNum, 3, kRouteV2Tx);
    FillCarriers(reader, record, kRxCcNum, 4, kRouteV2Rx);
    return record;
}

ERfTestCmd_GetTxRxRouteInfoV5_ReqParam CLteCoreCmdBuilder::GetContRxCalculateRouteCmdV5(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetContRxCalculateRouteCmdV5");
    ERfTestCmd_GetTxRxRouteInfoV5_ReqParam record{};
    CRequestReader reader(std::move(page));
    FillCarriers(reader, record, kTxCcNum, 3, kRouteV5Tx);
    FillCarriers(reader, record, kRxCcNum, 4, kRouteV5Rx);
    return record;
}

ERfTestCmdAfcControl CLteCoreCmdBuilder::GetAfcTestCmd(QJsonObject page) const
{
    ERfTestCmdAfcControl record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kAfcControl);
    const bool afc1 = reader.Text(QStringLiteral(LTE_REQ(1, "afcSelect"))) == QLatin1String("AFC1");
    record.afcDac = static_cast<std::int16_t>(
        reader.Integer(afc1 ? QStringLiteral(LTE_REQ(1, "afcdac1")) : QStringLiteral(LTE_REQ(1, "afcdac2"))));
    record.afcDataType = reader.Boolean(QStringLiteral(LTE_REQ(1, "afcDataType"))) ? 1 : 0;
    return record;
}

SLteAfcRecord CLteCoreCmdBuilder::GetAfcCalDataCmd(QJsonObject page) const
{
    SLteAfcRecord record{};
    CRequestReader reader(std::move(page));
    record.initAfcDac = static_cast<std::uint16_t>(reader.Integer(QStringLiteral("cmdIf.response.group1.memberValue.initAfcdac")));
    record.capId = static_cast<std::uint8_t>(reader.Integer(QStringLiteral("cmdIf.response.group1.memberValue.capId")));
    const float slope = static_cast<float>(reader.Decimal(QStringLiteral("cmdIf.response.group1.memberValue.slope")));
    record.slopeInvQ12 = FloatToInvQ12(slope);
    return record;
}

std::uint16_t CLteCoreCmdBuilder::GetTadcMeasureCount(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetTadcMeasureCount");
    CRequestReader reader(std::move(page));
    return static_cast<std::uint16_t>(reader.Integer(QStringLiteral(LTE_REQ(1, "count"))));
}

std::array<std::uint16_t, 8> CLteCoreCmdBuilder::GetTadcCalDataCmd(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetTadcCalDataCmd");
    std::array<std::uint16_t, 8> values{};
    CRequestReader reader(std::move(page));
    for (int i = 0; i < 8; ++i)
        values[std::size_t(i)] = static_cast<std::uint16_t>(
            reader.Integer(QStringLiteral("cmdIf.response.group2.memberValue.adc%1").arg(i)));
    return values;
}

int CLteCoreCmdBuilder::GetTpcCalModeCode(const QString& calMode)
{
    if (calMode.contains(QLatin1String("Filter")) || calMode.contains(QLatin1String("filter")))
        return 2;
    if (calMode.contains(QLatin1String("HRM")) || calMode.contains(QLatin1String("hrm")) ||
        calMode.contains(QLatin1String("Hrm")))
        return 1;
    return 0;
}
