/*
 * Turns the JSON behind a bench page into C2K test requests and calibration records. A page keeps
 * its values in numbered groups under cmdIf or calDataIf, mainly as text; small path helpers name
 * one member, and a CRequestReader fetches it as an integer, a real or a position in its offered
 * list. Test request builders such as GetRxTestCmd start from a zeroed struct and return it by
 * value. The GetUpdated methods instead write into records the caller already holds, so whatever
 * the page does not show stays as it was. Where the page itself picks the temperature or table
 * slot, that index is checked first and false is returned before anything is written.
 */
#include "Controller/CC2kCoreCmdBuilder.h"

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <type_traits>

#include <QJsonArray>

#include "Controller/C2kLogging.h"
#include "framework/model/CRequestReader.h"
#include "framework/model/InverseSlope.h"
#include "framework/model/JsonModelPath.h"

namespace {

// Group 1 and "band" give cmdIf.request.group1.memberValue.band. The member is appended after
// arg() has run, so nothing in its name can be taken for a placeholder.
QString C2kCmdRequest(int group, const char* member)
{
    return QStringLiteral("cmdIf.request.group%1.memberValue.").arg(group) + QLatin1String(member);
}

// Not just for results: the builders below also take request fields from here, such as capId,
// bsiData, mipiData and bpiData, because the page keeps those values in its response groups.
QString C2kCmdResponse(int group, const char* member)
{
    return QStringLiteral("cmdIf.response.group%1.memberValue.").arg(group) + QLatin1String(member);
}

// Settings of a calibration page, such as band, rfMode or the chosen temperature index; the tables
// themselves are reached through C2kCalData.
QString C2kCalConfig(int group, const QString& member)
{
    return QStringLiteral("calDataIf.config.group%1.memberValue.").arg(group) + member;
}

QString C2kCalData(int group, const QString& member)
{
    return QStringLiteral("calDataIf.data.group%1.memberValue.").arg(group) + member;
}

// Element k of the array at path as text (beyond its end: empty).
QString C2kArrayText(CRequestReader& reader, const QString& path, int k)
{
    // A path that is missing or holds something other than an array gives an empty array here, so
    // every element then reads as empty text.
    const QJsonArray array = reader.Value(path).toArray();
    return k < array.size() ? array.at(k).toString() : QString();
}

// A member of a table object read with a missing one as 0.
int C2kObjectInteger(const QJsonObject& object, const QString& member)
{
    // The member has to hold text: "12" gives 12, while a bare JSON number or a text that does not
    // parse gives 0.
    return GetJsonValueByPathConst(object, member).toString().toInt();
}

// A test request field read from a member of its request group: a 32-bit integer (the text, or
// its position in the offered list) or a real.
enum class EC2kRead { Integer, Position, Decimal };

// One row of a request table. The read kind decides which of the two member pointers is set; the
// other is null and must not be used.
template <typename Cmd>
struct SC2kMember {
    EC2kRead read;
    const char* member;
    std::int32_t Cmd::*integer;  // Integer and Position
    double Cmd::*decimal;        // Decimal
};

// Build table rows with this function and the two after it rather than by hand: they keep the read
// kind and the pointer that is set in step, which C2kRequestCmd relies on without checking.
template <typename Cmd>
constexpr SC2kMember<Cmd> C2kReadInteger(const char* member, std::int32_t Cmd::*field)
{
    return {EC2kRead::Integer, member, field, nullptr};
}

template <typename Cmd>
constexpr SC2kMember<Cmd> C2kReadPosition(const char* member, std::int32_t Cmd::*field)
{
    return {EC2kRead::Position, member, field, nullptr};
}

template <typename Cmd>
constexpr SC2kMember<Cmd> C2kReadDecimal(const char* member, double Cmd::*field)
{
    return {EC2kRead::Decimal, member, nullptr, field};
}

// A zeroed test request with the members of its table read from the request group.
template <typename Cmd, std::size_t N>
Cmd C2kRequestCmd(CRequestReader& r, int group, const SC2kMember<Cmd> (&members)[N])
{
    // Cmd has to be a plain struct, since it is cleared as raw bytes. Clearing first means that a
    // field the table does not name, and any padding, goes out as 0.
    Cmd cmd;
    std::memset(&cmd, 0, sizeof cmd);
    for (const SC2kMember<Cmd>& m : members) {
        const QString path = C2kCmdRequest(group, m.member);
        // The kind is tested before either pointer is used, because a Decimal row has a null
        // integer pointer and the other two kinds a null decimal one.
        if (m.read == EC2kRead::Decimal)
            cmd.*m.decimal = r.Decimal(path);
        else
            cmd.*m.integer = m.read == EC2kRead::Position ? r.Position(path) : r.Integer(path);
    }
    return cmd;
}

}  // namespace

int CC2kCoreCmdBuilder::GetUiIndexByMemberValue(QJsonObject& model, const QString& memberValuePath)
{
    // The leading :: reaches the free function of the same name; without it the name would find
    // this two-argument member instead.
    return ::GetUiIndexByMemberValue(model, memberValuePath, true);
}

// All fields come from request group 1. Fields chosen from a list are stored as the position of
// the choice, not its text, so the order of the page's lists is part of the request format.
C2kTestCmdRx CC2kCoreCmdBuilder::GetRxTestCmd(QJsonObject request) const
{
    qCDebug(lcC2kModels).noquote() << "CC2kCoreCmdBuilder::GetRxTestCmd";
    CRequestReader r(std::move(request));
    C2kTestCmdRx cmd;
    std::memset(&cmd, 0, sizeof cmd);
    cmd.band = r.Integer(C2kCmdRequest(1, "band"));
    cmd.channelNumber = r.Integer(C2kCmdRequest(1, "channelNumber"));
    cmd.rfMode = r.Position(C2kCmdRequest(1, "rfMode"));
    cmd.rxPath = r.Position(C2kCmdRequest(1, "rxPath"));
    cmd.ctrlMode = r.Position(C2kCmdRequest(1, "ctrlMode"));
    cmd.powerMode = r.Position(C2kCmdRequest(1, "powerMode"));
    cmd.lnaMode = r.Position(C2kCmdRequest(1, "lnaMode"));
    cmd.rxLevel = r.Integer(C2kCmdRequest(1, "rxLevel"));
    // A position of -1 for an absent member becomes 255 in this 8-bit field, while the 32-bit
    // fields above keep it as -1.
    cmd.agcFsm = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(1, "agcFsm")));
    cmd.pgaIndex = static_cast<std::uint8_t>(r.Integer(C2kCmdRequest(1, "pgaIndex")));
    // A bit is fixed for any index but 0, an absent member's -1 included.
    const struct {
        // The four choices are packed into fixBits, which starts at 0 from the memset. With
        // digDcBit and rfGainBit at index 1 and the other two at 0, the result is 8 | 1 = 9.
        const char* member;
        std::uint8_t bit;
    } bits[] = {{"digDcBit", 8}, {"digGainBit", 4}, {"rfDcBit", 2}, {"rfGainBit", 1}};
    for (const auto& b : bits) {
        if (r.Position(C2kCmdRequest(1, b.member)) != 0)
            cmd.fixBits = static_cast<std::uint8_t>(cmd.fixBits | b.bit);
    }
    cmd.digitalGain = static_cast<std::int32_t>(r.DecimalTimes(C2kCmdRequest(1, "digitalGain"), 32.0));
    return cmd;
}

