#include "View/CGpRadioBenchForm.h"

#include "ui_CGpRadioBenchForm.h"

#include "Controller/CGprfTransactionFile.h"
#include "Controller/GpRadioBenchLog.h"
#include "View/NvramComboBox.h"
#include "framework/gui/CFileDialogMan.h"
#include "framework/gui/WindowSize.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

const QString kTitle = QStringLiteral("GP Radio Bench");
const QString kBinFilter = QStringLiteral("Bin files(*.bin)");

}  // namespace

CGpRadioBenchForm::CGpRadioBenchForm(QWidget* parent) : QMainWindow(parent), ui(new Ui::CGpRadioBenchForm)
{
    ui->setupUi(this);
    windowsize::ResizeWithinScreen(this, size());
    m_normalColor = QApplication::palette().color(QPalette::Text);
    m_reqPduPage = ui->reqTabWidget->widget(1);
    m_cnfPduPage = ui->cnfTabWidget->widget(1);

    ui->reqTree->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->reqPduTree->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->cnfTree->setContextMenuPolicy(Qt::CustomContextMenu);
    ui->cnfPduTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(ui->reqTree, &QWidget::customContextMenuRequested, this, &CGpRadioBenchForm::OnReqTreeMenu);
    connect(ui->reqPduTree, &QWidget::customContextMenuRequested, this, &CGpRadioBenchForm::OnReqPduTreeMenu);
    connect(ui->cnfTree, &QWidget::customContextMenuRequested, this, &CGpRadioBenchForm::OnCnfTreeMenu);
    connect(ui->cnfPduTree, &QWidget::customContextMenuRequested, this, &CGpRadioBenchForm::OnCnfPduTreeMenu);
}

CGpRadioBenchForm::~CGpRadioBenchForm()
{
    delete ui;
    ui = nullptr;
    m_core.ReleaseStruct(m_reqParamNode);
    m_core.ReleaseStruct(m_reqPduNode);
    m_core.ReleaseStruct(m_cnfParamNode);
    m_core.ReleaseStruct(m_cnfPduNode);
    delete m_treeMenu;
}

S_ROOT_NODE& CGpRadioBenchForm::Node(unsigned char kind)
{
    switch (kind) {
    case CGpRadioBenchCore::ReqParam:
        return m_reqParamNode;
    case CGpRadioBenchCore::ReqPdu:
        return m_reqPduNode;
    case CGpRadioBenchCore::CnfParam:
        return m_cnfParamNode;
    default:
        return m_cnfPduNode;
    }
}

void CGpRadioBenchForm::SetDbAddr(std::uint32_t addr)
{
    qCDebug(lcGpRadioBench).noquote() << "SetDbAddr" << addr;
    m_dbAddr = addr;
    m_isDbInited = false;
    InitDb();
}

bool CGpRadioBenchForm::QueryLaunchSupport(QString& reason) const
{
    if (m_unsupportedModemIndex < 0)
        return true;
    reason = QStringLiteral("Modem ") + QString::number(m_unsupportedModemIndex + 1) +
             QStringLiteral(" doesn't support NVRAM Workbench");
    return false;
}

void CGpRadioBenchForm::Reset()
{
    m_core.ReleaseStruct(m_reqParamNode);
    m_core.ReleaseStruct(m_reqPduNode);
    m_core.ReleaseStruct(m_cnfParamNode);
    m_core.ReleaseStruct(m_cnfPduNode);
    delete m_treeMenu;
    m_treeMenu = nullptr;
}

void CGpRadioBenchForm::DisableControls()
{
    ui->pushButton->setEnabled(false);
}

void CGpRadioBenchForm::EnableControls()
{
    ui->pushButton->setEnabled(true);
}

void CGpRadioBenchForm::WarnNoCategory()
{
    m_msgBox.ShowMsgBox(EMessageBoxType_Warning, kTitle,
                        QStringLiteral("Current database does not contain any command category. Please load full "
                                       "modem database from file and try again."),
                        QString(), QString());
}

