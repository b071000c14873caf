// The V7 RX path-loss records against the page: the merge writes only the page's power mode half
// (and type 2's frequency entry, path and gain mode), the frequencies set the block count, the
// losses are stored x32 truncated; the response reads the same cells and captions the type-1
// rows from the supported gain states; on the V7 example handset the relays keep each route's
// edits and touch nothing outside the item's tables.
#include <cmath>
#include <algorithm>
#include <map>
#include <set>
#include <cstring>
#include <memory>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "Controller/CLteCoreCmdBuilderV7.h"
#include "framework/v7/RxPathlossV7Fields.h"
#include "cores/CCoreItemSlot.h"
#include "framework/check/DataModelLint.h"
#include "framework/model/JsonModelPath.h"
#include "items/multirat/CMultiRatPathLossV7.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/DistinctValues.h"
#include "testsupport/QuilTestPaths.h"
#include "LteTpcTestModels.h"

namespace {

using SRxV7Values = std::vector<std::pair<QString, QJsonValue>>;  // member below calDataIf, value

QJsonObject RxV7Page(const SRxV7Values& values)
{
    QJsonObject page = LteResourceModel("LteRxPathLossV7");
    for (const auto& v : values)
        SetLteMemberValue(page, v.first, v.second);
    return page;
}

template <typename Record>
std::int16_t RxV7Loss(const Record& record, int offset)
{
    std::int16_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(&record) + offset, sizeof value);
    return value;
}

template <typename Record>
std::unique_ptr<Record> RxV7Patterned()
{
    auto record = std::make_unique<Record>();
    auto* bytes = reinterpret_cast<unsigned char*>(record.get());
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        bytes[i] = static_cast<unsigned char>(i * 7 + 3);
    return record;
}

// The byte offsets at which two records differ.
template <typename Record>
std::vector<int> RxV7Changed(const Record& a, const Record& b)
{
    std::vector<int> changed;
    const auto* x = reinterpret_cast<const unsigned char*>(&a);
    const auto* y = reinterpret_cast<const unsigned char*>(&b);
    for (std::size_t i = 0; i < sizeof(Record); ++i)
        if (x[i] != y[i])
            changed.push_back(int(i));
    return changed;
}

QJsonArray RxV7Texts(int count, const QString& text)
{
    QJsonArray texts;
    for (int i = 0; i < count; ++i)
        texts.append(text);
    return texts;
}

QJsonArray RxV7Frequencies(int nonZero)
{
    QJsonArray texts;
    for (int i = 0; i < 64; ++i)
        texts.append(i < nonZero ? QString::number(1805000 + 100 * i) : QString::fromUtf8("0"));
    return texts;
}

QJsonObject RxV7Shown(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

QString RxV7Cell(const QJsonObject& model, const QString& member, int element)
{
    const QString group = member.section(QLatin1Char('.'), 0, 0);
    const QString name = member.section(QLatin1Char('.'), 1, 1);
    return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.%1.memberProperty.%2.trait.defaultValue")
                                              .arg(group, name))
        .toArray()
        .at(element)
        .toString();
}

QString RxV7Error(const std::string& text)
{
    return GetJsonValueByPathConst(RxV7Shown(text), QString::fromUtf8("modelIntegrity.messageList")).toArray().at(0).toString();
}

}  // namespace

