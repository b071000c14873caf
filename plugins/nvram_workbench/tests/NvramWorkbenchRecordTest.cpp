// The workbench's record tree: built lazily, values in Dec/Hex/Char, in-place edits with their
// modified colours, option fields, and the read queue that locks only the buttons.
#include "NvramWorkbenchTestFixture.h"

#include "QuilApp.h"
#include "testsupport/QuilTestPaths.h"

#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QToolButton>

namespace {

class NvramRecordTest : public CNvramWorkbenchTest {};

TEST_F(NvramRecordTest, RecordsAreBuiltTwoLevelsDeepAndASingleRecordOpensExpanded)
{
    OpenForm();
    Choose("NVRAM_EF_SYS_STAT_LID");
    ASSERT_EQ(RecTree()->topLevelItemCount(), 3);
    EXPECT_FALSE(RecTree()->topLevelItem(0)->isExpanded());
    EXPECT_EQ(RecTree()->topLevelItem(0)->childCount(), 4);
    EXPECT_EQ(FieldRow(0, "mode")->text(2), "enum uint8");
    EXPECT_EQ(FieldRow(0, "mode")->text(4), "6");

    Choose("NVRAM_EF_L1_AFCDATA_LID");
    ASSERT_EQ(RecTree()->topLevelItemCount(), 1);
    EXPECT_TRUE(RecTree()->topLevelItem(0)->isExpanded());
    QTreeWidgetItem* cfg = RecTree()->topLevelItem(0)->child(0);
    ASSERT_EQ(cfg->childCount(), 1);               // the chosen alternative, built
    EXPECT_EQ(cfg->child(0)->childCount(), 0);     // two levels below the record, no more
    cfg->setExpanded(true);                        // one more level on expansion
    ASSERT_EQ(cfg->child(0)->childCount(), 1);
    EXPECT_EQ(cfg->child(0)->child(0)->text(0), "value");
}

TEST_F(NvramRecordTest, EditsInEachFormatChangeTheValueAndColourTheRowItsParentsAndItsLid)
{
    OpenForm();
    Choose("NVRAM_EF_SYS_STAT_LID", 1);
    RecTree()->topLevelItem(1)->setExpanded(true);
    struct SFormatCase {
        const char* field;
        const char* button;
        const char* typed;
        const char* shown;
    };
    const SFormatCase cases[] = {
        {"count", "radioButtonDec", "258", "258"},
        {"count", "radioButtonHex", "0x10", "0x0010"},
        {"count", "radioButtonHex", "ff", "0x00FF"},
        {"count", "radioButtonChar", "AB", "AB"},
        {"name", "radioButtonHex", "41 42 43 44", "41 42 43 44"},
        {"name", "radioButtonDec", "97 0 0 0", "97 0 0 0"},
        {"name", "radioButtonChar", "ab", "ab"},
    };
    for (const SFormatCase& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.button + " " + c.typed);
        QTreeWidgetItem* row = FieldRow(1, c.field);
        RecTree()->setCurrentItem(row);
        Widget<QRadioButton>(c.button)->setChecked(true);
        Edit(row, c.typed);
        EXPECT_EQ(row->text(1), c.shown);
        EXPECT_EQ(row->foreground(1).color(), QColor(255, 0, 0));
    }
    EXPECT_EQ(RecTree()->topLevelItem(1)->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(LidRow("NVRAM_EF_SYS_STAT_LID")->foreground(0).color(), QColor(255, 0, 0));
    EXPECT_EQ(LidTree()->topLevelItem(0)->foreground(0).color(), QColor(255, 0, 0));
    // "AB" in characters is 0x4241 in the record, read back in decimal.
    RecTree()->setCurrentItem(FieldRow(1, "count"));
    Widget<QRadioButton>("radioButtonDec")->setChecked(true);
    EXPECT_EQ(FieldRow(1, "count")->text(1), "16961");

    // A text the field cannot take changes nothing.
    Edit(FieldRow(1, "count"), "70000");
    ASSERT_FALSE(m_boxes.isEmpty());
    EXPECT_EQ(m_boxes.last().m_mainMsg, "Invalid Input");
    EXPECT_EQ(FieldRow(1, "count")->text(1), "16961");

    // The record's structure shows no format when its fields differ, and takes one for all.
    RecTree()->setCurrentItem(RecTree()->topLevelItem(1));
    EXPECT_FALSE(Widget<QRadioButton>("radioButtonDec")->isChecked() || Widget<QRadioButton>("radioButtonHex")->isChecked() ||
                 Widget<QRadioButton>("radioButtonChar")->isChecked());
    Widget<QRadioButton>("radioButtonHex")->setChecked(true);
    EXPECT_EQ(FieldRow(1, "spare")->text(1), "0x00");
    EXPECT_EQ(FieldRow(1, "name")->text(1), "61 62 00 00");

    // Kept beside the build for a person to look at: the edited record in red, in hexadecimal.
    const QString folder = QDir::cleanPath(QString::fromUtf8(quiltest::BinDir()) + "/../screenshots");
    QDir().mkpath(folder);
    EXPECT_TRUE(m_form->grab().save(folder + "/NvramWorkbench-EditedRecord.png"));
}

TEST_F(NvramRecordTest, AnUnreadRecordOpensNoEditorAndOptionFieldsOfferTheirChoices)
{
    OpenForm();
    Choose("TEST_PAIR_LID");
    // Expanding the record selects it, which queues its read: held in the target, the record
    // stays unread for as long as the test clicks.
    quilsim::BlockUntilCancelled("QuilCore_NVRAM_Read_r");
    // However the test ends, the hanging read is let go before the window waits for its queue.
    struct SRelease {
        ~SRelease() { QuilConn_ForceCancelAllBlockingCall(); }
    } release;
    RecTree()->topLevelItem(0)->setExpanded(true);
    ASSERT_TRUE(quilsim::WaitForBlockedCalls(1, 20000));
    QTreeWidgetItem* first = FieldRow(0, "first");
    RecTree()->setCurrentItem(first);  // a field row: no read
    m_form->Slot_RecTreeItemClicked(first, 1);
    EXPECT_EQ(RecTree()->itemWidget(first, 1), nullptr);
    // A read that fails leaves it unread too; once it is read, the same click edits.
    QuilConn_ForceCancelAllBlockingCall();
    ASSERT_TRUE(Settle());
    m_form->Slot_RecTreeItemClicked(first, 1);
    EXPECT_EQ(RecTree()->itemWidget(first, 1), nullptr);
    Widget<QToolButton>("pushButtonRead")->click();
    ASSERT_TRUE(Settle());
    m_form->Slot_RecTreeItemClicked(first, 1);
    EXPECT_NE(qobject_cast<QLineEdit*>(RecTree()->itemWidget(first, 1)), nullptr);

    Choose("NVRAM_EF_SYS_STAT_LID", 0);
    RecTree()->topLevelItem(0)->setExpanded(true);
    QTreeWidgetItem* mode = FieldRow(0, "mode");
    RecTree()->setCurrentItem(mode);
    m_form->Slot_RecTreeItemClicked(mode, 1);
    auto* combo = qobject_cast<QComboBox*>(RecTree()->itemWidget(mode, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), 3);
    EXPECT_EQ(combo->currentText(), "OFF");
    m_form->Slot_EditingComboBoxFinished("ONCE");
    EXPECT_EQ(mode->text(1), "ONCE");
    EXPECT_EQ(mode->foreground(1).color(), QColor(255, 0, 0));
    // Pre-selection: the longest option the value begins with.
    m_form->Slot_RecTreeItemClicked(mode, 1);
    combo = qobject_cast<QComboBox*>(RecTree()->itemWidget(mode, 1));
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->currentText(), "ONCE");
}

