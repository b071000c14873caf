// The mixed RX (RSRP and RSRQ) requests of generations V0 to V5.
#include "Controller/CLteCoreCmdBuilder.h"

#include "Controller/LteRecordFields.h"

namespace {

using R = ELteRead;

// The V0 request reads the members the V0 page model has: the duplex and measurement
// bandwidth in group 3, the UL bandwidth (byte 12, as V1 sends it) in group 1.
constexpr SLteField kMixRxV0[] = {
    {4, 2, R::Integer, LTE_REQ(1, "afcDac")},          {6, 2, R::Integer, LTE_REQ(3, "dlFreq")},
    {10, 1, R::Integer, LTE_REQ(3, "tddConfig")},      {11, 1, R::Integer, LTE_REQ(3, "tddSfConfig")},
    {0, 1, R::Position, LTE_REQ(1, "txRxMode")},       {8, 1, R::Integer, LTE_REQ(1, "band")},
    {9, 1, R::Position, LTE_REQ(3, "duplex")},         {12, 1, R::Position, LTE_REQ(1, "ulBandwidth")},
    {2, 1, R::Position, LTE_REQ(3, "measureBandwidth")}, {1, 1, R::Integer, LTE_REQ(3, "measureCount")},
};
static_assert(FieldsFit(kMixRxV0, sizeof(ERfTestCmdMixRx)), "mixed RX V0 table");

constexpr SLteField kMixRxV1[] = {
    {4, 2, R::Integer, LTE_REQ(4, "afcDac")},        {6, 2, R::Integer, LTE_REQ(2, "dlFreq")},
    {10, 1, R::Integer, LTE_REQ(2, "tddConfig")},    {11, 1, R::Integer, LTE_REQ(2, "tddSfConfig")},
    {0, 1, R::Position, LTE_REQ(4, "txRxMode")},     {8, 1, R::Integer, LTE_REQ(2, "band")},
    {9, 1, R::Position, LTE_REQ(2, "duplexMode")},   {12, 1, R::Position, LTE_REQ(4, "ulBandwidth")},
    {2, 1, R::Position, LTE_REQ(2, "dlBandwidth")},  {1, 1, R::Integer, LTE_REQ(2, "measureCount")},
};
static_assert(FieldsFit(kMixRxV1, sizeof(ERfTestCmdMixRx)), "mixed RX V1 table");

constexpr SLteField kMixRxCaV1[] = {
    {8, 2, R::Integer, LTE_REQ(2, "dlFreq")},        {10, 2, R::Integer, LTE_REQ(3, "dlFreq")},
    {6, 2, R::Integer, LTE_REQ(4, "afcDac")},        {15, 1, R::Integer, LTE_REQ(2, "tddConfig")},
    {16, 1, R::Integer, LTE_REQ(3, "tddConfig")},    {17, 1, R::Integer, LTE_REQ(2, "tddSfConfig")},
    {18, 1, R::Integer, LTE_REQ(3, "tddSfConfig")},  {12, 1, R::Integer, LTE_REQ(2, "band")},
    {0, 1, R::Position, LTE_REQ(4, "txRxMode")},     {14, 1, R::Position, LTE_REQ(2, "duplexMode")},
    {19, 1, R::Position, LTE_REQ(4, "ulBandwidth")}, {3, 1, R::Position, LTE_REQ(2, "dlBandwidth")},
    {4, 1, R::Position, LTE_REQ(3, "dlBandwidth")},  {1, 1, R::Integer, LTE_REQ(2, "measureCount")},
    {2, 1, R::Integer, LTE_REQ(3, "measureCount")},
};
static_assert(FieldsFit(kMixRxCaV1, sizeof(ERfTestCmdMixRx_CaMode)), "mixed RX CA table");

constexpr SLteField kMixRxV2[] = {
    {6, 2, R::Integer, LTE_REQ(1, "freq")},           {10, 1, R::Integer, LTE_REQ(1, "tddConfig")},
    {11, 1, R::Integer, LTE_REQ(1, "tddSfConfig")},   {8, 1, R::Integer, LTE_REQ(1, "band")},
    {12, 1, R::Position, LTE_REQ(1, "ulBandwidth")},  {4, 1, R::Position, LTE_REQ(1, "measureBandwidth")},
    {15, 1, R::Integer, LTE_REQ(1, "route")},         {3, 1, R::Integer, LTE_REQ(1, "measureCount")},
};
static_assert(FieldsFit(kMixRxV2, sizeof(ERfTestCmdMixRx_CaMode_V2)), "mixed RX V2 table");

// V5: the two layouts by command mode, and the UL part of each (TX/RX mode position 1 only).
constexpr SLteField kMixRxV5Normal[] = {
    {3, 1, R::Position, LTE_REQ(2, "mimo")},          {4, 1, R::Integer, LTE_REQ(1, "measureCount")},
    {6, 2, R::Integer, LTE_REQ(1, "freq")},           {8, 1, R::Integer, LTE_REQ(1, "band")},
    {9, 1, R::Position, LTE_REQ(1, "duplex")},        {10, 1, R::Integer, LTE_REQ(1, "tddConfig")},
    {11, 1, R::Integer, LTE_REQ(1, "tddSfConfig")},   {12, 1, R::Position, LTE_REQ(1, "measureBandwidth")},
};
constexpr SLteField kMixRxV5Force[] = {
    {3, 1, R::Integer, LTE_REQ(1, "measureCount")},   {4, 2, R::Integer, LTE_REQ(1, "freq")},
    {6, 1, R::Integer, LTE_REQ(1, "band")},           {7, 1, R::Position, LTE_REQ(1, "duplex")},
    {8, 1, R::Integer, LTE_REQ(1, "tddConfig")},      {9, 1, R::Integer, LTE_REQ(1, "tddSfConfig")},
    {10, 1, R::Position, LTE_REQ(1, "measureBandwidth")}, {12, 2, R::Integer, LTE_REQ(1, "route")},
    {14, 1, R::Position, LTE_REQ(1, "lpmHpmConfig")},
};
constexpr SLteMember kMixRxV5Ul[] = {
    {0, 2, R::Integer, "ulFrequency"}, {2, 2, R::DecimalTimes256, "txPowerValue"}, {4, 1, R::Integer, "vrbStart"},
    {5, 1, R::Integer, "vrbLength"},   {6, 1, R::Position, "mcs"},
};
static_assert(FieldsFit(kMixRxV5Normal, sizeof(ERFTestCmd_StartMixRxCaV5_ReqParam)) &&
                  FieldsFit(kMixRxV5Force, sizeof(ERFTestCmd_StartMixRxCaV5_ReqParam)) &&
                  MembersFit(kMixRxV5Ul, sizeof(ERFTestCmd_StartMixRxCaV5_ReqParam) - 16),
              "mixed RX V5 tables");

// The UL part of V0 and V1 at base (16 in the normal request, 22 in the CA request): TX/RX mode
// 1 sends frequency and power, 2 also the resource blocks and MCS, other modes nothing.
constexpr SLteMember kMixRxUl[] = {{0, 2, R::Integer, "ulFreq"}, {2, 2, R::Integer, "txPower"}};
constexpr SLteMember kMixRxUlBlocks[] = {
    {4, 1, R::Integer, "vrbStart"}, {5, 1, R::Integer, "vrbLength"}, {6, 1, R::Position, "mcs"}};

template <typename Record>
void FillMixRxUl(CRequestReader& reader, Record& record, int mode, std::size_t base, int group)
{
    if (mode == 1 || mode == 2)
        FillMembers(reader, record, base, group, kMixRxUl);
    if (mode == 2)
        FillMembers(reader, record, base, group, kMixRxUlBlocks);
}

// Antennas of V0 and V1 by position of "Ant0", "Ant1", "Both".
void ReadAntennas(CRequestReader& reader, const QString& path, std::uint8_t* main, std::uint8_t* div)
{
    const int p = reader.Position(path);
    *main = p == 0 || p == 2 ? 1 : 0;
    *div = p == 1 || p == 2 ? 1 : 0;
}

}  // namespace

