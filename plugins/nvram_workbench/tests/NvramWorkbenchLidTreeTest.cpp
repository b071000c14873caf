// The workbench's LID tree: categories from the database, the search by words and numbers, and
// the All/Modified/Selected filters.
#include "NvramWorkbenchTestFixture.h"
#include "QuilApp.h"
#include "connection/CConnectionCtrl.h"
#include "QuilSimControl.h"
#include "testsupport/QuilWaitFor.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

namespace {

class NvramLidTreeTest : public CNvramWorkbenchTest {};

TEST_F(NvramLidTreeTest, TheTreeListsEveryLidByCategoryWithItsNumber)
{
    OpenForm();
    ASSERT_EQ(LidTree()->topLevelItemCount(), 3);
    EXPECT_EQ(LidTree()->topLevelItem(0)->text(0), "System related LID");
    EXPECT_EQ(LidTree()->topLevelItem(1)->text(0), "L1 LID");
    EXPECT_EQ(LidTree()->topLevelItem(2)->text(0), "Other LID");
    EXPECT_TRUE(LidTree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(LidRow("NVRAM_EF_SYS_STAT_LID")->text(1), "3");
    EXPECT_EQ(m_form->windowTitle(), "NVRAM Workbench");
    EXPECT_EQ(Widget<QLineEdit>("lineEditSearch")->placeholderText(), "LID Filter (ex: \"sys stat\", or \"7\")");
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(NvramLidTreeTest, WithoutTheDatabaseTheTreeStaysEmptyAndSaysWhy)
{
    ConnectWith(kProfile);
    m_form = std::make_unique<NvramWorkbenchForm>();
    m_form->SetHostParam(0, -1);
    m_form->show();
    ASSERT_TRUE(QuilWaitFor([this] { return !m_form->IsOpeningDb(); }));
    EXPECT_EQ(LidTree()->topLevelItemCount(), 0);
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].m_mainMsg, "Execution Failure : Failed to get the LID names.");
    QString reason;
    EXPECT_TRUE(m_form->IsSupport(&reason));
    m_form->SetHostParam(0, 0);
    EXPECT_FALSE(m_form->IsSupport(&reason));
    EXPECT_EQ(reason, "Modem 1 doesn't support NVRAM Workbench");
}

// The database opens off the GUI thread: meanwhile the window shows with its controls off and
// busy, so nothing acts on a database that is not open yet, and the host's Enable does not
// turn them on early.
TEST_F(NvramLidTreeTest, WhileTheDatabaseOpensTheWindowKeepsItsControlsOff)
{
    StartForm("QuilCore_NvDb_Open=block");
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 10000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(m_form->IsOpeningDb());
    EXPECT_TRUE(m_form->isVisible());
    EXPECT_FALSE(Widget<QWidget>("centralwidget")->isEnabled());
    EXPECT_EQ(LidTree()->topLevelItemCount(), 0);
    m_form->SetPluginEnabled(true);
    EXPECT_FALSE(Widget<QWidget>("centralwidget")->isEnabled());
    QuilConn_CancelAllBlockingCall(CConnectionCtrl::GetConnectionContext());
    ASSERT_TRUE(QuilWaitFor([this] { return !m_form->IsOpeningDb(); }));
    EXPECT_TRUE(Widget<QWidget>("centralwidget")->isEnabled());
    // The cancelled open leaves no database: the window says so as a failed open does.
    ASSERT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(m_boxes[0].m_mainMsg, "Execution Failure : Failed to get the LID names.");
}

// The columns are as wide as their widest texts (the LID names no narrower than the form's 333
// pixels), as measuring every row would make them.
TEST_F(NvramLidTreeTest, TheColumnsFitTheirWidestTexts)
{
    OpenForm();
    QTreeWidget* tree = LidTree();
    const int names = tree->columnWidth(0);
    const int numbers = tree->columnWidth(1);
    ASSERT_GE(names, 333);
    // Measured row by row, in the window's order (the last column takes what is left).
    tree->setColumnWidth(0, 333);
    tree->resizeColumnToContents(1);
    tree->resizeColumnToContents(0);
    if (tree->columnWidth(0) < 333)
        tree->setColumnWidth(0, 333);
    EXPECT_EQ(names, tree->columnWidth(0));
    EXPECT_EQ(numbers, tree->columnWidth(1));
}

TEST_F(NvramLidTreeTest, SearchKeepsTheLidsThatMatchEveryWordOrTheNumber)
{
    OpenForm();
    struct SSearchCase {
        const char* text;
        QStringList lids;
    };
    const QStringList all{"NVRAM_EF_SYS_CONFIG_LID", "NVRAM_EF_SYS_STAT_LID", "NVRAM_EF_L1_AFCDATA_LID", "TEST_PAIR_LID"};
    const SSearchCase cases[] = {
        {"sys stat", {"NVRAM_EF_SYS_STAT_LID"}},
        {"STAT sys", {"NVRAM_EF_SYS_STAT_LID"}},
        {"sys", {"NVRAM_EF_SYS_CONFIG_LID", "NVRAM_EF_SYS_STAT_LID"}},
        {"2", {"NVRAM_EF_SYS_CONFIG_LID"}},
        {"sys 3", {"NVRAM_EF_SYS_STAT_LID"}},
        {"nothing", {}},
        {"", all},
    };
    for (const SSearchCase& c : cases) {
        SCOPED_TRACE(c.text);
        Widget<QLineEdit>("lineEditSearch")->setText(c.text);
        EXPECT_EQ(VisibleLids(), c.lids);
    }
    // A category without a shown LID goes with them.
    Widget<QLineEdit>("lineEditSearch")->setText("pair");
    EXPECT_TRUE(LidTree()->topLevelItem(0)->isHidden());
    EXPECT_FALSE(LidTree()->topLevelItem(2)->isHidden());
}

TEST_F(NvramLidTreeTest, ModifiedAndSelectedFiltersKeepOnlyThoseLidsAndHidingTheCurrentOneEmptiesTheRecords)
{
    OpenForm();
    Choose("NVRAM_EF_SYS_CONFIG_LID", 0);
    Edit(FieldRow(0, "value"), "42");
    EXPECT_EQ(LidRow("NVRAM_EF_SYS_CONFIG_LID")->foreground(0).color(), QColor(255, 0, 0));

    Widget<QRadioButton>("radioButtonModified")->setChecked(true);
    EXPECT_EQ(VisibleLids(), QStringList{"NVRAM_EF_SYS_CONFIG_LID"});
    EXPECT_TRUE(LidTree()->topLevelItem(1)->isHidden());  // no red row in "L1 LID"
    EXPECT_EQ(RecTree()->topLevelItemCount(), 1);          // the current LID is still shown

    // Selected: only LIDs with a selected record; the current LID goes, and its records with it.
    Widget<QToolButton>("pushButtonSelect")->click();
    LidRow("TEST_PAIR_LID")->setCheckState(0, Qt::Checked);
    Widget<QRadioButton>("radioButtonSelected")->setChecked(true);
    EXPECT_EQ(VisibleLids(), QStringList{"TEST_PAIR_LID"});
    EXPECT_EQ(RecTree()->topLevelItemCount(), 0);

    Widget<QRadioButton>("radioButtonAll")->setChecked(true);
    EXPECT_EQ(VisibleLids().size(), 4);
}

}  // namespace
