// Every RSRP/RSRQ page on a handset of its generation: the model the core fits to the profile
// binds without a failed step, and a run polls rows into the page's table, resets the counters
// and stops.
#include <functional>
#include <memory>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "QuilSimControl.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidget.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV1.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV2.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV5.h"
#include "View/Rx/CLteRsrpRsrqRxForceDockWidgetV7.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/PageFixture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

using EState = CReportPollingPage::EState;

// One page under test, as a row of kPages. Each row runs through both TEST_P bodies: the fixture
// takes the profile and the factory, and the bodies take the table, the report function and the
// reset button. The last two members have defaults, so a row names them only where its page
// differs, as "V0" does.
struct SRsrpPageCase {
    // Becomes the suffix of the generated test name, so it must be unique and hold only letters,
    // digits or underscores. The first test body also compares it with "V2" and "V3", so renaming
    // those rows changes what is expected of their reset button.
    const char* name;
    const char* profile;
    // Returns the page as its polling base class. The shared bodies know no concrete page type and
    // therefore reach widgets by object name.
    std::function<CReportPollingPage*()> make;
    const char* table;  // the table a default run fills
    // Must be the function this page really calls on this profile. A fault set on another name
    // would leave the polls succeeding, and the failure test would not see its status text.
    const char* fetch;  // the report read, for a failing poll
    const char* reset = "resetPushButton";
    int initialRows = 0;  // rows the resource's table starts with
};

// Typed on the common polling base, so that one set of helpers and test bodies serves every row of
// kPages.
class LteRsrpRsrqPagesTest : public PageFixture<CReportPollingPage>, public ::testing::WithParamInterface<SRsrpPageCase> {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        // The profile is chosen before the page is made because the page binds the model fitted to
        // it. The spy is replaced last, so texts sent during binding are not in it.
        UseProfileFile(ProfilePath(GetParam().profile));
        ShowPage(GetParam().make);
        // The texts of the test, not of the binding.
        m_status = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    }
    // Parses the page's model text anew on each call, so the result is a snapshot. A copy taken
    // before a run does not show what the run changed.
    QJsonObject Model() { return QJsonDocument::fromJson(QByteArray::fromStdString(m_page->GetDataModelText())).object(); }
    QAbstractButton* Button(const char* name) { return m_page->findChild<QAbstractButton*>(QLatin1String(name)); }
    // Null when the page has no table of that name. The first test asserts on this once and then
    // uses the pointer freely.
    QTableWidget* Table() { return m_page->findChild<QTableWidget*>(QLatin1String(GetParam().table)); }
    // A timeout is a fatal failure, but ASSERT_TRUE returns only from this helper, so the calling
    // test body goes on to its next line.
    void WaitState(EState state) { ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == state; }, 10000)); }
    // Moves the target's clock so that reports gather, gets a read under way, then waits until a
    // report text newer than that read arrives. On return the table and LastStatus() can be
    // checked.
    void PollAfter(int ms)
    {
        quilsim::AdvanceClock(ms);
        // A single Poll() may send nothing, for example while the clean of the start is still
        // outstanding, so it is repeated until a read is in flight.
        ASSERT_TRUE(QuilWaitFor([&] {
            m_page->Poll();
            return m_page->IsPollInFlight();
        }, 10000));
        // The page's own timer polls too: any answer after this poll counts.
        const int before = m_status->size();
        // Only texts from index before onwards count: with 4 texts already recorded, the search
        // starts at the fifth. The prefix fits both "get report done." and "get report failed...",
        // so a failing read ends the wait too.
        ASSERT_TRUE(QuilWaitFor([&] {
            for (int i = before; i < m_status->size(); ++i)
                if (m_status->at(i).at(0).toString().startsWith("RsrpRsrq RX get report"))
                    return true;
            return false;
        }, 10000));
    }
};

