// The host's answer to a file dialog: the file the step names, also when the dialog opens on the
// file chosen last (selected, its name in the focused name field), as a page's next Open does.
#include "CHostDialogWatcher.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

namespace {

TEST(HostDialogWatcherTest, AFileDialogOpenedOnTheLastFileTakesTheFileTheStepNames)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QStringList names = {QStringLiteral("adc3.ini"), QStringLiteral("adc4.ini")};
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
                if (auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    name->setFocus();
            }
        });
        const QString chosen = QFileDialog::getOpenFileName(nullptr, QStringLiteral("Please choose the file to open"),
                                                            dir.filePath(names[0]), QStringLiteral("All files (*)"),
                                                            nullptr, QFileDialog::DontUseNativeDialog);
        EXPECT_EQ(chosen, dir.filePath(names[1])) << round;
    }
}

}  // namespace
