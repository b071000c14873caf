// Value and enable-status relevance: publishers drive their subscribers' content and enabled
// state through the keys of the model, cascading depth-first.
#include "FrameworkFixtures.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/CLogCapture.h"
#include "ui_CalDataPage.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QTableWidget>

#include <memory>

namespace {

// Builds one member entry of the model JSON as text. The body is pasted in after a trailing comma,
// so it must hold at least one property and must not end in a comma itself. The entry carries no
// separator, so callers put a comma between two of them.
QByteArray Member(const char* name, const QByteArray& body)
{
    return "\"" + QByteArray(name) + R"(":{"defaultSupport":1,"defaultEnableStatus":1,)" + body + "}";
}

// Returns the path with its JSON quotes included, ready to drop into a publish list. It reaches
// members of group1 only; links into group2 are spelled out in full where they are needed.
QByteArray Relative(const char* member)
{
    return "\"request.group1.memberProperty." + QByteArray(member) + "\"";
}

// Adds nothing to the shared command page fixture; it only gives these tests a suite name of their
// own.
class CmdRelevanceTest : public CCmdPageFixture {};

}  // namespace

// One band change has to reach three kinds of subscriber: spin box ranges, a combo list keyed by
// two publishers, and an enabled state. The test goes to band 2 and back to 1, so a value left
// over from the previous key would show.
TEST_F(CmdRelevanceTest, ABandChoiceDrivesRangesListsAndEnabledState)
{
    Request<QComboBox>("band")->setCurrentText(QString::fromUtf8("2"));
    auto* downlink = Request<QSpinBox>("dlFrequency");
    EXPECT_EQ(downlink->minimum(), 19300);
    EXPECT_EQ(downlink->maximum(), 19900);
    EXPECT_EQ(downlink->value(), 19600);
    EXPECT_EQ(downlink->toolTip(), QString::fromUtf8("19300~19900"));
    auto* uplink = Request<QSpinBox>("ulFrequency");
    // The limits span the whole list shown in the tooltip: 12 is its smallest number and 9938 its
    // largest. They do not enforce the gaps, as 9400 lies between the limits but in no entry of
    // the list.
    EXPECT_EQ(uplink->minimum(), 12);
    EXPECT_EQ(uplink->maximum(), 9938);
    EXPECT_EQ(uplink->value(), 9400);
    EXPECT_EQ(uplink->toolTip(), QString::fromUtf8("9662~9938,12,37,62,87,112,137,162,187,212,237,262,287"));
    EXPECT_EQ(ComboItems(Request<QComboBox>("route")), QStringList({"R3"}));  // key "2,FDD"
    EXPECT_FALSE(Request<QSpinBox>("divGain")->isEnabled());

    Request<QComboBox>("band")->setCurrentText(QString::fromUtf8("1"));
    EXPECT_EQ(uplink->value(), 19500);
    EXPECT_EQ(uplink->toolTip(), QString::fromUtf8("19200~19800"));
    EXPECT_TRUE(Request<QSpinBox>("divGain")->isEnabled());

    // Whichever publisher changes, the key joins both current values.
    Request<QComboBox>("duplexMode")->setCurrentText(QString::fromUtf8("TDD"));
    // Band is still 1 here, so the key is now "1,TDD". Changing band next turns it into "2,TDD",
    // although duplexMode itself does not change again.
    EXPECT_EQ(ComboItems(Request<QComboBox>("route")), QStringList({"T1"}));
    Request<QComboBox>("band")->setCurrentText(QString::fromUtf8("2"));
    EXPECT_EQ(ComboItems(Request<QComboBox>("route")), QStringList({"T2", "T3"}));
    // The old choice T1 is not in the new list, and the first new entry becomes the current one.
    EXPECT_EQ(Request<QComboBox>("route")->currentText(), QString::fromUtf8("T2"));
}

// Band 4 has an entry for some subscribers but none for ulFrequency. The failed lookup must leave
// that spin box with its old range and value, log an error, and not end the loop over the other
// subscribers.
TEST_F(CmdRelevanceTest, AMissingKeyLeavesThatSubscriberAndGoesOn)
{
    CLogCapture log;
    auto* uplink = Request<QSpinBox>("ulFrequency");
    Request<QComboBox>("band")->setCurrentText(QString::fromUtf8("4"));
    EXPECT_EQ(uplink->minimum(), 19200);
    EXPECT_EQ(uplink->value(), 19500);
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("---> [Fail][Value Relevance][type1] Cannot get the mapping of "
                                                       "key and value in the ValuePair JSON Object")}));
    // These two checks show that the publish went on: route found its entry for band 4 and
    // dlFrequency took its new minimum.
    EXPECT_EQ(ComboItems(Request<QComboBox>("route")), QStringList({"R4"}));
    EXPECT_EQ(Request<QSpinBox>("dlFrequency")->minimum(), 21100);
}