void CGpRadioBenchForm::InitDb()
{
    if (m_isDbInited)
        return;
    qCDebug(lcGpRadioBench).noquote() << "InitDb";
    m_core.OpenDb(m_dbAddr);
    const QStringList categories = m_core.GetCmdCatList();
    CloseEditor();
    m_editItem = nullptr;
    ++m_editSerial;
    ui->reqTree->clear();
    ui->reqPduTree->clear();
    ui->cnfTree->clear();
    ui->cnfPduTree->clear();
    ui->cmdTypeComboBox->clear();
    ui->cmdCatComboBox->clear();
    for (const QString& category : categories)
        ui->cmdCatComboBox->addItem(category);
    m_isDbInited = true;
    if (isVisible() && categories.isEmpty())
        WarnNoCategory();
}

void CGpRadioBenchForm::on_cmdCatComboBox_currentIndexChanged(QString cmdCat)
{
    if (cmdCat.isEmpty())
        return;
    const QStringList types = m_core.GetCmdTypeList(cmdCat);
    ui->cmdTypeComboBox->clear();
    for (const QString& type : types)
        ui->cmdTypeComboBox->addItem(type);
}

void CGpRadioBenchForm::on_cmdTypeComboBox_currentIndexChanged(QString cmdType)
{
    if (cmdType.isEmpty())
        return;
    m_core.GetStructHandle(m_reqParamNode, cmdType, CGpRadioBenchCore::ReqParam);
    ConstructTree(ui->reqTree, m_reqParamNode);
    m_core.GetStructHandle(m_reqPduNode, cmdType, CGpRadioBenchCore::ReqPdu);
    ui->reqTabWidget->removeTab(1);
    if (ConstructTree(ui->reqPduTree, m_reqPduNode))
        ui->reqTabWidget->addTab(m_reqPduPage, QStringLiteral("Request PDU"));
    m_core.GetStructHandle(m_cnfParamNode, cmdType, CGpRadioBenchCore::CnfParam);
    ConstructTree(ui->cnfTree, m_cnfParamNode);
    m_core.GetStructHandle(m_cnfPduNode, cmdType, CGpRadioBenchCore::CnfPdu);
    ui->cnfTabWidget->removeTab(1);
    if (ConstructTree(ui->cnfPduTree, m_cnfPduNode))
        ui->cnfTabWidget->addTab(m_cnfPduPage, QStringLiteral("Confirm PDU"));
}

bool CGpRadioBenchForm::ConstructTree(QTreeWidget* tree, S_ROOT_NODE& node)
{
    const QByteArray bytes = node.buffer ? QByteArray(reinterpret_cast<const char*>(node.buffer),
                                                      static_cast<int>(node.size))
                                         : QByteArray();
    qCDebug(lcGpRadioBench).noquote() << "ConstructTree" << tree->objectName() << bytes.toHex();
    // The items go with the tree's content, and with them an open editor.
    if (tree == m_editTree) {
        CloseEditor();
        m_editItem = nullptr;
        ++m_editSerial;
    }
    tree->clear();
    const QUIL_MSGFIELD root = m_core.GetRootField(node);
    if (!root)
        return false;
    auto* top = new QTreeWidgetItem(tree, QStringList{m_core.GetFieldName(root), QString()});
    BuildChildItems(top, node, root);
    UpdateItemValues(top, node, root);
    top->setExpanded(true);
    tree->resizeColumnToContents(0);
    return true;
}

void CGpRadioBenchForm::BuildChildItems(QTreeWidgetItem* item, S_ROOT_NODE& node, QUIL_MSGFIELD field)
{
    if (!field)
        return;
    const int n = m_core.GetChildCount(field);
    const bool reuse = n == item->childCount();
    if (!reuse)
        qDeleteAll(item->takeChildren());
    for (int i = 0; i < n; ++i) {
        const QUIL_MSGFIELD child = m_core.GetChildField(field, i);
        QTreeWidgetItem* childItem =
            reuse ? item->child(i) : new QTreeWidgetItem(item, QStringList{m_core.GetFieldName(child), QString()});
        BuildChildItems(childItem, node, child);
    }
}

