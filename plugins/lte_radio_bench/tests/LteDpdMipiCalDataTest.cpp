// The DPD and MIPI PA calibration data between the pages and the items' records: the merges
// (page values over the item's record), the response builders (record into the page model),
// and the core's relays between the two.
#include <cmath>
#include <cstring>
#include <functional>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteCoreCmdBuilder.h"
#include "Controller/CLteDataModelResponseBuilder.h"
#include "framework/model/CalDataFields.h"
#include "Controller/LteCalDataSelection.h"
#include "Controller/LteDpdFieldTables.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/CalPageValues.h"

namespace {

// Loads one of the plugin's page models by its bare name, such as "LteDpdV2". A file that cannot
// be opened fails the test through the non-fatal EXPECT_TRUE, and the caller then goes on with an
// empty object, so later failures in the same test may only be consequences of the first one.
QJsonObject ReadModel(const char* name)
{
    QFile file(quiltest::SourceDir() + QString::fromUtf8("/plugins/lte_radio_bench/Resource/") + QLatin1String(name) +
               QString::fromUtf8(".json"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return QJsonDocument::fromJson(file.readAll()).object();
}

// Sets a value at a dotted path, creating the objects on the way (the page's packaging does so
// for memberValue).
void SetPath(QJsonObject& object, const QStringList& keys, int at, const QJsonValue& value)
{
    // The last key ends the recursion. QJsonObject is a value type, so inner below is a copy: each
    // level has to put its changed copy back into its parent after the recursive call, or the
    // change would be lost. A key that is missing, or that holds something other than an object,
    // reads as an empty object and is replaced by one.
    if (at == keys.size() - 1) {
        object.insert(keys[at], value);
        return;
    }
    QJsonObject inner = object.value(keys[at]).toObject();
    SetPath(inner, keys, at + 1, value);
    object.insert(keys[at], inner);
}

// Changes the page in place. Splitting gives at least one key even for an empty path, which
// SetPath needs, as it stops only at the last key. A value that is itself an object replaces the
// whole subtree at the path instead of being merged into it; the test that removes paMode5 relies
// on that.
void Set(QJsonObject& page, const QString& path, const QJsonValue& value)
{
    SetPath(page, path.split(QLatin1Char('.')), 0, value);
}

// Path of a selection member. The config group says which record and which temperature row or
// section a page is about, while the calibration values themselves sit under calDataIf.data.
QString Cfg(const char* member)
{
    return QString::fromUtf8("calDataIf.config.group1.memberValue.") + QLatin1String(member);
}

// Fills a record so that unwanted writes show up. The bytes run 3, 10, 17 and so on modulo 256; as
// 7 is odd, a value comes back only after 256 bytes, so a block copied to a nearby wrong offset
// does not look untouched. Record must be trivially copyable, since it is filled through its raw
// bytes.
template <typename Record>
Record Patterned()
{
    Record record;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    for (std::size_t i = 0; i < sizeof(record); ++i)
        bytes[i] = std::uint8_t(i * 7 + 3);
    return record;
}

// Reads a little-endian field by its byte offset in the record, not by its member name. The
// expectations thereby pin the layout itself: a member that moved in the struct would fail the
// tests even if builder and struct still agreed with each other.
template <typename Record>
std::int64_t At(const Record& record, std::size_t offset, int width, bool isSigned)
{
    return cal_data_fields::LoadLe(reinterpret_cast<const std::uint8_t*>(&record), sizeof(record), offset, width,
                                  isSigned);
}

// Offsets where two records differ.
template <typename Record>
std::vector<std::size_t> Changed(const Record& a, const Record& b)
{
    // Compares by content, so a byte overwritten with the value it already had is not listed.
    // Callers use the list to find bytes that must not have changed, and check the written fields
    // by value separately.
    std::vector<std::size_t> offsets;
    const auto* x = reinterpret_cast<const std::uint8_t*>(&a);
    const auto* y = reinterpret_cast<const std::uint8_t*>(&b);
    for (std::size_t i = 0; i < sizeof(a); ++i)
        if (x[i] != y[i])
            offsets.push_back(i);
    return offsets;
}

// The pages carry numbers as text, so rows are built from strings and also compared as strings; a
// JSON number would not equal its text.
QJsonArray Texts(std::initializer_list<const char*> texts)
{
    QJsonArray array;
    for (const char* t : texts)
        array.append(QLatin1String(t));
    return array;
}

// A V2 page with a full selection and three PA-gain rows holding "1" to "15". The texts differ per
// column, so the first and last elements of a stored row tell whether it was written in order and
// in full length.
QJsonObject DpdPageV2(const char* tempIndex)
{
    QJsonObject page = ReadModel("LteDpdV2");
    Set(page, Cfg("band"), QString::fromUtf8("3"));
    Set(page, Cfg("txRoute"), QString::fromUtf8("12"));
    Set(page, Cfg("routePathType"), QString::fromUtf8("Filter + CCA"));
    Set(page, Cfg("paGainTempIdx"), QLatin1String(tempIndex));
    for (const char* member : {"paHighPaGain", "paMiddlePaGain", "paLowPaGain"}) {
        QJsonArray row;
        for (int p = 0; p < 15; ++p)
            row.append(QString::number(p + 1));
        Set(page, QString::fromUtf8("calDataIf.data.group9.memberValue.") + QLatin1String(member), row);
    }
    return page;
}

// Merges pages with different temperature indexes over a patterned record and looks at which bytes
// moved. The head below byte 96 may change with any index, as it holds the single values; of the
// three PA-gain tables only the row picked by the index may change, and with an unusable index
// none.
TEST(LteDpdMergeTest, OnlyTheRowOfTheTemperatureIndexIsWrittenAndTheTailIsKept)
{
    struct SCase {
        const char* index;
        std::size_t high, middle, low;  // row starts; 0: no row written
    };
    // A row is 15 values of 2 bytes, 30 bytes, and a table is 8 rows, 240 bytes, so the tables
    // start at 96, 336 and 576. Index "8" is row 7, which adds 7 * 30 = 210: 306, 546 and 786. "0"
    // and "9" lie just outside the range counted from 1, and "x" is no number.
    const SCase cases[] = {{"1", 96, 336, 576}, {"8", 306, 546, 786}, {"0", 0, 0, 0}, {"9", 0, 0, 0}, {"x", 0, 0, 0}};
    CLteCoreCmdBuilder builder;
    const auto before = Patterned<MMRfTestCmdSetGetLteDpdTpcPeer>();
    for (const SCase& c : cases) {
        const auto after = builder.GetDpdCalDataCmdV2(before, DpdPageV2(c.index));
        for (std::size_t offset : Changed(before, after)) {
            const bool inHead = offset < 96;
            const bool inRow = c.high != 0 && ((offset >= c.high && offset < c.high + 30) ||
                                               (offset >= c.middle && offset < c.middle + 30) ||
                                               (offset >= c.low && offset < c.low + 30));
            EXPECT_TRUE(inHead || inRow) << "index " << c.index << " changed byte " << offset;
        }
        if (c.high != 0)
            for (std::size_t start : {c.high, c.middle, c.low}) {
                // Gains are stored in 1/32 dB, so 1 dB is 32 and 15 dB is 480. The 15th value
                // starts 14 * 2 = 28 bytes into the row.
                EXPECT_EQ(At(after, start, 2, true), 32) << c.index;        // "1" dB
                EXPECT_EQ(At(after, start + 28, 2, true), 480) << c.index;  // "15" dB
            }
        // The tables end at 576 + 240 = 816, and the 182 bytes from there to the record's end at
        // 998 have no page member, so the merge has to carry them over from the record it was
        // given.
        EXPECT_EQ(std::memcmp(&before.data.reserved816, &after.data.reserved816, 182), 0) << c.index;
    }
}

// Sends one text at a time through the merge of its version and reads the field back by offset,
// width and sign. Each case starts from a zeroed record and a fresh page model, so cases cannot
// influence each other.
TEST(LteDpdMergeTest, ValuesTakeTheirVersionsConversion)
{
    struct SCase {
        const char* path;
        const char* text;
        int version;  // 1 or 2: the 998-byte record; 3: the V5 record
        std::size_t offset;
        int width;
        bool isSigned;
        std::int64_t expected;
    };
    // The pRf fields hold tenths in a signed 16-bit value. "3276.7" is 32767 and just fits;
    // "3276.8" would be 32768 and is held at 32767, and "-3276.9" is held at -32768 in the same
    // way. "-0.05" is half a tenth and becomes 0, not -1. Gains and hysteresis count in 1/32:
    // "2047" is 65504, which fits only because paGain is unsigned, "-1.5" is -48, and "1023.99" is
    // 32767.68, stored as 32767. "5000" would be 160000.
    const SCase cases[] = {
        // A one-decimal text is its tenths exactly, wherever single precision puts it (0.7 lies
        // just below 0.7 there).
        {"calDataIf.data.group3.memberValue.pRf0", "0.7", 1, 24, 2, true, 7},
        {"calDataIf.data.group3.memberValue.pRf7", "0.7", 2, 38, 2, true, 7},
        {"calDataIf.data.group2.memberValue.pRf0", "0.7", 3, 8, 2, true, 7},
        {"calDataIf.data.group3.memberValue.pRf1", "-20.8", 1, 26, 2, true, -208},
        {"calDataIf.data.group3.memberValue.pRf2", "2924.9", 2, 28, 2, true, 29249},
        {"calDataIf.data.group3.memberValue.pRf3", "263.8", 1, 30, 2, true, 2638},
        {"calDataIf.data.group3.memberValue.pRf4", "3276.7", 1, 32, 2, true, 32767},
        {"calDataIf.data.group3.memberValue.pRf5", "3276.8", 2, 34, 2, true, 32767},
        {"calDataIf.data.group3.memberValue.pRf6", "-3276.8", 1, 36, 2, true, -32768},
        {"calDataIf.data.group3.memberValue.pRf6", "-3276.9", 2, 36, 2, true, -32768},
        {"calDataIf.data.group3.memberValue.pRf7", "-0.05", 1, 38, 2, true, 0},
        {"calDataIf.data.group4.memberValue.paGain1", "2047", 1, 42, 2, false, 65504},
        {"calDataIf.data.group3.memberValue.paGain1", "2047", 3, 26, 2, false, 65504},
        {"calDataIf.data.group1.memberValue.hysteresisStart0", "-1.5", 1, 8, 2, true, -48},
        {"calDataIf.data.group1.memberValue.hysteresisEnd1", "1023.99", 2, 14, 2, true, 32767},
        // Beyond the field the value saturates instead of wrapping.
        {"calDataIf.data.group1.memberValue.hysteresisEnd0", "5000", 1, 10, 2, true, 32767},
        {"calDataIf.data.group2.memberValue.paMode2", "Middle", 1, 18, 1, false, 1},
        {"calDataIf.data.group5.memberValue.dc2dcLevel0", "0.9V", 1, 56, 1, false, 9},
        {"calDataIf.data.group4.memberValue.dc2dcLevel7", "5.0V", 3, 47, 1, false, 50},
        {"calDataIf.data.group6.memberValue.vBiasDac4", "65535", 1, 72, 2, false, 65535},
        {"calDataIf.data.group8.memberValue.vm17", "1", 1, 95, 1, false, 1},
        {"calDataIf.data.group6.memberValue.normalTempIndex", "4", 3, 7, 1, false, 3},
        {"calDataIf.config.group1.memberValue.txRoute", "12", 3, 2, 2, false, 12},
    };
    CLteCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        QJsonObject page = ReadModel(c.version == 3 ? "LteDpdV5" : "LteDpdV2");
        // A usable temperature index keeps the selection valid, so that what a case shows comes
        // from its own text alone.
        Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("1"));
        Set(page, QLatin1String(c.path), QLatin1String(c.text));
        std::int64_t value = 0;
        if (c.version == 1)
            value = At(builder.GetDpdCalDataCmdV2(MMRfTestCmdSetGetLteDpdTpcPeer{}, page), c.offset, c.width, c.isSigned);
        else if (c.version == 2)
            value = At(builder.GetDpdCalDataCmdV3(ERfTestCmdSetGetDpdTpcPeerV3{}, page), c.offset, c.width, c.isSigned);
        else
            value = At(builder.GetDpdCalDataCmdV5(ERfTestCmdSetGetDpdTpcPeerV5{}, page), c.offset, c.width, c.isSigned);
        EXPECT_EQ(value, c.expected) << c.path << " " << c.text << " V" << c.version;
    }
}

// A list member's text the list does not offer is a value the page could not show and hands back
// as it read it: the record keeps its field (a DC-DC level of 5.1 V stays 51, not 0.1 V or 0).
TEST(LteDpdMergeTest, TextsTheListsDoNotOfferLeaveTheRecordsField)
{
    struct SCase {
        const char* path;
        const char* text;
        int version;
        std::size_t offset;
        std::uint8_t stored;
    };
    const SCase cases[] = {
        {"calDataIf.data.group5.memberValue.dc2dcLevel7", "5.1V", 1, 63, 51},
        {"calDataIf.data.group5.memberValue.dc2dcLevel6", "25.5V", 2, 62, 255},
        {"calDataIf.data.group5.memberValue.dc2dcLevel1", "", 1, 57, 44},
        {"calDataIf.data.group2.memberValue.paMode3", "Loud", 1, 19, 7},
        {"calDataIf.data.group4.memberValue.dc2dcLevel2", "0.0V", 3, 42, 0},
        {"calDataIf.data.group4.memberValue.dc2dcLevel5", "5.1V", 3, 45, 51},
    };
    CLteCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        QJsonObject page = ReadModel(c.version == 3 ? "LteDpdV5" : "LteDpdV2");
        Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("1"));
        Set(page, QLatin1String(c.path), QLatin1String(c.text));
        std::int64_t value = 0;
        if (c.version == 1) {
            MMRfTestCmdSetGetLteDpdTpcPeer record{};
            // The byte is planted relative to data but read back relative to the whole record, so
            // this counts on data starting at the record's first byte.
            reinterpret_cast<std::uint8_t*>(&record.data)[c.offset] = c.stored;
            value = At(builder.GetDpdCalDataCmdV2(record, page), c.offset, 1, false);
        } else if (c.version == 2) {
            ERfTestCmdSetGetDpdTpcPeerV3 record{};
            reinterpret_cast<std::uint8_t*>(&record.data)[c.offset] = c.stored;
            value = At(builder.GetDpdCalDataCmdV3(record, page), c.offset, 1, false);
        } else {
            ERfTestCmdSetGetDpdTpcPeerV5 record{};
            reinterpret_cast<std::uint8_t*>(&record)[c.offset] = c.stored;
            value = At(builder.GetDpdCalDataCmdV5(record, page), c.offset, 1, false);
        }
        EXPECT_EQ(value, c.stored) << c.path << " " << c.text << " V" << c.version;
    }
}