// Group 1 describes the carrier and channel, group 2 the PA and power settings. ctrlMode is read
// from group 2 here, whereas GetRxTestCmd finds its own in group 1.
C2kTestCmdTx CC2kCoreCmdBuilder::GetTxTestCmd(QJsonObject request) const
{
    qCDebug(lcC2kModels).noquote() << " ---- GetTxTestCmd";
    CRequestReader r(std::move(request));
    C2kTestCmdTx cmd;
    std::memset(&cmd, 0, sizeof cmd);
    cmd.band = r.Integer(C2kCmdRequest(1, "band"));
    cmd.ulFrequency = r.Integer(C2kCmdRequest(1, "ulFrequency"));
    cmd.rfMode = r.Position(C2kCmdRequest(1, "rfMode"));
    cmd.channelType = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(1, "channelType")));
    cmd.radioConfig = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(1, "radioConfig")));
    // The page's member name starts with a digit, which a C++ name cannot, so the field and the
    // member are spelled differently.
    cmd.channelType1x = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(1, "1xChannelType")));
    cmd.rate = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(1, "rate")));
    cmd.txPreamble = static_cast<std::uint16_t>(r.Position(C2kCmdRequest(1, "txPreamble")));
    cmd.sigType = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(1, "sigType")));
    cmd.freqOffsetHz = r.Integer(C2kCmdRequest(1, "freqOffsetHz"));
    cmd.ctrlMode = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(2, "ctrlMode")));
    cmd.paType = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(2, "paType")));
    cmd.paMode = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(2, "paMode")));
    cmd.paLevelIndex = static_cast<std::uint8_t>(r.Position(C2kCmdRequest(2, "paLevelIndex")));
    // The casts keep the low bits of what was typed, 8 for vm0 and vm1 and 16 for dc2dc: 300 in
    // vm0 is stored as 44.
    cmd.vm0 = static_cast<std::uint8_t>(r.Integer(C2kCmdRequest(2, "vm0")));
    cmd.vm1 = static_cast<std::uint8_t>(r.Integer(C2kCmdRequest(2, "vm1")));
    cmd.dc2dc = static_cast<std::uint16_t>(r.Integer(C2kCmdRequest(2, "dc2dc")));
    cmd.antennaPower = r.Decimal(C2kCmdRequest(2, "antennaPower"));
    cmd.txPowerValue = r.Decimal(C2kCmdRequest(2, "txPowerValue"));
    cmd.paGain = r.Decimal(C2kCmdRequest(2, "paGain"));
    cmd.couplerLoss = r.Decimal(C2kCmdRequest(2, "couplerLoss"));
    cmd.startAntennaPower = r.Decimal(C2kCmdRequest(2, "startAntennaPower"));
    cmd.stopAntennaPower = r.Decimal(C2kCmdRequest(2, "stopAntennaPower"));
    cmd.step = r.Decimal(C2kCmdRequest(2, "step"));
    cmd.stepHoldTime = r.Integer(C2kCmdRequest(2, "stepHoldTime"));
    cmd.pdLoopEnable = r.Boolean(C2kCmdRequest(2, "pdLoopEnable")) ? 1 : 0;
    return cmd;
}

C2kTestCmdAfc CC2kCoreCmdBuilder::GetAfcTestCmd(QJsonObject request) const
{
    CRequestReader r(std::move(request));
    using C = C2kTestCmdAfc;
    // Built once and shared by later calls; it holds just names and member pointers, so no request
    // leaves anything behind in it.
    static const SC2kMember<C> kMembers[] = {
        C2kReadInteger("band", &C::band),          C2kReadInteger("ulFrequency", &C::ulFrequency),
        C2kReadInteger("freqOffset", &C::freqOffset), C2kReadPosition("rfMode", &C::rfMode),
        C2kReadDecimal("txPowerValue", &C::txPowerValue), C2kReadDecimal("paGain", &C::paGain),
    };
    // The table covers the members with a fixed place in request group 1. The DAC value and capId
    // are read separately below: the name of the first depends on afcSelect, and the second sits
    // in a response group.
    C2kTestCmdAfc cmd = C2kRequestCmd(r, 1, kMembers);
    // Only the exact "AFC1" takes DAC1.
    const bool first = r.Text(C2kCmdRequest(1, "afcSelect")) == QLatin1String("AFC1");
    cmd.afcDac = r.Integer(C2kCmdRequest(1, first ? "afcdac1" : "afcdac2"));
    cmd.capId = r.Integer(C2kCmdResponse(1, "capId"));
    return cmd;
}

C2kTestCmdNsft CC2kCoreCmdBuilder::GetNsftTestCmd(QJsonObject request) const
{
    CRequestReader r(std::move(request));
    using C = C2kTestCmdNsft;
    // radioConfig is read as an integer here, whereas GetTxTestCmd stores the list position for
    // its field of that name, so the two values are not interchangeable.
    static const SC2kMember<C> kMembers[] = {
        C2kReadInteger("band", &C::band),          C2kReadInteger("ulFrequency", &C::ulFrequency),
        C2kReadDecimal("txPowerValue", &C::txPowerValue), C2kReadInteger("walshCode", &C::walshCode),
        C2kReadInteger("radioConfig", &C::radioConfig),   C2kReadInteger("testFrames", &C::testFrames),
    };
    return C2kRequestCmd(r, 1, kMembers);
}

C2kTestCmdDumpIq CC2kCoreCmdBuilder::GetDumpIqCmd(QJsonObject request) const
{
    CRequestReader r(std::move(request));
    using C = C2kTestCmdDumpIq;
    static const SC2kMember<C> kMembers[] = {
        C2kReadPosition("rfMode", &C::rfMode),       C2kReadPosition("rxPath", &C::rxPath),
        C2kReadInteger("dumpNode", &C::dumpNode),    C2kReadInteger("iqNum", &C::iqNum),
        C2kReadPosition("txDumpSel", &C::txDumpSel), C2kReadInteger("txNodeSel", &C::txNodeSel),
        C2kReadPosition("txkDumpSel", &C::txkDumpSel), C2kReadInteger("txkNodeSel", &C::txkNodeSel),
    };
    // These members live in request group 5, not group 1 as in the AFC and NSFT requests. The
    // names are looked up in the group passed here, so the number and the table have to change
    // together.
    return C2kRequestCmd(r, 5, kMembers);
}