void CGpRadioBenchForm::UpdateItemValues(QTreeWidgetItem* item, S_ROOT_NODE& node, QUIL_MSGFIELD field)
{
    if (!item || !field)
        return;
    QString value;
    m_core.GetFieldValue(value, field, node);
    item->setText(1, value);
    for (int i = 0; i < m_core.GetChildCount(field); ++i)
        UpdateItemValues(item->child(i), node, m_core.GetChildField(field, i));
    const QColor& colour = m_core.IsFieldModified(field) ? m_modifiedColor : m_normalColor;
    item->setForeground(0, colour);
    item->setForeground(1, colour);
    if (m_core.IsFieldModified(field))
        item->setExpanded(true);
}

// --- Send ---------------------------------------------------------------------------------

void CGpRadioBenchForm::on_pushButton_clicked()
{
    ui->pushButton->setEnabled(false);
    emit Signal_PluginIsBusy(true);
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    const bool ok = m_core.SendRequest(ui->cmdCatComboBox->currentText(), ui->cmdTypeComboBox->currentText(),
                                       m_reqParamNode, m_reqPduNode, m_cnfParamNode, m_cnfPduNode);
    ui->pushButton->setEnabled(true);
    emit Signal_PluginIsBusy(false);
    QApplication::restoreOverrideCursor();
    if (ok) {
        ConstructTree(ui->cnfTree, m_cnfParamNode);
        if (m_cnfPduNode.buffer)
            ConstructTree(ui->cnfPduTree, m_cnfPduNode);
        return;
    }
    m_msgBox.ShowMsgBox(EMessageBoxType_Error, kTitle, QStringLiteral("Send command failed!"), m_core.GetLastMessage(),
                        QString());
}

// --- Show and hide ---------------------------------------------------------------------------

void CGpRadioBenchForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    emit Signal_PluginIsActivated(true);
    if (ui->cmdCatComboBox->count() == 0)
        WarnNoCategory();
}

void CGpRadioBenchForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    emit Signal_PluginIsActivated(false);
}

// --- Tree context menu -----------------------------------------------------------------------

void CGpRadioBenchForm::OnReqTreeMenu(QPoint pos)
{
    m_menuTree = ui->reqTree;
    m_menuNode = &m_reqParamNode;
    m_menuStructIndex = CGpRadioBenchCore::ReqParam;
    SetupTreeMenu(pos);
}

void CGpRadioBenchForm::OnReqPduTreeMenu(QPoint pos)
{
    m_menuTree = ui->reqPduTree;
    m_menuNode = &m_reqPduNode;
    m_menuStructIndex = CGpRadioBenchCore::ReqPdu;
    SetupTreeMenu(pos);
}

void CGpRadioBenchForm::OnCnfTreeMenu(QPoint pos)
{
    m_menuTree = ui->cnfTree;
    m_menuNode = &m_cnfParamNode;
    m_menuStructIndex = CGpRadioBenchCore::CnfParam;
    SetupTreeMenu(pos);
}

void CGpRadioBenchForm::OnCnfPduTreeMenu(QPoint pos)
{
    m_menuTree = ui->cnfPduTree;
    m_menuNode = &m_cnfPduNode;
    m_menuStructIndex = CGpRadioBenchCore::CnfPdu;
    SetupTreeMenu(pos);
}

void CGpRadioBenchForm::SetupTreeMenu(QPoint pos)
{
    (void)pos;
    if (!m_treeMenu) {
        m_treeMenu = new QMenu(this);
        m_treeMenu->setObjectName(QStringLiteral("treeMenu"));
        m_treeMenu->addAction(QStringLiteral("Hex"), this, &CGpRadioBenchForm::ToHex);
        m_treeMenu->addAction(QStringLiteral("Dec"), this, &CGpRadioBenchForm::ToDec);
        m_treeMenu->addAction(QStringLiteral("Char"), this, &CGpRadioBenchForm::ToChar);
        m_treeMenu->addSeparator();
        m_treeMenu->addAction(QStringLiteral("Expand all"), this, &CGpRadioBenchForm::ExpandAll);
        m_treeMenu->addAction(QStringLiteral("Collapse all"), this, &CGpRadioBenchForm::CollapseAll);
        m_treeMenu->addSeparator();
        m_treeMenu->addAction(QStringLiteral("Copy to clipboard"), this, &CGpRadioBenchForm::CopyToClipboard);
        m_treeMenu->addAction(QStringLiteral("Paste from clipboard"), this, &CGpRadioBenchForm::PasteFromClipboard);
        m_treeMenu->addSeparator();
        m_treeMenu->addAction(QStringLiteral("Export transaction"), this, &CGpRadioBenchForm::ExportToFile);
        m_treeMenu->addAction(QStringLiteral("Import transaction"), this, &CGpRadioBenchForm::ImportFromFile);
        m_treeMenu->addSeparator();
        m_treeMenu->addAction(QStringLiteral("Reset structure"), this, &CGpRadioBenchForm::ResetStruct);
    }
    m_treeMenu->exec(QCursor::pos());
}