TEST(LteDpdMergeTest, RoutePathTypeCodesFollowTheVersion)
{
    struct SCase {
        const char* text;
        int v2;  // pathSelect of version 1
        int v3;  // versions 2 and 3
    };
    // The last two texts differ from the listed ones only in spacing or case. Versions 2 and 3
    // match exactly and fall back to code 0 for them, while version 1 knows two codes only and
    // gives 1 for these texts, just as for the two listed filter modes.
    const SCase cases[] = {{"CCA PA Mode", 0, 0}, {"Filter Mode", 1, 1}, {"CCA Mode", 0, 2},
                           {"Filter + CCA", 1, 3}, {"Filter+CCA", 1, 0}, {"filter mode", 1, 0}};
    CLteCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        // The V2 page model serves the V5 merge here too, because the check reads nothing but
        // pathSelect, the 16-bit field at offset 4, which comes from the config group.
        QJsonObject page = ReadModel("LteDpdV2");
        Set(page, Cfg("routePathType"), QLatin1String(c.text));
        EXPECT_EQ(At(builder.GetDpdCalDataCmdV2({}, page), 4, 2, false), c.v2) << c.text;
        EXPECT_EQ(At(builder.GetDpdCalDataCmdV3({}, page), 4, 2, false), c.v3) << c.text;
        EXPECT_EQ(At(builder.GetDpdCalDataCmdV5({}, page), 4, 2, false), c.v3) << c.text;
    }
}

