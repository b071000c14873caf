// The lab tuning's two panels and the user settings file: the item tree built from an init info
// (roots without items left out, options under their "Option" node), the selection read from
// it, both settings groups stored after each change and restored, and a settings file that
// cannot be read left alone.
#include "View/CBenchTunerFileConfig.h"
#include "View/CBenchTunerItemSelection.h"
#include "View/BenchTunerUserSettings.h"
#include "framework/gui/CFileDialogMan.h"
#include "testsupport/CQuilTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

namespace {

SAllItemByRoot Root(const QString& name, const QStringList& items)
{
    SAllItemByRoot root;
    root.m_rootName = name;
    root.m_hasItems = !items.isEmpty();
    for (const QString& item : items) {
        SCalItemNodeInfo node;
        node.m_name = item;
        root.m_items << node;
    }
    return root;
}

// ET with two items, the second with settings and a nested option; DPD and T-Put; an
// unsupported APT root that lists an item anyway.
STuningInfo Info()
{
    STuningInfo info;
    info.m_isValid = true;
    info.m_testers = QStringList{"QSIM Radio Tester 1", "QSIM Radio Tester 2"};
    SAllItemByRoot et = Root("ET", {"LTE GC Search", "LTE Path Delay Search"});
    et.m_items[1].m_hasSetting = true;
    et.m_items[1].m_settings = QStringList{"Fast", "Full"};
    SOptionNodeInfo band;
    band.m_parents = QStringList{"LTE Path Delay Search"};
    band.m_name = "Band 3";
    SOptionNodeInfo route;
    route.m_parents = QStringList{"LTE Path Delay Search", "Band 3"};
    route.m_name = "Route 30";
    route.m_hasSetting = true;
    route.m_settings = QStringList{"Main", "Div"};
    SOptionNodeInfo lost;
    lost.m_parents = QStringList{"No Such Item"};
    lost.m_name = "Lost";
    et.m_options = {band, route, lost};
    SAllItemByRoot apt = Root("APT", {"LTE PA Bias Tuning"});
    apt.m_hasItems = false;
    info.m_roots = {et, Root("DPD", {"LTE Path Delay Search"}), apt, Root("T-Put", {"Wcdma T-Put Tuning"})};
    return info;
}

class BenchTunerPanelsTest : public CQuilTest {
protected:
    QTreeWidget* Tree(CBenchTunerItemSelection& panel) const { return panel.findChild<QTreeWidget*>("treeItem"); }
    QTreeWidgetItem* Node(CBenchTunerItemSelection& panel, int root, int item) const
    {
        return Tree(panel)->topLevelItem(root)->child(item);
    }
    QString Settings() const { return ReadText(BenchTunerUserSettingsFile()); }
};

TEST_F(BenchTunerPanelsTest, TheTreeShowsSupportedRootsWithTheirItemsAndOptions)
{
    CBenchTunerItemSelection panel;
    QSignalSpy status(&panel, &CBenchTunerItemSelection::Signal_StatusUpdate);
    panel.InitItemSelection(Info());
    QTreeWidget* tree = Tree(panel);
    ASSERT_EQ(tree->topLevelItemCount(), 3);
    EXPECT_EQ(tree->topLevelItem(2)->text(0), "T-Put");
    QTreeWidgetItem* delay = Node(panel, 0, 1);
    ASSERT_EQ(delay->childCount(), 1);
    QTreeWidgetItem* options = delay->child(0);
    EXPECT_EQ(options->text(0), "Option");
    ASSERT_EQ(options->childCount(), 1);
    QTreeWidgetItem* band = options->child(0);
    EXPECT_EQ(band->text(0), "Band 3");
    ASSERT_EQ(band->childCount(), 1);
    EXPECT_EQ(band->child(0)->child(0)->text(0), "Route 30");
    EXPECT_NE(tree->itemWidget(band->child(0)->child(0), 1), nullptr);
    EXPECT_EQ(panel.findChild<QComboBox*>("cbTester")->count(), 2);
    // The restore at init found no settings file.
    ASSERT_FALSE(status.isEmpty());
    EXPECT_EQ(status.last().at(0).toString(), "Import user setting failed");

    // Checking a root checks its items but not their options; the selection names checked
    // items and, depth first, checked options below checked ones.
    tree->topLevelItem(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(band->checkState(0), Qt::Unchecked);
    band->setCheckState(0, Qt::Checked);
    band->child(0)->child(0)->setCheckState(0, Qt::Checked);
    qobject_cast<QComboBox*>(tree->itemWidget(band->child(0)->child(0), 1))->setCurrentText("Div");
    Node(panel, 0, 0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(tree->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    const SBenchTunerItemSelectionInfo selection = panel.GetUIAllSetting();
    ASSERT_EQ(selection.m_rootInfoList.size(), 1);
    const SEachRootInfoFromUI& et = selection.m_rootInfoList.first();
    ASSERT_EQ(et.m_checkedItems.size(), 1);
    EXPECT_EQ(et.m_checkedItems[0].m_name, "LTE Path Delay Search");
    EXPECT_TRUE(et.m_checkedItems[0].m_hasSetting);
    EXPECT_EQ(et.m_checkedItems[0].m_setting, "Fast");
    ASSERT_EQ(et.m_checkedOptions.size(), 2);
    EXPECT_EQ(et.m_checkedOptions[1].m_parents, QStringList({"LTE Path Delay Search", "Band 3"}));
    EXPECT_EQ(et.m_checkedOptions[1].m_setting, "Div");
    EXPECT_EQ(selection.m_tester, "QSIM Radio Tester 1");
    EXPECT_EQ(selection.m_powerSupply, "None");
    EXPECT_FALSE(selection.m_isMultiportTuning);

    // Unchecking the option above hides the one below it from the selection.
    band->setCheckState(0, Qt::Unchecked);
    EXPECT_TRUE(panel.GetUIAllSetting().m_rootInfoList.first().m_checkedOptions.isEmpty());
}

TEST_F(BenchTunerPanelsTest, TheSelectionIsStoredAfterEachChangeAndComesBack)
{
    {
        CBenchTunerItemSelection panel;
        panel.InitItemSelection(Info());
        Node(panel, 0, 1)->setCheckState(0, Qt::Checked);
        Node(panel, 2, 0)->setCheckState(0, Qt::Checked);
        panel.findChild<QComboBox*>("cbTester")->setCurrentText("QSIM Radio Tester 2");
        panel.findChild<QComboBox*>("cbPowerSupply")->setCurrentText("Agilent E3631A");
        panel.findChild<QCheckBox*>("chbMultiportTuning")->click();
        QSignalSpy status(&panel, &CBenchTunerItemSelection::Signal_StatusUpdate);
        panel.on_treeItem_itemClicked(Node(panel, 0, 1), 0);
        EXPECT_EQ(status.last().at(0).toString(), "Export user setting successfully");
    }
    const QString stored = Settings();
    for (const char* line : {"[BenchTunerSettings]", "TuningItem/ET/LTE GC Search/Check = 0",
                             "TuningItem/ET/LTE Path Delay Search/Check = 1", "TuningItem/ET/LTE Path Delay Search = Fast",
                             "TuningItem/ET/LTE Path Delay Search/Option/Band 3/Check = 0",
                             "TuningItem/ET/LTE Path Delay Search/Option/Band 3/Option/Route 30 = Main",
                             "TuningItem/T-Put/Wcdma T-Put Tuning/Check = 1", "Tester Equipment = QSIM Radio Tester 2",
                             "Power Supply = Agilent E3631A", "Multiport Tuning = 1"})
        EXPECT_TRUE(stored.contains(QString::fromUtf8(line) + "\n")) << line << "\n" << stored.toStdString();
    EXPECT_FALSE(stored.contains("TuningItem/ET/Check"));

    CBenchTunerItemSelection again;
    again.InitItemSelection(Info());
    EXPECT_EQ(Node(again, 0, 1)->checkState(0), Qt::Checked);
    EXPECT_EQ(Node(again, 0, 0)->checkState(0), Qt::Unchecked);
    EXPECT_EQ(Tree(again)->topLevelItem(0)->checkState(0), Qt::PartiallyChecked);
    EXPECT_EQ(Node(again, 2, 0)->checkState(0), Qt::Checked);
    EXPECT_EQ(again.findChild<QComboBox*>("cbTester")->currentText(), "QSIM Radio Tester 2");
    EXPECT_EQ(again.findChild<QComboBox*>("cbPowerSupply")->currentText(), "Agilent E3631A");
    EXPECT_TRUE(again.findChild<QCheckBox*>("chbMultiportTuning")->isChecked());
    // The restore itself wrote nothing.
    EXPECT_EQ(Settings(), stored);
}

TEST_F(BenchTunerPanelsTest, TheFilesAreStoredOnEveryChangeAndLoadedWithoutWritingBack)
{
    CFileDialogMan::DialogHook previous = CFileDialogMan::SetDialogHook(
        [&](const CFileDialogMan::SDialogRequest& request) {
            return request.m_kind == CFileDialogMan::EDialogKind::Folder ? TempPath("res") : TempPath("in/a.cfg");
        });
    {
        CBenchTunerFileConfig panel;
        panel.findChild<QPushButton*>("btnCfgFile")->click();
        panel.findChild<QPushButton*>("btnCalResultPath")->click();
        panel.findChild<QLineEdit*>("edtResultNaming")->setText("SN7");
        const SFileInfoFromUI files = panel.GetFileInfo();
        EXPECT_EQ(files.m_cfgFilePath, TempPath("in/a.cfg"));
        EXPECT_EQ(files.m_resultFolderPath, TempPath("res"));
        EXPECT_EQ(files.m_resultFileName, "SN7");
        EXPECT_TRUE(files.m_iniFilePath.isEmpty());
        // The path fields stay editable while the browse buttons are off.
        panel.SetBrowseButtonsEnabled(false);
        EXPECT_FALSE(panel.findChild<QPushButton*>("btnIniFile")->isEnabled());
        EXPECT_TRUE(panel.findChild<QLineEdit*>("edtResultNaming")->isEnabled());
    }
    CFileDialogMan::SetDialogHook(previous);
    const QString stored = Settings();
    for (const QString& line : {QString("[BenchTunerFileSettings]"), "CFG file... = " + TempPath("in/a.cfg"),
                                QString("INI file... = "), "Cal. Result file path... = " + TempPath("res"),
                                QString("Result file name = SN7")})
        EXPECT_TRUE(stored.contains(line + "\n")) << line.toStdString();

    CBenchTunerFileConfig again;
    EXPECT_EQ(again.findChild<QLineEdit*>("edtResultNaming")->text(), "0");
    again.LoadFileSettings();
    EXPECT_EQ(again.findChild<QLineEdit*>("edtCfgFile")->text(), TempPath("in/a.cfg"));
    EXPECT_EQ(again.findChild<QLineEdit*>("edtResultNaming")->text(), "SN7");
    EXPECT_EQ(Settings(), stored);
}

TEST_F(BenchTunerPanelsTest, ASettingsFileThatCannotBeReadIsLeftAlone)
{
    // A folder where the settings file should be: nothing can load it, nothing replaces it.
    ASSERT_TRUE(QDir().mkpath(BenchTunerUserSettingsFile()));
    WriteFile(QDir(BenchTunerUserSettingsFile()).filePath("keep.txt").mid(TempPath().size() + 1), "mine");
    CBenchTunerItemSelection items;
    QSignalSpy status(&items, &CBenchTunerItemSelection::Signal_StatusUpdate);
    items.InitItemSelection(Info());
    EXPECT_EQ(status.last().at(0).toString(), "Import user setting failed");
    status.clear();
    items.on_treeItem_itemClicked(Node(items, 0, 0), 0);
    EXPECT_TRUE(status.isEmpty());
    CBenchTunerFileConfig files;
    files.findChild<QLineEdit*>("edtResultNaming")->setText("SN9");
    EXPECT_TRUE(QFileInfo(BenchTunerUserSettingsFile()).isDir());
    EXPECT_EQ(QDir(BenchTunerUserSettingsFile()).entryList(QDir::Files), QStringList{"keep.txt"});
}

}  // namespace
