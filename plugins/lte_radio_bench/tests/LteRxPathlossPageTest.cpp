// The RX path-loss pages on connected handsets: the tables of the shown selection, an edit kept
// while the selection moves away (by the wheel) and back, Write then Read showing the written
// value, and a failed read that leaves the tables alone.
#include <memory>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QWheelEvent>
#include "framework/binding/WidgetBinderTable.h"

#include <gtest/gtest.h>

#include <optional>

#include "View/Rx/CLteRxPathlossDockWidget.h"
#include "View/Rx/CLteRxPathlossDockWidgetV2.h"
#include "View/Rx/CLteRxPathlossDockWidgetV3.h"
#include "View/Rx/CLteRxPathlossDockWidgetV7.h"
#include "testsupport/SelectorPageFixture.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

using LteRxPathlossPageFixture = SelectorPageFixture;


class LteRxPathlossPageTest : public LteRxPathlossPageFixture {
protected:
    void Check(const char* resetButton);
    void ExpectTheRefilledListsShown(bool v7);
};

constexpr const char* kMain = "calDataIf_data_group1_memberProperty_dlFrequency";
constexpr const char* kDiv = "calDataIf_data_group2_memberProperty_dlFrequency";

TEST_F(LteRxPathlossPageTest, V0EditSurvivesWheelingAwayAndBack)
{
    Show<CLteRxPathlossDockWidget>("lte-band");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    auto* main = m_page->findChild<QTableWidget*>(QLatin1String(kMain));
    ASSERT_TRUE(main != nullptr);
    EXPECT_EQ(main->rowCount(), 7);
    EXPECT_EQ(main->columnCount(), 15);
    ASSERT_EQ(Selector("temperatureIndex")->currentText(), QString::fromUtf8("3"));
    ASSERT_TRUE(Loss(kDiv, 2, 4).has_value());
    Loss(kDiv, 2, 4)->setValue(-12.5);
    Wheel("temperatureIndex", true);
    ASSERT_EQ(Selector("temperatureIndex")->currentText(), QString::fromUtf8("4"));
    EXPECT_NE(Loss(kDiv, 2, 4)->value(), -12.5);
    Loss(kDiv, 2, 4)->setValue(3.25);
    Wheel("temperatureIndex", false);
    ASSERT_EQ(Selector("temperatureIndex")->currentText(), QString::fromUtf8("3"));
    EXPECT_DOUBLE_EQ(Loss(kDiv, 2, 4)->value(), -12.5);
    Wheel("temperatureIndex", true);
    EXPECT_DOUBLE_EQ(Loss(kDiv, 2, 4)->value(), 3.25);
}

TEST_F(LteRxPathlossPageTest, V0WriteThenReadShowsTheWrittenLoss)
{
    Show<CLteRxPathlossDockWidget>("lte-band");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_TRUE(Loss(kMain, 1, 0).has_value());
    Loss(kMain, 1, 0)->setValue(7.75);
    ASSERT_EQ(Status("m_btnDownload"), QString::fromUtf8("Write data to target successfully."));
    Loss(kMain, 1, 0)->setValue(0);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    EXPECT_DOUBLE_EQ(Loss(kMain, 1, 0)->value(), 7.75);
}

TEST_F(LteRxPathlossPageTest, V0FailedReadKeepsTheTables)
{
    Show<CLteRxPathlossDockWidget>("lte-band");
    CMessageBoxRecorder boxes;
    ASSERT_TRUE(Loss(kMain, 1, 0).has_value());
    Loss(kMain, 1, 0)->setValue(1.5);
    InjectFaults("QuilCore_LTE_GetRxPathLoss=5");
    EXPECT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target failed."));
    EXPECT_DOUBLE_EQ(Loss(kMain, 1, 0)->value(), 1.5);
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Read data from target failed"));
}

}  // namespace