// Walks through one whole run in order: bound form, start, one poll, counter reset, stop. The
// reset comes before or after the stop, depending on the page.
TEST_P(LteRsrpRsrqPagesTest, TheFittedModelBindsAndARunFillsTheTable)
{
    // Lives for the whole test, so the closing check for no boxes covers the start, the poll, the
    // reset and the stop.
    CMessageBoxRecorder boxes;
    const QJsonObject model = Model();
    // Only a JSON false fails here. The modelIntegrity object is then printed with the failure.
    EXPECT_NE(GetJsonValueByPathConst(model, "modelIntegrity.integrity"), QJsonValue(false))
        << QJsonDocument(model.value("modelIntegrity").toObject()).toJson().toStdString();
    ASSERT_NE(Table(), nullptr);
    EXPECT_EQ(Table()->rowCount(), GetParam().initialRows);

    Button("m_start")->click();
    WaitState(EState::Running);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test started...");
    PollAfter(300);
    // The target gathers one report per 100 ms of its clock, so 300 ms give three rows. Real time
    // moves that clock as well, hence a lower bound and not an exact count.
    EXPECT_GE(Table()->rowCount(), 3);  // the start's clean emptied the table first
    // The rows are the table's, shown as items; the page's model keeps none of them.
    EXPECT_TRUE(GetJsonValueByPathConst(Model(), QString::fromUtf8("cmdIf.response.group1.instanceList")).toArray().isEmpty());
    EXPECT_EQ(Table()->model()->headerData(0, Qt::Vertical).toString(), "1");
    ASSERT_NE(Table()->item(0, 0), nullptr);
    EXPECT_EQ(Table()->cellWidget(0, 0), nullptr);
    EXPECT_FALSE(Table()->item(0, 0)->text().isEmpty());
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report done.");

    // The V2/V3 page resets its counters only while no test runs.
    const bool resetWhileRunning = Button(GetParam().reset)->isEnabled();
    // qstrcmp gives 0 for equal strings, so the right side is false for "V2" and "V3" and true for
    // the other rows. A button enabled where it should be off fails just as one that is off where
    // it should be on.
    EXPECT_EQ(resetWhileRunning, qstrcmp(GetParam().name, "V2") != 0 && qstrcmp(GetParam().name, "V3") != 0);
    const auto resetCounter = [&] {
        Button(GetParam().reset)->click();
        ASSERT_TRUE(QuilWaitFor([&] { return LastStatus() == "RsrpRsrq RX reset counter done."; }, 10000));
    };
    // The reset runs exactly once per row: here if the button is enabled during the run, otherwise
    // after the stop.
    if (resetWhileRunning)
        resetCounter();
    Button("m_stop")->click();
    WaitState(EState::Idle);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.");
    EXPECT_FALSE(m_page->IsPolling());
    if (!resetWhileRunning)
        resetCounter();
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

// Two failing polls in a row must leave the failed status but only one message box, so a repeated
// failure does not open another.
TEST_P(LteRsrpRsrqPagesTest, AFailingReportReadShowsOneBox)
{
    CMessageBoxRecorder boxes;
    Button("m_start")->click();
    WaitState(EState::Running);
    // Set only once the page is running, so the start itself is not affected. For the "V2" row the
    // text is "QuilCore_LTE_FetchMixRxReportV2=5".
    InjectFaults(std::string(GetParam().fetch) + "=5");
    PollAfter(100);
    PollAfter(100);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report failed...");
    EXPECT_EQ(boxes.Boxes().size(), 1);
}

class LteRsrpRsrqPageV5Test : public PageFixture<CLteRsrpRsrqRxDockWidgetV5> {};

// The V5 page's TX power has one decimal in its form and its record 1/256 dB in 16 bits (up to
// 127.99609375, which its model declares): the box shows the eight decimals that carry that end
// and ends there, which a Start sends as 0x7fff; 128 typed cannot become 0x8000, -128 dB.
TEST_F(LteRsrpRsrqPageV5Test, TheTxPowerBoxEndsAtItsRecordsHighestPower)
{
    UseProfileFile(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles/lte-ca-v5.ini"));
    ShowPage([] { return new CLteRsrpRsrqRxDockWidgetV5; });
    auto* mode = m_page->findChild<QComboBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_txRxMode"));
    ASSERT_NE(mode, nullptr);
    mode->setCurrentText(QString::fromUtf8("Pseudo TX/RX"));
    auto* power = heldedit::FormBox<QDoubleSpinBox>(m_page.get(), "txPowerValue");
    ASSERT_NE(power, nullptr);
    ASSERT_TRUE(power->isEnabled());
    // This is 32767 / 256, or 127 + 255/256. One step of 1/256 is 0.00390625, which needs eight
    // decimals, so fewer would round the end value.
    EXPECT_EQ(power->maximum(), 127.99609375);
    EXPECT_EQ(power->decimals(), 8);
    // What a Start sends with the text typed into the box.
    const auto sent = [&](const char* typed) {
        // Clears what the previous call left. The last check calls this lambda twice inside one
        // macro, where the order of the calls is not fixed, so neither may depend on the other.
        power->setValue(0);
        // A negative value is set directly. Others go in as typed text, because the refusal of a
        // key is part of what is tested: "128" loses its 8 and leaves 12.
        if (typed[0] == '-')
            power->setValue(QByteArray(typed).toDouble());
        else
            heldedit::TypeIntoBox(power, QLatin1String(typed));
        EXPECT_LE(power->value(), 127.99609375) << typed;
        // Emptied before the start, so the last start call found below belongs to this value and
        // not to an earlier one.
        quilsim::ClearJournal();
        EXPECT_TRUE(Button("m_start")->isEnabled()) << typed;
        Button("m_start")->click();
        EXPECT_TRUE(QuilWaitFor([&] { return m_page->State() == EState::Running; }, 10000)) << typed;
        const auto calls = EntriesOf("QuilCore_LTE_StartMixRxV5");
        Button("m_stop")->click();
        EXPECT_TRUE(QuilWaitFor([&] { return m_page->State() == EState::Idle; }, 10000)) << typed;
        // Without a start call the result is an empty string, in which the search for "ff7f" finds
        // nothing, so the first check fails instead of reading a missing entry.
        return calls.empty() ? std::string() : calls.back().detail;
    };
    const std::string highest = sent("127.99609375");
    // 127.99609375 * 256 = 32767: the word 0x7fff, little-endian.
    EXPECT_NE(highest.find("ff7f"), std::string::npos) << highest;
    EXPECT_EQ(power->text(), QString::fromUtf8("127.99609375"));
    // The box takes no "128" (its last key is refused): never the lowest power's word.
    EXPECT_NE(sent("128"), sent("-128"));
}

// Uses the connected fixture without a page: each test picks its profile, connects, and then
// builds its page as a local object, in that order.
class LteRsrpRsrqPageV1Test : public CConnectedTest {};

// With carrier aggregation on, each report fills the primary and the secondary carrier's table.
TEST_F(LteRsrpRsrqPageV1Test, CarrierAggregationFillsBothTables)
{
    UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
    Connect();
    CLteRsrpRsrqRxDockWidgetV1 page;
    // Created before show(), so the signal cannot be missed. The form is touched only after it has
    // arrived.
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* ca = page.findChild<QCheckBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_enableCA"));
    ASSERT_NE(ca, nullptr);
    // Needed because setChecked() also changes a disabled box, so the following line alone would
    // not show that a user could turn this on.
    ASSERT_TRUE(ca->isEnabled());
    ca->setChecked(true);
    page.findChild<QAbstractButton*>(QString::fromUtf8("m_start"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page.State() == EState::Running; }, 10000));
    // Group 1 is the primary carrier's table and group 2 the secondary's.
    const auto table = [&](int group) {
        return page.findChild<QTableWidget*>(QString::fromUtf8("cmdIf_response_group%1_memberProperty_mainRsrp").arg(group));
    };
    quilsim::AdvanceClock(300);
    // Both tables must reach three rows in the same check, so a report that fills only one carrier
    // runs into the timeout.
    ASSERT_TRUE(QuilWaitFor([&] {
        page.Poll();
        return table(1)->rowCount() >= 3 && table(2)->rowCount() >= 3;
    }, 10000));
    int caReads = 0;
    // Shows that the rows came through the carrier aggregation read and not the plain one.
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        caReads += e.function == "QuilCore_LTE_FetchMixRxReportCaMode" ? 1 : 0;
    EXPECT_GE(caReads, 1);
    page.findChild<QAbstractButton*>(QString::fromUtf8("m_stop"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page.State() == EState::Idle; }, 10000));
}

