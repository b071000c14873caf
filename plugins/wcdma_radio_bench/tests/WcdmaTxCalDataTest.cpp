// The WCDMA core's per-band calibration-data pages on the simulated handset: the page values
// written into the items' band records field by field, the records written back into the pages,
// the capability fitting of those pages, and the band guard.
#include <cstring>
#include <map>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

#include "Controller/CWcdmaBenchCore.h"
#include "Controller/CWcdmaCoreCmdBuilder.h"
#include "Controller/CWcdmaDataModelCapUpdater.h"
#include "Controller/CWcdmaDataModelResponseBuilder.h"
#include "cores/CCoreItemSlot.h"
#include "framework/model/JsonModelPath.h"
#include "items/common/CalItemHelpers.h"
#include "items/wcdma/CWcdmaDpdV3.h"
#include "items/wcdma/CWcdmaMipi.h"
#include "items/wcdma/CWcdmaPathLoss.h"
#include "items/wcdma/CWcdmaPathLossV1.h"
#include "items/wcdma/CWcdmaPathLossV3.h"
#include "items/wcdma/CWcdmaPathLossV7.h"
#include "items/wcdma/CWcdmaTpc.h"
#include "testsupport/CLogCapture.h"
#include "QuilByteOrder.h"
#include "testsupport/CConnectedTest.h"
#include "QuilSimControl.h"

namespace {

// A calibration-data page model: per group its members (a default value to fill, the page's
// current value), list members with the texts they offer, and table groups' row counts.
class CCalPage {
public:
    // The band ends up as config group 1's "band" value when Model() builds the JSON, and a page
    // that never calls this keeps band 1. The setters return the page itself, so one expression
    // can describe a whole page.
    CCalPage& Band(const QString& band)
    {
        m_band = band;
        return *this;
    }
    // A member lives in two places. Its description goes to memberProperty with a default value
    // that starts without a text, and the given value goes to memberValue. The tests rely on this
    // split: the command builder takes its input from the current value, and the response builder
    // leaves its output in trait.defaultValue, so neither can be mistaken for the other. Adding
    // the same name to a group again replaces both parts.
    CCalPage& Member(int group, const QString& name, const QJsonValue& value)
    {
        m_properties[group].insert(name, QJsonObject{{QString::fromUtf8("caption"), QString()},
                                                     {QString::fromUtf8("defaultSupport"), 1},
                                                     {QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("defaultValue"), QString()}}}});
        m_values[group].insert(name, value);
        return *this;
    }
    // A list member differs from a plain one in its trait: the data type is "list" and "value"
    // holds the texts on offer. The chosen text is not checked against the items here, so a test
    // can hand in a text the list does not name, such as the "3" of an unknown PA mode.
    CCalPage& List(int group, const QString& name, const QString& value, const QStringList& items)
    {
        m_properties[group].insert(
            name, QJsonObject{{QString::fromUtf8("trait"),
                               QJsonObject{{QString::fromUtf8("dataType"), QString::fromUtf8("list")},
                                           {QString::fromUtf8("defaultValue"), QString()},
                                           {QString::fromUtf8("value"), QJsonArray::fromStringList(items)}}}});
        m_values[group].insert(name, value);
        return *this;
    }
    // Stores a value under config, beside the band, and leaves the calibration data groups alone.
    // A "band" stored here for group 1 would be replaced, because Model() writes m_band last.
    CCalPage& Config(int group, const QString& name, const QString& value)
    {
        m_config[group].insert(name, value);
        return *this;
    }
    // A config list member (a selector such as the power mode) with the texts it offers.
    CCalPage& ConfigList(int group, const QString& name, const QString& value, const QStringList& items)
    {
        // The offered texts are kept apart from the value, and the value goes through Config().
        // Every group with config properties therefore also has a config value, which Model()
        // counts on, since it walks the values and looks the properties up.
        m_configProperties[group].insert(
            name, QJsonObject{{QString::fromUtf8("trait"), QJsonObject{{QString::fromUtf8("dataType"), QString::fromUtf8("list")},
                                                                   {QString::fromUtf8("value"), QJsonArray::fromStringList(items)}}}});
        return Config(group, name, value);
    }
    // The row count becomes the "dimentionCount" entry among the group's properties. It has an
    // effect only for a group that also has members, because Model() walks the member groups and
    // looks the count up there.
    CCalPage& Rows(int group, int rows)
    {
        m_rows[group] = rows;
        return *this;
    }
    // Builds the JSON afresh from the collected parts and changes none of them, so a page can be
    // altered and built again, as the path-loss builder test does with its section and power mode.
    QJsonObject Model() const
    {
        QJsonObject data;
        for (const auto& g : m_properties) {
            QJsonObject properties = g.second;
            const auto rows = m_rows.find(g.first);
            if (rows != m_rows.end())
                properties.insert(QString::fromUtf8("dimentionCount"), rows->second);
            // Looking the values up with at() cannot throw here: Member() and List() fill the
            // properties and the values of a group together, so a group found in one map is in the
            // other.
            data.insert(QString::fromUtf8("group%1").arg(g.first),
                        QJsonObject{{QString::fromUtf8("groupType"), 1},
                                    {QString::fromUtf8("memberProperty"), properties},
                                    {QString::fromUtf8("memberValue"), m_values.at(g.first)}});
        }
        QJsonObject config;
        // A copy is taken because the function is const and the band still has to be added. The
        // subscript on the next line creates group 1 if no config value was set, so a page built
        // here never lacks a band.
        std::map<int, QJsonObject> configValues = m_config;
        configValues[1].insert(QString::fromUtf8("band"), m_band);
        for (const auto& g : configValues) {
            QJsonObject group{{QString::fromUtf8("groupType"), 1}, {QString::fromUtf8("memberValue"), g.second}};
            const auto properties = m_configProperties.find(g.first);
            // A group without list members gets no memberProperty at all, rather than an empty
            // one.
            if (properties != m_configProperties.end())
                group.insert(QString::fromUtf8("memberProperty"), properties->second);
            config.insert(QString::fromUtf8("group%1").arg(g.first), group);
        }
        return QJsonObject{{QString::fromUtf8("calDataIf"), QJsonObject{{QString::fromUtf8("config"), config}, {QString::fromUtf8("data"), data}}}};
    }
    // The compact text is the form the core's Get and Set calls take. Tests for bands outside the
    // tables compare the answer with this very text, so they check that the model came back
    // character for character.
    std::string Text() const { return ToCompactModelText(Model()); }

private:
    // Band 1 unless Band() says otherwise, so that the builder tests that work on a single record
    // need not name a band.
    QString m_band = QString::fromUtf8("1");
    std::map<int, QJsonObject> m_properties;
    std::map<int, QJsonObject> m_values;
    std::map<int, int> m_rows;
    std::map<int, QJsonObject> m_config;
    std::map<int, QJsonObject> m_configProperties;
};

// Text that is not valid JSON, or is empty, gives an empty object instead of an error. A failed
// answer therefore shows up later as a lookup that does not find its member.
QJsonObject CalParse(const std::string& text)
{
    return QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
}

// Reads the place the response builder fills, not memberValue. For group 4 and "paGain0" the path
// is calDataIf.data.group4.memberProperty.paGain0.trait.defaultValue.
QJsonValue CalDefault(const QJsonObject& model, int group, const QString& member)
{
    return GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.%2.trait.defaultValue").arg(group).arg(member));
}

// A table column as the page holds it: an array of texts with entry k for row k. It may be shorter
// than the table. The builders then write 0 for the rows beyond its end, and several expectations
// below check that.
QJsonArray CalColumn(std::initializer_list<const char*> texts)
{
    QJsonArray column;
    for (const char* t : texts)
        column.append(QLatin1String(t));
    return column;
}