// Text that is no JSON object gives an empty object, so a caller that looks up a member in it gets
// an undefined value rather than an error.
QJsonObject ParseModel(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Reads what the page would display for a member, given as "groupN.memberProperty.member". The
// displayed value lives in trait.defaultValue, whereas the merges read memberValue, so a Set's
// input cannot be mistaken for a Get's output. A missing member gives a value that converts to an
// empty string or array.
QJsonValue Shown(const QJsonObject& model, const char* groupMember)
{
    return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.") + QLatin1String(groupMember) +
                                              QString::fromUtf8(".trait.defaultValue"));
}

// Fills single fields with values at the edges of their ranges and checks the texts the response
// builder gives them. Fields not set here stay zero, which the pRf2 case uses to see that zero is
// shown as "0" without a decimal.
TEST(LteDpdModelTest, TheRecordIsShownInTheTextsOfItsFields)
{
    MMRfTestCmdSetGetLteDpdTpcPeer record{};
    record.data.paControlLevel = 5;
    record.data.hysteresis[0] = -32;
    record.data.hysteresis[1] = 16;
    record.data.paMode[0] = 1;
    // 7 is no position in the list of PA modes; the model shows the first entry, "High", for it.
    record.data.paMode[1] = 7;
    record.data.pRf[0] = -5;
    record.data.pRf[1] = 32767;
    // 65535 / 32 is 2047.96875. Five decimals show any multiple of 1/32 exactly, as 1/32 itself is
    // 0.03125, so the text loses nothing when it is merged back.
    record.data.paGain[0] = 65535;
    record.data.dc2dcLevel[0] = 9;
    record.data.dc2dcLevel[1] = 50;
    record.data.vBiasDac[0] = 65535;
    record.data.vm1[7] = 1;
    // Index "8" shows row 7, the last one, so these two values lie in the first column of the high
    // table and the last column of the low table within that row.
    record.data.paHighPaGainTemp[7][0] = -32;
    record.data.paLowPaGainTemp[7][14] = 16;
    std::array<std::uint16_t, 15> ulFreq{};
    ulFreq[0] = 18000;
    QJsonObject page = ReadModel("LteDpdV2");
    // The index has to be on the page before the model is built: it selects the row to show, and
    // without a usable one the builder gives the empty model.
    Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("8"));
    const QJsonObject model = ParseModel(CLteDataModelResponseBuilder().GetDpdDataModelV2(page, record, ulFreq));
    struct SCase {
        const char* member;
        const char* text;
    };
    const SCase cases[] = {
        {"group1.memberProperty.paControlLevel", "5"}, {"group1.memberProperty.hysteresisStart0", "-1.00000"},
        {"group1.memberProperty.hysteresisEnd0", "0.50000"}, {"group2.memberProperty.paMode0", "Middle"},
        {"group2.memberProperty.paMode1", "High"}, {"group3.memberProperty.pRf0", "-0.5"},
        {"group3.memberProperty.pRf1", "3276.7"}, {"group3.memberProperty.pRf2", "0"},
        {"group4.memberProperty.paGain0", "2047.96875"}, {"group5.memberProperty.dc2dcLevel0", "0.9V"},
        {"group5.memberProperty.dc2dcLevel1", "5.0V"}, {"group6.memberProperty.vBiasDac0", "65535"},
        {"group8.memberProperty.vm17", "1"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(Shown(model, c.member).toString(), QLatin1String(c.text)) << c.member;
    const QJsonArray high = Shown(model, "group9.memberProperty.paHighPaGain").toArray();
    ASSERT_EQ(high.size(), 15);
    EXPECT_EQ(high.at(0).toString(), QString::fromUtf8("-1.00000"));
    EXPECT_EQ(Shown(model, "group9.memberProperty.paLowPaGain").toArray().at(14).toString(), QString::fromUtf8("0.50000"));
    EXPECT_EQ(Shown(model, "group9.memberProperty.ulFreq").toArray().at(0).toString(), QString::fromUtf8("18000"));
    // V3 reads the same bytes the same way.
    ERfTestCmdSetGetDpdTpcPeerV3 v3{};
    // The copy takes sizeof(v3) bytes out of the V2 record, so it depends on V3 being no larger
    // than V2. Equal model texts then show that both builders interpret the bytes alike.
    std::memcpy(&v3, &record, sizeof(v3));
    EXPECT_EQ(CLteDataModelResponseBuilder().GetDpdDataModelV3(page, v3, ulFreq),
              CLteDataModelResponseBuilder().GetDpdDataModelV2(page, record, ulFreq));
}

// The record counts temperatures from 0 and the page from 1, so a stored 3 is shown as "4" and
// page index "4" shows row 3. Unlike V2 and V3, this version has the uplink frequencies in the
// record itself, so they are not passed to the builder separately.
TEST(LteDpdModelTest, V5ShowsTheNormalTemperatureIndexFromOne)
{
    ERfTestCmdSetGetDpdTpcPeerV5 record{};
    record.normalTempIndex = 3;
    record.ulFreq[14] = 19000;
    record.paHighPaGainTemp[3][1] = 64;
    QJsonObject page = ReadModel("LteDpdV5");
    Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("4"));
    const QJsonObject model = ParseModel(CLteDataModelResponseBuilder().GetDpdDataModelV5(page, record));
    EXPECT_EQ(Shown(model, "group6.memberProperty.normalTempIndex").toString(), QString::fromUtf8("4"));
    EXPECT_EQ(Shown(model, "group5.memberProperty.ulFreq").toArray().at(14).toString(), QString::fromUtf8("19000"));
    EXPECT_EQ(Shown(model, "group5.memberProperty.paHighPaGain").toArray().at(1).toString(), QString::fromUtf8("2.00000"));
}

