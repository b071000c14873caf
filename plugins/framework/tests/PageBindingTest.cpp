// The page base's init flow and the binding of single widgets: captions, visibility, enabled
// state, items, limits, midpoints, tooltips and range-check wiring as the model says.
#include "framework/binding/CWordSpinBox.h"
#include "FrameworkFixtures.h"
#include "framework/binding/BindingSupport.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/CLogCapture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOption>
#include <QTableWidget>
#include <QTest>

#include <limits>
#include <memory>

namespace {

// Shows dock pages built on small JSON models and checks what the init flow has put into their
// widgets. A widget is tied to its member by class and object name, the name being the model path
// with underscores, as in cmdIf_response_group2_memberProperty_rsrp. The tests on this fixture
// share its page, which has asked for its model once before a test body starts. The others build a
// page of their own, add its widgets, then show it and wait for init before reading a widget. Log
// captures, signal spies and message box recorders have to exist before that show, since what they
// catch is produced during it.
class CmdPageTest : public CCmdPageFixture {};

}  // namespace

TEST_F(CmdPageTest, ListsTakeTheirItemsAndDefault)
{
    // The adjust policy is checked with the items because it lets the box grow to the longest of
    // them. The caption label takes its text from the same member's model entry, so one name
    // covers both widgets.
    auto* band = Request<QComboBox>("band");
    EXPECT_EQ(ComboItems(band), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(band->currentText(), QString::fromUtf8("1"));
    EXPECT_EQ(band->sizeAdjustPolicy(), QComboBox::AdjustToContents);
    EXPECT_EQ(Request<QLabel>("band_caption")->text(), QString::fromUtf8("Band"));
    // The default is the second item here, so a box merely left at its first index would show TDD
    // and fail.
    auto* duplex = Request<QComboBox>("duplexMode");
    EXPECT_EQ(ComboItems(duplex), QStringList({"TDD", "FDD"}));
    EXPECT_EQ(duplex->currentText(), QString::fromUtf8("FDD"));
    // Several publishers: the key joins their defaults, "1,FDD".
    auto* route = Request<QComboBox>("route");
    EXPECT_EQ(ComboItems(route), QStringList({"R1", "R2"}));
    EXPECT_EQ(route->currentText(), QString::fromUtf8("R2"));
    EXPECT_TRUE(m_page->IsDataModelReady());
}

// Limits, value and tooltip are compared together because the value depends on the limits. A
// default the limits do not admit is replaced by their midpoint: dlFrequency has the default 1,
// which lies below 21100, so it starts at (21100 + 21700) / 2 = 21400.
TEST_F(CmdPageTest, SpinBoxesTakeLimitsTooltipsAndMidpoints)
{
    struct SCase {
        const char* member;
        int minimum;
        int maximum;
        int value;
        const char* toolTip;
    };
    // The divGain row fixes the rounding: (-3 + 0) / 2 is -1.5 and must give -1, where rounding
    // down would give -2. The channel row shows that a range list changes the tooltip alone, as
    // the box still accepts 0 to 9999, and its value 37 is one of the values listed.
    const SCase cases[] = {
        {"dlFrequency", 21100, 21700, 21400, "21100~21700"},  // default "1" below the limits
        {"ulFrequency", 19200, 19800, 19500, "19200~19800"},
        {"divGain", -3, 0, -1, "-3~0"},               // midpoint rounded toward zero
        {"channel", 0, 9999, 37, "9662~9938,12,37"},  // a range list replaces the limits as tooltip
        {"hexWord", 0, 255, 26, "0~255"},
    };
    for (const SCase& c : cases) {
        // Names the member in a failure message, since the rows share the same assertions.
        SCOPED_TRACE(c.member);
        auto* box = Request<QSpinBox>(c.member);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->minimum(), c.minimum);
        EXPECT_EQ(box->maximum(), c.maximum);
        EXPECT_EQ(box->value(), c.value);
        EXPECT_EQ(box->toolTip(), QLatin1String(c.toolTip));
    }
    // The base changes the digits shown and not the number: the value 26 checked above reads 1a,
    // while the tooltip of the same box keeps its limits in decimal, 0~255.
    EXPECT_EQ(Request<QSpinBox>("hexWord")->displayIntegerBase(), 16);
    EXPECT_EQ(Request<QSpinBox>("hexWord")->text(), QString::fromUtf8("1a"));

    // The decimal box follows the same rules as the whole ones. Its tooltip writes the limits as
    // plain numbers, -10~10, without padding them to the three decimals the box displays.
    auto* power = Request<QDoubleSpinBox>("power");
    EXPECT_EQ(power->decimals(), 3);
    EXPECT_DOUBLE_EQ(power->minimum(), -10.0);
    EXPECT_DOUBLE_EQ(power->maximum(), 10.0);
    EXPECT_DOUBLE_EQ(power->value(), 0.0);
    EXPECT_EQ(power->toolTip(), QString::fromUtf8("-10~10"));
}

// The range check corrects a value when editing ends, not while it is being changed. 40 is within
// the limits 0 to 9999 but in none of the ranges 9662~9938, 12 and 37, so it is replaced by 9800,
// the middle of the first range.
TEST_F(CmdPageTest, RangeCheckIsWiredOnlyWhereTheModelHasOne)
{
    auto* channel = Request<QSpinBox>("channel");
    channel->setValue(40);
    // setValue does not emit editingFinished, so the test emits it to stand for the user leaving
    // the field.
    emit channel->editingFinished();
    EXPECT_EQ(channel->value(), 9800);
    // This member has limits only and no range list. The value 19201 is chosen off the midpoint
    // 19500, so that a check wired by mistake could show itself by moving it.
    auto* uplink = Request<QSpinBox>("ulFrequency");
    uplink->setValue(19201);
    emit uplink->editingFinished();
    EXPECT_EQ(uplink->value(), 19201);
}

