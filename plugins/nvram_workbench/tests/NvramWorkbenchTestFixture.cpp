#include "NvramWorkbenchTestFixture.h"

#include "connection/CModemDbCtrl.h"
#include "testsupport/QuilWaitFor.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QThreadPool>

// Sections by name, LIDs by name within a section: numbers 1 to 4 in this order.
const char CNvramWorkbenchTest::kProfile[] = R"INI(
[Target]
Name = Workbench window phone
[NvramDatabase]
BuiltIn = false
[NvramLid NVRAM_EF_L1_AFCDATA_LID]
Section = L1
Size = 8
Records = 1
Union = cfg, 0, 8
Field = cfg.dac.value, uint16, 0
Field = cfg.cap.level, int32, 0
Field = cfg.cap.step, uint8, 4
[NvramLid NVRAM_EF_SYS_CONFIG_LID]
Section = SYS
Size = 4
Records = 1
Field = value, int32, 0
[NvramLid NVRAM_EF_SYS_STAT_LID]
Section = SYS
Size = 8
Records = 3
Field = count, uint16, 0
Field = name, char, 2, 4
Enum = mode, uint8, 6, OFF=0 | ON=1 | ONCE=12
Field = spare, uint8, 7
[NvramLid TEST_PAIR_LID]
Section = Test
Size = 8
Records = 2
Field = first, uint32, 0
Field = second, int16, 4
Field = spare, uint8, 6, 2
)INI";

void CNvramWorkbenchTest::SetUp()
{
    CConnectedTest::SetUp();
    m_previousHook = CMessageBoxMan::SetInteractionHook([this](const SMessageBoxRecord& record) {
        m_boxes.append(record);
        return record.m_type == EMessageBoxType_Question ? int(m_answer) : int(QMessageBox::Close);
    });
}

void CNvramWorkbenchTest::TearDown()
{
    Settle();
    m_form.reset();
    CMessageBoxMan::SetInteractionHook(m_previousHook);
    CConnectedTest::TearDown();
}

void CNvramWorkbenchTest::OpenForm(const std::string& faults)
{
    StartForm(faults);
    // The database opens off the GUI thread; the tree fills once it is open.
    ASSERT_TRUE(QuilWaitFor([this] { return m_form && !m_form->IsOpeningDb(); }));
}

void CNvramWorkbenchTest::StartForm(const std::string& faults)
{
    ConnectWith(kProfile);
    CModemDbCtrl dbCtrl;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    ASSERT_EQ(dbCtrl.GetDbFileFromTarget(path), 0);
    ASSERT_TRUE(dbCtrl.LoadDbFromFile(path));
    if (!faults.empty())
        InjectFaults(faults);
    m_form = std::make_unique<NvramWorkbenchForm>();
    m_form->SetHostParam(dbCtrl.GetActiveMdDbStatus(), -1);
    m_form->show();
}

QTreeWidget* CNvramWorkbenchTest::LidTree() const
{
    return Widget<QTreeWidget>("lidTree");
}

QTreeWidget* CNvramWorkbenchTest::RecTree() const
{
    return Widget<QTreeWidget>("recTree");
}

QTreeWidgetItem* CNvramWorkbenchTest::LidRow(const QString& lid) const
{
    const QList<QTreeWidgetItem*> found = LidTree()->findItems(lid, Qt::MatchExactly | Qt::MatchRecursive, 0);
    return found.isEmpty() ? nullptr : found.first();
}

QStringList CNvramWorkbenchTest::VisibleLids() const
{
    QStringList names;
    for (int i = 0; i < LidTree()->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = LidTree()->topLevelItem(i);
        for (int j = 0; j < category->childCount(); ++j) {
            if (!category->isHidden() && !category->child(j)->isHidden())
                names << category->child(j)->text(0);
        }
    }
    return names;
}

void CNvramWorkbenchTest::Choose(const QString& lid, int recIndex)
{
    LidTree()->setCurrentItem(LidRow(lid));
    if (recIndex >= 0)
        RecTree()->setCurrentItem(RecTree()->topLevelItem(recIndex));
    Settle();
}

QTreeWidgetItem* CNvramWorkbenchTest::FieldRow(int recIndex, const QString& name) const
{
    QTreeWidgetItem* record = RecTree()->topLevelItem(recIndex);
    QList<QTreeWidgetItem*> todo{record};
    while (!todo.isEmpty()) {
        QTreeWidgetItem* item = todo.takeFirst();
        if (item != record && item->text(0) == name)
            return item;
        for (int i = 0; i < item->childCount(); ++i)
            todo << item->child(i);
    }
    return nullptr;
}

void CNvramWorkbenchTest::Edit(QTreeWidgetItem* row, const QString& text)
{
    RecTree()->setCurrentItem(row);
    m_form->Slot_RecTreeItemClicked(row, 1);
    auto* editor = qobject_cast<QLineEdit*>(RecTree()->itemWidget(row, 1));
    ASSERT_NE(editor, nullptr) << row->text(0).toStdString();
    editor->setText(text);
    emit editor->editingFinished();
}

bool CNvramWorkbenchTest::Settle()
{
    const bool done = QuilWaitFor([] { return QThreadPool::globalInstance()->activeThreadCount() == 0; });
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    return done;
}