namespace {

constexpr const char* kType1Main = "calDataIf_data_group2_memberProperty_lna0";
constexpr const char* kGainMain = "calDataIf_data_group6_memberProperty_gain0";

// Picks the first entry of a selector that ends with the text, as a person does (focus first).
bool ChooseEnding(QComboBox* selector, const QString& ending)
{
    for (int i = 0; i < selector->count(); ++i)
        if (selector->itemText(i).endsWith(ending)) {
            QFocusEvent focus(QEvent::FocusIn);
            QApplication::sendEvent(selector, &focus);
            selector->setCurrentIndex(i);
            return true;
        }
    return false;
}

}  // namespace

// The route type decides the stacked page; type 2's label shows the chosen index's frequency.
TEST_F(LteRxPathlossPageTest, RouteTypeChoosesTheTablesAndTheFrequencyLabelFollowsTheIndex)
{
    Show<CLteRxPathlossDockWidgetV2>("lte-ca-v2");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    auto* stack = m_page->findChild<QStackedWidget*>(QString::fromUtf8("stackedWidget"));
    ASSERT_TRUE(ChooseEnding(Selector("band"), QString::fromUtf8("3"))) << "band 3 has routes of both types";
    ASSERT_TRUE(ChooseEnding(Selector("routeType"), QString::fromUtf8("Type 1")));
    EXPECT_EQ(stack->currentIndex(), 0);
    ASSERT_TRUE(ChooseEnding(Selector("routeType"), QString::fromUtf8("Type 2")));
    EXPECT_EQ(stack->currentIndex(), 1);
    auto* freqTable = m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group4_memberProperty_freq"));
    binding::CTableCell column3(freqTable, 0, 3);
    ASSERT_TRUE(freqTable->item(0, 3) != nullptr);
    ASSERT_TRUE(ChooseEnding(Selector("freq"), QString::fromUtf8("3")));
    auto* label = m_page->findChild<QLabel*>(QString::fromUtf8("m_lblFreq"));
    EXPECT_EQ(label->text(), column3.text());
    const QString before = column3.text();
    ASSERT_TRUE(column3.setValue(column3.minimum() + 7));
    EXPECT_NE(column3.text(), before);
    EXPECT_EQ(label->text(), column3.text());
}

// Edits of each route page come back after a wheel away and back; V2's Reset clears the selected
// route in the item and leaves another route's values; V3's Reset zeroes the screen only, and the
// zeros reach the item with the next exchange.
TEST_F(LteRxPathlossPageTest, V2RouteEditsSurviveTheWheelAndResetClearsTheSelectedRouteOnly)
{
    Show<CLteRxPathlossDockWidgetV2>("lte-ca-v2");
    Check("m_btnReset");
}

TEST_F(LteRxPathlossPageTest, V3RouteEditsSurviveTheWheelAndResetZeroesTheScreen)
{
    Show<CLteRxPathlossDockWidgetV3>("lte-ca-v3");
    Check("m_btnReset_2");
}

void LteRxPathlossPageTest::Check(const char* resetButton)
{
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_TRUE(ChooseEnding(Selector("band"), QString::fromUtf8("3")));
    ASSERT_TRUE(ChooseEnding(Selector("routeType"), QString::fromUtf8("Type 1")));
    QComboBox* route = Selector("route");
    ASSERT_GE(route->count(), 2) << "the profile offers two type-1 routes";
    ASSERT_EQ(route->currentIndex(), 0);
    ASSERT_TRUE(Loss(kType1Main, 1, 2).has_value());
    Loss(kType1Main, 1, 2)->setValue(-4.5);
    Wheel("route", true);
    ASSERT_EQ(route->currentIndex(), 1);
    Loss(kType1Main, 1, 2)->setValue(6.25);
    Wheel("route", false);
    EXPECT_DOUBLE_EQ(Loss(kType1Main, 1, 2)->value(), -4.5);

    m_page->findChild<QPushButton*>(QLatin1String(resetButton))->click();
    EXPECT_DOUBLE_EQ(Loss(kType1Main, 1, 2)->value(), 0.0);
    Wheel("route", true);
    EXPECT_DOUBLE_EQ(Loss(kType1Main, 1, 2)->value(), 6.25);
    Wheel("route", false);
    EXPECT_DOUBLE_EQ(Loss(kType1Main, 1, 2)->value(), 0.0);
}

