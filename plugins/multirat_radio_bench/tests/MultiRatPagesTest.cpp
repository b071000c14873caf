// The MM Radio Bench's pages alone on a connected handset, offscreen: RedrawWidget's tables, the
// TAS pages drawing their states (also while a test runs), the report page redrawn from the kept
// report, the MIPI register in hexadecimal and read back, and the TADC page's operations.
#include <memory>

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "framework/binding/CWordSpinBox.h"
#include "View/Cmr/CMultiRatCmrDockWidget.h"
#include "View/Mipi/CMultiRatMipiDockWidget.h"
#include "View/Tadc/CMultiRatTadcDockWidget.h"
#include "View/Tas/CMultiRatTasDockWidget.h"
#include "View/Tas/CMultiRatTasDockWidgetV7.h"
#include "connection/CConnectionCtrl.h"
#include "framework/binding/BindingSupport.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/binding/WidgetBinderTable.h"
#include "QuilSimControl.h"
#include "tests/MultiRatTestModels.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CProgramRun.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// Fixture for one bench page at a time on a simulated handset. A test calls Open first, since the
// helpers below reach the page through m_page, and then drives the widgets by object name. Those
// names are the model paths with underscores for dots, so cmdIf.response.group1 gives
// cmdIf_response_group1_....
class MultiRatPagesTest : public CConnectedTest {
protected:
    // Connects a handset from the profile's text, with `extra` appended to it, then shows a new
    // page and waits up to 10 s for its init signal. A timeout is recorded as a failure but the
    // page is still returned. Calling it again in one test replaces the page held in m_page, so
    // pointers to the earlier page or its widgets must not be used afterwards.
    template <typename TPage>
    TPage* Open(const char* profile, const std::string& extra = std::string())
    {
        ResetCapabilityCaches();
        const QString path = quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/") + QLatin1String(profile) +
                             QString::fromUtf8(".ini");
        ConnectWith(ReadText(path).toStdString() + extra);
        auto* page = new TPage();
        m_page.reset(page);
        // The spy has to exist before show(), or an init signal sent during show() would go
        // uncounted and the wait would run out.
        QSignalSpy init(page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
        page->show();
        EXPECT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
        return page;
    }
    void TearDown() override
    {
        // The page is destroyed before the base class tears down its part; left to the member's
        // own destructor it would outlive that step.
        m_page.reset();
        CConnectedTest::TearDown();
    }
    // Looks a child up by object name and type. A wrong name or another widget type gives nullptr
    // and a recorded failure, and the test goes on with that pointer.
    template <typename T>
    T* Widget(const QString& name)
    {
        T* widget = m_page->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // A report or state table carries the name of its group's `band` member. The TADC tables are
    // named after `adc0` instead, so that test calls Widget directly.
    QTableWidget* Table(const char* group)
    {
        return Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_%1_memberProperty_band").arg(QLatin1String(group)));
    }
    QComboBox* Combo(const QString& name) { return Widget<QComboBox>(name); }
    // Clicks a button and returns every status text seen until the page is idle again. Both
    // conditions are needed: idle alone could already hold before the work has begun, and a status
    // alone may come while the work still runs. Texts sent after that moment are not in the list,
    // so a test that expects a later one has to wait for it itself.
    QStringList ClickAndWait(const char* name)
    {
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        m_page->findChild<QAbstractButton*>(QLatin1String(name))->click();
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && status.count() > 0; }, 10000)) << name;
        QStringList texts;
        for (const QList<QVariant>& s : status)
            texts << s.at(0).toString();
        return texts;
    }
    int Calls(const char* function)
    {
        int n = 0;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            n += e.function == function ? 1 : 0;
        return n;
    }

    // Owns the page shown, held as the base type so that one fixture serves the TAS, report, MIPI
    // and TADC pages.
    std::unique_ptr<CRadioBenchPage> m_page;
};

// ---------------------------------------------------------------------------------------------
// RedrawWidget