// Either Clear button empties both carriers' tables, also while the test runs; the following
// reports fill them again from the first row.
TEST_F(LteRsrpRsrqPageV1Test, EitherClearEmptiesBothTablesInEveryState)
{
    UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
    Connect();
    CLteRsrpRsrqRxDockWidgetV1 page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    page.findChild<QCheckBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_enableCA"))->setChecked(true);
    const auto table = [&](int group) {
        return page.findChild<QTableWidget*>(QString::fromUtf8("cmdIf_response_group%1_memberProperty_mainRsrp").arg(group));
    };
    const auto clear = [&](const char* name) { return page.findChild<QPushButton*>(QLatin1String(name)); };
    // The first row the table shows; the page's model holds none of the rows.
    const auto firstRow = [&](int group) {
        const QJsonObject model =
            QJsonDocument::fromJson(QByteArray::fromStdString(page.GetDataModelText())).object();
        EXPECT_TRUE(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.response.group%1.instanceList").arg(group))
                        .toArray()
                        .isEmpty());
        QTableWidget* shown = table(group);
        // An empty table gives an empty string instead of asking for the header of a row that does
        // not exist. Comparing it with "1" then fails plainly.
        return shown->rowCount() == 0 ? QString() : shown->model()->headerData(0, Qt::Vertical).toString();
    };
    // Waits for at least three rows in total in each table, not for three new ones.
    const auto fill = [&] {
        quilsim::AdvanceClock(300);
        ASSERT_TRUE(QuilWaitFor([&] {
            page.Poll();
            return table(1)->rowCount() >= 3 && table(2)->rowCount() >= 3;
        }, 10000));
    };
    ASSERT_NE(clear("m_btnRsrpRsrqRxPriClear"), nullptr);
    ASSERT_NE(clear("m_btnRsrpRsrqRxSecClear"), nullptr);
    EXPECT_EQ(clear("m_btnRsrpRsrqRxPriClear")->text(), "&Clear");

    page.findChild<QAbstractButton*>(QString::fromUtf8("m_start"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page.State() == EState::Running; }, 10000));
    fill();
    fill();
    const int before1 = table(1)->rowCount();
    const int before2 = table(2)->rowCount();
    ASSERT_TRUE(clear("m_btnRsrpRsrqRxSecClear")->isEnabled());
    clear("m_btnRsrpRsrqRxSecClear")->click();
    // Polling goes on, so new rows may arrive right after the clear and zero might never be seen.
    // With 6 rows before, both 0 and 1 pass.
    ASSERT_TRUE(QuilWaitFor([&] { return table(1)->rowCount() < before1 && table(2)->rowCount() < before2; }, 10000));
    fill();
    // The row number in the header restarts at 1, which shows that the old rows are gone and not
    // merely fewer.
    EXPECT_EQ(firstRow(1), "1");
    EXPECT_EQ(firstRow(2), "1");
    EXPECT_TRUE(page.IsPolling());

    page.findChild<QAbstractButton*>(QString::fromUtf8("m_stop"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page.State() == EState::Idle; }, 10000));
    ASSERT_TRUE(clear("m_btnRsrpRsrqRxPriClear")->isEnabled());
    clear("m_btnRsrpRsrqRxPriClear")->click();
    // Nothing polls after the stop, so here both tables can be required to be exactly empty.
    ASSERT_TRUE(QuilWaitFor([&] { return table(1)->rowCount() == 0 && table(2)->rowCount() == 0; }, 10000));
    EXPECT_EQ(table(1)->columnCount(), 10);  // the headers stay
}