// A record whose every byte differs from its neighbours', so a stray write shows.
template <typename Record>
Record CalPattern()
{
    // The record is filled through a byte pointer, so padding and reserved bytes carry the pattern
    // as well, and a write into them can be seen.
    Record record;
    auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
    // The value is i * 7 + 3 modulo 256: byte 0 is 3, byte 1 is 10, byte 36 is 255 and byte 37
    // wraps round to 6. As 7 is odd, a value comes back only after 256 bytes, so a field written a
    // few bytes off its place cannot match by chance.
    for (std::size_t i = 0; i < sizeof record; ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    return record;
}

// Reads a little-endian field by byte offset instead of by member name. The expectations thereby
// pin the layout the handset sees: a member moved within the struct fails the test even though the
// builder and the struct still agree with each other. The width is in bytes, and isSigned decides
// whether two bytes of ones read as 65535 or as -1.
template <typename Record>
std::int64_t CalField(const Record& record, std::size_t offset, int width, bool isSigned)
{
    return quilbytes::LoadLeField(&record, sizeof record, offset, width, isSigned);
}

// One expected field: where it starts in the record, how many bytes it has, how they are to be
// read, and the raw value, that is, after scaling. A gain of 1.5 dB kept in steps of 1/32 is
// expected as 48.
struct SFieldCase {
    std::size_t offset;
    int width;
    bool isSigned;
    std::int64_t value;
};

// EXPECT instead of ASSERT lets one run report all wrong fields of a record. The offset is printed
// because the values alone would not tell which field failed.
template <typename Record>
void ExpectFields(const Record& record, std::initializer_list<SFieldCase> cases)
{
    for (const SFieldCase& c : cases)
        EXPECT_EQ(CalField(record, c.offset, c.width, c.isSigned), c.value) << "offset " << c.offset;
}

// Byte ranges [from, to) that must keep the pattern.
template <typename Record>
void ExpectUntouched(const Record& record, std::initializer_list<std::pair<std::size_t, std::size_t>> ranges)
{
    // The pattern is made again rather than passed in, so this check holds only for records that
    // were built on CalPattern(). The ASSERT leaves this helper at the first differing byte, which
    // keeps a shifted block from filling the log; the calling test goes on.
    const Record pattern = CalPattern<Record>();
    for (const auto& r : ranges)
        for (std::size_t i = r.first; i < r.second; ++i)
            ASSERT_EQ(reinterpret_cast<const std::uint8_t*>(&record)[i], reinterpret_cast<const std::uint8_t*>(&pattern)[i])
                << "byte " << i;
}

// Compares the raw bytes, padding included, which is stricter than comparing members. It is used
// where a record must not have been touched at all.
template <typename Record>
bool SameBytes(const Record& a, const Record& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The order matters: a mode is stored as its index in this list, so "High" is 0, "Middle" 1 and
// "Low" 2. The field expectations for the PA level bytes depend on that.
const QStringList kPaModes = {QString::fromUtf8("High"), QString::fromUtf8("Middle"), QString::fromUtf8("Low")};

// The TPC page with every member its groups hold; `values` overrides a member's value.
CCalPage TpcPage(const QString& band, const std::map<QString, QJsonValue>& values, bool pga)
{
    // Looks a member up among the test's overrides and otherwise takes the fallback. A test then
    // names just the values it is about, while the page still has the complete set of members the
    // response builder asks for.
    const auto value = [&values](const QString& name, const QJsonValue& fallback) {
        const auto it = values.find(name);
        return it != values.end() ? it->second : fallback;
    };
    CCalPage page;
    page.Band(band);
    for (const char* m : {"paControlLevel", "hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"})
        page.Member(1, QLatin1String(m), value(QLatin1String(m), QString::fromUtf8("0")));
    // The eight PA levels are spread over seven groups, one group for each quantity, and the level
    // number is the last character of the member's name.
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        // A list takes its choice as text, hence toString(). The three modes are offered whatever
        // the override is, so a mode shown as a number goes back as a text outside the list.
        page.List(2, QString::fromUtf8("paMode") + n, value(QString::fromUtf8("paMode") + n, QString::fromUtf8("High")).toString(), kPaModes);
        page.Member(3, QString::fromUtf8("pRf") + n, value(QString::fromUtf8("pRf") + n, QString::fromUtf8("0")));
        page.Member(4, QString::fromUtf8("paGain") + n, value(QString::fromUtf8("paGain") + n, QString::fromUtf8("0")));
        // "3.4V" as the fallback means a level that a test does not mention is written with the
        // 3.4 V entry's register value, 25 with the voltage list of the TPC targets here.
        page.Member(5, QString::fromUtf8("dc2dcLevel") + n, value(QString::fromUtf8("dc2dcLevel") + n, QString::fromUtf8("3.4V")));
        page.Member(6, QString::fromUtf8("vBiasDac") + n, value(QString::fromUtf8("vBiasDac") + n, QString::fromUtf8("0")));
        // The name ends in two digits: the first belongs to the quantity, the second is the level.
        // "vm07" is VM0 of level 7 and "vm10" is VM1 of level 0, not a tenth or an eleventh entry.
        page.Member(7, QString::fromUtf8("vm0") + n, value(QString::fromUtf8("vm0") + n, QString::fromUtf8("0")));
        page.Member(8, QString::fromUtf8("vm1") + n, value(QString::fromUtf8("vm1") + n, QString::fromUtf8("0")));
    }
    // These columns are empty unless overridden. An empty column is written as zeros, not skipped,
    // so a page built for writing must name the columns whose values matter.
    for (const char* m : {"paHighPaGain", "paMiddlePaGain", "paLowPaGain", "uarfcn"})
        page.Member(9, QLatin1String(m), value(QLatin1String(m), QJsonArray()));
    page.Member(10, QString::fromUtf8("compensation"), value(QString::fromUtf8("compensation"), QJsonArray()));
    for (const char* m : {"tempPowerCompHigh", "tempPowerCompMid", "tempPowerCompLow"})
        page.Member(11, QLatin1String(m), value(QLatin1String(m), QJsonArray()));
    for (const char* m : {"couplerLossHigh", "couplerLossMid", "couplerLossLow", "phaseCompHigh", "phaseCompMid", "phaseCompLow"})
        page.Member(12, QLatin1String(m), value(QLatin1String(m), QString::fromUtf8("0")));
    // The sub-band tables show 14 rows although the record has room for 15 entries, and the
    // temperature tables show 8. The fifteenth entry is never the page's to change.
    page.Rows(9, 14).Rows(10, 14).Rows(11, 8);
    // Group 13 exists only on targets with the second TPC generation. Passing false for such a
    // target gives a page that lacks members the response builder needs, and one test uses that to
    // provoke the empty model.
    if (pga)
        for (const char* pgaName : {"pga12a", "pga12b"})
            for (const char* m : {"PaMode", "Prf", "PaGain", "Dc2dc", "VBiasdac", "Vm0", "Vm1"}) {
                // The names are joined from the amplifier and the quantity, for example "pga12a"
                // and "PaGain". The quantities other than the gains repeat PA level 0, so what the
                // page holds for them is not what a read back shows.
                const QString name = QLatin1String(pgaName) + QLatin1String(m);
                page.Member(13, name, value(name, QString::fromUtf8("0")));
            }
    return page;
}

// The DPD page with every member its groups hold.
CCalPage DpdPage(const QString& band, const std::map<QString, QJsonValue>& values)
{
    // The same override lookup as in the TPC page: a named value or the fallback.
    const auto value = [&values](const QString& name, const QJsonValue& fallback) {
        const auto it = values.find(name);
        return it != values.end() ? it->second : fallback;
    };
    CCalPage page;
    page.Band(band);
    for (const char* m : {"paControlLevel", "hysteresisStart0", "hysteresisEnd0", "hysteresisStart1", "hysteresisEnd1"})
        page.Member(1, QLatin1String(m), value(QLatin1String(m), QString::fromUtf8("0")));
    for (int i = 0; i < 8; ++i) {
        const QString n = QString::number(i);
        page.List(2, QString::fromUtf8("paMode") + n, value(QString::fromUtf8("paMode") + n, QString::fromUtf8("High")).toString(), kPaModes);
        page.Member(3, QString::fromUtf8("pRf") + n, value(QString::fromUtf8("pRf") + n, QString::fromUtf8("0")));
        page.Member(4, QString::fromUtf8("paGain") + n, value(QString::fromUtf8("paGain") + n, QString::fromUtf8("0")));
        page.Member(5, QString::fromUtf8("dc2dcLevel") + n, value(QString::fromUtf8("dc2dcLevel") + n, QString::fromUtf8("3.4V")));
    }
    // The group numbers are not those of the TPC page. The sub-band gains are in group 6 here
    // instead of 9, the temperature compensation in 7 instead of 11 and the phases in 8 instead of
    // 12. The page has no bias, VM, detector compensation or coupler loss members.
    for (const char* m : {"paHighPaGain", "paMiddlePaGain", "paLowPaGain", "uarfcn"})
        page.Member(6, QLatin1String(m), value(QLatin1String(m), QJsonArray()));
    for (const char* m : {"tempPowerCompHigh", "tempPowerCompMid", "tempPowerCompLow"})
        page.Member(7, QLatin1String(m), value(QLatin1String(m), QJsonArray()));
    for (const char* m : {"phaseCompHigh", "phaseCompMid", "phaseCompLow"})
        page.Member(8, QLatin1String(m), value(QLatin1String(m), QString::fromUtf8("0")));
    // Fourteen sub-band rows and eight temperature rows, as on the TPC page.
    return page.Rows(6, 14).Rows(7, 8);
}

// The MIPI page with code-word members 1 .. count in both display groups.
CCalPage MipiPage(const QString& band, int count, const QString& mode, const std::map<QString, QJsonValue>& values)
{
    // The display mode is config group 2's value, not a member of the data. It decides which of
    // the two groups the command builder reads.
    CCalPage page;
    page.Band(band).Config(2, QString::fromUtf8("displayMode"), mode);
    // A code word k appears twice: as "cw" and its number in group 1 and as "cwHex" and its number
    // in group 2. A test can fill both with different values to see which one is taken. A column
    // without an override is empty.
    for (int k = 1; k <= count; ++k)
        for (const QString& name : {QString::fromUtf8("cw%1").arg(k), QString::fromUtf8("cwHex%1").arg(k)}) {
            const auto it = values.find(name);
            page.Member(name.startsWith(QLatin1String("cwHex")) ? 2 : 1, name, it != values.end() ? it->second : QJsonArray());
        }
    return page;
}

// The bias and VM members as the resources hold them: each trait with its (empty) enable pairs,
// which the fitting fills.
void AddFittedMemberPairs(QJsonObject& model)
{
    // Groups 6, 7 and 8 hold the bias, VM0 and VM1 members, eight of each. A JSON object read from
    // the model is a copy, so the changed trait has to be written back under its path.
    for (int i = 0; i < 8; ++i)
        for (const QString& m : {QString::fromUtf8("calDataIf.data.group6.memberProperty.vBiasDac%1.trait").arg(i),
                                 QString::fromUtf8("calDataIf.data.group7.memberProperty.vm0%1.trait").arg(i),
                                 QString::fromUtf8("calDataIf.data.group8.memberProperty.vm1%1.trait").arg(i)}) {
            QJsonObject trait = GetJsonValueByPathConst(model, m).toObject();
            trait.insert(QString::fromUtf8("enableStatusPair"), QJsonObject());
            ModifyJsonValueByPath(model, m, trait);
        }
}

// The DC-DC level members as the resources hold them: each with its (empty) list of voltages.
void AddDcdcLists(QJsonObject& model)
{
    // The fitting fills an existing "value" list of a DC-DC member and gives up when there is
    // none. A model that is to pass UpdateTpcCap() or UpdateDpdCapV3() therefore has to go through
    // here first.
    for (int i = 0; i < 8; ++i) {
        const QString path = QString::fromUtf8("calDataIf.data.group5.memberProperty.dc2dcLevel%1.trait").arg(i);
        QJsonObject trait = GetJsonValueByPathConst(model, path).toObject();
        trait.insert(QString::fromUtf8("value"), QJsonArray());
        ModifyJsonValueByPath(model, path, trait);
    }
}

// The MIPI page as its resource holds it, before the fitting: empty code-word groups.
QJsonObject MipiFitModel()
{
    // Both groups start from the same empty object. The members, their captions and the row count
    // are all for the fitting to add, so whatever a test finds there afterwards came from it.
    const QJsonObject group{{QString::fromUtf8("memberList"), QJsonArray()}, {QString::fromUtf8("memberProperty"), QJsonObject()}};
    return QJsonObject{{QString::fromUtf8("calDataIf"),
                        QJsonObject{{QString::fromUtf8("data"), QJsonObject{{QString::fromUtf8("group1"), group}, {QString::fromUtf8("group2"), group}}}}}};
}

// The common head of the simulated handset's description: one modem with GSM and WCDMA.
// ConnectTarget() appends the sections that differ from test to test.
const char CalkTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM, WCDMA\n";

// Connects simulated handsets and gives access to the core's items. The core is one shared
// instance, so the items a test gets are the very ones that the core's Get and Set calls work on.
class WcdmaTxCalDataTest : public CConnectedTest {
protected:
    static CWcdmaBenchCore* Core() { return CWcdmaBenchCore::GetInstance(); }
    // Clears the cached capabilities before connecting. Several tests connect a second handset
    // with other bands or features in the same run, and answers kept from the first one would then
    // be applied to it.
    void ConnectTarget(const std::string& sections)
    {
        ResetCapabilityCaches();
        ConnectWith(CalkTarget + sections);
    }
    // Finds an item by the name of its slot and checks its type at run time. Both an unknown slot
    // and an item of another class give null, which is why the callers assert on the result. The
    // item belongs to the core's slot and must not be deleted by the test. The type may be a base
    // class: the "CWcdmaTpcV7" slot is fetched as a CWcdmaTpc.
    template <typename Item>
    static Item* ItemOf(const char* slot)
    {
        CCoreItemSlot* s = Core()->GetItemSlot(QLatin1String(slot));
        return s != nullptr ? dynamic_cast<Item*>(s->GetObject()) : nullptr;
    }
};

// Bands 1 and 2, band 2's PA MIPI-controlled; the second TPC generation (byte 72); two VPA
// voltages.
const char kTpcTarget[] =
    "[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2\nExtBytes = 72: 01\nRxPathLossVersion = none\n"
    "[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n";

// The same with a PA octave-level table, which keeps the PA control level.
const char kTpcOctLevelTarget[] =
    "[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2\nExtBytes = 72: 01\nRxPathLossVersion = none\nFeatures = TpcBit0\n"
    "[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n";

// Follows one set of entered values through both directions: page to record by the command
// builder, checked at byte offsets, then record to page by the response builder. After that come
// the exceptions: a MIPI-controlled band, a page that lacks members, and the PA control level,
// which depends on the octave-level table.
TEST_F(WcdmaTxCalDataTest, TpcPageValuesLandInTheirFieldsAndComeBack)
{
    ConnectTarget(kTpcTarget);
    CWcdmaTpc* item = ItemOf<CWcdmaTpc>("CWcdmaTpc");
    ASSERT_NE(item, nullptr);
    // The values sit at the edges of their fields or show the scaling. The gain 2047.96875 times
    // 32 is 65535, the largest unsigned 16-bit value, and 0.03125 is a single step of 1/32. The
    // "9.9V" is no entry of the target's voltage list and must fall back to the first one, 1.2 V.
    const std::map<QString, QJsonValue> values = {
        {QString::fromUtf8("paControlLevel"), QString::fromUtf8("5")},
        {QString::fromUtf8("hysteresisStart0"), QString::fromUtf8("100")},
        {QString::fromUtf8("hysteresisEnd1"), QString::fromUtf8("65535")},
        {QString::fromUtf8("paMode0"), QString::fromUtf8("Middle")},
        {QString::fromUtf8("paMode1"), QString::fromUtf8("Low")},
        {QString::fromUtf8("pRf0"), QString::fromUtf8("-5")},
        {QString::fromUtf8("paGain0"), QString::fromUtf8("1.5")},
        {QString::fromUtf8("paGain7"), QString::fromUtf8("2047.96875")},
        {QString::fromUtf8("dc2dcLevel0"), QString::fromUtf8("3.4V")},
        {QString::fromUtf8("dc2dcLevel1"), QString::fromUtf8("9.9V")},  // not offered: the list's first
        {QString::fromUtf8("vBiasDac0"), QString::fromUtf8("300")},
        {QString::fromUtf8("vm00"), QString::fromUtf8("7")},
        {QString::fromUtf8("vm10"), QString::fromUtf8("9")},
        {QString::fromUtf8("uarfcn"), CalColumn({"9612", "9750"})},
        {QString::fromUtf8("paHighPaGain"), CalColumn({"-1", "0.5"})},
        {QString::fromUtf8("paLowPaGain"), CalColumn({"3.25"})},
        {QString::fromUtf8("compensation"), CalColumn({"-0.03125"})},
        {QString::fromUtf8("tempPowerCompMid"), CalColumn({"0", "-2.5"})},
        {QString::fromUtf8("couplerLossHigh"), QString::fromUtf8("0.125")},
        {QString::fromUtf8("couplerLossLow"), QString::fromUtf8("12.5")},
        {QString::fromUtf8("phaseCompHigh"), QString::fromUtf8("90")},
        {QString::fromUtf8("phaseCompLow"), QString::fromUtf8("-45")},
        {QString::fromUtf8("pga12aPaGain"), QString::fromUtf8("4")},
        {QString::fromUtf8("pga12bPaGain"), QString::fromUtf8("0.0625")},
    };
    const CWcdmaCoreCmdBuilder builder;
    const SWcdmaTpcDataForUIByBand pattern = CalPattern<SWcdmaTpcDataForUIByBand>();
    // The builder takes a record and returns the changed copy. Starting from the pattern shows
    // both what it writes and what it leaves alone.
    const SWcdmaTpcDataForUIByBand record = builder.GetTpcCalDataCmd(item, pattern, TpcPage(QString::fromUtf8("1"), values, true).Model());
    // The PA levels start at byte 1240 and take 10 bytes each, so level 1 is at 1250 and the gain
    // of level 7 at 1240 + 70 + 8 = 1318. A sub-band entry takes 6 bytes: entry 1 of the high mode
    // starts at 208, entry 13 at 202 + 78 = 280. The middle and low modes' tables follow at steps
    // of 320 bytes.
    ExpectFields(record, {
        {1224, 1, false, 5}, {964, 2, false, 100}, {970, 2, false, 65535},
        // PA level 0 and 1: mode, RF power, DC-DC register, VM0, VM1, bias DAC, gain x 32.
        {1240, 1, false, 1}, {1241, 1, true, -5}, {1242, 1, false, 25}, {1243, 1, false, 7}, {1244, 1, false, 9},
        {1246, 2, false, 300}, {1248, 2, false, 48}, {1250, 1, false, 2}, {1252, 1, false, 3}, {1318, 2, false, 65535},
        // Sub-band 0 and 1: the UARFCN in every PA mode's table and the detector's, the gains x 32.
        {202, 2, false, 9612}, {522, 2, false, 9612}, {842, 2, false, 9612}, {1102, 2, false, 9612}, {1108, 2, false, 9750},
        {204, 2, true, -32}, {210, 2, true, 16}, {844, 2, true, 104}, {524, 2, true, 0},
        {1104, 2, true, -1}, {1110, 2, true, 0},
        // Beyond a column's end: 0; the fourteenth sub-band is the last one written.
        {280, 2, false, 0}, {282, 2, true, 0},
        // Temperature compensation of the middle mode, coupler losses x 8, PGA gains x 32.
        {612, 2, true, 0}, {616, 2, true, -80}, {28, 2, false, 1}, {668, 2, false, 100},
        {1320, 2, false, 128}, {1322, 2, false, 2},
    });
    // The range from 286 to 292 is the fifteenth sub-band entry of the high mode, and 1186 begins
    // the fifteenth detector entry. Bytes 1225 to 1227 follow the one-byte control level, and 1245
    // is the unused byte between VM1 and the bias DAC of level 0.
    ExpectUntouched(record, {{0, 28}, {30, 202}, {286, 292}, {972, 1102}, {1186, 1224}, {1225, 1228}, {1245, 1246}});
    // The phase words of the high, middle and low modes are 4 bytes each from 1228 on. They are
    // decoded rather than compared as numbers, because their form depends on the connected
    // handset.
    short degrees = 0;
    ASSERT_TRUE(DecodePhase(int(CalField(record, 1228, 4, true)), &degrees, CWcdmaCoreCmdBuilder::PhaseMode()));
    EXPECT_EQ(degrees, 90);
    ASSERT_TRUE(DecodePhase(int(CalField(record, 1236, 4, true)), &degrees, CWcdmaCoreCmdBuilder::PhaseMode()));
    EXPECT_EQ(degrees, -45);

    // The record back into an empty page shows what was entered.
    const CWcdmaDataModelResponseBuilder responses;
    // The page given here has none of the entered values, so whatever is shown can only come from
    // the record.
    const QJsonObject shown = CalParse(responses.GetTpcDataModel(item, TpcPage(QString::fromUtf8("1"), {}, true).Model(), record));
    struct SShown {
        int group;
        const char* member;
        QJsonValue text;
    };
    // Gains come back with five decimals and coupler losses with three. Level 1 shows "1.2V", the
    // entry its unknown "9.9V" was stored as. The PGA mode, DC-DC level and bias show level 0's
    // "Middle", "3.4V" and "300" although the page had "0" entered for them: there only the PGA
    // gains are fields of their own.
    const SShown cases[] = {
        {1, "hysteresisEnd1", QString::fromUtf8("65535")},
        {2, "paMode0", QString::fromUtf8("Middle")}, {2, "paMode1", QString::fromUtf8("Low")},
        {3, "pRf0", QString::fromUtf8("-5")}, {4, "paGain0", QString::fromUtf8("1.50000")}, {4, "paGain7", QString::fromUtf8("2047.96875")},
        {5, "dc2dcLevel0", QString::fromUtf8("3.4V")}, {5, "dc2dcLevel1", QString::fromUtf8("1.2V")},
        {6, "vBiasDac0", QString::fromUtf8("300")}, {7, "vm00", QString::fromUtf8("7")}, {8, "vm10", QString::fromUtf8("9")},
        {12, "couplerLossHigh", QString::fromUtf8("0.125")}, {12, "couplerLossLow", QString::fromUtf8("12.500")},
        {12, "phaseCompHigh", QString::fromUtf8("90")}, {12, "phaseCompLow", QString::fromUtf8("-45")},
        {13, "pga12aPaMode", QString::fromUtf8("Middle")}, {13, "pga12aPaGain", QString::fromUtf8("4.00000")},
        {13, "pga12bPaGain", QString::fromUtf8("0.06250")}, {13, "pga12bDc2dc", QString::fromUtf8("3.4V")},
        {13, "pga12bVBiasdac", QString::fromUtf8("300")},
    };
    for (const SShown& c : cases)
        EXPECT_EQ(CalDefault(shown, c.group, QLatin1String(c.member)), c.text) << c.member;
    const QJsonArray uarfcns = CalDefault(shown, 9, QString::fromUtf8("uarfcn")).toArray();
    // Fourteen rows come back although only two were entered; the fifteenth entry of the record is
    // not shown. The ASSERT guards the indexed access that follows.
    ASSERT_EQ(uarfcns.size(), 14);
    EXPECT_EQ(uarfcns.at(1).toString(), QString::fromUtf8("9750"));
    EXPECT_EQ(CalDefault(shown, 9, QString::fromUtf8("paHighPaGain")).toArray().at(0).toString(), QString::fromUtf8("-1.00000"));
    EXPECT_EQ(CalDefault(shown, 10, QString::fromUtf8("compensation")).toArray().at(0).toString(), QString::fromUtf8("-0.03125"));
    EXPECT_EQ(CalDefault(shown, 11, QString::fromUtf8("tempPowerCompMid")).toArray().size(), 8);
    EXPECT_EQ(CalDefault(shown, 11, QString::fromUtf8("tempPowerCompMid")).toArray().at(1).toString(), QString::fromUtf8("-2.50000"));

    // Band 2's PA is MIPI-controlled: its bias and VM fields keep the item's values both ways.
    const SWcdmaTpcDataForUIByBand mipi = builder.GetTpcCalDataCmd(item, pattern, TpcPage(QString::fromUtf8("2"), values, true).Model());
    // Bytes 1243 and 1244 are VM0 and VM1 of level 0, and 1246 and 1247 its bias DAC. They keep
    // the pattern although the page had 7, 9 and 300 for them.
    ExpectUntouched(mipi, {{1243, 1245}, {1246, 1248}});
    const QJsonObject mipiShown = CalParse(responses.GetTpcDataModel(item, TpcPage(QString::fromUtf8("2"), {}, true).Model(), record));
    // The record holds 300 in the bias field, but for band 2 the member is left without a value.
    // The gain beside it is still filled, so the omission concerns just the MIPI-controlled fields
    // and not the level.
    EXPECT_EQ(CalDefault(mipiShown, 6, QString::fromUtf8("vBiasDac0")).toString(), QString());
    EXPECT_EQ(CalDefault(mipiShown, 4, QString::fromUtf8("paGain0")).toString(), QString::fromUtf8("1.50000"));

    // A page without calibration data comes back as it is; one that lacks a member the target
    // has (the PGA group) gets the empty model.
    EXPECT_EQ(responses.GetTpcDataModel(item, QJsonObject{{QString::fromUtf8("modelName"), QString::fromUtf8("TPC")}}, record),
              "{\"modelName\":\"TPC\"}");
    // The empty model is all or nothing: when a member the target has is absent, the answer holds
    // none of the values that could have been filled either.
    EXPECT_EQ(responses.GetTpcDataModel(item, TpcPage(QString::fromUtf8("1"), {}, false).Model(), record), GetEmptyDataModel());

    // The PA control level is the octave-level table's: a handset without the table (this one)
    // keeps none, whatever the record holds there, and the page is given none (it keeps its own);
    // with the table the record's level comes back.
    const QJsonObject page = TpcPage(QString::fromUtf8("1"), {}, true).Model();
    // The record does hold 5 at byte 1224, as checked above, because the builder writes the level
    // regardless of the table. It is the way back that withholds it, and the page's own default
    // stays as it was.
    EXPECT_EQ(CalDefault(shown, 1, QString::fromUtf8("paControlLevel")), CalDefault(page, 1, QString::fromUtf8("paControlLevel")));
    EXPECT_NE(CalDefault(shown, 1, QString::fromUtf8("paControlLevel")).toString(), QString::fromUtf8("5"));
    ConnectTarget(kTpcOctLevelTarget);
    // The item is looked up again after connecting the other handset. The page and the record stay
    // the same, so the different answer comes from the target's octave-level table alone.
    CWcdmaTpc* withTable = ItemOf<CWcdmaTpc>("CWcdmaTpc");
    ASSERT_NE(withTable, nullptr);
    const QJsonObject given = CalParse(responses.GetTpcDataModel(withTable, page, record));
    EXPECT_EQ(CalDefault(given, 1, QString::fromUtf8("paControlLevel")).toString(), QString::fromUtf8("5"));
}

// A band shown and handed back unedited keeps its record where the page cannot show a value: a
// PA mode its list does not name (shown as its number and kept), and phase words that whole
// degrees do not name. The words are decoded in the form the handset keeps them in (the one its
// items read and write files with), whatever the TPC variant bits say.
TEST_F(WcdmaTxCalDataTest, AnUneditedBandKeepsWhatThePageCannotShow)
{
    // One handset form of the phase words: the features that select it, the mode number
    // PhaseMode() must then report, the words planted in the record, and the rounded degrees the
    // page must show for them.
    struct SCase {
        const char* features;
        int form;
        std::int32_t words[3];  // phase words of the high, middle and low modes
        const char* shown[3];
    };
    // In the sine and cosine form the upper 16 bits hold the sine and the lower ones the cosine.
    // 256 / 512 is 0.5 and 443 / 512 is 0.865, which is 30 degrees. 1605 is 2048 - 443, so -443 in
    // eleven bits, and the same sine with that cosine is 150 degrees.
    const SCase cases[] = {
        // Plain words, 180/256 of a degree each: 97 is 68.2, -21 is -14.8, 2 is 1.4 degrees.
        {"TpcBit0, TpcBit1", 0, {97, -21, 2}, {"68", "-15", "1"}},
        // Sine and cosine x 512: 30 and 150 degrees, and a pair no angle has (shown as 0).
        {"TpcBit0, PaPhaseSinCos", 1, {(256 << 16) | 443, (256 << 16) | 1605, (100 << 16) | 500}, {"30", "150", "0"}},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2\nExtBytes = 72: 01\n"
                                  "RxPathLossVersion = none\nFeatures = Extension, ") +
                      c.features + "\n[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n");
        // The form is checked before any word is decoded. If the features did not select it, the
        // later mismatches would look like decoding errors.
        EXPECT_EQ(CWcdmaCoreCmdBuilder::PhaseMode(), c.form) << c.features;
        CWcdmaTpc* item = ItemOf<CWcdmaTpc>("CWcdmaTpc");
        ASSERT_NE(item, nullptr);
        SWcdmaTpcDataForUIByBand record = CalPattern<SWcdmaTpcDataForUIByBand>();
        auto* bytes = reinterpret_cast<std::uint8_t*>(&record);
        // The three words go to bytes 1228, 1232 and 1236, over the pattern that fills the rest of
        // the record.
        for (int k = 0; k < 3; ++k)
            quilbytes::StoreLeField(bytes, sizeof record, 1228 + 4 * std::size_t(k), 4, c.words[k]);
        bytes[1250] = 3;    // PA level 1: the mode the files write as "X"
        bytes[1310] = 200;  // PA level 7
        bytes[1260] = 2;    // PA level 2: "Low", which the list offers

        const CWcdmaDataModelResponseBuilder responses;
        const QJsonObject shown =
            CalParse(responses.GetTpcDataModel(item, TpcPage(QString::fromUtf8("1"), {}, true).Model(), record));
        const char* const phases[] = {"phaseCompHigh", "phaseCompMid", "phaseCompLow"};
        // Collects what the page shows, to be handed back as the page's current values. This plays
        // a user who reads a band and writes it without an edit.
        std::map<QString, QJsonValue> back;
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(CalDefault(shown, 12, QLatin1String(phases[k])).toString(), QLatin1String(c.shown[k]))
                << c.features << " " << phases[k];
            back[QLatin1String(phases[k])] = CalDefault(shown, 12, QLatin1String(phases[k]));
        }
        // A mode without a name in the list is shown as its number, so the text still carries the
        // stored value and can be turned back into 3 or 200.
        EXPECT_EQ(CalDefault(shown, 2, QString::fromUtf8("paMode1")).toString(), QString::fromUtf8("3"));
        EXPECT_EQ(CalDefault(shown, 2, QString::fromUtf8("paMode7")).toString(), QString::fromUtf8("200"));
        EXPECT_EQ(CalDefault(shown, 2, QString::fromUtf8("paMode2")).toString(), QString::fromUtf8("Low"));
        for (const char* mode : {"paMode1", "paMode7", "paMode2"})
            back[QLatin1String(mode)] = CalDefault(shown, 2, QLatin1String(mode));

        // The record passed in is the one that was shown, not a blank pattern. The builder needs
        // the old words to see that the degrees on the page are still the ones those words show.
        const SWcdmaTpcDataForUIByBand written =
            CWcdmaCoreCmdBuilder().GetTpcCalDataCmd(item, record, TpcPage(QString::fromUtf8("1"), back, true).Model());
        // Encoding the shown degrees again would lose the word: in the plain form the 2 is shown
        // as 1 degree, and 1 * 256 / 180 is about 1.4, which does not give 2 back. The word of the
        // pair shown as 0 degrees would be lost altogether.
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(CalField(written, 1228 + 4 * std::size_t(k), 4, true), c.words[k]) << c.features << " " << phases[k];
        ExpectFields(written, {{1250, 1, false, 3}, {1310, 1, false, 200}, {1260, 1, false, 2}});

        // An edited angle is written in the handset's form.
        back[QString::fromUtf8("phaseCompMid")] = QString::fromUtf8("90");
        const SWcdmaTpcDataForUIByBand edited =
            CWcdmaCoreCmdBuilder().GetTpcCalDataCmd(item, record, TpcPage(QString::fromUtf8("1"), back, true).Model());
        EXPECT_EQ(CalField(edited, 1232, 4, true), c.form == 1 ? (512 << 16) : 128) << c.features;
        // The edit of the middle mode must not cause its neighbour to be encoded again: the high
        // mode's word is still the one planted.
        EXPECT_EQ(CalField(edited, 1228, 4, true), c.words[0]) << c.features;
    }
}