void CGpRadioBenchForm::SetFormat(char format)
{
    if (!m_menuTree || !m_menuNode)
        return;
    const QUIL_MSGFIELD root = m_core.GetRootField(*m_menuNode);
    if (!root)
        return;
    m_core.SetDisplayFormat(root, format);
    UpdateItemValues(m_menuTree->topLevelItem(0), *m_menuNode, root);
}

void CGpRadioBenchForm::ToHex()
{
    SetFormat('H');
}

void CGpRadioBenchForm::ToDec()
{
    SetFormat('D');
}

void CGpRadioBenchForm::ToChar()
{
    SetFormat('C');
}

void CGpRadioBenchForm::SetExpandedBelow(QTreeWidgetItem* item, bool expanded)
{
    if (!item || item->childCount() == 0)
        return;
    item->setExpanded(expanded);
    for (int i = 0; i < item->childCount(); ++i)
        SetExpandedBelow(item->child(i), expanded);
}

void CGpRadioBenchForm::ExpandAll()
{
    if (m_menuTree)
        SetExpandedBelow(m_menuTree->topLevelItem(0), true);
}

void CGpRadioBenchForm::CollapseAll()
{
    if (!m_menuTree || !m_menuTree->topLevelItem(0))
        return;
    SetExpandedBelow(m_menuTree->topLevelItem(0), false);
    m_menuTree->topLevelItem(0)->setExpanded(true);
}

void CGpRadioBenchForm::CopyToClipboard()
{
    if (m_menuNode)
        QApplication::clipboard()->setText(CGprfTransactionFile::ToHexText(*m_menuNode));
}

void CGpRadioBenchForm::PasteFromClipboard()
{
    if (!m_menuTree || !m_menuNode)
        return;
    CGprfTransactionFile::PasteHexText(QApplication::clipboard()->text().toLocal8Bit(), *m_menuNode);
    ConstructTree(m_menuTree, *m_menuNode);
}

void CGpRadioBenchForm::ResetStruct()
{
    if (!m_menuTree || !m_menuNode)
        return;
    m_core.GetStructHandle(*m_menuNode, ui->cmdTypeComboBox->currentText(), m_menuStructIndex);
    ConstructTree(m_menuTree, *m_menuNode);
}

void CGpRadioBenchForm::ExportToFile()
{
    QString path;
    CFileDialogMan().GetSaveFileName(&path, QString(), kBinFilter);
    if (path.isEmpty())
        return;
    const S_ROOT_NODE* const nodes[] = {&m_reqParamNode, &m_reqPduNode, &m_cnfParamNode, &m_cnfPduNode};
    QString error;
    if (!CGprfTransactionFile::Export(path, nodes, &error))
        qCDebug(lcGpRadioBench).noquote() << "ExportToFile:" << error;
}

void CGpRadioBenchForm::ImportFromFile()
{
    QString path;
    CFileDialogMan().GetOpenFileName(&path, QString(), kBinFilter);
    QByteArray image;
    bool notRegular = false;
    if (!CGprfTransactionFile::ReadImage(path, &image, &notRegular)) {
        if (notRegular)
            m_msgBox.ShowMsgBox(EMessageBoxType_Error, kTitle, QStringLiteral("Import transaction failed!"),
                                path + QStringLiteral(" is not a regular file."), QString());
        return;
    }
    S_ROOT_NODE* const nodes[] = {&m_reqParamNode, &m_reqPduNode, &m_cnfParamNode, &m_cnfPduNode};
    CGprfTransactionFile::LoadImage(image, nodes);
    QTreeWidget* const trees[] = {ui->reqTree, ui->reqPduTree, ui->cnfTree, ui->cnfPduTree};
    for (int kind = 0; kind < CGprfTransactionFile::kSlotCount; ++kind) {
        if (nodes[kind]->buffer)
            ConstructTree(trees[kind], *nodes[kind]);
    }
}