// Fills the caller's struct in place and clears nothing first: a field not assigned below keeps
// what the caller had in it. The pointer is used unchecked, so it must not be null.
void CC2kCoreCmdBuilder::GetFhcConfigCmd(QJsonObject request, C2kTestFhcConfig* into) const
{
    CRequestReader r(std::move(request));
    into->band = r.Integer(C2kCalConfig(1, QStringLiteral("band")));
    into->rfMode = r.Position(C2kCalConfig(1, QStringLiteral("rfMode")));
    into->stepLength = r.Integer(C2kCalConfig(1, QStringLiteral("stepLength")));
    into->retuneLength = r.Integer(C2kCalConfig(1, QStringLiteral("retuneLength")));
    into->rxDelay = r.Integer(C2kCalConfig(1, QStringLiteral("rxDelay")));
    // The count is kept among the calibration data, although the fields around it are settings. It
    // is taken as read, without the fallback to an earlier count that C2kLevelCount gives the
    // record readers.
    into->paControlLevel = r.Integer(C2kCalData(1, QStringLiteral("paControlLevel")));
    for (int i = 0; i < 8; ++i) {
        // The level number is the suffix of the member name, while each quantity has a group of
        // its own: level 3 reads paMode3 in group 2, pRf3 in group 3 and couplerLoss3 in group 12.
        const QString n = QString::number(i);
        C2kTxPaLevel& level = into->paLevel[i];
        level.paMode = static_cast<std::uint8_t>(r.Position(C2kCalData(2, QStringLiteral("paMode") + n)));
        // The field holds whole units, so a text of 23.9 is stored as 23.
        level.pRf = static_cast<std::int16_t>(CRequestReader::Truncate(r.Decimal(C2kCalData(3, QStringLiteral("pRf") + n))));
        level.paGain = r.Decimal(C2kCalData(4, QStringLiteral("paGain") + n));
        level.dc2dcLevel = static_cast<std::uint16_t>(r.Integer(C2kCalData(5, QStringLiteral("dc2dcLevel") + n)));
        level.vm0 = static_cast<std::uint8_t>(r.Integer(C2kCalData(6, QStringLiteral("vm0") + n)));
        level.vm1 = static_cast<std::uint8_t>(r.Integer(C2kCalData(7, QStringLiteral("vm1") + n)));
        into->couplerLoss[i] = r.Decimal(C2kCalData(12, QStringLiteral("couplerLoss") + n));
    }
    for (int k = 0; k < 16; ++k) {
        // The fields are signed 16-bit: a channel above 32767 keeps its bits but reads back
        // negative, 40000 as -25536. An entry the page's array lacks gives 0.
        into->txFreq[k] = static_cast<std::int16_t>(C2kArrayText(r, C2kCalData(8, QStringLiteral("txFreq")), k).toInt());
        into->rxFreq[k] = static_cast<std::int16_t>(C2kArrayText(r, C2kCalData(8, QStringLiteral("rxFreq")), k).toInt());
    }
    into->rxPowerStep = r.Integer(C2kCalConfig(1, QStringLiteral("rxPowerStep")));
    // Just the exact text "HPM" gives 0. Any other text, and an entry the array does not have,
    // gives 1.
    for (int k = 0; k < 8; ++k)
        into->lowPowerMode[k] = C2kArrayText(r, C2kCalConfig(2, QStringLiteral("powerMode")), k) == QLatin1String("HPM") ? 0 : 1;
    for (int k = 0; k < 8; ++k)
        into->lnaMode[k] = static_cast<std::uint8_t>(C2kArrayText(r, C2kCalConfig(2, QStringLiteral("lnaMode")), k).toInt());
    for (int k = 0; k < 8; ++k)
        into->rxPower[k] = C2kArrayText(r, C2kCalConfig(2, QStringLiteral("rxPower")), k).toDouble();
}

C2kTestCmdBsiRead CC2kCoreCmdBuilder::GetBsiReadCmd(QJsonObject request) const
{
    const C2kTestCmdBsiWrite full = GetBsiWriteCmd(std::move(request));
    C2kTestCmdBsiRead cmd;
    // The read request is the leading part of the write request, so its bytes are copied straight
    // across. This holds as long as the two structs begin with the same fields in the same order
    // and the read one is not the larger.
    std::memcpy(&cmd, &full, sizeof cmd);
    return cmd;
}

C2kTestCmdBsiWrite CC2kCoreCmdBuilder::GetBsiWriteCmd(QJsonObject request) const
{
    CRequestReader r(std::move(request));
    C2kTestCmdBsiWrite cmd;
    std::memset(&cmd, 0, sizeof cmd);
    const int rfic = r.Position(C2kCmdRequest(1, "rfic"));
    // Both positions may be -1 for an absent member. The path is made unsigned before the shift so
    // that shifting -1 is well defined; it then fills the high byte with 0xFF.
    const int path = r.Position(C2kCmdRequest(1, "bsiPath"));
    // The RF IC and the path are one 16-bit value: the RF IC ORed with the path shifted by 8.
    const std::uint16_t both =
        static_cast<std::uint16_t>(static_cast<std::uint16_t>(rfic) | (static_cast<unsigned>(path) << 8));
    // RF IC 1 and path 2 give 0x0201. The two bytes are copied in at the offset of rfic, so the
    // value lands as one 16-bit word however the struct divides those bytes into fields.
    std::memcpy(reinterpret_cast<unsigned char*>(&cmd) + offsetof(C2kTestCmdBsiWrite, rfic), &both, sizeof both);
    cmd.bsiId = static_cast<std::uint16_t>(r.Integer(C2kCmdRequest(1, "bsiId")));
    cmd.bsiAddr = r.Integer(C2kCmdRequest(1, "bsiAddr"));
    // The value to write comes from the response group, where the page shows the data of a
    // register; GetBsiReadCmd does not need it and copies just the leading fields.
    cmd.bsiData = r.Integer(C2kCmdResponse(1, "bsiData"));
    return cmd;
}

C2kTestCmdMipiRead CC2kCoreCmdBuilder::GetMipiReadCmd(QJsonObject request) const
{
    const C2kTestCmdMipiWrite full = GetMipiWriteCmd(std::move(request));
    C2kTestCmdMipiRead cmd;
    // As with the BSI pair, the read request has to match the start of the write request field for
    // field. A field added at the front or in the middle of one must be added to the other.
    std::memcpy(&cmd, &full, sizeof cmd);
    return cmd;
}

C2kTestCmdMipiWrite CC2kCoreCmdBuilder::GetMipiWriteCmd(QJsonObject request) const
{
    CRequestReader r(std::move(request));
    C2kTestCmdMipiWrite cmd;
    std::memset(&cmd, 0, sizeof cmd);
    // The RF IC and the port are separate 16-bit fields here, not one packed value as in
    // GetBsiWriteCmd, and they come from different groups, 1 and 2.
    cmd.rfic = static_cast<std::uint16_t>(r.Position(C2kCmdRequest(1, "rfic")));
    cmd.mipiPort = static_cast<std::uint16_t>(r.Position(C2kCmdRequest(2, "mipiPort")));
    cmd.mipiUsid = r.Integer(C2kCmdRequest(2, "mipiUsid"));
    cmd.mipiAddr = r.Integer(C2kCmdRequest(2, "mipiAddr"));
    cmd.mipiData = r.Integer(C2kCmdResponse(2, "mipiData"));
    return cmd;
}

C2kTestCmdBpiRead CC2kCoreCmdBuilder::GetBpiReadCmd(QJsonObject request) const
{
    const C2kTestCmdBpiWrite full = GetBpiWriteCmd(std::move(request));
    // The mode is the one value a read needs, so it is passed by name and the two BPI structs need
    // not share a layout, unlike the BSI and MIPI pairs.
    return C2kTestCmdBpiRead{full.rfMode};
}