// Type 1 in LPM: every LPM slot of both tables, the offsets and the frequencies are written,
// every HPM slot and the record's head keep their bytes; texts are stored x32 truncated.
TEST(LteRxPathlossV7, Type1MergeWritesOnlyThePowerModesHalf)
{
    SRxV7Values values{{"config.group1.powerMode", "LPM"},
                       {"data.group4.freq", RxV7Frequencies(64)},
                       {"data.group1.plOffset", QJsonArray{"-0.5", "12.34", "0.7"}}};
    for (int k = 0; k < 8; ++k) {
        values.push_back({QString::fromUtf8("data.group2.lna%1").arg(k), RxV7Texts(64, QString::fromUtf8("1.5"))});
        values.push_back({QString::fromUtf8("data.group3.lna%1").arg(k), RxV7Texts(64, QString::fromUtf8("-2"))});
    }
    const auto before = RxV7Patterned<SPathLossType1Record>();
    const SPathLossType1Record after = CLteCoreCmdBuilderV7().GetType1PathLossCmdV7(RxV7Page(values), *before);
    for (int f = 0; f < 64; ++f)
        for (int k = 0; k < 8; ++k) {
            const int entry = 264 + 64 * f + 4 * k;
            ASSERT_EQ(RxV7Loss(after, entry), 48) << f << " " << k;
            ASSERT_EQ(RxV7Loss(after, entry + 32), -64);
            ASSERT_EQ(RxV7Loss(after, entry + 2), RxV7Loss(*before, entry + 2)) << "HPM main kept";
            ASSERT_EQ(RxV7Loss(after, entry + 34), RxV7Loss(*before, entry + 34)) << "HPM div kept";
        }
    EXPECT_EQ(RxV7Loss(after, 4360), -16);
    EXPECT_EQ(RxV7Loss(after, 4362), 394) << "12.34 in single precision x32 = 394.88, truncated";
    EXPECT_EQ(RxV7Loss(after, 4364), 22) << "0.7 in single precision lies below 0.7";
    EXPECT_EQ(RxV7Loss(after, 4366), 0) << "a missing offset gives 0";
    EXPECT_EQ(after.frequencies[63], 1805000u + 6300u);
    EXPECT_EQ(std::memcmp(&after, before.get(), 4), 0) << "band and route kept";
}

// The block count comes from the first zero frequency; the page's frequency texts as numbers.
TEST(LteRxPathlossV7, BlockCountFollowsTheFirstZeroFrequency)
{
    const std::pair<int, int> cases[] = {{10, 1}, {16, 2}, {31, 2}, {32, 3}, {47, 3}, {48, 4}, {64, 4}, {0, 1}};
    for (const auto& c : cases) {
        const auto before = RxV7Patterned<SPathLossType2Record>();
        const auto after = std::make_unique<SPathLossType2Record>(CLteCoreCmdBuilderV7().GetType2PathLossCmdV7(
            RxV7Page({{"data.group4.freq", RxV7Frequencies(c.first)}}), *before));
        EXPECT_EQ(after->blockCount, c.second) << c.first << " frequencies";
    }
    const std::pair<const char*, std::uint32_t> texts[] = {
        {"2690000", 2690000u}, {"-5", 0u}, {"abc", 0u}, {"4294967295", 4294967295u}, {"4294967296", 0u}};
    for (const auto& t : texts) {
        const SPathLossType1Record after = CLteCoreCmdBuilderV7().GetType1PathLossCmdV7(
            RxV7Page({{"data.group4.freq", QJsonArray{t.first}}}), SPathLossType1Record{});
        EXPECT_EQ(after.frequencies[0], t.second) << t.first;
    }
}

