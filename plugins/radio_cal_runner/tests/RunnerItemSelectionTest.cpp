// The runner's item tree: what it builds from the target's offer, the crystal (AFC) rules, the
// selection it hands to a run, and its settings group: the built-in defaults, the user settings
// file it keeps after every change, and the Export/Import/Reset round trip.
#include "View/CRadioCalRunnerItemSelection.h"
#include "common/TIniFile.h"
#include "connection/QuilPaths.h"
#include "framework/gui/CFileDialogMan.h"
#include "RunnerOffer.h"
#include "RunnerTestSupport.h"
#include "testsupport/QuilWaitFor.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QSignalSpy>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include <vector>

namespace {

// Drives the real selection widget with a hand-made offer and checks it through its trees, its
// selection record, its status signals and the settings files it writes. Setting up applies the
// built-in defaults first and the user settings file after them; later changes are stored in that
// file, so a second widget comes back in the same state. The fixture finds nodes by path, imitates
// clicks and collects the statuses. Its tests also watch that the current folder stays empty. The
// file dialogs are replaced by a hook that the fixture clears at the end.
const QString kTwoPortText = QString::fromUtf8(
    "2-Port calibration / testing ( Each RAT will reference to this flag only when it supports 2-port flow.)");

SOptionNodeInfo SelOption(const QStringList& parents, const QString& name, const QStringList& choices = {})
{
    // The option has a setting exactly when choices are given. The parents run from the item
    // downwards, so {"TPC", "Sub-band"} with "Fine" is an option of an option.
    return SOptionNodeInfo{parents, name, !choices.isEmpty(), choices};
}

// An offer as the calibration control makes it: modes first-is-default, crystal options with a
// setting each, an option nested in an option, an option whose owner does not exist, a root the
// target does not show.
SCalTestInfo SelOffer()
{
    SCalTestInfo info;
    info.m_isValid = true;
    const QStringList modes = {"FHC", "Traditional"};
    SAllItemByRoot gsm = RunnerOfferRoot("GSM", modes, {"Path Loss", "TRX Offset", "TX PCL", "W Coefficient"});
    for (const char* option : {"DC offset Cal.", "EPSK", "GMSK", "TX comp."})
        gsm.m_options << SelOption({"TX PCL"}, option);
    // Its owner is not among the items of GSM, so the option has no place in the tree and must be
    // dropped without disturbing the others.
    gsm.m_options << SelOption({"No Such Item"}, "Lost");
    SAllItemByRoot lte = RunnerOfferRoot("LTE", modes, {"Path Loss", "TPC"});
    lte.m_options << SelOption({"Path Loss"}, "2-port Enable DivPath") << SelOption({"Path Loss"}, "2-port Enable MainPath")
                  << SelOption({"TPC"}, "Sub-band") << SelOption({"TPC", "Sub-band"}, "Fine");
    SAllItemByRoot xtal = RunnerOfferRoot("X-tal item", {}, {"AFC", "Co-VLM"});
    for (const char* rat : {"C2K", "GSM", "LTE"})
        xtal.m_options << SelOption({"AFC"}, rat, {"Crystal", "TCVCXO"});
    SAllItemByRoot hidden = RunnerOfferRoot("NR", modes, {"Path Loss"});
    // Together with this root five calibration roots are offered, and the tree must show four.
    hidden.m_hasItems = false;
    // Without modes and items the root still gets a row, and a run still receives it as a root
    // with an empty item list.
    SAllItemByRoot empty = RunnerOfferRoot("Multi-RAT Common item", {}, {});
    info.m_calRoots << gsm << lte << xtal << hidden << empty;
    // LTE is also a calibration root, and "X-tal" is the beginning of "X-tal item"; the hint test
    // depends on both overlaps.
    info.m_testRoots << RunnerOfferRoot("LTE", {}, {"RX", "TX", "TAS TX", "TAS RX"})
                     << RunnerOfferRoot("WCDMA", {"List Mode"}, {"BER", "HSDPA NSFT", "TX on/off test", "TX"})
                     << RunnerOfferRoot("X-tal", {}, {"BER"});
    // The second line is word for word the tester named by the defaults, so the defaults select
    // index 1 and not the first entry.
    info.m_instruments = QStringList{"QSIM Radio Tester 1  ( Support: GSM |LTE | )",
                                     "Agilent8960  ( Support: GSM |WCDMA |TDSCDMA |C2K | )"};
    return info;
}

// Applying the defaults must leave the process's current folder alone.
class RunnerItemSelectionTest : public CRunnerOwnCurrentFolderTest {
protected:
    void SetUp() override
    {
        // The current folder is switched before the widget exists, so whatever the widget writes
        // there can be noticed.
        CRunnerOwnCurrentFolderTest::SetUp();
        m_tree = std::make_unique<CRadioCalRunnerItemSelection>();
        m_status = std::make_unique<QSignalSpy>(m_tree.get(), &CRadioCalRunnerItemSelection::Signal_StatusUpdate);
    }
    void TearDown() override
    {
        // Taken down in reverse order: the spy watches the widget, so it goes first, and the base
        // cleans up last. The hook may refer to locals of a test that has ended, so it must not
        // stay installed.
        m_status.reset();
        m_tree.reset();
        CFileDialogMan::SetDialogHook(nullptr);
        CRunnerOwnCurrentFolderTest::TearDown();
    }
    QTreeWidget* Tree(bool calibration) const
    {
        return m_tree->findChild<QTreeWidget*>(calibration ? "treeCalItem" : "treeTestItem");
    }
    // A node by its names from the root, "Option" nodes included ("GSM/TX PCL/Option/GMSK").
    QTreeWidgetItem* Node(const QString& path, bool calibration = true) const
    {
        QTreeWidget* tree = Tree(calibration);
        const QStringList names = path.split('/');
        QTreeWidgetItem* node = nullptr;
        for (int i = 0; i < tree->topLevelItemCount() && !node; ++i)
            if (tree->topLevelItem(i)->text(0) == names.first())
                node = tree->topLevelItem(i);
        // Names may hold a slash themselves ("TX on/off test"): the shortest run of parts that
        // names a child is taken.
        for (int n = 1; node && n < names.size(); ++n) {
            // For "WCDMA/TX on/off test" the parts are "WCDMA", "TX on" and "off test". No child
            // is called "TX on", so the next part is joined on and "TX on/off test" matches. The
            // inner loop moves n along, so the outer loop goes on after the parts already used.
            QTreeWidgetItem* next = nullptr;
            QString name = names[n];
            while (true) {
                for (int i = 0; i < node->childCount() && !next; ++i)
                    if (node->child(i)->text(0) == name)
                        next = node->child(i);
                // When the parts run out without a match, the node becomes null, the loop ends and
                // the check below reports the path.
                if (next || n + 1 >= names.size())
                    break;
                name += '/' + names[++n];
            }
            node = next;
        }
        EXPECT_NE(node, nullptr) << path.toStdString();
        return node;
    }
    QComboBox* Combo(const QString& path, bool calibration = true) const
    {
        // Modes and settings are combo boxes placed in column 1; a node without such a box gives
        // null.
        return qobject_cast<QComboBox*>(Tree(calibration)->itemWidget(Node(path, calibration), 1));
    }
    bool Checked(const QString& path, bool calibration = true) const
    {
        // A partly checked node counts as not checked here; tests that care about that state
        // compare checkState themselves.
        return Node(path, calibration)->checkState(0) == Qt::Checked;
    }
    // What a person's click on a node's check box does.
    void Click(const QString& path, bool calibration = true)
    {
        QTreeWidgetItem* node = Node(path, calibration);
        // Changing the state in code does not emit the tree's click signal, so the slot is called
        // by hand afterwards, with the state already changed as after a real click. A partly
        // checked node becomes checked.
        node->setCheckState(0, node->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
        if (calibration)
            m_tree->on_treeCalItem_itemClicked(node, 0);
        else
            m_tree->on_treeTestItem_itemClicked(node, 0);
    }
    QCheckBox* Box(const char* name) const { return m_tree->findChild<QCheckBox*>(name); }
    QComboBox* Tester() const { return m_tree->findChild<QComboBox*>("cbTester"); }
    QStringList Statuses()
    {
        QStringList texts;
        for (const QList<QVariant>& args : *m_status)
            texts << args.at(0).toString();
        // Emptying the spy makes each call return only what has been reported since the one
        // before.
        m_status->clear();
        return texts;
    }
    static QString Value(const QString& file, const QString& key)
    {
        // Opened anew for each value, so the answer reflects the file as it is now.
        TIniFile ini(file.toStdWString().c_str());
        return QString::fromUtf8(ini.ReadString("RadioCalRunnerSettings", key.toUtf8().constData(), "<absent>").c_str());
    }
    void Init() { m_tree->InitItemSelection(SelOffer()); }

    std::unique_ptr<CRadioCalRunnerItemSelection> m_tree;
    std::unique_ptr<QSignalSpy> m_status;
};

TEST_F(RunnerItemSelectionTest, TheTreesFollowTheOfferAndStartFromTheDefaultsWithoutTouchingTheCurrentFolder)
{
    Init();
    QTreeWidget* cal = Tree(true);
    ASSERT_EQ(cal->topLevelItemCount(), 4);  // the root the target does not show is left out
    EXPECT_EQ(cal->topLevelItem(3)->text(0), "Multi-RAT Common item");
    EXPECT_EQ(cal->topLevelItem(3)->childCount(), 0);
    EXPECT_EQ(Tester()->count(), 2);
    // The widget is never shown in this test, so the question is whether the box would be visible
    // if it were.
    EXPECT_FALSE(Box("chb2Port")->isVisibleTo(m_tree.get()));

    // A root without modes offers the disabled "None"; items own their options under "Option".
    EXPECT_EQ(Combo("X-tal item")->currentText(), "None");
    EXPECT_FALSE(Combo("X-tal item")->isEnabled());
    // The "Option" node is the item's first child and groups the options; paths in these tests
    // have to name it.
    EXPECT_EQ(Node("GSM/TX PCL")->child(0)->text(0), "Option");
    EXPECT_EQ(Node("GSM/TX PCL/Option")->childCount(), 4);
    EXPECT_EQ(Node("LTE/TPC/Option/Sub-band/Option/Fine")->text(0), "Fine");
    // The four offered items and no more.
    EXPECT_EQ(Node("GSM")->childCount(), 4);  // "Lost" had no owner

    // The built-in defaults, the user settings file being absent.
    EXPECT_EQ(Combo("GSM")->currentText(), "FHC");
    EXPECT_TRUE(Checked("GSM/Path Loss"));
    EXPECT_FALSE(Checked("GSM/TRX Offset"));
    EXPECT_FALSE(Checked("GSM/TX PCL/Option/DC offset Cal."));
    EXPECT_TRUE(Checked("GSM/TX PCL/Option/GMSK"));
    // Column 1 of an Option node lists the checked options between bars, so "DC offset Cal.",
    // unchecked by default, is missing from it.
    EXPECT_EQ(Node("GSM/TX PCL/Option")->text(1), "|EPSK|GMSK|TX comp.|");
    // Path Loss is on and TRX Offset is off, which leaves the root in the state between.
    EXPECT_EQ(Node("GSM")->checkState(0), Qt::PartiallyChecked);
    EXPECT_TRUE(Checked("X-tal item/AFC"));
    EXPECT_EQ(Node("X-tal item/AFC/Option")->text(1), "|C2K|GSM|");
    EXPECT_FALSE(Checked("LTE/TAS RX", false));
    EXPECT_TRUE(Checked("WCDMA/TX on/off test", false));
    EXPECT_EQ(Tester()->currentIndex(), 1);
    // The first status is for the built-in defaults, the second for the user settings file, which
    // does not exist yet. That failure is normal on a first start and leaves the defaults in
    // place.
    EXPECT_EQ(Statuses(), (QStringList{"Import from file successfully", "Import from file failed"}));
    EXPECT_TRUE(QDir(TempPath("cwd")).isEmpty());
    // Setting up alone must not create the user settings file; only a change does.
    EXPECT_FALSE(QFileInfo::exists(QuilUserLatestSettingsFile()));
}

// The texts of a tree's nodes, depth first, with their check marks and settings.
QStringList TreeDump(QTreeWidget* tree)
{
    QStringList lines;
    // A named std::function, because the lambda has to call itself for the children.
    std::function<void(QTreeWidgetItem*, const QString&)> walk = [&](QTreeWidgetItem* node, const QString& indent) {
        // Takes the box's current choice where there is a box and the column's text otherwise, so
        // a dump also compares modes and option lists.
        auto* combo = qobject_cast<QComboBox*>(tree->itemWidget(node, 1));
        lines << indent + node->text(0) + QLatin1Char('|') + QString::number(node->checkState(0)) + QLatin1Char('|') +
                     (combo ? combo->currentText() : node->text(1));
        for (int i = 0; i < node->childCount(); ++i)
            walk(node->child(i), indent + QLatin1Char(' '));
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), QString());
    return lines;
}

// A large offer is built a piece at a time: the call returns before the trees are complete, the
// window's event loop runs in between, and the result is the one the all-at-once build gives; a
// reset drops the pieces still to come.
TEST_F(RunnerItemSelectionTest, ALargeOfferIsBuiltInPiecesWithTheSameResult)
{
    SCalTestInfo offer = SelOffer();
    // Adds 60 roots of 20 items, 1200 items in all, so that the build cannot be finished in one
    // turn of the event loop.
    for (int r = 0; r < 60; ++r) {
        QStringList items;
        for (int i = 0; i < 20; ++i)
            items << QString::fromUtf8("Item %1").arg(i);
        offer.m_testRoots << RunnerOfferRoot(QString::fromUtf8("Root %1").arg(r), {"A", "B"}, items);
    }
    // The same widget is first filled in one go as the reference. The build in pieces therefore
    // starts from full trees and must clear them, or the smaller count checked below could not
    // hold.
    m_tree->InitItemSelection(offer);
    const QStringList calAtOnce = TreeDump(Tree(true));
    const QStringList testAtOnce = TreeDump(Tree(false));
    const int roots = Tree(false)->topLevelItemCount();
    ASSERT_GE(roots, 60);

    // Made after the build in one go, so the single signal counted below belongs to the build in
    // pieces.
    QSignalSpy done(m_tree.get(), &CRadioCalRunnerItemSelection::Signal_InitItemSelectionDone);
    m_tree->InitItemSelectionInSlices(offer);
    EXPECT_TRUE(m_tree->IsInitPending());
    // One turn of the event loop builds a piece, not the whole.
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_tree->IsInitPending());
    EXPECT_LT(Tree(false)->topLevelItemCount(), roots);
    ASSERT_TRUE(done.wait(20000));
    EXPECT_EQ(done.count(), 1);
    EXPECT_FALSE(m_tree->IsInitPending());
    EXPECT_EQ(TreeDump(Tree(true)), calAtOnce);
    EXPECT_EQ(TreeDump(Tree(false)), testAtOnce);

