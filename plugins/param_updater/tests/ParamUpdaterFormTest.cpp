// The ParamUpdater window over test cores: the RAT indicator, the item tree from the cores and
// from a file, the operations with their progress, per-item results and failure summary, Stop,
// and the clear-flag and back-up steps of Write on the simulated target.
#include <vector>

#include "ParamUpdaterTestCores.h"

#include <QAction>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>

namespace {

class ParamUpdaterFormTest : public CParamUpdaterFormTestBase {};

TEST_F(ParamUpdaterFormTest, RatIndicatorColoursFollowEachRatsSupportAndFailedQueriesAreListed)
{
    struct SRatCase {
        int category;
        int status;
        const char* button;
        const char* style;
    };
    const SRatCase cases[] = {
        {ECalItemCategory_Gsm, ERatSupportStatus_Supported, "m_btnGsm", CParamUpdaterForm::kRatSupportedStyle},
        {ECalItemCategory_Tdscdma, ERatSupportStatus_NotSupported, "m_btnTdscdma", CParamUpdaterForm::kRatGreyStyle},
        {ECalItemCategory_Wcdma, ERatSupportStatus_Undetermined, "m_btnWcdma", CParamUpdaterForm::kRatFailedStyle},
        {ECalItemCategory_Lte, ERatSupportStatus_Supported, "m_btnLte", CParamUpdaterForm::kRatSupportedStyle},
        {ECalItemCategory_C2k, ERatSupportStatus_NotDetermined, "m_btnC2k", CParamUpdaterForm::kRatGreyStyle},
        {ECalItemCategory_Nr, ERatSupportStatus_Undetermined, "m_btnNr", CParamUpdaterForm::kRatFailedStyle},
    };
    for (const SRatCase& c : cases) {
        Core(c.category).status.m_status = c.status;
        Core(c.category).status.m_reason = QString("reason ") + c.button;
    }
    Core(ECalItemCategory_Gsm).status.m_hint = "check GSM";
    ASSERT_TRUE(ShowForm());
    for (const SRatCase& c : cases) {
        SCOPED_TRACE(c.button);
        EXPECT_EQ(m_form->findChild<QPushButton*>(c.button)->styleSheet(), QString::fromLatin1(c.style));
    }
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes()[0].m_title, "Init RF RAT support Indicator");
    EXPECT_EQ(m_boxes.Boxes()[0].m_mainMsg, "Please check the SW load stability or connection status.");
    EXPECT_EQ(m_boxes.Boxes()[0].m_informativeText, "WCDMA Item-> reason m_btnWcdma\nNR Item-> reason m_btnNr\n");
    EXPECT_EQ(m_boxes.Boxes()[0].m_type, EMessageBoxType_Error);

    auto* gsm = m_form->findChild<QPushButton*>("m_btnGsm");
    gsm->click();
    EXPECT_EQ(gsm->property("ratTooltip").toString(), "reason m_btnGsm\ncheck GSM");

    // An empty answer greys every button; a General entry colours none.
    SRatSupportInfo general;
    general.m_count = 1;
    general.m_rat[0].m_category = ECalItemCategory_General;
    general.m_rat[0].m_status.m_status = ERatSupportStatus_Supported;
    m_form->Slot_GetRatSupportInfoDone(general);
    for (const SRatCase& c : cases)
        EXPECT_EQ(m_form->findChild<QPushButton*>(c.button)->styleSheet(), QString::fromLatin1(CParamUpdaterForm::kRatGreyStyle));
    EXPECT_TRUE(QuilWaitFor([this] { return Button("m_btnUploadFromFlash")->isEnabled(); }));
}