TEST_F(WcdmaTxCalDataTest, VpaVoltageLookupsFallBackToTheListsFirstEntry)
{
    // A voltage list with the register value and the text to look up, and the text each of the
    // three lookups must find.
    struct SCase {
        const char* voltages;
        std::int32_t byValue;
        const char* byText;
        const char* valueFound;
        const char* textFound;
        const char* defaultFound;  // "" when the output stays as it was
    };
    // A list entry is the voltage in microvolts and its register value. In the first case 9 is
    // found as 1.8 V. In the second, neither 7 nor "9.9V" is in the list, and both give the first
    // entry, 1.2 V. The default is 3.4 V wherever it stands in the list. A list without it, as in
    // the third case, leaves the output alone and does not fall back to the first entry.
    const SCase cases[] = {
        {"1200000:0, 3400000:25, 1800000:9", 9, "3.4V", "1.8V", "3.4V", "3.4V"},
        {"1200000:0, 3400000:25", 7, "9.9V", "1.2V", "1.2V", "3.4V"},
        {"1200000:0", 0, "1.2V", "1.2V", "1.2V", ""},
    };
    for (const SCase& c : cases) {
        ConnectTarget(std::string("[Capability.WCDMA]\nRxPathLossVersion = none\n[WcdmaItems]\nVpaVoltages = ") + c.voltages + "\n");
        CWcdmaTpc item;
        // The output starts with a recognisable text and -1, and is set again before each lookup.
        // A lookup that writes nothing can then be told from one that finds an entry, and no
        // result is carried over to the next check.
        SVpaVoltagePair out{"untouched", -1};
        item.GetVpaVoltageByValue(&out, c.byValue);
        EXPECT_EQ(out.text, c.valueFound) << c.voltages;
        out = {"untouched", -1};
        item.GetVpaVoltageByText(&out, c.byText);
        EXPECT_EQ(out.text, c.textFound) << c.voltages;
        out = {"untouched", -1};
        item.GetDefaultVpaVoltage(&out);
        EXPECT_EQ(out.text, *c.defaultFound != 0 ? std::string(c.defaultFound) : std::string("untouched")) << c.voltages;
    }
}