C2kTestCmdBpiWrite CC2kCoreCmdBuilder::GetBpiWriteCmd(QJsonObject request) const
{
    CRequestReader r(std::move(request));
    C2kTestCmdBpiWrite cmd{};
    cmd.rfMode = r.Position(C2kCmdRequest(4, "rfMode"));
    cmd.bpiData = r.Integer(C2kCmdResponse(4, "bpiData"));
    return cmd;
}

namespace {

// One path's temperatures, channels and losses of one temperature row from the page.
void C2kReadPathloss(QJsonObject& page, int path, std::int8_t* temps, std::uint16_t* freq,
                     const std::function<double*(int lna)>& row)
{
    CRequestReader r(page);
    // Path 0 has its temperatures in group 1 and its channels and losses in group 4; path 1 uses
    // groups 2 and 5.
    const QString data = QStringLiteral("calDataIf.data.group%1.memberValue.%2");
    for (int k = 0; k < 8; ++k)
        temps[k] = static_cast<std::int8_t>(C2kArrayText(r, data.arg(path + 1).arg(QStringLiteral("tempCelsius")), k).toInt());
    for (int c = 0; c < 16; ++c)
        freq[c] = static_cast<std::uint16_t>(C2kArrayText(r, data.arg(path + 4).arg(QStringLiteral("freq")), c).toInt());
    for (int l = 0; l < 8; ++l) {
        // The callback is asked once per LNA index and must return room for 16 values. It hides
        // the two record shapes from this reader: the V3 and V1 methods below index their loss
        // tables differently.
        double* values = row(l);
        for (int c = 0; c < 16; ++c)
            values[c] = C2kArrayText(r, data.arg(path + 4).arg(QStringLiteral("lna%1").arg(l)), c).toDouble();
    }
}

}  // namespace

// One record per path holds both power modes, and a call replaces the losses of just one mode at
// one temperature; temperatures and channels are rewritten whole. tempIndex is used as given, so
// the caller must keep it within the table, and records needs pathNum entries.
void CC2kCoreCmdBuilder::GetUpdatedRxPathlossDataV3(QUIL_C2K_PathLossV1* records, QJsonObject& page, int pathNum,
                                                    int tempIndex, int powerMode) const
{
    for (int p = 0; p < pathNum; ++p) {
        QUIL_C2K_PathLossV1& r = records[p];
        C2kReadPathloss(page, p, r.tempCelsius, r.subbandMaxUarfcn, [&](int l) {
            return powerMode == 0 ? r.highPowerLoss[l][tempIndex] : r.lowPowerLoss[l][tempIndex];
        });
    }
}

void CC2kCoreCmdBuilder::GetUpdatedRxPathlossDataV1(QUIL_C2K_PathLossOld* records, QJsonObject& page, int pathNum,
                                                    int tempIndex, int powerMode) const
{
    for (int p = 0; p < pathNum; ++p) {
        // Here each power mode has its own record, in pairs per path: path 0 uses records 0 and 1,
        // path 1 records 2 and 3, with mode 0 first. The array therefore needs twice pathNum
        // entries.
        QUIL_C2K_PathLossOld& r = records[2 * p + (powerMode == 0 ? 0 : 1)];
        // The temperature comes before the LNA in this table, the reverse of the V3 record's
        // order.
        C2kReadPathloss(page, p, r.tempCelsius, r.subbandMaxUarfcn, [&](int l) { return r.loss[tempIndex][l]; });
    }
}

namespace {

int C2kRfModeOf(CRequestReader& r)
{
    // Any text other than "1xRTT", an empty one included, gives 1. The result is thus 0 or 1 and
    // callers index their two per-mode records with it unchecked.
    return r.Text(QStringLiteral("calDataIf.config.group1.memberValue.rfMode")) == QLatin1String("1xRTT") ? 0 : 1;
}

std::int16_t C2kTimes32(double value)
{
    // Fixed point in steps of 1/32: 1.5 is stored as 48, and 2.3 gives 73.6, which is cut to 73. A
    // signed 16-bit field can hold from -1024 to just under 1024 this way.
    return static_cast<std::int16_t>(CRequestReader::Truncate(value * 32.0));
}

// The PA control level count the page shows. A count the page's list does not offer shows as no
// entry: the record keeps its own count then instead of taking 0 on the next Write.
std::uint8_t C2kLevelCount(CRequestReader& r, std::uint8_t kept)
{
    const QString path = C2kCalData(1, QStringLiteral("paControlLevel"));
    // The text is tested before the number is read, because as a number an empty entry could not
    // be told from a real 0. A record with 8 keeps 8 on an empty or blank entry and takes 3 on
    // "3".
    return r.Text(path).trimmed().isEmpty() ? kept : static_cast<std::uint8_t>(r.Integer(path));
}

}  // namespace

