// The GUI classes every plug-in shares: the message box's kinds and answers, the dialogs'
// memory of the last path in the user settings file, and the check for the VISA runtime.
#include <memory>
#include <vector>

#include "testsupport/MessageBoxRecorder.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/gui/CFilePathRecordSentry.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/gui/CVisaLibrary.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/CLogCapture.h"
#include "testsupport/CQuilTest.h"
#include "testsupport/QuilWaitFor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QListView>
#include <QGridLayout>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

namespace {

const QString kWrapStart = QString::fromUtf8("<P><FONT COLOR='#000080'><FONT SIZE='4'>");

TEST(SharedMessageBoxTest, PlainTextWarningShowsTheTextUnwrappedAndEmptyPartsStayAway)
{
    CMessageBoxRecorder boxes;
    CMessageBoxMan box;
    box.ShowMsgBox(EMessageBoxType_WarningPlainText, "T", "a < b", "", "");
    box.ShowMsgBox(EMessageBoxType_Warning, "T", "a < b", "", "");
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes()[0].m_shownText, "a < b");
    EXPECT_EQ(boxes.Boxes()[1].m_shownText, kWrapStart + "a < b</FONT></FONT></P>");
    for (const SMessageBoxRecord& record : boxes.Boxes()) {
        EXPECT_TRUE(record.m_informativeText.isEmpty());
        EXPECT_TRUE(record.m_detailedText.isEmpty());
        EXPECT_EQ(record.m_icon, QMessageBox::Warning);
    }
}

TEST(SharedMessageBoxTest, AWidthMakesTheBoxAtLeastThatWideAndMinusOneAddsNothing)
{
    CMessageBoxRecorder boxes;
    CMessageBoxMan box;
    box.ShowMsgBox(EMessageBoxType_Info, "T", "short", "", "", -1);
    EXPECT_LT(box.sizeHint().width(), 600);
    // The texts change between the calls, so the box rebuilds its layout under the spacer.
    box.ShowMsgBox(EMessageBoxType_Info, "T", "short", "sub", "detail", 600);
    EXPECT_GE(box.sizeHint().width(), 600);
    box.ShowMsgBox(EMessageBoxType_Info, "T", "short", "", "", 600);
    EXPECT_GE(box.sizeHint().width(), 600);
    box.ShowMsgBox(EMessageBoxType_Info, "T", "short", "", "", -1);
    EXPECT_LT(box.sizeHint().width(), 600);
}

// A summary of many failures stays on the screen, its sub text scrollable; the next short box
// shows its sub text as before.
TEST(SharedMessageBoxTest, ATallSubTextScrollsInsideABoxThatFitsTheScreen)
{
    CMessageBoxRecorder boxes;
    CMessageBoxMan box;
    QStringList lines;
    for (int i = 0; i < 300; ++i)
        lines << QString("    [Item %1] : failed").arg(i);
    box.ShowMsgBox(EMessageBoxType_Error, "T", "Some items failed", lines.join("\n"), "");
    const int screenHeight = QGuiApplication::primaryScreen()->availableGeometry().height();
    box.show();
    EXPECT_LE(box.height(), screenHeight);
    auto* area = box.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    auto* label = qobject_cast<QLabel*>(area->widget());
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), lines.join("\n"));
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    box.hide();

    box.ShowMsgBox(EMessageBoxType_Info, "T", "short", "sub", "");
    EXPECT_EQ(box.findChild<QScrollArea*>(), nullptr);
    box.show();
    EXPECT_LT(box.height(), 300);
    bool isShown = false;
    for (QLabel* each : box.findChildren<QLabel*>())
        isShown = isShown || (each->text() == "sub" && each->isVisible());
    EXPECT_TRUE(isShown);
    box.hide();
    ASSERT_EQ(boxes.Boxes().size(), 2);
}

struct SInteractiveCase {
    EMessageBoxType type;
    QMessageBox::Icon icon;
    QMessageBox::StandardButton answer;
};

class SharedInteractiveBoxTest : public ::testing::TestWithParam<SInteractiveCase> {};