// Goes through the core instead of calling the builders directly. The band in the page's config
// picks the record of the item, so the checks are about which band moved as well as about the
// value.
TEST_F(WcdmaTxCalDataTest, TpcPageMovesOneBandOfTheItemAndRefusesBandsOutsideTheTable)
{
    ConnectTarget(kTpcTarget);
    CWcdmaTpc* item = ItemOf<CWcdmaTpc>("CWcdmaTpc");
    ASSERT_NE(item, nullptr);
    const std::map<QString, QJsonValue> values = {{QString::fromUtf8("pRf3"), QString::fromUtf8("12")},
                                                  {QString::fromUtf8("uarfcn"), CalColumn({"10562"})}};
    const SWcdmaTpcDataForUIByBand band1Before = item->GetBandData(1);
    Core()->SetTpcCalibrationData(TpcPage(QString::fromUtf8("2"), values, true).Text());
    // PA level 3 starts at 1240 + 30, and its RF power is the second byte. Offset 1102 is the
    // UARFCN of the detector's first sub-band.
    EXPECT_EQ(CalField(item->GetBandData(2), 1240 + 30 + 1, 1, true), 12);
    EXPECT_EQ(CalField(item->GetBandData(2), 1102, 2, false), 10562);
    // Band 1's record was copied before the write, so this shows that a page for band 2 leaves the
    // other band byte for byte as it was.
    EXPECT_TRUE(SameBytes(band1Before, item->GetBandData(1)));
    std::uint16_t uarfcns[15] = {};
    // The item reports 15 sub-bands here, one more than the 14 rows of the page. The array has to
    // have room for 15.
    EXPECT_EQ(item->GetPdSubbandMaxUarfcn(2, uarfcns), 15);
    EXPECT_EQ(uarfcns[0], 10562);

    const QJsonObject shown = CalParse(Core()->GetTpcCalibrationData(TpcPage(QString::fromUtf8("2"), {}, true).Text()));
    EXPECT_EQ(CalDefault(shown, 3, QString::fromUtf8("pRf3")).toString(), QString::fromUtf8("12"));

    // Bands the item has no table entry for: Get answers the model unchanged, Set stores nothing.
    for (const char* band : {"0", "20", "-1", "B1"}) {
        const std::string page = TpcPage(QLatin1String(band), values, true).Text();
        EXPECT_EQ(Core()->GetTpcCalibrationData(page), page) << band;
        Core()->SetTpcCalibrationData(page);
    }
    EXPECT_EQ(CalField(item->GetBandData(2), 1240 + 30 + 1, 1, true), 12);
    EXPECT_TRUE(SameBytes(band1Before, item->GetBandData(1)));
    // Reading a band outside the table gives a record of zeros, not another band's data. It also
    // shows that the Set for band 20 above kept nothing.
    const SWcdmaTpcDataForUIByBand outside = item->GetBandData(20);
    EXPECT_EQ(CalField(outside, 1240 + 30 + 1, 1, true), 0);
}

// Adds the handset to the path: page to item, item to handset, handset back to item, and item to
// page. The capabilities here select another TPC item than the tests above, though the page and
// the core calls are the same.
TEST_F(WcdmaTxCalDataTest, TpcPageTravelsThroughTheItemOfTheGenerationToTheHandsetAndBack)
{
    // Interface 3: the TPC V7 item in the grouped records, with the PA octave levels.
    ConnectTarget("[Capability.WCDMA]\nBands = 1, 2\nRxPathLossVersion = 3\n"
                  "Features = Crystal, RxDiversity, Extension, AFC, RxPathLossL1, TpcBit0, TpcBit1\n"
                  "[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n");
    CWcdmaTpc* item = ItemOf<CWcdmaTpc>("CWcdmaTpcV7");
    ASSERT_NE(item, nullptr);
    // The item is read first, so the fields the page does not carry are written back later with
    // the handset's own values. A result of 0 means success.
    ASSERT_EQ(item->UploadFromFlash(), 0) << item->GetMessage().toStdString();
    // The last argument is false because this target does not name the second TPC generation, so a
    // page without the PGA group is complete for it.
    Core()->SetTpcCalibrationData(TpcPage(QString::fromUtf8("2"),
                                          {{QString::fromUtf8("pRf3"), QString::fromUtf8("12")},
                                           {QString::fromUtf8("dc2dcLevel3"), QString::fromUtf8("1.2V")},
                                           {QString::fromUtf8("paHighPaGain"), CalColumn({"-2.5"})}},
                                          false)
                                      .Text());
    ASSERT_EQ(item->DownloadToFlash(), 0) << item->GetMessage().toStdString();
    // The item's copy of band 2 is cleared between the write and the read. Without this the checks
    // below would pass on the values still in memory, even if nothing had reached the handset.
    item->SetBandData(2, SWcdmaTpcDataForUIByBand{});
    ASSERT_EQ(item->UploadFromFlash(), 0);
    const QJsonObject shown = CalParse(Core()->GetTpcCalibrationData(TpcPage(QString::fromUtf8("2"), {}, false).Text()));
    EXPECT_EQ(CalDefault(shown, 3, QString::fromUtf8("pRf3")).toString(), QString::fromUtf8("12"));
    EXPECT_EQ(CalDefault(shown, 5, QString::fromUtf8("dc2dcLevel3")).toString(), QString::fromUtf8("1.2V"));
    EXPECT_EQ(CalDefault(shown, 9, QString::fromUtf8("paHighPaGain")).toArray().at(0).toString(), QString::fromUtf8("-2.50000"));
}

// The page's Import over its Read changes only what the TPC file carries of a band and writes
// back the rest as the handset held it: the DAC compensations, power detector tables and VGA DAC
// entries the file leaves out, the fifteenth sub-band entry, a DC-DC level index beyond the
// voltage table (written as its last entry). An edit in the file reaches the handset.
TEST_F(WcdmaTxCalDataTest, TpcImportOverAReadKeepsWhatTheFileDoesNotCarry)
{
    // The three targets differ in how the record is kept and in what the file carries. The record
    // is named by its key in the simulated handset's state, and switchAt is the byte where the
    // edited value sits in it: 964 in the NVRAM records, 450 in the grouped one.
    const struct {
        const char* what;
        const char* target;
        const char* slot;
        const char* record;     // band 1's record on the handset
        std::size_t switchAt;   // Start1 in it
    } cases[] = {
        {"NVRAM records, RF chip 3 (the file has the DAC keys)",
         "[Capability.WCDMA]\nBands = 1, 2\nRxPathLossVersion = none\nRfId = 3\n", "CWcdmaTpc",
         "nvram/md0/NVRAM_EF_UL1_TXDAC_BAND1_LID/1", 964},
        {"NVRAM records, RF chip 27 (no DAC keys)", "[Capability.WCDMA]\nBands = 1, 2\nRxPathLossVersion = none\n",
         "CWcdmaTpc", "nvram/md0/NVRAM_EF_UL1_TXDAC_BAND1_LID/1", 964},
        {"grouped L1 records with the PA octave levels",
         "[Capability.WCDMA]\nBands = 1, 2\nRxPathLossVersion = 3\n"
         "Features = Crystal, RxDiversity, Extension, AFC, RxPathLossL1, TpcBit0, TpcBit1\n"
         "[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n",
         "CWcdmaTpcV7", "wcdma/md0/tpc_b1", 450},
    };
    const QStringList tpc = {CWcdmaBenchCore::GetCalItemName(3)};
    // The core's transfers run on a worker. The helper starts one, waits until the worker is done
    // and takes the first result, which is the only one, since the list names a single item.
    // Reading the result before the wait could give that of an earlier step.
    const auto run = [](auto start) {
        start();
        Core()->WaitForWorker();
        return Core()->GetItemResult(0);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ConnectTarget(c.target);
        CWcdmaTpc* item = ItemOf<CWcdmaTpc>(c.slot);
        ASSERT_NE(item, nullptr);
        // Reads before planting, so that the planted record goes to an item that already holds the
        // handset's data.
        ASSERT_EQ(run([&] { Core()->UploadFromFlashStart(tpc); }).m_resultCode, 0);
        // Band 1 of the handset holds a value of its own in every field of its TX DAC record.
        SWcdmaTpcDataForUIByBand planted = item->GetBandData(1);
        auto* bytes = reinterpret_cast<std::uint8_t*>(&planted.txDac);
        // As 131 is odd, the values repeat only after 256 bytes, and neighbouring bytes differ. A
        // field that the import resets or shifts will therefore show in the comparison.
        for (std::size_t i = 0; i < sizeof(planted.txDac); ++i)
            bytes[i] = static_cast<std::uint8_t>(i * 131 + 17);
        item->SetBandData(1, planted);
        ASSERT_EQ(run([&] { Core()->DownloadToFlashStart(tpc); }).m_resultCode, 0);
        // The baseline is what the handset kept, not the planted bytes. The first write may
        // already change a value, for example a DC-DC index beyond the voltage table, and that
        // must not count against the import.
        const std::string held = quilsim::ReadHeldState(StateDir().toStdString()).records[c.record];
        // Stops on a record that is too short or empty, before the two bytes at switchAt are
        // indexed below.
        ASSERT_GT(held.size(), c.switchAt + 1);

        // Read, Export, Import of the file with Start1 edited, Write.
        ASSERT_EQ(run([&] { Core()->UploadFromFlashStart(tpc); }).m_resultCode, 0);
        const auto exported = OpenIni(QString::fromUtf8("tpc.ini"));
        ASSERT_EQ(run([&] { Core()->SaveToFileStart(exported.get(), tpc); }).m_resultCode, 0);
        // One key of the exported file is changed. Without an edit the test could not tell a
        // working import from one that does nothing, as both would leave the record alone.
        exported->WriteString("WCDMA BAND1 TPC", "Start1", "123");
        ASSERT_TRUE(exported->SaveFile());
        // The file is opened again after saving, so the import takes the edit from what was stored
        // and not from the object that made it.
        const auto imported = OpenIni(QString::fromUtf8("tpc.ini"));
        ASSERT_EQ(run([&] { Core()->LoadFromFileStart(imported.get(), tpc); }).m_resultCode, 0);
        ASSERT_EQ(run([&] { Core()->DownloadToFlashStart(tpc); }).m_resultCode, 0);

        // The expected record is the baseline with one 16-bit field changed, low byte first: 123
        // and then 0.
        std::string expected = held;
        expected[c.switchAt] = char(123);
        expected[c.switchAt + 1] = '\0';
        const std::string written = quilsim::ReadHeldState(StateDir().toStdString()).records[c.record];
        ASSERT_EQ(written.size(), expected.size());
        // Compared byte by byte, so a failure names the offset of the field that was lost. The
        // conversion to int makes the values print as numbers instead of characters. The sizes are
        // asserted equal first, which keeps the index within both strings.
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(int(std::uint8_t(written[i])), int(std::uint8_t(expected[i]))) << "byte " << i;
    }
}