// Type 2 with path "1", gain mode "G2", frequency index "5", HPM: in entry 5 only the HPM places
// of path 1's partial-on values and of gain mode 2 path 1's gain-by-gain values change, besides
// the offsets, frequencies and block count. A selection outside the record changes nothing.
TEST(LteRxPathlossV7, Type2MergeWritesTheSelectedEntryPathAndGainModeOnly)
{
    const SRxV7Values selection{{"config.group1.powerMode", "HPM"}, {"config.group1.path", "1"},
                                {"config.group1.type2GainModeIdx", "G2"}, {"config.group1.freqIdx", "5"}};
    SRxV7Values values = selection;
    values.push_back({"data.group5.main", QJsonArray{"1", "1", "1", "1", "1", "1", "1", "1"}});
    values.push_back({"data.group5.div", QJsonArray{"2", "2", "2", "2", "2", "2", "2", "2"}});
    values.push_back({"data.group6.gain0", QJsonArray{"3", "3", "3"}});
    values.push_back({"data.group6.gain1", QJsonArray{"3", "3", "3"}});
    values.push_back({"data.group6.gain2", QJsonArray{"3", "3", "3"}});
    values.push_back({"data.group7.gain0", QJsonArray{"4", "4", "4"}});
    values.push_back({"data.group7.gain1", QJsonArray{"4", "4", "4"}});
    values.push_back({"data.group7.gain2", QJsonArray{"4", "4", "4"}});
    const auto before = RxV7Patterned<SPathLossType2Record>();
    const auto after =
        std::make_unique<SPathLossType2Record>(CLteCoreCmdBuilderV7().GetType2PathLossCmdV7(RxV7Page(values), *before));
    std::vector<int> expected;
    const int entry = 264 + 1136 * 5;
    for (int half = 0; half < 2; ++half) {
        for (int k = 0; k < 8; ++k)
            expected.push_back(entry + 568 * half + 32 + 4 * k + 2);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                expected.push_back(entry + 568 * half + 64 + 72 * 2 + 36 + 12 * r + 4 * c + 2);
    }
    for (int offset : expected) {
        const std::int16_t want = std::int16_t(offset - entry >= 568 ? (offset - entry - 568 < 64 ? 64 : 128)
                                                                     : (offset - entry < 64 ? 32 : 96));
        EXPECT_EQ(RxV7Loss(*after, offset), want) << offset;
    }
    for (int offset : RxV7Changed(*after, *before)) {
        const bool head = offset >= 4 && offset < 264;
        const bool tail = offset >= 72968;
        const bool loss = std::any_of(expected.begin(), expected.end(),
                                      [offset](int e) { return offset == e || offset == e + 1; });
        ASSERT_TRUE(head || tail || loss) << "byte " << offset << " changed";
    }

    const std::pair<const char*, const char*> outside[] = {{"config.group1.freqIdx", "64"},
                                                           {"config.group1.freqIdx", "-1"},
                                                           {"config.group1.type2GainModeIdx", "G7"}};
    for (const auto& o : outside) {
        SRxV7Values wrong = values;
        wrong.push_back({o.first, o.second});
        const auto kept = std::make_unique<SPathLossType2Record>(
            CLteCoreCmdBuilderV7().GetType2PathLossCmdV7(RxV7Page(wrong), *before));
        EXPECT_TRUE(RxV7Changed(*kept, *before).empty()) << o.second;
        EXPECT_FALSE(RxV7Error(rx_pathloss_v7::Type2Model(RxV7Page(wrong), *before)).isEmpty()) << o.second;
    }
}

namespace {

// One page cell and the record bytes the layout gives it, apart from the builder's own tables.
struct SRxV7Slot {
    QString member;  // below calDataIf.data
    int element;
    int offset;
    bool frequency;  // 4 bytes in kHz, else a 2-byte loss in 1/32 dB
};

std::vector<SRxV7Slot> RxV7Slots(int type, bool hpm, int path, int gainMode, int freqIndex)
{
    const int q = hpm ? 2 : 0;  // each loss is an {LPM, HPM} pair
    std::vector<SRxV7Slot> places;
    const int offsets = type == 1 ? 4360 : 72968;
    for (int e = 0; e < 8; ++e)
        places.push_back({QString::fromUtf8("group1.plOffset"), e, offsets + 2 * e, false});
    for (int f = 0; f < 64; ++f)
        places.push_back({QString::fromUtf8("group4.freq"), f, 8 + 4 * f, true});
    if (type == 1) {
        // Entry f: the main pairs of LNA modes 0 to 7, then the diversity pairs.
        for (int k = 0; k < 8; ++k)
            for (int f = 0; f < 64; ++f) {
                places.push_back({QString::fromUtf8("group2.lna%1").arg(k), f, 264 + 64 * f + 4 * k + q, false});
                places.push_back({QString::fromUtf8("group3.lna%1").arg(k), f, 264 + 64 * f + 32 + 4 * k + q, false});
            }
        return places;
    }
    // Entry fi: a main half and a diversity half of 568 bytes, each partialOn[path][mode] then
    // gainByGain[gain mode][path][row][column]; member gain<c> holds column c, its elements the rows.
    const int entry = 264 + 1136 * freqIndex;
    for (int half = 0; half < 2; ++half) {
        const int base = entry + 568 * half;
        for (int m = 0; m < 8; ++m)
            places.push_back({QString::fromUtf8(half == 0 ? "group5.main" : "group5.div"), m, base + 32 * path + 4 * m + q, false});
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r)
                places.push_back({QString::fromUtf8("group%1.gain%2").arg(6 + half).arg(c), r,
                                 base + 64 + 72 * gainMode + 36 * path + 12 * r + 4 * c + q, false});
    }
    return places;
}

template <typename Record>
std::int64_t RxV7SlotValue(const Record& record, const SRxV7Slot& slot)
{
    if (!slot.frequency)
        return RxV7Loss(record, slot.offset);
    std::uint32_t value = 0;
    std::memcpy(&value, reinterpret_cast<const char*>(&record) + slot.offset, sizeof value);
    return value;
}

}  // namespace