// A check box has no text to use as a key, so its state is published as "true" or "false". Two
// levels are covered: enableCA drives caBand and caLabel, and caBand in turn drives caBandwidth.
TEST_F(CmdRelevanceTest, CheckBoxesPublishTrueAndFalse)
{
    auto* enableCa = Request<QCheckBox>("enableCA");
    auto* caBand = Request<QComboBox>("caBand");
    enableCa->setChecked(false);
    EXPECT_FALSE(caBand->isEnabled());
    EXPECT_EQ(Request<QLabel>("caLabel")->text(), QString::fromUtf8("CA off"));
    // The disabled band re-publishes, but its value subscriber ignores a disabled publisher.
    EXPECT_EQ(Request<QLabel>("caBandwidth")->text(), QString());
    // The box is unchecked at this point, so this is a real change and the whole chain runs:
    // caBand is enabled first, then publishes again, and caBandwidth accepts the text because its
    // publisher is now enabled.
    enableCa->setChecked(true);
    EXPECT_TRUE(caBand->isEnabled());
    EXPECT_EQ(Request<QLabel>("caLabel")->text(), QString::fromUtf8("CA on"));
    EXPECT_EQ(Request<QLabel>("caBandwidth")->text(), QString::fromUtf8("10MHz"));
}

// The key is the number as text, so the state depends on the single value and not on a threshold:
// 0 switches the note off, 2 switches it on and 3 switches it off again.
TEST_F(CmdRelevanceTest, ASpinBoxDrivesEnabledStatesWithItsText)
{
    auto* note = Request<QLabel>("gainNote");
    Request<QSpinBox>("gainStep")->setValue(0);
    EXPECT_FALSE(note->isEnabled());
    Request<QSpinBox>("gainStep")->setValue(2);
    EXPECT_TRUE(note->isEnabled());
    Request<QSpinBox>("gainStep")->setValue(3);
    EXPECT_FALSE(note->isEnabled());
}

// Covers two separate conditions: a subscriber that is hidden is skipped, and a publisher that is
// disabled loses its value links but keeps its enable-status links.
TEST_F(CmdRelevanceTest, HiddenSubscribersAndDisabledPublishers)
{
    CLogCapture log;
    auto* uplink = Request<QSpinBox>("ulFrequency");
    uplink->hide();
    Request<QComboBox>("band")->setCurrentText(QString::fromUtf8("2"));
    // 19200 is the minimum from before the change; band 2 would have set it to 12.
    EXPECT_EQ(uplink->minimum(), 19200);
    EXPECT_TRUE(log.Has(QtDebugMsg, {QString::fromUtf8("---> Skip - invisible <--- ")}));
    uplink->show();

    // A disabled publisher drives no content, but still drives enabled states.
    auto* band = Request<QComboBox>("band");
    // Band stays at 2 while it is disabled. Code can still change a disabled combo, so the next
    // call does publish.
    band->setEnabled(false);
    band->setCurrentText(QString::fromUtf8("3"));
    // 19300 is the minimum for band 2, so the change to 3 did not reach the range.
    EXPECT_EQ(Request<QSpinBox>("dlFrequency")->minimum(), 19300);
    // Band 2 had disabled divGain, so finding it enabled proves that the change to 3 did go
    // through the enable-status link.
    EXPECT_TRUE(Request<QSpinBox>("divGain")->isEnabled());
}