// isVisible is true only when the parents are visible too, so the positive checks here rely on the
// page being on screen. Support decides visibility and enable status decides whether the widget
// can be used; the two are read from separate keys, with different results when a key is missing.
TEST_F(CmdPageTest, VisibilityEnabledStateAndCheckBoxes)
{
    EXPECT_FALSE(Request<QComboBox>("hiddenMember")->isVisible());
    EXPECT_FALSE(Request<QLabel>("hiddenMember_caption")->isVisible());
    EXPECT_FALSE(Request<QLabel>("noSupportKey")->isVisible());         // missing support hides a member...
    EXPECT_TRUE(Request<QLabel>("noSupportKey_caption")->isVisible());  // ...but shows its caption
    EXPECT_FALSE(Request<QComboBox>("keepFormState")->isEnabled());     // null keeps the form's state
    EXPECT_FALSE(Request<QSpinBox>("noEnableKey")->isEnabled());        // a missing key disables
    EXPECT_TRUE(Request<QComboBox>("band")->isEnabled());
    EXPECT_EQ(Request<QLabel>("unlisted")->text(), QString::fromUtf8("bound anyway"));

    // A check box carries its caption as its own text, unlike the combo box and its separate
    // caption label.
    auto* enableCa = Request<QCheckBox>("enableCA");
    EXPECT_TRUE(enableCa->isChecked());
    EXPECT_EQ(enableCa->text(), QString::fromUtf8("Enable CA"));
    EXPECT_FALSE(Request<QCheckBox>("boolOne")->isChecked());
    EXPECT_FALSE(Request<QCheckBox>("boolFalse")->isChecked());

    // The table belongs to the response part of the model, so it is looked up by its full name
    // instead of through the Request helper. It starts with its three columns and no rows.
    auto* report = m_page->Bound<QTableWidget>(QString::fromUtf8("cmdIf_response_group2_memberProperty_rsrp"));
    EXPECT_EQ(report->columnCount(), 3);
    EXPECT_EQ(report->rowCount(), 0);
}

// The first request has already been made by the time the body runs. Hiding and showing must leave
// the count at 1, because a second request would run the init flow again over what the user has
// entered.
TEST_F(CmdPageTest, ASecondShowDoesNotRequestTheModelAgain)
{
    EXPECT_EQ(m_page->RequestCount(), 1);
    m_page->hide();
    m_page->show();
    EXPECT_EQ(m_page->RequestCount(), 1);
}

// The spy is connected before the page is shown, because the status checked is the first one sent.
// Its count is asserted before first() is called, which must not be used on an empty list.
TEST(PageBindingTest, StartOfTheInitFlow)
{
    CFixturePage page(ReadFixture(QString::fromUtf8("CmdPage.json")), false);
    AddWidgets(page, {{"QGroupBox", QString::fromUtf8("group")}, {"QLabel", QString::fromUtf8("label")}});
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    ASSERT_TRUE(page.ShowAndWaitInit());
    ASSERT_GE(status.count(), 1);
    EXPECT_EQ(status.first().at(0).toString(), QString::fromUtf8("Start Init: Fixture Page"));
    // Group titles in the forms' blue, rgb(32, 81, 124); no other widget takes another style.
    auto* group = page.findChild<QGroupBox*>(QString::fromUtf8("group"));
    ASSERT_NE(group, nullptr);
    QStyleOptionGroupBox option;
    option.initFrom(group);
    // styleHint returns an int while a colour with full alpha, here ff20517c, needs the top bit;
    // the cast to QRgb makes both sides unsigned. Asking the group's own style for the hint tests
    // the colour a group box would really be drawn with.
    EXPECT_EQ(QRgb(group->style()->styleHint(QStyle::SH_GroupBox_TextLabelColor, &option, group)), qRgb(32, 81, 124));
    // A widget without a style of its own reports the application's, so this equality shows that
    // the label was given none. The empty style sheet rules out that the blue came from a sheet on
    // the page, which would reach the children as well.
    EXPECT_EQ(page.findChild<QLabel*>(QString::fromUtf8("label"))->style(), QApplication::style());
    EXPECT_TRUE(page.styleSheet().isEmpty());
}