// Every cell of the page gets a value no other cell has, from its whole name and element: a loss
// stored to or shown from another mode's, path's, row's or column's slot shows in the cell
// checked back. Nothing outside the cells and the block count changes.
TEST(LteRxPathlossV7, EveryCellGoesToItsOwnSlotAndComesBackUnderItsName)
{
    struct SCase {
        int type;
        const char* powerMode;
        const char* path;
        const char* gainMode;
        const char* freqIdx;
        int pathIndex;
        int gainModeIndex;
        int freqIndex;
    };
    const SCase cases[] = {
        {1, "LPM", "", "", "", 0, 0, 0},
        {1, "HPM", "", "", "", 0, 0, 0},
        {2, "HPM", "1", "G2", "5", 1, 2, 5},
        {2, "LPM", "0", "G6", "63", 0, 6, 63},
    };
    for (const SCase& c : cases) {
        const std::string label = std::to_string(c.type) + " " + c.powerMode + " " + c.path + " " + c.gainMode;
        const std::vector<SRxV7Slot> places =
            RxV7Slots(c.type, QLatin1String(c.powerMode) == QLatin1String("HPM"), c.pathIndex, c.gainModeIndex, c.freqIndex);
        quiltest::CDistinctValues distinct;
        std::map<QString, QJsonArray> columns;
        std::vector<std::int64_t> expected;
        for (const SRxV7Slot& slot : places) {
            const QString name = slot.member + QString::fromUtf8("[%1]").arg(slot.element);
            // Losses exact in 1/32 dB; frequencies non-zero, so all four blocks are in use.
            const std::int64_t value = slot.frequency ? distinct.For(name, 1, 6000000) : distinct.For(name, -16000, 16000);
            expected.push_back(value);
            QJsonArray& column = columns[slot.member];
            while (column.size() <= slot.element)
                column.append(QString());
            column.replace(slot.element, slot.frequency ? QString::number(value) : QString::number(double(value) / 32.0, 'f', 5));
        }
        SRxV7Values values{{"config.group1.powerMode", QLatin1String(c.powerMode)},
                           {"config.group1.path", QLatin1String(c.path)},
                           {"config.group1.type2GainModeIdx", QLatin1String(c.gainMode)},
                           {"config.group1.freqIdx", QLatin1String(c.freqIdx)}};
        for (const auto& column : columns)
            values.push_back({QString::fromUtf8("data.") + column.first, column.second});
        const QJsonObject page = RxV7Page(values);

        std::set<int> written{4, 5, 6, 7};  // the block count
        for (const SRxV7Slot& slot : places)
            for (int b = 0; b < (slot.frequency ? 4 : 2); ++b)
                written.insert(slot.offset + b);
        std::string shownText;
        std::vector<int> changed;
        std::vector<std::int64_t> stored;
        const std::uint8_t gains[21] = {1};
        if (c.type == 1) {
            const auto before = RxV7Patterned<SPathLossType1Record>();
            const SPathLossType1Record after = CLteCoreCmdBuilderV7().GetType1PathLossCmdV7(page, *before);
            for (const SRxV7Slot& slot : places)
                stored.push_back(RxV7SlotValue(after, slot));
            changed = RxV7Changed(after, *before);
            EXPECT_EQ(after.blockCount, 4) << label;
            shownText = rx_pathloss_v7::Type1Model(page, after, gains);
        } else {
            const auto before = RxV7Patterned<SPathLossType2Record>();
            const auto after = std::make_unique<SPathLossType2Record>(CLteCoreCmdBuilderV7().GetType2PathLossCmdV7(page, *before));
            for (const SRxV7Slot& slot : places)
                stored.push_back(RxV7SlotValue(*after, slot));
            changed = RxV7Changed(*after, *before);
            EXPECT_EQ(after->blockCount, 4) << label;
            shownText = rx_pathloss_v7::Type2Model(page, *after);
        }
        const QJsonObject shown = RxV7Shown(shownText);
        for (std::size_t i = 0; i < places.size(); ++i) {
            const SRxV7Slot& slot = places[i];
            const QString text = columns[slot.member].at(slot.element).toString();
            EXPECT_EQ(stored[i], expected[i]) << label << ": " << slot.member.toStdString() << "[" << slot.element << "]";
            EXPECT_EQ(RxV7Cell(shown, slot.member, slot.element), text)
                << label << ": " << slot.member.toStdString() << "[" << slot.element << "] shown";
        }
        for (int offset : changed)
            ASSERT_TRUE(written.count(offset) != 0) << label << ": byte " << offset << " changed";
    }
}

