// Request packaging: each bound widget's value into its group's memberValue, the whole model
// back as compact text.
#include "FrameworkFixtures.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CLogCapture.h"
#include "framework/model/JsonModelPath.h"
#include "ui_CalDataPage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonDocument>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include <functional>
#include <memory>

namespace {

// toObject() turns whatever is not an object into an empty one, so this helper cannot tell a
// missing memberValue from an empty one. Tests that need the difference look for the key with
// contains().
QJsonObject MemberValue(QJsonObject model, const char* groupPath)
{
    return GetJsonValueByPath(model, QLatin1String(groupPath) + QString::fromUtf8(".memberValue")).toObject();
}

// Compact JSON text, which a failure prints readably.
std::string Text(const QJsonObject& object)
{
    // QJsonObject keeps its keys sorted, so the order in which members were inserted does not
    // affect the text and equal objects compare equal as strings.
    return QJsonDocument(object).toJson(QJsonDocument::Compact).toStdString();
}

}  // namespace

class CmdPackagingTest : public CCmdPageFixture {};

TEST_F(CmdPackagingTest, RequestCarriesEveryWidgetsValue)
{
    // Packaging has two results: the returned text, and the values written into the page's own
    // model. The test parses the text and compares it with page.Model() to show that the two
    // agree.
    CFixturePage& page = *m_page;
    // Makes sure the fixture was loaded, as two empty models would also agree below.
    ASSERT_FALSE(page.Model().value(QString::fromUtf8("cmdIf")).toObject().isEmpty());
    const std::string text = page.PackageMemberValue();

    const QJsonObject model = Parse(QByteArray::fromStdString(text));
    EXPECT_EQ(model, page.Model());
    EXPECT_EQ(text, ToCompactModelText(page.Model()));
    // Values travel as strings whatever the widget: numbers as their digits, check boxes as "true"
    // or "false", and a member with nothing to give as "". Such members are still listed, so
    // leaving one out would fail the comparison.
    const QJsonObject expected = Parse(R"({"band":"1","dlFrequency":"21400","ulFrequency":"19500","duplexMode":"FDD",
        "route":"R2","divGain":"-1","power":"0.000","channel":"37","hexWord":"26","enableCA":"true","caBand":"3",
        "caBandwidth":"","caLabel":"CA on","hiddenMember":"","keepFormState":"y","noEnableKey":"3","noSupportKey":"",
        "boolOne":"false","boolFalse":"false","gainStep":"1","gainNote":"note","unlisted":"bound anyway"})");
    EXPECT_EQ(MemberValue(model, "cmdIf.request.group1"), expected);
    EXPECT_EQ(MemberValue(model, "cmdIf.response.group1"),
              Parse(R"({"rssi":"","rxLevel":"0","measPower":"0.00","locked":"false","mode":"A"})"));
    // Instance tables are results only.
    EXPECT_FALSE(GetJsonValueByPath(page.Model(), QString::fromUtf8("cmdIf.response.group2"))
                     .toObject()
                     .contains(QString::fromUtf8("memberValue")));
}

TEST_F(CmdPackagingTest, ASecondPackagingReplacesOnlyTheValues)
{
    CLogCapture log;
    CFixturePage& page = *m_page;
    page.PackageMemberValue();
    // The first packaging has filled memberValue. A key that no widget stands for is added to it,
    // to show that the next packaging merges into the object and does not build a new one.
    QJsonObject memberValue = MemberValue(page.Model(), "cmdIf.request.group1");
    memberValue.insert(QString::fromUtf8("earlier"), QString::fromUtf8("kept"));
    // Model() hands out the page's own object, so this edit is in place and the next packaging
    // starts from it.
    ModifyJsonValueByPath(page.Model(), QString::fromUtf8("cmdIf.request.group1.memberValue"), memberValue);

    // Choosing TDD also moves another widget: route was "R2" in the test above and is expected as
    // "T1" below, although nothing here sets it.
    page.Bound<QComboBox>(kRequest + "duplexMode")->setCurrentText(QString::fromUtf8("TDD"));
    page.Bound<QCheckBox>(kRequest + "enableCA")->setChecked(false);
    const QJsonObject model = Parse(QByteArray::fromStdString(page.PackageMemberValue()));
    const QJsonObject values = MemberValue(model, "cmdIf.request.group1");
    EXPECT_EQ(values.value(QString::fromUtf8("duplexMode")).toString(), QString::fromUtf8("TDD"));
    EXPECT_EQ(values.value(QString::fromUtf8("route")).toString(), QString::fromUtf8("T1"));
    EXPECT_EQ(values.value(QString::fromUtf8("enableCA")).toString(), QString::fromUtf8("false"));
    EXPECT_EQ(values.value(QString::fromUtf8("earlier")).toString(), QString::fromUtf8("kept"));
    // 22 members come from widgets, as listed in the test above, and "earlier" makes 23. A lost
    // member or an extra one changes the count even if the values checked by name are right.
    EXPECT_EQ(values.size(), 23);
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("====== Failed to packge : Not support this group type yet ======")}));
}

