// The transmit requests of generations V0 to V5: PRACH, PUCCH, single tone, SRS and PUSCH.
// Carrier lists are filled carrier by carrier from the carrier's group; a carrier count beyond
// the record's room fills only the carriers the record holds.
#include "Controller/CLteCoreCmdBuilder.h"

#include "Controller/LteRecordFields.h"

namespace {

using R = ELteRead;

constexpr SLteMember kPrachV0[] = {
    {0, 1, R::Integer, "band"},          {2, 2, R::Integer, "ulFrequency"},      {4, 2, R::Integer, "physicalCellId"},
    {6, 2, R::Integer, "afcDac"},        {8, 1, R::Position, "configIndex"},     {10, 2, R::DecimalTimes256, "txPowerValue"},
    {12, 1, R::Position, "txNetwork"},   {14, 1, R::IsFalse, "bypassMprAmpr"},   {13, 1, R::Boolean, "disableCloseLoop"},
};
static_assert(MembersFit(kPrachV0, sizeof(ERfTestCmdPrachTx)), "PRACH table");

constexpr SLteMember kPrachV2[] = {
    {0, 1, R::Integer, "band"},           {2, 2, R::Integer, "ulFrequency"},     {4, 2, R::Integer, "cellId"},
    {6, 2, R::Integer, "afcdac"},         {8, 1, R::Position, "configIndex"},    {10, 2, R::DecimalTimes256, "txPowerValue"},
    {12, 1, R::Position, "networkSelection"}, {13, 1, R::Boolean, "disableCloseLoop"},
    {14, 1, R::IsFalse, "byPassEnableAmpr"},  {16, 2, R::Integer, "txRoute"},   {18, 2, R::RoutePathType, "routePathType"},
};
static_assert(MembersFit(kPrachV2, sizeof(ERfTestCmdPrachTxV2)), "PRACH V2 table");

constexpr SLteMember kPucchV0[] = {
    {0, 1, R::Integer, "band"},         {1, 1, R::Position, "duplex"},        {2, 1, R::Integer, "tddConfig"},
    {3, 1, R::Integer, "tddSfConfig"},  {4, 2, R::Integer, "ulFrequency"},    {6, 2, R::Integer, "physicalCellId"},
    {8, 2, R::Integer, "afcDac"},       {10, 1, R::Position, "ulBandwidth"},  {11, 1, R::Position, "format"},
    {12, 2, R::DecimalTimes256, "txPowerValue"}, {14, 1, R::Position, "txNetwork"},
    {15, 1, R::Boolean, "disableCloseLoop"},     {16, 1, R::IsFalse, "bypassMprAmpr"},
};
static_assert(MembersFit(kPucchV0, sizeof(ERfTestCmdPucchTx)), "PUCCH table");

constexpr SLteMember kPucchV2[] = {
    {0, 1, R::Integer, "band"},         {1, 1, R::Position, "duplexMode"},    {2, 1, R::Integer, "tddConfig"},
    {3, 1, R::Integer, "tddSfConfig"},  {4, 2, R::Integer, "ulFrequency"},    {6, 2, R::Integer, "cellId"},
    {8, 2, R::Integer, "afcdac"},       {10, 1, R::Position, "txBw"},         {11, 1, R::Position, "format"},
    {12, 2, R::DecimalTimes256, "txPowerValue"}, {14, 1, R::Position, "networkSelection"},
    {15, 1, R::Boolean, "disableCloseLoop"},     {16, 1, R::IsFalse, "byPassEnableAmpr"},
    {18, 2, R::Integer, "txRoute"},              {20, 2, R::RoutePathType, "routePathType"},
};
static_assert(MembersFit(kPucchV2, sizeof(ERfTestCmdPucchTxV2)), "PUCCH V2 table");

constexpr SLteMember kSingleToneV0[] = {
    {1, 1, R::Integer, "band"},      {0, 1, R::Position, "duplex"},     {2, 2, R::Integer, "ulFrequency"},
    {8, 2, R::Integer, "afcDac"},    {10, 1, R::Boolean, "afcDataType"}, {15, 1, R::Position, "paGainMode"},
    {12, 2, R::DecimalTimes256, "txPowerValue"}, {4, 1, R::Position, "ulBandwidth"},
};
static_assert(MembersFit(kSingleToneV0, sizeof(ERfTestCmdTpcSingleToneTx)), "single tone table");

constexpr SLteMember kSingleToneV2[] = {
    {0, 2, R::Integer, "band"},       {2, 2, R::Integer, "txRoute"},     {4, 2, R::RoutePathType, "routePathType"},
    {16, 2, R::Integer, "afcdac"},    {36, 4, R::Boolean, "afcDataType"}, {6, 1, R::Integer, "ccNum"},
    {28, 4, R::Position, "pgaMode"},  {32, 2, R::DecimalTimes256, "txPowerValue"},
    {8, 2, R::Integer, "ulFrequency0"}, {20, 4, R::Position, "txBw0"},
};
constexpr SLteMember kSingleToneV2Second[] = {{10, 2, R::Integer, "ulFrequency1"}, {24, 4, R::Position, "txBw1"}};
static_assert(MembersFit(kSingleToneV2, sizeof(ERfTestCmdTpcSingleToneTxV2)) &&
                  MembersFit(kSingleToneV2Second, sizeof(ERfTestCmdTpcSingleToneTxV2)),
              "single tone V2 tables");

// The tone offsets of the V2 list ("-540 kHz" to "540 kHz") in 15 kHz subcarriers, kept as
// 16-bit patterns.
constexpr std::uint32_t kToneOffsets[] = {65500, 65506, 65512, 65518, 65524, 65530, 0, 6, 12, 18, 24, 30, 36};

constexpr SLteMember kSrsV0[] = {
    {0, 1, R::Integer, "band"},        {1, 1, R::Position, "duplex"},          {2, 2, R::Integer, "ulFrequency"},
    {4, 2, R::Integer, "physicalCellId"}, {6, 2, R::Integer, "afcDac"},       {8, 1, R::Integer, "csBandwidthConfig"},
    {10, 2, R::DecimalTimes256, "txPowerValue"}, {12, 1, R::Position, "txNetwork"},
    {13, 1, R::Boolean, "disableCloseLoop"},     {14, 1, R::IsFalse, "bypassMprAmpr"},
};
static_assert(MembersFit(kSrsV0, sizeof(ERfTestCmdSrsTx)), "SRS table");

constexpr SLteMember kSrsCarrier[] = {
    {0, 1, R::Integer, "band"},        {1, 1, R::Position, "duplexMode"},      {2, 2, R::Integer, "ulFrequency"},
    {4, 2, R::Integer, "cellId"},      {6, 1, R::Integer, "tddCsSrsBwCfg"},    {8, 2, R::DecimalTimes256, "txPowerValue"},
    {10, 1, R::Position, "networkSelection"}, {11, 1, R::Boolean, "disableCloseLoop"},
    {12, 1, R::IsFalse, "byPassEnableAmpr"},
};
constexpr SLteMember kSrsCarrierV2Route[] = {{14, 2, R::Integer, "txRoute"}, {16, 2, R::RoutePathType, "routePathType"}};
static_assert(MembersFit(kSrsCarrier, sizeof(ERfTestSrsCarrierV5)) &&
                  MembersFit(kSrsCarrierV2Route, sizeof(ERfTestSrsCarrierV2)),
              "SRS carrier tables");

constexpr SLteMember kCarrierHeader[] = {{0, 1, R::Integer, "txCCNum"}, {2, 2, R::Integer, "afcdac"}};

constexpr SLteMember kPuschV0[] = {
    {0, 1, R::Integer, "band"},         {1, 1, R::Position, "duplex"},        {2, 1, R::Integer, "tddConfig"},
    {3, 1, R::Integer, "tddSfConfig"},  {4, 2, R::Integer, "ulFrequency"},    {6, 2, R::Integer, "physicalCellId"},
    {8, 2, R::Integer, "afcDac"},       {10, 1, R::Position, "ulBandwidth"},  {11, 1, R::Integer, "vrbStart"},
    {12, 1, R::Integer, "vrbLength"},   {13, 1, R::Position, "mcsMode"},      {17, 1, R::Position, "txPowerMode"},
};
constexpr SLteMember kPuschV0Power[] = {
    {14, 2, R::DecimalTimes256, "txPowerValue"}, {16, 1, R::Position, "txNetwork"},
};
constexpr SLteMember kPuschV0Search[] = {{27, 1, R::Boolean, "enableCarrierSearch"}, {28, 2, R::Integer, "dlFrequency"}};
constexpr SLteMember kPuschV0Ampr[] = {{19, 1, R::IsFalse, "bypassMprAmpr"}, {18, 1, R::Boolean, "disableCloseLoop"}};
// The forced PA settings, shared by the V0 record and the V2 carrier (same offsets).
constexpr SLteMember kPuschForced[] = {
    {20, 2, R::DecimalTimes256, "bbBackoff"}, {23, 1, R::Position, "paMode"}, {24, 1, R::Integer, "paVcc"},
    {22, 1, R::Integer, "rfGain"},            {25, 1, R::Integer, "vm0"},     {26, 1, R::Integer, "vm1"},
};
static_assert(MembersFit(kPuschV0, sizeof(ERfTestCmdPuschTx)) && MembersFit(kPuschV0Power, sizeof(ERfTestCmdPuschTx)) &&
                  MembersFit(kPuschV0Search, sizeof(ERfTestCmdPuschTx)) &&
                  MembersFit(kPuschV0Ampr, sizeof(ERfTestCmdPuschTx)) &&
                  MembersFit(kPuschForced, sizeof(ERfTestPuschCarrierV2)),
              "PUSCH tables");

constexpr SLteMember kPuschCarrierV2[] = {
    {0, 1, R::Integer, "band"},         {28, 2, R::Integer, "txRoute"},      {4, 2, R::Integer, "ulFrequency"},
    {8, 1, R::Position, "txBw"},        {6, 2, R::Integer, "cellId"},         {1, 1, R::Position, "duplexMode"},
    {11, 1, R::Position, "mcsMode"},    {2, 1, R::Integer, "tddConfig"},      {3, 1, R::Integer, "tddSfConfig"},
    {36, 2, R::RoutePathType, "routePathType"}, {10, 1, R::Integer, "vrbLength"}, {9, 1, R::Integer, "vrbStart"},
};
constexpr SLteMember kPuschV2PowerMode[] = {{12, 1, R::Position, "txPowerMode"}};
constexpr SLteMember kPuschV2Power[] = {
    {14, 2, R::DecimalTimes256, "txPowerValue"}, {16, 1, R::Position, "networkSelection"},
};
constexpr SLteMember kPuschV2Search[] = {{33, 1, R::Boolean, "enableCsr"}, {34, 2, R::Integer, "dlFrequency"}};
constexpr SLteMember kPuschV2Ampr[] = {{18, 1, R::IsFalse, "byPassEnableAmpr"}, {17, 1, R::Boolean, "disableCloseLoop"}};
constexpr SLteMember kMultiClusterV2[] = {{32, 1, R::Integer, "vrbLength"}, {31, 1, R::Integer, "vrbStart"}};
static_assert(MembersFit(kPuschCarrierV2, sizeof(ERfTestPuschCarrierV2)) &&
                  MembersFit(kPuschV2Power, sizeof(ERfTestPuschCarrierV2)) &&
                  MembersFit(kPuschV2Search, sizeof(ERfTestPuschCarrierV2)) &&
                  MembersFit(kPuschV2Ampr, sizeof(ERfTestPuschCarrierV2)) &&
                  MembersFit(kMultiClusterV2, sizeof(ERfTestPuschCarrierV2)),
              "PUSCH V2 tables");

constexpr SLteMember kPuschCarrierV5[] = {
    {0, 1, R::Integer, "band"},         {4, 2, R::Integer, "ulFrequency"},   {8, 1, R::Position, "txBw"},
    {6, 2, R::Integer, "cellId"},       {1, 1, R::Position, "duplexMode"},   {11, 1, R::Position, "mcsMode"},
    {2, 1, R::Integer, "tddConfig"},    {3, 1, R::Integer, "tddSfConfig"},   {10, 1, R::Integer, "vrbLength"},
    {9, 1, R::Integer, "vrbStart"},     {12, 2, R::DecimalTimes256, "txPowerValue"},
    {14, 1, R::Position, "networkSelection"},
};
constexpr SLteMember kPuschV5Search[] = {{23, 1, R::Boolean, "enableCsr"}, {24, 2, R::Integer, "dlFrequency"}};
constexpr SLteMember kPuschV5Ampr[] = {{16, 1, R::IsFalse, "byPassEnableAmpr"}, {15, 1, R::Boolean, "disableCloseLoop"}};
constexpr SLteMember kMultiClusterV5[] = {{22, 1, R::Integer, "vrbLength"}, {21, 1, R::Integer, "vrbStart"}};
static_assert(MembersFit(kPuschCarrierV5, sizeof(ERfTestPuschCarrierV5)) &&
                  MembersFit(kPuschV5Search, sizeof(ERfTestPuschCarrierV5)) &&
                  MembersFit(kPuschV5Ampr, sizeof(ERfTestPuschCarrierV5)) &&
                  MembersFit(kMultiClusterV5, sizeof(ERfTestPuschCarrierV5)),
              "PUSCH V5 tables");

bool IsTrue(CRequestReader& reader, int group, const char* member)
{
    return reader.Boolean(QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group) + QLatin1String(member));
}