TEST_P(SharedInteractiveBoxTest, ReturnsAndSignalsTheClickedButtonWithTheKindsIcon)
{
    const SInteractiveCase& c = GetParam();
    QList<SMessageBoxRecord> seen;
    const auto previous = CMessageBoxMan::SetInteractionHook([&](const SMessageBoxRecord& record) {
        seen.append(record);
        return int(c.answer);
    });
    CMessageBoxMan box;
    QSignalSpy results(&box, &CMessageBoxMan::Signal_InteractionResult);
    const auto clicked = box.ShowInteractiveMsgBox(c.type, "Title", "a < b", "sub", "detail",
                                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    CMessageBoxMan::SetInteractionHook(previous);

    EXPECT_EQ(clicked, c.answer);
    ASSERT_EQ(results.size(), 1);
    EXPECT_EQ(results[0][0].toInt(), int(c.answer));
    ASSERT_EQ(seen.size(), 1);
    EXPECT_EQ(seen[0].m_icon, c.icon);
    EXPECT_EQ(seen[0].m_buttons, QMessageBox::Yes | QMessageBox::No);
    // Every kind is wrapped here, the plain-text warning too.
    EXPECT_EQ(seen[0].m_shownText, kWrapStart + "a < b</FONT></FONT></P>");
    EXPECT_EQ(seen[0].m_informativeText, "sub");
    EXPECT_EQ(seen[0].m_detailedText, "detail");
    EXPECT_EQ(static_cast<QAbstractButton*>(box.defaultButton()), box.button(QMessageBox::No));
}

std::vector<SharedInteractiveBoxTest::ParamType> KindsOfSharedInteractiveBoxTest()
{
    return {
        SInteractiveCase{EMessageBoxType_Info, QMessageBox::Information, QMessageBox::Yes},
        SInteractiveCase{EMessageBoxType_Warning, QMessageBox::Warning, QMessageBox::No},
        SInteractiveCase{EMessageBoxType_WarningPlainText, QMessageBox::NoIcon, QMessageBox::Yes},
        SInteractiveCase{EMessageBoxType_Error, QMessageBox::Critical, QMessageBox::No},
        SInteractiveCase{EMessageBoxType_Question, QMessageBox::Question, QMessageBox::Yes}
    };
}

INSTANTIATE_TEST_SUITE_P(Kinds, SharedInteractiveBoxTest,
                         ::testing::ValuesIn(KindsOfSharedInteractiveBoxTest()));

// Answers every dialog with the next of its answers and keeps what each was opened with.
class CDialogAnswers {
public:
    explicit CDialogAnswers(QStringList answers) : m_answers(std::move(answers))
    {
        m_previous = CFileDialogMan::SetDialogHook([this](const CFileDialogMan::SDialogRequest& request) {
            m_requests.append(request);
            return m_answers.isEmpty() ? QString() : m_answers.takeFirst();
        });
    }
    ~CDialogAnswers() { CFileDialogMan::SetDialogHook(m_previous); }
    const QList<CFileDialogMan::SDialogRequest>& Requests() const { return m_requests; }

private:
    QStringList m_answers;
    QList<CFileDialogMan::SDialogRequest> m_requests;
    CFileDialogMan::DialogHook m_previous;
};

class SharedFileDialogTest : public CQuilTest {
protected:
    QString SettingsFile() const { return ConfigDir() + "/User_Latest_Settings.txt"; }
};

TEST_F(SharedFileDialogTest, TheNextDialogStartsAtTheLastChoiceAndOtherGroupsSurvive)
{
    WriteFile("configs/User_Latest_Settings.txt", "[RadioCalRunnerSettings]\nTester Equipment = CMW\n");
    ASSERT_TRUE(QFile::exists(SettingsFile()));
    CDialogAnswers answers({"/data/run/a.cfg", "/data/out"});
    CFileDialogMan dialogs;
    QString file = "old";
    dialogs.GetOpenFileName(&file, "", "");
    EXPECT_EQ(file, "/data/run/a.cfg");
    QString folder;
    dialogs.GetExistingDirectory(&folder);
    EXPECT_EQ(folder, "/data/out");

    ASSERT_EQ(answers.Requests().size(), 2);
    EXPECT_EQ(answers.Requests()[0].m_kind, CFileDialogMan::EDialogKind::OpenFile);
    EXPECT_EQ(answers.Requests()[0].m_caption, "Please choose the file to open");
    EXPECT_EQ(answers.Requests()[0].m_filter, "All files (*.*)|*.*");
    EXPECT_EQ(answers.Requests()[0].m_startFolder, "");
    EXPECT_EQ(answers.Requests()[1].m_kind, CFileDialogMan::EDialogKind::Folder);
    EXPECT_EQ(answers.Requests()[1].m_caption, "Please choose the directory...");
    EXPECT_EQ(answers.Requests()[1].m_startFolder, "/data/run/a.cfg");

    const QString text = ReadText(SettingsFile());
    EXPECT_TRUE(text.contains("last_open_path = /data/out")) << text.toStdString();
    EXPECT_TRUE(text.contains("Tester Equipment = CMW")) << text.toStdString();
}

TEST_F(SharedFileDialogTest, CancellingEmptiesTheCallersTextAndKeepsTheStoredPath)
{
    {
        CDialogAnswers answers({"/data/kept.ini"});
        CFileDialogMan dialogs;
        QString file;
        dialogs.GetSaveFileName(&file, "Save it", "INI (*.ini)");
        ASSERT_EQ(answers.Requests().size(), 1);
        EXPECT_EQ(answers.Requests()[0].m_caption, "Save it");
        EXPECT_EQ(answers.Requests()[0].m_filter, "INI (*.ini)");
    }
    CDialogAnswers cancelled({});
    CFileDialogMan dialogs;
    QString folder = "/previous";
    dialogs.GetExistingDirectory(&folder);
    EXPECT_EQ(folder, "");
    QString start;
    QString none;
    CFilePathRecordSentry sentry(&start, &none);
    EXPECT_EQ(start, "/data/kept.ini");
}

TEST_F(SharedFileDialogTest, WithoutASettingsFileTheStartIsEmptyAndAChoiceCreatesIt)
{
    ASSERT_FALSE(QFile::exists(SettingsFile()));
    CDialogAnswers answers({"/x/y.txt"});
    CFileDialogMan dialogs;
    QString file;
    dialogs.GetSaveFileName(&file, "", "");
    ASSERT_EQ(answers.Requests().size(), 1);
    EXPECT_EQ(answers.Requests()[0].m_caption, "Please choose the file to save");
    EXPECT_EQ(answers.Requests()[0].m_startFolder, "");
    EXPECT_TRUE(ReadText(SettingsFile()).contains("last_open_path = /x/y.txt"));
}

// What a file dialog showed when it opened, read by its answer.
struct SShownDialog {
    QFileDialog* dialog = nullptr;
    QWidget* parent = nullptr;
    bool isModal = false;
    QFileDialog::AcceptMode acceptMode = QFileDialog::AcceptOpen;
    QFileDialog::FileMode fileMode = QFileDialog::AnyFile;
    QString title;
    QStringList nameFilters;
    QString nameField;
    int selectedRows = -1;
    int listedRows = -1;
};

// Answers the next file dialog that opens: `answer` reads it and accepts or rejects it. A
// dialog the answer leaves open is rejected, so a failed answer cannot hang the test.
void AnswerNextFileDialog(SShownDialog* shown, std::function<void(QFileDialog*)> answer)
{
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, shown, answer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        poll->stop();
        poll->deleteLater();
        auto* view = dialog->findChild<QListView*>("listView");
        auto* field = dialog->findChild<QLineEdit*>("fileNameEdit");
        // The folder is read on the model's own thread, and a dialog shown again applies its new
        // filter to the rows it listed before on a timer of its own: the listing is complete once
        // every row it shows is one the filter takes.
        const auto isListed = [&] {
            if (!view || view->model()->rowCount(view->rootIndex()) < 1)
                return false;
            const QString filter = dialog->selectedNameFilter();
            const int open = filter.lastIndexOf(QLatin1Char('('));
            const QStringList patterns =
                filter.mid(open + 1, filter.lastIndexOf(QLatin1Char(')')) - open - 1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (int row = 0; row < view->model()->rowCount(view->rootIndex()); ++row)
                if (!QDir::match(patterns, view->model()->index(row, 0, view->rootIndex()).data().toString()))
                    return false;
            return true;
        };
        QuilWaitFor(isListed, 5000);
        *shown = SShownDialog{dialog,
                              dialog->parentWidget(),
                              dialog->isModal(),
                              dialog->acceptMode(),
                              dialog->fileMode(),
                              dialog->windowTitle(),
                              dialog->nameFilters(),
                              field ? field->text() : QString("<no field>"),
                              view ? view->selectionModel()->selectedRows().size() : -1,
                              view ? view->model()->rowCount(view->rootIndex()) : -1};
        // A focused name field keeps its text when a file is selected, as for a person typing.
        if (QWidget* focused = dialog->focusWidget())
            focused->clearFocus();
        answer(dialog);
        if (dialog->isVisible())
            dialog->reject();
    });
    poll->start(5);
}