// Covers three kinds of page the builder cannot fill: an index outside 1 to 8, a group lacking one
// member, and a page without any data object. The first two give a model with the key emptyModel
// instead of a half-filled page; the last comes back as it was sent.
TEST(LteDpdModelTest, AnIndexOutsideTheRecordOrAMissingMemberGivesNoPartialModel)
{
    CLteDataModelResponseBuilder builder;
    for (const char* index : {"0", "9", ""}) {
        QJsonObject page = ReadModel("LteDpdV2");
        Set(page, Cfg("paGainTempIdx"), QLatin1String(index));
        const QJsonObject v2 = ParseModel(builder.GetDpdDataModelV2(page, {}, {}));
        EXPECT_TRUE(v2.contains(QString::fromUtf8("emptyModel"))) << index;
        QJsonObject pageV5 = ReadModel("LteDpdV5");
        Set(pageV5, Cfg("paGainTempIdx"), QLatin1String(index));
        EXPECT_TRUE(ParseModel(builder.GetDpdDataModelV5(pageV5, {})).contains(QString::fromUtf8("emptyModel"))) << index;
    }
    QJsonObject page = ReadModel("LteDpdV2");
    Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("1"));
    // The group is edited as a copy and put back with Set, since QJson objects taken from a page
    // do not refer to it.
    QJsonObject group2 = GetJsonValueByPathConst(page, QString::fromUtf8("calDataIf.data.group2.memberProperty")).toObject();
    group2.remove(QString::fromUtf8("paMode5"));
    Set(page, QString::fromUtf8("calDataIf.data.group2.memberProperty"), group2);
    EXPECT_TRUE(ParseModel(builder.GetDpdDataModelV2(page, {}, {})).contains(QString::fromUtf8("emptyModel")));
    QJsonObject noData = ReadModel("LteDpdV2");
    Set(noData, Cfg("paGainTempIdx"), QString::fromUtf8("1"));
    QJsonObject calDataIf = noData.value(QString::fromUtf8("calDataIf")).toObject();
    calDataIf.remove(QString::fromUtf8("data"));
    noData.insert(QString::fromUtf8("calDataIf"), calDataIf);
    // With no data object there is nothing to fill, so the expected text is the page's own compact
    // form, not the empty model.
    EXPECT_EQ(builder.GetDpdDataModelV2(noData, {}, {}), ToCompactModelText(noData));
}

// Round trip for V5: record to shown page, shown texts back into memberValue, merge over a partly
// cleared record, compare. It catches a display text too coarse to restore the stored value, which
// separate tests of the two directions could miss.
TEST(LteDpdModelTest, WhatAPageShowsMergesBackToTheSameRecord)
{
    auto record = Patterned<ERfTestCmdSetGetDpdTpcPeerV5>();
    record.normalTempIndex = 2;
    for (auto& level : record.dc2dcLevel)
        level = std::uint8_t(1 + level % 50);
    for (auto& prf : record.pRf)
        prf = std::int16_t(prf % 3000);
    QJsonObject page = ReadModel("LteDpdV5");
    Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("6"));
    Set(page, Cfg("txRoute"), QString::number(record.txRoute));
    Set(page, Cfg("band"), QString::number(record.band));
    const QJsonObject shown = ParseModel(CLteDataModelResponseBuilder().GetDpdDataModelV5(page, record));
    // The page packages what it shows as its values.
    QJsonObject back = page;
    for (const char* group : {"group1", "group2", "group3", "group4", "group5", "group6"}) {
        const QJsonObject members =
            GetJsonValueByPathConst(shown, QString::fromUtf8("calDataIf.data.") + QLatin1String(group) +
                                               QString::fromUtf8(".memberProperty"))
                .toObject();
        // The members object also holds entries that are not objects and so have no trait; they
        // are skipped.
        for (auto it = members.begin(); it != members.end(); ++it)
            if (it.value().isObject())
                Set(back, QString::fromUtf8("calDataIf.data.") + QLatin1String(group) + QString::fromUtf8(".memberValue.") + it.key(),
                    it.value().toObject().value(QString::fromUtf8("trait")).toObject().value(QString::fromUtf8("defaultValue")));
    }
    auto merged = record;
    // Clears pRf, paGain, dc2dcLevel and paHighPaGainTemp in one go, 16 + 16 + 8 + 240 = 280
    // bytes, and so needs these four to follow each other in the record in this order. Without the
    // clearing, a merge that wrote nothing would pass the comparisons below.
    std::memset(&merged.pRf, 0, 8 * 2 + 8 * 2 + 8 + 8 * 15 * 2);
    merged.normalTempIndex = 0;
    merged = CLteCoreCmdBuilder().GetDpdCalDataCmdV5(merged, back);
    merged.pathSelect = record.pathSelect;
    // Rows other than the shown one were zeroed above and stay so; the shown row comes back.
    EXPECT_EQ(std::memcmp(merged.pRf, record.pRf, sizeof(record.pRf)), 0);
    EXPECT_EQ(std::memcmp(merged.paGain, record.paGain, sizeof(record.paGain)), 0);
    EXPECT_EQ(std::memcmp(merged.dc2dcLevel, record.dc2dcLevel, sizeof(record.dc2dcLevel)), 0);
    // Page index "6" is row 5, and 30 bytes are its 15 values.
    EXPECT_EQ(std::memcmp(merged.paHighPaGainTemp[5], record.paHighPaGainTemp[5], 30), 0);
    // The stored 2 was shown as "3" and has to come back as 2, so the shift by one is undone
    // exactly once.
    EXPECT_EQ(merged.normalTempIndex, 2);
    EXPECT_EQ(merged.paControlLevel, record.paControlLevel);
}

QJsonObject MipiPage(const char* tpcType, const char* freq, const char* pathType)
{
    QJsonObject page = ReadModel("LteMipiPa");
    Set(page, Cfg("tpcType"), QLatin1String(tpcType));
    Set(page, Cfg("freqSelect"), QLatin1String(freq));
    Set(page, Cfg("routePathType"), QLatin1String(pathType));
    return page;
}