// The V1 form as drawn: the check box carries "Enable CA" (no caption beside it), the captions
// keep the form's texts and blanks, and only the SRX and VCO captions take the model's.
TEST_F(LteRsrpRsrqPageV1Test, TheFormShowsItsOwnCaptions)
{
    UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-ca.ini"));
    Connect();
    CLteRsrpRsrqRxDockWidgetV1 page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    EXPECT_EQ(page.findChild<QCheckBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_enableCA"))->text(),
              "Enable CA");
    // Looks at labels only, so the check box's own text does not count. The text is trimmed
    // because captions on this form may carry padding blanks.
    for (const QLabel* label : page.findChildren<QLabel*>())
        EXPECT_NE(label->text().trimmed(), "Enable CA") << label->objectName().toStdString();
    // Object name and exact text. The trailing blanks are compared too, so trimming an entry here
    // makes its check fail.
    const std::pair<const char*, const char*> captions[] = {
        {"m_lbContRxPriBand_37", "CA Config            "},
        {"m_lbRsrpRsrqRxCaConfig", "Syn/LNA port          "},
        {"m_lbRsrpRsrqRxTxRxMode_19", "TX/RX Mode                   "},
        {"m_lbRsrpRsrqRxUlBandwidth_19", "UL Bandwidth"},
        {"m_lbRsrpRsrqRxUlFreq_19", "UL Freq (100KHz)"},
        {"label", "Cal Mode                   "},
        {"m_lbRsrpRsrqRxMcs_19", "MCS"},
        {"m_lbContRxPriDlFreq_19", "DL Freq (100KHz)"},
        {"cmdIf_request_group2_memberProperty_vcoSel_caption", "VCO Sel."},
        {"cmdIf_request_group3_memberProperty_srxSel_caption", "SRX Sel."},
        {"lnaPortCaption_19", "LNA Port"},
    };
    // A missing label ends the test and names the object, while a wrong text is reported and the
    // loop goes on.
    for (const auto& c : captions) {
        const auto* label = page.findChild<QLabel*>(QLatin1String(c.first));
        ASSERT_NE(label, nullptr) << c.first;
        EXPECT_EQ(label->text(), QLatin1String(c.second)) << c.first;
    }
    // Two boxes share the title "Output", so they are told apart by object name. "Secondary
    // Carrier " ends in a blank that counts.
    const std::pair<const char*, const char*> groups[] = {
        {"m_gbRsrpRsrqRxConfig", "General Config"},   {"m_gbRsrpRsrqRxPriOutput", "Primary Carrier"},
        {"m_gbRsrpRsrqRxSecOutput", "Secondary Carrier "}, {"m_gpContRxPrimaryCarrier_19", "Config"},
        {"groupBox", "Output"},                        {"groupBox_2", "Output"},
    };
    for (const auto& g : groups) {
        const auto* box = page.findChild<QGroupBox*>(QLatin1String(g.first));
        ASSERT_NE(box, nullptr) << g.first;
        EXPECT_EQ(box->title(), QLatin1String(g.second)) << g.first;
    }
    // Each carrier's Clear sits in its own output group, above its table.
    for (const char* name : {"m_btnRsrpRsrqRxPriClear", "m_btnRsrpRsrqRxSecClear"})
        EXPECT_FALSE(page.findChild<QPushButton*>(QLatin1String(name))->icon().isNull()) << name;
    // The search starts at the group box, so it gives null if the button exists elsewhere on the
    // page.
    EXPECT_NE(page.findChild<QGroupBox*>(QString::fromUtf8("groupBox"))
                  ->findChild<QPushButton*>(QString::fromUtf8("m_btnRsrpRsrqRxPriClear")),
              nullptr);
}