// On a calibration page a new range does not bring its own value along: the default is kept if it
// fits, and replaced if it does not. The table rows follow the same band change, column by column.
TEST(RelevanceTest, CalibrationPagesKeepDefaultsInsideTheNewRange)
{
    CFormPage<Ui::CalDataPageForm> page(ReadFixture(QString::fromUtf8("CalDataPage.json")), true);
    // Must succeed before any widget is fetched, since the checks below rely on an initialized
    // page; ASSERT ends the test here otherwise.
    ASSERT_TRUE(page.ShowAndWaitInit());
    auto* band = page.Bound<QComboBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_band"));
    auto* freq = page.Bound<QSpinBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_freq"));
    auto* level = page.Bound<QDoubleSpinBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_level"));
    auto* table = page.Bound<QTableWidget>(QString::fromUtf8("calDataIf_data_group1_memberProperty_gainIndex"));
    EXPECT_EQ(freq->value(), 19300);

    band->setCurrentText(QString::fromUtf8("3"));
    // 4975 is the middle of the new limits, (12 + 9938) / 2 = 4975. It is chosen from the limits
    // alone and is not itself an entry of the list in the tooltip.
    EXPECT_EQ(freq->value(), 4975);  // "19300" is outside 12..9938 and "value" is not taken here
    EXPECT_EQ(freq->toolTip(), QString::fromUtf8("9662~9938,12,37"));
    EXPECT_DOUBLE_EQ(level->value(), 0.5);  // level does not follow band: band does not publish to it
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        const binding::CTableCell gain(table, 0, c);
        EXPECT_EQ(gain.value(), 150);
        EXPECT_EQ(gain.toolTip(), QString::fromUtf8("100~120,150"));
        // The same change also carries an enabled state, so the row gets a new range and is
        // disabled in one go; band 1 enables it again below.
        EXPECT_FALSE(gain.isEnabled());
        const binding::CTableCell offset(table, 1, c);
        EXPECT_DOUBLE_EQ(offset.value(), c == 0 ? 1.0 : 2.0);
        EXPECT_EQ(offset.toolTip(), QString::fromUtf8("0~3.9"));
    }
    EXPECT_EQ(page.Bound<QComboBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_route"))->count(), 1);

    band->setCurrentText(QString::fromUtf8("1"));
    // 19300 fits the range of band 1, so it comes back in place of the 4975 used in between. The
    // replacement value is therefore not remembered as a new default.
    EXPECT_EQ(freq->value(), 19300);
    // Column 0 has a value of its own and the other three share one. All four read 150 under band
    // 3, so these numbers show that each column returns to its own value.
    const int gains[] = {1, 2, 2, 2};
    for (int c = 0; c < 4; ++c) {
        const binding::CTableCell gain(table, 0, c);
        EXPECT_EQ(gain.value(), gains[c]);
        EXPECT_EQ(gain.toolTip(), QString::fromUtf8("0~10"));
        EXPECT_TRUE(gain.isEnabled());
    }
}

// Three members of group2 form the three rows of a single table, with three columns each. Each row
// tests a different rule: a range without a list, a range with a list, and a data type that rows
// do not support.
TEST(RelevanceTest, TableRowsOnACommandPage)
{
    CLogCapture log;
    // The targets are written out because they lie in group2, outside the reach of Relative().
    const QByteArray members = Member("sel", R"("publishValueList":["request.group2.memberProperty.plain",
        "request.group2.memberProperty.checked","request.group2.memberProperty.words"],
        "trait":{"dataType":"list","defaultValue":"a","value":["a","b"]})");
    // Starts with a comma because it is added behind group1. The table is bound under the name of
    // the first member, "plain", and the other members become rows 1 and 2 of it.
    const QByteArray table =
        R"(,"group2":{"groupType":3,"memberList":["plain","checked","words"],"memberProperty":{"dimentionCount":3,
        "plain":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":["1"],
                 "valuePair":{"b":{"min":0,"max":10,"value":"7"}}}},
        "checked":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":["1"],
                 "valuePair":{"b":{"min":0,"max":10,"value":"7","rangeCheck":"6~8"}}}},
        "words":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"label","defaultValue":["w"],
                 "valuePair":{"b":"x"}}}}})";
    auto page = MakeRequestPage(members,
                                {{"QComboBox", kRequest + "sel"},
                                 {"QTableWidget", QString::fromUtf8("cmdIf_request_group2_memberProperty_plain")}},
                                table);
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* tableWidget = page->Bound<QTableWidget>(QString::fromUtf8("cmdIf_request_group2_memberProperty_plain"));
    // A hidden spin box is skipped, as HiddenSubscribersAndDisabledPublishers shows, but that rule
    // does not extend to table rows.
    tableWidget->hide();  // rows of a hidden table are updated too
    page->Bound<QComboBox>(kRequest + "sel")->setCurrentText(QString::fromUtf8("b"));
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        // Without "rangeCheck" the "value" of 7 is ignored and the cell takes the middle of the
        // range, (0 + 10) / 2 = 5. The default of 1 would fit too, but a command page does not
        // keep it as a calibration page does.
        EXPECT_EQ(binding::CTableCell(tableWidget, 0, c).value(), 5);  // "value" needs a range list
        // Same limits as row 0, but "rangeCheck" is present, so "value" is used and the tooltip
        // shows the list 6~8 instead of 0~10.
        EXPECT_EQ(binding::CTableCell(tableWidget, 1, c).value(), 7);
        EXPECT_EQ(binding::CTableCell(tableWidget, 1, c).toolTip(), QString::fromUtf8("6~8"));
        // The label row ignores the change to "x" and keeps its initial content. Its default list
        // has one entry, which fills column 0; the other columns show "0".
        EXPECT_EQ(binding::TableCellText(tableWidget, 2, c), c == 0 ? QString::fromUtf8("w") : QString::fromUtf8("0"));
    }
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("---> [Fail][Value Relevance][type3] Not support this data type yet")}));
}