namespace {

constexpr const char* kRxV7PageMain = "calDataIf_data_group2_memberProperty_lna0";
constexpr const char* kRxV7PagePartialOn = "calDataIf_data_group5_memberProperty_main";
constexpr const char* kRxV7PageGbgDiv = "calDataIf_data_group7_memberProperty_gain0";

}  // namespace

// V7: a type-1 edit survives the wheel moving the route away and back; the other route keeps its
// own.
TEST_F(LteRxPathlossPageTest, V7EditSurvivesWheelingTheRouteAwayAndBack)
{
    Show<CLteRxPathlossDockWidgetV7>("lte-v7");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ASSERT_TRUE(ChooseEnding(Selector("band"), QString::fromUtf8("3")));
    ASSERT_TRUE(ChooseEnding(Selector("routeType"), QString::fromUtf8("Type1")));
    QComboBox* route = Selector("route");
    ASSERT_EQ(route->currentText(), QString::fromUtf8("1"));
    ASSERT_EQ(m_page->findChild<QTableWidget*>(QLatin1String(kRxV7PageMain))->columnCount(), 64);
    ASSERT_TRUE(Loss(kRxV7PageMain, 2, 40).has_value());
    Loss(kRxV7PageMain, 2, 40)->setValue(-4.5);
    Wheel("route", true);
    ASSERT_EQ(route->currentText(), QString::fromUtf8("2"));
    EXPECT_NE(Loss(kRxV7PageMain, 2, 40)->value(), -4.5);
    Loss(kRxV7PageMain, 2, 40)->setValue(6.25);
    Wheel("route", false);
    ASSERT_EQ(route->currentText(), QString::fromUtf8("1"));
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageMain, 2, 40)->value(), -4.5);
    Wheel("route", true);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageMain, 2, 40)->value(), 6.25);
}

// V7, bound as the window binds it: the route type chooses the tables (and stays chosen when its
// selectors show); type 2 shows the index's frequency, the power mode names the partial-on
// columns, an edit under one frequency index comes back with it, and Reset zeroes the type-2
// tables only.
// A band change refills the route type list (and on V7 the power mode list): the page hears of
// the entry each list then shows, as of one a person picks, so the stack shows that route type's
// tables and the partial-on columns are that power mode's. Band 3 offers both route types; the
// last entries of its lists are picked before the change back to the first band.
void LteRxPathlossPageTest::ExpectTheRefilledListsShown(bool v7)
{
    QWidget* page = m_page.get();
    auto* stack = page->findChild<QStackedWidget*>(QString::fromUtf8("stackedWidget"));
    auto* partialOn = page->findChild<QTableWidget*>(QLatin1String(kRxV7PagePartialOn));
    ASSERT_TRUE(stack != nullptr && (!v7 || partialOn != nullptr));
    const QString first = Selector("band")->itemText(0);
    ASSERT_TRUE(ChooseEnding(Selector("band"), QString::fromUtf8("3")));
    ASSERT_TRUE(ChooseEnding(Selector("routeType"), QString::fromUtf8("2")));
    ASSERT_EQ(stack->currentIndex(), 1);
    if (v7)
        ASSERT_TRUE(ChooseEnding(Selector("powerMode"), QString::fromUtf8("LPM")));
    ASSERT_TRUE(ChooseEnding(Selector("band"), first));
    QApplication::processEvents();
    const QString routeType = Selector("routeType")->currentText();
    EXPECT_EQ(stack->currentIndex(), routeType.endsWith(QLatin1Char('2')) ? 1 : 0) << routeType.toStdString();
    if (v7) {
        const QString powerMode = Selector("powerMode")->currentText();
        QTableWidgetItem* second = partialOn->horizontalHeaderItem(1);
        EXPECT_EQ(second == nullptr || second->text().isEmpty(), powerMode == QLatin1String("LPM")) << powerMode.toStdString();
    }
}