// The page shows one RF mode at one temperature, so one record is updated, and within its gain
// table just the row of that temperature. The other members have no temperature index and are
// replaced whole. records must hold both modes.
bool CC2kCoreCmdBuilder::GetUpdatedDpdCalDataV3(QUIL_C2K_DpdRecord* records, QJsonObject& page) const
{
    CRequestReader r(page);
    const int t = r.Integer(C2kCalConfig(1, QStringLiteral("paGainTempIdx")));
    const int mode = C2kRfModeOf(r);
    qCDebug(lcC2kModels).noquote() << "CC2kCoreCmdBuilder::GetUpdatedDpdCalDataV3 rfMode:" << mode << ", tempIdxPaGain:" << t;
    // t indexes the gain table below, so it is refused before the first write; on false the
    // records are as the caller left them.
    if (t < 0 || t >= QUIL_C2K_TEMPERATURES)
        return false;
    QUIL_C2K_DpdRecord& d = records[mode];
    d.levelCount = C2kLevelCount(r, d.levelCount);
    d.start0 = C2kTimes32(r.Decimal(C2kCalData(1, QStringLiteral("hysteresisStart0"))));
    d.start1 = C2kTimes32(r.Decimal(C2kCalData(1, QStringLiteral("hysteresisStart1"))));
    d.end0 = C2kTimes32(r.Decimal(C2kCalData(1, QStringLiteral("hysteresisEnd0"))));
    d.end1 = C2kTimes32(r.Decimal(C2kCalData(1, QStringLiteral("hysteresisEnd1"))));
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        QUIL_C2K_DpdPaLevel& l = d.levels[i];
        l.paMode = static_cast<std::int16_t>(r.Position(C2kCalData(2, QStringLiteral("paMode") + n)));
        // Powers and gains are kept in 32nds here, whereas the TPC readers below store the plain
        // value. The two PA level readers cannot be swapped for that reason.
        l.prf = C2kTimes32(r.Decimal(C2kCalData(3, QStringLiteral("pRf") + n)));
        l.paGain = C2kTimes32(r.Decimal(C2kCalData(4, QStringLiteral("paGain") + n)));
        l.dc2dc = static_cast<std::uint16_t>(r.Integer(C2kCalData(5, QStringLiteral("dc2dcLevel") + n)));
        l.vm0 = static_cast<std::int16_t>(r.Integer(C2kCalData(6, QStringLiteral("vm0") + n)));
        l.vm1 = static_cast<std::int16_t>(r.Integer(C2kCalData(7, QStringLiteral("vm1") + n)));
    }
    // Whole dB as a person types them, or the exact value of the word a Read showed.
    d.aptToDpd = C2kTimes32(r.Decimal(C2kCalData(10, QStringLiteral("aptToDpd"))));
    d.dpdToApt = C2kTimes32(r.Decimal(C2kCalData(10, QStringLiteral("dpdToApt"))));
    const char* const phases[3] = {"phaseCompHigh", "phaseCompMiddle", "phaseCompLow"};
    for (int m = 0; m < 3; ++m)
        d.phaseCompensation[m] = static_cast<std::int16_t>(r.Integer(C2kCalData(10, QLatin1String(phases[m]))));
    for (int k = 0; k < 8; ++k)
        d.tempCelsius[k] = static_cast<std::int8_t>(C2kArrayText(r, C2kCalData(11, QStringLiteral("tempCelsius")), k).toInt());
    for (int c = 0; c < 16; ++c)
        d.subbandMaxUarfcn[c] = static_cast<std::uint16_t>(C2kArrayText(r, C2kCalData(8, QStringLiteral("freq")), c).toInt());
    // With temperature index 3, column 5 of paGainLevel2 goes to txGainComp[2][3][5].
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 16; ++c)
            d.txGainComp[i][t][c] =
                C2kTimes32(C2kArrayText(r, C2kCalData(8, QStringLiteral("paGainLevel%1").arg(i)), c).toDouble());
    for (int c = 0; c < 16; ++c)
        d.trVal[c] = static_cast<std::int16_t>(C2kArrayText(r, C2kCalData(9, QStringLiteral("trVal")), c).toInt());
    for (int i = 0; i < 8; ++i) {
        for (int c = 0; c < 16; ++c) {
            // The page has a row per index with the sub-bands as columns, the record the other way
            // round: column 5 of fdb2 goes to subbands[5].fdb[2].
            d.subbands[c].fdb[i] = static_cast<std::int16_t>(C2kArrayText(r, C2kCalData(9, QStringLiteral("fdb%1").arg(i)), c).toInt());
            d.subbands[c].ptarThTmp[i] =
                static_cast<std::int16_t>(C2kArrayText(r, C2kCalData(9, QStringLiteral("ptar%1").arg(i)), c).toInt());
        }
    }
    return true;
}

namespace {

// The TPC V1 and V3 pages carry the same members and their records keep them in two shapes:
// each reader below fills either shape, a whole-number field keeping the decimal's whole part.
template <typename T>
T C2kDecimalAs(CRequestReader& r, const QString& path)
{
    // The field's type picks the branch at compile time: "12.7" stays 12.7 in a double field and
    // becomes 12 in an integer one.
    if constexpr (std::is_floating_point_v<T>)
        return r.Decimal(path);
    else
        return static_cast<T>(CRequestReader::Truncate(r.Decimal(path)));
}

// The eight PA levels (groups 2 to 7).
template <typename Level>
void C2kReadTpcLevels(CRequestReader& r, Level* levels)
{
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        Level& l = levels[i];
        // The casts follow the type of the field being filled, which is how one body serves both
        // record shapes. The mode is stored as its list position.
        l.paMode = static_cast<decltype(l.paMode)>(r.Position(C2kCalData(2, QStringLiteral("paMode") + n)));
        l.prf = C2kDecimalAs<decltype(l.prf)>(r, C2kCalData(3, QStringLiteral("pRf") + n));
        l.paGain = r.Decimal(C2kCalData(4, QStringLiteral("paGain") + n));
        l.dc2dc = static_cast<std::uint16_t>(r.Integer(C2kCalData(5, QStringLiteral("dc2dcLevel") + n)));
        l.vm0 = static_cast<decltype(l.vm0)>(r.Integer(C2kCalData(6, QStringLiteral("vm0") + n)));
        l.vm1 = static_cast<decltype(l.vm1)>(r.Integer(C2kCalData(7, QStringLiteral("vm1") + n)));
    }
}

// The hysteresis of group 1, into a record with start0/start1/end0/end1.
template <typename Record>
void C2kReadTpcHysteresis(CRequestReader& r, Record* d)
{
    using Value = decltype(d->start0);
    // The type of start0 is used for all four fields, so a record passed here should declare them
    // alike.
    d->start0 = C2kDecimalAs<Value>(r, C2kCalData(1, QStringLiteral("hysteresisStart0")));
    d->start1 = C2kDecimalAs<Value>(r, C2kCalData(1, QStringLiteral("hysteresisStart1")));
    d->end0 = C2kDecimalAs<Value>(r, C2kCalData(1, QStringLiteral("hysteresisEnd0")));
    d->end1 = C2kDecimalAs<Value>(r, C2kCalData(1, QStringLiteral("hysteresisEnd1")));
}

// The coupler losses and phase compensations of group 10, high, middle and low.
void C2kReadTpcCoupler(CRequestReader& r, double* losses, std::int16_t* phases)
{
    // The order of the names is the order of the record's entries, high at 0, middle at 1, low at
    // 2, so both arrays need three entries.
    const char* const lossMembers[3] = {"couplerLossHigh", "couplerLossMiddle", "couplerLossLow"};
    for (int m = 0; m < 3; ++m)
        losses[m] = r.Decimal(C2kCalData(10, QLatin1String(lossMembers[m])));
    const char* const phaseMembers[3] = {"phaseCompHigh", "phaseCompMiddle", "phaseCompLow"};
    for (int m = 0; m < 3; ++m)
        phases[m] = static_cast<std::int16_t>(r.Integer(C2kCalData(10, QLatin1String(phaseMembers[m]))));
}

// The compensation tables at temperature index t: the temperatures (group 11), the sub-band
// channels (group 8), a PA gain table per level the record holds (group 8) and a PD table per
// PA mode (group 9).
template <std::size_t GainLevels, std::size_t PdModes, std::size_t Temperatures>
void C2kReadTpcCompensation(CRequestReader& r, int t, std::int8_t* tempCelsius, std::uint16_t* subbandMaxUarfcn,
                            double (&gain)[GainLevels][Temperatures][QUIL_C2K_SUBBANDS],
                            double (&pd)[PdModes][Temperatures][QUIL_C2K_SUBBANDS])
{
    // t is used unchecked, so the callers test it against QUIL_C2K_TEMPERATURES first.
    // Temperatures and channels are replaced whole, the gain and PD tables just at row t.
    const QString temperatures = C2kCalData(11, QStringLiteral("tempCelsius"));
    for (int k = 0; k < 8; ++k)
        tempCelsius[k] = static_cast<std::int8_t>(C2kArrayText(r, temperatures, k).toInt());
    const QString channels = C2kCalData(8, QStringLiteral("freq"));
    for (int c = 0; c < 16; ++c)
        subbandMaxUarfcn[c] = static_cast<std::uint16_t>(C2kArrayText(r, channels, c).toInt());
    // The number of levels comes from the record's own array, so no row is read that the record
    // has no place for.
    for (std::size_t i = 0; i < GainLevels; ++i)
        for (int c = 0; c < 16; ++c)
            gain[i][t][c] = C2kArrayText(r, C2kCalData(8, QStringLiteral("paGainLevel%1").arg(i)), c).toDouble();
    const char* const pds[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    // The loop below and the list of names are fixed at three, so a record with another number of
    // PD tables must not compile.
    static_assert(PdModes == 3, "one PD table per PA mode");
    for (int m = 0; m < 3; ++m)
        for (int c = 0; c < 16; ++c)
            pd[m][t][c] = C2kArrayText(r, C2kCalData(9, QLatin1String(pds[m])), c).toDouble();
}

// The TX sub-band channels of an FHC page (group 8).
void C2kReadFhcChannels(CRequestReader& r, std::uint16_t* subbandMaxUarfcn)
{
    // An FHC page calls its channel list txFreq, where the TPC pages use freq in the same group;
    // both end up in the same record field.
    const QString channels = C2kCalData(8, QStringLiteral("txFreq"));
    for (int c = 0; c < 16; ++c)
        subbandMaxUarfcn[c] = static_cast<std::uint16_t>(C2kArrayText(r, channels, c).toInt());
}

}  // namespace