// The answer arrives inside show(), yet the done signal must come later through the event loop. A
// caller that connects to it just after show() would otherwise miss it and wait for ever.
TEST(PageBindingTest, APageWithoutModelReportsInitDoneAfterItsShowReturns)
{
    // Answers its own request at once, as a page without a model does.
    class CNoModelPage : public CFixturePage {
    public:
        CNoModelPage() : CFixturePage(std::string(), false) {}
        // Calling the slot directly makes the answer synchronous, the case in which the done
        // signal could be sent too early. The empty text stands for having no model.
        void RequestDataModel() override { Slot_GetDataModelDone(std::string()); }
    };
    CNoModelPage page;
    QSignalSpy initDone(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    // No events have been processed since show() returned, so a count of 0 proves that the signal
    // was put off. The wait then runs the event loop, and the last check makes sure it was sent
    // once and not repeated.
    EXPECT_EQ(initDone.count(), 0);
    EXPECT_TRUE(initDone.wait(5000));
    EXPECT_EQ(initDone.count(), 1);
}

TEST(PageBindingTest, AModelTextTheCoreJustMadeHandsItsObjectToThePage)
{
    // The object kept with the text is taken as it is: a pairing no parse could give shows it.
    // A text nobody made is parsed.
    class CHandOverPage : public CFixturePage {
    public:
        CHandOverPage(std::string text, QJsonObject kept) : CFixturePage(text, false), m_text(text), m_kept(kept) {}
        // As a core answers: the text made, then handed over, nothing in between.
        void RequestDataModel() override
        {
            // The pair has to be registered before the slot runs, since the slot is where the page
            // looks for an object that goes with the text.
            if (!m_kept.isEmpty())
                KeepModelTextObject(m_text, m_kept);
            Slot_GetDataModelDone(m_text);
        }

    private:
        std::string m_text;
        QJsonObject m_kept;
    };
    const QJsonObject model =
        QJsonDocument::fromJson(QByteArray::fromStdString(ReadFixture(QString::fromUtf8("CmdPage.json")))).object();
    // Unreadable JSON turns into an empty object, and with that the comparisons below would prove
    // nothing.
    ASSERT_FALSE(model.isEmpty());
    const std::string text = QJsonDocument(model).toJson(QJsonDocument::Compact).toStdString();
    // The extra key is put into the object and not into the text. Finding it in the page's model
    // therefore means the object was taken over, as parsing the text could not produce it.
    QJsonObject handedOver = model;
    handedOver.insert(QString::fromUtf8("handedOver"), 1);

    CHandOverPage page(text, handedOver);
    ASSERT_TRUE(page.ShowAndWaitInit());
    EXPECT_TRUE(page.IsDataModelReady());
    EXPECT_EQ(page.Model().value(QString::fromUtf8("handedOver")).toInt(), 1);

    // The added newline leaves the JSON content as it was but makes the text differ from the one
    // registered above, so the kept object must not be used. The extra key is then absent and the
    // keys equal those of the plain model.
    CHandOverPage parsed(text + "\n", QJsonObject());
    ASSERT_TRUE(parsed.ShowAndWaitInit());
    EXPECT_TRUE(parsed.IsDataModelReady());
    EXPECT_FALSE(parsed.Model().contains(QString::fromUtf8("handedOver")));
    EXPECT_EQ(parsed.Model().keys(), model.keys());
}

// The default z is not among x and y, so the first item is shown. The second member has a default
// but no item list: its box stays empty, and the default is not added as an item of its own.
TEST(PageBindingTest, ComboBoxDefaultsAndEmptyLists)
{
    auto page = MakeRequestPage(R"("a":{"defaultSupport":1,"defaultEnableStatus":1,
                                   "trait":{"dataType":"list","defaultValue":"z","value":["x","y"]}},
                              "b":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"list","defaultValue":"x"}})",
                                {{"QComboBox", kRequest + "a"}, {"QComboBox", kRequest + "b"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    EXPECT_EQ(page->Bound<QComboBox>(kRequest + "a")->currentText(), QString::fromUtf8("x"));
    EXPECT_EQ(page->Bound<QComboBox>(kRequest + "b")->count(), 0);
}

// A publisher whose default is none of its items shows its first item; a subscriber's first list
// is the one of what the publishers show, as their first change would give it.
TEST(PageBindingTest, ASubscriberTakesTheListOfThePublishersShownValues)
{
    // The publishers end up showing 1 and No Sync, since Sync Free is not an item of sync. The key
    // built from the defaults, "1,Sync Free", has no entry for carrier, so the shown values give
    // "1,No Sync" and the list CC1. The subscribers' widgets are added ahead of the publishers',
    // so the outcome may not rest on the publishers having been created first.
    auto page = MakeRequestPage(
        R"("count":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"list","defaultValue":"1","value":["1","2"]}},
           "sync":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"list","defaultValue":"Sync Free","value":["No Sync","Cell Search"]}},
           "carrier":{"defaultSupport":1,"defaultEnableStatus":0,
                      "subscribeValueList":["request.group1.memberProperty.count","request.group1.memberProperty.sync"],
                      "trait":{"dataType":"list","defaultValue":"CC1","valuePair":{"1,No Sync":["CC1"],"2,Cell Search":["CC1","CC2"]}}},
           "pick":{"defaultSupport":1,"defaultEnableStatus":1,"subscribeValue":"request.group1.memberProperty.sync",
                   "trait":{"dataType":"list","defaultValue":"a","valuePair":{"No Sync":["a","b"]}}},
           "kept":{"defaultSupport":1,"defaultEnableStatus":1,"subscribeValue":"request.group1.memberProperty.sync",
                   "trait":{"dataType":"list","defaultValue":"c","valuePair":{"Sync Free":["c"],"No Sync":["d"]}}})",
        {{"QComboBox", kRequest + "carrier"},
         {"QComboBox", kRequest + "pick"},
         {"QComboBox", kRequest + "kept"},
         {"QComboBox", kRequest + "count"},
         {"QComboBox", kRequest + "sync"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    EXPECT_EQ(page->Bound<QComboBox>(kRequest + "sync")->currentText(), QString::fromUtf8("No Sync"));
    auto* carrier = page->Bound<QComboBox>(kRequest + "carrier");
    EXPECT_EQ(ComboItems(carrier), QStringList({"CC1"}));
    EXPECT_EQ(carrier->currentText(), QString::fromUtf8("CC1"));
    // Filling the list must not enable the box: the member's enable status of 0 still holds.
    EXPECT_FALSE(carrier->isEnabled());
    // With a single publisher the key is its shown text alone, No Sync. The list for kept differs:
    // an entry exists for the default Sync Free, and that entry wins over the one for No Sync.
    EXPECT_EQ(ComboItems(page->Bound<QComboBox>(kRequest + "pick")), QStringList({"a", "b"}));
    // A list the model keys by the default itself stays the one it was.
    EXPECT_EQ(ComboItems(page->Bound<QComboBox>(kRequest + "kept")), QStringList({"c"}));
}

TEST(PageBindingTest, MidpointsAreComputedWithoutOverflow)
{
    // The sums of these limits do not fit in 32 bits. For big it is 4294967247, half of which is
    // 2147483623.5 and is cut to 2147483623; for low it is -4294967248, giving exactly
    // -2147483624. The default abc is no number at all and is treated like one outside the limits,
    // so point starts at (2 + 4) / 2 = 3.
    auto page = MakeRequestPage(
        R"("big":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":"1","value":{"min":2147483600,"max":2147483647}}},
           "low":{"defaultSupport":1,"trait":{"dataType":"range","defaultValue":"1","value":{"min":-2147483648,"max":-2147483600}}},
           "point":{"defaultSupport":1,"trait":{"dataType":"pointRange","defaultValue":"abc","value":{"min":2,"max":4}}})",
        {{"QSpinBox", kRequest + "big"}, {"QSpinBox", kRequest + "low"}, {"QDoubleSpinBox", kRequest + "point"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    EXPECT_EQ(page->Bound<QSpinBox>(kRequest + "big")->value(), 2147483623);
    EXPECT_EQ(page->Bound<QSpinBox>(kRequest + "low")->value(), -2147483624);
    EXPECT_DOUBLE_EQ(page->Bound<QDoubleSpinBox>(kRequest + "point")->value(), 3.0);
}

// A box's ends are its record's extremes at decimals that carry them: a box of one decimal whose
// record ends at 127.996094 shows six and ends there (not at the 128.0 a box would round that
// limit to, which its record holds as -128, nor at 127.9, which it never holds at its end); a box
// of no decimals keeps the rule.
TEST(PageBindingTest, ADecimalBoxsEndsAreItsRecordsExtremes)
{
    // The decimals come from the limits where these need more than the model asks for: power asks
    // for 1 and gets 6, gain asks for 0 and gets 5, and low names none and gets 3 from -127.996
    // and 0.005. The limits of whole have no fraction, so its 0 stands.
    auto page = MakeRequestPage(
        R"("power":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","decimals":1,"defaultValue":"127.996094","value":{"min":-128,"max":127.996094}}},
           "low":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","defaultValue":"-127.996","value":{"min":-127.996,"max":0.005}}},
           "gain":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","decimals":0,"defaultValue":"1023.96875","value":{"min":-1024,"max":1023.96875}}},
           "whole":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","decimals":0,"defaultValue":"7","value":{"min":0,"max":1023}}})",
        {{"QDoubleSpinBox", kRequest + "power"},
         {"QDoubleSpinBox", kRequest + "low"},
         {"QDoubleSpinBox", kRequest + "gain"},
         {"QDoubleSpinBox", kRequest + "whole"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* power = page->Bound<QDoubleSpinBox>(kRequest + "power");
    EXPECT_EQ(power->decimals(), 6);
    // Compared exactly and not within a tolerance, because an end rounded to the box's decimals
    // must still be the very number the model gives.
    EXPECT_EQ(power->maximum(), 127.996094);
    EXPECT_EQ(power->minimum(), -128.0);
    EXPECT_EQ(power->value(), 127.996094);
    EXPECT_EQ(power->toolTip(), QString::fromUtf8("-128~127.996094"));
    // A value set by code is held at the end as well, so 128 becomes the maximum and is not
    // rounded up to it or past it.
    power->setValue(128);
    EXPECT_EQ(power->value(), 127.996094);
    auto* low = page->Bound<QDoubleSpinBox>(kRequest + "low");
    EXPECT_EQ(low->decimals(), 3);
    EXPECT_EQ(low->minimum(), -127.996);
    EXPECT_EQ(low->maximum(), 0.005);
    EXPECT_EQ(low->value(), -127.996);
    auto* gain = page->Bound<QDoubleSpinBox>(kRequest + "gain");
    EXPECT_EQ(gain->decimals(), 5);
    EXPECT_EQ(gain->maximum(), 1023.96875);
    EXPECT_EQ(gain->value(), 1023.96875);
    // The text is checked besides the value, since a box of too few decimals could hold a fitting
    // number and still show another one.
    EXPECT_EQ(gain->text(), QString::fromUtf8("1023.96875"));
    EXPECT_EQ(gain->toolTip(), QString::fromUtf8("-1024~1023.96875"));
    auto* whole = page->Bound<QDoubleSpinBox>(kRequest + "whole");
    EXPECT_EQ(whole->decimals(), 0);
    EXPECT_EQ(whole->maximum(), 1023.0);
    EXPECT_EQ(whole->text(), QString::fromUtf8("7"));
}

// A box, whole or decimal, ends at what the record field its limits declare keeps: a whole box of
// limits past its byte ends at 255, a 1/32 dB box of limits 1024 at 1023.96875 (1024 would wrap
// to -1024), an inverse slope box of 32-bit limits at the quotients of its extreme words; typed
// past such an end it shows that end.
TEST(PageBindingTest, ABoxEndsAtWhatItsDeclaredRecordFieldKeeps)
{
    // The field entry narrows the limits. A uint8 word cuts 300 to 255. An int16 word with 32
    // steps to the unit reaches from -32768 / 32 = -1024 to 32767 / 32 = 1023.96875. For the
    // inverse field the largest quotients belong to the words 1 and -1, which give 4096 and -4096,
    // far inside the 32-bit limits written in the model.
    auto page = MakeRequestPage(
        R"("dac":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":"300","value":{"min":0,"max":300,"field":{"word":"uint8"}}}},
           "gain":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","decimals":2,"defaultValue":"0","value":{"min":-1024,"max":1024,"field":{"word":"int16","per":32}}}},
           "slope":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","decimals":5,"defaultValue":"1","value":{"min":-2147483648,"max":2147483647,"field":{"word":"int32","inverse":4096}}}})",
        {{"QSpinBox", kRequest + "dac"}, {"QDoubleSpinBox", kRequest + "gain"}, {"QDoubleSpinBox", kRequest + "slope"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* dac = page->Bound<QSpinBox>(kRequest + "dac");
    EXPECT_EQ(dac->maximum(), 255);
    // The tooltip has to name the narrowed end, or it would promise values the box refuses.
    EXPECT_EQ(dac->toolTip(), QString::fromUtf8("0~255"));
    // The default 300 was valid for the limits as written but not for the narrowed ones, so the
    // starting value is only required to lie inside them.
    EXPECT_LE(dac->value(), 255);
    auto* gain = page->Bound<QDoubleSpinBox>(kRequest + "gain");
    EXPECT_EQ(gain->decimals(), 5);
    EXPECT_EQ(gain->maximum(), 1023.96875);
    EXPECT_EQ(gain->minimum(), -1024.0);
    auto* slope = page->Bound<QDoubleSpinBox>(kRequest + "slope");
    EXPECT_EQ(slope->decimals(), 5);
    EXPECT_EQ(slope->maximum(), 4096.0);
    EXPECT_EQ(slope->minimum(), -4096.0);
    // The common base class lets whole and decimal boxes share one loop, and text() is what it
    // offers for comparing them. The expected 4096.00000 carries the five decimals of its box.
    const struct {
        QAbstractSpinBox* box;
        const char* typed;
        const char* shown;
    } cases[] = {{dac, "300", "255"}, {gain, "1024", "1023.96875"}, {slope, "2147483647", "4096.00000"}};
    for (const auto& c : cases) {
        // The spin box keeps its line edit behind a protected accessor, so the field is found as a
        // child widget.
        auto* field = c.box->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, QLatin1String(c.typed));
        // Return ends the editing, so the text compared next is the one the box has settled on and
        // not a half-typed state.
        QTest::keyClick(field, Qt::Key_Return);
        EXPECT_EQ(c.box->text(), QLatin1String(c.shown)) << c.typed;
    }
}

// A key that would take a bound box past one of its ends makes the box show that end: the box
// would drop the key, and a 3.9 typed at a 3.875 end would be stored as 3.
TEST(PageBindingTest, AValueTypedPastAnEndBecomesThatEnd)
{
    // The members cover decimal, signed, unsigned and hexadecimal boxes. uword and udec need a
    // CWordSpinBox because their maximum 4294967295 is beyond what the int of a QSpinBox can hold;
    // word reaches both ends of that int.
    auto page = MakeRequestPage(
        R"("weight":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"pointRange","decimals":3,"defaultValue":"0","value":{"min":-3.875,"max":3.875}}},
           "dac":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":"0","value":{"min":-100,"max":65535}}},
           "usid":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":"0","value":{"min":0,"max":255,"displayBase":16}}},
           "count":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":"5","value":{"min":0,"max":65535}}},
           "word":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":"0","value":{"min":-2147483648,"max":2147483647,"displayBase":16}}},
           "uword":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":"4294967295","value":{"min":0,"max":4294967295,"displayBase":16,"field":{"word":"uint32"}}}},
           "udec":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":"7","value":{"min":16,"max":4294967295,"field":{"word":"uint32"}}}})",
        {{"QDoubleSpinBox", kRequest + "weight"}, {"QSpinBox", kRequest + "dac"}, {"QSpinBox", kRequest + "usid"},
         {"QSpinBox", kRequest + "count"}, {"QSpinBox", kRequest + "word"}, {"CWordSpinBox", kRequest + "uword"},
         {"CWordSpinBox", kRequest + "udec"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    // The default 7 lies below the minimum 16, so the midpoint is taken: 4294967311 / 2 is cut to
    // 2147483655. The sum is formed in 64 bits, and the result itself is already above the largest
    // int.
    EXPECT_EQ(page->Bound<CWordSpinBox>(kRequest + "udec")->Word(), std::uint32_t((16 + 4294967295LL) / 2));
    struct SCase {
        const char* box;
        const char* typed;
        const char* shown;
    };
    // Keys arrive one at a time, so the end may be reached before the typing is over. For 1000 in
    // usid the third digit makes hexadecimal 100, which is 256 and past 255; the box turns to ff
    // and the fourth digit must leave it there. For 39 in weight the 3 is fine and the 9 takes it
    // past 3.875. The rows that stay within the limits show that ordinary typing is not disturbed.
    const SCase cases[] = {
        {"weight", "3.9", "3.875"},   {"weight", "-3.9", "-3.875"}, {"weight", "-3.88", "-3.875"},
        {"weight", "-3.99", "-3.875"}, {"weight", "39", "3.875"},   {"weight", "1.5", "1.500"},
        {"dac", "70000", "65535"},     {"dac", "-101", "-100"},      {"dac", "65535", "65535"},
        // A box of hexadecimal digits reads the text typed in them: 100 lies past FF.
        {"usid", "100", "ff"},         {"usid", "fe", "fe"},         {"usid", "1000", "ff"},
        // A sign typed into a box that takes nothing below 0 begins a number below its minimum,
        // and the digits after it go on with that number, not the 0 shown.
        {"count", "-1", "0"},          {"usid", "-1f", "0"},         {"count", "-70000", "0"},
        {"count", "700000", "65535"},  {"count", "42", "42"},         {"usid", "2a", "2a"},
        {"usid", "-5", "0"},
        // A box of hexadecimal digits over a signed 32-bit word takes each value as its sign and
        // digits, its lowest too, and shows it so.
        {"word", "-80000000", "-80000000"}, {"word", "-80000001", "-80000000"}, {"word", "-5", "-5"},
        {"word", "7fffffff", "7fffffff"},   {"word", "80000000", "7fffffff"},   {"word", "-7fffffff", "-7fffffff"},
        // A box of a 32-bit unsigned word takes every word, in its digits, and ends at FFFFFFFF
        // and 0; in base ten the same, past a minimum above 0 too.
        {"uword", "80000000", "80000000"},  {"uword", "ffffffff", "ffffffff"},  {"uword", "7fffffff", "7fffffff"},
        {"uword", "100000000", "ffffffff"}, {"uword", "fffffffff", "ffffffff"}, {"uword", "-1", "0"},
        {"uword", "0", "0"},                {"udec", "4294967295", "4294967295"}, {"udec", "4294967296", "4294967295"},
        {"udec", "2147483648", "2147483648"}, {"udec", "-5", "16"},             {"udec", "99999999999", "4294967295"},
    };
    for (const SCase& c : cases) {
        // Looked up by the base class because the rows mix three kinds of box. A box keeps its
        // value from one row to the next, so each round first selects the old text to have it
        // replaced by the typed one.
        auto* box = page->Bound<QAbstractSpinBox>(kRequest + c.box);
        auto* field = box->findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        // A person's keys go to the box, which has the focus and hands them to its field; keys
        // given to the field itself come the same.
        for (QWidget* typedInto : {static_cast<QWidget*>(box), static_cast<QWidget*>(field)}) {
            box->setFocus();
            // What the box shows is selected as a person does it, with Ctrl+A: a shortcut, which
            // types no "a" into a box of hexadecimal digits.
            QTest::keyClick(typedInto, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(typedInto, QLatin1String(c.typed));
            QTest::keyClick(typedInto, Qt::Key_Return);
            EXPECT_EQ(box->text(), QLatin1String(c.shown)) << c.box << " typed " << c.typed << " into the "
                                                           << (typedInto == box ? "box" : "field");
        }
    }
    // The lowest word held by the page (a Read's, the box shown again, the same value set again)
    // shows in the field's digits, and its text read back is that word.
    auto* word = page->Bound<QSpinBox>(kRequest + "word");
    // The smallest int is the critical one, as its magnitude 2147483648 has no positive int; code
    // that negates it to get the digits would overflow. The neighbour above it and -5 are there to
    // show that ordinary negative values take the same form.
    for (const int held : {std::numeric_limits<int>::min(), -5, std::numeric_limits<int>::min() + 1}) {
        word->setValue(held);
        // Setting an unchanged value again, and then hiding and showing the box, must not bring
        // back another spelling of the number.
        word->setValue(held);
        word->hide();
        word->show();
        EXPECT_EQ(word->text(), binding::WholeNumberText(held, 16)) << held;
        EXPECT_EQ(word->text().toInt(nullptr, 16), held);
        word->setFocus();
        word->selectAll();
        // The text to type is read before the first key is sent, so the box types back its own
        // former content. Ending with the same value shows that display and input use one
        // notation.
        QTest::keyClicks(word, word->text());
        QTest::keyClick(word, Qt::Key_Return);
        EXPECT_EQ(word->value(), held);
    }
    // A word box shows a held word in its digits, sends it in decimal and reads its text back as it
    // (its default past its limits was their midpoint, as any box's).
    auto* uword = page->Bound<CWordSpinBox>(kRequest + "uword");
    // Read as a property in 64 bits, because the maximum would not fit in an int. The tooltip
    // beside it stays decimal although the box shows hexadecimal digits.
    EXPECT_EQ(uword->property("maximum").toLongLong(), 4294967295LL);
    EXPECT_EQ(uword->toolTip(), QString::fromUtf8("0~4294967295"));
    // The words lie on both sides of the int range: 7fffffff is the last that fits, while 80000000
    // and ffffffff would turn negative if they passed through an int on the way.
    for (const std::uint32_t held : {0xFFFFFFFFu, 0x80000000u, 0x7FFFFFFFu, 0u}) {
        uword->SetWord(held);
        EXPECT_EQ(uword->text(), QString::number(held, 16)) << held;
        // The packaged request holds the word as decimal text whatever base the box displays:
        // ffffffff on screen is sent as 4294967295. Reading it from the package tests the way from
        // the box to the request and not just the box.
        EXPECT_EQ(GetJsonValueByPathConst(QJsonDocument::fromJson(QByteArray::fromStdString(page->PackageMemberValue())).object(),
                                          QString::fromUtf8("cmdIf.request.group1.memberValue.uword"))
                      .toString(),
                  QString::number(held))
            << held;
        uword->setFocus();
        uword->selectAll();
        QTest::keyClicks(uword, uword->text());
        QTest::keyClick(uword, Qt::Key_Return);
        EXPECT_EQ(uword->Word(), held);
    }
    // Negative numbers are written as a sign and the digits of their magnitude, not as the bits of
    // the word: -32768 gives -8000 and not ffff8000.
    EXPECT_EQ(binding::WholeNumberText(std::numeric_limits<int>::min(), 16), QString::fromUtf8("-80000000"));
    EXPECT_EQ(binding::WholeNumberText(-32768, 16), QString::fromUtf8("-8000"));
    EXPECT_EQ(binding::WholeNumberText(255, 16), QString::fromUtf8("ff"));
}

TEST(PageBindingTest, UnusableValuesGiveTheDocumentedDefaults)
{
    CLogCapture log;
    // Each member has a value of the wrong JSON type, lacks a needed one or gives one out of
    // range. Numbers in quotes are not converted: limits given as text count as 0, and a support
    // or enable status of "1" does not count as 1. Defaults and captions are the reverse case,
    // being expected as text.
    auto page = MakeRequestPage(
        R"("textTrait":{"defaultSupport":1,"defaultEnableStatus":1,"trait":"list"},
           "textItems":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"list","value":"1,2"}},
           "textLimits":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"range","defaultValue":5,"value":{"min":"1","max":"9"}}},
           "numberDefault":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"label","defaultValue":7}},
           "numberCaption":{"caption":3,"defaultSupport":1,"defaultEnableStatus":1,"trait":{"dataType":"boolean","defaultValue":true}},
           "textSupport":{"defaultSupport":"1","defaultEnableStatus":1,"trait":{"dataType":"label","defaultValue":"x"}},
           "textEnable":{"defaultSupport":1,"defaultEnableStatus":"1","trait":{"dataType":"label","defaultValue":"x"}},
           "noKind":{"defaultSupport":1,"defaultEnableStatus":1,"trait":{"defaultValue":"x"}},
           "badBase":{"defaultSupport":1,"trait":{"dataType":"range","value":{"min":0,"max":9,"displayBase":1}}},
           "pairText":{"defaultSupport":1,"subscribeValue":"request.group1.memberProperty.textItems","trait":{"dataType":"list","valuePair":"1"}})",
        {{"QComboBox", kRequest + "textTrait"},
         {"QComboBox", kRequest + "textItems"},
         {"QSpinBox", kRequest + "textLimits"},
         {"QLabel", kRequest + "numberDefault"},
         {"QCheckBox", kRequest + "numberCaption"},
         {"QLabel", kRequest + "textSupport"},
         {"QLabel", kRequest + "textEnable"},
         {"QLabel", kRequest + "noKind"},
         {"QSpinBox", kRequest + "badBase"},
         {"QComboBox", kRequest + "pairText"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    EXPECT_EQ(page->Bound<QComboBox>(kRequest + "textTrait")->count(), 0);
    // Both textTrait and noKind end up without a data type, so this line shows that such a member
    // is reported, not which of the two was.
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("cannot find the mapping of Data Type and QWidget")}));
    EXPECT_EQ(page->Bound<QComboBox>(kRequest + "textItems")->count(), 0);
    auto* limits = page->Bound<QSpinBox>(kRequest + "textLimits");
    // With both limits read as 0 there is one value left, so the numeric default 5 cannot show
    // either.
    EXPECT_EQ(limits->minimum(), 0);
    EXPECT_EQ(limits->maximum(), 0);
    EXPECT_EQ(limits->value(), 0);
    EXPECT_EQ(page->Bound<QLabel>(kRequest + "numberDefault")->text(), QString());
    EXPECT_EQ(page->Bound<QCheckBox>(kRequest + "numberCaption")->text(), QString());
    // The default is a JSON true and not text, so the box stays unchecked, just as the caption 3
    // leaves it without a text.
    EXPECT_FALSE(page->Bound<QCheckBox>(kRequest + "numberCaption")->isChecked());
    EXPECT_FALSE(page->Bound<QLabel>(kRequest + "textSupport")->isVisible());
    EXPECT_FALSE(page->Bound<QLabel>(kRequest + "textEnable")->isEnabled());
    // A spin box can display bases from 2 to 36, so a base of 1 falls back to decimal.
    EXPECT_EQ(page->Bound<QSpinBox>(kRequest + "badBase")->displayIntegerBase(), 10);
    // Neither side is usable here: the publisher has no items to show and the list pairs are text
    // instead of an object. The result is an empty box, and the init still finishes.
    EXPECT_EQ(page->Bound<QComboBox>(kRequest + "pairText")->count(), 0);
}

