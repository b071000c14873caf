#include "View/NvramWorkbenchForm.h"
#include "View/NvramWorkbenchFormUi.h"

#include <QAction>
#include <QApplication>
#include <QDebug>
#include <QHeaderView>
#include <QMenu>
#include <QMetaType>
#include <QMutexLocker>
#include <QPalette>
#include <QStatusBar>
#include <QThreadPool>
#include <QtConcurrentRun>

NvramWorkbenchForm::NvramWorkbenchForm()
{
    static const int lidPointerType = qRegisterMetaType<NvramTreeLid*>("NvramTreeLid*");
    Q_UNUSED(lidPointerType);
    m_normalColor = QApplication::palette().color(QPalette::Text);
    SetupUi();
    SetupContextMenu();
    QMetaObject::connectSlotsByName(this);

    connect(&m_core, &NvramWorkbenchCore::Signal_UpdateLidTreeModifiedColor, this,
            &NvramWorkbenchForm::Slot_UpdateLidTreeModifiedColor);
    connect(&m_core, &NvramWorkbenchCore::Signal_StatusText, this, &NvramWorkbenchForm::Slot_StatusText);
    connect(&m_core, &NvramWorkbenchCore::Signal_LockUI, this, &NvramWorkbenchForm::Slot_LockUI);
    connect(&m_core, &NvramWorkbenchCore::Signal_LockButtons, this, &NvramWorkbenchForm::Slot_LockButtons);
    connect(&m_core, &NvramWorkbenchCore::Signal_ReadNvramEnd, this, &NvramWorkbenchForm::Slot_ReadNvramEnd);
    connect(&m_core, &NvramWorkbenchCore::Signal_WriteAllEnd, this, &NvramWorkbenchForm::Slot_WriteAllEnd);
    connect(&m_dbOpening, &QFutureWatcher<bool>::finished, this, &NvramWorkbenchForm::HandleDbOpened);

    m_ui->radioButtonAll->setChecked(true);
    m_ui->pushButtonSelect->setChecked(false);
    m_ui->toolButtonSearch->hide();
    m_ui->lidTree->clear();
    Slot_LidTreeItemSelectionChanged();
    m_core.ResetLidTree();
    m_categories = nullptr;
    hide();
}

NvramWorkbenchForm::~NvramWorkbenchForm()
{
    CloseCellEditor();
    WaitForOpeningDb();
    // The window's jobs work on the core's tree: none may outlive it.
    for (QFuture<void>& job : m_jobs)
        job.waitForFinished();
    m_core.WaitForReadQueue();
    delete m_ui;
}

QString NvramWorkbenchForm::StressTestCode()
{
#ifdef QUIL_NVRAM_STRESS_TEST_CODE
    return QStringLiteral(QUIL_NVRAM_STRESS_TEST_CODE);
#else
    return QString();
#endif
}

void NvramWorkbenchForm::SetHostParam(int dbStatus, int unsupportedModemIndex)
{
    m_unsupportedModemIndex = unsupportedModemIndex;
    StartOpeningDb(dbStatus);
}

void NvramWorkbenchForm::StartOpeningDb(int dbStatus)
{
    // Parsing the modem database takes longer than a window may hold the GUI thread: it is opened
    // on the pool while the window shows, its controls off until the tree can be filled.
    WaitForOpeningDb();
    m_isOpeningDb = true;
    Slot_LockUI(true);
    m_dbOpening.setFuture(
        QtConcurrent::run(QThreadPool::globalInstance(), [this, dbStatus] { return m_core.OpenNvramDb(dbStatus); }));
}

void NvramWorkbenchForm::WaitForOpeningDb()
{
    if (!m_isOpeningDb)
        return;
    m_dbOpening.waitForFinished();
    HandleDbOpened();
}

void NvramWorkbenchForm::HandleDbOpened()
{
    // The watcher's report of a database already handled (waited for) comes late: once is enough.
    if (!m_isOpeningDb)
        return;
    m_isOpeningDb = false;
    if (m_isPluginEnabled)
        Slot_LockUI(false);
    else
        emit Signal_PluginIsBusy(false);
    if (isVisible() && m_categories == nullptr)
        FillLidTree();
}