TEST_F(ParamUpdaterFormTest, TheTreeHoldsEveryOfferedItemAndTheSelectionFollowsTheTicks)
{
    QSignalSpy busy(m_updater, &CParamUpdaterCore::Signal_GetAllSupportItemDone);
    ASSERT_TRUE(ShowForm());
    ASSERT_EQ(Tree()->topLevelItemCount(), 2);  // categories without items get no row
    EXPECT_EQ(Tree()->topLevelItem(0)->text(0), "General Item");
    EXPECT_EQ(Tree()->topLevelItem(1)->text(0), "LTE Item");
    EXPECT_EQ(Row("LTE Item")->childCount(), 3);
    EXPECT_EQ(Row("LTE Item", "TPC")->checkState(0), Qt::Checked);
    EXPECT_TRUE(Row("LTE Item")->flags().testFlag(Qt::ItemIsAutoTristate));
    EXPECT_EQ(m_form->windowTitle(), "ParamUpdater");

    Row("LTE Item", "TPC")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Row("LTE Item")->checkState(0), Qt::PartiallyChecked);
    Row("General Item")->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(Row("General Item", "IMEI")->checkState(0), Qt::Unchecked);
    SUpdateParameteOperationItem selected = m_form->GetSelectedItems();
    ASSERT_EQ(selected.m_itemCount, 1);
    EXPECT_EQ(selected.m_item[0].m_calItemRootName, "LTE Item");
    EXPECT_EQ(selected.m_item[0].m_calItemLeafName, (QStringList{"AFC", "RX Path Loss"}));

    m_form->Slot_SelectTreeTriggered(true);
    EXPECT_EQ(m_form->GetSelectedItems().m_itemCount, 2);
    m_form->Slot_UnselectTreeTriggered(true);
    EXPECT_EQ(m_form->GetSelectedItems().m_itemCount, 0);

    // Shown again without a reset: the target is not asked again; after one it is.
    m_form->hide();
    m_form->show();
    QCoreApplication::processEvents();
    EXPECT_EQ(busy.size(), 1);
    m_form->Reset();
    EXPECT_EQ(Tree()->topLevelItemCount(), 0);
    m_form->hide();
    m_form->show();
    EXPECT_TRUE(QuilWaitFor([&] { return busy.size() == 2 && Tree()->topLevelItemCount() == 2; }));
}

TEST_F(ParamUpdaterFormTest, ImportTicksTheItemsOfTheFileAndLoadsOnlyThose)
{
    ASSERT_TRUE(ShowForm());
    const QString file = TempPath("in.ini");
    WriteFile("in.ini", "[General]\nIMEI = 1\n[LTE]\nAFC = 1\nTPC = 1\nRX Path Loss = 1\n");
    QString answer = file;
    const auto previous = CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest& request) {
        EXPECT_EQ(request.m_filter, "Calibration data file (*.ini *.cal)");
        return answer;
    });
    ASSERT_TRUE(Run("m_btnLoadFromFile"));
    EXPECT_EQ(Row("General Item")->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(Row("General Item", "Barcode")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Row("LTE Item")->checkState(0), Qt::Checked);
    EXPECT_EQ(Core(ECalItemCategory_General).ran, QStringList{"load:IMEI"});
    EXPECT_EQ(Core(ECalItemCategory_Lte).ran, (QStringList{"load:AFC", "load:TPC", "load:RX Path Loss"}));
    EXPECT_EQ(Status(), "DONE: Import data from file");
    EXPECT_EQ(Row("LTE Item", "TPC")->text(1), "Done");
    EXPECT_EQ(m_form->findChild<QProgressBar*>("progressBar")->value(), 100);

    // A file that does not load unticks everything and loads nothing; a cancelled dialog warns.
    answer = TempPath("missing.ini");
    ASSERT_TRUE(Run("m_btnLoadFromFile"));
    EXPECT_EQ(Row("LTE Item")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Row("General Item")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Core(ECalItemCategory_Lte).ran.size(), 3);
    EXPECT_EQ(Status(), "DONE: Import data from file");
    answer.clear();
    Button("m_btnLoadFromFile")->click();
    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes()[0].m_title, "Open file");
    EXPECT_EQ(m_boxes.Boxes()[0].m_mainMsg, "Please choose the Cal/Ini file...");
    EXPECT_EQ(m_boxes.Boxes()[0].m_type, EMessageBoxType_Warning);
    CFileDialogMan::SetDialogHook(previous);
}

