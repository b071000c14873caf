// The GSM pages alone on a connected handset (AFC control, crystal AFC, AFC DAC sweep, continuous
// TX and RX, graphic GMSK ramp), offscreen: what each button starts, the status texts, the boxes,
// the buttons' states and what the page shows.
#include <chrono>
#include <functional>
#include <future>
#include <iterator>
#include <memory>
#include <optional>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Controller/CGsmBenchCore.h"
#include "Controller/CGsmCoreCmdBuilder.h"
#include "View/Afc/CGsmAfcDacSweepDockWidget.h"
#include "View/Afc/CGsmAfcDockWidget.h"
#include "View/Afc/CGsmCrystalAfcDockWidget.h"
#include "View/Tx/CGsmContTxDockWidget.h"
#include "View/Tx/CGsmMultiSlotTxDockWidget.h"
#include "View/Tx/CGsmTxLevelDockWidget.h"
#include "View/Rx/CGsmContRxDockWidget.h"
#include "View/Rx/CGsmPmDockWidget.h"
#include "View/Apc/CGsmApcDockWidget.h"
#include "View/Apc/CGsmGraphicRampPage.h"
#include "View/Apc/CGsmInterSlotRampDockWidget.h"
#include "framework/binding/WidgetBinderTable.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/HeldEdit.h"
#include <QTest>
#include "cores/CCoreItemSlot.h"
#include "cores/CGeneralCore.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/operations/CStartStopOperation.h"
#include "items/gsm/CGsmAfc.h"
#include "items/gsm/CGsmTxIQ.h"
#include "QuilSimControl.h"
#include "testsupport/PageFixture.h"
#include "testsupport/QuilTestPaths.h"
#include "framework/model/ValueKinds.h"
#include "items/common/CalItemHelpers.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

// A simulated GSM handset whose answers can be worked out by hand. Its frequency error is zero at
// DAC 4100 and falls by 2.5 Hz for each DAC step, so DAC 4000 reads (4100 - 4000) x 2.5 = 250,
// 4200 reads -250 and 4300 reads -500. Changing either number changes the expected texts of the
// AFC and sweep tests.
const char kGsmPagesTarget[] = "[Target]\nModems = 1\n[Modem0]\nRats = GSM\n"
                               "[GsmRfTest]\nAfcCenterDac = 4100\nAfcHzPerDac = 2.5\nAfcVariance = 64\n";
// With this section the AFC data is found in the GSM core's own CGsmAfc item, which is where the
// data test then looks for the written slope. The crystal test needs it too, because it sets the
// cap ID on that item directly.
const char kOwnAfcItem[] = "[Capability.MMRF]\nAfcVersion = none\n";

// Base of the page fixtures below. It opens one page at a time on a simulated handset, finds the
// page's widgets by the names their model paths give them, and turns a click into the list of
// status texts it caused. The derived fixtures add the selectors and tables of their own pages.
class GsmPagesTest : public PageFixture<CRadioBenchPage> {
protected:
    // The page made and bound on the pages' handset with these sections added.
    template <typename TPage>
    void Open(const std::string& sections)
    {
        // The old page goes before the caches are cleared and the next handset is connected, since
        // tests call Open several times in a loop and a page bound to the previous handset must
        // not outlive it. Faults are cleared as well, so one left by an earlier case cannot fail
        // the calls this page makes while it opens.
        m_page.reset();
        ResetCapabilityCaches();
        quilsim::ClearFaults();
        // The added sections follow the common target in one profile text, so a test may name a
        // section that is already there, as the latency tests do with GsmRfTest. The page is made
        // by a function because it has to be built after the handset is connected.
        OpenWith(kGsmPagesTarget + sections, [] { return new TPage; });
    }
    // Finds a child by object name and type; a widget of that name but of another class counts as
    // missing. EXPECT does not leave the method, so null is still returned after the name is
    // reported, and callers that use the result at once depend on the name and type being right.
    template <typename T>
    T* Widget(const QString& name)
    {
        T* widget = m_page->findChild<T*>(name);
        EXPECT_NE(widget, nullptr) << name.toStdString();
        return widget;
    }
    // Takes the first argument of each recorded signal, which is the status text, in the order
    // sent. The tests compare whole lists, so an extra or a repeated text fails them as much as a
    // missing one.
    static QStringList Texts(const QSignalSpy& status)
    {
        QStringList texts;
        for (const QList<QVariant>& s : status)
            texts << s.at(0).toString();
        return texts;
    }
    // Number box of a request value. A widget is named after its model path with underscores for
    // the dots, so "afc" gives cmdIf_request_group1_memberProperty_afc. Request boxes that are not
    // whole-number spin boxes have to be fetched through Widget with their own type.
    QSpinBox* Spin(const char* member)
    {
        return Widget<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member));
    }
    // Text of a measurement label in response group 2. The calculated AFC values are in response
    // group 1 and are fetched separately, so a member of that group is not found here.
    QString Shown(const char* member)
    {
        return Widget<QLabel>(QString::fromUtf8("cmdIf_response_group2_memberProperty_") + QLatin1String(member))->text();
    }
    // Clicks and waits until the page is idle again with a status text; the texts of the click.
    QStringList ClickAndWait(const char* name)
    {
        // The spy has to exist before the click, because a status text may be sent while click()
        // is still running and would otherwise be lost.
        QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
        Button(name)->click();
        // Both conditions are needed: a page that has not started yet is idle too, and a text may
        // come while the operation still runs. A timeout is reported with the button's name, and
        // the texts that did come are still returned for the caller's comparison.
        EXPECT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy() && status.count() > 0; }, 10000)) << name;
        return Texts(status);
    }
    // Waits for a status text; all texts sent until it came.
    QStringList WaitForStatus(QSignalSpy& status, const QString& text)
    {
        // Returns as soon as the text has come, even if the page is still at work, so the sweep
        // tests wait for IsSweeping to end before they look at buttons. The spy belongs to the
        // caller and keeps its older texts until the caller clears it.
        EXPECT_TRUE(QuilWaitFor([&] { return Texts(status).contains(text); }, 10000)) << text.toStdString();
        return Texts(status);
    }
    // The item belongs to the core, not to the page, so a test can read what a Write really stored
    // instead of trusting the boxes. The cast gives null when the slot holds an object of another
    // type.
    static CGsmAfc* GsmAfcItem()
    {
        return dynamic_cast<CGsmAfc*>(CGsmBenchCore::GetInstance()->GetItemSlot(QString::fromUtf8("CGsmAfc"))->GetObject());
    }
};

// Follows the two measurement columns of the AFC page: a new result takes column 1 and moves the
// previous one to column 2, and Calculate needs both. At the end a failed measurement must leave
// both columns as they were.
TEST_F(GsmPagesTest, TwoAfcTestsMoveTheFirstMeasurementAndCalculateGivesTheCrystalsDac)
{
    Open<CGsmAfcDockWidget>(kOwnAfcItem);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmAfcDockWidget"));
    // Calculate before any measurement: every value still reads "NA".
    {
        // The recorder lives in its own block, so the box of this expected failure is not counted
        // with the box of the failed measurement at the end of the test.
        CMessageBoxRecorder boxes;
        EXPECT_EQ(ClickAndWait("m_btnEvaluate"), QStringList({"Evaluate Afc failed."}));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Evaluate Afc failed."));
    }
    // 100 steps below the handset's centre DAC, so the error is (4100 - 4000) x 2.5 = 250. Column
    // 2 still reads "NA" after this first measurement.
    Spin("afc")->setValue(4000);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"AFC test finished."}));
    EXPECT_EQ(Shown("afcDac1"), QString::fromUtf8("4000"));
    EXPECT_EQ(Shown("freqError1"), QString::fromUtf8("250"));
    EXPECT_EQ(Shown("deviation1"), QString::fromUtf8("    1.000"));
    EXPECT_EQ(Shown("afcDac2"), QString::fromUtf8("NA"));
    // 100 steps above the centre gives -250, the opposite sign. Two different DACs are needed for
    // Calculate, since the slope is the change in error divided by the change in DAC.
    Spin("afc")->setValue(4200);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"AFC test finished."}));
    EXPECT_EQ(Shown("afcDac1"), QString::fromUtf8("4200"));
    EXPECT_EQ(Shown("freqError1"), QString::fromUtf8("-250"));
    EXPECT_EQ(Shown("afcDac2"), QString::fromUtf8("4000"));
    EXPECT_EQ(Shown("freqError2"), QString::fromUtf8("250"));
    EXPECT_EQ(Shown("fbDetection2"), QString::fromUtf8("1"));
    EXPECT_EQ(Shown("deviation2"), QString::fromUtf8("    1.000"));

    // The error falls by 500 over 200 DAC steps, which is 2.5 for each step, and the line crosses
    // zero at 4000 + 250 / 2.5 = 4100. The slope is kept as a whole-number inverse: 0.4 x 4096 =
    // 1638.4 becomes 1638, so the page shows 2.5006 and not 2.5.
    EXPECT_EQ(ClickAndWait("m_btnEvaluate"), QStringList({"Evaluate Afc successfully."}));
    auto* init = Widget<QSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_initAfcdac"));
    auto* slope = Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
    EXPECT_EQ(init->value(), 4100);
    // 4096 / round(0.4 x 4096), at the box's four decimals.
    EXPECT_EQ(slope->text(), QString::fromUtf8("2.5006"));

    // A failed measurement changes nothing shown and shows its box.
    CMessageBoxRecorder boxes;
    // Makes the measurement call itself fail. The shown columns must not move, because a shift to
    // column 2 before the answer is known would lose the older good result.
    InjectFaults("QuilCore_GSM_AfcTest=1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"AFC test failed."}));
    EXPECT_EQ(Shown("afcDac1"), QString::fromUtf8("4200"));
    EXPECT_EQ(Shown("afcDac2"), QString::fromUtf8("4000"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC test failed"));
    // Takes the planted fault away again, so that it does not reach the calls of whatever runs
    // next.
    InjectFaults("");
}

// One round through target and file for each place the AFC data can live. Before each read back or
// import the box is given a wrong value, so a value that only stayed in the box cannot pass for
// one that came back.
TEST_F(GsmPagesTest, AfcDataGoesToItsItemAndBackAndASlopeOfZeroIsRefused)
{
    // Both homes of the AFC data: the GSM core's item and the multi-RAT item.
    for (const char* sections : {kOwnAfcItem, ""}) {
        SCOPED_TRACE(sections);
        Open<CGsmAfcDockWidget>(sections);
        const bool mmrf = *sections == '\0';
        auto* init = Widget<QSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_initAfcdac"));
        auto* slope = Widget<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
        const QString file = TempPath(mmrf ? QString::fromUtf8("mmrf.ini") : QString::fromUtf8("afc.ini"));
        // The hook answers the file dialog without a person and refers to the local variable
        // "file". It therefore has to be replaced before this turn of the loop ends; the hook
        // found here is kept so it can be put back.
        const CFileDialogMan::DialogHook previous =
            CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return file; });
        EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
        init->setValue(4321);
        // The slope is kept as its inverse times 4096, so 2.0 becomes exactly 2048 and comes back
        // without rounding. That is why a tight tolerance can be used after the read.
        slope->setValue(2.0);
        EXPECT_EQ(ClickAndWait("m_btnDownloadToFlash"), QStringList({"Write data to target successfully."}));
        EXPECT_EQ(ClickAndWait("m_btnSaveToFile"), QStringList({"Export data to file successfully."}));
        EXPECT_TRUE(ReadText(file).contains(QString::fromUtf8("4321"))) << ReadText(file).toStdString();
        // A wrong value on purpose: only a read that really takes 4321 from the target can put it
        // back. The 2 set before the import does the same for the file.
        init->setValue(1);
        EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
        EXPECT_EQ(init->value(), 4321);
        EXPECT_NEAR(slope->value(), 2.0, 1e-9);
        init->setValue(2);
        EXPECT_EQ(ClickAndWait("m_btnLoadFromFile"), QStringList({"Import data from file successfully."}));
        EXPECT_EQ(init->value(), 4321);

        // A slope of 0: Write and Export refuse, nothing reaches the target or the file.
        QFile::remove(file);
        // A slope of 0 has no inverse to store, so neither the target nor the file may receive it.
        slope->setValue(0.0);
        // Differs from the 4321 stored before. If a refused Write stored the page after all, the
        // read further down would show 4000; a refused Export would show as a new file, since the
        // old one has just been removed.
        init->setValue(4000);
        for (const char* button : {"m_btnDownloadToFlash", "m_btnSaveToFile"}) {
            CMessageBoxRecorder boxes;
            const QString failed = QLatin1String(button) == QLatin1String("m_btnSaveToFile")
                                       ? QString::fromUtf8("Export data to file failed.")
                                       : QString::fromUtf8("Write data to target failed.");
            EXPECT_EQ(ClickAndWait(button), QStringList({failed}));
            ASSERT_EQ(boxes.Boxes().size(), 1);
            EXPECT_EQ(boxes.Boxes().at(0).m_title, failed);
        }
        // The file was removed before the refused Export, so its mere existence would mean that
        // something had been written.
        EXPECT_FALSE(QFile::exists(file));
        EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
        EXPECT_EQ(init->value(), 4321);
        // 4096 / 2.0 = 2048 is still the slope of the last accepted Write. The item is read
        // directly, in the place this handset keeps it, so the check does not depend on the page's
        // own conversion back.
        if (!mmrf)
            EXPECT_EQ(GsmAfcItem()->GetSlopeInv(), 2048);
        else
            EXPECT_EQ(CGeneralCore::GetInstance()->GetMmrfAfcItem().GetSlopeInv(), 2048);

        // A cancelled file choice warns and starts nothing.
        CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest&) { return QString(); });
        // An empty path is what the page gets when the person cancels the dialog. Both file
        // buttons are tried because each has its own box title.
        for (const auto& [button, title] : {std::pair<const char*, const char*>{"m_btnLoadFromFile", "Open file"},
                                            {"m_btnSaveToFile", "Save file"}}) {
            CMessageBoxRecorder boxes;
            // The button is clicked directly instead of through ClickAndWait, which waits for a
            // status text. The busy signal must not come even once, since it would mean that an
            // operation had been started without a file.
            QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
            Button(button)->click();
            ASSERT_EQ(boxes.Boxes().size(), 1) << button;
            EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(title));
            EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Please choose the Cal/Ini file..."));
            EXPECT_EQ(busy.count(), 0);
            EXPECT_TRUE(Button("m_start")->isEnabled());
        }
        CFileDialogMan::SetDialogHook(previous);
        // The page goes at the end of each turn, while its handset is still the connected one.
        m_page.reset();
    }
}