// Fits the same page for three handsets: one band of two under MIPI control, no octave-level
// table, and MIPI control on the only band. The differences between the results are what the page
// offers to edit: support belongs to the member as a whole, the enable pairs to the single bands.
TEST_F(WcdmaTxCalDataTest, TpcFittingOffersTheVoltagesAndTheBiasMembersPerBand)
{
    // One member is looked at for each kind: the bias of level 0, VM1 of level 7 and the bias of
    // the second PGA. The first two paths end in a dot, so that a trait or a support flag can be
    // appended.
    const QString bias = QString::fromUtf8("calDataIf.data.group6.memberProperty.vBiasDac0.");
    const QString vm1 = QString::fromUtf8("calDataIf.data.group8.memberProperty.vm17.");
    const QString pga = QString::fromUtf8("calDataIf.data.group13.memberProperty.pga12bVBiasdac.defaultSupport");
    CWcdmaDataModelCapUpdater updater;
    {
        // Band 2 MIPI-controlled, band 1 not, with a PA octave-level table (which keeps the
        // members): the members apply per band.
        ConnectTarget("[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2\nExtBytes = 72: 01\nRxPathLossVersion = none\n"
                      "Features = TpcBit0, Extension\n[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n");
        QJsonObject model = TpcPage(QString::fromUtf8("1"), {}, true).Model();
        // The fitted members carry their pairs beside the trait.
        AddFittedMemberPairs(model);
        AddDcdcLists(model);
        ASSERT_TRUE(updater.UpdateTpcCap(ItemOf<CWcdmaTpc>("CWcdmaTpc"), model));
        // The voltages are offered in the order of the target's list. Level 7 is the last of the
        // eight lists, so the filling went through to the end.
        EXPECT_EQ(GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group5.memberProperty.dc2dcLevel7.trait.value")).toArray(),
                  CalColumn({"1.2V", "3.4V"}));
        // The pair maps a band to whether the member can be edited there: band 1 yes, band 2,
        // which is MIPI-controlled, no. The member itself stays supported, as one band still uses
        // it.
        const QJsonObject pair{{QString::fromUtf8("1"), 1}, {QString::fromUtf8("2"), 0}};
        EXPECT_EQ(GetJsonValueByPathConst(model, bias + QString::fromUtf8("trait.enableStatusPair")).toObject(), pair);
        EXPECT_EQ(GetJsonValueByPathConst(model, vm1 + QString::fromUtf8("trait.enableStatusPair")).toObject(), pair);
        EXPECT_EQ(GetJsonValueByPathConst(model, bias + QString::fromUtf8("defaultSupport")).toInt(), 1);

        // Without the DC-DC lists the fitting stops there.
        QJsonObject bare = TpcPage(QString::fromUtf8("1"), {}, true).Model();
        // The bare page has DC-DC members but no list in their traits, which ends the fitting with
        // false.
        EXPECT_FALSE(updater.UpdateTpcCap(ItemOf<CWcdmaTpc>("CWcdmaTpc"), bare));
    }
    {
        // Without a PA octave-level table no band keeps the bias and VM members, nor the other
        // members of the octave levels, the phase words and the PGA 12A/12B gains: none is offered
        // for editing.
        ConnectTarget(kTpcTarget);
        QJsonObject model = TpcPage(QString::fromUtf8("1"), {}, true).Model();
        const QString data = QString::fromUtf8("calDataIf.data.");
        // The single members come first, then the loop adds the eight levels of the mode, RF
        // power, gain and DC-DC groups, 36 names in all.
        QStringList levelMembers = {QString::fromUtf8("group1.memberProperty.paControlLevel"),
                                    QString::fromUtf8("group12.memberProperty.phaseCompMid"),
                                    QString::fromUtf8("group13.memberProperty.pga12aPaGain"),
                                    QString::fromUtf8("group13.memberProperty.pga12bPaGain")};
        for (const char* level : {"group2.memberProperty.paMode", "group3.memberProperty.pRf", "group4.memberProperty.paGain",
                                  "group5.memberProperty.dc2dcLevel"})
            for (int i = 0; i < 8; ++i)
                levelMembers << QLatin1String(level) + QString::number(i);
        // The resource's members are enabled.
        for (const QString& member : levelMembers) {
            // Enabled beforehand, so that a 0 found after the fitting must have been put there by
            // it.
            QJsonObject m = GetJsonValueByPathConst(model, data + member).toObject();
            m.insert(QString::fromUtf8("defaultEnableStatus"), 1);
            ModifyJsonValueByPath(model, data + member, m);
        }
        AddFittedMemberPairs(model);
        AddDcdcLists(model);
        ASSERT_TRUE(updater.UpdateTpcCap(ItemOf<CWcdmaTpc>("CWcdmaTpc"), model));
        for (const QString& member : levelMembers)
            EXPECT_EQ(GetJsonValueByPathConst(model, data + member + QString::fromUtf8(".defaultEnableStatus")).toInt(-1), 0)
                << member.toStdString();
        const QJsonObject none{{QString::fromUtf8("1"), 0}, {QString::fromUtf8("2"), 0}};
        EXPECT_EQ(GetJsonValueByPathConst(model, bias + QString::fromUtf8("trait.enableStatusPair")).toObject(), none);
        // The boxes the TX DAC record keeps stay as the model offers them.
        EXPECT_FALSE(IsValidJsonValue(
            GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group1.memberProperty.hysteresisStart0.defaultEnableStatus"))));
    }
    {
        // Every band MIPI-controlled: the bias, VM and PGA bias members are not supported.
        ConnectTarget("[Capability.WCDMA]\nBands = 2\nExtBands = 2\nExtBytes = 72: 01\nRxPathLossVersion = none\n");
        QJsonObject model = TpcPage(QString::fromUtf8("2"), {}, true).Model();
        AddDcdcLists(model);
        ASSERT_TRUE(updater.UpdateTpcCap(ItemOf<CWcdmaTpc>("CWcdmaTpc"), model));
        // The page model starts with a support of 1 for these members, so the 0 is the fitting's
        // doing. No enable pairs were added to this model, and the fitting still succeeds.
        EXPECT_EQ(GetJsonValueByPathConst(model, bias + QString::fromUtf8("defaultSupport")).toInt(), 0);
        EXPECT_EQ(GetJsonValueByPathConst(model, vm1 + QString::fromUtf8("defaultSupport")).toInt(), 0);
        EXPECT_EQ(GetJsonValueByPathConst(model, pga).toInt(), 0);
    }
}

// Bands 1 and 2, MIPI tables on band 2 (and 20, beyond the band tables) of 3 code words in 3
// rows (extension word 28); DPD version 3.
const char kDpdMipiTarget[] =
    "[Capability.WCDMA]\nBands = 1, 2\nExtBands = 2, 20\nExtBytes = 28: 0d 00 06 00\nDpdVersion = 3\n"
    "RxPathLossVersion = none\n[WcdmaItems]\nVpaVoltages = 1200000:3, 3400000:25\n";

// The DPD counterpart of the TPC field test. The layout is another one, the UARFCNs are no part of
// the record and come in separately, and whether the band's control level is shown depends on an
// argument instead of a target feature.
TEST_F(WcdmaTxCalDataTest, DpdPageValuesLandInTheirFieldsAndComeBack)
{
    ConnectTarget(kDpdMipiTarget);
    CWcdmaDpdV3* item = ItemOf<CWcdmaDpdV3>("CWcdmaDpdV3");
    ASSERT_NE(item, nullptr);
    // The last row of a column is used twice, row 13 of the gains and row 7 of the temperature
    // table, to show where the page's part of the record ends. A power of -128 is the lowest a
    // signed byte holds.
    const std::map<QString, QJsonValue> values = {
        {QString::fromUtf8("paControlLevel"), QString::fromUtf8("3")},
        {QString::fromUtf8("hysteresisStart1"), QString::fromUtf8("7")},
        {QString::fromUtf8("paMode2"), QString::fromUtf8("Low")},
        {QString::fromUtf8("pRf2"), QString::fromUtf8("-128")},
        {QString::fromUtf8("paGain2"), QString::fromUtf8("2.5")},
        {QString::fromUtf8("dc2dcLevel2"), QString::fromUtf8("1.2V")},
        {QString::fromUtf8("paHighPaGain"), CalColumn({"-32", "0.03125"})},
        {QString::fromUtf8("paLowPaGain"), CalColumn({"0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "0", "-0.5"})},
        {QString::fromUtf8("tempPowerCompLow"), CalColumn({"0", "0", "0", "0", "0", "0", "0", "1.75"})},
        {QString::fromUtf8("phaseCompMid"), QString::fromUtf8("30")},
    };
    const CWcdmaCoreCmdBuilder builder;
    const URfTestCmdSetGetDpdTpcPeerV3 record =
        builder.GetDpdCalDataCmdV3(item, CalPattern<URfTestCmdSetGetDpdTpcPeerV3>(), DpdPage(QString::fromUtf8("1"), values).Model());
    // The PA levels take 10 bytes each from 196 on, so level 2 starts at 216 and its gain, 2.5 *
    // 32 = 80, is at 224. The gain columns have 2 bytes a row: -0.5 in row 13 of the low mode is
    // -16 at 94 + 26 = 120. The 1.75 in the last temperature row is 56 at byte 170.
    ExpectFields(record, {
        {180, 1, false, 3}, {176, 2, false, 7}, {172, 2, false, 0},
        {216, 1, false, 2}, {217, 1, true, -128}, {218, 1, false, 3}, {224, 2, false, 80}, {198, 1, false, 25},
        {34, 2, true, -1024}, {36, 2, true, 1}, {64, 2, true, 0}, {120, 2, true, -16}, {170, 2, true, 56}, {124, 2, true, 0},
    });
    // The sub-bands' fifteenth gain, the head, the alignment and the TPC-only level fields stay.
    ExpectUntouched(record, {{0, 34}, {62, 64}, {92, 94}, {122, 124}, {181, 184}, {199, 204}, {209, 214}, {269, 274}});
    short degrees = 0;
    ASSERT_TRUE(DecodePhase(int(CalField(record, 188, 4, true)), &degrees, CWcdmaCoreCmdBuilder::PhaseMode()));
    EXPECT_EQ(degrees, 30);

    // Fifteen entries as the TPC item gives them. The last one is a value of its own, so it would
    // be noticed if the page showed it.
    const std::uint16_t uarfcns[15] = {10562, 10700, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 65535};
    const CWcdmaDataModelResponseBuilder responses;
    const QJsonObject shown = CalParse(responses.GetDpdDataModelV3(item, DpdPage(QString::fromUtf8("1"), {}).Model(), record, uarfcns, true));
    EXPECT_EQ(CalDefault(shown, 1, QString::fromUtf8("paControlLevel")).toString(), QString::fromUtf8("3"));
    EXPECT_EQ(CalDefault(shown, 2, QString::fromUtf8("paMode2")).toString(), QString::fromUtf8("Low"));
    EXPECT_EQ(CalDefault(shown, 3, QString::fromUtf8("pRf2")).toString(), QString::fromUtf8("-128"));
    EXPECT_EQ(CalDefault(shown, 4, QString::fromUtf8("paGain2")).toString(), QString::fromUtf8("2.50000"));
    EXPECT_EQ(CalDefault(shown, 5, QString::fromUtf8("dc2dcLevel2")).toString(), QString::fromUtf8("1.2V"));
    EXPECT_EQ(CalDefault(shown, 5, QString::fromUtf8("dc2dcLevel0")).toString(), QString::fromUtf8("3.4V"));
    const QJsonArray shownUarfcns = CalDefault(shown, 6, QString::fromUtf8("uarfcn")).toArray();
    ASSERT_EQ(shownUarfcns.size(), 14);  // the fifteenth sub-band is not shown
    EXPECT_EQ(shownUarfcns.at(1).toString(), QString::fromUtf8("10700"));
    EXPECT_EQ(CalDefault(shown, 6, QString::fromUtf8("paHighPaGain")).toArray().at(0).toString(), QString::fromUtf8("-32.00000"));
    EXPECT_EQ(CalDefault(shown, 6, QString::fromUtf8("paLowPaGain")).toArray().at(13).toString(), QString::fromUtf8("-0.50000"));
    EXPECT_EQ(CalDefault(shown, 7, QString::fromUtf8("tempPowerCompLow")).toArray().at(7).toString(), QString::fromUtf8("1.75000"));
    EXPECT_EQ(CalDefault(shown, 8, QString::fromUtf8("phaseCompMid")).toString(), QString::fromUtf8("30"));
    // A page of another kind has none of the DPD members, and the answer is the empty model rather
    // than a partly filled one.
    EXPECT_EQ(responses.GetDpdDataModelV3(item, MipiPage(QString::fromUtf8("1"), 1, QString(), {}).Model(), record, uarfcns, true),
              GetEmptyDataModel());
    // Whether the handset keeps a DPD record of the band (the page lists every band) is the item's
    // to say, never the record's: of a band without one the page is given no control level and
    // keeps its own, also where the record holds a level; a record's own level is given as it is,
    // 0 too.
    const QJsonObject page = DpdPage(QString::fromUtf8("2"), {}).Model();
    const QString own = CalDefault(page, 1, QString::fromUtf8("paControlLevel")).toString();
    // The checks below tell "level 0 given" from "nothing given", which works only if the page's
    // own default is not "0" itself.
    ASSERT_NE(own, QString::fromUtf8("0"));
    // The four combinations of a kept or not kept band with a level of 0 or 5. A level of 0 in the
    // record must not be taken as a sign that the band is not kept.
    const struct {
        bool isBandKept;
        std::uint8_t level;
        QString shown;
    } levels[] = {{false, 0, own}, {false, 5, own}, {true, 0, QString::fromUtf8("0")}, {true, 5, QString::fromUtf8("5")}};
    for (const auto& c : levels) {
        // Zero but for the level byte, so nothing else in the record could hint at whether the
        // band is kept.
        URfTestCmdSetGetDpdTpcPeerV3 held{};
        reinterpret_cast<std::uint8_t*>(&held)[180] = c.level;  // the PA control level, as above
        const QJsonObject given = CalParse(responses.GetDpdDataModelV3(item, page, held, uarfcns, c.isBandKept));
        EXPECT_EQ(CalDefault(given, 1, QString::fromUtf8("paControlLevel")).toString(), c.shown)
            << c.isBandKept << " " << int(c.level);
    }

    // The fitting offers the DPD item's voltages in every DC-DC list.
    QJsonObject fitted = DpdPage(QString::fromUtf8("1"), {}).Model();
    AddDcdcLists(fitted);
    ASSERT_TRUE(CWcdmaDataModelCapUpdater().UpdateDpdCapV3(item, fitted));
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.data.group5.memberProperty.dc2dcLevel3.trait.value")).toArray(),
              CalColumn({"1.2V", "3.4V"}));
}

// Which item the page talks to is decided by the handset's DPD version, not by the page. The test
// watches both DPD items at once to see that the right one moves and the other stays still.
TEST_F(WcdmaTxCalDataTest, DpdPageFollowsTheDpdVersionsItems)
{
    ConnectTarget(kDpdMipiTarget);
    CWcdmaDpdV3* v3 = ItemOf<CWcdmaDpdV3>("CWcdmaDpdV3");
    CWcdmaDpdV3* v5 = ItemOf<CWcdmaDpdV3>("CWcdmaDpdV5");
    CWcdmaTpc* tpcV5 = ItemOf<CWcdmaTpc>("CWcdmaTpcV5");
    ASSERT_TRUE(v3 != nullptr && v5 != nullptr && tpcV5 != nullptr);
    SWcdmaTpcDataForUIByBand tpc = tpcV5->GetBandData(2);
    // The DPD record has no UARFCNs. A value planted in the TPC item of the same generation shows
    // where the page gets them from.
    tpc.txDac.pdSubBand[0].maxUarfcn = 9800;
    tpcV5->SetBandData(2, tpc);
    const URfTestCmdSetGetDpdTpcPeerV3 v3Before = v3->GetPaProfile(2);

    // DPD version 3: the profile goes to and comes from the V5 item, the UARFCNs from the TPC V5
    // item.
    Core()->SetDpdCalibrationData(DpdPage(QString::fromUtf8("2"), {{QString::fromUtf8("pRf0"), QString::fromUtf8("21")}}).Text());
    // The value arrives in the V5 item, while the V3 item, compared below with its copy from
    // before, must not change.
    EXPECT_EQ(v5->GetPaProfile(2).pmu[0].prf, 21);
    EXPECT_TRUE(SameBytes(v3Before, v3->GetPaProfile(2)));
    const QJsonObject shown = CalParse(Core()->GetDpdCalibrationData(DpdPage(QString::fromUtf8("2"), {}).Text()));
    EXPECT_EQ(CalDefault(shown, 3, QString::fromUtf8("pRf0")).toString(), QString::fromUtf8("21"));
    EXPECT_EQ(CalDefault(shown, 6, QString::fromUtf8("uarfcn")).toArray().at(0).toString(), QString::fromUtf8("9800"));

    // A band outside the tables: the model as it came, nothing stored.
    const std::string outside = DpdPage(QString::fromUtf8("25"), {{QString::fromUtf8("pRf0"), QString::fromUtf8("5")}}).Text();
    // Band 25 is beyond the tables. The page's RF power of 5 would replace the 21 if the band were
    // mapped to another one.
    EXPECT_EQ(Core()->GetDpdCalibrationData(outside), outside);
    Core()->SetDpdCalibrationData(outside);
    EXPECT_EQ(v5->GetPaProfile(2).pmu[0].prf, 21);

    // Without DPD version 2 or 3 the page moves nothing.
    ConnectTarget("[Capability.WCDMA]\nBands = 1, 2\nDpdVersion = none\nRxPathLossVersion = none\n");
    // With no DPD version there is no item to ask, and the answer is an empty text. That differs
    // from a band outside the tables, which gets its own page back.
    EXPECT_EQ(Core()->GetDpdCalibrationData(DpdPage(QString::fromUtf8("2"), {}).Text()), "");
    Core()->SetDpdCalibrationData(DpdPage(QString::fromUtf8("2"), {{QString::fromUtf8("pRf0"), QString::fromUtf8("5")}}).Text());
    // The item still holds the 21 from before the second connection, so a Set that got through
    // would show as 5.
    EXPECT_EQ(v5->GetPaProfile(2).pmu[0].prf, 21);
    EXPECT_TRUE(SameBytes(v3Before, v3->GetPaProfile(2)));
}

// Checks the table of code words with the page's columns laid across the record's rows: column cw1
// is the first word of successive rows. Word c of row r is at 4 + 64 * r + 4 * c, counted from 0.
TEST_F(WcdmaTxCalDataTest, MipiCodeWordsByColumnInBothDisplayModes)
{
    ConnectTarget(kDpdMipiTarget);
    const CWcdmaCoreCmdBuilder builder;
    const URfTestResultGetMIPICodeWord pattern = CalPattern<URfTestResultGetMIPICodeWord>();
    // The columns test the parsing in decimal mode: "4294967295" is the largest 32-bit value,
    // while "1f" and an empty text are no decimal numbers and are written as 0. The hexadecimal
    // column is there to be ignored.
    const URfTestResultGetMIPICodeWord decimal = builder.GetMipiCalDataCmd(
        pattern, MipiPage(QString::fromUtf8("1"), 3, QString::fromUtf8("DEC"),
                          {{QString::fromUtf8("cw1"), CalColumn({"1", "2", "4294967295"})},
                           {QString::fromUtf8("cw2"), CalColumn({"1f", "", "7"})},
                           {QString::fromUtf8("cw3"), CalColumn({"9"})},
                           {QString::fromUtf8("cwHex1"), CalColumn({"ff"})}})
                     .Model());
    // Offsets 4, 68 and 132 are the three rows of cw1, 64 bytes apart; 8, 72 and 136 are those of
    // cw2. The column of cw3 has one entry, so its second row at 76 is written as 0.
    ExpectFields(decimal, {{4, 4, false, 1}, {68, 4, false, 2}, {132, 4, false, 4294967295}, {8, 4, false, 0},
                           {72, 4, false, 0}, {136, 4, false, 7}, {12, 4, false, 9}, {76, 4, false, 0}});
    // The head, a fourth code word and a fourth row are not the page's.
    ExpectUntouched(decimal, {{0, 4}, {16, 68}, {80, 132}, {144, 1028}});
    // In hexadecimal mode group 2 is read: "1f" is 31, "FFFFFFFF" fills the word and "z" becomes
    // 0. The 5 in the decimal column must not appear.
    const URfTestResultGetMIPICodeWord hex = builder.GetMipiCalDataCmd(
        pattern, MipiPage(QString::fromUtf8("1"), 3, QString::fromUtf8("HEX"),
                          {{QString::fromUtf8("cw1"), CalColumn({"5"})}, {QString::fromUtf8("cwHex1"), CalColumn({"1f", "FFFFFFFF", "z"})}})
                     .Model());
    ExpectFields(hex, {{4, 4, false, 31}, {68, 4, false, 4294967295}, {132, 4, false, 0}});

    const CWcdmaDataModelResponseBuilder responses;
    const QJsonObject shown = CalParse(responses.GetMipiDataModel(MipiPage(QString::fromUtf8("1"), 3, QString(), {}).Model(), decimal));
    EXPECT_EQ(CalDefault(shown, 1, QString::fromUtf8("cw1")).toArray(), CalColumn({"1", "2", "4294967295"}));
    // The hexadecimal group receives decimal texts as well. Showing them in base 16 is left to the
    // table, which learns the base from the fitting.
    EXPECT_EQ(CalDefault(shown, 2, QString::fromUtf8("cwHex1")).toArray(), CalColumn({"1", "2", "4294967295"}));
    EXPECT_EQ(CalDefault(shown, 1, QString::fromUtf8("cw2")).toArray(), CalColumn({"0", "0", "7"}));
    // A page the fitting did not extend to the target's code words gets the empty model.
    EXPECT_EQ(responses.GetMipiDataModel(MipiPage(QString::fromUtf8("1"), 2, QString(), {}).Model(), decimal), GetEmptyDataModel());

    // The fitting offers the MIPI bands and builds the code-word members from the same counts.
    CWcdmaDataModelCapUpdater updater;
    QJsonObject fitted = MipiFitModel();
    QJsonObject config{{QString::fromUtf8("group1"),
                        QJsonObject{{QString::fromUtf8("memberProperty"),
                                     QJsonObject{{QString::fromUtf8("band"), QJsonObject{{QString::fromUtf8("trait"),
                                                                                     QJsonObject{{QString::fromUtf8("value"), QJsonArray()}}}}}}}}}};
    QJsonObject calData = fitted.value(QString::fromUtf8("calDataIf")).toObject();
    // JSON objects are values, so the changed calDataIf has to be put back into the model;
    // inserting into the copy alone would change nothing there.
    calData.insert(QString::fromUtf8("config"), config);
    fitted.insert(QString::fromUtf8("calDataIf"), calData);
    ASSERT_TRUE(updater.UpdateMipiBandFreqInDataModel(
        fitted, {SBandPathDir{QString::fromUtf8("calDataIf.config.group1.memberProperty.band.trait.value"), true}}, {}));
    // Of the bands named in the target only 2 is offered: band 1 has no MIPI table, and 20 lies
    // beyond the band tables.
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.config.group1.memberProperty.band.trait.value")).toArray(),
              CalColumn({"2"}));
    ASSERT_TRUE(updater.UpdateMipiCap(fitted));
    // The names the fitting builds are the ones the builders look for, so a page fitted for 3 code
    // words passes the response builder's check, and one with 2, as above, does not.
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.data.group2.memberList")).toArray(),
              CalColumn({"cwHex1", "cwHex2", "cwHex3"}));
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.data.group1.memberProperty.dimentionCount")).toInt(), 3);
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.data.group2.memberProperty.cwHex3.caption")).toString(),
              QString::fromUtf8("CW3"));
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.data.group2.memberProperty.cwHex3.trait.value.displayBase")).toInt(), 16);
}

// The handset reports more code words and rows than the record can hold. Reading, writing and
// fitting each have to stop at 16 by 16: a seventeenth word would fall into the next row and a
// seventeenth row past the end of the record.
TEST_F(WcdmaTxCalDataTest, MipiCountsBeyondTheRecordAreBoundedAndLogged)
{
    // 20 code words in 63 rows: the record holds 16 x 16.
    ConnectTarget("[Capability.WCDMA]\nBands = 1\nExtBands = 1\nExtBytes = 28: fd 00 28 00\n");
    CLogCapture log;
    URfTestResultGetMIPICodeWord record{};
    // A word holds its row times 100 plus its column, so a value names its own place: 1515 is row
    // 15, column 15.
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 16; ++c)
            quilbytes::StoreLeField(&record, sizeof record, 4 + 64 * std::size_t(r) + 4 * std::size_t(c), 4, r * 100 + c);
    const CWcdmaDataModelResponseBuilder responses;
    // A page with 16 code words is accepted although the target reports 20, since the bounded
    // count is the one that is compared.
    const QJsonObject shown = CalParse(responses.GetMipiDataModel(MipiPage(QString::fromUtf8("1"), 16, QString(), {}).Model(), record));
    const QJsonArray last = CalDefault(shown, 1, QString::fromUtf8("cw16")).toArray();
    ASSERT_EQ(last.size(), 16);
    EXPECT_EQ(last.at(15).toString(), QString::fromUtf8("1515"));
    EXPECT_TRUE(log.HasContaining(QString::fromUtf8("MIPI table of 20 code words in 63 rows; the record holds 16 x 16")));

    std::map<QString, QJsonValue> values;
    QJsonArray full;
    for (int r = 0; r < 20; ++r)
        full.append(QString::number(7));
    // The page offers 20 columns of 20 rows, more than fits in both directions.
    for (int k = 1; k <= 20; ++k)
        values[QString::fromUtf8("cw%1").arg(k)] = full;
    const URfTestResultGetMIPICodeWord written =
        CWcdmaCoreCmdBuilder().GetMipiCalDataCmd(record, MipiPage(QString::fromUtf8("1"), 20, QString::fromUtf8("DEC"), values).Model());
    // Byte 1024 is the last word, 4 + 64 * 15 + 4 * 15. It is written, so the bound does not cut
    // off a row or a column too many.
    ExpectFields(written, {{4, 4, false, 7}, {1024, 4, false, 7}});
    EXPECT_EQ(CalField(written, 0, 4, false), CalField(record, 0, 4, false));

    QJsonObject fitted = MipiFitModel();
    ASSERT_TRUE(CWcdmaDataModelCapUpdater().UpdateMipiCap(fitted));
    // The fitted page gets the bounded counts too, which keeps it in step with what the response
    // builder fills.
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.data.group1.memberList")).toArray().size(), 16);
    EXPECT_EQ(GetJsonValueByPathConst(fitted, QString::fromUtf8("calDataIf.data.group1.memberProperty.dimentionCount")).toInt(), 16);
}