bool CC2kCoreCmdBuilder::GetUpdatedTpcCalDataV3(QUIL_C2K_TpcV1* records, QJsonObject& page) const
{
    CRequestReader r(page);
    const int t = r.Integer(C2kCalConfig(1, QStringLiteral("paGainTempIdx")));
    const int mode = C2kRfModeOf(r);
    qCDebug(lcC2kModels).noquote() << "CC2kCoreCmdBuilder::GetUpdatedTpcCalDataV3 rfMode:" << mode << ", tempIdxPaGain:" << t;
    // The shared compensation reader trusts t, so it is settled here, before the first field
    // changes. A caller that gets false still has its old record.
    if (t < 0 || t >= QUIL_C2K_TEMPERATURES)
        return false;
    QUIL_C2K_TpcV1& d = records[mode];
    d.levelCount = C2kLevelCount(r, d.levelCount);
    C2kReadTpcHysteresis(r, &d);
    C2kReadTpcLevels(r, d.levels);
    C2kReadTpcCoupler(r, d.couplerLoss, d.phaseCompensation);
    C2kReadTpcCompensation(r, t, d.tempCelsius, d.subbandMaxUarfcn, d.paGainComp, d.pdComp);
    return true;
}

void CC2kCoreCmdBuilder::GetUpdatedTpcPaBiasDataV3(QUIL_C2K_TpcDcDcV1* records, QJsonObject& page) const
{
    CRequestReader r(page);
    // The bias tables have no temperature index, so unlike GetUpdatedTpcCalDataV3 there is nothing
    // to refuse and no result to return.
    QUIL_C2K_TpcDcDcV1& b = records[C2kRfModeOf(r)];
    for (int i = 0; i < 8; ++i) {
        b.ht[i] = static_cast<std::uint16_t>(r.Integer(C2kCalData(12, QStringLiteral("dc2dcLevelHT%1").arg(i))));
        b.lt[i] = static_cast<std::uint16_t>(r.Integer(C2kCalData(13, QStringLiteral("dc2dcLevelLT%1").arg(i))));
    }
}

// Gives 4096 divided by the slope as a signed 16-bit word, rounded to the nearest whole number. A
// slope of 2.5 gives 1638.4 and so 1638.
std::int16_t CC2kCoreCmdBuilder::SlopeToInverse(const QString& slope)
{
    bool ok = false;
    const double value = slope.toDouble(&ok);
    // Empty or unreadable text, zero, infinity and NaN all give 0, which also keeps the division
    // below away from a zero divisor.
    if (!ok || value == 0.0 || !std::isfinite(value))
        return 0;
    const double quotient = 4096.0 / value;
    // Half is added away from zero before the cut, so both signs round alike: -3 gives -1365.33
    // and then -1365. A slope of 10000 gives 0.41 and rounds to 0, which is dealt with at the end.
    const double rounded = std::trunc(quotient >= 0 ? quotient + 0.5 : quotient - 0.5);
    // The limits are applied while the value is still a double, since a very small slope gives a
    // quotient no integer type can hold. A slope of 0.1 gives 40960 and is held at 32767; -0.1 is
    // held at -32768.
    if (rounded >= double(std::numeric_limits<std::int16_t>::max()))
        return std::numeric_limits<std::int16_t>::max();
    if (rounded <= double(std::numeric_limits<std::int16_t>::min()))
        return std::numeric_limits<std::int16_t>::min();
    // The word 0 is no slope at all: a slope too steep for any other word takes the steepest
    // one of its sign (4096 or -4096).
    return static_cast<std::int16_t>(inverse_slope::WordWithinLimits(std::int64_t(rounded), value, -HUGE_VAL, HUGE_VAL,
                                                                     std::numeric_limits<std::int16_t>::min(),
                                                                     std::numeric_limits<std::int16_t>::max()));
}

bool CC2kCoreCmdBuilder::HasSlopeWord(const QString& slope)
{
    bool ok = false;
    const double value = slope.toDouble(&ok);
    // NaN compares unequal to 0, so the zero test lets it through and it needs a test of its own.
    return ok && value != 0.0 && !std::isnan(value);
}

QUIL_C2K_AfcBlock CC2kCoreCmdBuilder::GetAfcCalDataCmd(QJsonObject page) const
{
    CRequestReader r(std::move(page));
    QUIL_C2K_AfcBlock data{};
    data.initDacValue = static_cast<std::uint16_t>(r.Integer(C2kCmdResponse(1, "initAfcdac")));
    // An unsigned 32-bit field: its text reads whole beyond 2^31 too (0x80000000, 0xFFFFFFFF).
    bool ok = false;
    // Parsed as a signed 64-bit decimal, which has room for either way of writing the field: -1
    // and 4294967295 both end as 0xFFFFFFFF once the cast keeps the low 32 bits. Text that does
    // not parse gives 0.
    const qlonglong capId = r.Text(C2kCmdResponse(1, "capId")).trimmed().toLongLong(&ok);
    data.capId = ok ? static_cast<std::uint32_t>(capId) : 0;
    data.afcSlopeInv = SlopeToInverse(r.Text(C2kCmdResponse(1, "slope")));
    return data;
}

QUIL_C2K_AfcV1 CC2kCoreCmdBuilder::GetAfcCalDataCmdV3(QJsonObject page) const
{
    CRequestReader r(std::move(page));
    QUIL_C2K_AfcV1 data{};
    data.initDacValue = static_cast<std::uint16_t>(r.Integer(C2kCmdResponse(1, "initAfcdac")));
    // This record has 16 bits for capId where GetAfcCalDataCmd fills 32, so a larger number keeps
    // its low 16 bits: 70000 is stored as 4464.
    data.capId = static_cast<std::uint16_t>(r.Integer(C2kCmdResponse(1, "capId")));
    data.afcSlopeInv = SlopeToInverse(r.Text(C2kCmdResponse(1, "slope")));
    return data;
}