// The crystal test keeps running on the handset after its start has been answered, and the cap ID
// may be read, edited and written meanwhile. The request's label copies the data box, so the test
// checks both after a read and after an edit.
TEST_F(GsmPagesTest, CrystalAfcTestRunsUntilStopAndTheCapIdTravelsWithItsMirror)
{
    Open<CGsmCrystalAfcDockWidget>(kOwnAfcItem);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmCrystalAfcDockWidget"));
    auto* capId = Widget<QSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_capId"));
    auto* mirror = Widget<QLabel>(QString::fromUtf8("cmdIf_request_group1_memberProperty_capId"));
    EXPECT_FALSE(Button("m_stop")->isEnabled());

    // Forgets the calls made while the page was opened, so the single band selection counted below
    // belongs to this Start.
    quilsim::ClearJournal();
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Crystal AFC test start..."}));
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    EXPECT_TRUE(Button("m_btnUploadFromFlash")->isEnabled());
    EXPECT_EQ(CountOf("QuilCore_GSM_SetBandSelection"), 1);

    // A read while the test runs; the label mirrors the data's cap ID.
    GsmAfcItem()->SetCapId(0);
    // The page is idle again after the start's answer although the test runs, so a read is
    // accepted. Item and label are compared with each other and not with a number, because the
    // handset's own cap ID is not fixed by the test.
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
    EXPECT_EQ(mirror->text(), capId->text());
    // The label has to follow the edit at once, without any transfer, since it is compared before
    // the Write is clicked.
    capId->setValue(42);
    EXPECT_EQ(mirror->text(), QString::fromUtf8("42"));
    EXPECT_EQ(ClickAndWait("m_btnDownloadToFlash"), QStringList({"Write data to target successfully."}));
    EXPECT_EQ(ClickAndWait("m_stop"), QStringList({"Crystal AFC test stop."}));
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    // Overwrites the box so that the 42 after the next read can only be the one written while the
    // test was running. The label must follow the read too.
    capId->setValue(3);
    EXPECT_EQ(ClickAndWait("m_btnUploadFromFlash"), QStringList({"Read data from target successfully."}));
    EXPECT_EQ(capId->value(), 42);
    EXPECT_EQ(mirror->text(), QString::fromUtf8("42"));

    // A failed start: Start back, Stop off, the box without the full stop.
    CMessageBoxRecorder boxes;
    // The band selection is part of the start, so its failure fails the whole start. The buttons
    // must then return to the state before the click, or the person could neither start again nor
    // know that nothing runs.
    InjectFaults("QuilCore_GSM_SetBandSelection=1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Crystal AFC test start failed."}));
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Crystal AFC test start failed"));
    InjectFaults("");
}

// A sweep measures one DAC after the other and adds a table row for each. The log is written from
// the table, so its line count follows the rows: four header lines, then one line for each
// measured DAC.
TEST_F(GsmPagesTest, TheSweepShowsEachStepAndItsLogHoldsTheTable)
{
    Open<CGsmAfcDacSweepDockWidget>("");
    // The cast holds because Open has just made a page of this class. The pointer is needed for
    // IsSweeping, which the base page does not offer through m_page.
    auto* page = static_cast<CGsmAfcDacSweepDockWidget*>(m_page.get());
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmAfcDacSweepDockWidget"));
    const QString log = TempPath(QString::fromUtf8("sweep.log"));
    const CFileDialogMan::DialogHook previous =
        CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return log; });
    // An empty table: the four header lines.
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile").last(), QString::fromUtf8("Save the result to file successfully."));
    EXPECT_EQ(ReadText(log).count(QLatin1Char('\n')), 4) << ReadText(log).toStdString();
    EXPECT_TRUE(ReadText(log).startsWith(QString::fromUtf8("Band = GSM900, ARFCN = ")));

    Spin("minAfc")->setValue(4100);
    Spin("maxAfc")->setValue(4300);
    Spin("stepAfc")->setValue(100);
    // One spy serves the three sweeps of this test; it is cleared before each later one so that a
    // wait sees only the texts of its own click.
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    Button("m_start")->click();
    const QStringList texts = WaitForStatus(status, QString::fromUtf8("Finish all AFC DAC sweep testing."));
    // 4100, 4200 and 4300 are three DACs and give four texts: the start, one notice after each of
    // the first two with the DAC that follows, and the closing text, which takes the place of a
    // notice for 4300.
    EXPECT_EQ(texts, QStringList({"Start sweep the AFC DAC. First DAC: 4100. Keep testing...",
                                  "Finish DAC: 4100, Next DAC: 4200. Keep testing...",
                                  "Finish DAC: 4200, Next DAC: 4300. Keep testing...",
                                  "Finish all AFC DAC sweep testing."}));
    // The closing text may arrive before the page has left its sweeping state, so the buttons are
    // looked at only after this second wait.
    QuilWaitFor([&] { return !page->IsSweeping(); }, 10000);
    auto* table = Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_afcDac"));
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile").last(), QString::fromUtf8("Save the result to file successfully."));
    const QString text = ReadText(log);
    EXPECT_EQ(text.count(QLatin1Char('\n')), 7);
    // 4100 is the handset's centre, so its error is 0; 4300 below is 200 steps above it and reads
    // -200 x 2.5 = -500. The padding is compared too, because the log is a table in fixed columns.
    EXPECT_TRUE(text.contains(QString::fromUtf8("\n  4100              0               1.000            1  \n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("\n  4300           -500               1.000            1  \n")))
        << text.toStdString();

    // Maximum below minimum: refused before any device call, no row added.
    {
        // 4000 lies below the minimum of 4100, which is still set. The three rows of the first
        // sweep have to stay: a refused sweep neither clears the table nor adds to it.
        CMessageBoxRecorder boxes;
        Spin("maxAfc")->setValue(4000);
        status.clear();
        Button("m_start")->click();
        WaitForStatus(status, QString::fromUtf8("AFC DAC sweep failed."));
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC DAC sweep failed"));
        EXPECT_EQ(table->rowCount(), 3);
    }
    // A second sweep appends below the first; the log holds both.
    Spin("maxAfc")->setValue(4100);
    // Minimum and maximum are both 4100 now, so exactly one DAC is measured and the table grows
    // from three rows to four.
    status.clear();
    Button("m_start")->click();
    WaitForStatus(status, QString::fromUtf8("Finish all AFC DAC sweep testing."));
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 10000));
    EXPECT_EQ(table->rowCount(), 4);
    EXPECT_EQ(ClickAndWait("m_btnSaveToFile").last(), QString::fromUtf8("Save the result to file successfully."));
    // Four header lines and four rows. The file is written anew, since adding to the old one would
    // have given more lines.
    EXPECT_EQ(ReadText(log).count(QLatin1Char('\n')), 8);

    // The hook refers to the local "log" and must be gone before the test returns.
    CFileDialogMan::SetDialogHook(previous);
}

// A Stop takes effect between two measurements: the one in progress is finished, and the closing
// text names the DAC that was not reached. Start stays off until the sweep has really ended.
TEST_F(GsmPagesTest, AStopEndsTheSweepBeforeItsNextDacAndStartWaitsForItsAnswer)
{
    Open<CGsmAfcDacSweepDockWidget>("[GsmRfTest]\nLatencyMs = 20\n");
    auto* page = static_cast<CGsmAfcDacSweepDockWidget*>(m_page.get());
    // 0 to 8000 in steps of 1 is 8001 DACs, so with the added latency the sweep is still far from
    // its end when Stop is clicked.
    Spin("minAfc")->setValue(0);
    Spin("maxAfc")->setValue(8000);
    Spin("stepAfc")->setValue(1);
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    Button("m_start")->click();
    // Stop is waited for because clicking a disabled button does nothing, and the sweep would then
    // run on.
    ASSERT_TRUE(QuilWaitFor([&] { return Button("m_stop")->isEnabled(); }, 10000));
    Button("m_stop")->click();
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    EXPECT_TRUE(Button("m_btnSaveToFile")->isEnabled());
    // The sweep may already have ended between the click and this line, in which case Start is
    // rightly on again. The state is therefore checked only while the page still says it is
    // sweeping.
    if (page->IsSweeping())
        EXPECT_FALSE(Button("m_start")->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 10000));
    // Which DAC comes next depends on how far the sweep got, so only the text before and after the
    // number is compared.
    const QString last = status.last().at(0).toString();
    EXPECT_TRUE(last.startsWith(QString::fromUtf8("Flow is terminated by user. AFC DAC("))) << last.toStdString();
    EXPECT_TRUE(last.endsWith(QString::fromUtf8(") is NOT executed yet."))) << last.toStdString();
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());
}

// A second sweep goes below the first with every point the handset measured, whether the
// handset answers faster than the window takes the answers (its start notice and first point
// taken in one turn: the handset holds the second point until the window has taken them) or
// slowly.
TEST_F(GsmPagesTest, ASecondSweepKeepsEveryPointHoweverFastTheHandsetAnswers)
{
    // The two speeds reach the same result by different paths. In the held case the start notice
    // and the first point are forced into one turn of the event loop; in the slow one they come
    // apart by themselves.
    struct SCase {
        const char* name;
        const char* latencyMs;
        bool heldInOneTurn;
    };
    const SCase cases[] = {{"fast", "0", true}, {"slow", "30", false}};
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        Open<CGsmAfcDacSweepDockWidget>(std::string("[GsmRfTest]\nLatencyMs = ") + c.latencyMs + "\n");
        auto* page = static_cast<CGsmAfcDacSweepDockWidget*>(m_page.get());
        auto* table = Widget<QTableWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_afcDac"));
        // Reads the DAC column from top to bottom, so the comparison covers the order of the rows
        // as well as their number.
        const auto dacs = [table] {
            QStringList shown;
            for (int row = 0; row < table->rowCount(); ++row)
                shown << binding::TableCellText(table, row, 0);
            return shown;
        };
        // Only fills the three boxes; the click stays with the caller, because the second sweep
        // must have its hold in place before it starts.
        const auto sweep = [&](int min, int max, int step) {
            Spin("minAfc")->setValue(min);
            Spin("maxAfc")->setValue(max);
            Spin("stepAfc")->setValue(step);
        };
        // A sweep of one DAC leaves a single row, 4050. The second sweep must keep it at the top,
        // which tells adding below from starting a new table.
        sweep(4050, 4050, 1);
        Button("m_start")->click();
        ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
        ASSERT_EQ(dacs(), QStringList({"4050"}));

        sweep(4100, 4300, 100);
        // Drops the call of the first sweep, so the count at the end is that of the second sweep
        // alone: 4100, 4200 and 4300.
        quilsim::ClearJournal();
        // Two signals between the test and the handset's call: "held" tells the test that the
        // second measurement has been reached, and "release" lets that measurement go on.
        std::promise<void> held;
        std::promise<void> release;
        // A shared future can be copied into the callback, which a plain one cannot. The callback
        // so has its own handle on the release.
        std::shared_future<void> released = release.get_future().share();
        if (c.heldInOneTurn)
            ASSERT_TRUE(quilsim::AtCall("QuilCore_GSM_AfcTest", 2, quilsim::ECallMoment::Before, [&held, released] {
                // A promise takes its value once, which fits a callback tied to one numbered call.
                // The wait that follows keeps the second point back while the window deals with
                // the first.
                held.set_value();
                released.wait();
            }));
        Button("m_start")->click();
        if (c.heldInOneTurn) {
            // The notice and the first point wait as one event: the window takes them together.
            const bool reached = held.get_future().wait_for(std::chrono::seconds(20)) == std::future_status::ready;
            // The events are handled only when the hold was really reached. At that moment the
            // first measurement is answered and the second has not run, so what the window handles
            // now ends with the first point.
            if (reached)
                QCoreApplication::processEvents();
            // The release comes before the ASSERT and whatever "reached" says. If the test left
            // first, the handset's call could wait for ever and the page could not finish its
            // work.
            release.set_value();
            ASSERT_TRUE(reached);
            // After this one turn the table must hold the old row and the first new point. A page
            // that set up its table for the new sweep after taking the point would have lost 4100
            // here.
            EXPECT_EQ(dacs(), QStringList({"4050", "4100"}));
        }
        ASSERT_TRUE(QuilWaitFor([&] { return !page->IsSweeping(); }, 20000));
        EXPECT_EQ(dacs(), QStringList({"4050", "4100", "4200", "4300"}));
        // Three calls for three rows: no point was measured twice to make up for a lost one.
        EXPECT_EQ(CountOf("QuilCore_GSM_AfcTest"), 3);
    }
}

}  // namespace