TEST_F(WcdmaTxCalDataTest, MipiPageMovesOneBandOfTheItem)
{
    ConnectTarget(kDpdMipiTarget);
    CWcdmaMipi* item = ItemOf<CWcdmaMipi>("CWcdmaMipi");
    ASSERT_NE(item, nullptr);
    const URfTestResultGetMIPICodeWord band1Before = item->GetBandData(1);
    Core()->SetMipiCalibrationData(
        MipiPage(QString::fromUtf8("2"), 3, QString::fromUtf8("DEC"), {{QString::fromUtf8("cw3"), CalColumn({"0", "0", "77"})}}).Text());
    // Row 2 begins 128 bytes after the first and cw3 is the third word, 8 bytes into the row.
    EXPECT_EQ(CalField(item->GetBandData(2), 4 + 128 + 8, 4, false), 77);
    EXPECT_TRUE(SameBytes(band1Before, item->GetBandData(1)));
    const QJsonObject shown = CalParse(Core()->GetMipiCalibrationData(MipiPage(QString::fromUtf8("2"), 3, QString(), {}).Text()));
    EXPECT_EQ(CalDefault(shown, 1, QString::fromUtf8("cw3")).toArray().at(2).toString(), QString::fromUtf8("77"));
    const std::string outside = MipiPage(QString::fromUtf8("0"), 3, QString(), {}).Text();
    EXPECT_EQ(Core()->GetMipiCalibrationData(outside), outside);
}