// Stores one codeword and checks both its slot and that nothing else moved. A section is a 4-byte
// head followed by columns of five 4-byte slots, and a codeword takes the last two bytes of its
// slot, so the first codeword lies 6 bytes into the section.
TEST(LteMipiMergeTest, CodewordsLandInTheSectionOfTheSelection)
{
    struct SCase {
        const char* tpcType;
        const char* freq;
        const char* pathType;
        int cw;      // 1..5
        int column;  // 0..8
        const char* text;
        std::size_t offset;
        std::int64_t expected;
    };
    // ET has 8 sections of 44 bytes per path type, so frequency "3" with the CCA PA path is
    // section 2 + 8 = 10, and 440 + 6 = 446; the next column is 20 bytes on, at 466. APT "5" with
    // the normal path is section 4: 736 + 6 = 742, plus 8 * 20 + 4 * 4 for cw5 in the last column
    // is 918. The texts are hexadecimal in either case: "1a2b" is 6699. "1FFFF" is held at 65535,
    // and "zz" gives 0.
    const SCase cases[] = {
        {"ET", "3", "CCA PA Mode", 1, 0, "A", 446, 10},
        {"ET", "3", "CCA PA Mode", 1, 1, "1a2b", 466, 6699},
        {"APT", "5", "Normal Mode", 5, 8, "1FFFF", 918, 65535},
        {"APT", "5", "Normal Mode", 1, 0, "zz", 742, 0},
        {"DPD", "1", "CCA PA Mode", 3, 2, "FFFF", 6 + 184 * 5 + 40 + 8, 65535},
    };
    CLteCoreCmdBuilder builder;
    for (const SCase& c : cases) {
        QJsonObject page = MipiPage(c.tpcType, c.freq, c.pathType);
        QJsonArray row;
        for (int k = 0; k < 9; ++k)
            row.append(k == c.column ? QLatin1String(c.text) : QLatin1String("0"));
        Set(page, QString::fromUtf8("calDataIf.data.group1.memberValue.cw%1").arg(c.cw), row);
        const auto before = Patterned<SLtePaBiasSectionData>();
        const auto after = builder.GetMipiCalDataCmd(before, page);
        EXPECT_EQ(At(after, c.offset, 2, false), c.expected) << c.tpcType << " " << c.text;
        // The other half of each slot and the bytes outside the section stay.
        const lte_mipi_tables::SMipiView& view =
            QLatin1String(c.tpcType) == QLatin1String("ET") ? lte_mipi_tables::kEtView : lte_mipi_tables::kAptDpdView;
        for (std::size_t offset : Changed(before, after)) {
            // Taking column and row off the expected offset gives the position of the section's
            // first codeword, not of its head. From there codewords occupy bytes 0 and 1 of each
            // group of four, hence the remainder below 2; a change in the other half of a slot
            // gives 2 or 3.
            const std::size_t section = c.offset - std::size_t(20 * c.column + 4 * (c.cw - 1));
            ASSERT_GE(offset, section);
            EXPECT_LT(offset, section + std::size_t(view.sectionBytes - 4));
            EXPECT_LT((offset - section) % 4, 2u) << offset;
        }
    }
}

// Uses a patterned record, so a write to any section would be likely to show. Setter and getter
// have to agree on which selections are invalid: the merge returns the record unchanged, and the
// response builder gives the empty model for the same page.
TEST(LteMipiMergeTest, AFrequencyIndexOutsideTheViewWritesNothing)
{
    CLteCoreCmdBuilder builder;
    CLteDataModelResponseBuilder responses;
    const auto before = Patterned<SLtePaBiasSectionData>();
    // "6" is not a frequency index of APT; the list lookup gives -1.
    for (const char* freq : {"6", "", "9"}) {
        QJsonObject page = MipiPage("APT", freq, "CCA PA Mode");
        Set(page, QString::fromUtf8("calDataIf.data.group1.memberValue.cw1"), Texts({"FFFF", "FFFF"}));
        const auto after = builder.GetMipiCalDataCmd(before, page);
        EXPECT_TRUE(Changed(before, after).empty()) << freq;
        EXPECT_TRUE(ParseModel(responses.GetMipiDataModel(page, before)).contains(QString::fromUtf8("emptyModel"))) << freq;
    }
}

// The match is exact and case-sensitive, and a text that matches none falls back to code 0, the
// same code as "APT".
TEST(LteMipiMergeTest, TpcTypeTextsSelectTheItemsTablesExactly)
{
    struct SCase {
        const char* text;
        int code;
    };
    // "Et" is no TPC type of the item: it reads and stores the APT table.
    const SCase cases[] = {{"APT", 0}, {"ET", 1}, {"DPD", 2}, {"Et", 0}, {"dpd", 0}, {"", 0}};
    for (const SCase& c : cases)
        EXPECT_EQ(lte_cal_selection::MipiTpcTypeCode(QLatin1String(c.text)), c.code) << c.text;
}

TEST(LteMipiModelTest, RowsShowTheSectionsCodewordsInDecimal)
{
    SLtePaBiasSectionData record{};
    // DPD frequency "3" with the CCA PA path is section 2 + 5 = 7, and the value goes to cw2 in
    // column 4. The second store is ET section 7 + 8 = 15, cw5 in column 1. They lie at bytes 1378
    // and 702 of the same record, so neither disturbs the other view's expectation.
    cal_data_fields::StoreLe(record.bytes, sizeof(record.bytes), 6 + 184 * 7 + 20 * 4 + 4 * 1, 2, 6699);
    cal_data_fields::StoreLe(record.bytes, sizeof(record.bytes), 6 + 44 * 15 + 20 * 1 + 4 * 4, 2, 0xFFFF);
    CLteDataModelResponseBuilder builder;
    const QJsonObject dpd = ParseModel(builder.GetMipiDataModel(MipiPage("DPD", "3", "CCA PA Mode"), record));
    EXPECT_EQ(Shown(dpd, "group1.memberProperty.cw2").toArray().at(4).toString(), QString::fromUtf8("6699"));
    EXPECT_EQ(Shown(dpd, "group1.memberProperty.cw2").toArray().size(), 9);
    const QJsonObject et = ParseModel(builder.GetMipiDataModel(MipiPage("ET", "8", "CCA PA Mode"), record));
    // An ET section has only two columns, but the page's rows are nine wide, so the remaining
    // seven are filled up with "0".
    EXPECT_EQ(Shown(et, "group1.memberProperty.cw5").toArray(),
              Texts({"0", "65535", "0", "0", "0", "0", "0", "0", "0"}));
    const QJsonObject zero = ParseModel(builder.GetMipiDataModel(MipiPage("APT", "1", "Normal Mode"), SLtePaBiasSectionData{}));
    EXPECT_EQ(Shown(zero, "group1.memberProperty.cw1").toArray(), Texts({"0", "0", "0", "0", "0", "0", "0", "0", "0"}));
}

// The core's relays on a connected handset: what a Set stores a Get shows, selections outside
// the item's tables read as zeros and store nothing.
class LteCalDataRelayTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }
    // Connects to a handset described by the named profile and gives a fresh page model. The
    // capability caches are dropped and the profile is chosen before Connect, since a test may
    // call this repeatedly with other profiles, and the reset comes before the model is requested.
    QJsonObject Page(const char* profile, const char* page)
    {
        ResetCapabilityCaches();
        UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") +
                       QLatin1String(profile) + QString::fromUtf8(".ini"));
        Connect();
        Core()->TriggerResetAction();
        return ParseModel(Core()->GetDataModel(QLatin1String(page)));
    }
    static std::string Text(const QJsonObject& page) { return ToCompactModelText(page); }
};