// What the merge stores the response shows again from the same cells, with five decimals.
TEST(LteRxPathlossV7, ResponseShowsWhatTheMergeStored)
{
    const SRxV7Values type2{{"config.group1.powerMode", "LPM"}, {"config.group1.path", "10"},
                            {"config.group1.type2GainModeIdx", "G6"}, {"config.group1.freqIdx", "63"},
                            {"data.group6.gain1", QJsonArray{"0", "-1.25", "0"}},
                            {"data.group7.gain2", QJsonArray{"0", "0", "2.03125"}},
                            {"data.group5.div", QJsonArray{"", "", "", "", "", "", "", "-30"}}};
    const auto stored = std::make_unique<SPathLossType2Record>(
        CLteCoreCmdBuilderV7().GetType2PathLossCmdV7(RxV7Page(type2), SPathLossType2Record{}));
    // Path "10" holds a "0": path 0; LPM is the first of each pair; G6 the last table.
    EXPECT_EQ(RxV7Loss(*stored, 264 + 1136 * 63 + 64 + 72 * 6 + 4 * 1 + 12 * 1), -40);
    const QJsonObject shown = RxV7Shown(rx_pathloss_v7::Type2Model(RxV7Page(type2), *stored));
    EXPECT_EQ(RxV7Cell(shown, QString::fromUtf8("group6.gain1"), 1), QString::fromUtf8("-1.25000"));
    EXPECT_EQ(RxV7Cell(shown, QString::fromUtf8("group7.gain2"), 2), QString::fromUtf8("2.03125"));
    EXPECT_EQ(RxV7Cell(shown, QString::fromUtf8("group5.div"), 7), QString::fromUtf8("-30.00000"));
    EXPECT_EQ(RxV7Cell(shown, QString::fromUtf8("group4.freq"), 0), QString::fromUtf8("0"));

    const std::uint8_t gains[21] = {1};
    SPathLossType1Record type1{};
    type1.frequencies[3] = 2655000u;
    const std::int16_t hpm = -96;
    std::memcpy(reinterpret_cast<char*>(&type1) + 264 + 64 * 2 + 32 + 4 * 7 + 2, &hpm, 2);
    const QJsonObject t1 = RxV7Shown(
        rx_pathloss_v7::Type1Model(RxV7Page({{"config.group1.powerMode", "HPM"}}), type1, gains));
    EXPECT_EQ(RxV7Cell(t1, QString::fromUtf8("group3.lna7"), 2), QString::fromUtf8("-3.00000"));
    EXPECT_EQ(RxV7Cell(t1, QString::fromUtf8("group2.lna7"), 2), QString::fromUtf8("0.00000"));
    EXPECT_EQ(RxV7Cell(t1, QString::fromUtf8("group4.freq"), 3), QString::fromUtf8("2655000"));
}