// The first generation's output group: "Output", with its Clear button above the table. Clear
// is there while no test runs and empties the table; its member captions stay.
TEST_F(LteRsrpRsrqPageV1Test, TheFirstGenerationsOutputClearEmptiesTheTable)
{
    UseProfileFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-band.ini"));
    Connect();
    CLteRsrpRsrqRxDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* output = page.findChild<QGroupBox*>(QString::fromUtf8("m_gbRsrpRsrqRxPriOutput"));
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(output->title(), "Output");
    // Searched from the output group and not from the page, so finding it also proves where it
    // sits. The table below is found the same way.
    auto* clear = output->findChild<QPushButton*>(QString::fromUtf8("m_btnRsrpRsrqRxOutputClear"));
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text(), "&Clear");
    EXPECT_FALSE(clear->icon().isNull());
    auto* table = output->findChild<QAbstractItemView*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_mainRsrp"));
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(clear->isEnabled());

    page.findChild<QAbstractButton*>(QString::fromUtf8("m_start"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page.State() == EState::Running; }, 10000));
    // Unlike the V1 page, whose Clear works during a run, this page disables it until the test has
    // stopped.
    EXPECT_FALSE(clear->isEnabled());
    quilsim::AdvanceClock(300);
    ASSERT_TRUE(QuilWaitFor([&] {
        page.Poll();
        return table->model()->rowCount() >= 3;
    }, 10000));
    page.findChild<QAbstractButton*>(QString::fromUtf8("m_stop"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page.State() == EState::Idle; }, 10000));
    ASSERT_TRUE(clear->isEnabled());
    // Remembered before the click, so the last check can show that only rows were removed and the
    // columns stayed.
    const int columns = table->model()->columnCount();
    clear->click();
    ASSERT_TRUE(QuilWaitFor([&] { return table->model()->rowCount() == 0; }, 10000));
    EXPECT_EQ(table->model()->columnCount(), columns);
}