TEST(PageBindingTest, LongItemListsAreCutWithALogLine)
{
    CLogCapture log;
    QByteArray items;
    // Builds the items "0" to "299", with a comma before each but the first. As text and index are
    // equal, a wrong cut shows at once in the item found at the end.
    for (int i = 0; i < 300; ++i)
        items += (i ? "," : "") + QByteArray("\"") + QByteArray::number(i) + "\"";
    auto page = MakeRequestPage(
        R"("many":{"defaultSupport":1,"trait":{"dataType":"list","defaultValue":"280","value":[)" + items + "]}}",
        {{"QComboBox", kRequest + "many"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* box = page->Bound<QComboBox>(kRequest + "many");
    // Of the 300 items the first 255 stay, so the last is "254". The default 280 was among those
    // cut off and is treated as a default that is not in the list, which selects the first item.
    // The log line has to give both numbers, so that the loss can be noticed.
    EXPECT_EQ(box->count(), 255);
    EXPECT_EQ(box->itemText(254), QString::fromUtf8("254"));
    EXPECT_EQ(box->currentText(), QString::fromUtf8("0"));
    EXPECT_TRUE(log.Has(QtCriticalMsg, {QString::fromUtf8("item list"), QString::fromUtf8("300"), QString::fromUtf8("255")}));
}

TEST(PageBindingTest, NamesThatTheModelLacksAreLoggedAndSkipped)
{
    CLogCapture log;
    // The model has a calDataIf part and no cmdIf part, so the first of the two widgets names a
    // path that does not exist. Its name goes into the log and its box stays empty, while the
    // second is still bound: one failed lookup must not end the binding of the rest.
    const QByteArray model = R"({"calDataIf":{"config":{"group1":{"groupType":1,"memberProperty":{
        "band":{"caption":"Band","defaultSupport":1,"trait":{"dataType":"list","value":["1"]}}}}}}})";
    CFixturePage page(model.toStdString(), true);
    AddWidgets(page, {{"QComboBox", kRequest + "band"}, {"QComboBox", "calDataIf_config_group1_memberProperty_band"}});
    ASSERT_TRUE(page.ShowAndWaitInit());
    EXPECT_TRUE(log.Has(
        QtCriticalMsg,
        {QString::fromUtf8("====== Failed processing name: Cannot get the JSON Object====== "), kRequest + "band"}));
    EXPECT_EQ(page.Bound<QComboBox>(kRequest + "band")->count(), 0);
    EXPECT_EQ(page.Bound<QComboBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_band"))->count(), 1);
}