// The type-1 rows take the captions of the power mode's supported gain states, in (mode,
// sub-gain) order; rows left over read "NA"; a model or capability that fails names the step.
TEST(LteRxPathlossV7, Type1RowCaptionsFromTheSupportedGainStates)
{
    struct SCase {
        std::vector<int> supported;  // 3 G + g
        std::vector<const char*> captions;
    };
    const SCase cases[] = {
        {{0, 2, 10}, {"G0,g0", "G0,g2", "G3,g1", "NA", "NA", "NA", "NA", "NA"}},
        {{}, {"NA", "NA", "NA", "NA", "NA", "NA", "NA", "NA"}},
        {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 20},
         {"G0,g0", "G0,g1", "G0,g2", "G1,g0", "G1,g1", "G1,g2", "G2,g0", "G2,g1"}},
        {{1, 3, 5, 7, 9, 11, 13, 15}, {"G0,g1", "G1,g0", "G1,g2", "G2,g1", "G3,g0", "G3,g2", "G4,g1", "G5,g0"}},
    };
    for (const SCase& c : cases) {
        std::uint8_t gains[21] = {};
        for (int s : c.supported)
            gains[s] = 1;
        const QJsonObject model = RxV7Shown(rx_pathloss_v7::Type1Model(
            RxV7Page({{"config.group1.powerMode", "LPM"}}), SPathLossType1Record{}, gains));
        for (int row = 0; row < 8; ++row)
            for (const char* group : {"group2", "group3"})
                EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.%1.memberProperty.lna%2.caption")
                                                             .arg(QLatin1String(group))
                                                             .arg(row))
                              .toString(),
                          QLatin1String(c.captions[std::size_t(row)]))
                    << c.supported.size() << " states, row " << row << " " << group;
    }

    const std::uint8_t gains[21] = {1};
    EXPECT_EQ(RxV7Error(rx_pathloss_v7::Type1Model(RxV7Page({{"config.group1.powerMode", "HPM"}}),
                                                       SPathLossType1Record{}, nullptr)),
              QString::fromUtf8("Get gain hpm info failed"));
    EXPECT_EQ(RxV7Error(rx_pathloss_v7::Type1Model(RxV7Page({{"config.group1.powerMode", "hpm"}}),
                                                       SPathLossType1Record{}, nullptr)),
              QString::fromUtf8("Get gain lpm info failed"));
    QJsonObject noLna7 = RxV7Page({});
    RemoveJsonValueByPath(noLna7, QString::fromUtf8("calDataIf.data.group3.memberProperty"), QString::fromUtf8("lna7"));
    EXPECT_EQ(RxV7Error(rx_pathloss_v7::Type1Model(noLna7, SPathLossType1Record{}, gains)),
              QString::fromUtf8("Update Div lna7 failed"));
    QJsonObject noGain2 = RxV7Page({});
    RemoveJsonValueByPath(noGain2, QString::fromUtf8("calDataIf.data.group6.memberProperty"), QString::fromUtf8("gain2"));
    EXPECT_EQ(RxV7Error(rx_pathloss_v7::Type2Model(noGain2, SPathLossType2Record{})),
              QString::fromUtf8("Update Main gain2 failed"));
}

namespace {

class LteRxPathlossV7RelayTest : public CConnectedTest {
protected:
    static CLteBenchCore* Core() { return CLteBenchCore::GetInstance(); }
    CMultiRatPathLossV7* Item()
    {
        return dynamic_cast<CMultiRatPathLossV7*>(
            Core()->GetItemSlot(QString::fromUtf8("CMultiRatPathLossV7"))->GetObject());
    }
    void SetUp() override
    {
        CConnectedTest::SetUp();
        ResetCapabilityCaches();
        UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-v7.ini"));
        Connect();
        m_model = RxV7Shown(Core()->GetDataModel(QString::fromUtf8("Rx Pathloss")));
        ASSERT_TRUE(m_model.contains(QString::fromUtf8("calDataIf")));
    }
    std::string Page(const SRxV7Values& values) const
    {
        QJsonObject page = m_model;
        for (const auto& v : values)
            SetLteMemberValue(page, v.first, v.second);
        return ToCompactModelText(page);
    }

    QJsonObject m_model;
};

}  // namespace

// Each route type keeps its edits per route and power mode; Type2 is any text holding a "2".
TEST_F(LteRxPathlossV7RelayTest, EditsComeBackUnderTheirRouteAndPowerMode)
{
    struct SStore {
        SRxV7Values selection;
        const char* member;  // below calDataIf.data
        int element;
        const char* text;
        const char* shown;
    };
    const SRxV7Values t1Hpm{{"config.group1.routeType", "Type1"}, {"config.group1.route", "1"},
                            {"config.group1.powerMode", "HPM"}};
    const SRxV7Values t1Lpm{{"config.group1.routeType", "Type1"}, {"config.group1.route", "1"},
                            {"config.group1.powerMode", "LPM"}};
    const SRxV7Values t1Other{{"config.group1.routeType", "Type1"}, {"config.group1.route", "2"},
                              {"config.group1.powerMode", "HPM"}};
    const SRxV7Values t2{{"config.group1.routeType", "(Band 3) 2"}, {"config.group1.route", "512"},
                         {"config.group1.powerMode", "HPM"}, {"config.group1.freqIdx", "7"},
                         {"config.group1.path", "1"}, {"config.group1.type2GainModeIdx", "G4"}};
    const SStore stores[] = {
        {t1Hpm, "group2.lna3", 40, "1.25", "1.25000"},
        {t1Lpm, "group2.lna3", 40, "-3", "-3.00000"},
        {t1Other, "group3.lna0", 0, "7.5", "7.50000"},
        {t2, "group7.gain2", 1, "-0.5", "-0.50000"},
    };
    for (const SStore& s : stores) {
        QJsonArray texts = RxV7Texts(s.element + 1, QString());
        texts.replace(s.element, QLatin1String(s.text));
        QJsonObject page = RxV7Shown(Page(s.selection));
        SetLteMemberValue(page, QString::fromUtf8("data.") + QLatin1String(s.member), texts);
        Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
    }
    for (const SStore& s : stores) {
        const QJsonObject shown = RxV7Shown(Core()->GetRxPathlossCalibrationData(Page(s.selection)));
        EXPECT_EQ(RxV7Cell(shown, QLatin1String(s.member), s.element), QLatin1String(s.shown)) << s.member;
    }
    EXPECT_EQ(RxV7Loss(Item()->GetType2Record(512), 264 + 1136 * 7 + 568 + 64 + 72 * 4 + 36 + 12 * 1 + 4 * 2 + 2), -16);
}

