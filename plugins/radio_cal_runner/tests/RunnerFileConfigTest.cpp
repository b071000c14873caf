// The runner's file panel: modem rows from the init flow, the run's file record, and its
// settings group in the user settings file.
#include "View/CRadioCalRunnerFileConfig.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/CQuilTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Drives the file panel without a target: an offer built by hand sets up the modem rows, the child
// widgets are operated by object name, and the outcome is read back through GetFileInfo or from
// the settings file. Storing is tested across two panels, where the second is made after the first
// is gone and can know the values only from the file. The settings file has to exist before the
// first change, or nothing is kept.
class RunnerFileConfigTest : public CQuilTest {
protected:
    QString SettingsFile() const { return ConfigDir() + "/User_Latest_Settings.txt"; }
    // Each connection name yields one modem row; autoLoad decides whether the rows offer loading
    // from the target besides choosing a file.
    static SCalTestInfo Offer(QStringList names, bool autoLoad)
    {
        SCalTestInfo info;
        info.m_isValid = true;
        info.m_connectionNames = names;
        info.m_isTargetDbSupported = autoLoad;
        return info;
    }
    // The lookup needs both the object name and the widget type to match, so the names in the form
    // are part of what these tests rely on.
    template <typename T>
    static T* Child(const QWidget& panel, const char* name)
    {
        return panel.findChild<T*>(QString::fromLatin1(name));
    }
};

TEST_F(RunnerFileConfigTest, ModemRowsFollowTheOfferAndTheRecordCarriesThem)
{
    struct SCase {
        QStringList names;
        bool autoLoad;
        QStringList labels;  // of the record's entries
    } cases[] = {
        {{"MD1"}, true, {"MD DB file(MD1)-Auto loading"}},
        {{"MD1, SW1", "MD1, SW2"}, true, {"MD DB file(MD1, SW1)-Auto loading", "MD DB file(MD1, SW2)-Auto loading"}},
        {{"MD1"}, false, {"MD DB file(MD1)-From file..."}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.names.join('|').toStdString());
        CRadioCalRunnerFileConfig panel;
        panel.InitFileConfig(Offer(c.names, c.autoLoad));
        const SFileInfoFromUI files = panel.GetFileInfo();
        // Stops the test on a wrong count, since the loop below indexes the entries by the number
        // of labels.
        ASSERT_EQ(files.m_mdDbFiles.size(), c.labels.size());
        for (int i = 0; i < c.labels.size(); ++i) {
            EXPECT_EQ(files.m_mdDbFiles[i].m_label, c.labels[i]);
            // The source is not the position in the combo box: without auto loading the box holds
            // one item, at position 0, yet the record still says 1.
            EXPECT_EQ(files.m_mdDbFiles[i].m_source, c.autoLoad ? 0 : 1);
        }
        EXPECT_EQ(Child<QComboBox>(panel, "cbMd1")->count(), c.autoLoad ? 2 : 1);
        // The form's defaults: naming "0", both increments 1, back-up on.
        EXPECT_EQ(files.m_resultFileName, "0");
        EXPECT_EQ(files.m_increaseBarcodeOnSuccess, 1);
        EXPECT_EQ(files.m_increaseBarcodeOnFailure, 1);
        EXPECT_TRUE(files.m_isBackupCalData);
    }
}

TEST_F(RunnerFileConfigTest, ChangesAreStoredOnceTheFileExistsAndComeBackOnTheNextSetUp)
{
    // The panel stores only into a file that is already there; the foreign group shows that
    // storing keeps what others wrote.
    WriteFile("configs/User_Latest_Settings.txt", "[Other]\nkeep = 1\n");
    // The hook answers in place of the dialogs, by kind: a folder for the result path, a file for
    // the CFG button. It outlives the panel, so the earlier hook is put back below.
    const auto previous = CFileDialogMan::SetDialogHook([](const CFileDialogMan::SDialogRequest& request) {
        return request.m_kind == CFileDialogMan::EDialogKind::Folder ? QString("/data/results") : QString("/data/a.cfg");
    });
    {
        CRadioCalRunnerFileConfig panel;
        panel.InitFileConfig(Offer({"MD1"}, true));
        Child<QPushButton>(panel, "btnCfgFile")->click();
        Child<QPushButton>(panel, "btnCalResultPath")->click();
        Child<QLineEdit>(panel, "edtResultNaming")->setText("SN7");
        Child<QComboBox>(panel, "cbFailedInc")->setCurrentIndex(10);  // the empty item stores 0
        Child<QCheckBox>(panel, "cbBackUp")->click();
    }
    CFileDialogMan::SetDialogHook(previous);
    const QString text = ReadText(SettingsFile());
    EXPECT_TRUE(text.contains("keep = 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("CFG file... = /data/a.cfg")) << text.toStdString();

    // The first panel left its scope above, so the values checked here have come through the file.
    CRadioCalRunnerFileConfig again;
    again.InitFileConfig(Offer({"MD1"}, true));
    const SFileInfoFromUI files = again.GetFileInfo();
    EXPECT_EQ(files.m_cfgFilePath, "/data/a.cfg");
    EXPECT_EQ(files.m_resultFolderPath, "/data/results");
    EXPECT_EQ(files.m_resultFileName, "SN7");
    EXPECT_EQ(files.m_increaseBarcodeOnFailure, 0);
    // The item chosen was the empty one, but what was stored is 0, so the box comes back showing
    // "0".
    EXPECT_EQ(Child<QComboBox>(again, "cbFailedInc")->currentText(), "0");
    EXPECT_FALSE(files.m_isBackupCalData);
}

TEST_F(RunnerFileConfigTest, WithoutASettingsFileNothingIsStored)
{
    CRadioCalRunnerFileConfig panel;
    panel.InitFileConfig(Offer({"MD1"}, true));
    Child<QLineEdit>(panel, "edtResultNaming")->setText("SN9");
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

}  // namespace