struct SPuOperationCase {
    const char* button;
    const char* word;
    const char* title;
    const char* failStatus;
    const char* failureText;
};

class ParamUpdaterOperationTest : public CParamUpdaterFormTestBase,
                                  public ::testing::WithParamInterface<SPuOperationCase> {};

TEST_P(ParamUpdaterOperationTest, FailedItemsShowInRedAndInTheSummaryWhileTheOthersRun)
{
    const SPuOperationCase& c = GetParam();
    Core(ECalItemCategory_General).codes["Barcode"] = 2;  // no message: the hint stands in
    Core(ECalItemCategory_Lte).codes["AFC"] = 3;
    // A reason of two lines: the summary indents the second under the item.
    Core(ECalItemCategory_Lte).messages["AFC"] = "QUIL_RESULT = Target did not answer in time\nRetried 2 times";
    ASSERT_TRUE(ShowForm());
    const auto previous = CFileDialogMan::SetDialogHook(
        [this](const CFileDialogMan::SDialogRequest&) { return TempPath("out.ini"); });
    QSignalSpy busy(m_form.get(), &CParamUpdaterForm::Signal_PluginIsBusy);
    ASSERT_TRUE(Run(c.button));
    CFileDialogMan::SetDialogHook(previous);

    EXPECT_EQ(Core(ECalItemCategory_Lte).ran,
              (QStringList{QString(c.word) + ":AFC", QString(c.word) + ":TPC", QString(c.word) + ":RX Path Loss"}));
    ASSERT_EQ(busy.size(), 2);
    EXPECT_TRUE(busy[0][0].toBool());
    EXPECT_FALSE(busy[1][0].toBool());
    EXPECT_EQ(Status(), c.failStatus);

    QTreeWidgetItem* failed = Row("LTE Item", "AFC");
    EXPECT_EQ(failed->text(1), FindErrorCodeInfo(3).m_message);
    EXPECT_EQ(failed->foreground(1).color(), QColor(255, 0, 0));
    EXPECT_TRUE(failed->font(1).underline());
    EXPECT_EQ(failed->toolTip(1),
              FindErrorCodeInfo(3).m_hint + "\nQUIL_RESULT = Target did not answer in time\nRetried 2 times");
    EXPECT_EQ(Row("General Item", "Barcode")->toolTip(1), FindErrorCodeInfo(2).m_hint + "\n");
    EXPECT_EQ(Row("LTE Item", "TPC")->text(1), "Done");
    EXPECT_EQ(Row("LTE Item", "TPC")->foreground(1).color(), QColor(0, 0, 0));
    EXPECT_FALSE(Row("LTE Item")->icon(1).isNull());
    EXPECT_FALSE(Row("General Item")->icon(1).isNull());

    ASSERT_EQ(m_boxes.Boxes().size(), 1);
    EXPECT_EQ(m_boxes.Boxes()[0].m_title, c.title);
    EXPECT_EQ(m_boxes.Boxes()[0].m_mainMsg, c.failureText);
    EXPECT_EQ(m_boxes.Boxes()[0].m_informativeText,
              "\n\nGeneral Item--->\n    [Barcode] : " + FindErrorCodeInfo(2).m_hint +
                  "\n\nLTE Item--->\n    [AFC] : QUIL_RESULT = Target did not answer in time\n        Retried 2 times");

    // The next operation starts from a clean result column.
    Core(ECalItemCategory_General).codes.clear();
    Core(ECalItemCategory_Lte).codes.clear();
    m_form->Slot_UpdateFormProgressAndStatus(0, "zero", "LTE Item", {"TPC", 3, "x"});
    EXPECT_EQ(Row("LTE Item", "TPC")->text(1), "Done");  // a 0 % update touches no row
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ParamUpdaterOperationTest,
    ::testing::Values(
        SPuOperationCase{"m_btnUploadFromFlash", "upload", "Read data from target", "FAIL: Read data from target",
                         "Read data from target failed: Please check that there is item operation failed."},
        SPuOperationCase{"m_btnDownloadToFlash", "download", "Write data to target", "FAIL: Write data to target",
                         "Write data to target failed: Please check that there is item operation failed."},
        SPuOperationCase{"m_btnSaveToFile", "save", "Export data to file", "FAIL: Export data to file",
                         "Export data to file failed: Please check that there is item operation failed."}),
    [](const auto& info) { return std::string(info.param.word); });