TEST(PackagingTest, CalibrationPageTablesGiveOneArrayPerSupportedRow)
{
    // The form is the generated CalDataPageForm, so its widgets come from the form and none are
    // added by hand as in the tests further down.
    CFormPage<Ui::CalDataPageForm> page(ReadFixture(QString::fromUtf8("CalDataPage.json")), true);
    ASSERT_TRUE(page.ShowAndWaitInit());
    const QJsonObject model = Parse(QByteArray::fromStdString(page.PackageMemberValue()));
    EXPECT_EQ(MemberValue(model, "calDataIf.config.group1"),
              Parse(R"({"band":"1","route":"Div","freq":"19300","level":"0.50"})"));
    // A table gives an array for each row, with an entry for each column: four for each member of
    // group1, three for vec in group5. The cells are strings here too, so a code such as "FF" goes
    // as the text in its cell.
    EXPECT_EQ(MemberValue(model, "calDataIf.data.group1"), Parse(R"({"gainIndex":["1","2","2","2"],
        "offset":["1.00","2.00","2.00","2.00"],"code":["FF","7F","7F","7F"],"labelRow":["a","b","0","0"],
        "listRow":["L1","L1","L1","L1"]})"));
    EXPECT_EQ(MemberValue(model, "calDataIf.data.group5"), Parse(R"({"vec":["7","7","7"]})"));
}

TEST(PackagingTest, WidgetsAndCellsAsTheyShowTheirValues)
{
    CLogCapture log;
    QByteArray columns;
    // Each member brings one case. hex is shown in base 16, empty is a list with no values, v
    // gives a single default for 64 columns, and off is not supported. "absent" is left out on
    // purpose, though a combo box is added for it below.
    const QByteArray model = R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{
            "hex":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":"26","value":{"min":0,"max":255,"displayBase":16}}},
            "check":{"defaultSupport":1,"trait":{"dataType":"boolean","defaultValue":"false"}},
            "empty":{"defaultSupport":1,"trait":{"dataType":"list"}}}},
        "group2":{"groupType":3,"memberList":["v","off"],"memberProperty":{"dimentionCount":64,
            "v":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":["26"],"value":{"min":0,"max":255}}},
            "off":{"defaultSupport":0,"trait":{"dataType":"range","defaultValue":["0"]}}}}}}})";
    CFixturePage page(model.toStdString(), false);
    // A widget is tied to its member by its object name, which is the member's model path with
    // underscores for the dots. The names must be set before ShowAndWaitInit(), which fills the
    // widgets from the model.
    AddWidgets(page, {{"QSpinBox", kRequest + "hex"},
                      {"QCheckBox", kRequest + "check"},
                      {"QComboBox", kRequest + "empty"},
                      {"QComboBox", kRequest + "absent"},
                      {"QTableWidget", QString::fromUtf8("cmdIf_request_group2_memberProperty_v")}});
    ASSERT_TRUE(page.ShowAndWaitInit());
    auto* table = page.Bound<QTableWidget>(QString::fromUtf8("cmdIf_request_group2_memberProperty_v"));
    // One cell is edited and the other 63 are left with the default, so the array shows both an
    // entered value and a filled-in one.
    ASSERT_TRUE(binding::SetTableCellValue(table, 0, 0, QString::fromUtf8("27")));

    const QJsonObject packaged = Parse(QByteArray::fromStdString(page.PackageMemberValue()));
    // The display base changes only what is shown: 26 is 1 * 16 + 10, so the box reads "1a", while
    // the request carries the decimal "26".
    EXPECT_EQ(page.Bound<QSpinBox>(kRequest + "hex")->text(), QString::fromUtf8("1a"));
    // empty goes as "" because its list has nothing to choose. absent has a widget but no member
    // in the model, so it is reported in the log and adds no key.
    EXPECT_EQ(MemberValue(packaged, "cmdIf.request.group1"), Parse(R"({"hex":"26","check":"false","empty":""})"));
    const QJsonObject tableValues = MemberValue(packaged, "cmdIf.request.group2");
    // Only v is packaged. off has defaultSupport 0 and leaves no key behind, not even an empty
    // array.
    ASSERT_EQ(tableValues.size(), 1);
    const QJsonArray cells = tableValues.value(QString::fromUtf8("v")).toArray();
    ASSERT_EQ(cells.size(), 64);
    EXPECT_EQ(cells.at(0).toString(), QString::fromUtf8("27"));  // cells are packaged as shown
    // The single default "26" was repeated across the row up to the last column, index 63.
    EXPECT_EQ(cells.at(63).toString(), QString::fromUtf8("26"));
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("====== Failed to packge: Cannot get its JSON ojbect ====== "),
                                        QString::fromUtf8("cmdIf.request.group1.memberProperty.absent")}));
}