// One PUSCH carrier of V2 from its carrier and power groups.
void FillPuschCarrierV2(CRequestReader& reader, ERfTestCmdPuschTxV2& record, std::size_t base, int carrierGroup,
                        int powerGroup)
{
    FillMembers(reader, record, base, carrierGroup, kPuschCarrierV2);
    FillMembers(reader, record, base, powerGroup, kPuschV2PowerMode);
    if (reinterpret_cast<const std::uint8_t*>(&record)[base + 12] == 0) {
        FillMembers(reader, record, base, powerGroup, kPuschV2Power);
        if (IsTrue(reader, powerGroup, "enableCsr"))
            FillMembers(reader, record, base, powerGroup, kPuschV2Search);
        FillMembers(reader, record, base, powerGroup, kPuschV2Ampr);
    } else {
        FillMembers(reader, record, base, powerGroup, kPuschForced);
    }
}

// A transmit request's start: the builder's entry line, then the record zeroed and filled from
// group 1 by its table.
template <typename Record, std::size_t N>
Record NewTxRecord(const char* function, CRequestReader& reader, const SLteMember (&fields)[N])
{
    LogLteTxEntry(function);
    Record record{};
    FillMembers(reader, record, 0, 1, fields);
    return record;
}

}  // namespace

ERfTestCmdPrachTx CLteCoreCmdBuilder::GetPrachTxTestCmd(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    return NewTxRecord<ERfTestCmdPrachTx>("GetPrachTxTestCmd", reader, kPrachV0);
}

