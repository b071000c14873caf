// The record tree of the NVRAM workbench: rows built two levels below what is visible, values in
// the chosen display format, in-place edits and the selection check boxes of Select mode.
#include "View/NvramWorkbenchForm.h"
#include "View/NvramWorkbenchFormUi.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMutexLocker>

namespace {

// Checked when every record of the LID is selected, unchecked when none is (or it has none).
Qt::CheckState LidCheckState(const NvramTreeLid* lid)
{
    const int count = lid ? static_cast<int>(lid->m_records.size()) : 0;
    int selected = 0;
    for (int k = 0; k < count; ++k)
        selected += lid->m_records[static_cast<std::size_t>(k)]->m_isMarked ? 1 : 0;
    if (count == 0 || selected == 0)
        return Qt::Unchecked;
    return selected == count ? Qt::Checked : Qt::PartiallyChecked;
}

}  // namespace

void NvramWorkbenchForm::BuildRecordTree()
{
    m_core.InitLid(m_curLid);
    const bool isLocked = m_treeMutex.tryLock();
    QTreeWidget* tree = m_ui->recTree;
    const int count = static_cast<int>(m_curLid->m_records.size());
    {
        QSignalBlocker blocker(tree);
        for (int i = 0; i < count; ++i) {
            auto* row = new QTreeWidgetItem(tree, {QString::number(i + 1)});
            if (m_ui->pushButtonSelect->isChecked())
                row->setCheckState(0, m_curLid->m_records[static_cast<std::size_t>(i)]->m_isMarked ? Qt::Checked
                                                                                                     : Qt::Unchecked);
            QUIL_NVNODE root = m_core.GetRecordRoot(m_curLid, i);
            BuildFieldRows(row, root, 0);
            RefreshRow(row, m_curLid, i, root);
            row->setText(2, m_core.GetFieldType(root));
            row->setText(3, NvramWorkbenchCore::GetFieldDescription(root));
            row->setText(4, NvramWorkbenchCore::GetFieldOffset(root));
        }
    }
    if (isLocked)
        m_treeMutex.unlock();
    if (count == 1)
        tree->topLevelItem(0)->setExpanded(true);
    for (int column = 1; column <= 4; ++column)
        tree->resizeColumnToContents(column);
}

bool NvramWorkbenchForm::BuildFieldRows(QTreeWidgetItem* row, QUIL_NVNODE field, int depth)
{
    if (depth > 1 || field == nullptr)
        return false;
    bool rebuilt = false;
    const int n = NvramWorkbenchCore::GetChildCount(field);
    if (row->childCount() != n) {
        QSignalBlocker blocker(m_ui->recTree);
        qDeleteAll(row->takeChildren());
        for (int i = 0; i < n; ++i) {
            QUIL_NVNODE child = NvramWorkbenchCore::GetChild(field, i);
            new QTreeWidgetItem(row, {NvramWorkbenchCore::GetFieldName(child), QString(), m_core.GetFieldType(child),
                                      NvramWorkbenchCore::GetFieldDescription(child),
                                      NvramWorkbenchCore::GetFieldOffset(child)});
        }
        rebuilt = true;
    }
    for (int i = 0; i < n; ++i)
        rebuilt = BuildFieldRows(row->child(i), NvramWorkbenchCore::GetChild(field, i), depth == -1 ? -1 : depth + 1) ||
                  rebuilt;
    return rebuilt;
}

void NvramWorkbenchForm::SetRowColor(QTreeWidgetItem* row, const QColor& color)
{
    row->setForeground(0, color);
    row->setForeground(1, color);
}

void NvramWorkbenchForm::RefreshRow(QTreeWidgetItem* row, NvramTreeLid* lid, int recIndex, QUIL_NVNODE field)
{
    if (row == nullptr)
        return;
    if (field == nullptr)
        field = m_core.GetRecordRoot(lid, recIndex);
    if (field == nullptr)
        return;
    QSignalBlocker blocker(m_ui->recTree);
    row->setText(1, m_core.GetFieldValueText(field, lid, recIndex));
    const int n = NvramWorkbenchCore::GetChildCount(field);
    for (int i = 0; i < n && i < row->childCount(); ++i)
        RefreshRow(row->child(i), lid, recIndex, NvramWorkbenchCore::GetChild(field, i));
    if (m_core.IsFieldModified(lid, recIndex, field)) {
        SetRowColor(row, m_modifiedColor);
        m_isAutoExpanding = true;
        row->setExpanded(true);
        m_isAutoExpanding = false;
    } else {
        SetRowColor(row, m_normalColor);
    }
}