ERfTestCmdMixRx CLteCoreCmdBuilder::GetMixRxCmd(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetMixRxCmd");
    ERfTestCmdMixRx record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kMixRxV0);
    FillMixRxUl(reader, record, static_cast<std::int8_t>(record.txRxMode), 16, 2);
    ReadAntennas(reader, QStringLiteral(LTE_REQ(1, "rxPath")), &record.rxMain, &record.rxDiv);
    return record;
}

ERfTestCmdMixRx CLteCoreCmdBuilder::GetMixRxNormalModeCmdV1(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetMixRxNormalModeCmdV1");
    ERfTestCmdMixRx record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kMixRxV1);
    FillMixRxUl(reader, record, static_cast<std::int8_t>(record.txRxMode), 16, 4);
    ReadAntennas(reader, QStringLiteral(LTE_REQ(4, "rxPath")), &record.rxMain, &record.rxDiv);
    return record;
}

ERfTestCmdMixRx_CaMode CLteCoreCmdBuilder::GetMixRxCaModeCmdV1(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetMixRxCaModeCmdV1");
    ERfTestCmdMixRx_CaMode record{};
    CRequestReader reader(std::move(page));
    FillFields(reader, record, kMixRxCaV1);
    // The secondary band the page lists for the chosen CA configuration.
    const QString caConfig = reader.Text(QStringLiteral(LTE_REQ(1, "caConfig")));
    record.sccBand = static_cast<std::uint8_t>(
        reader.Integer(QStringLiteral("cmdIf.request.group3.memberProperty.band.trait.valuePair.") + caConfig));
    FillMixRxUl(reader, record, static_cast<std::int8_t>(record.txRxMode), 22, 4);
    ReadAntennas(reader, QStringLiteral(LTE_REQ(4, "rxPath")), &record.rxMain, &record.rxDiv);
    return record;
}