TEST_F(NvramRecordTest, TheReadQueueLocksOnlyTheButtonsAndServesEveryRequestInOrder)
{
    OpenForm();
    Choose("NVRAM_EF_SYS_STAT_LID");
    QList<bool> buttonsEnabled;
    QList<bool> treesEnabled;
    // Queued after the window's own slot: it sees what the lock did.
    QObject::connect(&m_form->Core(), &NvramWorkbenchCore::Signal_LockButtons, m_form.get(), [&](bool lock) {
        if (lock) {
            buttonsEnabled << Widget<QFrame>("widgetButtons")->isEnabled();
            treesEnabled << (LidTree()->isEnabled() && RecTree()->isEnabled());
        }
    }, Qt::QueuedConnection);
    QSignalSpy locks(&m_form->Core(), &NvramWorkbenchCore::Signal_LockButtons);
    QSignalSpy ends(&m_form->Core(), &NvramWorkbenchCore::Signal_ReadNvramEnd);
    for (int i = 0; i < 3; ++i)
        RecTree()->setCurrentItem(RecTree()->topLevelItem(i));
    ASSERT_TRUE(Settle());
    ASSERT_EQ(ends.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ends[i][1].toInt(), i);
    ASSERT_FALSE(locks.isEmpty());
    EXPECT_TRUE(locks.first()[0].toBool());
    EXPECT_FALSE(locks.last()[0].toBool());
    ASSERT_FALSE(buttonsEnabled.isEmpty());
    EXPECT_FALSE(buttonsEnabled.contains(true));
    EXPECT_FALSE(treesEnabled.contains(false));
    EXPECT_TRUE(Widget<QFrame>("widgetButtons")->isEnabled());
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 3);

    // Selected again: not read again; Read reads it again.
    RecTree()->setCurrentItem(RecTree()->topLevelItem(0));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 3);
    Widget<QToolButton>("pushButtonRead")->click();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 4);
}

}  // namespace