TEST(PackagingTest, UnpackagedWidgetClassesAndMismatchedCells)
{
    CLogCapture log;
    // group2 already has a memberValue, "old", which matches neither the default nor anything a
    // cell shows. Finding it after packaging therefore proves that the row was left alone.
    const QByteArray model = R"({"cmdIf":{"request":{"group1":{"groupType":1,"memberProperty":{
            "text":{"defaultSupport":1,"trait":{"dataType":"label"}}}},
        "group2":{"groupType":3,"memberList":["v"],"memberValue":{"v":["old"]},"memberProperty":{"dimentionCount":2,
            "v":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":["1"]}}}}}}})";
    CFixturePage page(model.toStdString(), false);
    AddWidgets(page, {{"QLineEdit", kRequest + "text"},
                      {"QTableWidget", QString::fromUtf8("cmdIf_request_group2_memberProperty_v")}});
    ASSERT_TRUE(page.ShowAndWaitInit());
    auto* table = page.Bound<QTableWidget>(QString::fromUtf8("cmdIf_request_group2_memberProperty_v"));
    // takeItem() hands the cell over to the caller, so it has to be deleted here. Row 0 is now
    // without its second cell, and a row that is not complete is not packaged.
    delete table->takeItem(0, 1);
    QJsonObject packaged = Parse(QByteArray::fromStdString(page.PackageMemberValue()));
    // The line edit is group1's one widget and its class is not packaged, so the group gets no
    // memberValue at all. The key is looked for with contains(), since MemberValue() would give an
    // empty object either way.
    EXPECT_FALSE(GetJsonValueByPath(packaged, QString::fromUtf8("cmdIf.request.group1"))
                     .toObject()
                     .contains(QString::fromUtf8("memberValue")));
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("---> [Fail][Package][type1] : Not support this type yet <--- "),
                                        QString::fromUtf8("QLineEdit")}));
    // A row missing a cell keeps the value the model had.
    EXPECT_EQ(MemberValue(packaged, "cmdIf.request.group2"), Parse(R"({"v":["old"]})"));
}