QUIL_C2K_AfcCoefBlock CC2kCoreCmdBuilder::GetAfcCoefficientCmd(QJsonObject page) const
{
    CRequestReader r(std::move(page));
    QUIL_C2K_AfcCoefBlock data{};
    const char* const members[4] = {"c0", "c1", "c2", "c3"};
    for (int i = 0; i < 4; ++i)
        data.c[i] = r.Decimal(C2kCmdResponse(1, members[i]));
    return data;
}

namespace {

QUIL_C2K_TadcBlock C2kTadcTableOf(QJsonObject& page, int group)
{
    // The group is fetched once as an object and its members adc0 to adc7 and temp0 to temp7 are
    // looked up in it. A missing group gives an empty object and so a table of zeros.
    const QJsonObject values =
        GetJsonValueByPath(page, QStringLiteral("cmdIf.response.group%1.memberValue").arg(group)).toObject();
    QUIL_C2K_TadcBlock table{};
    for (int i = 0; i < 8; ++i) {
        table.entries[i].tempAdcValue = static_cast<std::uint16_t>(C2kObjectInteger(values, QStringLiteral("adc%1").arg(i)));
        table.entries[i].tempCelsius = static_cast<std::int8_t>(C2kObjectInteger(values, QStringLiteral("temp%1").arg(i)));
    }
    return table;
}

}  // namespace

QUIL_C2K_TadcBlock CC2kCoreCmdBuilder::GetTadcCalDataCmd(QJsonObject page) const
{
    // The first table is in response group 2 and the second, read by GetTadcSecondCalDataCmd, in
    // group 3; the layout is the same.
    return C2kTadcTableOf(page, 2);
}

QUIL_C2K_TadcBlock CC2kCoreCmdBuilder::GetTadcSecondCalDataCmd(QJsonObject page) const
{
    return C2kTadcTableOf(page, 3);
}

// current is the caller's table, passed by value: its ADC and temperature entries are replaced and
// the copy returned, so any other field comes back unchanged. The caller has to store the result.
C2kTadcTableV3 CC2kCoreCmdBuilder::GetTadcCalDataCmdV3(QJsonObject page, C2kTadcTableV3 current) const
{
    const QJsonObject values = GetJsonValueByPath(page, QStringLiteral("cmdIf.response.group2.memberValue")).toObject();
    for (int i = 0; i < 8; ++i) {
        current.adc[i] = static_cast<std::uint16_t>(C2kObjectInteger(values, QStringLiteral("adc%1").arg(i)));
        current.tempCelsius[i] = static_cast<std::int16_t>(C2kObjectInteger(values, QStringLiteral("temp%1").arg(i)));
    }
    return current;
}

namespace {

// An unsigned 16-bit word: base 16 (a leading 0x allowed) in the hexadecimal mode, else base 10;
// a text that does not parse gives 0.
std::uint16_t C2kWordOf(const QString& text, bool hex)
{
    // "1F" and "0x1F" both give 31 in the hexadecimal mode and 0 in the decimal one, while "12"
    // gives 18 in the first and 12 in the second.
    QString t = text.trimmed();
    if (hex && (t.startsWith(QLatin1String("0x")) || t.startsWith(QLatin1String("0X"))))
        t = t.mid(2);
    bool ok = false;
    const qulonglong value = t.toULongLong(&ok, hex ? 16 : 10);
    // A longer number keeps its low 16 bits: hexadecimal 12345 is stored as 0x2345.
    return ok ? static_cast<std::uint16_t>(value & 0xFFFFu) : 0;
}

void C2kReadMipiTable(CRequestReader& r, int cwGroup, int tableGroup, bool hex, C2kMipiTable* t)
{
    // The display mode applies to the address and data words alone; the channel and USID go
    // through the plain integer read in both modes.
    t->freq = static_cast<std::uint16_t>(r.Integer(C2kCalData(tableGroup, QStringLiteral("freq"))));
    t->usid = static_cast<std::uint16_t>(r.Integer(C2kCalData(tableGroup, QStringLiteral("usid"))));
    for (int k = 0; k < 5; ++k) {
        const QString addr = C2kCalData(cwGroup, QStringLiteral("cw%1Addr").arg(k + 1));
        const QString data = C2kCalData(cwGroup, QStringLiteral("cw%1Data").arg(k + 1));
        for (int j = 0; j < 8; ++j) {
            // The row is used as ten 16-bit words from cw1Addr on, address and data in turn: for k
            // = 2, cw3Addr is word 4 and cw3Data word 5. The struct must keep these fields
            // adjacent and in that order.
            std::uint16_t* pairs = &t->row[j].cw1Addr;
            pairs[2 * k] = C2kWordOf(C2kArrayText(r, addr, j), hex);
        }
        for (int j = 0; j < 8; ++j) {
            std::uint16_t* pairs = &t->row[j].cw1Addr;
            pairs[2 * k + 1] = C2kWordOf(C2kArrayText(r, data, j), hex);
        }
    }
}

}  // namespace

bool CC2kCoreCmdBuilder::GetMipiCalDataCmd(C2kTestResultMIPIData* data, QJsonObject& page) const
{
    CRequestReader r(page);
    const bool hex = r.Text(C2kCalConfig(2, QStringLiteral("displayMode"))) == QLatin1String("HEX");
    const int n = r.Integer(C2kCalConfig(2, QStringLiteral("tableIdx")));
    qCDebug(lcC2kModels).noquote() << "CC2kCoreCmdBuilder::GetMipiCalDataCmd() isHexMode" << hex;
    qCDebug(lcC2kModels).noquote() << "tableIdx" << n;
    // n selects a table in all four sections, so it is checked before the first of them is
    // written; on false the data are unchanged.
    if (n < 0 || n >= C2K_MIPI_TABLES)
        return false;
    // With g = 1, word group 1 and table group 3 fill section 0, and groups 5 and 7 section 2.
    // With g = 2, groups 2 and 4 fill section 1, and 6 and 8 section 3. Just table n of each
    // section is replaced.
    for (int g = 1; g <= 2; ++g) {
        C2kReadMipiTable(r, g, g + 2, hex, &data->section[g - 1][n]);
        C2kReadMipiTable(r, g + 4, g + 6, hex, &data->section[g + 1][n]);
    }
    return true;
}

void CC2kCoreCmdBuilder::GetUpdatedFhcDataV3(QUIL_C2K_TpcV1* records, QJsonObject& page) const
{
    CRequestReader r(page);
    const int mode = C2kRfModeOf(r);
    qCDebug(lcC2kModels).noquote() << "CC2kCoreCmdBuilder::GetUpdatedFhcDataV3 rfMode:" << mode;
    // An FHC page shows part of the TPC record: the level count, PA levels and channels are taken
    // over, while hysteresis, coupler losses and compensation tables stay as the record had them.
    QUIL_C2K_TpcV1& d = records[mode];
    d.levelCount = C2kLevelCount(r, d.levelCount);
    C2kReadTpcLevels(r, d.levels);
    C2kReadFhcChannels(r, d.subbandMaxUarfcn);
}