// An Export whose file cannot take the items' data (a folder at the path, an earlier file that
// cannot be read whole) shows every item failed with the file and the reason, not "Done"; the
// summary names the file and why, and what stood at the path stays as it was.
TEST_F(ParamUpdaterFormTest, ExportThatTheFileDoesNotTakeFailsEveryItemAndKeepsTheEarlierFile)
{
    struct SCase {
        const char* name;
        QByteArray earlier;  // null: a folder at the path
        const char* reason;  // %1: the path
    };
    const SCase cases[] = {
        {"folder.ini", QByteArray(), "%1 is not a regular file"},
        {"utf16.ini", QByteArray("\xff\xfe[\0L\0T\0E\0]\0", 10),
         "the file there cannot be read whole, so it is not replaced"},
    };
    ASSERT_TRUE(ShowForm());
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = TempPath(c.name);
        if (c.earlier.isNull())
            ASSERT_TRUE(QDir().mkpath(path));
        else
            WriteFile(c.name, c.earlier);
        const QString why = QString::fromUtf8(c.reason).replace("%1", path);
        const auto previous =
            CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) { return path; });
        const int boxes = m_boxes.Boxes().size();
        ASSERT_TRUE(Run("m_btnSaveToFile"));
        CFileDialogMan::SetDialogHook(previous);
        EXPECT_EQ(Status(), "FAIL: Export data to file");
        const QString itemWhy = "Not saved: writing it into the calibration data file \"" + path + "\" failed: " + why + ".";
        QString summary;
        for (const auto& [category, items] :
             {std::make_pair(QString("General Item"), Core(ECalItemCategory_General).items),
              std::make_pair(QString("LTE Item"), Core(ECalItemCategory_Lte).items)}) {
            summary += "\n\n" + category + "--->";
            for (const QString& item : items) {
                QTreeWidgetItem* row = Row(category, item);
                ASSERT_NE(row, nullptr);
                EXPECT_EQ(row->text(1), FindErrorCodeInfo(EQuilAppStatusCode_File_OperateFailed).m_message);
                EXPECT_EQ(row->toolTip(1), FindErrorCodeInfo(EQuilAppStatusCode_File_OperateFailed).m_hint + "\n" + itemWhy);
                summary += "\n    [" + item + "] : " + itemWhy;
            }
        }
        summary += "\n\nWriting the calibration data file \"" + path + "\" failed: " + why + ".";
        ASSERT_EQ(m_boxes.Boxes().size(), boxes + 1);
        EXPECT_EQ(m_boxes.Boxes().last().m_informativeText, summary);
        if (c.earlier.isNull())
            EXPECT_TRUE(QDir(path).isEmpty());
        else
            EXPECT_EQ(ReadFile(path), c.earlier);
    }
}