    m_tree->InitItemSelectionInSlices(offer);
    // Waits for the first testing root, so that the reset falls into the middle of the build and
    // not before it.
    ASSERT_TRUE(QuilWaitFor([&] { return Tree(false)->topLevelItemCount() > 0; }));
    m_tree->ResetItemSelection();
    EXPECT_FALSE(m_tree->IsInitPending());
    // Nothing may arrive for 200 ms: a piece still queued after the reset would go on filling the
    // trees and report the end.
    EXPECT_FALSE(done.wait(200));
    EXPECT_EQ(Tree(false)->topLevelItemCount(), 0);
    // Trees of a dropped init are painted again.
    EXPECT_TRUE(Tree(true)->updatesEnabled());
    EXPECT_TRUE(Tree(false)->updatesEnabled());
}

TEST_F(RunnerItemSelectionTest, TheCrystalItemFollowsItsOptions)
{
    Init();
    // At the start C2K and GSM are chosen and LTE is not, so this click leaves C2K alone.
    Click("X-tal item/AFC/Option/GSM");
    EXPECT_TRUE(Checked("X-tal item/AFC"));  // C2K is still chosen
    Click("X-tal item/AFC/Option/C2K");
    EXPECT_FALSE(Checked("X-tal item/AFC"));  // the last one went
    Click("X-tal item/AFC/Option/LTE");
    EXPECT_TRUE(Checked("X-tal item/AFC"));
    EXPECT_EQ(Node("X-tal item/AFC/Option")->text(1), "|LTE|");
    Click("X-tal item/AFC/Option/LTE");
    EXPECT_FALSE(Checked("X-tal item/AFC"));
    // Clicking the item itself with no RAT chosen chooses the first.
    Click("X-tal item/AFC");
    EXPECT_TRUE(Checked("X-tal item/AFC/Option/C2K"));
    EXPECT_EQ(Node("X-tal item/AFC/Option")->text(1), "|C2K|");
    // A click in the second column does nothing.
    Node("X-tal item/AFC/Option/C2K")->setCheckState(0, Qt::Unchecked);
    // No RAT is chosen now, and a click in column 0 would uncheck the item; that it stays checked
    // shows that the rule was not run.
    m_tree->on_treeCalItem_itemClicked(Node("X-tal item/AFC/Option/C2K"), 1);
    EXPECT_TRUE(Checked("X-tal item/AFC"));
}