bool NvramWorkbenchForm::ResolveRow(QTreeWidgetItem* row, int* recIndex, QList<int>* path, QUIL_NVNODE* field) const
{
    if (row == nullptr || m_curLid == nullptr)
        return false;
    path->clear();
    QTreeWidgetItem* item = row;
    while (item->parent()) {
        path->prepend(item->parent()->indexOfChild(item));
        item = item->parent();
    }
    *recIndex = item->text(0).toInt() - 1;
    *field = m_core.GetFieldByPath(m_curLid, *recIndex, *path);
    return *field != nullptr;
}

void NvramWorkbenchForm::Slot_RecTreeItemExpanded(QTreeWidgetItem* pItem)
{
    if (m_isBulkExpanding)
        return;
    int recIndex = -1;
    QList<int> path;
    QUIL_NVNODE field = nullptr;
    if (!ResolveRow(pItem, &recIndex, &path, &field))
        return;
    if (BuildFieldRows(pItem, field, 0))
        RefreshRow(pItem, m_curLid, recIndex, field);
    for (int column = 1; column <= 2; ++column)
        m_ui->recTree->resizeColumnToContents(column);
    if (!m_isAutoExpanding)
        m_ui->recTree->setCurrentItem(pItem);
}

void NvramWorkbenchForm::Slot_RecTreeItemCollapsed(QTreeWidgetItem* pItem)
{
    m_ui->recTree->setCurrentItem(pItem);
}

void NvramWorkbenchForm::Slot_RecTreeItemSelectionChanged()
{
    const QList<QTreeWidgetItem*> selected = m_ui->recTree->selectedItems();
    m_curRecItem = selected.isEmpty() ? nullptr : selected.first();
    m_curRecIndex = -1;
    m_curPath.clear();
    m_curField = nullptr;
    if (m_curRecItem == nullptr)
        return;
    ResolveRow(m_curRecItem, &m_curRecIndex, &m_curPath, &m_curField);
    if (m_curRecItem->parent() == nullptr)
        StartRecordRead(false);
    QRadioButton* formats[] = {m_ui->radioButtonDec, m_ui->radioButtonHex, m_ui->radioButtonChar};
    QSignalBlocker blockDec(m_ui->radioButtonDec);
    QSignalBlocker blockHex(m_ui->radioButtonHex);
    QSignalBlocker blockChar(m_ui->radioButtonChar);
    switch (NvramWorkbenchCore::GetDisplayFormat(m_curField)) {
    case 'D':
        m_ui->radioButtonDec->setChecked(true);
        break;
    case 'H':
        m_ui->radioButtonHex->setChecked(true);
        break;
    case 'C':
        m_ui->radioButtonChar->setChecked(true);
        break;
    default:
        for (QRadioButton* button : formats) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
        break;
    }
}

void NvramWorkbenchForm::Slot_FormatRadioButtonToggled(bool checked)
{
    if (!checked || m_curLid == nullptr || m_curRecItem == nullptr)
        return;
    const char format = m_ui->radioButtonDec->isChecked() ? 'D' : m_ui->radioButtonHex->isChecked() ? 'H' : 'C';
    NvramWorkbenchCore::SetDisplayFormat(m_curField, format);
    RefreshRow(m_curRecItem, m_curLid, m_curRecIndex, m_curField);
    m_ui->recTree->resizeColumnToContents(1);
}

void NvramWorkbenchForm::CloseCellEditor()
{
    // The tree deletes the editor later; it must not stay over the value meanwhile.
    if (m_cellEditor)
        m_cellEditor->hide();
    if (m_editedItem && m_ui)
        m_ui->recTree->removeItemWidget(m_editedItem, 1);
    m_editedItem = nullptr;
    m_cellEditor = nullptr;
}