// While the last probe has a failed support query the items the target offers are unknown: every
// operation is refused before its file dialog, nothing reaches the target or a file, and the
// next probe (after the host's Reset, when the window is shown again) lets them run.
TEST_F(ParamUpdaterFormTest, AFailedSupportQueryRefusesEveryOperationUntilTheNextProbeSucceeds)
{
    const struct {
        const char* button;
        const char* title;
        const char* failStatus;
        const char* doneStatus;
        const char* word;
    } operations[] = {
        {"m_btnUploadFromFlash", "Read data from target", "FAIL: Read data from target", "DONE: Read data from target",
         "upload"},
        {"m_btnDownloadToFlash", "Write data to target", "FAIL: Write data to target", "DONE: Back up calibration data to target.",
         "download"},
        {"m_btnLoadFromFile", "Import data from file", "FAIL: Import data from file", "DONE: Import data from file", "load"},
        {"m_btnSaveToFile", "Export data to file", "FAIL: Export data to file", "DONE: Export data to file", "save"},
    };
    Core(ECalItemCategory_Lte).status.m_status = ERatSupportStatus_Undetermined;
    Core(ECalItemCategory_Lte).status.m_reason = "capability query failed";
    ASSERT_TRUE(ShowForm());
    ASSERT_EQ(m_boxes.Boxes().size(), 1);  // the probe's own report
    // Write would clear the target's flag first and back up after: neither may happen.
    auto actions = m_form->menuBar()->actions().first()->menu()->actions();
    actions[0]->setChecked(true);
    actions[1]->setChecked(true);
    const QByteArray fileContent = "[LTE]\nAFC = 1\n";
    const QString file = WriteFile("data.ini", fileContent);
    int dialogs = 0;
    const auto previous = CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest&) {
        ++dialogs;
        return file;
    });
    quilsim::ClearJournal();

    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.button);
        const int boxes = m_boxes.Boxes().size();
        ASSERT_TRUE(Run(operation.button));
        EXPECT_EQ(Status(), operation.failStatus);
        ASSERT_EQ(m_boxes.Boxes().size(), boxes + 1);
        const auto& box = m_boxes.Boxes().last();
        EXPECT_EQ(box.m_title, operation.title);
        EXPECT_EQ(box.m_mainMsg, "Cannot tell which items the target supports, a query failed. Check the connection, "
                                 "then Reset the tool to ask the target again.");
        EXPECT_EQ(box.m_informativeText, "LTE Item-> capability query failed\n");
        EXPECT_EQ(box.m_type, EMessageBoxType_Error);
        EXPECT_EQ(dialogs, 0);
        for (int category = 0; category < kCalItemCategoryCount; ++category)
            EXPECT_TRUE(Core(category).ran.isEmpty()) << category;
        EXPECT_EQ(ReadFile(file), fileContent);
        EXPECT_EQ(Row("LTE Item", "AFC")->checkState(0), Qt::Checked);
        EXPECT_EQ(Row("General Item", "IMEI")->checkState(0), Qt::Checked);
    }
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_DelAll_r"), 0);
    EXPECT_EQ(CountOf("QuilConn_Backup"), 0);

    // The query answers again: the host's reset and the next show probe anew, and each
    // operation runs.
    Core(ECalItemCategory_Lte).status.m_status = ERatSupportStatus_Supported;
    m_form->Reset();
    m_form->hide();
    m_form->show();
    ASSERT_TRUE(QuilWaitFor([this] { return Status() == "Finish initializing UI display."; }));
    const int boxes = m_boxes.Boxes().size();
    for (const auto& operation : operations) {
        SCOPED_TRACE(operation.button);
        ASSERT_TRUE(Run(operation.button));
        EXPECT_EQ(Status(), operation.doneStatus);
        EXPECT_TRUE(Core(ECalItemCategory_Lte).ran.contains(QString(operation.word) + ":AFC"));
    }
    EXPECT_EQ(m_boxes.Boxes().size(), boxes);
    EXPECT_EQ(dialogs, 2);
    EXPECT_EQ(CountOf("QuilConn_Backup"), 1);
    CFileDialogMan::SetDialogHook(previous);
}