namespace {

// The transmission runs until Stop, so Start and Stop swap their states on the start's answer and
// swap back on the stop's. The pattern box is usable only with the burst type "Pattern".
TEST_F(GsmPagesTest, ContinuousTxStartsAndStopsWithItsTexts)
{
    Open<CGsmContTxDockWidget>("");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmContTxDockWidget"));
    auto* burst = Widget<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_burstType"));
    EXPECT_FALSE(Spin("pattern")->isEnabled());
    burst->setCurrentText(QString::fromUtf8("Pattern"));
    EXPECT_TRUE(Spin("pattern")->isEnabled());
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Cont Tx start..."}));
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    EXPECT_EQ(CountOf("QUIL_Rf_CONTINUE_TX_Ex2"), 1);
    EXPECT_EQ(ClickAndWait("m_stop"), QStringList({"Cont Tx stop."}));
    EXPECT_TRUE(Button("m_start")->isEnabled());

    CMessageBoxRecorder boxes;
    // Fails the transmit command itself. The status text ends in dots while the box title does
    // not, so the two are compared separately.
    InjectFaults("QUIL_Rf_CONTINUE_TX_Ex2=1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Cont Tx start failed..."}));
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Cont Tx start failed"));
    InjectFaults("");
}

// The handset's continuous-TX command is asked once: the page's model and every later Start take
// that answer, on a handset with the newer command and on one with only the older.
TEST_F(GsmPagesTest, ContinuousTxAsksTheHandsetsCommandOnce)
{
    // One handset for each of the two continuous-TX commands. The command column is the one each
    // Start must use there.
    const struct {
        const char* profile;
        const char* command;
        int olderQueries;  // queries of the older command: asked only where the newer is missing
    } cases[] = {{"gsm-rf", "QUIL_Rf_CONTINUE_TX_Ex2", 0}, {"gsm-rf-older", "QUIL_Rf_CONTINUE_TX_Ex", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.profile);
        // The same steps as Open, written out because this test connects a whole example profile
        // and has to clear the journal between the connection and the page.
        m_page.reset();
        ResetCapabilityCaches();
        quilsim::ClearFaults();
        UseProfile(ProfileText(c.profile));
        // Cleared after the handset is connected and before the page is made: the page's model
        // asks for the command while it is built, and that question must be in the count.
        quilsim::ClearJournal();
        ShowPage([] { return new CGsmContTxDockWidget; });
        // Two runs show that the answer is kept. Asking again on each Start would raise the query
        // count above one, while the command itself must be sent twice.
        for (int run = 0; run < 2; ++run) {
            EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Cont Tx start..."}));
            EXPECT_EQ(ClickAndWait("m_stop"), QStringList({"Cont Tx stop."}));
        }
        EXPECT_EQ(CountOf(c.command), 2);
        EXPECT_EQ(CountOf("QuilCore_IsFunctionSupported", "name=QUIL_Rf_CONTINUE_TX_Ex2"), 1);
        // The older command's name is the beginning of the newer one's, so an expected 0 on the
        // first handset relies on CountOf not taking a query for "Ex2" as one for "Ex".
        EXPECT_EQ(CountOf("QuilCore_IsFunctionSupported", "name=QUIL_Rf_CONTINUE_TX_Ex"), c.olderQueries);
    }
}

}  // namespace

namespace {

// Adds the lists and rollback boxes of the transmit pages. Its FocusAndChoose changes a selection
// in the way a person does, which matters on pages that hold edits for each band.
class GsmTxPagesTest : public GsmPagesTest {
protected:
    QComboBox* Combo(const QString& name) { return Widget<QComboBox>(name); }
    QComboBox* Request(const char* member)
    {
        return Combo(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member));
    }
    // The rollbacks are data read from the target, so their boxes are under the response, unlike
    // the band and burst lists, which are under the request.
    QSpinBox* Rollback(const char* member)
    {
        return Widget<QSpinBox>(QString::fromUtf8("cmdIf_response_group1_memberProperty_") + QLatin1String(member));
    }
    // The focus event comes first because the page takes the current edits into its data when a
    // selector gets the focus. With setCurrentText alone the selection would move before the edits
    // had been kept. The event is handled before sendEvent returns, so the order is certain.
    void FocusAndChoose(QComboBox* selector, const QString& text)
    {
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentText(text);
    }
};

// The page sends GMSK as a normal burst and EPSK as one slot of the multi-slot command. The
// temperature can be fetched while either runs, and the fetch must not disturb the Start and Stop
// buttons.
TEST_F(GsmTxPagesTest, TxLevelFollowsTheModulationAndFetchesTheTemperatureWhileTransmitting)
{
    // The reading the fetch must show later. Before the first fetch the label says "N/A", so 1800
    // can only come from the handset.
    Open<CGsmTxLevelDockWidget>("[Tadc]\nReading = 1800\n");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmTxLevelDockWidget"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("TX Level"));
    auto* value = Widget<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_tempSensorValue"));
    EXPECT_EQ(value->text(), QString::fromUtf8("N/A"));
    // The modulation decides the burst types and whether TA and the code scheme are usable; the
    // pattern only with "Pattern" (shown in base 2).
    const struct {
        // The order matters: GMSK comes last, so the loop leaves the page with a GMSK burst type,
        // for which the pattern box is off.
        const char* modulation;
        int bursts;
        bool epskFields;
    } modulations[] = {{"EPSK", 8, true}, {"GMSK", 3, false}};
    for (const auto& m : modulations) {
        SCOPED_TRACE(m.modulation);
        Request("modulation")->setCurrentText(QLatin1String(m.modulation));
        EXPECT_EQ(Request("burstType")->count(), m.bursts);
        EXPECT_EQ(Spin("ta")->isEnabled(), m.epskFields);
        EXPECT_EQ(Request("codeScheme")->isEnabled(), m.epskFields);
    }
    EXPECT_FALSE(Spin("pattern")->isEnabled());
    // The box shows its number in base 2: these fifteen digits are 21845. A test or script that
    // reads the text must not take it for a decimal number.
    EXPECT_EQ(Spin("pattern")->text(), QString::fromUtf8("101010101010101"));
    Request("modulation")->setCurrentText(QString::fromUtf8("EPSK"));
    Request("burstType")->setCurrentText(QString::fromUtf8("Pattern"));
    EXPECT_TRUE(Spin("pattern")->isEnabled());
    Request("modulation")->setCurrentText(QString::fromUtf8("GMSK"));

    // GMSK is a normal burst; the fetch runs beside it and leaves Start and Stop as they are.
    quilsim::ClearJournal();
    // GMSK was chosen again just above, so this Start must use the normal burst call.
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Tx Level start..."}));
    EXPECT_EQ(CountOf("QuilCore_GSM_NormalTx"), 1);
    // Two texts for one click, one at the start of the fetch and one at its end. The transmission
    // is already running, and its Start stays off and its Stop on throughout.
    EXPECT_EQ(ClickAndWait("m_btnFetch"),
              QStringList({"Fetch temperature sensor value...", "Fetch temperature sensor value successfully"}));
    EXPECT_EQ(value->text(), QString::fromUtf8("1800"));
    EXPECT_TRUE(WasCalledWith("QUIL_MISC_GetADCMeasureSum_r", "req=0300e803"));
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Button("m_stop")->isEnabled());

    // A failed read keeps the value shown.
    CMessageBoxRecorder boxes;
    // The old 1800 has to stay on a failed read, since an empty or zero label could be taken for a
    // measured value. The fetch button is on again afterwards, so the person can repeat it.
    InjectFaults("QUIL_MISC_GetADCMeasureSum_r=1");
    EXPECT_EQ(ClickAndWait("m_btnFetch"),
              QStringList({"Fetch temperature sensor value...", "Fetch temperature sensor value failed."}));
    EXPECT_EQ(value->text(), QString::fromUtf8("1800"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Fetch temperature sensor value failed."));
    EXPECT_TRUE(Button("m_btnFetch")->isEnabled());
    InjectFaults("");
    EXPECT_EQ(ClickAndWait("m_stop"), QStringList({"Tx Level stop."}));

    // EPSK goes as one slot of the multi-slot transmission.
    Request("modulation")->setCurrentText(QString::fromUtf8("EPSK"));
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Tx Level start..."}));
    // The journal has not been cleared since before the GMSK start, so a count of one also shows
    // that GMSK did not use the multi-slot command.
    EXPECT_EQ(CountOf("QUIL_Rf_MultiSlot_TX_Ex_r"), 1);
    EXPECT_EQ(ClickAndWait("m_stop"), QStringList({"Tx Level stop."}));
}

// On a handset without EPSK both transmit pages must hide what only EPSK uses and keep the rest.
// Hidden is checked with isHidden, which looks at the widget's own state and does not depend on
// the window being shown.
TEST_F(GsmTxPagesTest, WithoutEpskTheTxPagesHideTheEpskSettings)
{
    // The feature list leaves EPSK out and keeps the others the pages use, so what disappears is
    // due to that one feature.
    const std::string gprs = "[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl, InterslotRamp, Tadc\n";
    Open<CGsmTxLevelDockWidget>(gprs);
    for (const char* member : {"modulation", "pattern", "ta", "codeScheme"})
        EXPECT_TRUE(Widget<QWidget>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member))->isHidden())
            << member;
    EXPECT_FALSE(Request("burstType")->isHidden());

    Open<CGsmMultiSlotTxDockWidget>(gprs);
    EXPECT_EQ(Widget<QLabel>(QString::fromUtf8("cmdIf_request_group1_memberProperty_capDescrip"))->text(),
              QString::fromUtf8("GPRS mobile"));
    EXPECT_EQ(Request("burstType")->count(), 3);
    EXPECT_TRUE(Rollback("2tRollbackEpsk")->isHidden());
    // The caption is a widget of its own. If only the box were hidden, its text would stay behind
    // on the page.
    EXPECT_TRUE(Widget<QWidget>(QString::fromUtf8("cmdIf_response_group1_memberProperty_2tRollbackEpsk_caption"))->isHidden());
    EXPECT_FALSE(Rollback("2tRollbackGmsk")->isHidden());
    EXPECT_TRUE(Widget<QWidget>(QString::fromUtf8("cmdIf_request_group3_memberProperty_tsCodeScheme0_caption"))->isHidden());
}

// A start sends the GMSK rollbacks, then the EPSK rollbacks, then the transmission, so the handset
// has its power limits before it transmits. A failure ends the sequence at the call that failed.
TEST_F(GsmTxPagesTest, MultiSlotTxSendsTheRollbacksFirstAndAFailedOneSendsNothingMore)
{
    Open<CGsmMultiSlotTxDockWidget>("");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmMultiSlotTxDockWidget"));
    EXPECT_EQ(Widget<QLabel>(QString::fromUtf8("cmdIf_request_group1_memberProperty_capDescrip"))->text(),
              QString::fromUtf8("EDGE mobile (EPSK TX support)"));
    // Slot 1 is switched on and given its own code scheme, so the request differs from that of a
    // fresh page.
    Widget<QCheckBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_tsMask1"))->setChecked(true);
    auto* scheme1 = Combo(QString::fromUtf8("cmdIf_request_group3_memberProperty_tsCodeScheme1"));
    EXPECT_EQ(scheme1->count(), 15);
    scheme1->setCurrentText(QString::fromUtf8("MCS5"));
    // Serves as both the filter and the expected result: CallsAmong picks these names from the
    // journal, and the order found must be the order listed here.
    const std::vector<std::string> order = {"QUIL_Rf_SetGmskTxPowerRollback_r", "QUIL_Rf_SetEpskTxPowerRollback_r",
                                            "QUIL_Rf_MultiSlot_TX_Ex_r"};
    quilsim::ClearJournal();
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Multi-Slot TX start..."}));
    EXPECT_EQ(CallsAmong(order), order);
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    EXPECT_TRUE(Button("m_btnUpload")->isEnabled());
    EXPECT_EQ(ClickAndWait("m_stop"), QStringList({"Multi-Slot TX stop."}));

    CMessageBoxRecorder boxes;
    quilsim::ClearJournal();
    InjectFaults("QUIL_Rf_SetGmskTxPowerRollback_r=1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Multi-Slot TX start failed."}));
    // The failed call is in the journal as well, which is why the expected list has its name and
    // not nothing. Neither the EPSK rollbacks nor the transmission may follow it.
    EXPECT_EQ(CallsAmong(order), std::vector<std::string>({order[0]}));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Multi-Slot TX start failed"));
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    InjectFaults("");
}