TEST(PageBindingTest, ACaptionNamedWidgetOfAnotherClassIsBoundAsItsMember)
{
    // The ending _caption makes a widget a caption when it is a label. A combo box of that name is
    // bound as the member band itself and takes its items and its default 2. Both widgets here
    // have the same object name, so only the class passed to Bound tells them apart.
    auto page = MakeRequestPage(
        R"("band":{"caption":"Band","defaultSupport":1,"trait":{"dataType":"list","defaultValue":"2","value":["1","2"]}})",
        {{"QComboBox", kRequest + "band_caption"}, {"QGroupBox", kRequest + "band_caption"}});
    ASSERT_TRUE(page->ShowAndWaitInit());
    auto* box = page->Bound<QComboBox>(kRequest + "band_caption");
    EXPECT_EQ(box->count(), 2);
    EXPECT_EQ(box->currentText(), QString::fromUtf8("2"));
    auto* group = page->Bound<QGroupBox>(kRequest + "band_caption");
    EXPECT_TRUE(group->isVisible());
    // A group box gets the bold Arial title font whatever its name is, and it stays visible.
    EXPECT_TRUE(group->font().bold());
    EXPECT_EQ(group->font().family(), QString::fromUtf8("Arial"));
}

TEST(PageBindingTest, PagesWithoutOrWithAnUnreadableModelStillFinishInit)
{
    struct SCase {
        const char* what;
        std::string model;
        bool isReady;
    };
    // The two cases differ in readiness: an empty text means there is no model, whereas a text
    // that cannot be parsed still counts as one that has arrived. Code that asks IsDataModelReady
    // therefore learns nothing about whether the model has content.
    const SCase cases[] = {{"no model", std::string(), false}, {"not JSON", std::string("{not json"), true}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Created anew in each round, so that the done line of the first page cannot satisfy the
        // check for the second.
        CLogCapture log;
        CFixturePage page(c.model, false);
        AddWidgets(page, {{"QGroupBox", "plainBox"}, {"QComboBox", kRequest + "band"}});
        ASSERT_TRUE(page.ShowAndWaitInit());
        EXPECT_EQ(page.IsDataModelReady(), c.isReady);
        // The group font does not depend on the model, so it is set in both cases, and the combo
        // box that finds no member does not keep the init from finishing.
        EXPECT_TRUE(page.Bound<QGroupBox>(QString::fromUtf8("plainBox"))->font().bold());
        EXPECT_TRUE(log.Has(QtDebugMsg, {QString::fromUtf8(" Init Done: "), QString::fromUtf8("Fixture Page")}));
    }
}