ERfTestCmdPrachTxV2 CLteCoreCmdBuilder::GetPrachTxTestCmdV2(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    return NewTxRecord<ERfTestCmdPrachTxV2>("GetPrachTxTestCmdV2", reader, kPrachV2);
}

ERfTestCmdPucchTx CLteCoreCmdBuilder::GetPucchTxTestCmd(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    return NewTxRecord<ERfTestCmdPucchTx>("GetPucchTxTestCmd", reader, kPucchV0);
}

ERfTestCmdPucchTxV2 CLteCoreCmdBuilder::GetPucchTxTestCmdV2(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    return NewTxRecord<ERfTestCmdPucchTxV2>("GetPucchTxTestCmdV2", reader, kPucchV2);
}

ERfTestCmdTpcSingleToneTx CLteCoreCmdBuilder::GetSingToneTxTestCmd(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    auto record = NewTxRecord<ERfTestCmdTpcSingleToneTx>("GetSingToneTxTestCmd", reader, kSingleToneV0);
    // A signed division: -450 kHz gives -30 subcarriers, -7 kHz gives 0.
    record.ulFrequencyOffset =
        static_cast<std::int16_t>(reader.Integer(QStringLiteral(LTE_REQ(1, "ulFrequencyOffset"))) / 15);
    return record;
}