// --- In-place editing ------------------------------------------------------------------------

void CGpRadioBenchForm::on_reqTree_itemClicked(QTreeWidgetItem* item, int column)
{
    BeginEdit(item, column, ui->reqTree, &m_reqParamNode);
}

void CGpRadioBenchForm::on_reqPduTree_itemClicked(QTreeWidgetItem* item, int column)
{
    BeginEdit(item, column, ui->reqPduTree, &m_reqPduNode);
}

void CGpRadioBenchForm::CloseEditor()
{
    if (!m_editorItem || !m_editTree) {
        m_editorItem = nullptr;
        return;
    }
    QPointer<QTreeWidget> tree = m_editTree;
    QPointer<QWidget> editor = m_editor;
    m_editorItem = nullptr;
    m_editor = nullptr;
    if (editor)
        editor->hide();
    // Later, and only while the editor still sits in a cell of the tree: the editor's own
    // notification may be on the stack, and its item may be gone with a rebuilt tree (which
    // then took the editor with it).
    QTimer::singleShot(0, this, [tree, editor] {
        if (!tree || !editor)
            return;
        for (QTreeWidgetItemIterator it(tree); *it; ++it) {
            if (tree->itemWidget(*it, 1) == editor) {
                tree->removeItemWidget(*it, 1);
                return;
            }
        }
    });
}

void CGpRadioBenchForm::BeginEdit(QTreeWidgetItem* item, int column, QTreeWidget* tree, S_ROOT_NODE* node)
{
    CloseEditor();
    ++m_editSerial;
    if (column != 1 || !item)
        return;
    m_editTree = tree;
    m_editNode = node;
    m_editItem = item;
    m_editPath.clear();
    for (QTreeWidgetItem* current = item; current->parent(); current = current->parent())
        m_editPath.prepend(current->parent()->indexOfChild(current));
    m_editField = m_core.GetFieldByPath(*node, m_editPath, false);
    const char kind = m_core.GetFieldType(m_editField);
    if (kind == 'C') {
        ShowEnumComboBox(item);
        return;
    }
    if (kind != 'E')
        return;
    auto* edit = new QLineEdit(item->text(1), this);
    edit->setObjectName(QStringLiteral("treeValueEditor"));
    m_editor = edit;
    tree->setItemWidget(item, 1, edit);
    m_editorItem = item;
    edit->setFocus();
    edit->selectAll();
    connect(edit, &QLineEdit::editingFinished, this, &CGpRadioBenchForm::Slot_EditingLineEditFinished);
}

void CGpRadioBenchForm::ShowEnumComboBox(QTreeWidgetItem* item)
{
    QStringList items;
    m_core.GetFieldEnumList(items, m_editField);
    const QString current = item->text(1);
    int picked = -1;
    int bestLength = 0;
    for (int i = 0; i < items.size(); ++i) {
        const QString& name = items.at(i);
        if (name.size() > bestLength && current.startsWith(name, Qt::CaseSensitive)) {
            picked = i;
            bestLength = name.size();
        }
    }
    auto* combo = new NvramComboBox(this);
    combo->setObjectName(QStringLiteral("treeValueChooser"));
    combo->addItems(items);
    combo->setCurrentIndex(picked);
    m_editor = combo;
    m_editTree->setItemWidget(item, 1, combo);
    m_editorItem = item;
    connect(combo, &NvramComboBox::signalPopupHidden, this, &CGpRadioBenchForm::Slot_EditingComboBoxHidden);
    connect(combo, &QComboBox::textActivated, this,
            &CGpRadioBenchForm::Slot_EditingComboBoxFinished);
    combo->showPopup();
}