// The report page's transmit group with `rows` instances of `columns` members (the first
// `supported` of them supported), cells "r<row>c<column>".
QJsonObject TableModel(const QJsonObject& page, int rows, int columns, int supported, const QJsonObject& trait)
{
    QJsonObject group{{"groupType", 2}};
    QJsonArray members;
    QJsonArray instances;
    QJsonObject properties;
    QJsonObject instanceProperty;
    for (int r = 0; r < rows; ++r) {
        // The row number as a string is the key that ties the parts together: it stands in
        // instanceList, in instanceProperty for the row's caption, and inside each member for the
        // cell.
        instances.append(QString::number(r));
        instanceProperty.insert(QString::number(r), QJsonObject{{"caption", QString::fromUtf8("row %1").arg(r)}});
    }
    for (int c = 0; c < columns; ++c) {
        // Column 0 keeps the name `band`, which is part of the table's object name; the others
        // become m1, m2 and so on.
        const QString name = c == 0 ? QString::fromUtf8("band") : QString::fromUtf8("m%1").arg(c);
        members.append(name);
        QJsonObject member{{"caption", QString::fromUtf8("Column %1").arg(c)}, {"defaultSupport", c < supported ? 1 : 0},
                           {"trait", trait}};
        // A cell lies under its member and then its row: row 11 of column 2 is
        // memberProperty.m2.11 with defaultValue "r11c2".
        for (int r = 0; r < rows; ++r)
            member.insert(QString::number(r), QJsonObject{{"defaultValue", QString::fromUtf8("r%1c%2").arg(r).arg(c)}});
        properties.insert(name, member);
    }
    group.insert("memberList", members);
    group.insert("instanceList", instances);
    group.insert("memberProperty", properties);
    group.insert("instanceProperty", instanceProperty);
    // Only group1 of a copy is replaced, so the request and the other groups stay as the page had
    // them.
    QJsonObject model = page;
    ModifyJsonValueByPath(model, "cmdIf.response.group1", group);
    return model;
}

// The trait under which a cell shows its defaultValue as plain text.
const QJsonObject kLabel{{"dataType", "label"}};

TEST_F(MultiRatPagesTest, RedrawRebuildsATableFromItsNewInstances)
{
    auto* page = Open<CMultiRatCmrDockWidget>("mmrf");
    QTableWidget* table = Table("group1");
    const QJsonObject model = TableModel(page->DataModel(), 1, 3, 3, kLabel);
    // The page's own model and the one handed to RedrawWidget are kept the same, so the page and
    // its table do not describe different rows.
    page->SetPageModel(ToCompactModelText(model));
    page->RedrawWidget(model);
    EXPECT_EQ(table->rowCount(), 1);
    // Twelve rows also test the order. QJsonObject sorts its keys as text (0, 1, 10, 11, 2 ... 9),
    // so a table built from the keys would end with row 9; r11c2 in the last row shows that
    // instanceList decides.
    const QJsonObject twelve = TableModel(page->DataModel(), 12, 3, 3, kLabel);
    page->SetPageModel(ToCompactModelText(twelve));
    page->RedrawWidget(twelve);
    ASSERT_EQ(table->rowCount(), 12);
    EXPECT_EQ(binding::TableCellText(table, 0, 0), "r0c0");
    EXPECT_EQ(binding::TableCellText(table, 11, 2), "r11c2");
    EXPECT_EQ(table->verticalHeaderItem(11)->text(), "row 11");
    EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "Column 2");

    // Range cells outside their limits show the middle; label cells without a value "0".
    QJsonObject ranged = TableModel(page->DataModel(), 2, 2, 2, QJsonObject{{"dataType", "range"},
                                                                             {"value", QJsonObject{{"min", 0}, {"max", 255}}}});
    // 300 lies above the maximum of 255, so the cell falls back to the middle, (0 + 255) / 2 = 127
    // in whole numbers. The 42 of the next row is within 0 to 255 and stays.
    ModifyJsonValueByPath(ranged, "cmdIf.response.group1.memberProperty.band.0", QJsonObject{{"defaultValue", "300"}});
    ModifyJsonValueByPath(ranged, "cmdIf.response.group1.memberProperty.band.1", QJsonObject{{"defaultValue", "42"}});
    // TableModel gave both columns the range trait; m1 goes back to a label, and its row 1 loses
    // its defaultValue to reach the "0" case.
    ModifyJsonValueByPath(ranged, "cmdIf.response.group1.memberProperty.m1.trait", kLabel);
    ModifyJsonValueByPath(ranged, "cmdIf.response.group1.memberProperty.m1.1", QJsonObject{});
    page->SetPageModel(ToCompactModelText(ranged));
    page->RedrawWidget(ranged);
    EXPECT_EQ(binding::TableCellText(table, 0, 0), "127");
    EXPECT_EQ(binding::TableCellText(table, 1, 0), "42");
    EXPECT_EQ(binding::TableCellText(table, 1, 1), "0");
}