// The rollback table holds values for each band, while the page shows one band at a time. Edits
// must survive a change of band, and one Write must carry the edits of both bands.
TEST_F(GsmTxPagesTest, RollbackEditsStayWithTheirBandAndGoToTheTargetTogether)
{
    Open<CGsmMultiSlotTxDockWidget>("");
    auto* band = Request("band");
    ASSERT_EQ(band->currentText(), QString::fromUtf8("GSM900"));
    // The band stays with the data while a transfer runs.
    Button("m_btnUpload")->click();
    // Checked directly after the click, before waiting: the band has to be locked as soon as the
    // transfer starts. If it could change meanwhile, the data read could end up shown under the
    // wrong band.
    EXPECT_FALSE(band->isEnabled());
    ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
    EXPECT_TRUE(band->isEnabled());
    Rollback("2tRollbackGmsk")->setValue(8);
    FocusAndChoose(band, QString::fromUtf8("DCS1800"));
    // DCS1800 shows its own 0 and not the 8 just typed for GSM900. The EPSK value 16 set next is
    // the mirror case, checked when GSM900 is chosen again.
    EXPECT_EQ(Rollback("2tRollbackGmsk")->value(), 0);
    Rollback("3tRollbackEpsk")->setValue(16);
    FocusAndChoose(band, QString::fromUtf8("GSM900"));
    EXPECT_EQ(Rollback("2tRollbackGmsk")->value(), 8);
    EXPECT_EQ(Rollback("3tRollbackEpsk")->value(), 0);
    EXPECT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target successfully."}));

    // A read replaces every band's table with the target's: both edits come back.
    Rollback("2tRollbackGmsk")->setValue(1);
    // The 1 typed just before was never written, so the read must replace it with the 8 the target
    // holds.
    EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
    EXPECT_EQ(Rollback("2tRollbackGmsk")->value(), 8);
    FocusAndChoose(band, QString::fromUtf8("DCS1800"));
    // This value was typed under DCS1800 and written while GSM900 was shown, so it comes back only
    // if the Write sent the other band too.
    EXPECT_EQ(Rollback("3tRollbackEpsk")->value(), 16);

    CMessageBoxRecorder boxes;
    // Here the failure is placed in the handset's storage, below the page's own commands, and must
    // still reach the status line and the box.
    InjectFaults("QuilCore_NVRAM_Write_r=1");
    EXPECT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target failed."}));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Write data to target failed"));
    InjectFaults("");
}

}  // namespace