// For each record version, sets a page through the core and reads it back with the same selection,
// then with a different temperature index and with a different path type. The page keeps its
// memberValue entries throughout, so the later checks also show that a Get answers from what is
// stored and not from the values sent along.
TEST_F(LteCalDataRelayTest, DpdDataSetForASelectionIsWhatItsGetShows)
{
    struct SCase {
        const char* profile;
        const char* route;
        const char* pathType;
        const char* group;  // the PA-gain table's group
    };
    const SCase cases[] = {{"lte-dpd-v2", "1", "Filter Mode", "group9"},
                           {"lte-dpd-v3", "3", "Filter + CCA", "group9"},
                           {"lte-dpd-v5", "30", "CCA Mode", "group5"}};
    for (const SCase& c : cases) {
        QJsonObject page = Page(c.profile, "DPD PA Profile");
        Set(page, Cfg("txRoute"), QLatin1String(c.route));
        Set(page, Cfg("routePathType"), QLatin1String(c.pathType));
        Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("3"));
        const QString table = QString::fromUtf8("calDataIf.data.") + QLatin1String(c.group);
        // Two texts for a row of 15: the columns the page does not give are stored as 0, which the
        // check of column 2 confirms with "0.00000".
        Set(page, table + QString::fromUtf8(".memberValue.paHighPaGain"), Texts({"1.5", "-2"}));
        Set(page, QString::fromUtf8("calDataIf.data.group1.memberValue.paControlLevel"), QString::fromUtf8("6"));
        Core()->SetDpdCalibrationData(Text(page));
        const QJsonObject shown = ParseModel(Core()->GetDpdCalibrationData(Text(page)));
        const QJsonArray high =
            GetJsonValueByPathConst(shown, table + QString::fromUtf8(".memberProperty.paHighPaGain.trait.defaultValue"))
                .toArray();
        ASSERT_EQ(high.size(), 15) << c.profile;
        EXPECT_EQ(high.at(0).toString(), QString::fromUtf8("1.50000")) << c.profile;
        EXPECT_EQ(high.at(1).toString(), QString::fromUtf8("-2.00000")) << c.profile;
        EXPECT_EQ(high.at(2).toString(), QString::fromUtf8("0.00000")) << c.profile;
        EXPECT_EQ(Shown(shown, "group1.memberProperty.paControlLevel").toString(), QString::fromUtf8("6")) << c.profile;

        // Another temperature index of the same record is untouched; the plain path's record too.
        Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("2"));
        const QJsonObject other = ParseModel(Core()->GetDpdCalibrationData(Text(page)));
        EXPECT_NE(GetJsonValueByPathConst(other, table + QString::fromUtf8(".memberProperty.paHighPaGain.trait.defaultValue"))
                      .toArray()
                      .at(0)
                      .toString(),
                  QString::fromUtf8("1.50000"))
            << c.profile;
        // Only the control level is compared for the other path type; a record shared between the
        // paths would show the "6" set above.
        Set(page, Cfg("routePathType"), QString::fromUtf8("Normal"));
        Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("3"));
        EXPECT_NE(Shown(ParseModel(Core()->GetDpdCalibrationData(Text(page))), "group1.memberProperty.paControlLevel"),
                  QJsonValue(QString::fromUtf8("6")))
            << c.profile;
    }
}

// Takes what a valid selection shows as the reference, tries Sets with invalid selections, and
// looks at the valid one again. The merge alone may still write the head fields for a bad
// temperature index, so here it is the core that has to keep such a Set from being stored.
TEST_F(LteCalDataRelayTest, DpdSelectionsOutsideTheItemTouchNothing)
{
    QJsonObject page = Page("lte-dpd-v3", "DPD PA Profile");
    Set(page, Cfg("txRoute"), QString::fromUtf8("3"));
    Set(page, Cfg("routePathType"), QString::fromUtf8("CCA Mode"));
    Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("1"));
    // Gives the control level, a head field, together with a table row, so one comparison covers
    // both parts of the record.
    const auto shownData = [&](const QJsonObject& selection) {
        const QJsonObject shown = ParseModel(Core()->GetDpdCalibrationData(Text(selection)));
        return std::make_pair(Shown(shown, "group1.memberProperty.paControlLevel").toString(),
                              Shown(shown, "group9.memberProperty.paHighPaGain").toArray());
    };
    const auto before = shownData(page);
    ASSERT_EQ(before.second.size(), 15);
    for (const char* index : {"0", "9"}) {
        Set(page, Cfg("paGainTempIdx"), QLatin1String(index));
        Set(page, QString::fromUtf8("calDataIf.data.group1.memberValue.paControlLevel"), QString::fromUtf8("2"));
        Set(page, QString::fromUtf8("calDataIf.data.group9.memberValue.paHighPaGain"), Texts({"9", "9", "9"}));
        Core()->SetDpdCalibrationData(Text(page));
        EXPECT_TRUE(ParseModel(Core()->GetDpdCalibrationData(Text(page))).contains(QString::fromUtf8("emptyModel"))) << index;
    }
    // The page still carries "2" and the row of nines as values, but this is a Get only, so an
    // equal result means none of the rejected Sets reached the record.
    Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("1"));
    EXPECT_EQ(shownData(page), before);
    // Route ids beyond the item's 50 slots read as zeros and store nothing.
    for (const char* route : {"50", "4000", "-1"}) {
        Set(page, Cfg("txRoute"), QLatin1String(route));
        Core()->SetDpdCalibrationData(Text(page));
        const QJsonObject shown = ParseModel(Core()->GetDpdCalibrationData(Text(page)));
        EXPECT_EQ(Shown(shown, "group1.memberProperty.paControlLevel").toString(), QString::fromUtf8("0")) << route;
    }
}

// The ET codewords are sent in hexadecimal and shown in decimal, 1A2B as 6699 and FFFF as 65535,
// with the seven columns ET does not have shown as zeros.
TEST_F(LteCalDataRelayTest, MipiCodewordsFollowTheirTpcTypeAndRoute)
{
    QJsonObject page = Page("lte-dpd-v5", "MIPI PA");
    Set(page, Cfg("feRoute"), QString::fromUtf8("12"));
    Set(page, Cfg("routePathType"), QString::fromUtf8("CCA PA Mode"));
    Set(page, Cfg("tpcType"), QString::fromUtf8("ET"));
    Set(page, Cfg("freqSelect"), QString::fromUtf8("8"));
    Set(page, QString::fromUtf8("calDataIf.data.group1.memberValue.cw3"), Texts({"1A2B", "FFFF"}));
    Core()->SetMipiCalibrationData(Text(page));
    const QJsonArray et = Shown(ParseModel(Core()->GetMipiCalibrationData(Text(page))), "group1.memberProperty.cw3").toArray();
    EXPECT_EQ(et, Texts({"6699", "65535", "0", "0", "0", "0", "0", "0", "0"}));
    QJsonObject apt = page;
    Set(apt, Cfg("tpcType"), QString::fromUtf8("APT"));
    Set(apt, Cfg("freqSelect"), QString::fromUtf8("3"));
    // A route the item does not hold shows zeros; one beyond 16 bits stores nothing.
    for (const char* route : {"77", "70000"}) {
        Set(apt, Cfg("feRoute"), QLatin1String(route));
        Set(apt, QString::fromUtf8("calDataIf.data.group1.memberValue.cw1"), Texts({"FF"}));
        if (QLatin1String(route) == QLatin1String("70000"))
            Core()->SetMipiCalibrationData(Text(apt));
        EXPECT_EQ(Shown(ParseModel(Core()->GetMipiCalibrationData(Text(apt))), "group1.memberProperty.cw1").toArray(),
                  Texts({"0", "0", "0", "0", "0", "0", "0", "0", "0"}))
            << route;
    }
}

}  // namespace