// A loss typed off the 1/32 dB grid is stored as a word, and a Read shows that word: the cell's
// text is the word's value, never the typed text nor a neighbour.
TEST_F(LteRxPathlossV7RelayTest, ALossOffTheGridReadsBackAsTheWordItIsStoredAs)
{
    const SRxV7Values t2{{"config.group1.routeType", "(Band 3) 2"}, {"config.group1.route", "512"},
                         {"config.group1.powerMode", "HPM"}, {"config.group1.freqIdx", "7"},
                         {"config.group1.path", "1"}, {"config.group1.type2GainModeIdx", "G4"}};
    // group7.gain2[1] of that selection in the type-2 record.
    constexpr int kOffset = 264 + 1136 * 7 + 568 + 64 + 72 * 4 + 36 + 12 * 1 + 4 * 2 + 2;
    for (const char* typed : {"1.01", "-3.3", "12.345", "-0.01", "0.015", "-100.99"}) {
        SCOPED_TRACE(typed);
        QJsonArray texts = RxV7Texts(2, QString());
        texts.replace(1, QLatin1String(typed));
        QJsonObject page = RxV7Shown(Page(t2));
        SetLteMemberValue(page, QString::fromUtf8("data.group7.gain2"), texts);
        Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
        const int word = RxV7Loss(Item()->GetType2Record(512), kOffset);
        const QString shown = RxV7Cell(RxV7Shown(Core()->GetRxPathlossCalibrationData(Page(t2))), QString::fromUtf8("group7.gain2"), 1);
        EXPECT_EQ(shown.toDouble() * 32.0, double(word)) << "shows " << shown.toStdString() << " for the word " << word;
        EXPECT_LE(std::abs(shown.toDouble() - QByteArray(typed).toDouble()), 1.0 / 32.0) << shown.toStdString();
        EXPECT_NE(shown.toDouble(), QByteArray(typed).toDouble());
    }
}

// A route outside the item's tables reads as zeros and stores nothing; a type-2 selection outside
// the record answers the error model and stores nothing.
TEST_F(LteRxPathlossV7RelayTest, SelectionsOutsideTheItemTouchNothing)
{
    const auto digest = [this] {
        QByteArray all;
        for (int r = 0; r < CMultiRatPathLossV7::kType1Routes; ++r)
            all.append(reinterpret_cast<const char*>(&Item()->GetType1Record(r)), int(sizeof(SPathLossType1Record)));
        for (int r = 512; r < CMultiRatPathLossV7::kRouteFlags; ++r)
            all.append(reinterpret_cast<const char*>(&Item()->GetType2Record(r)), int(sizeof(SPathLossType2Record)));
        return all;
    };
    const QByteArray before = digest();
    const SRxV7Values cases[] = {
        {{"config.group1.routeType", "Type1"}, {"config.group1.route", "100"}},
        {{"config.group1.routeType", "Type2"}, {"config.group1.route", "511"}},
        {{"config.group1.routeType", "Type2"}, {"config.group1.route", "612"}},
        {{"config.group1.routeType", "Type1"}, {"config.group1.route", "65636"}},  // 16 bits: 100
    };
    for (const SRxV7Values& c : cases) {
        QJsonObject page = RxV7Shown(Page(c));
        SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"9"});
        Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
        EXPECT_EQ(RxV7Cell(RxV7Shown(Core()->GetRxPathlossCalibrationData(ToCompactModelText(page))),
                           QString::fromUtf8("group1.plOffset"), 0),
                  QString::fromUtf8("0.00000"));
    }
    QJsonObject page = RxV7Shown(Page({{"config.group1.routeType", "Type2"}, {"config.group1.route", "512"},
                                       {"config.group1.freqIdx", "64"}}));
    SetLteMemberValue(page, QString::fromUtf8("data.group1.plOffset"), QJsonArray{"9"});
    Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
    EXPECT_EQ(RxV7Error(Core()->GetRxPathlossCalibrationData(ToCompactModelText(page))),
              QString::fromUtf8("The frequency index 64 is outside 0 to 63."));
    EXPECT_TRUE(digest() == before);
}