ERfTestCmdTpcSingleToneTxV2 CLteCoreCmdBuilder::GetSingToneTxTestCmdV2(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    auto record = NewTxRecord<ERfTestCmdTpcSingleToneTxV2>("GetSingToneTxTestCmdV2", reader, kSingleToneV2);
    const int p = reader.Position(QStringLiteral(LTE_REQ(1, "toneOffset")));
    // A text the list does not offer has no offset: 0.
    record.toneOffset = p >= 0 && p < int(sizeof kToneOffsets / sizeof kToneOffsets[0]) ? kToneOffsets[p] : 0;
    if (record.cc_num == 2)
        FillMembers(reader, record, 0, 1, kSingleToneV2Second);
    return record;
}

ERfTestCmdSrsTx CLteCoreCmdBuilder::GetSrsTxTestCmd(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    return NewTxRecord<ERfTestCmdSrsTx>("GetSrsTxTestCmd", reader, kSrsV0);
}

ERfTestCmdSrsTxV2 CLteCoreCmdBuilder::GetSrsTxTestCmdV2(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    auto record = NewTxRecord<ERfTestCmdSrsTxV2>("GetSrxTxTestCmdV2", reader, kCarrierHeader);
    const int groups[2] = {2, 4};
    for (int c = 0; c < 2 && (c == 0 || record.txCcNum == 2); ++c) {
        const std::size_t base = offsetof(ERfTestCmdSrsTxV2, carrier) + std::size_t(c) * sizeof(ERfTestSrsCarrierV2);
        FillMembers(reader, record, base, groups[c], kSrsCarrier);
        FillMembers(reader, record, base, groups[c], kSrsCarrierV2Route);
    }
    return record;
}