namespace {

// The level count and PA levels of the V0 and V1 pages.
void C2kReadPaLevels(CRequestReader& r, QUIL_C2K_TpcPaSettings* pa)
{
    // Kept apart from C2kReadPaSettings because the FHC methods need this part alone; calling the
    // larger reader from them would also overwrite the hysteresis and coupler losses.
    pa->levelCount = C2kLevelCount(r, pa->levelCount);
    C2kReadTpcLevels(r, pa->levels);
}

// The PA settings, hysteresis, coupler losses and phase compensations the V0 and V1 pages share.
void C2kReadPaSettings(CRequestReader& r, QUIL_C2K_TpcPaSettings* pa, QUIL_C2K_TpcCouplerLoss* coupler)
{
    C2kReadTpcHysteresis(r, pa);
    C2kReadPaLevels(r, pa);
    C2kReadTpcCoupler(r, coupler->loss, pa->phaseCompensation);
}

}  // namespace

bool CC2kCoreCmdBuilder::GetUpdatedTpcCalDataV1(C2kTpcDataV1* d, QJsonObject& page) const
{
    CRequestReader r(page);
    const int t = r.Integer(C2kCalConfig(1, QStringLiteral("paGainTempIdx")));
    const int mode = C2kRfModeOf(r);
    qCDebug(lcC2kModels).noquote() << "CC2kCoreCmdBuilder::GetUpdatedTpcCalDataV1 rfMode:" << mode << ", tempIdxPaGain:" << t;
    if (t < 0 || t >= QUIL_C2K_TEMPERATURES)
        return false;
    // These settings exist once for both RF modes, so editing them on the page of one mode changes
    // them for the other too. Just the compensation records below are chosen by mode.
    C2kReadPaSettings(r, &d->pa, &d->coupler);
    QUIL_C2K_TpcCompRecord& gain = d->paGainComp[mode];
    QUIL_C2K_TpcCompRecord& pd = d->pdComp[mode];
    // Both tables have the same record type, and the three PD tables the reader insists on
    // therefore mean three gain levels as well: paGainLevel0 to paGainLevel2 are read. The
    // temperatures and channels go into the gain record.
    C2kReadTpcCompensation(r, t, gain.tempCelsius, gain.subbandMaxUarfcn, gain.comp, pd.comp);
    return true;
}

void CC2kCoreCmdBuilder::GetUpdatedFhcDataV1(C2kTpcDataV1* d, QJsonObject& page) const
{
    CRequestReader r(page);
    qCDebug(lcC2kModels).noquote() << "CC2kCoreCmdBuilder::GetUpdatedFhcDataV1 rfMode:" << 1;
    C2kReadPaLevels(r, &d->pa);
    // The channels go to record 1, the one C2kRfModeOf gives for any text but "1xRTT"; the page's
    // rfMode is not read here.
    C2kReadFhcChannels(r, d->paGainComp[1].subbandMaxUarfcn);
}


void CC2kCoreCmdBuilder::GetUpdatedTpcCalDataV0(C2kTpcDataV0* d, QJsonObject& page) const
{
    CRequestReader r(page);
    // This layout is not split by RF mode or by a temperature the page picks: every table is read
    // whole, so no index can be out of range and nothing is returned.
    C2kReadPaSettings(r, &d->pa, &d->coupler);
    auto& gains = d->channelGainComp.entries;
    for (int c = 0; c < 16; ++c)
        gains[c].maxUarfcn = static_cast<std::uint16_t>(C2kArrayText(r, C2kCalData(8, QStringLiteral("freq")), c).toInt());
    for (int m = 0; m < 3; ++m)
        for (int c = 0; c < 16; ++c)
            gains[c].powerOffset[m] = C2kArrayText(r, C2kCalData(8, QStringLiteral("paGainLevel%1").arg(m)), c).toDouble();
    auto& temps = d->tempPdComp.entries;
    // The entry's temperature goes into the field named slope, and offset[m] then holds the PD
    // value of PA mode m at that temperature.
    for (int t = 0; t < 8; ++t)
        temps[t].slope = static_cast<std::int8_t>(C2kArrayText(r, C2kCalData(9, QStringLiteral("tempCelsius")), t).toInt());
    const char* const pds[3] = {"paHighPd", "paMiddlePd", "paLowPd"};
    for (int m = 0; m < 3; ++m)
        for (int t = 0; t < 8; ++t)
            temps[t].offset[m] = C2kArrayText(r, C2kCalData(9, QLatin1String(pds[m])), t).toDouble();
    // The coupler loss has a channel list of its own in group 11, separate from the gain channels
    // of group 8; in the V1 and V3 pages group 11 holds the temperatures instead.
    auto& comp = d->couplerLossComp.entries;
    for (int c = 0; c < 16; ++c)
        comp[c].maxUarfcn = static_cast<std::uint16_t>(C2kArrayText(r, C2kCalData(11, QStringLiteral("freq")), c).toInt());
    for (int c = 0; c < 16; ++c)
        comp[c].powerOffset = C2kArrayText(r, C2kCalData(11, QStringLiteral("couplerLossComp")), c).toDouble();
}

void CC2kCoreCmdBuilder::GetUpdatedFhcDataV0(C2kTpcDataV0* d, QJsonObject& page) const
{
    CRequestReader r(page);
    C2kReadPaLevels(r, &d->pa);
    // Just the channel of each entry changes; the gain offsets beside it stay, and from then on
    // they belong to the new channels.
    for (int c = 0; c < 16; ++c)
        d->channelGainComp.entries[c].maxUarfcn =
            static_cast<std::uint16_t>(C2kArrayText(r, C2kCalData(8, QStringLiteral("txFreq")), c).toInt());
}

void CC2kCoreCmdBuilder::GetUpdatedRxPathlossDataV0(C2kRxPathLossDataV0* d, QJsonObject& page, int pathNum) const
{
    CRequestReader r(page);
    const QString data = QStringLiteral("calDataIf.data.group%1.memberValue.%2");
    // At most two paths are read, whatever pathNum says; a count of 0 or less reads none. Path p
    // uses groups p + 1 and p + 4, as in C2kReadPathloss.
    for (int p = 0; p < std::min(pathNum, 2); ++p) {
        auto& temps = d->temp[p].entries;
        auto& channels = d->channel[p].entries;
        for (int k = 0; k < 8; ++k) {
            // As in the V0 TPC tables, the field named slope takes the temperature; offset takes
            // the compensation that belongs to it.
            temps[k].slope = static_cast<std::int8_t>(C2kArrayText(r, data.arg(p + 1).arg(QStringLiteral("tempCelsius")), k).toInt());
            temps[k].offset = C2kArrayText(r, data.arg(p + 1).arg(QStringLiteral("tempComp")), k).toDouble();
        }
        for (int c = 0; c < 16; ++c)
            channels[c].maxUarfcn = static_cast<std::uint16_t>(C2kArrayText(r, data.arg(p + 4).arg(QStringLiteral("freq")), c).toInt());
        // The page has a row per LNA, the record an entry per channel: column 5 of lna3 goes to
        // channels[5].powerOffset[3].
        for (int l = 0; l < 8; ++l)
            for (int c = 0; c < 16; ++c)
                channels[c].powerOffset[l] = C2kArrayText(r, data.arg(p + 4).arg(QStringLiteral("lna%1").arg(l)), c).toDouble();
    }
}