// What a result put on the page goes back in the next request as it came unless a person
// changed it: a list without such an entry, a spin box or cell whose limits or decimals cannot
// hold it, a table row longer than the table. A value the page cannot show is kept and marked.
TEST(PackagingTest, AResultGoesBackAsItCameUnlessEdited)
{
    // The limits are chosen so that the results below break them in different ways: level offers 0
    // to 2, count stops at 1023, gain shows one decimal, loss ends at 31.75 and freq has an empty
    // valuePair. plain fits its range and serves as the control.
    const QByteArray model = R"({"calDataIf":{"data":{"group1":{"groupType":1,"memberProperty":{
            "level":{"defaultSupport":1,"trait":{"dataType":"list","defaultValue":"1","value":["0","1","2"]}},
            "count":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":1023}}},
            "gain":{"defaultSupport":1,"trait":{"dataType":"pointRange","decimals":1,"defaultValue":"0",
                    "value":{"min":-50,"max":50}}},
            "plain":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":9}}}}},
        "group2":{"groupType":3,"memberList":["loss","step","freq"],"memberProperty":{"dimentionCount":3,
            "loss":{"defaultSupport":1,"trait":{"dataType":"pointRange","defaultValue":["0"],
                    "value":{"min":-31.75,"max":31.75}}},
            "step":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":["0"],
                    "value":{"min":0,"max":1023}}},
            "freq":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":["0"],"valuePair":{}}}}}}}})";
    CFixturePage page(model.toStdString(), true);
    const QString data = QString::fromUtf8("calDataIf_data_group1_memberProperty_");
    // The table carries the name of the group's first member, but it shows the whole group in
    // memberList order: loss is row 0, step is row 1 and freq is row 2. The cell checks below rely
    // on these row numbers.
    const QString table = QString::fromUtf8("calDataIf_data_group2_memberProperty_loss");
    AddWidgets(page, {{"QComboBox", data + "level"},
                      {"QSpinBox", data + "count"},
                      {"QDoubleSpinBox", data + "gain"},
                      {"QSpinBox", data + "plain"},
                      {"QTableWidget", table}});
    ASSERT_TRUE(page.ShowAndWaitInit());

    // The read: a level the list lacks, a count above the limit, more decimals than shown, and
    // table rows with a loss outside the limits, a fourth, hidden step and frequencies of a row
    // whose limits no selection gave (a route list left empty).
    QJsonObject result = page.Model();
    // Results arrive in trait.defaultValue, the same place the model's defaults come from. result
    // is a copy captured by reference, so the calls collect in it and the page gets them together
    // through UpdateWidget(). A failed ASSERT in here leaves only the lambda, not the test.
    const auto set = [&result](const QString& path, const QJsonValue& value) {
        ASSERT_TRUE(ModifyJsonValueByPath(result, path + QString::fromUtf8(".trait.defaultValue"), value)) << path.toStdString();
    };
    const QString g1 = QString::fromUtf8("calDataIf.data.group1.memberProperty.");
    const QString g2 = QString::fromUtf8("calDataIf.data.group2.memberProperty.");
    set(g1 + "level", QString::fromUtf8("251"));
    set(g1 + "count", QString::fromUtf8("41888"));
    set(g1 + "gain", QString::fromUtf8("25.90625"));
    set(g1 + "plain", QString::fromUtf8("4"));
    set(g2 + "loss", QJsonArray{"809.5", "1.03125", "-2.5"});
    set(g2 + "step", QJsonArray{"5", "6", "7", "8"});
    set(g2 + "freq", QJsonArray{"3989448", "611737", "0"});
    page.UpdateWidget(result);

    // Nothing was edited after the update, so each value must come back as read. gain is the
    // subtle one: the box can show only 25.9, yet 25.90625 is sent. step sends its fourth entry
    // "8", though dimentionCount gives the table three columns.
    QJsonObject sent = Parse(QByteArray::fromStdString(page.PackageMemberValue()));
    EXPECT_EQ(Text(MemberValue(sent, "calDataIf.data.group1")),
              Text(Parse(R"({"level":"251","count":"41888","gain":"25.90625","plain":"4"})")));
    EXPECT_EQ(Text(MemberValue(sent, "calDataIf.data.group2")),
              Text(Parse(R"({"loss":["809.5","1.03125","-2.5"],"step":["5","6","7","8"],"freq":["3989448","611737","0"]})")));

    // Kept values the page cannot show are marked; the others are not.
    EXPECT_TRUE(binding::IsWidgetKeptOutsideLimits(page.Bound<QComboBox>(data + "level")));
    EXPECT_EQ(page.Bound<QComboBox>(data + "level")->toolTip(), QString::fromUtf8("Kept as read: 251"));
    // 41888 is above the limit of 1023, so the box is marked.
    EXPECT_TRUE(binding::IsWidgetKeptOutsideLimits(page.Bound<QSpinBox>(data + "count")));
    // A spin box shows the very number it keeps, not the limit, and says so as a list does.
    auto* count = page.Bound<QSpinBox>(data + "count");
    EXPECT_EQ(count->text(), QString::fromUtf8("41888"));
    EXPECT_EQ(count->toolTip(), QString::fromUtf8("Kept as read: 41888"));
    // QSpinBox holds its value within its maximum, so showing 41888 takes a maximum above 1023.
    // The limits of the model are remembered apart from that and still read 0~1023.
    EXPECT_EQ(binding::RangeListOf(count), QString::fromUtf8("0~1023"));
    // The page lists its marked widgets by object name in a dynamic property, which has to follow
    // the mark on the widget both here and after the edit below.
    EXPECT_TRUE(page.property("keptOutsideLimits").toStringList().contains(data + "count"))
        << page.property("keptOutsideLimits").toStringList().join(QLatin1Char(',')).toStdString();
    // 25.90625 lies within -50 to 50. Only decimals are hidden, and that alone is no reason for a
    // mark, though the full value is still kept for the request.
    EXPECT_FALSE(binding::IsWidgetKeptOutsideLimits(page.Bound<QDoubleSpinBox>(data + "gain")));
    auto* cells = page.Bound<QTableWidget>(table);
    // Column 0 holds 809.5, beyond 31.75, and is marked. Column 1 holds 1.03125, within the
    // limits, and is not.
    EXPECT_TRUE(binding::IsCellKeptOutsideLimits(cells, 0, 0));
    EXPECT_FALSE(binding::IsCellKeptOutsideLimits(cells, 0, 1));
    EXPECT_FALSE(binding::IsCellKeptOutsideLimits(cells, 1, 2));
    // freq has no limits to compare with, and its value counts as outside them. A row without
    // limits is thus marked, not taken as fitting.
    EXPECT_TRUE(binding::IsCellKeptOutsideLimits(cells, 2, 0));

    // What a person changes goes as shown.
    page.Bound<QComboBox>(data + "level")->setCurrentText(QString::fromUtf8("2"));
    // A person's change ends the keeping for that widget: from here the request must carry 7, and
    // the 41888 that was read must not come back.
    page.Bound<QSpinBox>(data + "count")->setValue(7);
    page.Bound<QDoubleSpinBox>(data + "gain")->setValue(-3.5);
    // Only the second loss cell and the first step cell are edited, so the request can show that
    // keeping works cell by cell and not for a whole row.
    ASSERT_TRUE(binding::SetTableCellValue(cells, 0, 1, QString::fromUtf8("4.5")));
    ASSERT_TRUE(binding::SetTableCellValue(cells, 1, 0, QString::fromUtf8("9")));
    // The box takes its own limits back with the person's change, and the mark goes.
    EXPECT_FALSE(binding::IsWidgetKeptOutsideLimits(count));
    EXPECT_EQ(count->maximum(), 1023);
    EXPECT_EQ(count->toolTip(), QString::fromUtf8("0~1023"));
    EXPECT_FALSE(page.property("keptOutsideLimits").toStringList().contains(data + "count"));
    // The edited loss cell goes as the table shows it, "4.50000", while its neighbours "809.5" and
    // "-2.5" keep the text they came with. In step the first entry becomes "9" and the hidden
    // fourth entry "8" still goes along.
    sent = Parse(QByteArray::fromStdString(page.PackageMemberValue()));
    EXPECT_EQ(Text(MemberValue(sent, "calDataIf.data.group1")),
              Text(Parse(R"({"level":"2","count":"7","gain":"-3.5","plain":"4"})")));
    EXPECT_EQ(Text(MemberValue(sent, "calDataIf.data.group2")),
              Text(Parse(R"({"loss":["809.5","4.50000","-2.5"],"step":["9","6","7","8"],"freq":["3989448","611737","0"]})")));
}