ERfTestCmd_StartSrsTxCaV5_ReqParam CLteCoreCmdBuilder::GetSrsTxTestCmdV5(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    auto record = NewTxRecord<ERfTestCmd_StartSrsTxCaV5_ReqParam>("GetSrsTxTestCmdV5", reader, kCarrierHeader);
    const int groups[3] = {2, 4, 5};
    for (int c = 0; c < ClampCount(record.txCcNum, 3); ++c)
        FillMembers(reader, record, offsetof(ERfTestCmd_StartSrsTxCaV5_ReqParam, carrier) + std::size_t(c) * 16,
                    groups[c], kSrsCarrier);
    if (record.txCcNum == 1)
        record.carrier[0].txRoute = static_cast<std::uint16_t>(reader.Integer(QStringLiteral(LTE_REQ(2, "txRoute"))));
    return record;
}

ERfTestCmdPuschTx CLteCoreCmdBuilder::GetPuschTxTestCmd(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    auto record = NewTxRecord<ERfTestCmdPuschTx>("GetPuschTxTestCmd", reader, kPuschV0);
    if (record.txPowerMode == 0) {
        FillMembers(reader, record, 0, 1, kPuschV0Power);
        if (IsTrue(reader, 1, "enableCarrierSearch"))
            FillMembers(reader, record, 0, 1, kPuschV0Search);
        FillMembers(reader, record, 0, 1, kPuschV0Ampr);
    } else {
        FillMembers(reader, record, 0, 1, kPuschForced);
    }
    return record;
}