TEST_F(RunnerItemSelectionTest, TheSelectionCarriesCheckedItemsOptionsModesAndTheGsmCrystalMode)
{
    Init();
    // Differs from the default "FHC", so the modes checked below must come from the box as it
    // stands.
    Combo("GSM")->setCurrentText("Traditional");
    Click("LTE/TPC/Option/Sub-band/Option/Fine");
    Box("chb2Port")->setChecked(true);  // hidden, still reported
    // RX and TX are the only LTE tests on by default; with both off the whole root drops out of
    // the selection, which leaves WCDMA as the only testing root.
    Click("LTE/RX", false);
    Click("LTE/TX", false);  // nothing left in the LTE testing root
    const SItemSelectionInfo info = m_tree->GetUIAllSetting();

    ASSERT_EQ(info.m_calRoots.size(), 4);
    const SEachRootInfoFromUI& gsm = info.m_calRoots[0];
    EXPECT_EQ(gsm.m_rootMode, "Traditional");
    QStringList items;
    for (const auto& item : gsm.m_checkedItems)
        items << item.m_name;
    EXPECT_EQ(items, (QStringList{"Path Loss", "TX PCL", "W Coefficient"}));
    // EPSK, GMSK and "TX comp."; the fourth option is off by default.
    ASSERT_EQ(gsm.m_checkedOptions.size(), 3);
    EXPECT_EQ(gsm.m_checkedOptions[0].m_parents, QStringList{"TX PCL"});
    EXPECT_EQ(gsm.m_checkedOptions[0].m_name, "EPSK");

    const SEachRootInfoFromUI& lte = info.m_calRoots[1];
    ASSERT_EQ(lte.m_checkedOptions.size(), 2);  // a checked option's own options follow it
    EXPECT_EQ(lte.m_checkedOptions[0].m_name, "Sub-band");
    EXPECT_EQ(lte.m_checkedOptions[1].m_parents, (QStringList{"TPC", "Sub-band"}));
    EXPECT_EQ(lte.m_checkedOptions[1].m_name, "Fine");

    const SEachRootInfoFromUI& xtal = info.m_calRoots[2];
    EXPECT_EQ(xtal.m_rootMode, "");  // "None" is no mode
    ASSERT_EQ(xtal.m_checkedItems.size(), 1);
    EXPECT_TRUE(xtal.m_checkedItems[0].m_hasSetting);  // GSM is among the crystal's RATs
    // The crystal item carries the mode chosen on the GSM root, while its options carry their own
    // choice, "Crystal" or "TCVCXO".
    EXPECT_EQ(xtal.m_checkedItems[0].m_setting, "Traditional");
    ASSERT_EQ(xtal.m_checkedOptions.size(), 2);
    EXPECT_TRUE(xtal.m_checkedOptions[1].m_hasSetting);
    // Index 1 is GSM, since the options come in the order of the tree and C2K stands before it.
    EXPECT_EQ(xtal.m_checkedOptions[1].m_setting, "Crystal");
    EXPECT_EQ(info.m_calRoots[3].m_rootName, "Multi-RAT Common item");  // checked, without items
    EXPECT_TRUE(info.m_calRoots[3].m_checkedItems.isEmpty());

    ASSERT_EQ(info.m_testRoots.size(), 1);
    EXPECT_EQ(info.m_testRoots[0].m_rootName, "WCDMA");
    EXPECT_EQ(info.m_tester, "Agilent8960  ( Support: GSM |WCDMA |TDSCDMA |C2K | )");
    EXPECT_TRUE(info.m_isTwoPort);
    EXPECT_FALSE(info.m_isTesterReset);
    EXPECT_TRUE(info.m_spareText.isEmpty());
    EXPECT_FALSE(info.m_spareFlag);
}