const QStringList kPowerModes = {QString::fromUtf8("HPM"), QString::fromUtf8("LPM")};

// One block for each record version. They share the page's way of naming things but differ in the
// groups they read, the scaling (losses times 4 in the older records, gains times 32 from V3 on),
// the field width and the set chosen by the power mode. Each block checks that the bytes of the
// other sets stay.
TEST_F(WcdmaTxCalDataTest, PathlossBuildersWriteOnlyTheirSectionSetAndWidth)
{
    ConnectTarget("");
    const CWcdmaCoreCmdBuilder builder;
    {
        // Unversioned main path, temperature section 3: bytes 270 to 359 only, each entry's sixth
        // byte kept; a section outside 0 to 7 writes nothing.
        CCalPage page;
        page.Config(1, QString::fromUtf8("rxMainTempSelect"), QString::fromUtf8("3"))
            .Member(1, QString::fromUtf8("uarfcn"), CalColumn({"10562", "10700"}))
            .Member(1, QString::fromUtf8("highLoss"), CalColumn({"-32", "31.75"}))
            .Member(1, QString::fromUtf8("middleLoss"), CalColumn({"1.5"}))
            .Member(1, QString::fromUtf8("lowLoss"), CalColumn({"-0.25"}));
        const ul1cal_pathlossData_T pattern = CalPattern<ul1cal_pathlossData_T>();
        const ul1cal_pathlossData_T record = builder.GetRxPathLossCmd(page.Model(), pattern);
        // A section has 15 entries of 6 bytes, 90 bytes, so section 3 starts at 270. The losses
        // -32 and 31.75 become -128 and 127, the limits of a signed byte. All 15 entries are
        // written here: the last one, at 354, gets 0 because the column has ended.
        ExpectFields(record, {{270, 2, false, 10562}, {272, 1, true, -128}, {273, 1, true, 6}, {274, 1, true, -1},
                              {276, 2, false, 10700}, {278, 1, true, 127}, {279, 1, true, 0}, {354, 2, false, 0}});
        ExpectUntouched(record, {{0, 270}, {275, 276}, {281, 282}, {359, 720}});
        // Setting the selector again replaces the earlier 3, and the rest of the page stays the
        // same.
        page.Config(1, QString::fromUtf8("rxMainTempSelect"), QString::fromUtf8("9"));
        EXPECT_TRUE(SameBytes(builder.GetRxPathLossCmd(page.Model(), pattern), pattern));
    }
    {
        // Unversioned diversity path: offsets x 4, entries from group 3.
        CCalPage page;
        page.Member(2, QString::fromUtf8("tempOffset"), CalColumn({"1", "-0.5"}))
            .Member(3, QString::fromUtf8("uarfcn"), CalColumn({"9612"}))
            .Member(3, QString::fromUtf8("highLoss"), CalColumn({"2"}));
        const ul1cal_pathlossRxdData_T record = builder.GetRxdPathLossCmd(page.Model(), CalPattern<ul1cal_pathlossRxdData_T>());
        // The eight offsets take bytes 0 to 7, and the first entry follows at 8. Offset rows
        // without a value become 0, as byte 7 shows. Bytes 13 and 97 are the sixth bytes of the
        // first and the last entry, which this record has no loss for.
        ExpectFields(record, {{0, 1, true, 4}, {1, 1, true, -2}, {7, 1, true, 0}, {8, 2, false, 9612}, {10, 1, true, 8}});
        ExpectUntouched(record, {{13, 14}, {97, 98}});
    }
    {
        // V1: the fourth loss is the LPM loss; the diversity path reads groups 3 and 4.
        CCalPage page;
        page.Member(2, QString::fromUtf8("lpmLoss"), CalColumn({"-1"})).Member(4, QString::fromUtf8("lpmLoss"), CalColumn({"0.5"}));
        const URfTestResultGetRxPathLoss pattern = CalPattern<URfTestResultGetRxPathLoss>();
        // Byte 13 is the one the unversioned diversity record leaves alone; here it is the fourth
        // loss of the first entry. The page holds -1 in group 2 and 0.5 in group 4, so the result
        // also tells which group was read: -4 for the main path and 2 for the diversity path.
        ExpectFields(builder.GetRxPathLossCmdV1(page.Model(), pattern), {{13, 1, true, -4}});
        ExpectFields(builder.GetRxdPathLossCmdV1(page.Model(), pattern), {{13, 1, true, 2}});
    }
    {
        // V2 in "LPM": band and path bytes, the LPM set (bytes 8 to 13 of each entry) only.
        CCalPage page;
        page.Band(QString::fromUtf8("5"))
            .ConfigList(1, QString::fromUtf8("powerModeM"), QString::fromUtf8("LPM"), kPowerModes)
            .Member(2, QString::fromUtf8("uarfcn"), CalColumn({"4400"}))
            .Member(2, QString::fromUtf8("gain0"), CalColumn({"-32"}))
            .Member(2, QString::fromUtf8("gain5"), CalColumn({"31.75"}));
        const URfTestResultGetRxCalData record = builder.GetRxPathLossCmdV2(page.Model(), CalPattern<URfTestResultGetRxCalData>());
        // An entry takes 14 bytes from 10 on: the UARFCN, six gains for HPM and six for LPM. In
        // LPM gain0 goes to 18 and gain5 to 23. Byte 0 is the band and byte 1 the path, 1 for main
        // and 2 for diversity.
        ExpectFields(record, {{0, 1, false, 5}, {1, 1, false, 1}, {10, 2, false, 4400}, {18, 1, true, -128}, {23, 1, true, 127}});
        ExpectUntouched(record, {{12, 18}, {26, 32}, {208, 214}});
        // The same page with the other power mode: the gain moves to byte 12, and now the LPM set
        // keeps the pattern.
        page.ConfigList(1, QString::fromUtf8("powerModeM"), QString::fromUtf8("HPM"), kPowerModes);
        const URfTestResultGetRxCalData hpm = builder.GetRxPathLossCmdV2(page.Model(), CalPattern<URfTestResultGetRxCalData>());
        ExpectFields(hpm, {{12, 1, true, -128}});
        ExpectUntouched(hpm, {{18, 24}});
        ExpectFields(builder.GetRxdPathLossCmdV2(page.Model(), CalPattern<URfTestResultGetRxCalData>()), {{1, 1, false, 2}});
    }
    {
        // V3: 8-bit offsets x 32 keep their low bits (5 dB is 160, stored as -96); 16-bit gains in
        // the HPM set for a power mode text holding "HPM".
        CCalPage page;
        page.Config(1, QString::fromUtf8("powerModeM"), QString::fromUtf8("HPM (B1)"))
            .Member(1, QString::fromUtf8("tempOffset"), CalColumn({"1.5", "5"}))
            .Member(2, QString::fromUtf8("gain0"), CalColumn({"-1024"}))
            .Member(2, QString::fromUtf8("gain6"), CalColumn({"1023.96875"}));
        const URfPathlossV3 record = builder.GetRxPathLossCmdV3(page.Model(), CalPattern<URfPathlossV3>());
        // The gains use the full 16 bits: -1024 * 32 is -32768 and 1023.96875 * 32 is 32767. The
        // ranges from 26 and 446 are the LPM sets of the first and the last entry.
        ExpectFields(record, {{1, 1, false, 1}, {2, 1, true, 48}, {3, 1, true, -96}, {12, 2, true, -32768}, {24, 2, true, 32767}});
        ExpectUntouched(record, {{26, 40}, {446, 460}});
    }
    {
        // V7 in "TKM": the third set; 16-bit offsets.
        CCalPage page;
        page.Config(1, QString::fromUtf8("powerModeM"), QString::fromUtf8("TKM"))
            .Member(1, QString::fromUtf8("tempOffset"), CalColumn({"5"}))
            .Member(2, QString::fromUtf8("gain7"), CalColumn({"0.5"}));
        const URfPathlossV7 record = builder.GetRxPathLossCmdV7(page.Model(), CalPattern<URfPathlossV7>());
        // An entry has three sets of eight 16-bit gains, so the TKM set of the first one starts at
        // 52 and gain7 is at 66. With 16-bit offsets the 5 dB are kept as 160, without the wrap of
        // V3.
        ExpectFields(record, {{2, 2, true, 160}, {66, 2, true, 16}, {52, 2, true, 0}});
        ExpectUntouched(record, {{20, 52}, {720, 752}});
    }
}

// The path-loss page of V3 to V7: band and power modes, both paths' offsets, UARFCNs and gains.
CCalPage PathlossGainPage(const QString& band, const QString& modeM, const QString& modeD, int gains,
                          const std::map<QString, QJsonValue>& values = {})
{
    CCalPage page;
    page.Band(band).Config(1, QString::fromUtf8("powerModeM"), modeM).Config(1, QString::fromUtf8("powerModeD"), modeD);
    for (int group : {1, 3})
        page.Member(group, QString::fromUtf8("tempOffset"), QJsonArray());
    // The overrides are keyed by group and member, as in "2.gain0", because both paths use the
    // same gain names and a test has to be able to give them different values.
    for (int group : {2, 4}) {
        page.Member(group, QString::fromUtf8("uarfcn"), QJsonArray());
        for (int i = 0; i < gains; ++i) {
            const QString name = QString::fromUtf8("gain%1").arg(i);
            const auto it = values.find(QString::fromUtf8("%1.%2").arg(group).arg(name));
            page.Member(group, name, it != values.end() ? it->second : QJsonArray());
        }
    }
    return page;
}

// The V1 page: both paths' offsets and four losses.
CCalPage PathlossV1Page(const QString& band, const std::map<QString, QJsonValue>& values = {})
{
    CCalPage page;
    page.Band(band);
    for (int group : {1, 3})
        page.Member(group, QString::fromUtf8("tempOffset"), QJsonArray());
    // Keyed by group and member like the gain page: "2.highLoss" is the main path, "4.highLoss"
    // the diversity path.
    for (int group : {2, 4})
        for (const char* m : {"highLoss", "middleLoss", "lowLoss", "lpmLoss", "uarfcn"}) {
            const auto it = values.find(QString::fromUtf8("%1.%2").arg(group).arg(QLatin1String(m)));
            page.Member(group, QLatin1String(m), it != values.end() ? it->second : QJsonArray());
        }
    return page;
}

// Reads the captions of gain0 up to gain(count - 1) of one group, in order, to be compared with a
// whole list at once.
QStringList CaptionsOf(const QJsonObject& model, int group, int count)
{
    QStringList captions;
    for (int i = 0; i < count; ++i)
        captions << GetJsonValueByPathConst(model, QString::fromUtf8("calDataIf.data.group%1.memberProperty.gain%2.caption").arg(group).arg(i))
                        .toString();
    return captions;
}

// Numbered labels from "from" to "to", both included, followed by the given number of "n/a"
// entries. With "to" below "from" there are no labels, so Labels("", 0, -1, 7) is seven times
// "n/a".
QStringList Labels(const char* format, int from, int to, int nas)
{
    QStringList l;
    for (int n = from; n <= to; ++n)
        l << QString::asprintf(format, n);
    for (int i = 0; i < nas; ++i)
        l << QString::fromUtf8("n/a");
    return l;
}