namespace {

// The model shared by the tests below has a member for each packaged widget kind and a table of
// two rows. step has four defaults for three columns, so a fourth value without a cell travels
// through the requests, which is why the expected arrays have four entries.
const char kRepeatModel[] = R"({"modelName":"repeat","calDataIf":{"data":{"group1":{"groupType":1,"memberProperty":{
        "level":{"defaultSupport":1,"trait":{"dataType":"list","defaultValue":"1","value":["0","1","2"]}},
        "count":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":1023}}},
        "gain":{"defaultSupport":1,"trait":{"dataType":"pointRange","decimals":1,"defaultValue":"0",
                "value":{"min":-50,"max":50}}},
        "on":{"defaultSupport":1,"trait":{"dataType":"boolean","defaultValue":"false"}},
        "note":{"defaultSupport":1,"trait":{"dataType":"label","defaultValue":"a"}}}},
    "group2":{"groupType":3,"memberList":["loss","step"],"memberProperty":{"dimentionCount":3,
        "loss":{"defaultSupport":1,"trait":{"dataType":"pointRange","defaultValue":["0","0","0"],
                "value":{"min":-31.75,"max":31.75}}},
        "step":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":["1","2","3","4"],
                "value":{"min":0,"max":1023}}}}}}}})";

// Object names use underscores, while the kGroup paths below name the same members with dots. The
// first kind finds widgets, the second finds values in the model, and one cannot stand in for the
// other.
const QString kData = QString::fromUtf8("calDataIf_data_group1_memberProperty_");
const QString kTable = QString::fromUtf8("calDataIf_data_group2_memberProperty_loss");

// A page on kRepeatModel that adds its widgets when constructed, so a test only has to call
// ShowAndWaitInit() before using them. The tests make a new one for each case, as packaging and
// edits both leave their traces in the page.
class CRepeatPage : public CFixturePage {
public:
    CRepeatPage() : CFixturePage(kRepeatModel, true)
    {
        AddWidgets(*this, {{"QComboBox", kData + "level"},
                           {"QSpinBox", kData + "count"},
                           {"QDoubleSpinBox", kData + "gain"},
                           {"QCheckBox", kData + "on"},
                           {"QLabel", kData + "note"},
                           {"QTableWidget", kTable}});
    }
    // A result the handset could answer: the model with one member's value replaced.
    void ShowResult(const QString& member, const QJsonValue& value)
    {
        // The copy leaves the page's model alone, so the new value reaches the page through
        // UpdateWidget(), as a real result would. It starts from the current model, so results
        // shown one after the other build on what the page holds by then.
        QJsonObject result = Model();
        // ASSERT_TRUE returns from this method only. The failure is recorded and the calling test
        // runs on with the page not updated.
        ASSERT_TRUE(ModifyJsonValueByPath(result, member + QString::fromUtf8(".trait.defaultValue"), value));
        UpdateWidget(result);
    }
};