// "V2" and "V3" share one page class and differ in profile and report function. The last row alone
// sets its own reset button and a table that starts with one row.
const SRsrpPageCase kPages[] = {
    {"ForcedV7", "lte-v7", [] { return new CLteRsrpRsrqRxForceDockWidgetV7; },
     "cmdIf_response_group1_memberProperty_RSRP0", "QuilCore_LTE_FetchMixRxReportV5"},
    {"V2", "lte-ca-v2", [] { return new CLteRsrpRsrqRxDockWidgetV2; }, "cmdIf_response_group1_memberProperty_RSRP0",
     "QuilCore_LTE_FetchMixRxReportV2"},
    {"V3", "lte-ca-v3", [] { return new CLteRsrpRsrqRxDockWidgetV2; }, "cmdIf_response_group1_memberProperty_RSRP0",
     "QuilCore_LTE_FetchMixRxReportV3"},
    {"V5", "lte-ca-v5", [] { return new CLteRsrpRsrqRxDockWidgetV5; }, "cmdIf_response_group1_memberProperty_RSRP0",
     "QuilCore_LTE_FetchMixRxReportV5"},
    {"V1", "lte-ca", [] { return new CLteRsrpRsrqRxDockWidgetV1; }, "cmdIf_response_group1_memberProperty_mainRsrp",
     "QuilCore_LTE_FetchMixRxReport"},
    {"V0", "lte-band", [] { return new CLteRsrpRsrqRxDockWidget; }, "cmdIf_response_group1_memberProperty_mainRsrp",
     "QuilCore_LTE_FetchMixRxReport", "m_btnRsrpRsrqRxResetCounter", 1},
};

// Names each run after its row instead of its index, so a failure reads as "V5" and reordering
// kPages does not rename tests.
INSTANTIATE_TEST_SUITE_P(Pages, LteRsrpRsrqPagesTest, ::testing::ValuesIn(kPages),
                         [](const ::testing::TestParamInfo<SRsrpPageCase>& info) { return std::string(info.param.name); });

}  // namespace