void NvramWorkbenchForm::SetPluginEnabled(bool enabled)
{
    m_isPluginEnabled = enabled;
    m_ui->widgetButtons->setEnabled(enabled);
    m_ui->centralwidget->setEnabled(enabled && !m_isOpeningDb);
}

bool NvramWorkbenchForm::IsSupport(QString* reason) const
{
    if (m_unsupportedModemIndex < 0) {
        reason->clear();
        return true;
    }
    *reason = QStringLiteral("Modem ") + QString::number(m_unsupportedModemIndex + 1) +
              QStringLiteral(" doesn't support NVRAM Workbench");
    return false;
}

void NvramWorkbenchForm::Reset()
{
    WaitForOpeningDb();
    m_ui->pushButtonSelect->setChecked(false);
    m_ui->lidTree->clear();
    Slot_LidTreeItemSelectionChanged();
    m_core.ResetLidTree();
    m_categories = nullptr;
    hide();
}

void NvramWorkbenchForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    emit Signal_PluginIsActivated(true);
    if (m_categories == nullptr && !m_isOpeningDb)
        FillLidTree();
    MakeShowConnections(true);
}

void NvramWorkbenchForm::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    MakeShowConnections(false);
    emit Signal_PluginIsActivated(false);
}

void NvramWorkbenchForm::MakeShowConnections(bool make)
{
    for (const QMetaObject::Connection& connection : m_showConnections)
        disconnect(connection);
    m_showConnections.clear();
    if (!make)
        return;
    SUi* ui = m_ui;
    m_showConnections << connect(ui->lidTree, &QTreeWidget::itemSelectionChanged, this,
                                 &NvramWorkbenchForm::Slot_LidTreeItemSelectionChanged)
                      << connect(ui->lidTree, &QTreeWidget::customContextMenuRequested, this,
                                 &NvramWorkbenchForm::Slot_LidTreeCustomContextMenuRequested)
                      << connect(ui->recTree, &QTreeWidget::itemSelectionChanged, this,
                                 &NvramWorkbenchForm::Slot_RecTreeItemSelectionChanged)
                      << connect(ui->recTree, &QTreeWidget::itemExpanded, this, &NvramWorkbenchForm::Slot_RecTreeItemExpanded)
                      << connect(ui->recTree, &QTreeWidget::itemCollapsed, this,
                                 &NvramWorkbenchForm::Slot_RecTreeItemCollapsed)
                      << connect(ui->recTree, &QTreeWidget::itemClicked, this, &NvramWorkbenchForm::Slot_RecTreeItemClicked)
                      << connect(ui->recTree, &QTreeWidget::customContextMenuRequested, this,
                                 &NvramWorkbenchForm::Slot_RecTreeCustomContextMenuRequested);
    for (QRadioButton* format : {ui->radioButtonDec, ui->radioButtonHex, ui->radioButtonChar})
        m_showConnections << connect(format, &QRadioButton::toggled, this, &NvramWorkbenchForm::Slot_FormatRadioButtonToggled);
    for (QRadioButton* filter : {ui->radioButtonAll, ui->radioButtonModified, ui->radioButtonSelected})
        m_showConnections << connect(filter, &QRadioButton::toggled, this, &NvramWorkbenchForm::Slot_HiddenRadioButtonToggled);
}

void NvramWorkbenchForm::FillLidTree()
{
    m_categories = m_core.InitLidTree();
    if (m_categories == nullptr) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("NVRAM Workbench"),
                            QStringLiteral("Execution Failure : Failed to get the LID names."), QString(), QString());
        return;
    }
    QSignalBlocker blocker(m_ui->lidTree);
    for (NvramTreeCategory* category : *m_categories) {
        auto* categoryRow = new QTreeWidgetItem(m_ui->lidTree, {category->m_name});
        for (NvramTreeLid* lid : category->m_lids)
            new QTreeWidgetItem(categoryRow, {lid->m_name, QString::number(lid->m_lidNumber)});
        categoryRow->setExpanded(true);
    }
    SizeLidColumns();
}