TEST_F(RunnerItemSelectionTest, TheHintNamesEachChosenRootOnce)
{
    Init();
    auto* hint = m_tree->findChild<QLabel*>("lblSelectHint");
    // The testing roots LTE (named already) and "X-tal" (part of "X-tal item") are left out.
    EXPECT_EQ(hint->text(), " | GSM | LTE | X-tal item | Multi-RAT Common item | WCDMA | ");
    // This root now has a checked item, but its name is already contained in "X-tal item", so the
    // hint stays as it was.
    Click("X-tal/BER", false);
    EXPECT_EQ(hint->text(), " | GSM | LTE | X-tal item | Multi-RAT Common item | WCDMA | ");
    // These three are the WCDMA tests that are on by default; once they are off, the root leaves
    // the hint.
    Click("WCDMA/BER", false);
    Click("WCDMA/TX on/off test", false);
    Click("WCDMA/TX", false);
    EXPECT_EQ(hint->text(), " | GSM | LTE | X-tal item | Multi-RAT Common item | ");
    for (const char* root : {"GSM", "LTE", "X-tal item", "Multi-RAT Common item"})
        Node(root)->setCheckState(0, Qt::Unchecked);
    for (const char* root : {"LTE", "X-tal"})
        Node(root, false)->setCheckState(0, Qt::Unchecked);
    // The states above were changed without a click, so the slot is called once to bring the hint
    // up to date. It has to accept a null node.
    m_tree->on_treeTestItem_itemClicked(nullptr, 0);
    EXPECT_TRUE(hint->isHidden());
}