const QString kGroup1 = QString::fromUtf8("calDataIf.data.group1.memberProperty.");
const QString kGroup2 = QString::fromUtf8("calDataIf.data.group2.memberProperty.");

}  // namespace

// A request asked for again with nothing changed on the page is the one packaged last, without
// packaging anew (a selection change asks several times); it stays the text of the model.
TEST(PackagingTest, AnUnchangedPageHandsBackTheLastRequestWithoutPackagingAgain)
{
    CRepeatPage page;
    ASSERT_TRUE(page.ShowAndWaitInit());
    const std::string first = page.PackageMemberValue();
    // The capture starts after the first packaging, so the lines of that one are not counted.
    CLogCapture log;
    const std::string again = page.PackageMemberValue();
    EXPECT_EQ(again, first);
    // Equal texts alone would not show that the text handed back still describes the model, so it
    // is also compared with a text made from the model now.
    EXPECT_EQ(again, ToCompactModelText(page.Model()));
    // The absence of a [Start] line is the proof that the second call did no packaging. The text
    // would be the same if it had.
    EXPECT_EQ(log.CountContaining(QtDebugMsg, QString::fromUtf8("[Start] Package MemberValue")), 0);
    // A change and its undoing: the request is packaged each time and ends as it began.
    page.Bound<QSpinBox>(kData + "count")->setValue(5);
    EXPECT_NE(page.PackageMemberValue(), first);
    // 0 is the default the box began with. The page is back where it was, but the last request
    // holds 5, so this call has to package again and may not hand back the text before it.
    page.Bound<QSpinBox>(kData + "count")->setValue(0);
    EXPECT_EQ(page.PackageMemberValue(), first);
    // Two packagings finished since the capture began, for the values 5 and 0. The repeated call
    // before them adds none.
    EXPECT_EQ(log.CountContaining(QtDebugMsg, QString::fromUtf8("[Done] Package MemberValue")), 2);
}