// The record field the DPD V2/V3 layout (and the V5 one) gives a page member, by the record's own
// structure rather than the merge's tables; row is the temperature row the page shows. The
// fields both layouts have first, then each layout's own.
struct SDpdMember {
    QString member;  // "pRf3", "paHighPaGain"
    int k;           // the last digit of a numbered member
    int element;     // a table's column; -1 for a single value
};

// Splits a field name of the form "group9.paHighPaGain[3]" into member "paHighPaGain" and element
// 3. For "group3.pRf3" k is 3 and element is -1. A member that does not end in a digit gets k 0,
// because the failed conversion gives 0; such members are not indexed by k.
SDpdMember DpdMemberOf(const QString& name)
{
    const QString member = name.section(QLatin1Char('.'), 1).section(QLatin1Char('['), 0, 0);
    const int element = name.contains(QLatin1Char('[')) ? name.section(QLatin1Char('['), 1).chopped(1).toInt() : -1;
    return {member, member.right(1).toInt(), element};
}

// Returns false and leaves stored alone when the name is not one of the fields both layouts have,
// so the caller can try its own. The row counts from 0 and is not range-checked, and a table
// member must carry its column, as -1 would index before the row.
template <typename Layout>
bool DpdSharedField(const Layout& d, const SDpdMember& m, int row, std::int64_t* stored)
{
    if (m.member == QLatin1String("paControlLevel"))
        *stored = d.paControlLevel;
    else if (m.member.startsWith(QLatin1String("pRf")))
        *stored = d.pRf[m.k];
    else if (m.member.startsWith(QLatin1String("paGain")))
        *stored = d.paGain[m.k];
    else if (m.member.startsWith(QLatin1String("dc2dcLevel")))
        *stored = d.dc2dcLevel[m.k];
    else if (m.member == QLatin1String("paHighPaGain"))
        *stored = d.paHighPaGainTemp[row][m.element];
    else
        return false;
    return true;
}

// Overload for the layout V2 and V3 have in common; both tests pass their record's data. Known
// tells a field that really holds 0 from a name with no field, as both return 0.
std::int64_t DpdFieldOf(const QUIL_LteDpdTpcPeerLayout& d, const QString& name, int row, bool* known)
{
    const SDpdMember m = DpdMemberOf(name);
    std::int64_t stored = 0;
    *known = true;
    if (DpdSharedField(d, m, row, &stored))
        return stored;
    // The digit in these names is not the array index: End0 is element 1 and Start1 is element 2,
    // so they are looked up by their position in this list instead of through k.
    const char* const hysteresis[4] = {"hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"};
    for (int i = 0; i < 4; ++i)
        if (m.member == QLatin1String(hysteresis[i]))
            return d.hysteresis[i];
    if (m.member.startsWith(QLatin1String("paMode")))
        return d.paMode[m.k];
    if (m.member.startsWith(QLatin1String("vBiasDac")))
        return d.vBiasDac[m.k];
    // The digit before the last one names the array: "vm03" is vm0[3] and "vm13" is vm1[3].
    if (m.member.startsWith(QLatin1String("vm0")))
        return d.vm0[m.k];
    if (m.member.startsWith(QLatin1String("vm1")))
        return d.vm1[m.k];
    if (m.member == QLatin1String("paMiddlePaGain"))
        return d.paMiddlePaGainTemp[row][m.element];
    if (m.member == QLatin1String("paLowPaGain"))
        return d.paLowPaGainTemp[row][m.element];
    *known = false;
    return 0;
}

std::int64_t DpdFieldOf(const ERfTestCmdSetGetDpdTpcPeerV5& d, const QString& name, int row, bool* known)
{
    const SDpdMember m = DpdMemberOf(name);
    std::int64_t stored = 0;
    *known = true;
    if (DpdSharedField(d, m, row, &stored))
        return stored;
    if (m.member == QLatin1String("normalTempIndex"))
        return d.normalTempIndex + 1;  // the page counts from 1
    *known = false;
    return 0;
}

// The value a page text gives the record field: decibels in 1/32, pRf in tenths, PA modes their
// position, DC-DC levels their tenths of a volt.
std::int64_t DpdRaw(const QString& name, const QString& text)
{
    const QString member = name.section(QLatin1Char('.'), 1);
    if (member.startsWith(QLatin1String("pRf")))
        return std::llround(text.toDouble() * 10);
    if (member.startsWith(QLatin1String("paMode")))
        return QStringList{QString::fromUtf8("High"), QString::fromUtf8("Middle"), QString::fromUtf8("Low")}.indexOf(text);
    if (member.startsWith(QLatin1String("dc2dcLevel")))
        return std::llround(text.chopped(1).toDouble() * 10);
    // Both spellings are needed: "paGain" begins the single gains, while the tables, such as
    // paHighPaGain, contain "PaGain" with a capital.
    if (member.startsWith(QLatin1String("hysteresis")) || member.startsWith(QLatin1String("paGain")) ||
        member.contains(QLatin1String("PaGain")))
        return std::llround(text.toDouble() * 32);
    return text.toLongLong();
}

// Compares the merged record with the texts the page was given, one member at a time. A name
// DpdFieldOf does not know is reported on its own, so a member added to a page model needs a field
// here before the test passes again.
template <typename Record>
void ExpectDpdFields(const Record& record, const QMap<QString, QString>& given, int row, const char* label)
{
    for (auto v = given.begin(); v != given.end(); ++v) {
        // The merge does not take frequencies from the page, so there is no stored value to
        // compare with the page's text.
        if (v.key().contains(QLatin1String(".ulFreq")))
            continue;
        bool known = false;
        const std::int64_t stored = DpdFieldOf(record, v.key(), row, &known);
        EXPECT_TRUE(known) << label << ": " << v.key().toStdString() << " has no field in the test";
        EXPECT_EQ(stored, DpdRaw(v.key(), v.value())) << label << ": " << v.key().toStdString() << " " << v.value().toStdString();
    }
}