TEST_F(RunnerItemSelectionTest, TheMenuActionsWorkOnTheFocusedTreeOnly)
{
    Init();
    m_tree->show();
    // Keyboard focus needs a shown and active window; without both, setFocus would not make the
    // widget the application's focus widget.
    QApplication::setActiveWindow(m_tree.get());
    const auto focusOn = [&](QWidget* widget) {
        widget->setFocus();
        // Tells whether the focus really arrived; the tests assert it, because the menu actions
        // would otherwise do nothing for the wrong reason.
        return QApplication::focusWidget() == widget;
    };
    // A combo box inside the tree has the focus: nothing happens.
    ASSERT_TRUE(focusOn(Combo("GSM")));
    m_tree->Slot_SelectTreeTriggered(false);
    EXPECT_FALSE(Checked("GSM/TRX Offset"));

    ASSERT_TRUE(focusOn(Tree(true)));
    m_tree->Slot_SelectTreeTriggered(false);
    EXPECT_TRUE(Checked("GSM/TRX Offset"));
    EXPECT_TRUE(Checked("X-tal item/AFC"));
    EXPECT_FALSE(Checked("GSM/TX PCL/Option/DC offset Cal."));  // options keep their marks
    EXPECT_FALSE(Checked("LTE/TAS TX", false));                  // and the other tree its own
    // A menu action is stored like a click. No settings file existed before, so the tree creates
    // it, unlike the file panel, which leaves a missing file missing.
    EXPECT_EQ(Value(QuilUserLatestSettingsFile(), "CalItem/GSM/TRX Offset/Check"), "1");
    m_tree->Slot_UnselectTreeTriggered(false);
    EXPECT_EQ(Node("GSM")->checkState(0), Qt::Unchecked);

    // Collapsing closes the roots; expanding opens them down to the closed Option nodes.
    m_tree->Slot_CollapseTreeTriggered(false);
    EXPECT_FALSE(Node("GSM")->isExpanded());
    m_tree->Slot_ExpandTreeTriggered(false);
    EXPECT_TRUE(Node("GSM")->isExpanded());
    EXPECT_TRUE(Node("GSM/TX PCL")->isExpanded());
    EXPECT_FALSE(Node("GSM/TX PCL/Option")->isExpanded());
}