ERfTestCmdMixRx_CaMode_V2 CLteCoreCmdBuilder::GetMixRxTestCmdV2(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetMixRxTestCmdV2");
    ERfTestCmdMixRx_CaMode_V2 record{};
    CRequestReader reader(std::move(page));
    record.ccCount = 1;
    FillFields(reader, record, kMixRxV2);
    record.txOn = reader.Text(QStringLiteral(LTE_REQ(1, "txRxMode"))) == QLatin1String("DL RX") ? 0 : 1;
    record.fdd = reader.Text(QStringLiteral(LTE_REQ(1, "duplex"))) == QLatin1String("TDD") ? 0 : 1;
    const QString rxPath = reader.Text(QStringLiteral(LTE_REQ(1, "rxPath")));
    const bool both = rxPath == QLatin1String("Both");
    record.rxMain = both || rxPath == QLatin1String("Ant0") ? 1 : 0;
    record.rxDiv = both || rxPath == QLatin1String("Ant1") ? 1 : 0;
    return record;
}

ERfTestCmdMixRx_CaMode_V3 CLteCoreCmdBuilder::ToMixRxTestCmdV3(const ERfTestCmdMixRx_CaMode_V2& v2)
{
    ERfTestCmdMixRx_CaMode_V3 record{};
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(&v2);
    record.bytes[0] = bytes[0];
    for (int i = 2; i < 18; ++i)
        record.bytes[i] = bytes[i];
    return record;
}

ERFTestCmd_StartMixRxCaV5_ReqParam CLteCoreCmdBuilder::GetMixRxTestCmdV5(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetMixRxTestCmdV5");
    ERFTestCmd_StartMixRxCaV5_ReqParam record{};
    CRequestReader reader(std::move(page));
    const int mode = reader.Position(QStringLiteral(LTE_REQ(2, "cmdMode")));
    const int txRxMode = reader.Position(QStringLiteral(LTE_REQ(1, "txRxMode")));
    record.cmdMode = static_cast<std::uint8_t>(mode);
    record.txRxMode = static_cast<std::uint8_t>(txRxMode);
    if (mode == 0)
        FillFields(reader, record, kMixRxV5Normal);
    else
        FillFields(reader, record, kMixRxV5Force);
    if (txRxMode == 1)
        FillMembers(reader, record, mode == 0 ? 14 : 16, 1, kMixRxV5Ul);
    return record;
}