// A page's frequencies decide how many blocks the route's record takes; the handset keeps the
// count as written, so a fresh read gives the same record back for each count from 1 to 4.
TEST_F(LteRxPathlossV7RelayTest, BlockCountsReachTheHandsetAsWritten)
{
    ASSERT_EQ(Item()->UploadFromFlash(), 0) << Item()->GetMessage().toStdString();
    for (int blocks = 1; blocks <= 4; ++blocks) {
        for (const char* routeType : {"Type1", "Type2"}) {
            const int route = routeType[4] == '1' ? 2 : 512;
            QJsonObject page = RxV7Shown(Page({{"config.group1.routeType", routeType},
                                               {"config.group1.route", QString::number(route)},
                                               {"config.group1.freqIdx", "0"}}));
            // Block b holds rows 16 b to 16 b + 15; the first zero ends the blocks in use.
            SetLteMemberValue(page, QString::fromUtf8("data.group4.freq"), RxV7Frequencies(16 * blocks - 1));
            Core()->SetRxPathlossCalibrationData(ToCompactModelText(page));
            ASSERT_EQ(Item()->DownloadToFlash(), 0) << Item()->GetMessage().toStdString();
            CMultiRatPathLossV7 again(QUIL_V7_TXRX_RAT_LTE);
            ASSERT_EQ(again.UploadFromFlash(), 0) << again.GetMessage().toStdString();
            const std::int32_t count =
                route == 2 ? again.GetType1Record(route).blockCount : again.GetType2Record(route).blockCount;
            EXPECT_EQ(count, blocks) << routeType;
            const std::uint32_t last = route == 2 ? again.GetType1Record(route).frequencies[16 * blocks - 2]
                                                  : again.GetType2Record(route).frequencies[16 * blocks - 2];
            EXPECT_EQ(last, 1805000u + 100u * std::uint32_t(16 * blocks - 2)) << routeType << " " << blocks;
        }
    }
}

// The page model as the core fits it to the handset: routes of both types, 64 frequency indexes,
// the HPM gain states as type-1 row captions and partial-on columns; it passes the model checks.
TEST_F(LteRxPathlossV7RelayTest, TheModelIsFittedToTheHandset)
{
    EXPECT_EQ(LintDataModel(m_model).join(QLatin1Char('\n')), QString());
    EXPECT_FALSE(m_model.contains(QString::fromUtf8("modelIntegrity")));
    const std::pair<const char*, const char*> cases[] = {
        {"calDataIf.config.group1.memberProperty.route.trait.valuePair.3,Type1", R"(["1","2"])"},
        {"calDataIf.config.group1.memberProperty.route.trait.valuePair.3,Type2", R"(["512"])"},
        {"calDataIf.config.group1.memberProperty.routeType.trait.valuePair.41", R"(["Type1","Type2"])"},
        {"calDataIf.data.group5.memberProperty.colFieldCaptionList", R"(["G0,g0","G1,g0","G2,g0","G2,g1"])"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QString::fromUtf8(QJsonDocument(GetJsonValueByPathConst(m_model, QLatin1String(c.first)).toArray())
                                        .toJson(QJsonDocument::Compact)),
                  QLatin1String(c.second))
            << c.first;
    EXPECT_EQ(
        GetJsonValueByPathConst(m_model, QString::fromUtf8("calDataIf.config.group1.memberProperty.freqIdx.trait.value"))
            .toArray()
            .size(),
        64);
    EXPECT_EQ(
        GetJsonValueByPathConst(m_model, QString::fromUtf8("calDataIf.data.group3.memberProperty.lna3.caption")).toString(),
        QString::fromUtf8("G2,g1"));
}