void NvramWorkbenchForm::Slot_RecTreeItemClicked(QTreeWidgetItem* pItem, int column)
{
    CloseCellEditor();
    if (column != 1 || m_curLid == nullptr || pItem == nullptr || pItem != m_curRecItem)
        return;
    const bool isRead = m_curRecIndex >= 0 && m_curRecIndex < static_cast<int>(m_curLid->m_records.size()) &&
                        m_curLid->m_records[static_cast<std::size_t>(m_curRecIndex)]->m_buffer;
    if (!isRead && pItem->childCount() == 0)
        return;
    const char kind = NvramWorkbenchCore::GetEditKind(m_curField);
    if (kind == 'E') {
        auto* editor = new QLineEdit(pItem->text(1));
        m_ui->recTree->setItemWidget(pItem, 1, editor);
        m_cellEditor = editor;
        m_editedItem = pItem;
        editor->setFocus();
        connect(editor, &QLineEdit::editingFinished, this, &NvramWorkbenchForm::Slot_EditingLineEditFinished);
    } else if (kind == 'C') {
        const QStringList options = NvramWorkbenchCore::GetFieldOptions(m_curField);
        // The longest option the shown value begins with; the first of equal length stays.
        int index = -1;
        for (int i = 0; i < options.size(); ++i) {
            if (pItem->text(1).startsWith(options.at(i)) && (index < 0 || options.at(i).size() > options.at(index).size()))
                index = i;
        }
        auto* editor = new QComboBox;
        editor->addItems(options);
        editor->setCurrentIndex(index);
        m_ui->recTree->setItemWidget(pItem, 1, editor);
        m_cellEditor = editor;
        m_editedItem = pItem;
        connect(editor, &QComboBox::textActivated, this,
                &NvramWorkbenchForm::Slot_EditingComboBoxFinished);
        editor->showPopup();
    }
}

void NvramWorkbenchForm::Slot_EditingLineEditFinished()
{
    auto* editor = qobject_cast<QLineEdit*>(m_cellEditor);
    if (editor == nullptr)
        return;
    disconnect(editor, &QLineEdit::editingFinished, this, &NvramWorkbenchForm::Slot_EditingLineEditFinished);
    const QString text = editor->text();
    CloseCellEditor();
    ApplyEditedValue(text);
}

void NvramWorkbenchForm::Slot_EditingComboBoxFinished(const QString& text)
{
    auto* editor = qobject_cast<QComboBox*>(m_cellEditor);
    if (editor)
        disconnect(editor, &QComboBox::textActivated, this,
                   &NvramWorkbenchForm::Slot_EditingComboBoxFinished);
    QTreeWidgetItem* row = m_editedItem;
    CloseCellEditor();
    if (row == nullptr)
        return;
    if (row->childCount() == 0) {
        ApplyEditedValue(text);
        return;
    }
    // A field whose option decides its sub-fields.
    if (m_core.IsFieldModified(m_curLid, m_curRecIndex, m_curField)) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Warning, QStringLiteral("NVRAM Workbench"),
                            QStringLiteral("This item has been modified. Please \"Write\" all modifications or \"Read\" "
                                           "current record first."),
                            QString(), QString());
        return;
    }
    if (!m_core.SetFieldValue(text, m_curField, nullptr, -1, nullptr, nullptr)) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("NVRAM Workbench"), QStringLiteral("Invalid Input"),
                            QString(), QString());
        return;
    }
    {
        QSignalBlocker blocker(m_ui->recTree);
        qDeleteAll(row->takeChildren());
    }
    BuildFieldRows(row, m_curField, 0);
    RefreshRow(row, m_curLid, m_curRecIndex, m_curField);
}

void NvramWorkbenchForm::ApplyEditedValue(const QString& text)
{
    bool changed = false;
    bool enclosing = false;
    if (!m_core.SetFieldDisplayValue(text, m_curField, m_curLid, m_curRecIndex, &changed, &enclosing)) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("NVRAM Workbench"), QStringLiteral("Invalid Input"),
                            QString(), QString());
        return;
    }
    if (!changed)
        return;
    QTreeWidgetItem* row = m_curRecItem;
    QUIL_NVNODE field = m_curField;
    if (enclosing && row->parent()) {
        row = row->parent();
        field = m_core.GetFieldByPath(m_curLid, m_curRecIndex, m_curPath, true);
    }
    m_core.MarkFieldModified(m_curLid, m_curRecIndex, m_curPath);
    RefreshRow(row, m_curLid, m_curRecIndex, field);
    m_ui->recTree->resizeColumnToContents(1);
    for (QTreeWidgetItem* up = row->parent(); up; up = up->parent())
        SetRowColor(up, m_modifiedColor);
    if (m_curLidItem) {
        SetRowColor(m_curLidItem, m_curLid->m_isModified ? m_modifiedColor : m_normalColor);
        if (m_curLidItem->parent())
            SetRowColor(m_curLidItem->parent(), m_modifiedColor);
    }
}