TEST_F(SharedFileDialogTest, AWindowShowsItsOneDialogAgainWithoutTheLastChoice)
{
    const QString folder = TempPath("files");
    for (const char* name : {"a.ini", "b.ini", "c.cal"})
        WriteFile(QString("files/") + name, "x");
    const auto startAt = [&](const QString& path) {
        WriteFile("configs/User_Latest_Settings.txt", ("[Last User Open Path]\nlast_open_path = " + path + "\n").toUtf8());
    };
    auto window = std::make_unique<QWidget>();
    auto* page = new QWidget(window.get());
    auto& dialogs = *new CFileDialogMan(page);

    // Opened on a folder, a file picked from its list.
    startAt(folder);
    SShownDialog first;
    int selectedAtAnswer = -1;
    AnswerNextFileDialog(&first, [&](QFileDialog* dialog) {
        dialog->selectFile(folder + "/b.ini");
        selectedAtAnswer = dialog->findChild<QListView*>("listView")->selectionModel()->selectedRows().size();
        static_cast<QDialog*>(dialog)->accept();
    });
    QString file;
    dialogs.GetOpenFileName(&file, "Import", "Ini file (*.ini)|*.ini");
    EXPECT_EQ(file, folder + "/b.ini");
    ASSERT_NE(first.dialog, nullptr);
    EXPECT_TRUE(first.isModal);
    EXPECT_EQ(first.acceptMode, QFileDialog::AcceptOpen);
    EXPECT_EQ(first.fileMode, QFileDialog::ExistingFile);
    EXPECT_EQ(first.title, "Import");
    EXPECT_EQ(first.nameFilters, QStringList{"Ini file (*.ini)"});
    EXPECT_EQ(first.nameField, "");
    EXPECT_EQ(first.listedRows, 2);  // the filter hides c.cal
    EXPECT_EQ(selectedAtAnswer, 1);
    // Kept by the window, not by the page, whose own widgets stay as they were.
    EXPECT_EQ(first.parent, window.get());
    EXPECT_TRUE(page->findChildren<QFileDialog*>().isEmpty());
    EXPECT_EQ(window->findChildren<QFileDialog*>().size(), 1);

    // The same dialog again on that folder, for saving with other filters: nothing of the
    // last choice is selected or filled in, and the choice is the file named.
    startAt(folder);
    SShownDialog second;
    AnswerNextFileDialog(&second, [&](QFileDialog* dialog) {
        dialog->selectFile(folder + "/new.cal");
        static_cast<QDialog*>(dialog)->accept();
    });
    dialogs.GetSaveFileName(&file, "Export", "Cal (*.cal)|*.cal|Ini file (*.ini)|*.ini");
    EXPECT_EQ(file, folder + "/new.cal");
    EXPECT_EQ(second.dialog, first.dialog);
    EXPECT_EQ(second.acceptMode, QFileDialog::AcceptSave);
    EXPECT_EQ(second.fileMode, QFileDialog::AnyFile);
    EXPECT_EQ(second.title, "Export");
    EXPECT_EQ(second.nameFilters, (QStringList{"Cal (*.cal)", "Ini file (*.ini)"}));
    EXPECT_EQ(second.listedRows, 1);
    EXPECT_EQ(second.selectedRows, 0);
    EXPECT_EQ(second.nameField, "");

    // Opened on a file: its folder, its name filled in, as a fresh dialog opens; a cancel
    // chooses nothing.
    startAt(folder + "/a.ini");
    SShownDialog third;
    AnswerNextFileDialog(&third, [](QFileDialog* dialog) { dialog->reject(); });
    dialogs.GetOpenFileName(&file, "Import", "Ini file (*.ini)|*.ini");
    EXPECT_EQ(file, "");
    EXPECT_EQ(third.dialog, first.dialog);
    EXPECT_EQ(third.nameField, "a.ini");

    // The dialog goes with its window.
    const QPointer<QFileDialog> kept = first.dialog;
    window.reset();
    EXPECT_TRUE(kept.isNull());
}