// Follows a chain of three: mode "off" disables flag, disabling unchecks it, and the unchecked
// flag publishes "false", which disables dep. The value link to flagText must stay silent, because
// flag is by then a disabled publisher.
TEST(RelevanceTest, DisabledCheckBoxSubscribersUncheckAndCascadeTheirEnabledState)
{
    auto page = MakeRequestPage(
        Member("mode", R"("publishEnableStatusList":[)" + Relative("flag")
                           + R"(],"trait":{"dataType":"list","defaultValue":"on","value":["on","off"]})")
            + ","
            + Member("flag", R"("publishEnableStatusList":[)" + Relative("dep") + R"(],"publishValueList":[)"
                                 + Relative("flagText") + R"(],"trait":{"dataType":"boolean","defaultValue":"true",
                                       "enableStatusPair":{"on":1,"off":0}})")
            + "," + Member("dep", R"("trait":{"dataType":"label","enableStatusPair":{"true":1,"false":0}})") + ","
            + Member("flagText",
                     R"("trait":{"dataType":"label","defaultValue":"T","valuePair":{"true":"T","false":"F"}})"),
        {{"QComboBox", kRequest + "mode"},
         {"QCheckBox", kRequest + "flag"},
         {"QLabel", kRequest + "dep"},
         {"QLabel", kRequest + "flagText"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    page->Bound<QComboBox>(kRequest + "mode")->setCurrentText(QString::fromUtf8("off"));
    auto* flag = page->Bound<QCheckBox>(kRequest + "flag");
    EXPECT_FALSE(flag->isEnabled());
    EXPECT_FALSE(flag->isChecked());
    EXPECT_FALSE(page->Bound<QLabel>(kRequest + "dep")->isEnabled());
    // A working value link would have mapped "false" to "F"; the "T" shows that it was not
    // followed.
    EXPECT_EQ(page->Bound<QLabel>(kRequest + "flagText")->text(), QString::fromUtf8("T"));
}

// The chain is gate, then sub, then leaf and leafState. Gate drives only the enabled state of sub,
// so whatever happens to leaf comes from sub publishing its unchanged text again.
TEST(RelevanceTest, EnabledStateUpdatesOfAComboRepublishItsText)
{
    auto page = MakeRequestPage(
        Member("gate", R"("publishEnableStatusList":[)" + Relative("sub")
                           + R"(],"trait":{"dataType":"list","defaultValue":"a","value":["a","b","c"]})")
            + ","
            + Member("sub", R"("publishValueList":[)" + Relative("leaf") + R"(],"publishEnableStatusList":[)"
                                + Relative("leafState") + R"(],"trait":{"dataType":"list","defaultValue":"x",
                                      "value":["x","y"],"enableStatusPair":{"a":1,"b":1,"c":0}})")
            + "," + Member("leaf", R"("trait":{"dataType":"list","defaultValue":"1","value":["1","2"],
                                      "valuePair":{"x":["1","2"],"y":["3"]}})")
            + "," + Member("leafState", R"("trait":{"dataType":"label","enableStatusPair":{"x":1,"y":0}})"),
        {{"QComboBox", kRequest + "gate"},
         {"QComboBox", kRequest + "sub"},
         {"QComboBox", kRequest + "leaf"},
         {"QLabel", kRequest + "leafState"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* leaf = page->Bound<QComboBox>(kRequest + "leaf");
    // Moves leaf off its first entry, so that a rebuilt list can be told from an untouched one:
    // rebuilding puts "1" back as the current text.
    leaf->setCurrentText(QString::fromUtf8("2"));
    page->Bound<QComboBox>(kRequest + "gate")
        ->setCurrentText(QString::fromUtf8("b"));  // state unchanged, still re-published
    EXPECT_EQ(leaf->currentText(), QString::fromUtf8("1"));

    leaf->setCurrentText(QString::fromUtf8("2"));
    page->Bound<QComboBox>(kRequest + "gate")->setCurrentText(QString::fromUtf8("c"));
    auto* sub = page->Bound<QComboBox>(kRequest + "sub");
    EXPECT_FALSE(sub->isEnabled());
    EXPECT_EQ(leaf->currentText(), QString::fromUtf8("2"));  // a disabled publisher drives no content

    // Changed while disabled: the enable-status subscriber follows, the value subscriber not.
    sub->setCurrentText(QString::fromUtf8("y"));
    // The key "y" maps to 0, so this link still works although sub is disabled.
    EXPECT_FALSE(page->Bound<QLabel>(kRequest + "leafState")->isEnabled());
    // The key "y" would have left a single entry, "3"; two entries mean that the list was not
    // replaced.
    EXPECT_EQ(leaf->count(), 2);
}

// The link is valid and its target exists in the model, but the target's group has type 2, which
// value relevance does not handle. The change must end in a logged error; no widget is bound for
// the target.
TEST(RelevanceTest, SubscribersOfUnsupportedGroupTypes)
{
    CLogCapture log;
    auto page = MakeRequestPage(
        Member("sel", R"("publishValueList":["request.group2.memberProperty.t"],
                                     "trait":{"dataType":"list","defaultValue":"a","value":["a","b"]})"),
        {{"QComboBox", kRequest + "sel"}},
        R"(,"group2":{"groupType":2,"memberList":["t"],"memberProperty":{"t":{"trait":{"dataType":"label"}}}})");
    ASSERT_TRUE(page->ShowAndWaitInit());
    page->Bound<QComboBox>(kRequest + "sel")->setCurrentText(QString::fromUtf8("b"));
    EXPECT_TRUE(
        log.Has(QtCriticalMsg, {QString::fromUtf8("---> [Fail][Value Relevance] Not support this group type yet <--- ")}));
}

// Only the first 255 entries of a publish list are followed. With 300 subscribers numbered from 0,
// s254 is the last one updated and s255 the first one dropped.
TEST(RelevanceTest, LongPublishListsAreCutWithALogLine)
{
    CLogCapture log;
    QByteArray list;
    QByteArray members;
    std::vector<SWidgetSpec> widgets{{"QComboBox", kRequest + "sel"}};
    for (int i = 0; i < 300; ++i) {
        const QByteArray name = "s" + QByteArray::number(i);
        // The separator goes before every path but the first, while each member entry below always
        // starts with a comma, since it follows "sel".
        list += (i ? "," : "") + Relative(name.constData());
        members += "," + Member(name.constData(), R"("trait":{"dataType":"label","valuePair":{"b":"hit"}})");
        widgets.push_back({"QLabel", kRequest + QString::fromLatin1(name)});
    }
    auto page =
        MakeRequestPage(Member("sel", R"("publishValueList":[)" + list
                                          + R"(],"trait":{"dataType":"list","defaultValue":"a","value":["a","b"]})")
                            + members,
                        widgets);
    ASSERT_TRUE(page->ShowAndWaitInit());
    page->Bound<QComboBox>(kRequest + "sel")->setCurrentText(QString::fromUtf8("b"));
    EXPECT_EQ(page->Bound<QLabel>(kRequest + "s254")->text(), QString::fromUtf8("hit"));
    EXPECT_EQ(page->Bound<QLabel>(kRequest + "s255")->text(), QString());
    // The log line has to name the list that was cut and its full length, 300.
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("publishValueList"), QString::fromUtf8("300")}));
}