TEST_F(MultiRatPagesTest, RedrawHidesATableWithoutSupportedMembers)
{
    auto* page = Open<CMultiRatCmrDockWidget>("mmrf");
    QTableWidget* table = Table("group1");
    const QJsonObject none = TableModel(page->DataModel(), 2, 1, 0, kLabel);
    page->SetPageModel(ToCompactModelText(none));
    page->RedrawWidget(none);
    // isVisible() also depends on the parents, so the check for a visible table below relies on
    // Open having shown the page.
    EXPECT_FALSE(table->isVisible());
    const QJsonObject one = TableModel(page->DataModel(), 2, 2, 1, kLabel);
    page->SetPageModel(ToCompactModelText(one));
    page->RedrawWidget(one);
    EXPECT_TRUE(table->isVisible());
    // One supported member is enough to show the table, and the unsupported one still has its
    // column: two columns, not one.
    EXPECT_EQ(table->columnCount(), 2);
}

TEST_F(MultiRatPagesTest, RedrawShowsAllColumnsUpTo16RowsAndScrollsBeyond)
{
    auto* page = Open<CMultiRatCmrDockWidget>("mmrf");
    QTableWidget* table = Table("group1");
    // The two sides of the limit: 16 rows is the last count shown at full width, 17 the first that
    // scrolls.
    for (const int rows : {16, 17}) {
        const QJsonObject model = TableModel(page->DataModel(), rows, 20, 20, kLabel);
        page->SetPageModel(ToCompactModelText(model));
        page->RedrawWidget(model);
        int all = 0;
        int first15 = 0;
        for (int c = 0; c < table->columnCount(); ++c) {
            all += table->columnWidth(c);
            // With 20 columns the sum of the first 15 is clearly smaller than the sum of all, so
            // the two widths can be told apart.
            first15 += c < 15 ? table->columnWidth(c) : 0;
        }
        if (rows == 16) {
            EXPECT_GT(table->maximumWidth(), all);
        } else {
            // Beyond 16 rows the width lies between the two sums: room for more than 15 columns
            // but not for all 20.
            EXPECT_GT(table->maximumWidth(), first15);
            EXPECT_LT(table->maximumWidth(), all);
        }
        // Equal minimum and maximum mean the table has a fixed size, which a layout cannot
        // stretch.
        EXPECT_EQ(table->maximumSize(), table->minimumSize());
    }
}

TEST_F(MultiRatPagesTest, RedrawLeavesAWidgetWhosePathIsMissing)
{
    auto* page = Open<CMultiRatCmrDockWidget>("mmrf");
    QTableWidget* rx = Table("group2");
    const int columns = rx->columnCount();
    QJsonObject model = page->DataModel();
    // toObject() gives a copy, so group2 is removed from the copy and the whole response is
    // written back into the model.
    QJsonObject response = GetJsonValueByPathConst(model, "cmdIf.response").toObject();
    response.remove("group2");
    ModifyJsonValueByPath(model, "cmdIf.response", response);
    // Only the model passed in lacks group2. The redraw must skip that table and leave its
    // columns, not empty it.
    page->RedrawWidget(model);
    EXPECT_EQ(rx->columnCount(), columns);
}

// ---------------------------------------------------------------------------------------------
// TAS pages