// The way back of the builder test above: records are set up by member, and the page must show the
// scaled values. From V3 on the writers also name the gain rows, and the names depend on the power
// mode and the capabilities.
TEST_F(WcdmaTxCalDataTest, PathlossWritersShowTheRecordsValuesAndCaptions)
{
    ConnectTarget("");
    const CWcdmaDataModelResponseBuilder writer;
    {
        URfTestResultGetRxPathLoss v1{};
        v1.point[0].loss[0] = -128;
        v1.point[0].loss[3] = 127;
        v1.point[1].maxUarfcn = 10700;
        QJsonObject model = PathlossV1Page(QString::fromUtf8("1")).Model();
        writer.UpdatePathlossDataModelV1(model, v1);
        // A stored step is a quarter of a dB, shown with two decimals: -128 / 4 is -32.00 and 127
        // / 4 is 31.75.
        EXPECT_EQ(CalDefault(model, 2, QString::fromUtf8("highLoss")).toArray().at(0).toString(), QString::fromUtf8("-32.00"));
        EXPECT_EQ(CalDefault(model, 2, QString::fromUtf8("lpmLoss")).toArray().at(0).toString(), QString::fromUtf8("31.75"));
        EXPECT_EQ(CalDefault(model, 2, QString::fromUtf8("uarfcn")).toArray().at(1).toString(), QString::fromUtf8("10700"));
        EXPECT_EQ(CalDefault(model, 1, QString::fromUtf8("tempOffset")).toArray().size(), 8);
    }
    {
        // V3: values of the power mode's half; captions by the capability counts and eLNA type.
        URfPathlossV3 v3{};
        // The extremes of the HPM set and a single step in the LPM set make it clear which set was
        // shown: -32768 / 32 is -1024, 32767 / 32 is 1023.96875 and 1 / 32 is 0.03125.
        v3.point[0].hpm[0] = -32768;
        v3.point[0].hpm[1] = 32767;
        v3.point[0].lpm[0] = 1;
        v3.temperatureOffset[0] = -128;
        struct SCase {
            const char* mode;
            CWcdmaDataModelResponseBuilder::SRxPathCaps caps;
            QStringList captions;
            const char* gain0;
        };
        // The first two cases have the same mode and values and differ in one capability, which
        // changes the captions from G0 to G3 into M1 to M4. The gains beyond the named ones are
        // captioned "n/a", so the list is seven long in any case.
        const SCase cases[] = {
            {"HPM (B1)", {0, 4, 0, 0}, Labels("RX loss HPM G%d", 0, 3, 3), "-1024.00000"},
            {"HPM (B1)", {3, 4, 0, 0}, Labels("RX loss HPM M%d", 1, 4, 3), "-1024.00000"},
            {"LPM", {0, 4, 0, 0}, Labels("RX loss LPM G%d", 0, 2, 4), "0.03125"},
        };
        for (const SCase& c : cases) {
            QJsonObject model = PathlossGainPage(QString::fromUtf8("1"), QLatin1String(c.mode), QLatin1String(c.mode), 7).Model();
            writer.UpdatePathlossDataModelV3(model, v3, c.caps);
            EXPECT_EQ(CaptionsOf(model, 2, 7), c.captions) << c.mode;
            EXPECT_EQ(CalDefault(model, 2, QString::fromUtf8("gain0")).toArray().at(0).toString(), QLatin1String(c.gain0)) << c.mode;
            EXPECT_EQ(CalDefault(model, 1, QString::fromUtf8("tempOffset")).toArray().at(0).toString(), QString::fromUtf8("-4.00000"));
        }
        EXPECT_EQ(CaptionsOf([&] {
                      QJsonObject model = PathlossGainPage(QString::fromUtf8("1"), QString::fromUtf8("HPM"), QString::fromUtf8("HPM"), 7).Model();
                      writer.UpdatePathlossDataModelV3(model, v3, {0, 4, 0, 0});
                      return model;
                  }(), 2, 2),
                  (QStringList{QString::fromUtf8("RX loss HPM G0"), QString::fromUtf8("RX loss HPM G1")}));
        EXPECT_EQ(CalDefault([&] {
                      QJsonObject model = PathlossGainPage(QString::fromUtf8("1"), QString::fromUtf8("HPM"), QString::fromUtf8("HPM"), 7).Model();
                      writer.UpdatePathlossDataModelV3(model, v3, {0, 4, 0, 0});
                      return model;
                  }(), 2, QString::fromUtf8("gain1")).toArray().at(0).toString(),
                  QString::fromUtf8("1023.96875"));
        // A model without the first gain's caption: neither captions nor values.
        QJsonObject lacking = PathlossGainPage(QString::fromUtf8("1"), QString::fromUtf8("HPM"), QString::fromUtf8("HPM"), 7).Model();
        // Gain0 stands for the whole table here: taking it away leaves gain1 without a caption
        // too, although gain1 itself is still in the model.
        RemoveJsonValueByPath(lacking, QString::fromUtf8("calDataIf.data.group2.memberProperty"), QString::fromUtf8("gain0"));
        writer.UpdatePathlossDataModelV3(lacking, v3, {0, 4, 0, 0});
        EXPECT_EQ(CalDefault(lacking, 2, QString::fromUtf8("uarfcn")).toString(), QString());
        EXPECT_EQ(CaptionsOf(lacking, 2, 2).at(1), QString());
    }
    {
        // V5: captions from the eLNA gain-mode list of the diversity path.
        URfPathlossV3 v5{};
        QJsonObject model = PathlossGainPage(QString::fromUtf8("1"), QString::fromUtf8("HPM"), QString::fromUtf8("LPM"), 7).Model();
        writer.UpdateRxdPathlossDataModelV5(model, v5, {1, 0, 0, 1});
        // The main and diversity modes of this page differ, HPM and LPM. The LPM labels in group 4
        // show that the diversity path's own mode was used.
        EXPECT_EQ(CaptionsOf(model, 4, 7), (Labels("LPM  bypass G%d", 1, 5, 0) + QStringList{"LPM G3", "LPM G4"}));
    }
    {
        // V7 in "TKM": values of the third set, the TKM labels.
        URfPathlossV7 v7{};
        v7.point[0].tkm[7] = -32;
        v7.temperatureOffset[7] = 160;
        QJsonObject model = PathlossGainPage(QString::fromUtf8("1"), QString::fromUtf8("TKM"), QString::fromUtf8("HPM"), 8).Model();
        writer.UpdatePathlossDataModelV7(model, v7);
        // The TKM set has seven names, so the eighth gain is captioned "n/a". Its value is filled
        // all the same: -32 / 32 is -1.
        EXPECT_EQ(CaptionsOf(model, 2, 8), Labels("TKM G%d", 1, 7, 1));
        EXPECT_EQ(CalDefault(model, 2, QString::fromUtf8("gain7")).toArray().at(0).toString(), QString::fromUtf8("-1.00000"));
        EXPECT_EQ(CalDefault(model, 1, QString::fromUtf8("tempOffset")).toArray().at(7).toString(), QString::fromUtf8("5.00000"));
    }
    {
        // Unversioned: the main path's section 3 begins at byte 270; a diversity page without
        // group 3 still gets its offsets.
        ul1cal_pathlossData_T main{};
        // Section 3 by its array index, the same selector value as on the page below.
        main.table[3][0].maxUarfcn = 10562;
        CCalPage page;
        page.Config(1, QString::fromUtf8("rxMainTempSelect"), QString::fromUtf8("3"));
        for (const char* m : {"highLoss", "middleLoss", "lowLoss", "uarfcn"})
            page.Member(1, QLatin1String(m), QJsonArray());
        page.Member(2, QString::fromUtf8("tempOffset"), QJsonArray());
        QJsonObject model = page.Model();
        writer.UpdatePathlossDataModel(model, main);
        EXPECT_EQ(CalDefault(model, 1, QString::fromUtf8("uarfcn")).toArray().at(0).toString(), QString::fromUtf8("10562"));
        ul1cal_pathlossRxdData_T rxd{};
        rxd.temperatureOffset[1] = -4;
        writer.UpdateRxdPathlossDataModel(model, rxd);
        EXPECT_EQ(CalDefault(model, 2, QString::fromUtf8("tempOffset")).toArray().at(1).toString(), QString::fromUtf8("-1.00"));
    }
}

// Checks the caption lists by themselves, apart from any page. The V5 lists have seven entries,
// one for each gain of the page, and the V7 lists eight; a combination without names gives "n/a"
// throughout.
TEST_F(WcdmaTxCalDataTest, GainModeNameLists)
{
    struct SCase {
        int variant, elna, lpm;
        QStringList names;
    };
    // The same eLNA number can have names in one variant and none in the other: 3 gives no names
    // in variant 0 but the LPM labels in variant 1. The bypass lists are not numbered straight
    // through: after bypass G1 to G5 come two further gains with numbers of their own.
    const SCase cases[] = {
        {0, 3, 0, Labels("", 0, -1, 7)},
        {1, 4, 0, Labels("HPM  G%d", 0, 5, 1)},
        {1, 4, 1, Labels("LPM  G%d", 0, 4, 2)},
        {1, 1, 1, Labels("LPM  bypass G%d", 1, 5, 0) + QStringList{"LPM G3", "LPM G4"}},
        {0, 2, 0, Labels("HPM  bypass G%d", 1, 5, 0) + QStringList{"HPM G2", "HPM G4"}},
        {1, 3, 1, Labels("LPM G%d", 0, 4, 2)},
        {0, 6, 0, Labels("", 0, -1, 7)},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(CWcdmaDataModelResponseBuilder::GetGainModeNameListV5(c.variant, c.elna, c.lpm), c.names)
            << c.variant << " " << c.elna << " " << c.lpm;
    EXPECT_EQ(CWcdmaDataModelResponseBuilder::GetGainModeNameListV7(0), Labels("HPM G%d", 1, 8, 0));
    // A mode number beyond those with names still gives a full list of eight, so the caller can
    // index it by gain.
    EXPECT_EQ(CWcdmaDataModelResponseBuilder::GetGainModeNameListV7(3), Labels("", 0, -1, 8));
}

// A band of the page through the core into the path-loss item, down to the handset and back.
template <typename Item>
void PathlossRoundTrip(CWcdmaBenchCore* core, Item* main, Item* diversity, const CCalPage& written, const CCalPage& empty,
                       std::size_t field, std::int64_t raw, int group, const QString& member, const QString& shown)
{
    // This ASSERT, like the others here, ends just this helper and not the calling test, so a
    // target that fails does not stop the ones after it.
    ASSERT_TRUE(main != nullptr && diversity != nullptr);
    ASSERT_EQ(main->UploadFromFlash(), 0) << main->GetMessage().toStdString();
    ASSERT_EQ(diversity->UploadFromFlash(), 0) << diversity->GetMessage().toStdString();
    // The page written below also holds values for the diversity path. The copy is there to show
    // that they do not reach its record.
    const auto diversityBefore = diversity->GetBandData(2);
    core->SetPathlossCalibrationData(written.Text());
    // Two bytes are read but only the low one is compared, so the same helper serves records with
    // 8-bit losses and those with 16-bit gains. For -48 that is 208 on both sides.
    EXPECT_EQ(CalField(main->GetBandData(2), field, 2, true) & 0xFF, raw & 0xFF);
    // Band 2 is no diversity band: that path keeps its record.
    EXPECT_TRUE(SameBytes(diversityBefore, diversity->GetBandData(2)));
    ASSERT_EQ(main->DownloadToFlash(), 0) << main->GetMessage().toStdString();

    // What the handset kept comes back through a fresh upload.
    auto cleared = main->GetBandData(2);
    // The item's band is set to zeros between the write and the read, so that the value shown at
    // the end must come from the handset.
    std::memset(&cleared, 0, sizeof cleared);
    main->SetBandData(2, cleared);
    ASSERT_EQ(main->UploadFromFlash(), 0);
    const QJsonObject page = CalParse(core->GetPathlossCalibrationData(empty.Text()));
    EXPECT_EQ(CalDefault(page, group, member).toArray().at(0).toString(), shown);
}

TEST_F(WcdmaTxCalDataTest, PathlossPageTravelsThroughTheItemsToTheHandsetAndBack)
{
    // Interface 3: the V7 items.
    ConnectTarget("[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = 3\n");
    // Gain0 of the HPM set is at byte 20 of the V7 record, and -1.5 * 32 is -48. The diversity
    // group holds another value, 2, so a mix-up of the paths would show.
    PathlossRoundTrip(Core(), ItemOf<CWcdmaPathLossV7>("CWcdmaPathLossV7(1)"), ItemOf<CWcdmaPathLossV7>("CWcdmaPathLossV7(2)"),
                      PathlossGainPage(QString::fromUtf8("2"), QString::fromUtf8("HPM"), QString::fromUtf8("HPM"), 8,
                                       {{QString::fromUtf8("2.gain0"), CalColumn({"-1.5"})}, {QString::fromUtf8("4.gain0"), CalColumn({"2"})}}),
                      PathlossGainPage(QString::fromUtf8("2"), QString::fromUtf8("HPM"), QString::fromUtf8("HPM"), 8), 20, -48, 2,
                      QString::fromUtf8("gain0"), QString::fromUtf8("-1.50000"));
    // Interfaces 1 and 2: the V3 and V5 items in the grouped records (which the handset keeps in
    // the same place, so each writes its own value).
    struct SGrouped {
        const char* version;
        const char* mainSlot;
        const char* diversitySlot;
        const char* gain;
        std::int64_t raw;
        const char* shown;
    };
    for (const SGrouped& g : {SGrouped{"1", "CWcdmaPathLossV3(1)", "CWcdmaPathLossV3(2)", "-1.5", -48, "-1.50000"},
                              SGrouped{"2", "CWcdmaPathLossV5(1)", "CWcdmaPathLossV5(2)", "2.75", 88, "2.75000"}}) {
        ConnectTarget(std::string("[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = ") + g.version + "\n");
        // Both versions are driven through the V3 class and share the record layout: gain6 of the
        // HPM set is at 12 + 12 = 24, where -1.5 is kept as -48 and 2.75 as 88.
        PathlossRoundTrip(Core(), ItemOf<CWcdmaPathLossV3>(g.mainSlot), ItemOf<CWcdmaPathLossV3>(g.diversitySlot),
                          PathlossGainPage(QString::fromUtf8("2"), QString::fromUtf8("HPM"), QString::fromUtf8("HPM"), 7,
                                           {{QString::fromUtf8("2.gain6"), CalColumn({g.gain})}, {QString::fromUtf8("4.gain0"), CalColumn({"2"})}}),
                          PathlossGainPage(QString::fromUtf8("2"), QString::fromUtf8("HPM"), QString::fromUtf8("HPM"), 7), 24, g.raw, 2,
                          QString::fromUtf8("gain6"), QLatin1String(g.shown));
    }
    // Interface 0 with the L1 path loss: the first L1 form.
    ConnectTarget("[Capability.WCDMA]\nBands = 1, 2\nRxDiversityBands = 1\nRxPathLossVersion = none\n");
    // The V1 record has losses in quarter steps, so the same -1.5 is stored as -6. It is at byte
    // 10, behind the eight offsets and the first UARFCN, and comes back with two decimals.
    PathlossRoundTrip(Core(), ItemOf<CWcdmaPathLossV1>("CWcdmaPathLossV1(1)"), ItemOf<CWcdmaPathLossV1>("CWcdmaPathLossV1(2)"),
                      PathlossV1Page(QString::fromUtf8("2"), {{QString::fromUtf8("2.highLoss"), CalColumn({"-1.5"})},
                                                           {QString::fromUtf8("4.highLoss"), CalColumn({"2"})}}),
                      PathlossV1Page(QString::fromUtf8("2")), 10, -6, 2, QString::fromUtf8("highLoss"), QString::fromUtf8("-1.50"));

    // A band outside the tables: the page as it came.
    const std::string outside = PathlossV1Page(QString::fromUtf8("77")).Text();
    EXPECT_EQ(Core()->GetPathlossCalibrationData(outside), outside);
}

}  // namespace