// Every chooser's filter, as the plug-ins write it, and a file the chooser is for.
struct SFilterCase {
    const char* chooser;
    const char* filter;
    const char* qtFilter;  // what Qt's dialog is given
    const char* matching;
};

class SharedFileFilterTest : public CQuilTest, public ::testing::WithParamInterface<SFilterCase> {
protected:
    // The names Qt's own (non-native) dialog lists as choosable in `folder` under `filter`.
    QStringList Listed(const QString& folder, const QString& filter)
    {
        QFileDialog dialog(nullptr, "choose", folder, filter);
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setFileMode(QFileDialog::ExistingFile);
        auto* model = dialog.findChild<QFileSystemModel*>();
        auto* view = dialog.findChild<QListView*>("listView");
        if (!model || !view)
            return {"<no view>"};
        QStringList names;
        // The model reads the folder on its own thread.
        QuilWaitFor([&] {
            const QModelIndex root = view->rootIndex();
            names.clear();
            for (int row = 0; row < view->model()->rowCount(root); ++row) {
                const QModelIndex index = view->model()->index(row, 0, root);
                if (view->model()->flags(index) & Qt::ItemIsEnabled)
                    names << index.data().toString();
            }
            return names.size() >= 1;
        }, 5000);
        names.sort();
        return names;
    }
};