TEST_F(RunnerItemSelectionTest, EveryChangeIsStoredInTheUserSettingsFileBesideItsOtherGroups)
{
    // The file starts with a foreign group and without the runner's own, which the first change
    // has to add.
    WriteFile("configs/User_Latest_Settings.txt", "[Last User Open Path]\nlast_open_path=/data\n");
    Init();
    // Drops the statuses of the set-up, so that the check below sees those of the click alone.
    Statuses();
    Click("GSM/TRX Offset");
    // One click gives one status, so the change is written once.
    EXPECT_EQ(Statuses(), QStringList{"Export to file successfully"});
    const QString user = QuilUserLatestSettingsFile();
    EXPECT_EQ(Value(user, "CalItem/GSM/TRX Offset/Check"), "1");
    EXPECT_EQ(Value(user, "CalItem/GSM"), "FHC");
    // The placeholder is written to the file as it stands, although the selection record turns it
    // into an empty mode.
    EXPECT_EQ(Value(user, "CalItem/X-tal item"), "None");
    EXPECT_EQ(Value(user, "CalItem/X-tal item/AFC/Option/GSM"), "Crystal");
    EXPECT_EQ(Value(user, "CalItem/GSM/TX PCL/Option/GMSK/Check"), "1");
    EXPECT_EQ(Value(user, "TestItem/WCDMA/TX on/off test/Check"), "1");
    // The check box is stored under its full caption, even though it is hidden; another caption
    // would be another key, and stored values would no longer be found.
    EXPECT_EQ(Value(user, kTwoPortText + "/Check"), "0");
    EXPECT_EQ(Value(user, "Tester Equipment"), "Agilent8960  ( Support: GSM |WCDMA |TDSCDMA |C2K | )");
    EXPECT_EQ(Value(user, "CalItem/GSM/TX PCL/Option/Check"), "<absent>");  // Option nodes have no key
    EXPECT_EQ(Value(user, "CalItem/GSM/Check"), "<absent>");                // nor have roots
    TIniFile ini(user.toStdWString().c_str());
    EXPECT_EQ(ini.ReadString("Last User Open Path", "last_open_path", ""), "/data");

    // The next set-up comes back in the stored state.
    CRadioCalRunnerItemSelection again;
    // The first widget still exists, but the two share nothing but the file, so the mark on TRX
    // Offset must have been read from there.
    again.InitItemSelection(SelOffer());
    // Goes by position, since Node searches only the fixture's own widget: GSM is the first root
    // and TRX Offset its second item.
    auto* node = again.findChild<QTreeWidget*>("treeCalItem")->topLevelItem(0)->child(1);
    EXPECT_EQ(node->text(0), "TRX Offset");
    EXPECT_EQ(node->checkState(0), Qt::Checked);
}

// The statuses are the complete list expected from one import. The flags are the expected marks of
// two GSM items and whether the widget ends up read-only.
struct SSelImportCase {
    const char* name;
    QByteArray file;  // "" = no file
    QStringList statuses;
    bool gsmPathLoss;
    bool trxOffset;
    bool readOnly;
};

class RunnerItemImportTest : public RunnerItemSelectionTest, public ::testing::WithParamInterface<SSelImportCase> {};