// ---- Select mode

void NvramWorkbenchForm::on_pushButtonSelect_clicked()
{
    const bool isSelecting = m_ui->pushButtonSelect->isChecked();
    m_ui->pushButtonRead->setEnabled(!isSelecting);
    m_ui->pushButtonWrite->setEnabled(!isSelecting);
    if (isSelecting) {
        RefreshCheckStates();
        return;
    }
    const bool isLocked = m_treeMutex.tryLock();
    for (QTreeWidget* tree : {m_ui->lidTree, m_ui->recTree}) {
        QList<QTreeWidgetItem*> todo;
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            todo << tree->topLevelItem(i);
        while (!todo.isEmpty()) {
            QTreeWidgetItem* item = todo.takeLast();
            item->setData(0, Qt::CheckStateRole, QVariant());
            if (tree == m_ui->lidTree) {
                for (int i = 0; i < item->childCount(); ++i)
                    todo << item->child(i);
            }
        }
    }
    if (isLocked)
        m_treeMutex.unlock();
}

void NvramWorkbenchForm::RefreshCheckStates()
{
    if (!m_ui->pushButtonSelect->isChecked())
        return;
    const bool isLocked = m_treeMutex.tryLock();
    QTreeWidget* tree = m_ui->lidTree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* categoryRow = tree->topLevelItem(i);
        categoryRow->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
        categoryRow->setCheckState(0, Qt::Unchecked);
        for (int j = 0; j < categoryRow->childCount(); ++j) {
            QTreeWidgetItem* lidRow = categoryRow->child(j);
            lidRow->setCheckState(0, LidCheckState(m_core.FindLid(categoryRow->text(0), lidRow->text(0))));
        }
    }
    if (m_curLid) {
        for (int i = 0; i < m_ui->recTree->topLevelItemCount(); ++i) {
            QTreeWidgetItem* row = m_ui->recTree->topLevelItem(i);
            const int index = row->text(0).toInt() - 1;
            if (!row->isHidden() && index >= 0 && index < static_cast<int>(m_curLid->m_records.size()))
                row->setCheckState(0, m_curLid->m_records[static_cast<std::size_t>(index)]->m_isMarked ? Qt::Checked
                                                                                                         : Qt::Unchecked);
        }
    }
    if (isLocked)
        m_treeMutex.unlock();
}

void NvramWorkbenchForm::on_lidTree_itemChanged(QTreeWidgetItem* item, int column)
{
    if (!m_ui->pushButtonSelect->isChecked() || column != 0 || item->parent() == nullptr || item->parent()->parent())
        return;
    const Qt::CheckState state = item->checkState(0);
    if (state == Qt::PartiallyChecked || !m_treeMutex.tryLock())
        return;
    NvramTreeLid* lid = m_core.FindLid(item->parent()->text(0), item->text(0));
    if (lid) {
        if (state == Qt::Checked)
            m_core.InitLid(lid);
        for (int i = 0; i < static_cast<int>(lid->m_records.size()); ++i)
            m_core.SetRecordMark(lid, i, state == Qt::Checked);
        if (lid == m_curLid) {
            for (int i = 0; i < m_ui->recTree->topLevelItemCount(); ++i)
                m_ui->recTree->topLevelItem(i)->setCheckState(0, state);
        }
    }
    UpdateSelectButtonText();
    m_treeMutex.unlock();
}

void NvramWorkbenchForm::on_recTree_itemChanged(QTreeWidgetItem* item, int column)
{
    if (!m_ui->pushButtonSelect->isChecked() || column != 0 || item->parent() || m_curLid == nullptr ||
        !m_treeMutex.tryLock())
        return;
    m_core.SetRecordMark(m_curLid, item->text(0).toInt() - 1, item->checkState(0) == Qt::Checked);
    UpdateSelectButtonText();
    if (m_curLidItem)
        m_curLidItem->setCheckState(0, LidCheckState(m_curLid));
    m_treeMutex.unlock();
}

void NvramWorkbenchForm::UpdateSelectButtonText()
{
    const int count = NvramWorkbenchCore::GetSelectedRecordCount();
    m_ui->pushButtonSelect->setText(count == 0 ? tr("&Select")
                                               : tr("&Select") + QStringLiteral(" (") + QString::number(count) +
                                                     QStringLiteral(")"));
}