TEST_F(MultiRatPagesTest, TheV7TasPageDrawsTheStateOfTheRatShownAlsoWhileATestRuns)
{
    auto* page = Open<CMultiRatTasDockWidgetV7>("mmrf");
    EXPECT_EQ(page->objectName(), "CMultiRatTasDockWidgetV7");
    // The init signal does not promise that the states are drawn, so the table is read only after
    // the first redraw.
    ASSERT_TRUE(QuilWaitFor([&] { return page->RedrawCount() >= 1; }, 10000));
    EXPECT_EQ(Table("group1")->rowCount(), 2);  // GSM:1, GSM:2
    EXPECT_EQ(binding::TableCellText(Table("group1"), 0, 0), "GSM850");
    EXPECT_EQ(Widget<QLabel>("cmdIf_response_group2_memberProperty_currentForcedFlag")->text(), "disable");

    auto* force = Combo("cmdIf_request_group1_memberProperty_forceTas");
    auto* tx = Combo("cmdIf_request_group1_memberProperty_txTasStatus");
    // The transmit state can be chosen only while TAS is forced, so Force TAS has to be set before
    // TAS-1 is picked.
    force->setCurrentText("Default");
    EXPECT_FALSE(tx->isEnabled());
    force->setCurrentText("Force TAS");
    EXPECT_TRUE(tx->isEnabled());
    tx->setCurrentText("TAS-1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Tas test finished."}));

    // A test that hangs: the RAT can still be changed and its state is drawn.
    quilsim::BlockUntilCancelled("QuilCore_MMRF_SetTasV7");
    // Clicked directly, because ClickAndWait would wait for an idle page and this call does not
    // return until it is cancelled.
    m_page->findChild<QAbstractButton*>("m_start")->click();
    // Without this wait the RAT might change before the test has reached the device, and the case
    // would prove nothing about a running test.
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    auto* rat = Combo("cmdIf_request_group1_memberProperty_ratType");
    EXPECT_TRUE(rat->isEnabled());
    const int before = page->RedrawCount();
    rat->setCurrentText("LTE_TDD");
    // Checked with no wait in between: the redraw happens within the change of the box, and
    // exactly once.
    EXPECT_EQ(page->RedrawCount(), before + 1);
    EXPECT_EQ(binding::TableCellText(Table("group1"), 0, 0), "Band 38");
    // The recorder and the spy are set up before the cancel, since the cancelled call brings both
    // the message box and the status.
    CMessageBoxRecorder boxes;
    QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    QuilConn_CancelAllBlockingCall(CConnectionCtrl::GetConnectionContext());
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsBusy() && status.count() > 0; }, 10000));
    EXPECT_EQ(status.last().at(0).toString(), "Tas test start failed.");
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, "Tas test start failed");
    // The failed test leaves the table on the RAT chosen meanwhile; it does not go back to the one
    // the test was started with.
    EXPECT_EQ(binding::TableCellText(Table("group1"), 0, 0), "Band 38");
}

TEST_F(MultiRatPagesTest, TheOlderTasPageShowsTheUtasStates)
{
    auto* page = Open<CMultiRatTasDockWidget>("mmrf-older");
    EXPECT_EQ(page->objectName(), "CMultiRatTasDockWidget");
    ASSERT_TRUE(QuilWaitFor([&] { return page->RedrawCount() >= 1; }, 10000));
    EXPECT_EQ(Widget<QLabel>("cmdIf_request_group1_memberProperty_tasVersion")->text(), "UTAS");
    EXPECT_EQ(Combo("cmdIf_request_group1_memberProperty_tasStatus")->count(), 3);
    EXPECT_EQ(Table("group1")->rowCount(), 2);
    EXPECT_EQ(binding::TableCellText(Table("group1"), 0, 1), "TAS-0 / TAS-1 / TAS-2");
    Combo("cmdIf_request_group1_memberProperty_tasStatus")->setCurrentText("TAS-2");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Tas test finished."}));
    // The kept state shows after the next query; a RAT change alone draws what the query kept.
    Combo("cmdIf_request_group1_memberProperty_ratType")->setCurrentText("WCDMA");
    // Read directly after the change of RAT, with no wait, as the rows come from states already
    // held.
    EXPECT_EQ(Table("group1")->rowCount(), 1);
    EXPECT_EQ(binding::TableCellText(Table("group1"), 0, 0), "Band 1");
}

// ---------------------------------------------------------------------------------------------
// Car-kit mapping report