TEST_P(RunnerItemImportTest, AFileIsAppliedOverTheDefaults)
{
    const SSelImportCase& c = GetParam();
    Init();
    Click("GSM/TRX Offset");  // differs from the defaults
    Statuses();
    // Empty content stands for a file that is never created, so the import gets a path with
    // nothing behind it.
    const QString path = c.file.isEmpty() ? TempPath("missing.ini") : WriteFile("in.ini", c.file);
    m_tree->TreeSettingsImportFromFile(path);
    EXPECT_EQ(Statuses(), c.statuses);
    EXPECT_EQ(Checked("GSM/Path Loss"), c.gsmPathLoss);
    // The item was checked by the click above and is off by default. Where a file does not name
    // it, it must end unchecked, which shows that the defaults are laid down before the file is
    // applied.
    EXPECT_EQ(Checked("GSM/TRX Offset"), c.trxOffset);
    EXPECT_EQ(m_tree->IsReadOnlyMode(), c.readOnly);
    EXPECT_EQ(Node("GSM/Path Loss")->isDisabled(), c.readOnly);
    EXPECT_EQ(Combo("GSM")->isEnabled(), !c.readOnly);
    EXPECT_TRUE(Combo("X-tal item/AFC/Option/GSM")->isEnabled() == !c.readOnly);
    EXPECT_EQ(Tester()->isEnabled(), !c.readOnly);
    EXPECT_EQ(Box("chbTesterReset")->isEnabled(), !c.readOnly);
    EXPECT_EQ(Box("chb2Port")->isEnabled(), !c.readOnly);
    EXPECT_TRUE(QDir(TempPath("cwd")).isEmpty());
    // The defaults are never read-only.
    m_tree->findChild<QToolButton*>("btnReset")->click();
    EXPECT_FALSE(Node("GSM/Path Loss")->isDisabled());
    EXPECT_TRUE(Tester()->isEnabled());
}

// In order: the defaults are applied, the new state is written to the user settings file, and the
// chosen file is reported as imported.
const QStringList kSelImported = {"Import from file successfully", "Export to file successfully",
                                  "Import from file successfully"};
// The defaults have been applied by the time the file is refused, so the tree shows them and not
// its earlier state. No export follows, so the user settings file is left alone.
const QStringList kSelRefused = {"Import from file successfully", "Import from file failed"};

std::vector<RunnerItemImportTest::ParamType> FilesOfRunnerItemImportTest()
{
    // Only "1" checks a node, so "yes" unchecks it, while an empty value counts as not given and
    // leaves the default. A check key on a root is ignored, and a file without the runner's group
    // is refused just like a missing one.
    return {
        SSelImportCase{"OneKey", "[RadioCalRunnerSettings]\nCalItem/GSM/Path Loss/Check=0\n", kSelImported, false, false,
                       false},
        SSelImportCase{"OtherThanOneUnchecks", "[RadioCalRunnerSettings]\nCalItem/GSM/Path Loss/Check = yes\n",
                       kSelImported, false, false, false},
        SSelImportCase{"EmptyLeavesTheDefault", "[RadioCalRunnerSettings]\nCalItem/GSM/Path Loss/Check=\n", kSelImported,
                       true, false, false},
        SSelImportCase{"RootCheckHasNoEffect", "[RadioCalRunnerSettings]\nCalItem/GSM/Check=0\n", kSelImported, true,
                       false, false},
        SSelImportCase{"ReadOnly", "[RadioCalRunnerSettings]\nReadOnlyMode=1\nCalItem/GSM/TRX Offset/Check=1\n",
                       kSelImported, true, true, true},
        SSelImportCase{"WithoutTheGroup", "[Other]\nCalItem/GSM/Path Loss/Check=0\n", kSelRefused, true, false, false},
        SSelImportCase{"Missing", "", kSelRefused, true, false, false}
    };
}