void NvramWorkbenchForm::SizeLidColumns()
{
    // Every row is one line of the tree's font, and a LID's width is its indentation and its
    // text: the widest texts are found by their advance and only their rows measured, not the
    // thousands of rows of a modem database.
    QTreeWidget* tree = m_ui->lidTree;
    const QFontMetrics metrics(tree->font());
    QTreeWidgetItem* widest[2] = {nullptr, nullptr};
    int widestAdvance[2] = {-1, -1};
    QTreeWidgetItem* widestCategory = nullptr;
    int widestCategoryAdvance = -1;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* category = tree->topLevelItem(i);
        if (const int advance = metrics.horizontalAdvance(category->text(0)); advance > widestCategoryAdvance) {
            widestCategoryAdvance = advance;
            widestCategory = category;
        }
        for (int j = 0; j < category->childCount(); ++j) {
            QTreeWidgetItem* lid = category->child(j);
            for (int column = 0; column < 2; ++column) {
                if (const int advance = metrics.horizontalAdvance(lid->text(column)); advance > widestAdvance[column]) {
                    widestAdvance[column] = advance;
                    widest[column] = lid;
                }
            }
        }
    }
    const auto widthOf = [tree](QTreeWidgetItem* item, int column) {
        if (item == nullptr)
            return 0;
        QTreeWidgetItem* parent = item->parent();
        const QModelIndex parentIndex =
            parent ? tree->model()->index(tree->indexOfTopLevelItem(parent), 0) : QModelIndex();
        const int row = parent ? parent->indexOfChild(item) : tree->indexOfTopLevelItem(item);
        const QModelIndex index = tree->model()->index(row, column, parentIndex);
        QStyleOptionViewItem option;
        option.initFrom(tree);
        option.font = tree->font();
        option.fontMetrics = QFontMetrics(tree->font());
        int width = tree->itemDelegate()->sizeHint(option, index).width();
        if (column == 0) {
            const int depth = parent ? 1 : 0;
            width += tree->indentation() * (depth + (tree->rootIsDecorated() ? 1 : 0));
        }
        return width;
    };
    const int numbers = std::max(widthOf(widest[1], 1), tree->header()->sectionSizeHint(1));
    tree->setColumnWidth(1, numbers);
    // Names longer than the column's 333 pixels widen it: a cut LID name cannot be told apart.
    const int width = tree->columnWidth(0);
    const int names = std::max({widthOf(widest[0], 0), widthOf(widestCategory, 0), tree->header()->sectionSizeHint(0)});
    tree->setColumnWidth(0, std::max(names, width));
}

// ---- Search and filters

void NvramWorkbenchForm::on_lineEditSearch_textChanged(const QString& text)
{
    const QString code = StressTestCode();
    if (!code.isEmpty() && text.compare(code, Qt::CaseInsensitive) == 0) {
        StartStressTest();
        return;
    }
    m_searchTerms = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    RunLidFilter();
}

void NvramWorkbenchForm::on_toolButtonSearch_clicked()
{
    RunLidFilter();
}

void NvramWorkbenchForm::Slot_HiddenRadioButtonToggled(bool checked)
{
    if (checked)
        RunLidFilter();
}