namespace {

// Fixture of the GMSK and EPSK profile pages. It can open them on a whole example profile as well
// as on added sections, and it gives access to the ramp table, the battery boxes and the TX item
// behind them.
class GsmApcPageTest : public GsmPagesTest {
protected:
    // The GMSK or EPSK profile page opened anew on the example handset, with fresh caches and no
    // faults planted.
    void OpenApcPage(const QByteArray& profile, bool epsk)
    {
        // Same order as in Open: page, caches, faults, then the connection. The two branches
        // differ only in the page class.
        m_page.reset();
        ResetCapabilityCaches();
        quilsim::ClearFaults();
        if (epsk)
            OpenWith(ProfileText(profile.constData()), [] { return new CGsmEpskApcDockWidget; });
        else
            OpenWith(ProfileText(profile.constData()), [] { return new CGsmGmskApcDockWidget; });
    }
    // One table holds both ramps, although its name says rampUp: row 0 is the ramp-up and row 1
    // the ramp-down, as the shift buttons show.
    QTableWidget* Ramps() { return Widget<QTableWidget>(QString::fromUtf8("calDataIf_data_group3_memberProperty_rampUp")); }
    QComboBox* Selector(const char* member)
    {
        return Widget<QComboBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") + QLatin1String(member));
    }
    // The group picks the form: on the GMSK page 5 is the one with two thresholds of a kind and 6
    // the one with four. Both exist in the page, so a box can be found even when its form is
    // hidden.
    QDoubleSpinBox* Battery(int group, const char* member)
    {
        return Widget<QDoubleSpinBox>(QString::fromUtf8("calDataIf_data_group%1_memberProperty_").arg(group) + QLatin1String(member));
    }
    // One ramp as the texts of its 16 points, ready to compare with a list of expected texts.
    QStringList Row(int row)
    {
        QStringList cells;
        for (int k = 0; k < 16; ++k)
            cells << binding::TableCellText(Ramps(), row, k);
        return cells;
    }
    // The focus event makes the page keep the edits of the band and PCL shown before the selection
    // moves to another one.
    void Choose(QComboBox* selector, const QString& text)
    {
        QFocusEvent focus(QEvent::FocusIn);
        QApplication::sendEvent(selector, &focus);
        selector->setCurrentText(text);
    }
    // The item behind the battery form. It is read directly to see the units that are stored,
    // which the page has already converted back in its boxes.
    static CGsmTxIQ* TxIq()
    {
        return dynamic_cast<CGsmTxIQ*>(CGsmBenchCore::GetInstance()->GetItemSlot(QString::fromUtf8("CGsmTxIQ"))->GetObject());
    }
};

// With this capability the GMSK page shows the form with two thresholds of a kind and the 3 x 3
// table.
const char kTwoLevelBattery[] = "[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl, TxIq, "
                                "ApcExtension, InterslotRamp, EPSK, ApcPacked\n";

// The pages show one band and PCL of a larger set of data. The first half checks the shift
// buttons, the second that an edit stays with the band and PCL it was made for and does not appear
// under another.
TEST_F(GsmApcPageTest, ShiftsMoveOneRampRowAndEditsStayWithTheirBandAndPcl)
{
    for (const bool epsk : {false, true}) {
        SCOPED_TRACE(epsk ? "EPSK" : "GMSK");
        if (epsk)
            Open<CGsmEpskApcDockWidget>("");
        else
            Open<CGsmGmskApcDockWidget>("");
        EXPECT_EQ(m_page->objectName(), epsk ? QString::fromUtf8("CGsmEpskApcDockWidget") : QString::fromUtf8("CGsmGmskApcDockWidget"));
        EXPECT_EQ(m_page->windowTitle(), epsk ? QString::fromUtf8("EPSK Profile") : QString::fromUtf8("GMSK Profile"));
        ASSERT_EQ(Ramps()->rowCount(), 2);
        ASSERT_EQ(Ramps()->columnCount(), 16);
        // Row 0 reads 0 ... 15: << gives 1 ... 15, 15; >> gives 0, 0, 1 ... 14; the ramp-down
        // buttons leave row 0 alone.
        const struct {
            const char* button;
            int row;
            // Gives the expected value at a position, counting on the row having held its own
            // positions 0 to 15 before the click. The end value is repeated, not wrapped round.
            std::function<int(int)> expected;
        } shifts[] = {{"m_rampUpShiftL", 0, [](int k) { return std::min(k + 1, 15); }},
                      {"m_rampUpShiftR", 0, [](int k) { return std::max(k - 1, 0); }},
                      {"m_rampDownShiftL", 0, [](int k) { return k; }},
                      {"m_rampDownShiftL", 1, [](int k) { return std::min(k + 1, 15); }},
                      {"m_rampDownShiftR", 1, [](int k) { return std::max(k - 1, 0); }}};
        for (const auto& shift : shifts) {
            SCOPED_TRACE(shift.button);
            // Both rows are filled again before each button, so a shift does not build on the one
            // before, and a button that moves the wrong row shows.
            for (int row = 0; row < 2; ++row)
                for (int k = 0; k < 16; ++k)
                    binding::SetTableCellValue(Ramps(), row, k, QString::number(k));
            Widget<QAbstractButton>(QLatin1String(shift.button))->click();
            QStringList expected;
            for (int k = 0; k < 16; ++k)
                expected << QString::number(shift.expected(k));
            EXPECT_EQ(Row(shift.row), expected);
        }

        // GSM900 -> DCS1800 -> GSM900: the PCL list, the labels and PCL DAC 1 follow the band;
        // each band's and PCL's edits come back.
        auto* band = Selector("band");
        auto* pcl = Selector("pclIdx");
        auto* lpcl1 = Widget<QLabel>(QString::fromUtf8("calDataIf_config_group2_memberProperty_lpcl1"));
        auto* lpcl16 = Widget<QLabel>(QString::fromUtf8("calDataIf_config_group2_memberProperty_lpcl16"));
        QWidget* dac1 = Widget<QWidget>(QString::fromUtf8("calDataIf_data_group2_memberProperty_pclDac1"));
        ASSERT_EQ(band->currentText(), QString::fromUtf8("GSM900"));
        // GSM900 has 15 levels for 16 places. The last is labelled 19, so the levels 5 to 19 fill
        // places 2 to 16, while place 1 has none: its label reads "N/A" and its DAC box is off.
        // DCS1800 uses all 16, from 0 to 15.
        EXPECT_EQ(pcl->count(), 15);
        EXPECT_FALSE(dac1->isEnabled());
        binding::SetTableCellValue(Ramps(), 0, 3, QString::fromUtf8("99"));
        Choose(band, QString::fromUtf8("DCS1800"));
        EXPECT_EQ(pcl->count(), 16);
        EXPECT_EQ(pcl->itemText(0), QString::fromUtf8("15"));
        EXPECT_EQ(lpcl1->text(), QString::fromUtf8("0"));
        EXPECT_EQ(lpcl16->text(), QString::fromUtf8("15"));
        EXPECT_TRUE(dac1->isEnabled());
        binding::SetTableCellValue(Ramps(), 1, 5, QString::fromUtf8("44"));
        // PCL 12 must show its own 0 in the cell that was just set to 44 for PCL 15. Choosing 15
        // again must bring the 44 back.
        Choose(pcl, QString::fromUtf8("12"));
        EXPECT_EQ(binding::TableCellText(Ramps(), 1, 5), QString::fromUtf8("0"));
        Choose(pcl, QString::fromUtf8("15"));
        EXPECT_EQ(binding::TableCellText(Ramps(), 1, 5), QString::fromUtf8("44"));
        Choose(band, QString::fromUtf8("GSM900"));
        EXPECT_EQ(lpcl1->text(), QString::fromUtf8("N/A"));
        EXPECT_EQ(lpcl16->text(), QString::fromUtf8("19"));
        EXPECT_FALSE(dac1->isEnabled());
        // The 99 was typed before the band changed. It has survived a change of band and two
        // changes of PCL made under the other band.
        EXPECT_EQ(binding::TableCellText(Ramps(), 0, 3), QString::fromUtf8("99"));
        m_page.reset();
    }
}

TEST_F(GsmApcPageTest, TheFourLevelBatteryLabelsReadAsScriptsKnowThem)
{
    // The GMSK form spells three thresholds "Votage"; the EPSK 5x5 labels carry no full stops.
    const struct {
        bool epsk;
        const char* label;
        const char* text;
    } labels[] = {
        {false, "label_134", "Ultra Low Votage Threshold"},
        {false, "label_136", "Low Votage Threshold"},
        {false, "label_138", "High Votage Threshold"},
        {false, "label_140", "Ultra High Voltage Threshold"},
        {false, "label_149", "Ultra Low Voltage."},
        {true, "label_212", "Ultra Low Temp Threshold"},
        {true, "label_218", "Ultra High Temp Threshold"},
        {true, "label_222", "Ultra Low Voltage Threshold"},
        {true, "label_232", "Ultra Low Temp"},
        {true, "label_234", "Mid Temp"},
        {true, "label_236", "Ultra High Temp"},
    };
    for (const bool epsk : {false, true}) {
        if (epsk)
            Open<CGsmEpskApcDockWidget>("");
        else
            Open<CGsmGmskApcDockWidget>("");
        for (const auto& l : labels)
            if (l.epsk == epsk)
                EXPECT_EQ(Widget<QLabel>(QLatin1String(l.label))->text(), QLatin1String(l.text)) << l.label;
        m_page.reset();
    }
}

// A battery weighting is a Q14 word: after a Read every weighting box of the GMSK and EPSK pages
// shows the word the handset holds (0.25006, not 0.250), so its text is the page's held value at
// the box's decimals and goes back as that word; every sub-band weight cell shows its word at
// the cell's decimals (1.00787, not 1.00790). The example handsets whose modem has the GSM RAT
// (its profile's "Rats" line names it: the GSM, world-mode and TD-SCDMA handsets alike) whose
// page shows them: by default the first of each GSM capability section the profiles give (the
// section decides the page's layout), every one with QUIL_GSM_WEIGHTINGS_FULL=1.
TEST_F(GsmApcPageTest, BatteryWeightingsShowTheWordTheHandsetHolds)
{
    const QDir folder(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles"));
    const QRegularExpression gsmRat(QString::fromUtf8("^\\s*Rats\\s*=[^\\n]*\\bGSM\\b"),
                                    QRegularExpression::MultilineOption);
    const QRegularExpression gsmSection(QString::fromUtf8("^\\[Capability\\.GSM\\]\\s*\\n((?:[^\\[][^\\n]*\\n?)*)"),
                                        QRegularExpression::MultilineOption);
    // A variable that is not set, or is no number, counts as 0 and gives the short run.
    const bool isFull = qEnvironmentVariableIntValue("QUIL_GSM_WEIGHTINGS_FULL") != 0;
    QStringList profiles;
    QSet<QString> sections;
    // Sorted by name, so the handset that stands for a capability section is the same one in each
    // run.
    for (const QString& file : folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name)) {
        QFile text(folder.filePath(file));
        const QString profile = text.open(QIODevice::ReadOnly) ? QString::fromUtf8(text.readAll()) : QString();
        // A file that could not be opened has an empty text here, matches nothing and is passed
        // over as well.
        if (!gsmRat.match(profile).hasMatch())
            continue;
        QStringList section;
        // Blank lines and comments are left out of the key, so two sections that differ only in
        // those count as one layout. A profile without the section gives an empty key and is
        // represented once like the others.
        for (const QString& line : gsmSection.match(profile).captured(1).split(QLatin1Char('\n')))
            if (!line.trimmed().isEmpty() && !line.trimmed().startsWith(QLatin1Char(';')))
                section << line.trimmed();
        if (isFull || !sections.contains(section.join(QLatin1Char('\n'))))
            profiles << file;
        sections.insert(section.join(QLatin1Char('\n')));
    }
    // The files are taken in the order of their names, and a TD-SCDMA handset is picked only if
    // its section is new. This makes sure one was, since the last check of the test needs it.
    ASSERT_FALSE(profiles.filter(QRegularExpression(QString::fromUtf8("^tdscdma-"))).isEmpty());
    QStringList weightingHandsets;
    for (const QString& file : profiles) {
        const QByteArray profile = QFileInfo(file).completeBaseName().toUtf8();
        for (const bool epsk : {false, true}) {
            SCOPED_TRACE(profile.toStdString() + (epsk ? " EPSK" : " GMSK"));
            OpenApcPage(profile, epsk);
            // Takes the error box of a handset whose read fails; such a handset is passed over.
            CMessageBoxRecorder boxes;
            // The button's state is asked first, because a click on a disabled button sends no
            // status and ClickAndWait would use up its whole time.
            if (!Button("m_btnUpload")->isEnabled() ||
                ClickAndWait("m_btnUpload") != QStringList({"Read data from target successfully."})) {
                Disconnect();
                continue;
            }
            int weightings = 0;
            for (QDoubleSpinBox* box : m_page->findChildren<QDoubleSpinBox*>()) {
                // Boxes named volTemp hold either weightings or compensations in dB. The
                // weightings end below 2, so the maximum tells them apart; hidden boxes belong to
                // the form this handset does not use.
                if (!box->objectName().contains(QLatin1String("_memberProperty_volTemp")) || box->isHidden() ||
                    box->maximum() > 2.0)
                    continue;
                ++weightings;
                // Goes back from the widget's name to the model path:
                // calDataIf_data_group5_memberProperty_volTemp00 becomes
                // calDataIf.data.group5.memberProperty.volTemp00, and the suffix leads to its held
                // value.
                const QString path = box->objectName().replace(QLatin1String("_memberProperty_"), QLatin1String(".memberProperty."))
                                         .replace(QLatin1Char('_'), QLatin1Char('.')) +
                                     QString::fromUtf8(".trait.defaultValue");
                const double held = GetJsonValueByPathConst(m_page->DataModel(), path).toString().toDouble();
                // The word is the value times 16384. The shown 0.25006 gives 4096.98, which rounds
                // to 4097, while 0.250 would give 4096, another word. That is how too few decimals
                // would change a weighting on its way back.
                const long word = std::lround(held * 16384.0);
                // Exact equality is meant: a word divided by a power of two has an exact double,
                // so the model's text must carry enough digits to give the word back without
                // rounding.
                EXPECT_EQ(held * 16384.0, double(word)) << path.toStdString();
                EXPECT_EQ(box->text(), QString::number(held, 'f', box->decimals())) << path.toStdString();
                EXPECT_EQ(std::lround(box->text().toDouble() * 16384.0), word)
                    << box->objectName().toStdString() << " shows " << box->text().toStdString();
            }
            // The sub-band weights (rows 2 and 3): each cell shows the handset's word at the
            // cell's own decimals, not a shorter text that merely comes back to it, padded.
            auto* subbands = Widget<QTableWidget>(QString::fromUtf8("calDataIf_data_group4_memberProperty_arfcn"));
            // Row 2 holds the high weights and row 3 the low ones, the same order as the member
            // names chosen below.
            for (int row = 2; subbands != nullptr && row <= 3; ++row) {
                const QJsonArray texts = GetJsonValueByPathConst(m_page->DataModel(),
                                                                 QString::fromUtf8("calDataIf.data.group4.memberProperty.%1.trait.defaultValue")
                                                                     .arg(row == 2 ? "highWeight" : "lowWeight"))
                                             .toArray();
                for (int column = 0; column < subbands->columnCount() && column < texts.size(); ++column) {
                    const binding::CTableCell cell(subbands, row, column);
                    // A cell without decimals holds no weight in this layout and is neither
                    // compared nor counted.
                    if (!cell.IsDecimal())
                        continue;
                    const double text = texts.at(column).toString().toDouble();
                    // A Q14 word (the offset weights of the older EPSK layout are exact eighths).
                    const double held = std::abs(text) <= 4.0 ? CGsmCoreCmdBuilder::Q14(text) / 16384.0 : text;
                    // The text itself is compared, because comparing words is not enough: 1.00790
                    // x 16384 = 16513.4 and 1.00787 x 16384 = 16512.9 both round to 16513, yet
                    // only the second is that word at five decimals.
                    EXPECT_EQ(cell.text(), QString::number(held, 'f', cell.decimals()))
                        << "sub-band weight " << row << "," << column << " of " << texts.at(column).toString().toStdString();
                    ++weightings;
                }
            }
            // Handsets that show no weighting at all are left out, so the two checks at the end
            // prove that the loops above really compared something in each family.
            if (weightings > 0 && !weightingHandsets.contains(file))
                weightingHandsets << file;
            m_page.reset();
            Disconnect();
        }
    }
    // The older layouts of every family show them: a GSM handset, and a TD-SCDMA one.
    EXPECT_FALSE(weightingHandsets.filter(QRegularExpression(QString::fromUtf8("^gsm-"))).isEmpty()) << weightingHandsets.join(' ').toStdString();
    EXPECT_FALSE(weightingHandsets.filter(QRegularExpression(QString::fromUtf8("^tdscdma-"))).isEmpty()) << weightingHandsets.join(' ').toStdString();
}

// The sub-band weights (rows 2 and 3 of the sub-band table) and the battery weightings are Q14
// words: each cell shows its word at the decimals that tell it from every other, and what it
// shows typed back is stored as that word; a weighting box ends at the words nearest its limits,
// so its end typed, or a value beyond it, is stored as a word a Read shows as the box did, unmarked.
TEST_F(GsmApcPageTest, Q14WeightsShowTheWordTheHandsetHoldsAndTypedBackStoreIt)
{
    OpenWith(ProfileText("gsm-l1-v2"), [] { return new CGsmGmskApcDockWidget; });
    ASSERT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
    auto* table = Widget<QTableWidget>(QString::fromUtf8("calDataIf_data_group4_memberProperty_arfcn"));
    const QString weights = QString::fromUtf8("calDataIf.data.group4.memberProperty.%1.trait.defaultValue");
    // Reads the model at the moment of the call, so the same lambda gives the values before the
    // typing and, later, those after the Write and Read.
    const auto held = [this, &weights](const char* member) {
        return GetJsonValueByPathConst(m_page->DataModel(), weights.arg(QLatin1String(member))).toArray();
    };
    const QJsonArray heldHigh = held("highWeight");
    const QJsonArray heldLow = held("lowWeight");
    ASSERT_FALSE(heldHigh.isEmpty());
    int typed = 0;
    for (int row : {2, 3}) {
        const QJsonArray words = row == 2 ? heldHigh : heldLow;
        for (int column = 0; column < table->columnCount() && column < words.size(); ++column) {
            const QString shown = binding::TableCellText(table, row, column);
            const int word = CGsmCoreCmdBuilder::Q14(words.at(column).toString().toDouble());
            EXPECT_EQ(CGsmCoreCmdBuilder::Q14(shown.toDouble()), word) << row << "," << column << " shows " << shown.toStdString();
            // Types back exactly the text the cell shows. The count makes sure that at least one
            // cell accepted typing, since otherwise the comparison after the Write would prove
            // nothing.
            if (heldedit::TypeIntoCell(table, row, column, shown))
                ++typed;
        }
    }
    EXPECT_GT(typed, 0);
    // The ends of the weighting boxes: typed at each, and just beyond.
    QStringList boxes;
    // Dealt out to the boxes in turn: the first gets 0.1, the second 1.9, the third a value just
    // below the range and the fourth one just above, then again from the start.
    const char* const ends[] = {"0.1", "1.9", "0.09", "1.95"};
    int end = 0;
    for (QDoubleSpinBox* box : m_page->findChildren<QDoubleSpinBox*>()) {
        // The same choice of boxes as in the test before: shown weightings only, not the
        // compensations in dB.
        if (!box->objectName().contains(QLatin1String("_memberProperty_volTemp")) || box->isHidden() || box->maximum() > 2.0)
            continue;
        for (const double limit : {box->minimum(), box->maximum()}) {
            // Turns the limit into a word and back at the box's decimals; a limit that no word
            // gives would come out changed. For 0.1 the product is 1638.4, so the lowest word
            // inside the range is 1639, about 0.10004.
            EXPECT_EQ(QString::number(CGsmCoreCmdBuilder::Q14(limit) / 16384.0, 'f', box->decimals()).toDouble(), limit)
                << box->objectName().toStdString() << " ends at " << limit << ", no word the record holds";
        }
        // Within the range the weightings have, 0.1 to 1.9: its ends are the words nearest it inside.
        EXPECT_GE(box->minimum(), 0.1) << box->objectName().toStdString() << " " << box->toolTip().toStdString();
        EXPECT_LE(box->maximum(), 1.9) << box->objectName().toStdString();
        // Together with the bounds above this leaves less than one word of room: the lower end is
        // the first word not below 0.1, and the upper end the last not above 1.9. For 1.9 the
        // product is 31129.6, so the word is 31129, about 1.89996.
        EXPECT_LT(box->minimum(), 0.1 + 1.0 / 16384) << box->objectName().toStdString();
        EXPECT_GT(box->maximum(), 1.9 - 1.0 / 16384) << box->objectName().toStdString();
        heldedit::TypeIntoBox(box, QLatin1String(ends[end++ % 4]));
        boxes << box->objectName();
    }
    ASSERT_FALSE(boxes.isEmpty());
    QStringList shownBefore;
    // Taken after the typing, so it is what the box made of the text, including the values beyond
    // its limits.
    for (const QString& name : boxes)
        shownBefore << Widget<QDoubleSpinBox>(name)->text();
    ASSERT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target successfully."}));
    ASSERT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
    // The weights were typed back as shown, so Write and Read must return the very same arrays. A
    // text one word off would show here.
    EXPECT_EQ(held("highWeight"), heldHigh);
    EXPECT_EQ(held("lowWeight"), heldLow);
    for (int i = 0; i < boxes.size(); ++i)
        EXPECT_EQ(Widget<QDoubleSpinBox>(boxes.at(i))->text(), shownBefore.at(i)) << boxes.at(i).toStdString();
    // The page lists here the members it holds outside their limits. After the Read the list must
    // be empty: the typed ends were stored as words that are still inside.
    EXPECT_TRUE(m_page->property("keptOutsideLimits").toStringList().isEmpty())
        << m_page->property("keptOutsideLimits").toStringList().join(QLatin1Char(',')).toStdString();
}

// On the older EPSK layout (the first TX PCL version) a sub-band weight is a 1/8 dB offset: word
// 8x + 4096, word 0 shown as -512, which the range its edits are held to names beside its span.
// Every end of the weight cells and of that range is a value a word holds; each typed at the page
// is stored as it shows, so a Read after the Write shows it again, unmarked. The handsets are the
// example handsets of the GSM RAT whose page captions the weights in dB.
TEST_F(GsmApcPageTest, OffsetWeightsEndAtValuesTheirRecordHoldsAndTypedEndsStoreThem)
{
    const QDir folder(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles"));
    const QRegularExpression gsmRat(QString::fromUtf8("^\\s*Rats\\s*=[^\\n]*\\bGSM\\b"),
                                    QRegularExpression::MultilineOption);
    const QString caption = QString::fromUtf8("calDataIf.data.group4.memberProperty.highWeight.caption");
    QStringList offsetHandsets;
    for (const QString& file : folder.entryList({QString::fromUtf8("*.ini")}, QDir::Files, QDir::Name)) {
        QFile text(folder.filePath(file));
        if (!text.open(QIODevice::ReadOnly) || !gsmRat.match(QString::fromUtf8(text.readAll())).hasMatch())
            continue;
        const QByteArray profile = QFileInfo(file).completeBaseName().toUtf8();
        SCOPED_TRACE(profile.toStdString());
        m_page.reset();
        ResetCapabilityCaches();
        quilsim::ClearFaults();
        OpenWith(ProfileText(profile.constData()), [] { return new CGsmEpskApcDockWidget; });
        // The caption tells the layout: only the one with offset weights names them in dB. Other
        // handsets are closed and disconnected before the next profile is opened.
        if (GetJsonValueByPathConst(m_page->DataModel(), caption).toString() != QLatin1String("Hi Comp.(dB)")) {
            m_page.reset();
            Disconnect();
            continue;
        }
        offsetHandsets << profile;
        ASSERT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
        auto* table = Widget<QTableWidget>(QString::fromUtf8("calDataIf_data_group4_memberProperty_arfcn"));
        // Each weight row's ends, and its range's: the lone -512 and the span's two ends.
        struct STyped {
            // A value to type with its cell. The list is kept because the same cells are visited
            // again after the Write and the Read.
            int row;
            int column;
            QString text;
        };
        std::vector<STyped> typed;
        for (const int row : {2, 3}) {
            const binding::STableCellLimits limits = binding::TableCellLimits(table, row, 0);
            // The tooltip has three parts: the lone value, then after the comma the upper and the
            // lower end of the span, in that order. The lone -512 is word 0, since (0 - 4096) / 8
            // = -512.
            const QStringList range = binding::TableCellToolTip(table, row, 0).split(QRegularExpression(QString::fromUtf8("[,~]")));
            ASSERT_EQ(range.size(), 3) << binding::TableCellToolTip(table, row, 0).toStdString();
            const double low = range.at(0).toDouble();
            const double high = range.at(1).toDouble();
            EXPECT_EQ(range.at(2).toDouble(), limits.minimum) << row;
            EXPECT_EQ(high, limits.maximum) << row;
            int column = 0;
            for (const double end : {low, high, limits.minimum}) {
                // A step of one word is 1/8 dB, so a value that can be stored becomes whole when
                // multiplied by 8: 0.5 dB is word 8 x 0.5 + 4096 = 4100, while 0.3 would fall
                // between two words.
                EXPECT_EQ(end * 8.0, std::round(end * 8.0)) << "row " << row << " ends at " << end << ", no eighth a word holds";
                // The three values of a row go into columns 0, 1 and 2, one to a sub-band, so a
                // single Write and Read tries them all. They are written with the decimals the
                // cell itself uses.
                typed.push_back({row, column++, QString::number(end, 'f', limits.decimals)});
            }
        }
        // As a person types: in the window that has the focus.
        QApplication::setActiveWindow(m_page->window());
        QStringList shown;
        for (const STyped& t : typed) {
            ASSERT_TRUE(heldedit::TypeIntoCell(table, t.row, t.column, t.text)) << t.row << "," << t.column;
            // Keeps the cell's own text after the typing. Later it is compared twice: with the
            // text after the Read, and as a number with what was typed, so a cell that quietly
            // changed the value does not pass.
            shown << binding::TableCellText(table, t.row, t.column);
        }
        ASSERT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target successfully."}));
        ASSERT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
        for (std::size_t i = 0; i < typed.size(); ++i) {
            EXPECT_EQ(binding::TableCellText(table, typed[i].row, typed[i].column), shown.at(int(i)))
                << "typed " << typed[i].text.toStdString() << " at " << typed[i].row << "," << typed[i].column;
            EXPECT_EQ(shown.at(int(i)).toDouble(), typed[i].text.toDouble()) << typed[i].text.toStdString();
        }
        EXPECT_TRUE(m_page->property("keptOutsideLimits").toStringList().isEmpty())
            << m_page->property("keptOutsideLimits").toStringList().join(QLatin1Char(',')).toStdString();
        m_page.reset();
        Disconnect();
    }
    // A GSM handset and a world-mode one carry the older layout.
    EXPECT_FALSE(offsetHandsets.filter(QRegularExpression(QString::fromUtf8("^gsm-"))).isEmpty()) << offsetHandsets.join(' ').toStdString();
    // Named by its file because it is the profile for several radio standards; with the GSM
    // handset above it shows that the layout was met in both kinds.
    EXPECT_TRUE(offsetHandsets.contains(QString::fromUtf8("world-mode"))) << offsetHandsets.join(' ').toStdString();
}

// The mid PCL row of either modulation declares, per band, the levels its record keeps: a level's
// nominal power, kept as the record keeps it, names that level again only for some levels (the
// others come back as another level). A box offers an unbroken run of whole numbers, so the GMSK
// row declares the longest run of kept levels (DCS1800 also keeps 29 to 31, past 16 to 28 that it
// does not), and its ends are that run's. The EPSK row declares the levels its modulation uses of
// that run (from 5 on GSM850 and GSM900, whose lower levels name powers above the EPSK range),
// each kept as itself.
TEST(GsmMidPclFieldTest, EachBandDeclaresTheLongestRunOfLevelsItsRecordGivesBackAsThemselves)
{
    // Compares the limits written in the two page resources with the conversion functions
    // themselves. No handset is needed; a change to either side alone makes the test fail.
    for (const char* resource : {"GsmGmskApc", "GsmEpskApc"}) {
        SCOPED_TRACE(resource);
        const bool isEpsk = QLatin1String(resource) == QLatin1String("GsmEpskApc");
        QFile file(quiltest::SourceDir() + QString::fromUtf8("/plugins/gsm_radio_bench/Resource/") + QLatin1String(resource) +
                   QString::fromUtf8(".json"));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QJsonObject pairs =
            GetJsonValueByPathConst(QJsonDocument::fromJson(file.readAll()).object(),
                                    QString::fromUtf8("calDataIf.data.group4.memberProperty.midPcl.trait.valuePair"))
                .toObject();
        // The numbers are the band codes the conversion functions take, and the names are the keys
        // in the resource.
        const QPair<const char*, int> bands[] = {{"GSM850", 1}, {"GSM900", 2}, {"DCS1800", 3}, {"PCS1900", 4}};
        ASSERT_EQ(pairs.size(), int(std::size(bands)));
        for (const auto& band : bands) {
            SCOPED_TRACE(band.first);
            const QJsonObject limits = pairs.value(QLatin1String(band.first)).toObject();
            const std::optional<value_kinds::SRecordField> field = value_kinds::RecordField(limits);
            ASSERT_TRUE(field && !field->levels.isEmpty());
            // The longest run of levels that come back as themselves, of the 32 a level field takes.
            int runStart = -1;
            // The start values stand for a run shorter than one level: their difference is -1, so
            // even a single kept level, with a difference of 0, replaces them.
            int bestStart = -1;
            int bestEnd = -2;
            // One step past the last level on purpose: 32 never counts as kept, so a run that
            // reaches 31 is closed inside the loop and needs no extra step after it.
            for (int level = 0; level <= 32; ++level) {
                const bool kept =
                    level <= 31 && ApcTargetValueToLevel(band.second, ApcLevelToTargetValue(band.second, short(level))) == level;
                if (kept && runStart < 0)
                    runStart = level;
                if (!kept && runStart >= 0) {
                    // Compares last minus first, and only a longer run replaces the best one; of
                    // two equal runs the lower stays. On DCS1800 the run 29 to 31 has a difference
                    // of 2 and so cannot replace the longer one below 16.
                    if (level - 1 - runStart > bestEnd - bestStart) {
                        bestStart = runStart;
                        bestEnd = level - 1;
                    }
                    runStart = -1;
                }
            }
            // The EPSK levels of GSM850 and GSM900 start at 5.
            const int lowest = isEpsk && band.second <= 2 ? 5 : bestStart;
            // The EPSK start of 5 has to lie within the run found, or the row would offer levels
            // that come back as others.
            ASSERT_GE(lowest, bestStart);
            // Each level is asked singly: no replacement means the declared list allows it. This
            // finds a gap or an extra level that the two ends alone would not show.
            for (int level = 0; level <= 31; ++level)
                EXPECT_EQ(!value_kinds::DoubleRangeListReplacement(field->levels, level).has_value(),
                          level >= lowest && level <= bestEnd)
                    << "level " << level;
            // The ends the page finally applies to its cells come from the same declaration and
            // must agree with the run.
            const QJsonObject held = value_kinds::HeldLimits(limits, 0);
            EXPECT_EQ(held.value(QString::fromUtf8("min")).toInt(), lowest);
            EXPECT_EQ(held.value(QString::fromUtf8("max")).toInt(), bestEnd);
        }
    }
}

// A sub-band's mid PCL goes to the handset as the level's nominal power and comes back as the
// level that power names: the row of either modulation ends, on every band, at PCLs that come back
// as themselves. Typed at both ends, written and read, each shows again unmarked. The level's power
// hangs on the band alone; by default a handset of each TX record path (the band records and the
// L1 TX item), every GSM example handset with QUIL_BOXEDIT_FULL=1.
TEST_F(GsmApcPageTest, MidPclEndsAreLevelsTheBandsRecordHolds)
{
    const QDir folder(quiltest::SourceDir() + QString::fromUtf8("/examples/profiles"));
    QStringList files = folder.entryList({QString::fromUtf8("gsm*.ini")}, QDir::Files, QDir::Name);
    // Checked against the whole folder before the list is cut down, so a renamed default handset
    // is reported here and not as a failed connection.
    ASSERT_TRUE(files.contains(QString::fromUtf8("gsm-l1-v2.ini")) &&
                files.contains(QString::fromUtf8("gsm-tx-l1.ini")));
    if (qEnvironmentVariableIntValue("QUIL_BOXEDIT_FULL") == 0)
        files = QStringList{QString::fromUtf8("gsm-l1-v2.ini"), QString::fromUtf8("gsm-tx-l1.ini")};
    for (const QString& file : files) {
        const QByteArray profile = QFileInfo(file).completeBaseName().toUtf8();
        for (const bool epsk : {false, true}) {
            SCOPED_TRACE(profile.toStdString() + (epsk ? " EPSK" : " GMSK"));
            OpenApcPage(profile, epsk);
            QApplication::setActiveWindow(m_page->window());
            auto* table = Widget<QTableWidget>(QString::fromUtf8("calDataIf_data_group4_memberProperty_arfcn"));
            QComboBox* band = Selector("band");
            ASSERT_TRUE(table && band);
            for (int b = 0; b < band->count(); ++b) {
                const QString name = band->itemText(b);
                SCOPED_TRACE(name.toStdString());
                // The limits and the level conversion depend on the band, so the band is chosen
                // first, and its limits are read only after that.
                Choose(band, name);
                ASSERT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
                // Row 1 of the sub-band table is the mid PCL. Its first cell's limits are taken
                // for the row.
                const binding::STableCellLimits limits = binding::TableCellLimits(table, 1, 0);
                ASSERT_LT(limits.minimum, limits.maximum);
                const QString ends[] = {QString::number(limits.minimum, 'f', 0),
                                        QString::number(limits.maximum, 'f', 0)};
                // The lower end goes into the first sub-band and the upper end into the second, so
                // one Write and Read covers both.
                for (int column = 0; column < 2; ++column)
                    ASSERT_TRUE(heldedit::TypeIntoCell(table, 1, column, ends[column])) << column;
                ASSERT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target successfully."}));
                ASSERT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
                // The level travels as a power. An end whose power names another level would come
                // back as that other level.
                for (int column = 0; column < 2; ++column)
                    EXPECT_EQ(binding::TableCellText(table, 1, column), ends[column]);
                EXPECT_TRUE(m_page->property("keptOutsideLimits").toStringList().isEmpty())
                    << m_page->property("keptOutsideLimits").toStringList().join(QLatin1Char(',')).toStdString();
            }
            m_page.reset();
            Disconnect();
        }
    }
}

TEST_F(GsmApcPageTest, TheBatteryFormIsTheTargetsAndItsThresholdsGoToTheTxIqItemInItsUnits)
{
    // Targets that take their TX calibration by L1 commands keep four thresholds each and the
    // 5x5 table; the others two and the 3x3 table.
    const struct {
        // One row for each battery form: which capability shows it, a box of the other form that
        // must be hidden, and one voltage and one temperature threshold to follow into the item.
        std::string sections;
        int group;                     // the shown form's group
        const char* hiddenBox;         // the other form's box
        const char* voltageMember;
        const char* temperatureMember;
        int voltageLevel, temperatureLevel;
    } forms[] = {
        {"", 6, "calDataIf_data_group5_memberProperty_lowVolThreshold_caption", "ultraHighVolThreshold", "ultraLowTempThreshold", 3, 0},
        {kTwoLevelBattery, 5, "calDataIf_data_group6_memberProperty_ultraLowVolThreshold_caption", "highVolThreshold",
         "lowTempThreshold", 2, 1},
    };
    for (const auto& f : forms) {
        SCOPED_TRACE(f.group);
        Open<CGsmGmskApcDockWidget>(f.sections);
        EXPECT_TRUE(Widget<QWidget>(QLatin1String(f.hiddenBox))->isHidden());
        EXPECT_FALSE(Battery(f.group, f.voltageMember)->isHidden());
        EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
        // The handset's own compensation reads as the few dB it holds, not at the range's edge.
        for (const char* cell : {"volTemp00", "volTemp22"}) {
            // A sign or scale mistake in the conversion would drive the box to one end of its
            // range. The bounds are wide because the handset's own compensation is not fixed here.
            EXPECT_GE(Battery(f.group, cell)->value(), 0.0) << cell;
            EXPECT_LE(Battery(f.group, cell)->value(), 10.0) << cell;
        }
        // Volt and degree on the page, micro volt and milli degree in the item, halves away from zero.
        const struct {
            // The cases cover a plain value, a negative one with three decimals and the smallest
            // step: 3.7 V is 3700000, -12.125 degrees is -12125, and -0.001 degrees is -1. A
            // conversion that cut off instead of rounding could miss by one.
            double volt, degree;
            std::int32_t microVolt, milliDegree;
        } values[] = {{3.7, 45.5, 3700000, 45500}, {4.25, -12.125, 4250000, -12125}, {0.001, -0.001, 1000, -1}};
        for (const auto& v : values) {
            Battery(f.group, f.voltageMember)->setValue(v.volt);
            Battery(f.group, f.temperatureMember)->setValue(v.degree);
            EXPECT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target successfully."}));
            const bool extended = f.group == 6;
            // The extended record keeps its thresholds in arrays ordered from ultra low to ultra
            // high, so index 3 is the highest voltage and index 0 the lowest temperature. The
            // plain record has a named field for each.
            const std::int32_t microVolt = extended ? TxIq()->ExtendedRecord().batVoltage[f.voltageLevel]
                                                    : TxIq()->Record().batHighVoltage;
            const std::int32_t milliDegree = extended ? TxIq()->ExtendedRecord().batTemperature[f.temperatureLevel]
                                                      : TxIq()->Record().batLowTemperature;
            EXPECT_EQ(microVolt, v.microVolt);
            EXPECT_EQ(milliDegree, v.milliDegree);
            // Replaces the shown voltage so that the read has something to correct. The value then
            // passes through the stored whole number and must still equal the one typed.
            Battery(f.group, f.voltageMember)->setValue(9);
            EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
            EXPECT_DOUBLE_EQ(Battery(f.group, f.voltageMember)->value(), v.volt);
            EXPECT_DOUBLE_EQ(Battery(f.group, f.temperatureMember)->value(), v.degree);
        }
        m_page.reset();
    }
}

}  // namespace

namespace {

// Reception runs until Stop. The handset must hear of the band before the channel, because the
// same channel number means different frequencies in different bands.
TEST_F(GsmPagesTest, ContinuousRxReceivesUntilStoppedOnTheChannelOfItsBand)
{
    Open<CGsmContRxDockWidget>("[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl, EPSK\n");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmContRxDockWidget"));
    // The band is chosen before the ARFCN, since each band allows its own channels: 600 is one of
    // PCS1900's.
    Widget<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_band"))->setCurrentText(QString::fromUtf8("PCS1900"));
    Spin("arfcn")->setValue(600);
    Spin("gain")->setValue(-20);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Cont Rx start..."}));
    // PCS1900 is told first; the channel then means PCS1900.
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_SetBandSelection", "pcs1900=1"));
    // The request is compared as raw bytes, so a field that moved, changed its width or was scaled
    // differently shows, and not only a wrong channel.
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_ContRx", "req=580260ff0100"));
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_ContRx", "band=PCS1900"));
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_EQ(ClickAndWait("m_stop"), QStringList({"Cont Rx stop."}));
    // The stop call must end the reception that runs, which the simulated handset notes in its
    // journal.
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_TestStop", "stopped=rx"));

    CMessageBoxRecorder boxes;
    InjectFaults("QuilCore_GSM_ContRx=1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"Cont Rx start failed..."}));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Cont Rx start failed"));
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    InjectFaults("");
}

}  // namespace