TEST_F(ParamUpdaterFormTest, StopEndsTheRunAfterTheCurrentItemAndIsNotOfferedWhileIdle)
{
    CPuGate gate;
    Core(ECalItemCategory_General).gate = &gate;
    Core(ECalItemCategory_General).gateItem = "IMEI";
    ASSERT_TRUE(ShowForm());
    EXPECT_FALSE(Button("m_btnStop")->isEnabled());

    Button("m_btnUploadFromFlash")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return gate.Arrived(); }));
    ASSERT_TRUE(Button("m_btnStop")->isEnabled());
    Button("m_btnStop")->click();
    EXPECT_FALSE(Button("m_btnStop")->isEnabled());
    EXPECT_EQ(Status(), "Start to terminate flow...");
    gate.Release();
    ASSERT_TRUE(QuilWaitFor([this] { return Button("m_btnUploadFromFlash")->isEnabled(); }));

    EXPECT_EQ(Status(), "Terminated all the operation by user.");
    EXPECT_EQ(Row("General Item", "IMEI")->text(1), "Done");
    for (const auto& row : {Row("General Item", "Barcode"), Row("LTE Item", "AFC"), Row("LTE Item", "RX Path Loss")}) {
        EXPECT_EQ(row->text(1), FindErrorCodeInfo(4).m_message);
        EXPECT_EQ(row->foreground(1).color(), QColor(90, 90, 90));
    }
    EXPECT_TRUE(Core(ECalItemCategory_Lte).ran.isEmpty());
    EXPECT_TRUE(m_boxes.Boxes().isEmpty());  // stopped with no other failure: no box
    EXPECT_FALSE(Button("m_btnStop")->isEnabled());

    // Idle: even a stop that reaches the window does not linger for the next operation.
    m_form->on_m_btnStop_clicked();
    EXPECT_FALSE(m_updater->IsStopRequested());
    Core(ECalItemCategory_General).gate = nullptr;
    ASSERT_TRUE(Run("m_btnUploadFromFlash"));
    EXPECT_EQ(Status(), "DONE: Read data from target");
    EXPECT_EQ(Row("LTE Item", "RX Path Loss")->text(1), "Done");
}

struct SPuChainCase {
    const char* name;
    bool clearFlag;
    bool backup;
    const char* profile;  // appended to the default target
    const char* faults;
    const char* status;   // the last status text
    const char* boxTitle; // "" for none
    bool written;
};

class ParamUpdaterChainTest : public CParamUpdaterFormTestBase, public ::testing::WithParamInterface<SPuChainCase> {};

TEST_P(ParamUpdaterChainTest, WriteClearsTheFlagFirstAndBacksUpAfterwardsWhenAsked)
{
    const SPuChainCase& c = GetParam();
    if (*c.profile)
        ConnectWith(std::string("[Target]\n") + c.profile);
    ASSERT_TRUE(ShowForm());
    if (*c.faults)
        InjectFaults(c.faults);
    auto actions = m_form->menuBar()->actions().first()->menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[2]->text(), "Check the IMEI checksum");
    EXPECT_TRUE(actions[2]->isChecked());
    actions[0]->setChecked(c.clearFlag);
    actions[1]->setChecked(c.backup);
    QSignalSpy busy(m_form.get(), &CParamUpdaterForm::Signal_PluginIsBusy);
    ASSERT_TRUE(Run("m_btnDownloadToFlash"));
    EXPECT_EQ(Status(), c.status);
    EXPECT_EQ(CountOf("QUIL_MISC_CalDataIntegrity_DelAll_r") > 0, c.clearFlag);
    EXPECT_EQ(!Core(ECalItemCategory_Lte).ran.isEmpty(), c.written);
    ASSERT_FALSE(busy.isEmpty());
    EXPECT_TRUE(busy.first()[0].toBool());
    EXPECT_FALSE(busy.last()[0].toBool());
    if (*c.boxTitle) {
        ASSERT_EQ(m_boxes.Boxes().size(), 1);
        EXPECT_EQ(m_boxes.Boxes()[0].m_title, c.boxTitle);
        EXPECT_EQ(m_boxes.Boxes()[0].m_informativeText, "Please check the SW stability or connection status.");
    } else {
        EXPECT_TRUE(m_boxes.Boxes().isEmpty());
    }
}