// Both members publish values and enabled states to each other, so without a check one change
// would go round without end. Both keys map to enabled, so neither combo drops out as a disabled
// publisher and hides the cycle.
TEST(RelevanceTest, ACycleOfLinksEndsWithALogLine)
{
    CLogCapture log;
    auto page = MakeRequestPage(
        Member("a", R"("publishValueList":[)" + Relative("b") + R"(],"publishEnableStatusList":[)" + Relative("b")
                        + R"(],"trait":{"dataType":"list","defaultValue":"1","value":["1","2"],
                        "valuePair":{"1":["1","2"],"2":["2","1"]},"enableStatusPair":{"1":1,"2":1}})")
            + ","
            + Member("b", R"("publishValueList":[)" + Relative("a") + R"(],"publishEnableStatusList":[)" + Relative("a")
                              + R"(],"trait":{"dataType":"list","defaultValue":"1","value":["1","2"],
                                    "valuePair":{"1":["1","2"],"2":["2","1"]},"enableStatusPair":{"1":1,"2":1}})"),
        {{"QComboBox", kRequest + "a"}, {"QComboBox", kRequest + "b"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    page->Bound<QComboBox>(kRequest + "a")->setCurrentText(QString::fromUtf8("2"));
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("Cycle of links back to"), QString::fromUtf8("memberProperty.a")}));
    // The link from a to b is still carried out: key "2" gives b the list "2","1", whose first
    // entry becomes current. Only the way back to a is refused.
    EXPECT_EQ(page->Bound<QComboBox>(kRequest + "b")->currentText(), QString::fromUtf8("2"));
}