namespace {

// Fixture of the graphic ramp pages, where the same 32 values are seen as table cells and as
// points of a plot. Its helpers edit either side so that the tests can check the other.
class GsmRampPageTest : public GsmPagesTest {
protected:
    // Valid only while a graphic ramp page is open, because the cast is not checked.
    CGsmGraphicRampPage* Page() { return static_cast<CGsmGraphicRampPage*>(m_page.get()); }
    QTableWidget* Table()
    {
        return Widget<QTableWidget>(QString::fromUtf8("calDataIf_data_group2_memberProperty_rampUp"));
    }
    QString Cell(int row, int column) { return binding::TableCellText(Table(), row, column); }
    // Fills a row from a function of the position, which keeps the start values and the expected
    // ones in the same form as Numbers.
    void SetRow(int row, const std::function<int(int)>& value)
    {
        for (int k = 0; k < 16; ++k)
            binding::SetTableCellValue(Table(), row, k, QString::number(value(k)));
    }
    QStringList Row(int row)
    {
        QStringList cells;
        for (int k = 0; k < 16; ++k)
            cells << Cell(row, k);
        return cells;
    }
    // The expected row as texts, built from the same kind of function that SetRow takes.
    static QStringList Numbers(const std::function<int(int)>& value)
    {
        QStringList cells;
        for (int k = 0; k < 16; ++k)
            cells << QString::number(value(k));
        return cells;
    }
    // A whole drag in the plot's own pixels: press, move, release. The press decides whether a
    // point is taken; the release is at the place of the last move, so the value is that of the
    // end point.
    void Drag(int x1, int y1, int x2, int y2)
    {
        QTest::mousePress(Page()->Plot(), Qt::LeftButton, Qt::NoModifier, QPoint(x1, y1));
        QTest::mouseMove(Page()->Plot(), QPoint(x2, y2));
        QTest::mouseRelease(Page()->Plot(), Qt::LeftButton, Qt::NoModifier, QPoint(x2, y2));
    }
    QComboBox* Selector(const char* member)
    {
        return Widget<QComboBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_") + QLatin1String(member));
    }
};

TEST_F(GsmRampPageTest, ADragMovesAPointOnlyFromWithinFourPixelsAndStoresItsValue)
{
    Open<CGsmGmskGraphicRampDockWidget>("");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmGmskGraphicRampDockWidget"));
    ASSERT_EQ(Table()->rowCount(), 2);
    ASSERT_EQ(Table()->columnCount(), 16);
    // Ramp-up point 0 sits at (25, 455) on value 0; the row of 120 is 269.
    Drag(25 + 5, 455, 25 + 5, 269);
    // The press was 5 pixels to the side, one more than allowed, so no point was taken and the
    // cell keeps its 0.
    EXPECT_FALSE(Page()->IsDragging());
    EXPECT_EQ(Cell(0, 0), QString::fromUtf8("0"));
    // Pressed 4 pixels away in both directions, which is still close enough. The point then takes
    // the value of the row it is dropped on, not of the distance moved.
    Drag(25 + 4, 455 - 4, 25, 269);
    EXPECT_EQ(Cell(0, 0), QString::fromUtf8("120"));
    EXPECT_EQ(Page()->m_rampPoint[0][0].y, 269);
    // A drop above the 255 line warns and stores 255; below the axis it stores 0 silently.
    {
        CMessageBoxRecorder boxes;
        // Ramp-down point 3 is at x = 602 + 3 x 23 = 671. Row 10 is above row 43, the line of 255,
        // so the value is cut to 255 and the person is told.
        Drag(602 + 23 * 3, 455, 602 + 23 * 3, 10);
        ASSERT_EQ(boxes.Boxes().size(), 1);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Graphic Value"));
        EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Max value is only 255."));
        EXPECT_EQ(Cell(1, 3), QString::fromUtf8("255"));
        Drag(602 + 23 * 3, 43, 602 + 23 * 3, 43);  // on the line: no box
        EXPECT_EQ(boxes.Boxes().size(), 1);
    }
    // The point is on the 255 line after the last drop, so the drag has to start at 43. Row 470 is
    // below the axis at 455 and gives 0 without a box.
    Drag(602 + 23 * 3, 43, 602 + 23 * 3, 470);
    EXPECT_EQ(Cell(1, 3), QString::fromUtf8("0"));
    // A value typed into the table moves its point.
    binding::SetTableCellValue(Table(), 1, 5, QString::fromUtf8("240"));
    EXPECT_EQ(Page()->m_rampPoint[1][5].y, 83);
}

TEST_F(GsmRampPageTest, ShiftButtonsMoveOneRowByOneStep)
{
    Open<CGsmGmskGraphicRampDockWidget>("");
    const auto identity = [](int k) { return k; };
    SetRow(0, identity);
    SetRow(1, identity);
    // After this click both rows are compared: the second must still hold 0 to 15, which shows
    // that the button moves only its own ramp.
    Button("m_rampUpShiftL")->click();
    EXPECT_EQ(Row(0), Numbers([](int k) { return k < 15 ? k + 1 : 15; }));
    EXPECT_EQ(Row(1), Numbers(identity));
    SetRow(0, identity);
    Button("m_rampUpShiftR")->click();
    EXPECT_EQ(Row(0), Numbers([](int k) { return k > 0 ? k - 1 : 0; }));
    Button("m_rampDownShiftL")->click();
    EXPECT_EQ(Row(1), Numbers([](int k) { return k < 15 ? k + 1 : 15; }));
    SetRow(1, identity);
    Button("m_rampDownShiftR")->click();
    EXPECT_EQ(Row(1), Numbers([](int k) { return k > 0 ? k - 1 : 0; }));
    // The row now starts 0, 0, so point 1 must be drawn at the height of value 0. The buttons have
    // to move the plot as well as the table.
    EXPECT_EQ(Page()->m_rampPoint[1][1].y, Page()->m_valueToY[0]);
}

TEST_F(GsmRampPageTest, EditsStayWithTheirBandAndPclAndTheListsFollowTheBand)
{
    Open<CGsmGmskGraphicRampDockWidget>("");
    auto* band = Selector("band");
    auto* pcl = Selector("pclIdx");
    auto* lpcl1 = Widget<QLabel>(QString::fromUtf8("calDataIf_config_group2_memberProperty_lpcl1"));
    auto* lpcl16 = Widget<QLabel>(QString::fromUtf8("calDataIf_config_group2_memberProperty_lpcl16"));
    auto* dac1 = Widget<QSpinBox>(QString::fromUtf8("calDataIf_data_group1_memberProperty_pclDac1"));
    auto* dac16 = Widget<QSpinBox>(QString::fromUtf8("calDataIf_data_group1_memberProperty_pclDac16"));
    ASSERT_EQ(band->currentText(), QString::fromUtf8("GSM900"));
    // What DCS1800 PCL 15 holds before the edits: the core keeps its items for the process, and an
    // earlier page may have read a handset into them.
    band->setCurrentText(QString::fromUtf8("DCS1800"));
    // These values are remembered and compared later, instead of assuming zeros, so the test does
    // not depend on what ran before it.
    const int dcsDac16 = dac16->value();
    const QString dcsCell00 = Cell(0, 0);
    const QString dcsCell12 = Cell(1, 2);
    band->setCurrentText(QString::fromUtf8("GSM900"));
    EXPECT_EQ(pcl->count(), 15);
    EXPECT_EQ(lpcl1->text(), QString::fromUtf8("N/A"));
    EXPECT_EQ(lpcl16->text(), QString::fromUtf8("19"));
    EXPECT_FALSE(dac1->isEnabled());

    // GSM900, PCL 19: an edit; the focus keeps it before the selection moves.
    dac16->setValue(700);
    binding::SetTableCellValue(Table(), 0, 0, QString::fromUtf8("11"));
    QFocusEvent focus(QEvent::FocusIn);
    // The same event object is sent several times in this test, which sendEvent allows because it
    // does not take ownership of it.
    QApplication::sendEvent(band, &focus);
    band->setCurrentText(QString::fromUtf8("DCS1800"));
    EXPECT_EQ(pcl->count(), 16);
    EXPECT_EQ(pcl->itemText(0), QString::fromUtf8("15"));
    EXPECT_EQ(pcl->itemText(15), QString::fromUtf8("0"));
    EXPECT_EQ(lpcl1->text(), QString::fromUtf8("0"));
    EXPECT_EQ(lpcl16->text(), QString::fromUtf8("15"));
    EXPECT_TRUE(dac1->isEnabled());
    EXPECT_EQ(dac16->value(), dcsDac16);
    EXPECT_EQ(Cell(0, 0), dcsCell00);
    // The plot has to change with the band as the table does; otherwise a drag would start from a
    // point of the band left behind.
    EXPECT_EQ(Page()->m_rampPoint[0][0].y, Page()->m_valueToY[dcsCell00.toInt()]);

    // DCS1800, PCL 14: another edit, then back to PCL 15 and to GSM900.
    QApplication::sendEvent(pcl, &focus);
    pcl->setCurrentText(QString::fromUtf8("14"));
    binding::SetTableCellValue(Table(), 1, 2, QString::fromUtf8("33"));
    QApplication::sendEvent(pcl, &focus);
    pcl->setCurrentText(QString::fromUtf8("15"));
    // PCL 15 shows what it held before, not the 33 typed for PCL 14. The next choice goes back to
    // 14 and must bring the 33 back.
    EXPECT_EQ(Cell(1, 2), dcsCell12);
    pcl->setCurrentText(QString::fromUtf8("14"));
    EXPECT_EQ(Cell(1, 2), QString::fromUtf8("33"));
    QApplication::sendEvent(band, &focus);
    band->setCurrentText(QString::fromUtf8("GSM900"));
    EXPECT_FALSE(dac1->isEnabled());
    EXPECT_EQ(lpcl1->text(), QString::fromUtf8("N/A"));
    // Coming back to the band shows its first PCL again. The edit was made under that PCL, so its
    // values can be compared at once.
    EXPECT_EQ(pcl->currentText(), QString::fromUtf8("19"));
    EXPECT_EQ(dac16->value(), 700);
    EXPECT_EQ(Cell(0, 0), QString::fromUtf8("11"));
    EXPECT_EQ(Page()->m_rampPoint[0][0].y, Page()->m_valueToY[11]);
}

TEST_F(GsmRampPageTest, TheRampsOfEitherModulationGoToTheTargetAndComeBack)
{
    for (const bool epsk : {false, true}) {
        SCOPED_TRACE(epsk ? "EPSK" : "GMSK");
        if (epsk)
            Open<CGsmEpskGraphicRampDockWidget>("");
        else
            Open<CGsmGmskGraphicRampDockWidget>("");
        // Both titles end in a space, which belongs to the text and is compared with it.
        EXPECT_EQ(m_page->windowTitle(), epsk ? QString::fromUtf8("EPSK Graphic Ramp ") : QString::fromUtf8("GMSK Graphic Ramp "));
        EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
        // A ramp point and a PCL DAC are changed together because they are in different groups of
        // the page's data; both have to reach the target.
        binding::SetTableCellValue(Table(), 0, 4, QString::fromUtf8("77"));
        Widget<QSpinBox>(QString::fromUtf8("calDataIf_data_group1_memberProperty_pclDac10"))->setValue(512);
        EXPECT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target successfully."}));
        // Spoils the cell so that the 77 after the read comes from the target and not from the
        // edit before the Write.
        binding::SetTableCellValue(Table(), 0, 4, QString::fromUtf8("1"));
        EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
        EXPECT_EQ(Cell(0, 4), QString::fromUtf8("77"));
        EXPECT_EQ(Widget<QSpinBox>(QString::fromUtf8("calDataIf_data_group1_memberProperty_pclDac10"))->value(), 512);
        EXPECT_EQ(Page()->m_rampPoint[0][4].y, Page()->m_valueToY[77]);
        m_page.reset();
    }
}

}  // namespace