// Every way a value reaches the page between two requests goes into the next one: a person's
// edit of each widget kind and of a table cell, a result shown, a value kept as read, a list
// refilled, a cell taken away, the model edited in place or replaced.
TEST(PackagingTest, EveryChangeBetweenTwoRequestsReachesTheSecond)
{
    // Paths to the packaged values, memberValue, not to the memberProperty entries that results
    // are written to.
    const QString values1 = QString::fromUtf8("calDataIf.data.group1.memberValue.");
    const QString values2 = QString::fromUtf8("calDataIf.data.group2.memberValue.");
    // Each case runs as prepare, first request, change, second request, and then memberValue is
    // looked up in the second. prepare may be left out; its default is an empty function, which
    // the loop tests before calling.
    struct SCase {
        const char* name;
        std::function<void(CRepeatPage&)> change;
        QString memberValue;  // where the change shows in the request
        QJsonValue expected;
        std::function<void(CRepeatPage&)> prepare = nullptr;  // before the first request
    };
    // Each expected value differs from what an outdated request would hold, or shows that the
    // model's value is kept or written over. In "table cell", column 2 of step turns 1, 2, 3, 4
    // into 1, 2, 7, 4. For the kept text, prepare shows 5000, above the limit of 1023, and the
    // change replaces only the remembered text with 6000. "widget gone" expects "0", which the
    // first request left in the model.
    const SCase cases[] = {
        {"list", [](CRepeatPage& p) { p.Bound<QComboBox>(kData + "level")->setCurrentText(QString::fromUtf8("2")); },
         values1 + "level", QString::fromUtf8("2")},
        {"spin box", [](CRepeatPage& p) { p.Bound<QSpinBox>(kData + "count")->setValue(7); }, values1 + "count",
         QString::fromUtf8("7")},
        {"double spin box", [](CRepeatPage& p) { p.Bound<QDoubleSpinBox>(kData + "gain")->setValue(-3.5); },
         values1 + "gain", QString::fromUtf8("-3.5")},
        {"check box", [](CRepeatPage& p) { p.Bound<QCheckBox>(kData + "on")->setChecked(true); }, values1 + "on",
         QString::fromUtf8("true")},
        {"label", [](CRepeatPage& p) { p.Bound<QLabel>(kData + "note")->setText(QString::fromUtf8("b")); },
         values1 + "note", QString::fromUtf8("b")},
        {"table cell",
         [](CRepeatPage& p) { ASSERT_TRUE(binding::SetTableCellValue(p.Bound<QTableWidget>(kTable), 1, 2, QString::fromUtf8("7"))); },
         values2 + "step", QJsonArray{"1", "2", "7", "4"}},
        {"result shown", [](CRepeatPage& p) { p.ShowResult(kGroup1 + "count", QString::fromUtf8("12")); },
         values1 + "count", QString::fromUtf8("12")},
        // Kept as read: the list cannot show it, the request carries it.
        {"value kept as read", [](CRepeatPage& p) { p.ShowResult(kGroup1 + "level", QString::fromUtf8("251")); },
         values1 + "level", QString::fromUtf8("251")},
        {"table result shown", [](CRepeatPage& p) { p.ShowResult(kGroup2 + "step", QJsonArray{"5", "6", "8", "9"}); },
         values2 + "step", QJsonArray{"5", "6", "8", "9"}},
        {"list refilled",
         [](CRepeatPage& p) {
             // clear() leaves the list without a selection, and a combo box that was empty selects
             // the first item it is given. The request must therefore follow to "5" though nobody
             // chose it.
             auto* level = p.Bound<QComboBox>(kData + "level");
             level->clear();
             level->addItems({QString::fromUtf8("5"), QString::fromUtf8("6")});
         },
         values1 + "level", QString::fromUtf8("5")},
        // A row without its cells keeps what the model has.
        {"cell taken away",
         [values2](CRepeatPage& p) {
             // The model is given ["9"] first, because the row's former values would look the same
             // whether they were kept or packaged again.
             ASSERT_TRUE(ModifyJsonValueByPath(p.Model(), values2 + "step", QJsonArray{"9"}));
             // The cell belongs to the caller once taken, hence the delete. Row 1 then lacks a
             // cell and is passed over, so "9" survives.
             delete p.Bound<QTableWidget>(kTable)->takeItem(1, 0);
         },
         values2 + "step", QJsonArray{"9"}},
        // A kept text the table's views are not told of: a cell that shows what it did.
        {"cell's kept text",
         [](CRepeatPage& p) { binding::KeepCellSource(p.Bound<QTableWidget>(kTable), 1, 0, QString::fromUtf8("6000")); },
         values2 + "step", QJsonArray{"6000", "2", "3", "4"},
         [](CRepeatPage& p) { p.ShowResult(kGroup2 + "step", QJsonArray{"5000", "2", "3", "4"}); }},
        // The page's widgets themselves: one that joins, one that takes a member's name, one
        // that goes.
        {"widget added",
         [](CRepeatPage& p) { (new QLabel(QString::fromUtf8("late"), p.Content()))->setObjectName(kData + "note"); },
         values1 + "note", QString::fromUtf8("late"),
         [](CRepeatPage& p) { delete p.Bound<QLabel>(kData + "note"); }},
        {"widget renamed",
         [](CRepeatPage& p) { p.Content()->findChild<QLabel*>(QString::fromUtf8("plain"))->setObjectName(kData + "note"); },
         values1 + "note", QString::fromUtf8("renamed"),
         [](CRepeatPage& p) {
             // The original note label goes, so the renamed one is the only widget for that
             // member. Until the change it is called "plain", which ties it to no member, and the
             // first request is made without it. Its parent p.Content() owns it.
             delete p.Bound<QLabel>(kData + "note");
             (new QLabel(QString::fromUtf8("renamed"), p.Content()))->setObjectName(QString::fromUtf8("plain"));
         }},
        {"widget gone", [](CRepeatPage& p) { delete p.Bound<QSpinBox>(kData + "count"); }, values1 + "count",
         QString::fromUtf8("0")},
        // What the widgets show is written over it again.
        {"model edited in place",
         [values1](CRepeatPage& p) { ASSERT_TRUE(ModifyJsonValueByPath(p.Model(), values1 + "count", QString::fromUtf8("3"))); },
         values1 + "count", QString::fromUtf8("0")},
        {"model replaced",
         [values1](CRepeatPage& p) {
             // The replacement differs in two places. modelName has no widget, so "other" must
             // appear in the request, while the count of 3 is written over again by what the spin
             // box shows.
             QJsonObject model = p.Model();
             ASSERT_TRUE(ModifyJsonValueByPath(model, values1 + "count", QString::fromUtf8("3")));
             ASSERT_TRUE(ModifyJsonValueByPath(model, QString::fromUtf8("modelName"), QString::fromUtf8("other")));
             // Model() returns a reference, so this assignment swaps the page's whole model
             // without any call that tells the page of it. The next request has to notice by
             // itself.
             p.Model() = model;
         },
         QString::fromUtf8("modelName"), QString::fromUtf8("other")},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new page for each case keeps changes such as a deleted widget away from the cases that
        // follow.
        CRepeatPage page;
        ASSERT_TRUE(page.ShowAndWaitInit());
        if (c.prepare)
            c.prepare(page);
        // The text is not needed here. The call puts the page in the state where a last request
        // exists that could wrongly be handed back.
        page.PackageMemberValue();
        c.change(page);
        const std::string after = page.PackageMemberValue();
        QJsonObject sent = Parse(QByteArray::fromStdString(after));
        EXPECT_EQ(GetJsonValueByPath(sent, c.memberValue), c.expected);
        // Checked for each case besides the single value, so a request that is right in that
        // member but differs from the model elsewhere also fails.
        EXPECT_EQ(after, ToCompactModelText(page.Model()));
    }
}