bool NvramWorkbenchForm::MatchesSearch(QTreeWidgetItem* lidRow) const
{
    for (const QString& term : m_searchTerms) {
        bool isNumber = false;
        term.toInt(&isNumber, 10);
        if (isNumber ? lidRow->text(1) != term : !lidRow->text(0).contains(term, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool NvramWorkbenchForm::IsAnyRecordSelected(NvramTreeLid* lid) const
{
    for (const auto& record : lid->m_records) {
        if (record->m_isMarked)
            return true;
    }
    return false;
}

void NvramWorkbenchForm::RunLidFilter()
{
    QTreeWidget* tree = m_ui->lidTree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* categoryRow = tree->topLevelItem(i);
        bool anyShown = false;
        const bool isCategoryModified = categoryRow->foreground(0).color() == m_modifiedColor;
        for (int j = 0; j < categoryRow->childCount(); ++j) {
            QTreeWidgetItem* lidRow = categoryRow->child(j);
            const bool matches = MatchesSearch(lidRow);
            if (m_ui->radioButtonModified->isChecked()) {
                // Rows of a category without changes keep their state; the category goes.
                if (!isCategoryModified)
                    continue;
                lidRow->setHidden(!(matches && lidRow->foreground(0).color() == m_modifiedColor));
            } else if (m_ui->radioButtonSelected->isChecked()) {
                NvramTreeLid* lid = m_core.FindLid(categoryRow->text(0), lidRow->text(0));
                lidRow->setHidden(!(matches && lid && IsAnyRecordSelected(lid)));
            } else {
                lidRow->setHidden(!matches);
            }
            anyShown = anyShown || !lidRow->isHidden();
        }
        categoryRow->setHidden(!anyShown);
    }
    if (m_curLidItem && (m_curLidItem->isHidden() || (m_curLidItem->parent() && m_curLidItem->parent()->isHidden()))) {
        tree->setCurrentItem(nullptr);
        tree->clearSelection();
        Slot_LidTreeItemSelectionChanged();
    }
}

void NvramWorkbenchForm::Slot_LidTreeItemSelectionChanged()
{
    m_curRecItem = nullptr;
    m_curRecIndex = -1;
    m_curPath.clear();
    m_curField = nullptr;
    CloseCellEditor();
    m_ui->recTree->clear();
    const QList<QTreeWidgetItem*> selected = m_ui->lidTree->selectedItems();
    m_curLidItem = selected.isEmpty() ? nullptr : selected.first();
    m_curLid = nullptr;
    if (m_curLidItem && m_curLidItem->parent() && !m_curLidItem->parent()->parent()) {
        m_curLid = m_core.FindLid(m_curLidItem->parent()->text(0), m_curLidItem->text(0));
        if (m_curLid)
            BuildRecordTree();
    }
}

void NvramWorkbenchForm::Slot_UpdateLidTreeModifiedColor()
{
    const bool isLocked = m_treeMutex.tryLock();
    QTreeWidget* tree = m_ui->lidTree;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* categoryRow = tree->topLevelItem(i);
        NvramTreeCategory* category = m_core.FindCategory(categoryRow->text(0));
        bool anyModified = false;
        for (int j = 0; j < categoryRow->childCount(); ++j) {
            QTreeWidgetItem* lidRow = categoryRow->child(j);
            NvramTreeLid* lid = category ? category->FindLidByName(lidRow->text(0)) : nullptr;
            const bool isModified = lid && lid->m_isModified;
            lidRow->setForeground(0, isModified ? m_modifiedColor : m_normalColor);
            lidRow->setForeground(1, isModified ? m_modifiedColor : m_normalColor);
            anyModified = anyModified || isModified;
        }
        categoryRow->setForeground(0, anyModified ? m_modifiedColor : m_normalColor);
        categoryRow->setForeground(1, anyModified ? m_modifiedColor : m_normalColor);
    }
    if (isLocked)
        m_treeMutex.unlock();
}

// ---- Locking and status

void NvramWorkbenchForm::Slot_LockUI(bool lock)
{
    m_ui->centralwidget->setEnabled(!lock);
    if (!lock) {
        m_ui->pushButtonRead->setEnabled(!m_ui->pushButtonSelect->isChecked());
        m_ui->pushButtonWrite->setEnabled(!m_ui->pushButtonSelect->isChecked());
    }
    emit Signal_PluginIsBusy(lock);
}

void NvramWorkbenchForm::Slot_LockButtons(bool lock)
{
    m_ui->widgetButtons->setEnabled(!lock);
    if (!lock) {
        m_ui->pushButtonRead->setEnabled(!m_ui->pushButtonSelect->isChecked());
        m_ui->pushButtonWrite->setEnabled(!m_ui->pushButtonSelect->isChecked());
    }
    emit Signal_PluginIsBusy(lock);
}

void NvramWorkbenchForm::Slot_StatusText(QString txt)
{
    statusBar()->showMessage(txt);
}

// ---- Context menu

void NvramWorkbenchForm::Slot_LidTreeCustomContextMenuRequested(const QPoint& pos)
{
    const bool hasItem = m_curLidItem != nullptr;
    const bool hasChildren = hasItem && m_curLidItem->childCount() > 0;
    const bool isSelecting = m_ui->pushButtonSelect->isChecked();
    m_actions[1]->setEnabled(hasChildren);
    m_actions[3]->setEnabled(hasChildren);
    m_actions[4]->setEnabled(hasItem && isSelecting);
    m_actions[6]->setEnabled(hasItem && isSelecting);
    m_actions[5]->setEnabled(hasChildren && isSelecting);
    m_actions[7]->setEnabled(hasChildren && isSelecting);
    m_contextMenu->exec(m_ui->lidTree->viewport()->mapToGlobal(pos));
}

void NvramWorkbenchForm::Slot_RecTreeCustomContextMenuRequested(const QPoint& pos)
{
    const bool hasItem = m_curRecItem != nullptr;
    const bool hasChildren = hasItem && m_curRecItem->childCount() > 0;
    const bool isSelecting = m_ui->pushButtonSelect->isChecked();
    m_actions[1]->setEnabled(hasChildren);
    m_actions[3]->setEnabled(hasChildren);
    m_actions[4]->setEnabled(hasItem && isSelecting);
    m_actions[6]->setEnabled(hasItem && isSelecting);
    m_actions[5]->setEnabled(false);
    m_actions[7]->setEnabled(false);
    m_contextMenu->exec(m_ui->recTree->viewport()->mapToGlobal(pos));
}

QTreeWidget* NvramWorkbenchForm::FocusedTree() const
{
    QWidget* focus = focusWidget();
    if (focus == m_ui->lidTree || focus == m_ui->recTree)
        return static_cast<QTreeWidget*>(focus);
    return nullptr;
}

void NvramWorkbenchForm::Slot_ExpandTreeTriggered()
{
    if (QTreeWidget* tree = FocusedTree()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            ExpandAll(tree->topLevelItem(i), true);
    }
}

void NvramWorkbenchForm::Slot_CollapseTreeTriggered()
{
    if (QTreeWidget* tree = FocusedTree()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            ExpandAll(tree->topLevelItem(i), false);
    }
}

void NvramWorkbenchForm::Slot_ExpandChildrenTriggered()
{
    if (QTreeWidget* tree = FocusedTree()) {
        if (QTreeWidgetItem* item = tree == m_ui->lidTree ? m_curLidItem : m_curRecItem)
            ExpandAll(item, true);
    }
}

void NvramWorkbenchForm::Slot_CollapseChildrenTriggered()
{
    if (QTreeWidget* tree = FocusedTree()) {
        if (QTreeWidgetItem* item = tree == m_ui->lidTree ? m_curLidItem : m_curRecItem)
            ExpandAll(item, false);
    }
}

void NvramWorkbenchForm::Slot_SelectTreeTriggered()
{
    if (QTreeWidget* tree = FocusedTree()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (!tree->topLevelItem(i)->isHidden())
                tree->topLevelItem(i)->setCheckState(0, Qt::Checked);
        }
    }
}

void NvramWorkbenchForm::Slot_DeselectTreeTriggered()
{
    if (QTreeWidget* tree = FocusedTree()) {
        for (int i = 0; i < tree->topLevelItemCount(); ++i) {
            if (!tree->topLevelItem(i)->isHidden())
                tree->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
        }
    }
}

void NvramWorkbenchForm::Slot_SelectChildrenTriggered()
{
    if (FocusedTree() == m_ui->lidTree && m_curLidItem)
        m_curLidItem->setCheckState(0, Qt::Checked);
}

void NvramWorkbenchForm::Slot_DeselectChildrenTriggered()
{
    if (FocusedTree() == m_ui->lidTree && m_curLidItem)
        m_curLidItem->setCheckState(0, Qt::Unchecked);
}

void NvramWorkbenchForm::ExpandAll(QTreeWidgetItem* row, bool expand)
{
    if (expand && row->treeWidget() == m_ui->recTree && m_curLid) {
        int recIndex = -1;
        QList<int> path;
        QUIL_NVNODE field = nullptr;
        if (ResolveRow(row, &recIndex, &path, &field)) {
            m_isBulkExpanding = true;
            if (BuildFieldRows(row, field, -1))
                RefreshRow(row, m_curLid, recIndex, field);
            m_isBulkExpanding = false;
        }
    }
    m_isBulkExpanding = true;
    QList<QTreeWidgetItem*> todo{row};
    while (!todo.isEmpty()) {
        QTreeWidgetItem* item = todo.takeLast();
        item->setExpanded(expand);
        for (int i = 0; i < item->childCount(); ++i)
            todo << item->child(i);
    }
    m_isBulkExpanding = false;
}