INSTANTIATE_TEST_SUITE_P(
    Files, RunnerItemImportTest,
    ::testing::ValuesIn(FilesOfRunnerItemImportTest()),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RunnerItemSelectionTest, ExportResetAndImportRoundTripThroughTheButtons)
{
    Init();
    // From here to the tester reset box each control is moved away from its default, so that Reset
    // and Import both have something to change.
    Click("GSM/TRX Offset");
    Click("LTE/TX", false);
    Combo("LTE")->setCurrentText("Traditional");
    Combo("X-tal item/AFC/Option/GSM")->setCurrentText("TCVCXO");
    Tester()->setCurrentIndex(0);
    Box("chbTesterReset")->click();
    // The target exists already with a foreign group, which the export must leave in place.
    const QString exported = WriteFile("out/items.ini", "[Keep]\nthis=1\n");
    // The hook captures this by reference, so one hook first answers with the file and later, once
    // the text is cleared, acts as a cancelled dialog.
    QString answer = exported;
    CFileDialogMan::SetDialogHook([&](const CFileDialogMan::SDialogRequest& request) {
        EXPECT_EQ(request.m_caption,
                  request.m_kind == CFileDialogMan::EDialogKind::SaveFile ? "Please choose the file to save"
                                                                          : "Please choose the file to open");
        return answer;
    });
    m_tree->findChild<QToolButton*>("btnExport")->click();
    EXPECT_EQ(Value(exported, "CalItem/LTE"), "Traditional");
    EXPECT_EQ(Value(exported, "TestItem/LTE/TX/Check"), "0");
    EXPECT_EQ(Value(exported, "Tester Reset/Check"), "1");
    TIniFile keep(exported.toStdWString().c_str());
    EXPECT_EQ(keep.ReadString("Keep", "this", ""), "1");

    // Taken after the changes and before the reset, to show that the reset leaves the stored state
    // alone.
    const QByteArray userBefore = ReadFile(QuilUserLatestSettingsFile());
    Statuses();
    m_tree->findChild<QToolButton*>("btnReset")->click();
    // There is no export status here: Reset changes the tree without storing it.
    EXPECT_EQ(Statuses(), (QStringList{"Import from file successfully", "Reset successfully"}));
    EXPECT_FALSE(Checked("GSM/TRX Offset"));
    EXPECT_TRUE(Checked("LTE/TX", false));
    EXPECT_EQ(Combo("LTE")->currentText(), "FHC");
    EXPECT_EQ(Combo("X-tal item/AFC/Option/GSM")->currentText(), "Crystal");
    EXPECT_EQ(Tester()->currentIndex(), 1);
    EXPECT_FALSE(Box("chbTesterReset")->isChecked());
    EXPECT_EQ(ReadFile(QuilUserLatestSettingsFile()), userBefore);  // stored only by the next change

    m_tree->findChild<QToolButton*>("btnImport")->click();
    EXPECT_TRUE(Checked("GSM/TRX Offset"));
    EXPECT_FALSE(Checked("LTE/TX", false));
    EXPECT_EQ(Combo("LTE")->currentText(), "Traditional");
    EXPECT_EQ(Combo("X-tal item/AFC/Option/GSM")->currentText(), "TCVCXO");
    EXPECT_EQ(Tester()->currentIndex(), 0);
    EXPECT_TRUE(Box("chbTesterReset")->isChecked());
    // The button's tool tip names the file last imported, and a cancelled dialog must not replace
    // it.
    EXPECT_EQ(m_tree->findChild<QToolButton*>("btnImport")->toolTip(), exported);
    EXPECT_EQ(Value(QuilUserLatestSettingsFile(), "CalItem/LTE"), "Traditional");  // and kept

    // Cancelled dialogs change nothing.
    answer.clear();
    const QByteArray exportedBefore = ReadFile(exported);
    m_tree->findChild<QToolButton*>("btnExport")->click();
    m_tree->findChild<QToolButton*>("btnImport")->click();
    // Compared byte by byte, so even rewriting the file with the same settings in another layout
    // would be noticed.
    EXPECT_EQ(ReadFile(exported), exportedBefore);
    EXPECT_EQ(m_tree->findChild<QToolButton*>("btnImport")->toolTip(), exported);
    EXPECT_TRUE(QDir(TempPath("cwd")).isEmpty());
}

TEST_F(RunnerItemSelectionTest, DisablingLeavesSingleChoiceBoxesAndResettingEmptiesTheTrees)
{
    Init();
    m_tree->SetTreeEnabled(false);
    // Disabling reaches down to nested options and their boxes, not just the roots.
    EXPECT_TRUE(Node("X-tal item/AFC/Option/GSM")->isDisabled());
    EXPECT_FALSE(Combo("GSM")->isEnabled());
    m_tree->SetTreeEnabled(true);
    EXPECT_TRUE(Combo("GSM")->isEnabled());
    // Enabling is not applied blindly: a box with a single choice has nothing to choose and keeps
    // its state.
    EXPECT_FALSE(Combo("X-tal item")->isEnabled());  // "None" stays disabled

    Box("chbTesterReset")->setChecked(true);
    // Read after the box was changed, so a difference found later can only come from the reset
    // itself.
    const QByteArray stored = ReadFile(QuilUserLatestSettingsFile());
    m_tree->ResetItemSelection();
    EXPECT_EQ(Tree(true)->topLevelItemCount(), 0);
    EXPECT_EQ(Tree(false)->topLevelItemCount(), 0);
    // Clearing a combo box changes its current index, and that signal must not be taken for a
    // choice by the user and written to the file.
    EXPECT_EQ(Tester()->count(), 0);
    EXPECT_FALSE(Box("chbTesterReset")->isChecked());
    EXPECT_EQ(ReadFile(QuilUserLatestSettingsFile()), stored);  // emptying is not a change to keep
}

}  // namespace