TEST_F(MultiRatPagesTest, TheReportPageRedrawsFromTheKeptReportWithoutATargetCall)
{
    auto* page = Open<CMultiRatCmrDockWidget>("mmrf");
    EXPECT_EQ(Combo("cmdIf_request_group1_memberProperty_tasStatus")->itemText(0), "DefaultState");
    EXPECT_EQ(ClickAndWait("m_query"), QStringList({"Cmr test finished."}));
    ASSERT_EQ(Table("group1")->rowCount(), 3);
    EXPECT_EQ(binding::TableCellText(Table("group1"), 1, 1), "N/A");
    EXPECT_EQ(binding::TableCellText(Table("group2"), 1, 3), "AUX(2)");
    // Emptied after the query, so that the empty journal further down proves that neither change
    // of RAT called the device.
    quilsim::ClearJournal();
    Combo("cmdIf_request_group1_memberProperty_ratType")->setCurrentText("TDSCDMA");
    EXPECT_EQ(Table("group1")->rowCount(), 1);
    EXPECT_EQ(binding::TableCellText(Table("group1"), 0, 0), "2300-2400MHz(e)");
    Combo("cmdIf_request_group1_memberProperty_ratType")->setCurrentText("NR");
    EXPECT_EQ(binding::TableCellText(Table("group2"), 0, 0), "Band 78");
    EXPECT_TRUE(quilsim::Journal().empty());

    InjectFaults("QuilCore_MMRF_QueryCarKitMappingV7=3");
    CMessageBoxRecorder boxes;
    EXPECT_EQ(ClickAndWait("m_query"), QStringList({"Cmr test start failed."}));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, "Cmr test start failed");
    // The failed query does not clear the tables: Band 78 is still drawn from the last good
    // report.
    EXPECT_EQ(binding::TableCellText(Table("group2"), 0, 0), "Band 78");
    (void)page;
}

// ---------------------------------------------------------------------------------------------
// MIPI

TEST_F(MultiRatPagesTest, TheMipiPageTakesHexAndReadsTheRegisterBack)
{
    auto* page = Open<CMultiRatMipiDockWidget>("mmrf");
    const QString m = QString::fromUtf8("calDataIf_data_group1_memberProperty_");
    EXPECT_EQ(Combo(m + "mipiPort")->count(), 2);
    auto* usid = Widget<QSpinBox>(m + "mipiUsid");
    auto* addr = Widget<QSpinBox>(m + "mipiAddr");
    // The data word uses all 32 bits, more than the int of a QSpinBox can hold, hence the other
    // box type; USID and address fit an int.
    auto* data = Widget<CWordSpinBox>(m + "mipiData");
    EXPECT_EQ(usid->displayIntegerBase(), 16);
    EXPECT_EQ(usid->maximum(), 0xFF);
    EXPECT_EQ(addr->maximum(), 0xFFFF);
    Combo(m + "mipiPort")->setCurrentText("MIPI 1");
    usid->setValue(0xF);
    addr->setValue(0x1C);
    // Typed as a person types it: hexadecimal digits.
    data->selectAll();
    QTest::keyClicks(data, "ff");
    // Takes over the typed text at once, without a Return key or a change of focus.
    data->interpretText();
    const QJsonObject values = GetJsonValueByPathConst(MrParse(page->PackageMemberValue()),
                                                       "calDataIf.data.group1.memberValue").toObject();
    // The box shows hexadecimal but the packed model carries decimal text, so the typed ff leaves
    // the page as "255".
    EXPECT_EQ(values.value("mipiData").toString(), "255");
    EXPECT_EQ(ClickAndWait("m_btnWriteMipi"), QStringList({"Write MIPI data successfully"}));
    // Clears the box between write and read, so the 255 found afterwards can only have come from
    // the register.
    data->SetWord(0);
    EXPECT_EQ(ClickAndWait("m_btnReadMipi"), QStringList({"Read MIPI data successfully"}));
    EXPECT_EQ(data->Word(), 255u);
    EXPECT_EQ(data->text().toLower(), "ff");

    // A register never written reads as the profile gives it (0xAB at port 0, USID 0xF, 0x1C).
    Combo(m + "mipiPort")->setCurrentText("MIPI 0");
    EXPECT_EQ(ClickAndWait("m_btnReadMipi"), QStringList({"Read MIPI data successfully"}));
    EXPECT_EQ(data->Word(), 0xABu);

    InjectFaults("QuilCore_MMRF_MipiRead=3");
    // A marker value: if the failed read touched the box, the 1 would be gone at the end.
    data->SetWord(1);
    CMessageBoxRecorder boxes;
    EXPECT_EQ(ClickAndWait("m_btnReadMipi"), QStringList({"Read MIPI data failed"}));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, "Failed");
    EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, "Read MIPI data failed");
    EXPECT_EQ(data->Word(), 1u);
}