// A request packaged again after changes on the page is the one a page packaging the same
// widgets for the first time makes, with the same lines: the values that did not change are
// already in the model, and where two widgets show one member the later one's value is the
// request's, whichever of them changed.
TEST(PackagingTest, ARequestAfterChangesIsTheOneAFirstPackagingMakes)
{
    // Adds another spin box with the object name of the count box, so two widgets stand for one
    // member. It is owned by the page's content, is created after the first one and shows 4, which
    // differs from the first box's 0.
    const auto secondCount = [](CRepeatPage& p) {
        auto* second = new QSpinBox(p.Content());
        second->setObjectName(kData + "count");
        second->setValue(4);
    };
    // Both boxes have the same name, so they are told apart by their place in findChildren(): 0 is
    // the original, 1 the one secondCount added. Index 1 exists only once secondCount has run, so
    // the cases using it name it as prepare.
    const auto countBox = [](CRepeatPage& p, int at) { return p.Content()->findChildren<QSpinBox*>(kData + "count").at(at); };
    struct SCase {
        const char* name;
        std::function<void(CRepeatPage&)> change;
        std::function<void(CRepeatPage&)> prepare = nullptr;  // before the first request
    };
    // The last two cases test the order of the widgets. With the first box changed to 5 the
    // request must still carry the second box's 4, although only the first has changed. With the
    // second changed to 7, it carries 7.
    const SCase cases[] = {
        {"one value", [](CRepeatPage& p) { p.Bound<QSpinBox>(kData + "count")->setValue(9); }},
        {"values of both groups",
         [](CRepeatPage& p) {
             p.Bound<QComboBox>(kData + "level")->setCurrentText(QString::fromUtf8("2"));
             p.Bound<QDoubleSpinBox>(kData + "gain")->setValue(1.5);
             // Row 0 is loss, so this edit belongs to group2 while the two above belong to group1.
             // The request has to bring both groups up to date.
             ASSERT_TRUE(binding::SetTableCellValue(p.Bound<QTableWidget>(kTable), 0, 1, QString::fromUtf8("4.5")));
         }},
        {"results shown",
         [](CRepeatPage& p) {
             p.ShowResult(kGroup1 + "count", QString::fromUtf8("12"));
             p.ShowResult(kGroup2 + "step", QJsonArray{"5", "6", "8", "9"});
         }},
        {"the first of two widgets of one member", [countBox](CRepeatPage& p) { countBox(p, 0)->setValue(5); },
         secondCount},
        {"the second of two widgets of one member", [countBox](CRepeatPage& p) { countBox(p, 1)->setValue(7); },
         secondCount},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CRepeatPage again;
        // This page gets the same preparation and the same change as again but no earlier request,
        // so its packaging below is its first and serves as the reference.
        CRepeatPage first;
        ASSERT_TRUE(again.ShowAndWaitInit());
        ASSERT_TRUE(first.ShowAndWaitInit());
        if (c.prepare) {
            c.prepare(again);
            c.prepare(first);
        }
        // The one difference between the two pages. Everything done to them before and after this
        // call is the same.
        again.PackageMemberValue();
        c.change(again);
        c.change(first);
        std::string texts[2];
        QStringList lines[2];
        CRepeatPage* pages[2] = {&again, &first};
        for (int i = 0; i < 2; ++i) {
            // Declared inside the loop, so the capture of one page ends before the next begins and
            // the lines of the two do not mix.
            CLogCapture log;
            texts[i] = pages[i]->PackageMemberValue();
            lines[i] = log.Lines();
        }
        EXPECT_EQ(texts[0], texts[1]);
        EXPECT_EQ(texts[0], ToCompactModelText(again.Model()));
        // Two empty logs would be equal as well. Asking for more than ten lines makes sure that a
        // real packaging was logged before the lines are compared.
        EXPECT_GT(lines[0].size(), 10);
        // The lines are joined so that their order counts too, and a difference is printed as
        // readable text.
        EXPECT_EQ(lines[0].join(QLatin1Char('\n')).toStdString(), lines[1].join(QLatin1Char('\n')).toStdString());
    }
}