namespace {

// The inter-slot page has its own table of four ramps in place of the plot page's two, so its
// tests use Ramps and RampCell and not the inherited Table and Cell.
class GsmInterSlotPageTest : public GsmRampPageTest {
protected:
    QTableWidget* Ramps() { return Widget<QTableWidget>(QString::fromUtf8("calDataIf_data_group1_memberProperty_gmskToGmsk")); }
    QString RampCell(int row, int column) { return binding::TableCellText(Ramps(), row, column); }
};

TEST_F(GsmInterSlotPageTest, ShiftsEditsPerBandAndTheRoundTripToTheTarget)
{
    Open<CGsmInterSlotRampDockWidget>("");
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmInterSlotRampDockWidget"));
    ASSERT_EQ(Ramps()->rowCount(), 4);
    ASSERT_EQ(Ramps()->columnCount(), 16);
    for (int k = 0; k < 16; ++k) {
        binding::SetTableCellValue(Ramps(), 0, k, QString::number(k));
        binding::SetTableCellValue(Ramps(), 3, k, QString::number(k));
    }
    // Moves row 3 only: 0 to 15 becomes 1 to 15 with 15 repeated at the end. Row 0 is checked to
    // be unchanged before its own button is used.
    Button("m_eeShiftL")->click();
    EXPECT_EQ(RampCell(3, 0), QString::fromUtf8("1"));
    EXPECT_EQ(RampCell(3, 15), QString::fromUtf8("15"));
    EXPECT_EQ(RampCell(0, 0), QString::fromUtf8("0"));  // only its own row
    Button("m_ggShiftR")->click();
    EXPECT_EQ(RampCell(0, 0), QString::fromUtf8("0"));
    EXPECT_EQ(RampCell(0, 1), QString::fromUtf8("0"));
    EXPECT_EQ(RampCell(0, 15), QString::fromUtf8("14"));

    // GSM900's edit stays with GSM900 when the band moves and comes back.
    auto* band = Widget<QComboBox>(QString::fromUtf8("calDataIf_config_group1_memberProperty_band"));
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(band, &focus);
    band->setCurrentText(QString::fromUtf8("GSM850"));
    // GSM850 has its own ramps, so the 1 that the shift left in this cell for GSM900 must not be
    // seen here.
    EXPECT_EQ(RampCell(3, 0), QString::fromUtf8("0"));
    binding::SetTableCellValue(Ramps(), 2, 7, QString::fromUtf8("85"));
    QApplication::sendEvent(band, &focus);
    band->setCurrentText(QString::fromUtf8("GSM900"));
    EXPECT_EQ(RampCell(3, 0), QString::fromUtf8("1"));
    EXPECT_EQ(RampCell(0, 15), QString::fromUtf8("14"));

    // From here on the target's values replace the edits made above. The rest of the test follows
    // one cell through Write and Read.
    EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
    binding::SetTableCellValue(Ramps(), 1, 9, QString::fromUtf8("201"));
    EXPECT_EQ(ClickAndWait("m_btnDownload"), QStringList({"Write data to target successfully."}));
    binding::SetTableCellValue(Ramps(), 1, 9, QString::fromUtf8("0"));
    EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
    EXPECT_EQ(RampCell(1, 9), QString::fromUtf8("201"));
}

// Goes past the page's buttons and asks the core directly: even when called with a well-formed
// page it must answer with the reason instead of made-up ramps.
TEST_F(GsmInterSlotPageTest, ATargetWithoutEpskHasNoInterSlotRamps)
{
    Open<CGsmInterSlotRampDockWidget>("[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl\n");
    CGsmBenchCore* core = CGsmBenchCore::GetInstance();
    const std::string page = m_page->PackageMemberValue();
    const std::string answer = core->GetInterSlotRampCalibrationData(page);
    EXPECT_NE(answer.find("Update Failed: not support legacy flow yet."), std::string::npos) << answer;
    core->SetInterSlotRampCalibrationData(page);  // changes nothing, says so in the log
}

// The page's transfers are on only where the handset has its ramps (the EPSK inter-slot item);
// before, a handset without them (the L1 RX path-loss V3 example among them) offered Read, and
// every handset offered Import and Export, and answered them with an error box. An off button
// says why.
TEST_F(GsmInterSlotPageTest, TransfersAreOffWithTheirReasonOnAHandsetWithoutInterSlotRamps)
{
    // Each row is a handset capability and whether it has the page's ramps. The last two show that
    // neither the plain inter-slot flag nor its absence decides; EPSK does.
    const struct {
        const char* sections;
        bool hasRamps;
    } cases[] = {
        {"", true},
        {"[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl\n", false},
        {"[Capability.GSM]\nFeatures = AFC, PathLoss, PathLossV3, RxPathLossL1, CrystalCapData, RxLossMiddle, "
         "RxLossTlf, WCoefficient\n",
         false},
        // The plain inter-slot item without EPSK holds none of the page's ramps.
        {"[Capability.GSM]\nFeatures = AFC, PathLoss, InterslotRamp, OpenLoopTxpc, TadcEx\n", false},
        // EPSK without the plain inter-slot flag: the EPSK item still holds the ramps.
        {"[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl, TxIq, RxPathLossL1, EPSK, Tadc\n", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sections);
        Open<CGsmInterSlotRampDockWidget>(c.sections);
        for (const char* name : {"m_btnUpload", "m_btnDownload", "m_btnLoad", "m_btnSave"}) {
            // All four transfers are tied to the same condition, the file ones too, since a
            // handset without the ramps has no layout to load into or save from.
            EXPECT_EQ(Button(name)->isEnabled(), c.hasRamps) << name;
            // The reason is kept as a property of the button and must be there exactly when the
            // button is off; an old reason on a working button is a failure as well.
            const QString why = Button(name)->property(CRadioBenchPage::kOffReason).toString();
            EXPECT_EQ(why.isEmpty(), c.hasRamps) << name << ": " << why.toStdString();
            if (!c.hasRamps)
                EXPECT_EQ(Button(name)->toolTip(), why) << name;
        }
        if (c.hasRamps)
            EXPECT_EQ(ClickAndWait("m_btnUpload"), QStringList({"Read data from target successfully."}));
        m_page.reset();
    }
}

TEST_F(GsmInterSlotPageTest, TheApcAndRampPagesTitleTheirErrorBoxesWithTheWholeFailureText)
{
    // The pages are of different classes, so each is wrapped in a function that opens it, and the
    // loop can treat them alike.
    const std::pair<const char*, std::function<void()>> pages[] = {
        {"Inter Slot Ramp", [this] { Open<CGsmInterSlotRampDockWidget>(""); }},
        {"GMSK Apc", [this] { Open<CGsmGmskApcDockWidget>(""); }},
        {"EPSK Apc", [this] { Open<CGsmEpskApcDockWidget>(""); }},
        {"GMSK Graphic", [this] { Open<CGsmGmskGraphicRampDockWidget>(""); }},
        {"EPSK Graphic", [this] { Open<CGsmEpskGraphicRampDockWidget>(""); }}};
    for (const auto& [name, open] : pages) {
        SCOPED_TRACE(name);
        open();
        CMessageBoxRecorder boxes;
        // The chosen path names a file that is not there, which makes the import fail in the
        // operation itself, after the dialog and not in it.
        const CFileDialogMan::DialogHook previous = CFileDialogMan::SetDialogHook(
            [this](const CFileDialogMan::SDialogRequest&) { return TempPath(QString::fromUtf8("no-such-file.ini")); });
        EXPECT_EQ(ClickAndWait("m_btnLoad"), QStringList({"Import data from file failed."}));
        CFileDialogMan::SetDialogHook(previous);
        ASSERT_EQ(boxes.Boxes().size(), 1);
        // On these pages the title is the whole status text with its full stop, unlike the boxes
        // of the multi-slot page, whose titles leave it out.
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Import data from file failed."));
        m_page.reset();
    }
}

}  // namespace