TEST(PageBindingTest, IntegrityAndEmptyModelBoxesShowTheirTexts)
{
    struct SCase {
        const char* what;
        const char* model;
        const char* mainMsg;
        const char* informative;
    };
    // The main text depends on the integrity mark, and a missing mark counts as false. Failed
    // messages are joined with a newline after each one, the last included. With the mark true and
    // an empty model a box still appears, but with the other text, and the message x is left out.
    const SCase cases[] = {
        {"integrity false",
         R"({"cmdIf":{"request":{}},"modelIntegrity":{"integrity":false,"messageList":["first failed","second failed"]}})",
         "There are some error in this page:  Fixture Page\n", "first failed\nsecond failed\n"},
        {"empty model alone", R"({"emptyModel":""})", "There are some error in this page:  Fixture Page\n", ""},
        {"empty model marked correct", R"({"emptyModel":"","modelIntegrity":{"integrity":true,"messageList":["x"]}})",
         "This is empty data to update.", ""},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.what);
        CMessageBoxRecorder boxes;
        CFixturePage page(c.model, false);
        ASSERT_TRUE(page.ShowAndWaitInit());
        // Asserted before first() is called, and it also shows that a model with two reasons to
        // complain raises one box and not two.
        ASSERT_EQ(boxes.Boxes().size(), 1);
        const SMessageBoxRecord& box = boxes.Boxes().first();
        EXPECT_EQ(box.m_type, EMessageBoxType_Error);
        EXPECT_EQ(box.m_icon, QMessageBox::Critical);
        EXPECT_EQ(box.m_title, QString::fromUtf8("Error"));
        EXPECT_EQ(box.m_mainMsg, QLatin1String(c.mainMsg));
        EXPECT_EQ(box.m_informativeText, QLatin1String(c.informative));
        EXPECT_EQ(box.m_detailedText, QString());
        // The shown text is the main message wrapped in fixed markup. The message goes in
        // unchanged, with its closing newline.
        EXPECT_EQ(box.m_shownText, QString::fromUtf8("<P><FONT COLOR='#000080'><FONT SIZE='4'>") + QLatin1String(c.mainMsg)
                                       + QString::fromUtf8("</FONT></FONT></P>"));
        // The record never stays in the page's model.
        EXPECT_FALSE(page.Model().contains(QString::fromUtf8("modelIntegrity")));
    }
}