TEST_F(LteRxPathlossPageTest, ABandChangeShowsTheRouteTypeTheRefilledListThenSelects)
{
    Show<CLteRxPathlossDockWidgetV2>("lte-ca-v2");
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ExpectTheRefilledListsShown(false);
}

TEST_F(LteRxPathlossPageTest, V7ABandChangeShowsTheRouteTypeAndPowerModeTheRefilledListsThenSelect)
{
    Show<CLteRxPathlossDockWidgetV7>("lte-v7", true);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    ExpectTheRefilledListsShown(true);
}

TEST_F(LteRxPathlossPageTest, V7Type2TablesFollowTheirSelectors)
{
    Show<CLteRxPathlossDockWidgetV7>("lte-v7", true);
    ASSERT_EQ(Status("m_btnUpload"), QString::fromUtf8("Read data from target successfully."));
    auto* stack = m_page->findChild<QStackedWidget*>(QString::fromUtf8("stackedWidget"));
    EXPECT_EQ(stack->currentIndex(), 0);
    ASSERT_TRUE(ChooseEnding(Selector("band"), QString::fromUtf8("3")));
    ASSERT_TRUE(ChooseEnding(Selector("routeType"), QString::fromUtf8("Type2")));
    EXPECT_EQ(stack->currentIndex(), 1);
    QApplication::processEvents();
    QApplication::processEvents();
    ASSERT_EQ(Selector("routeType")->currentText(), QString::fromUtf8("Type2"));
    EXPECT_EQ(stack->currentIndex(), 1);
    ASSERT_EQ(Selector("route")->currentText(), QString::fromUtf8("512"));

    auto* freqTable = m_page->findChild<QTableWidget*>(QString::fromUtf8("calDataIf_data_group4_memberProperty_freq"));
    ASSERT_TRUE(ChooseEnding(Selector("freqIdx"), QString::fromUtf8("5")));
    ASSERT_TRUE(freqTable->item(0, 5) != nullptr);
    // A frequency in kHz has seven digits: the whole number, not the six significant digits of
    // QString::number(double).
    EXPECT_EQ(m_page->findChild<QLabel*>(QString::fromUtf8("m_lblFreq"))->text(),
              QString::number(binding::CTableCell(freqTable, 0, 5).value(), 'f', 0));

    ASSERT_TRUE(Loss(kRxV7PageGbgDiv, 1, 2).has_value());
    Loss(kRxV7PageGbgDiv, 1, 2)->setValue(-2.75);
    Wheel("freqIdx", true);
    ASSERT_EQ(Selector("freqIdx")->currentText(), QString::fromUtf8("6"));
    Loss(kRxV7PageGbgDiv, 1, 2)->setValue(1.5);
    Wheel("freqIdx", false);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageGbgDiv, 1, 2)->value(), -2.75);

    auto* partialOn = m_page->findChild<QTableWidget*>(QLatin1String(kRxV7PagePartialOn));
    const auto header = [partialOn](int column) {
        QTableWidgetItem* item = partialOn->horizontalHeaderItem(column);
        return item != nullptr ? item->text() : QString();
    };
    EXPECT_EQ(header(3), QString::fromUtf8("G2,g1"));
    ASSERT_TRUE(ChooseEnding(Selector("powerMode"), QString::fromUtf8("LPM")));
    EXPECT_EQ(header(0), QString::fromUtf8("G0,g0"));
    EXPECT_EQ(header(1), QString());
    EXPECT_EQ(header(7), QString());

    Loss(kRxV7PageMain, 0, 0)->setValue(3.5);
    Loss(kRxV7PagePartialOn, 1, 4)->setValue(2.5);
    Loss(kRxV7PageGbgDiv, 2, 2)->setValue(-1.25);
    m_page->findChild<QPushButton*>(QString::fromUtf8("m_btnReset_2"))->click();
    EXPECT_DOUBLE_EQ(Loss(kRxV7PagePartialOn, 1, 4)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageGbgDiv, 2, 2)->value(), 0.0);
    EXPECT_DOUBLE_EQ(Loss(kRxV7PageMain, 0, 0)->value(), 3.5);
}