// There is no cycle here, so the cycle check cannot help; the number of paths is the problem.
// Layer n is reached over 2^n paths, which makes 2 + 4 + ... + 8192 = 16382 updates for 13 layers,
// well over the limit of 4096. Eleven layers, with 4094, would stay below it.
TEST(RelevanceTest, CascadesThatFanOutAgainAndAgainStopAtTheirBudget)
{
    CLogCapture log;
    // Every combo of a layer publishes to both combos of the next: the paths double per layer.
    constexpr int kLayers = 13;
    // Both keys lead to the same two entries, so a lookup succeeds whatever text a publisher holds
    // and no branch ends early on a missing key.
    const QByteArray trait =
        R"("trait":{"dataType":"list","defaultValue":"1","value":["1","2"],"valuePair":{"1":["1","2"],"2":["1","2"]}})";
    // Returns the publish list that points at both combos of the given layer, with a trailing
    // comma so that the trait can follow directly. Beyond the last layer it returns nothing, which
    // leaves the combos of layer 13 without subscribers.
    auto layerTargets = [](int layer) {
        if (layer > kLayers)
            return QByteArray();
        const QByteArray name = "l" + QByteArray::number(layer);
        return R"("publishValueList":[)" + Relative((name + "a").constData()) + "," + Relative((name + "b").constData())
               + "],";
    };
    QByteArray members = Member("root", layerTargets(1) + trait);
    std::vector<SWidgetSpec> widgets{{"QComboBox", kRequest + "root"}};
    for (int layer = 1; layer <= kLayers; ++layer) {
        for (const char* side : {"a", "b"}) {
            const QByteArray name = "l" + QByteArray::number(layer) + side;
            members += "," + Member(name.constData(), layerTargets(layer + 1) + trait);
            widgets.push_back({"QComboBox", kRequest + QString::fromLatin1(name)});
        }
    }
    // A small link of its own, for the change after the one that used up its budget.
    members += "," + Member("x", R"("publishValueList":[)" + Relative("y") +
                                     R"(],"trait":{"dataType":"list","defaultValue":"a","value":["a","b"]})");
    members += "," + Member("y", R"("trait":{"dataType":"label","valuePair":{"b":"hit"}})");
    widgets.push_back({"QComboBox", kRequest + "x"});
    widgets.push_back({"QLabel", kRequest + "y"});
    auto page = MakeRequestPage(members, widgets);
    ASSERT_TRUE(page->ShowAndWaitInit());
    page->Bound<QComboBox>(kRequest + "root")->setCurrentText(QString::fromUtf8("2"));
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("More than 4096 subscriber updates for one change")}));
    // The limit is logged once for the change, not once for each update that is dropped. The
    // capture began before the page was built, so the count also covers its initialization.
    EXPECT_EQ(log.CountContaining(QtCriticalMsg, QString::fromUtf8("More than 4096")), 1);

    // The next change has its own budget: its subscriber is updated.
    page->Bound<QComboBox>(kRequest + "l13a")->setCurrentText(QString::fromUtf8("2"));
    page->Bound<QComboBox>(kRequest + "x")->setCurrentText(QString::fromUtf8("b"));
    EXPECT_EQ(page->Bound<QLabel>(kRequest + "y")->text(), QString::fromUtf8("hit"));
    // The count still stands at 1, so neither of the two later changes ran into the limit.
    EXPECT_EQ(log.CountContaining(QtCriticalMsg, QString::fromUtf8("More than 4096")), 1);
}