TEST(PageBindingTest, ACorrectRecordIsTakenOverWithoutABox)
{
    CMessageBoxRecorder boxes;
    // The counterpart to the cases above: the mark is true and the model is not an empty one, so
    // the message list is dropped without a box. Comparing the whole model shows that the record
    // was taken out and nothing else was changed.
    CFixturePage page(R"({"cmdIf":{"request":{}},"modelIntegrity":{"integrity":true,"messageList":["ok"]}})", false);
    ASSERT_TRUE(page.ShowAndWaitInit());
    EXPECT_TRUE(boxes.Boxes().isEmpty());
    EXPECT_EQ(page.Model(),
              QJsonObject({{QString::fromUtf8("cmdIf"), QJsonObject{{QString::fromUtf8("request"), QJsonObject()}}}}));
}

// Plain QEvent objects are enough because the answer depends on the type alone; they carry no
// mouse position to read. The page is neither shown nor given widgets, since event() is called
// directly and its result, false for not handled, is all that matters.
TEST(PageBindingTest, NativeTitleBarMouseEventsAreNotPassedOn)
{
    CFixturePage page(std::string(), false);
    for (QEvent::Type type : {QEvent::NonClientAreaMouseMove, QEvent::NonClientAreaMouseButtonPress,
                              QEvent::NonClientAreaMouseButtonRelease}) {
        QEvent event(type);
        EXPECT_FALSE(page.event(&event));
    }
}