namespace {

// Every column and row of the table lies inside its viewport, or a scroll bar reaches it.
::testing::AssertionResult ShowsAllCellsOrScrolls(QTableWidget* table)
{
    const QRect viewport = table->viewport()->rect();
    const bool scrollsAcross = table->horizontalScrollBar()->isVisible() && table->horizontalScrollBar()->maximum() > 0;
    const bool scrollsDown = table->verticalScrollBar()->isVisible() && table->verticalScrollBar()->maximum() > 0;
    for (int c = 0; c < table->columnCount(); ++c) {
        const int right = table->columnViewportPosition(c) + table->columnWidth(c);
        if (!table->isColumnHidden(c) && right > viewport.width() && !scrollsAcross)
            return ::testing::AssertionFailure() << table->objectName().toStdString() << ": column " << c
                                                 << " ends at " << right << " of " << viewport.width()
                                                 << " and no scroll bar reaches it";
    }
    for (int r = 0; r < table->rowCount(); ++r) {
        const int bottom = table->rowViewportPosition(r) + table->rowHeight(r);
        if (!table->isRowHidden(r) && bottom > viewport.height() && !scrollsDown)
            return ::testing::AssertionFailure() << table->objectName().toStdString() << ": row " << r
                                                 << " ends at " << bottom << " of " << viewport.height()
                                                 << " and no scroll bar reaches it";
    }
    return ::testing::AssertionSuccess();
}

struct STablesCase {
    const char* what;
    void (*show)(LteRxPathlossPageFixture& fixture);
};

class LteRxPathlossTablesTest : public LteRxPathlossPageFixture, public ::testing::WithParamInterface<STablesCase> {
public:
    template <typename Page>
    static void ShowPage(LteRxPathlossPageFixture& fixture, const char* profile)
    {
        static_cast<LteRxPathlossTablesTest&>(fixture).Show<Page>(profile);
    }
};

}  // namespace

// The Main and Diversity tables (15 frequency points) and every other table of the route pages
// show all their cells or scroll to them, whatever size the window is given.
TEST_P(LteRxPathlossTablesTest, EveryTableShowsAllItsCellsOrScrolls)
{
    GetParam().show(*this);
    ASSERT_TRUE(m_page);
    const QSize shown = m_page->size();
    for (const QSize size : {shown, QSize(320, 240), QSize(1600, 1000)}) {
        SCOPED_TRACE(QString::fromUtf8("%1x%2").arg(size.width()).arg(size.height()).toStdString());
        m_page->resize(size);
        QApplication::processEvents();
        int checked = 0;
        for (QTableWidget* table : m_page->findChildren<QTableWidget*>()) {
            if (!table->isVisible())
                continue;
            ++checked;
            EXPECT_TRUE(ShowsAllCellsOrScrolls(table));
        }
        EXPECT_GT(checked, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Generations, LteRxPathlossTablesTest,
    ::testing::Values(
        STablesCase{"V2", [](LteRxPathlossPageFixture& f) {
                        LteRxPathlossTablesTest::ShowPage<CLteRxPathlossDockWidgetV2>(f, "lte-ca-v2");
                    }},
        STablesCase{"V3", [](LteRxPathlossPageFixture& f) {
                        LteRxPathlossTablesTest::ShowPage<CLteRxPathlossDockWidgetV3>(f, "lte-ca-v3");
                    }},
        STablesCase{"V5", [](LteRxPathlossPageFixture& f) {
                        LteRxPathlossTablesTest::ShowPage<CLteRxPathlossDockWidgetV3>(f, "lte-ca-v5");
                    }}),
    [](const ::testing::TestParamInfo<STablesCase>& info) { return std::string(info.param.what); });