TEST_P(SharedFileFilterTest, QtsOwnDialogListsTheFilesTheFilterIsFor)
{
    const SFilterCase& c = GetParam();
    EXPECT_EQ(CFileDialogMan::ToQtNameFilter(c.filter), c.qtFilter) << c.chooser;
    const QString folder = TempPath("files");
    for (const char* name : {"a.ini", "b.nvData", "c.cfg", "d.cal", "e.db"})
        WriteFile(QString("files/") + name, "x");
    const QStringList listed = Listed(folder, CFileDialogMan::ToQtNameFilter(c.filter));
    EXPECT_TRUE(listed.contains(c.matching)) << c.chooser << ": " << listed.join(",").toStdString();
    if (QString(c.filter).startsWith("All"))
        EXPECT_EQ(listed.size(), 5) << listed.join(",").toStdString();
    else
        EXPECT_LT(listed.size(), 5) << listed.join(",").toStdString();
}

std::vector<SharedFileFilterTest::ParamType> ChoosersOfSharedFileFilterTest()
{
    return {
        // IMEI and MEID Import/Export, ParamUpdater Export
        SFilterCase{"Ini", "Ini file (*.ini)|*.ini", "Ini file (*.ini)", "a.ini"},
        // NVRAM Workbench Import/Export
        SFilterCase{"NvData", "NVRAM Data File (*.nvData)|*.nvData", "NVRAM Data File (*.nvData)", "b.nvData"},
        // the runner's CFG file
        SFilterCase{"Cfg", "Config file (*.cfg)|*.cfg", "Config file (*.cfg)", "c.cfg"},
        // the runner's INI file and ParamUpdater Import: Qt's form already
        SFilterCase{"CalData", "Calibration data file (*.ini *.cal)", "Calibration data file (*.ini *.cal)", "d.cal"},
        // the runner's AP DB, MD DB and item-tree choosers: the default filter
        SFilterCase{"AllFiles", "All files (*.*)|*.*", "All files (*.*)", "e.db"},
        SFilterCase{"TwoKinds", "Ini file (*.ini)|*.ini|Cal|*.cal;*.db", "Ini file (*.ini);;Cal (*.cal *.db)", "a.ini"}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Choosers, SharedFileFilterTest,
    ::testing::ValuesIn(ChoosersOfSharedFileFilterTest()),
    [](const ::testing::TestParamInfo<SFilterCase>& info) { return std::string(info.param.chooser); });

struct SVisaCase {
    const char* name;
    QString library;  // QUIL_VISA_LIBRARY
    bool loads;
    const char* logFragment;
};

class SharedVisaTest : public ::testing::TestWithParam<SVisaCase> {};

TEST_P(SharedVisaTest, LoadsOnlyACompleteRuntime)
{
    const SVisaCase& c = GetParam();
    qputenv("QUIL_VISA_LIBRARY", QByteArray(quiltest::VisaDir()) + "/" + c.library.toUtf8());
    CLogCapture log;
    CVisaLibrary visa;
    EXPECT_EQ(visa.Load(), c.loads);
    qunsetenv("QUIL_VISA_LIBRARY");
    EXPECT_TRUE(log.HasContaining(QString::fromLatin1(c.logFragment))) << log.Lines().join("\n").toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Runtimes, SharedVisaTest,
    ::testing::Values(SVisaCase{"Complete", "libvisa.so", true, "libvisa.so successful"},
                      SVisaCase{"WithoutViWrite", "libvisa_incomplete.so", false, "successful"},
                      SVisaCase{"Missing", "libnothing.so", false, "libnothing.so failed"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SharedVisaNamesTest, TheUsualLinuxNamesUnlessOneIsNamed)
{
    qunsetenv("QUIL_VISA_LIBRARY");
    EXPECT_EQ(CVisaLibrary::CandidateNames(), QStringList({"libvisa.so.0", "libvisa.so"}));
    qputenv("QUIL_VISA_LIBRARY", "/opt/x/libvisa.so");
    EXPECT_EQ(CVisaLibrary::CandidateNames(), QStringList({"/opt/x/libvisa.so"}));
    qunsetenv("QUIL_VISA_LIBRARY");
}

}  // namespace