// Every member of the DPD pages, a value of its whole name that no other member of its
// kind has, goes into its own field of the record (by the record's structure) and comes back under
// its own name; the DPD pages' frequencies
// come from the TPC item, not from the page.
TEST(LteDpdModelTest, EveryMemberOfEachPageComesBackUnderItsOwnName)
{
    const CLteCoreCmdBuilder builder;
    const CLteDataModelResponseBuilder response;
    const std::array<std::uint16_t, 15> ulFreq{};
    struct SCase {
        const char* label;
        std::function<QJsonObject()> page;
        std::function<std::string(const QJsonObject& page, const QMap<QString, QString>& given)> roundTrip;
    };
    // Returns a factory rather than a page, so each case starts from a freshly read model. Index
    // "6" matches the row 5 that the cases below hand to ExpectDpdFields; the two have to be
    // changed together.
    const auto dpdPage = [](const char* model) {
        return [model] {
            QJsonObject page = ReadModel(model);
            Set(page, Cfg("paGainTempIdx"), QString::fromUtf8("6"));
            return page;
        };
    };
    const SCase cases[] = {
        {"DPD V2", dpdPage("LteDpdV2"),
         [&](const QJsonObject& page, const QMap<QString, QString>& given) {
             const auto record = builder.GetDpdCalDataCmdV2({}, page);
             ExpectDpdFields(record.data, given, 5, "DPD V2 record");
             return response.GetDpdDataModelV2(page, record, ulFreq);
         }},
        {"DPD V3", dpdPage("LteDpdV2"),
         [&](const QJsonObject& page, const QMap<QString, QString>& given) {
             const auto record = builder.GetDpdCalDataCmdV3({}, page);
             ExpectDpdFields(record.data, given, 5, "DPD V3 record");
             return response.GetDpdDataModelV3(page, record, ulFreq);
         }},
        {"DPD V5", dpdPage("LteDpdV5"),
         [&](const QJsonObject& page, const QMap<QString, QString>& given) {
             const auto record = builder.GetDpdCalDataCmdV5({}, page);
             ExpectDpdFields(record, given, 5, "DPD V5 record");
             return response.GetDpdDataModelV5(page, record);
         }},
    };
    for (const SCase& c : cases) {
        QJsonObject page = c.page();
        const QVector<quiltest::SCalPageField> fields = quiltest::CalPageFields(page);
        quiltest::CDistinctValues values;
        // A step of 0.5 is a whole number in both units the fields use, 16 in 1/32 and 5 in
        // tenths, so values on it come back without rounding.
        const QMap<QString, QString> given = quiltest::SeedCalPage(&page, fields, &values, quiltest::FixedStep(0.5));
        // Guards against a test that passes because no members were found to seed.
        ASSERT_GT(given.size(), 20) << c.label;
        const std::string shownText = c.roundTrip(page, given);
        const QJsonObject shown = ParseModel(shownText);
        ASSERT_FALSE(shown.contains(QString::fromUtf8("emptyModel"))) << c.label << ": " << shownText;
        // The frequencies shown are the zeros of ulFreq or of the empty V5 record, not the seeded
        // texts, so their names are handed to the comparison separately.
        QStringList fromTpc;
        for (const QString& name : given.keys())
            if (name.contains(QLatin1String(".ulFreq")))
                fromTpc << name;
        EXPECT_EQ(quiltest::CalPageDifferences(given, quiltest::CalPageShown(shown, fields), fromTpc), QStringList())
            << c.label;
    }
}

// Every codeword of the MIPI PA page's section, a 16-bit value of its row and column that no
// other codeword has, sent in hexadecimal as the page shows it: each lands in its own slot of the
// selected section (4-byte head, columns of five 4-byte slots, the codeword in a slot's last two
// bytes) and comes back in decimal under its own row and column; nothing else of the record
// changes.
TEST(LteMipiMergeTest, EveryCodewordGoesToItsOwnSlotAndComesBackUnderItsName)
{
    struct SCase {
        const char* tpcType;
        const char* freq;
        const char* pathType;
        int section;      // frequency index + sections per path type x path type
        int sectionSize;  // 184 APT/DPD, 44 ET
        int columns;      // 9 APT/DPD, 2 ET
    };
    // The section is the frequency index counted from 0 plus 5 per path type for APT and DPD, or 8
    // for ET. The sizes follow from the columns: 4 + 9 * 20 = 184 and 4 + 2 * 20 = 44.
    const SCase cases[] = {
        {"APT", "3", "CCA PA Mode", 2 + 5, 184, 9},
        {"DPD", "1", "Normal Mode", 0, 184, 9},
        {"ET", "8", "CCA PA Mode", 7 + 8, 44, 2},
        {"ET", "2", "Normal Mode", 1, 44, 2},
    };
    const CLteCoreCmdBuilder builder;
    const CLteDataModelResponseBuilder responses;
    for (const SCase& c : cases) {
        const std::string label = std::string(c.tpcType) + " " + c.freq + " " + c.pathType;
        QJsonObject page = MipiPage(c.tpcType, c.freq, c.pathType);
        quiltest::CDistinctValues distinct;
        std::int64_t value[5][9] = {};
        for (int r = 0; r < 5; ++r) {
            QJsonArray texts;
            for (int col = 0; col < 9; ++col) {
                // The values start at 1, so a 0 in the shown rows can only stand for a column the
                // section lacks. All nine columns are sent for ET as well, to see that the surplus
                // ones are dropped instead of running into the next section.
                value[r][col] = distinct.For(QString::fromUtf8("group1.cw%1[%2]").arg(r + 1).arg(col), 1, 0xFFFF);
                texts.append(QString::number(value[r][col], 16).toUpper());
            }
            Set(page, QString::fromUtf8("calDataIf.data.group1.memberValue.cw%1").arg(r + 1), texts);
        }
        const SLtePaBiasSectionData before = Patterned<SLtePaBiasSectionData>();
        const SLtePaBiasSectionData after = builder.GetMipiCalDataCmd(before, page);
        std::set<std::size_t> written;
        for (int r = 0; r < 5; ++r)
            for (int col = 0; col < c.columns; ++col) {
                // For APT "3" with the CCA PA path, section 7 starts at 184 * 7 = 1288, so cw1[0]
                // is at 1294, cw2[0] at 1298 and cw1[1] at 1314.
                const std::size_t offset = std::size_t(c.sectionSize * c.section + 4 + 20 * col + 4 * r + 2);
                EXPECT_EQ(At(after, offset, 2, false), value[r][col]) << label << ": cw" << r + 1 << "[" << col << "]";
                written.insert(offset);
                written.insert(offset + 1);
            }
        // Only bytes noted as part of a codeword may differ from the pattern, which covers section
        // heads, the first halves of the slots and the other sections.
        for (std::size_t offset : Changed(after, before))
            ASSERT_TRUE(written.count(offset) != 0) << label << ": byte " << offset << " changed";
        const QJsonObject shown = ParseModel(responses.GetMipiDataModel(page, after));
        for (int r = 0; r < 5; ++r) {
            const QJsonArray row =
                Shown(shown, QString::fromUtf8("group1.memberProperty.cw%1").arg(r + 1).toUtf8().constData()).toArray();
            ASSERT_EQ(row.size(), 9) << label;
            for (int col = 0; col < 9; ++col)
                EXPECT_EQ(row.at(col).toString(), QString::number(col < c.columns ? value[r][col] : 0))
                    << label << ": cw" << r + 1 << "[" << col << "] shown";
        }
    }
}