// The window's Read and Write of an address typed on a fresh page, and the console's operations
// with that address alone in their request: the tool completes the rest as the page's boxes show
// it, so the handset gets the same calls.
TEST_F(MultiRatPagesTest, TheConsolesMipiOperationsSendWhatTheWindowsButtonsSend)
{
    // What the page sets of the register: the request's first 16 bytes (port, type, USID,
    // address, both data words); the word after them is the handset's, which a read brings.
    const auto sent = [](const QString& detail) {
        const int at = detail.indexOf(QString::fromUtf8("req="));
        // Four characters for "req=" and 32 hexadecimal digits for the 16 bytes. The cut at the
        // semicolon keeps the next field out when a request is shorter, and a text without "req="
        // gives an empty string.
        return at < 0 ? QString() : detail.mid(at, 4 + 32).section(QLatin1Char(';'), 0, 0);
    };
    // Each match overwrites the one before, so the result is the latest call of that function, or
    // empty if there was none.
    const auto lastCall = [&sent](const char* function) {
        QString request;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            if (e.function == function)
                request = sent(QString::fromStdString(e.detail));
        return request;
    };
    // The data words as a person types them (the box's hexadecimal digits) and as a request file
    // gives them (decimal): a word past 7FFFFFFF is the handset's as any other; one past FFFFFFFF
    // the box shows as FFFFFFFF, one below 0 as 0, which the console, given that value, refuses,
    // sending nothing.
    const struct {
        const char* button;
        const char* operation;
        const char* function;
        // `typed` and `given` name the same number in two bases: 80000000 in the box is 2147483648
        // in the file, and 100000000 is 4294967296, the first number that needs more than 32 bits.
        const char* typed;  // into the data boxes
        const char* shown;  // what they show then
        const char* given;  // the request file's data words
        bool isSent;        // the console sends what the window sends (else it refuses, sending nothing)
    } cases[] = {// (The write first: the core keeps the record a read brought, the handset's word in it.)
                 {"m_btnWriteMipi", "mipi-write", "QuilCore_MMRF_MipiWrite", "ffffffff", "ffffffff", "4294967295", true},
                 {"m_btnReadMipi", "mipi-read", "QuilCore_MMRF_MipiRead", "80000000", "80000000", "2147483648", true},
                 {"m_btnWriteMipi", "mipi-write", "QuilCore_MMRF_MipiWrite", "100000000", "ffffffff", "4294967296", false},
                 {"m_btnWriteMipi", "mipi-write", "QuilCore_MMRF_MipiWrite", "-1", "0", "-1", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.operation) + " " + c.typed);
        // Each on a fresh handset and page, as the tool's run is.
        Open<CMultiRatMipiDockWidget>("mmrf");
        // The same address as the "16" in the request file; setValue takes the number, whatever
        // base the box displays.
        Widget<QSpinBox>(QString::fromUtf8("calDataIf_data_group1_memberProperty_mipiAddr"))->setValue(16);
        for (const char* member : {"mipiData", "mipiData2"}) {
            auto* box = Widget<CWordSpinBox>(QString::fromUtf8("calDataIf_data_group1_memberProperty_") + QLatin1String(member));
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(box, QLatin1String(c.typed));
            // Return makes the box settle its text, so an entry out of range has become ffffffff
            // or 0 by the time it is compared.
            QTest::keyClick(box, Qt::Key_Return);
            EXPECT_EQ(box->text(), QLatin1String(c.shown)) << member;
        }
        ClickAndWait(c.button);
        const QString window = lastCall(c.function);
        // The window sends in all the cases, with the corrected word where the entry was out of
        // range; only the console refuses such a value.
        ASSERT_FALSE(window.isEmpty());
        CProgramRun tool(QString::fromUtf8("quil-mmrf-core"));
        // A single arg() fills both %1 places, so both data words get the same value, as both
        // boxes did above.
        const QString file = tool.WriteFile(
            QString::fromUtf8("request.json"),
            QString::fromUtf8(R"({"calDataIf":{"data":{"group1":{"memberValue":{"mipiAddr":"16","mipiData":"%1","mipiData2":"%1"}}}}})")
                .arg(QLatin1String(c.given)));
        EXPECT_EQ(tool.Run({QString::fromUtf8("--profile"),
                            quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/mmrf.ini"),
                            QString::fromUtf8("--journal"), QString::fromUtf8("op"), QLatin1String(c.operation), file}),
                  c.isSent ? 0 : 2)
            << tool.ErrorOutput().toStdString();
        QString console;
        for (const QString& line : tool.Output().split(QLatin1Char('\n')))
            if (line.startsWith(QLatin1String(c.function) + QLatin1Char(' ')))
                console = sent(line);
        if (c.isSent) {
            EXPECT_EQ(console, window) << tool.Output().toStdString();
        } else {
            EXPECT_TRUE(console.isEmpty()) << tool.Output().toStdString();
            // The refusal has to quote the value it was given, so that its cause can be seen on
            // the error output.
            EXPECT_TRUE(tool.ErrorOutput().contains(QLatin1String(c.given))) << tool.ErrorOutput().toStdString();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// TADC

TEST_F(MultiRatPagesTest, TheTadcPageFetchesReadsAndReportsAFailedFetch)
{
    auto* page = Open<CMultiRatTadcDockWidget>("mmrf");
    EXPECT_EQ(page->objectName(), "CMultiRatTadcDockWidget");
    auto* readings = Widget<QTableWidget>("cmdIf_response_group1_memberProperty_adc0");
    auto* setting = Widget<QTableWidget>("cmdIf_response_group2_memberProperty_adc0");
    EXPECT_EQ(readings->columnCount(), 3);
    EXPECT_EQ(setting->rowCount(), 3);
    EXPECT_EQ(setting->horizontalHeaderItem(0)->text(), "-20");
    EXPECT_EQ(ClickAndWait("m_btnFetch"), QStringList({"Tadc test finished."}));
    EXPECT_EQ(binding::TableCellText(readings, 0, 2), "2000");
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));

    // Nothing to average over: the sums are shown and the status says why.
    Widget<QSpinBox>("cmdIf_request_group1_memberProperty_measureCount")->setValue(0);
    {
        QSignalSpy status(page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        m_page->findChild<QAbstractButton*>("m_btnFetch")->click();
        // Waits for two statuses, not one, because the note about the count comes after the first;
        // ClickAndWait could return before it.
        ASSERT_TRUE(QuilWaitFor([&] { return status.count() >= 2; }, 10000));
        EXPECT_TRUE(status.last().at(0).toString().startsWith("Tadc test finished. The measure count was 0"));
    }

    // Import left without a file starts nothing.
    {
        // Stands in for the file dialog, which would otherwise wait for a person; the empty path
        // is a dialog closed without a choice.
        const CFileDialogMan::DialogHook previous =
            CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
        CMessageBoxRecorder boxes;
        m_page->findChild<QAbstractButton*>("m_btnLoadFromFile")->click();
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, "Open file");
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, "Please choose the Cal/Ini file...");
        EXPECT_FALSE(page->IsBusy());
        // The hook is static and outlives this test, so the earlier one is put back.
        CFileDialogMan::SetDialogHook(previous);
    }

    InjectFaults("QuilCore_MMRF_TadcMeasure=3");
    // A new recorder, so the count of one covers the failed fetch alone and not the box of the
    // import.
    CMessageBoxRecorder boxes;
    EXPECT_EQ(ClickAndWait("m_btnFetch"), QStringList({"Tadc test start failed."}));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, "Tadc test start failed");

    // An export whose file cannot be written fails, whatever the item said.
    const CFileDialogMan::DialogHook previous = CFileDialogMan::SetDialogHook(
        [](const CFileDialogMan::SDialogRequest&) { return QString::fromUtf8("/proc/no-such-folder/tadc.ini"); });
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile"), QStringList({"Export data to file failed."}));
    CFileDialogMan::SetDialogHook(previous);
}

}  // namespace