void CGpRadioBenchForm::Slot_EditingLineEditFinished()
{
    auto* edit = qobject_cast<QLineEdit*>(sender());
    if (!edit)
        return;
    disconnect(edit, &QLineEdit::editingFinished, this, &CGpRadioBenchForm::Slot_EditingLineEditFinished);
    const QString text = edit->text();
    // Only the editor still in its cell takes its text; a stale one has nothing to say.
    // A refused text opens its box here: the editor leaves its cell only afterwards, so the box's
    // event loop cannot take it away under this notification.
    if (edit == m_editor && m_editorItem) {
        ApplyEditedValue(text);
        CloseEditor();
    }
}

void CGpRadioBenchForm::Slot_EditingComboBoxHidden()
{
    auto* combo = qobject_cast<NvramComboBox*>(sender());
    if (combo)
        disconnect(combo, &NvramComboBox::signalPopupHidden, this, &CGpRadioBenchForm::Slot_EditingComboBoxHidden);
    if (m_editorItem && combo == m_editor)
        CloseEditor();
}

void CGpRadioBenchForm::Slot_EditingComboBoxFinished(const QString& text)
{
    if (auto* combo = qobject_cast<QComboBox*>(sender()))
        disconnect(combo, &QComboBox::textActivated, this,
                   &CGpRadioBenchForm::Slot_EditingComboBoxFinished);
    // The list closed before this notification and took the editor out of its cell on a queued
    // call; a box opened here would run that call in its own event loop and delete the combo box
    // under its own notification. The choice is taken once the notification has returned, and
    // only for the edit it belongs to.
    const unsigned serial = m_editSerial;
    QMetaObject::invokeMethod(
        this,
        [this, text, serial] {
            if (serial == m_editSerial)
                TakeChosenItem(text);
        },
        Qt::QueuedConnection);
}

void CGpRadioBenchForm::TakeChosenItem(const QString& text)
{
    if (!m_editItem || !m_editNode)
        return;
    if (m_editItem->childCount() == 0) {
        ApplyEditedValue(text);
        return;
    }
    // The choice decides the sub-fields: a changed sub-field would not fit the new layout.
    if (m_core.IsFieldModified(m_editField)) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Warning, kTitle,
                            QStringLiteral("This item has been modified. To prevent insonsistent cached data, please "
                                           "reset this structure first."),
                            QString(), QString());
        return;
    }
    if (m_core.SetFieldValue(text, m_editField, *m_editNode)) {
        qDeleteAll(m_editItem->takeChildren());
        BuildChildItems(m_editItem, *m_editNode, m_editField);
        UpdateItemValues(m_editItem, *m_editNode, m_editField);
        return;
    }
    m_msgBox.ShowMsgBox(EMessageBoxType_Error, kTitle, QStringLiteral("Invalid Input"), QString(), QString());
}

void CGpRadioBenchForm::ApplyEditedValue(const QString& text)
{
    if (!m_editItem || !m_editNode)
        return;
    bool changed = false;
    bool layoutChanged = false;
    if (!m_core.SetFieldValue(text, m_editField, *m_editNode, &changed, &layoutChanged)) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, kTitle, QStringLiteral("Invalid Input"), QString(), QString());
        return;
    }
    if (!changed)
        return;
    QTreeWidgetItem* item = m_editItem;
    QUIL_MSGFIELD field = m_editField;
    // A new layout is rebuilt from the parent; the top-level item has none and rebuilds itself.
    if (layoutChanged && m_editItem->parent()) {
        item = m_editItem->parent();
        field = m_core.GetFieldByPath(*m_editNode, m_editPath, true);
    }
    if (layoutChanged)
        BuildChildItems(item, *m_editNode, field);
    m_core.SetModifiedFlag(*m_editNode, m_editPath);
    UpdateItemValues(item, *m_editNode, field);
    MarkParentsModified(item);
}

void CGpRadioBenchForm::MarkParentsModified(QTreeWidgetItem* item)
{
    for (QTreeWidgetItem* parent = item ? item->parent() : nullptr; parent; parent = parent->parent()) {
        parent->setForeground(0, m_modifiedColor);
        parent->setForeground(1, m_modifiedColor);
    }
}
