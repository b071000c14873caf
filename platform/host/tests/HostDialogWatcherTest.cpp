// The host's answer to a file dialog: the file the step names, also when the dialog opens on the
// file chosen last (selected, its name in the focused name field), as a page's next Open does.
// A step that outlives the time-out fails when it comes back (the run then ends through the
// window's close) instead of ending the program.
#include "CHostDialogWatcher.h"

#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTimer>

namespace {

TEST(HostDialogWatcherTest, AStepThatOutlivesTheTimeOutFailsWhenItComesBack)
{
    CHostDialogWatcher watcher(20, 7, 0);
    watcher.BeginStep(QString::fromUtf8("shot window.png"), {});
    // The step keeps the thread past its time-out; the watchdog marks it instead of ending here.
    ASSERT_TRUE(QuilWaitFor([&] { return watcher.HasOverrun(); }, 5000));
    watcher.EndStep();
    EXPECT_TRUE(watcher.TakeOverrun());
    EXPECT_FALSE(watcher.TakeOverrun());
    // A step back in time is no overrun.
    CHostDialogWatcher patient(10000, 7);
    patient.BeginStep(QString::fromUtf8("shot window.png"), {});
    patient.EndStep();
    EXPECT_FALSE(patient.TakeOverrun());
}

TEST(HostDialogWatcherTest, AFileDialogOpenedOnTheLastFileTakesTheFileTheStepNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names = {QString::fromUtf8("adc3.ini"), QString::fromUtf8("adc4.ini")};
    for (const QString& name : names) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    CHostDialogWatcher watcher(10000, 7);
    for (int round = 0; round < 3; ++round) {
        watcher.AnswerNextFileDialog(dir.filePath(names[1]));
        // As on a display: the dialog is the active window, its name field has the focus.
        QTimer::singleShot(0, [] {
            if (QWidget* dialog = QApplication::activeModalWidget()) {
                QApplication::setActiveWindow(dialog);
                if (auto* name = dialog->findChild<QLineEdit*>(QString::fromUtf8("fileNameEdit")))
                    name->setFocus();
            }
        });
        const QString chosen = QFileDialog::getOpenFileName(nullptr, QString::fromUtf8("Please choose the file to open"),
                                                            dir.filePath(names[0]), QString::fromUtf8("All files (*)"),
                                                            nullptr, QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(chosen, dir.filePath(names[1])) << round;
    }
}

struct SBoxTextCase {
    const char* text;
    Qt::TextFormat format;
    const char* informative;
    const char* detailed;
    const char* line;  // the box's line as the host prints it
};

// A box's line holds what a person reads in it: every text, without markup, the detailed text
// (a merge's reason) too; a text the box shows as plain text stays as it is.
TEST(HostDialogWatcherTest, ABoxLineHoldsEveryTextOfTheBoxAsPlainText)
{
    const SBoxTextCase cases[] = {
        {"<P><FONT COLOR='#000080'><FONT SIZE='4'>Merge failed</FONT></FONT></P>", Qt::AutoText, "", "25 C: no such file",
         "Merge: Merge failed: 25 C: no such file"},
        {"Write failed", Qt::AutoText, "<P><FONT COLOR='red'>Check the cable</FONT></P>", "",
         "Merge: Write failed: Check the cable"},
        // Told to show rich text, the box shows markup that does not lead its first line as such.
        {"Line one\nline <b>two</b>", Qt::RichText, "", "", "Merge: Line one line two"},
        {"<dir> stays", Qt::PlainText, "", "", "Merge: <dir> stays"},
    };
    for (const SBoxTextCase& c : cases) {
        QMessageBox box;
        box.setWindowTitle(QString::fromUtf8("Merge"));
        box.setTextFormat(c.format);
        box.setText(QString::fromUtf8(c.text));
        box.setInformativeText(QString::fromUtf8(c.informative));
        box.setDetailedText(QString::fromUtf8(c.detailed));
        EXPECT_EQ(CHostDialogWatcher::BoxText(&box), QString::fromUtf8(c.line)) << c.text;
    }
}

}  // namespace