namespace {

// A handset with the TLF path and known readings, from which the expected results of the power
// measurement are worked out: an antenna power of -52.5 and a DC offset of -3.
const char kPmOlderTarget[] = "[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl, EPSK, RxLossTlf\n"
                              "[GsmRfTest]\nPmPowerDbm = -52.5\nPmIqDc = -3\n";

// One Start button leads to three different measurement calls. The IF flag chooses between the
// normal and the IF measurement, and the TLF switch, usable only with flag 0, forces the third.
TEST_F(GsmPagesTest, PowerMeasurementShowsItsValuesAndTheTlfSwitchFollowsTheIfFlag)
{
    Open<CGsmPmDockWidget>(kPmOlderTarget);
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CGsmPmDockWidget"));
    auto* sawless = Widget<QCheckBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_sawless"));
    EXPECT_FALSE(sawless->isHidden());
    EXPECT_TRUE(sawless->isEnabled());
    // A flag other than 0 turns the switch off, so the two choices cannot contradict each other in
    // one request.
    Spin("ifFlag")->setValue(1);
    EXPECT_FALSE(sawless->isEnabled());
    Spin("ifFlag")->setValue(0);
    EXPECT_TRUE(sawless->isEnabled());

    Spin("gain")->setValue(30);
    Spin("sampleNoPerframe")->setValue(2);
    Spin("pmCount")->setValue(21);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"PM test finished."}));
    // These results are in response group 1, so the fixture's Shown, which reads group 2, does not
    // find them.
    const auto out = [this](const char* member) {
        return Widget<QLabel>(QString::fromUtf8("cmdIf_response_group1_memberProperty_") + QLatin1String(member))->text();
    };
    EXPECT_EQ(out("band"), QString::fromUtf8("GSM900"));
    EXPECT_EQ(out("antPower"), QString::fromUtf8("  -52.500"));
    EXPECT_EQ(out("usedGain"), QString::fromUtf8("   30.000"));
    // The power after the gain: -52.5 + 30 = -22.5. The numbers are shown at a fixed width, so the
    // leading spaces are part of the expected text.
    EXPECT_EQ(out("dspPower"), QString::fromUtf8("  -22.500"));
    EXPECT_EQ(out("iDc"), QString::fromUtf8("-3"));
    EXPECT_EQ(out("validSample"), QString::fromUtf8("20"));  // 21 / 2 = 10 frames of 2
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_Pm", "pm=normal"));

    // The IF flag and the forced TLF choose their measurements.
    Spin("ifFlag")->setValue(2);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"PM test finished."}));
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_IfPm", "pm=if"));
    // The flag has to return to 0 first, since the switch is disabled with the 2 used just before.
    Spin("ifFlag")->setValue(0);
    sawless->setChecked(true);
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"PM test finished."}));
    EXPECT_TRUE(WasCalledWith("QuilCore_GSM_SawlessPm", "pm=sawless"));

    // A failure keeps the last result and shows its box.
    CMessageBoxRecorder boxes;
    // The fault is on the call that the checked switch selects, so the failure also confirms that
    // this path is still the one in use.
    InjectFaults("QuilCore_GSM_SawlessPm=1");
    EXPECT_EQ(ClickAndWait("m_start"), QStringList({"PM start failed."}));
    EXPECT_EQ(out("antPower"), QString::fromUtf8("  -52.500"));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("PM start failed"));
    InjectFaults("");
}

TEST_F(GsmPagesTest, WithoutTheTlfPathThePowerMeasurementHasNoTlfSwitch)
{
    Open<CGsmPmDockWidget>("[Capability.GSM]\nFeatures = FHC, NSFT, Crystal, AFC, PathLoss, TxPcl, EPSK\n");
    EXPECT_TRUE(Widget<QCheckBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_sawless"))->isHidden());
    // The hidden switch still has its place in the request and must read "false" there, so a
    // handset without the TLF path is not asked for that measurement.
    EXPECT_EQ(RequestValues(QString::fromUtf8("group1")).value(QString::fromUtf8("sawless")).toString(), QString::fromUtf8("false"));
}

}  // namespace