ERfTestCmdPuschTxV2 CLteCoreCmdBuilder::GetPuschTxTestCmdV2(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    auto record = NewTxRecord<ERfTestCmdPuschTxV2>("GetPuschTxTestCmdV2", reader, kCarrierHeader);
    const std::size_t first = offsetof(ERfTestCmdPuschTxV2, carrier);
    FillPuschCarrierV2(reader, record, first, 2, 3);
    if (record.txCcNum == 1 && IsTrue(reader, 4, "enableMultiCluster")) {
        record.carrier[0].enableMultiCluster = 1;
        FillMembers(reader, record, first, 4, kMultiClusterV2);
    }
    if (record.txCcNum == 2)
        FillPuschCarrierV2(reader, record, first + sizeof(ERfTestPuschCarrierV2), 6, 7);
    return record;
}

ERfTestCmd_StartPuschTxCaV5_ReqParam CLteCoreCmdBuilder::GetPuschTxTestCmdV5(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    auto record = NewTxRecord<ERfTestCmd_StartPuschTxCaV5_ReqParam>("GetPuschTxTestCmdV5", reader, kCarrierHeader);
    const int groups[3] = {2, 5, 6};
    const std::size_t first = offsetof(ERfTestCmd_StartPuschTxCaV5_ReqParam, carrier);
    for (int c = 0; c < ClampCount(record.txCcNum, 3); ++c) {
        const std::size_t base = first + std::size_t(c) * sizeof(ERfTestPuschCarrierV5);
        FillMembers(reader, record, base, groups[c], kPuschCarrierV5);
        if (IsTrue(reader, groups[c], "enableCsr"))
            FillMembers(reader, record, base, groups[c], kPuschV5Search);
        FillMembers(reader, record, base, groups[c], kPuschV5Ampr);
    }
    if (record.txCcNum == 1) {
        record.carrier[0].txRoute = static_cast<std::uint16_t>(reader.Integer(QStringLiteral(LTE_REQ(2, "txRoute"))));
        if (IsTrue(reader, 3, "enableMultiCluster")) {
            record.carrier[0].enableMultiCluster = 1;
            FillMembers(reader, record, first, 3, kMultiClusterV5);
        }
    }
    return record;
}

ERfTestCmdDpdEnable CLteCoreCmdBuilder::GetDpdEnableCmd(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    ERfTestCmdDpdEnable record{};
    record.type = 48;
    record.enableDpd = reader.Boolean(QStringLiteral(LTE_REQ(1, "enableDpd"))) ? 1 : 0;
    return record;
}

ERfTestCmdCim3Enable CLteCoreCmdBuilder::GetCim3EnableCmd(QJsonObject page) const
{
    LogEntry("CLteCoreCmdBuilder::GetCim3EnableCmd");
    CRequestReader reader(std::move(page));
    ERfTestCmdCim3Enable record{};
    record.type = 48;
    record.enable = reader.Boolean(QStringLiteral(LTE_REQ(1, "enableCim3"))) ? 1 : 0;
    return record;
}

ERfTestCmdEtSetting CLteCoreCmdBuilder::GetEtSettingCmd(QJsonObject page) const
{
    CRequestReader reader(std::move(page));
    ERfTestCmdEtSetting record{};
    record.type = 48;
    if (!reader.Boolean(QStringLiteral(LTE_REQ(1, "enableEt")))) {
        record.etMode = 1;
        return record;
    }
    const QString mode = reader.Text(QStringLiteral(LTE_REQ(2, "etMode")));
    if (mode == QLatin1String("Force ET Mode")) {
        record.etMode = 2;
        record.laGain = static_cast<std::uint16_t>(reader.Position(QStringLiteral(LTE_REQ(2, "laGain"))));
        record.laDac = static_cast<std::uint16_t>(reader.Integer(QStringLiteral(LTE_REQ(2, "laDac"))));
        record.lfpDac = static_cast<std::uint16_t>(reader.Integer(QStringLiteral(LTE_REQ(2, "lfpDac"))));
        record.hfpDac = static_cast<std::uint16_t>(reader.Integer(QStringLiteral(LTE_REQ(2, "hfpDac"))));
    }
    return record;
}