std::vector<ParamUpdaterChainTest::ParamType> ChainsOfParamUpdaterChainTest()
{
    return {
        SPuChainCase{"Plain", false, false, "", "", "DONE: Write data to target", "", true},
        SPuChainCase{"ClearAndBackUp", true, true, "", "", "DONE: Back up calibration data to target.", "", true},
        SPuChainCase{"ClearFails", true, true, "", "QUIL_MISC_CalDataIntegrity_DelAll_r=1",
                     "FAIL: Clear calibration data tracking.", "Clear calibration data tracking", false},
        SPuChainCase{"BackUpNotSupported", false, true, "Backup = false\n", "",
                     "DONE: by pass back-up flow, due to not support in target.", "", true},
        SPuChainCase{"BackUpFails", false, true, "", "QuilConn_Backup=5", "FAIL: Back up calibration data to target",
                     "Back up calibration data", true}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ParamUpdaterChainTest,
    ::testing::ValuesIn(ChainsOfParamUpdaterChainTest()),
    [](const auto& info) { return std::string(info.param.name); });

// The back-up is for what a Write changed on the target: a Read, Import or Export leaves the
// target as it was and is not followed by one, with the option on.
TEST_F(ParamUpdaterFormTest, TheBackUpOptionFollowsOnlyAWrite)
{
    ASSERT_TRUE(ShowForm());
    WriteFile("in.ini", "[LTE]\nAFC = 1\n");
    const auto previous = CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest& request) {
        return request.m_kind == CFileDialogMan::EDialogKind::SaveFile ? TempPath("out.ini") : TempPath("in.ini");
    });
    m_form->menuBar()->actions().first()->menu()->actions()[1]->setChecked(true);
    const struct {
        const char* button;
        const char* status;
    } operations[] = {{"m_btnUploadFromFlash", "DONE: Read data from target"},
                      {"m_btnSaveToFile", "DONE: Export data to file"},
                      {"m_btnLoadFromFile", "DONE: Import data from file"}};
    for (const auto& operation : operations) {
        quilsim::ClearJournal();
        ASSERT_TRUE(Run(operation.button)) << operation.button;
        EXPECT_EQ(Status(), operation.status) << operation.button;
        EXPECT_EQ(CountOf("QuilConn_Backup"), 0) << operation.button;
    }
    ASSERT_TRUE(Run("m_btnDownloadToFlash"));
    EXPECT_EQ(Status(), "DONE: Back up calibration data to target.");
    EXPECT_EQ(CountOf("QuilConn_Backup"), 1);
    CFileDialogMan::SetDialogHook(previous);
}

TEST_F(ParamUpdaterFormTest, AStopDuringTheClearFlagStepEndsTheWriteOrIsWithdrawnWhenTheStepFails)
{
    ASSERT_TRUE(ShowForm());
    m_form->menuBar()->actions().first()->menu()->actions()[0]->setChecked(true);
    // The step's answer is queued behind the click: the stop lands while it runs.
    Button("m_btnDownloadToFlash")->click();
    Button("m_btnStop")->click();
    ASSERT_TRUE(QuilWaitFor([this] { return Button("m_btnUploadFromFlash")->isEnabled(); }));
    EXPECT_EQ(Status(), "Terminated all the operation by user.");
    EXPECT_TRUE(Core(ECalItemCategory_Lte).ran.isEmpty());
    EXPECT_EQ(Row("LTE Item", "AFC")->text(1), FindErrorCodeInfo(4).m_message);

    InjectFaults("QUIL_MISC_CalDataIntegrity_DelAll_r=1");
    Button("m_btnDownloadToFlash")->click();
    Button("m_btnStop")->click();
    ASSERT_TRUE(QuilWaitFor([this] { return Button("m_btnUploadFromFlash")->isEnabled(); }));
    EXPECT_EQ(Status(), "FAIL: Clear calibration data tracking.");
    EXPECT_FALSE(m_updater->IsStopRequested());
    EXPECT_FALSE(Button("m_btnStop")->isEnabled());
}

TEST_F(ParamUpdaterFormTest, TheHostsSwitchesTouchOnlyTheOperationButtons)
{
    ASSERT_TRUE(ShowForm());
    m_form->DisableControls();
    for (const char* name : {"m_btnLoadFromFile", "m_btnSaveToFile", "m_btnUploadFromFlash", "m_btnDownloadToFlash", "m_btnStop"})
        EXPECT_FALSE(Button(name)->isEnabled()) << name;
    EXPECT_TRUE(Tree()->isEnabled());
    m_form->EnableControls();
    EXPECT_TRUE(Button("m_btnDownloadToFlash")->isEnabled());
    EXPECT_FALSE(Button("m_btnStop")->isEnabled());
}

}  // namespace
