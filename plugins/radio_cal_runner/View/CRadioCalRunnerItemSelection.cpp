/*
 * Builds two check-mark trees, one of calibration items and one of testing items, and turns what
 * is checked in them into the data of a run request. An init is planned as a queue of small
 * pieces, run either at once or in short turns of the event loop, and a generation number makes a
 * turn left over from a dropped init do nothing. The pieces must run in order: clear, build both
 * trees, import the saved settings, lay the trees out. Clicks, check-all actions and combo box
 * changes end in StoreUserSettings, while m_isRebuilding marks the time in which the widgets are
 * changed by the program.
 */
#include "View/CRadioCalRunnerItemSelection.h"
#include "RadioCalRunnerLogging.h"

#include "connection/QuilPaths.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QElapsedTimer>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

const char CRadioCalRunnerItemSelection::kSettingsGroup[] = "RadioCalRunnerSettings";
// This text alone tells an Option node from other nodes, so an item or option of the same name
// would be taken for one when it is a first child.
const char CRadioCalRunnerItemSelection::kOptionNodeText[] = "Option";
const char CRadioCalRunnerItemSelection::kDefaultsResource[] = ":/DefaultCalibrationAndTestingSettings.txt";

namespace {

// The item whose options decide its own check mark, and the option whose setting follows the
// GSM root's mode in a run request.
const QString kAfcText = QStringLiteral("AFC");
const QString kGsmText = QStringLiteral("GSM");
// Shown for a root that has no modes; GetAllTreeItem turns it back into an empty mode, so the word
// itself does not reach m_rootMode.
const QString kNoModeText = QStringLiteral("None");
const QColor kRootBackground(225, 225, 225, 255);
const QColor kOptionGrey(90, 90, 90);
// How long one piece of a sliced init may run before the window gets its turn.
constexpr qint64 kInitSliceMs = 10;

// The Option node an item or option owns: always its first child.
QTreeWidgetItem* OwnOptionNode(QTreeWidgetItem* node)
{
    QTreeWidgetItem* first = node && node->childCount() > 0 ? node->child(0) : nullptr;
    return first && first->text(0) == QLatin1String(CRadioCalRunnerItemSelection::kOptionNodeText) ? first : nullptr;
}

// A root with some of its items checked reads as partially checked, and that counts as selected
// too: its checked items must still reach the run request and its name the hint.
bool IsSelected(const QTreeWidgetItem* node)
{
    return node->checkState(0) != Qt::Unchecked;
}

QToolButton* HeaderButton(const char* name, const QString& text, const char* icon)
{
    // The button has no parent yet; adding it to the header's layout gives it one, and with that
    // an owner.
    auto* button = new QToolButton;
    button->setObjectName(QString::fromLatin1(name));
    button->setText(text);
    button->setIcon(QIcon(QString::fromLatin1(icon)));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setFont(QFont(QStringLiteral("Arial"), 10));
    return button;
}

}  // namespace

// Null is accepted because ApplyClickRules passes a node's parent, which a root does not have.
bool CRadioCalRunnerItemSelection::IsOptionNode(const QTreeWidgetItem* node)
{
    return node && node->text(0) == QLatin1String(kOptionNodeText);
}

// Null for a row without a setting, so a caller tests the result before using it.
QComboBox* CRadioCalRunnerItemSelection::ComboOf(QTreeWidget* tree, QTreeWidgetItem* node)
{
    return qobject_cast<QComboBox*>(tree->itemWidget(node, 1));
}

// A text the box does not offer leaves the current entry as it is. The match is on the whole text
// and on case.
void CRadioCalRunnerItemSelection::ChooseText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

CRadioCalRunnerItemSelection::CRadioCalRunnerItemSelection(QWidget* parent) : QFrame(parent)
{
    // The widgets must exist before the connections below. The entry SetupUi puts in the tester
    // box is also in before that box is connected, so it is not heard as a change of the settings.
    SetupUi();
    connect(m_treeMenu.m_expandAllAction, &QAction::triggered, this, &CRadioCalRunnerItemSelection::Slot_ExpandTreeTriggered);
    connect(m_treeMenu.m_collapseAllAction, &QAction::triggered, this,
            &CRadioCalRunnerItemSelection::Slot_CollapseTreeTriggered);
    connect(m_treeMenu.m_selectAllAction, &QAction::triggered, this, &CRadioCalRunnerItemSelection::Slot_SelectTreeTriggered);
    connect(m_treeMenu.m_deselectAllAction, &QAction::triggered, this,
            &CRadioCalRunnerItemSelection::Slot_UnselectTreeTriggered);
    // Both trees share one menu. Its actions carry no tree, so their slots ask FocusedTree which
    // one is meant.
    for (QTreeWidget* tree : {m_treeCalItem, m_treeTestItem}) {
        tree->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tree, &QTreeWidget::customContextMenuRequested, this,
                &CRadioCalRunnerItemSelection::Slot_TreeCustomContextMenuRequested);
    }
    connect(m_treeCalItem, &QTreeWidget::itemClicked, this, &CRadioCalRunnerItemSelection::on_treeCalItem_itemClicked);
    connect(m_treeTestItem, &QTreeWidget::itemClicked, this, &CRadioCalRunnerItemSelection::on_treeTestItem_itemClicked);
    // This signal also comes when the program clears or refills the box, which is why PlanInit and
    // ResetItemSelection set m_isRebuilding first.
    connect(m_cbTester, &QComboBox::currentTextChanged, this, &CRadioCalRunnerItemSelection::CobomBoxcurrentTextChanged);
    // clicked comes from the user and not from setChecked, so unchecking these boxes in an init or
    // a reset does not lead to CheckBoxClicked.
    connect(m_chb2Port, &QCheckBox::clicked, this, &CRadioCalRunnerItemSelection::CheckBoxClicked);
    connect(m_chbTesterReset, &QCheckBox::clicked, this, &CRadioCalRunnerItemSelection::CheckBoxClicked);
    connect(m_btnReset, &QToolButton::clicked, this, &CRadioCalRunnerItemSelection::on_btnReset_clicked);
    connect(m_btnImport, &QToolButton::clicked, this, &CRadioCalRunnerItemSelection::on_btnImport_clicked);
    connect(m_btnExport, &QToolButton::clicked, this, &CRadioCalRunnerItemSelection::on_btnExport_clicked);
}

CRadioCalRunnerItemSelection::~CRadioCalRunnerItemSelection()
{
    // The trees' combo boxes go with their widgets; nothing of that may be stored.
    m_isRebuilding = true;
}

QTreeWidget* CRadioCalRunnerItemSelection::NewTree(const char* name, const QString& header)
{
    auto* tree = new QTreeWidget;
    tree->setObjectName(QString::fromLatin1(name));
    tree->setColumnCount(2);
    tree->setHeaderLabels({header, QString()});
    tree->header()->setDefaultSectionSize(180);
    tree->header()->setStretchLastSection(true);
    // Item names are shown whole, in 180 pixels at least; the settings column takes the rest.
    tree->header()->setMinimumSectionSize(180);
    tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    tree->header()->setSortIndicatorShown(false);
    tree->setSortingEnabled(false);
    // What is chosen is told by check marks alone, so rows take no selection. Clicks are still
    // reported through itemClicked.
    tree->setSelectionMode(QAbstractItemView::NoSelection);
    tree->setSelectionBehavior(QAbstractItemView::SelectRows);
    // One row height serves the whole tree, which spares the view from measuring each row.
    // NewCombo keeps its boxes low because a taller one could not stretch its own row.
    tree->setUniformRowHeights(true);
    tree->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    tree->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    tree->setFrameShape(QFrame::StyledPanel);
    tree->setFrameShadow(QFrame::Sunken);
    tree->setLineWidth(1);
    return tree;
}

void CRadioCalRunnerItemSelection::SetupUi()
{
    setObjectName(QStringLiteral("CRadioCalRunnerItemSelection"));
    setWindowTitle(QStringLiteral("Frame"));
    resize(935, 689);
    setFont(QFont(QStringLiteral("Arial")));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("frame"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setFrameShadow(QFrame::Raised);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setSpacing(9);
    headerRow->setContentsMargins(0, 0, headerRow->contentsMargins().right(), 0);
    auto* title = new QLabel(tr("Calibration / Testing item selection"));
    title->setObjectName(QStringLiteral("lblHeader"));
    QFont titleFont(QStringLiteral("Arial"), 10);
    titleFont.setBold(true);
    title->setFont(titleFont);
    m_lblSelectHint = new QLabel;
    m_lblSelectHint->setObjectName(QStringLiteral("lblSelectHint"));
    m_lblSelectHint->setFont(QFont(QStringLiteral("Arial"), 10));
    m_btnReset = HeaderButton("btnReset", tr("Reset"), ":/Icon/Reset.png");
    m_btnImport = HeaderButton("btnImport", tr("Import"), ":/Icon/import.png");
    m_btnExport = HeaderButton("btnExport", tr("Export"), ":/Icon/export.png");
    headerRow->addWidget(title);
    headerRow->addWidget(m_lblSelectHint);
    headerRow->addStretch();
    headerRow->addWidget(m_btnReset);
    headerRow->addWidget(m_btnImport);
    headerRow->addWidget(m_btnExport);

    auto* body = new QFrame;
    body->setObjectName(QStringLiteral("frame_2"));
    body->setFrameShape(QFrame::StyledPanel);
    body->setFrameShadow(QFrame::Raised);
    body->setMaximumHeight(1900);
    auto* grid = new QGridLayout(body);
    auto* instrumentLabel = new QLabel(tr("Instrument:"));
    instrumentLabel->setObjectName(QStringLiteral("label_7"));
    m_cbTester = new QComboBox;
    m_cbTester->setObjectName(QStringLiteral("cbTester"));
    m_cbTester->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // Stands in the box until the first piece of an init replaces it with the instruments of that
    // init.
    m_cbTester->addItem(QStringLiteral("EXT"));
    auto* testerRow = new QHBoxLayout;
    testerRow->addWidget(instrumentLabel);
    testerRow->addWidget(m_cbTester);
    testerRow->addStretch();
    grid->addLayout(testerRow, 0, 0, 1, 2);

    auto* optionLabel = new QLabel(tr("Option:"));
    optionLabel->setObjectName(QStringLiteral("label"));
    m_chbTesterReset = new QCheckBox(tr("Tester Reset"));
    m_chbTesterReset->setObjectName(QStringLiteral("chbTesterReset"));
    auto* line = new QFrame;
    line->setObjectName(QStringLiteral("line_2"));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    m_chb2Port = new QCheckBox(
        tr("2-Port calibration / testing ( Each RAT will reference to this flag only when it supports 2-port flow.)"));
    m_chb2Port->setObjectName(QStringLiteral("chb2Port"));
    auto* optionRow = new QHBoxLayout;
    optionRow->addWidget(optionLabel);
    optionRow->addWidget(m_chbTesterReset);
    optionRow->addWidget(line);
    optionRow->addWidget(m_chb2Port);
    optionRow->addStretch();
    grid->addLayout(optionRow, 1, 0, 1, 2);

    m_treeCalItem = NewTree("treeCalItem", tr("Calibration item"));
    m_treeTestItem = NewTree("treeTestItem", tr("Testing item"));
    grid->addWidget(m_treeCalItem, 2, 0);
    grid->addWidget(m_treeTestItem, 2, 1);

    auto* column = new QVBoxLayout(this);
    column->addWidget(header);
    column->addWidget(body);
}

// The node must already be in the tree, since a widget can be set only on a row the tree can find.
// The tree then owns the box and deletes it together with the row.
QComboBox* CRadioCalRunnerItemSelection::NewCombo(QTreeWidget* tree, QTreeWidgetItem* node,
                                                  const QStringList& choices)
{
    auto* combo = new QComboBox;
    combo->addItems(choices);
    combo->setMaximumHeight(17);
    combo->setFont(node->font(0));
    tree->setItemWidget(node, 1, combo);
    // Connected after the entries are in, so the first entry becoming current is not taken for a
    // change by the user.
    connect(combo, &QComboBox::currentTextChanged, this, &CRadioCalRunnerItemSelection::CobomBoxcurrentTextChanged);
    return combo;
}

// Runs the whole plan before it returns, without regard to m_isTurnOver, and does not emit
// Signal_InitItemSelectionDone. A caller can use the trees right after the call.
void CRadioCalRunnerItemSelection::InitItemSelection(SCalTestInfo info)
{
    PlanInit(info);
    while (!m_initSlices.isEmpty())
        m_initSlices.takeFirst()();
}

void CRadioCalRunnerItemSelection::InitItemSelectionInSlices(SCalTestInfo info)
{
    PlanInit(info);
    // The first piece waits for the next turn too: the caller has work of its own in this one.
    const int generation = m_initGeneration;
    // The turn carries the generation it was planned for. With this object as the timer's context,
    // a turn still waiting when the object goes away is dropped.
    QTimer::singleShot(0, this, [this, generation] { RunNextInitSlices(generation); });
}

// Runs one turn of a sliced init and books the next until the queue is empty. The done signal
// comes only from here, so an init that is dropped by a reset or replaced by a newer one does not
// report its end.
void CRadioCalRunnerItemSelection::RunNextInitSlices(int generation)
{
    // A reset or a newer init has raised the number since this turn was booked. Going on would
    // work through the newer plan's pieces alongside that plan's own turns.
    if (generation != m_initGeneration)
        return;
    QElapsedTimer clock;
    clock.start();
    m_isTurnOver = false;
    // The clock is read between pieces and a piece is not cut short, so a turn can run over. With
    // pieces of 4 ms each it reads 0, 4 and 8, runs three of them and stops at 12. A piece that
    // sets m_isTurnOver ends the turn whatever the clock says.
    while (!m_initSlices.isEmpty() && clock.elapsed() < kInitSliceMs && !m_isTurnOver)
        m_initSlices.takeFirst()();
    if (m_initSlices.isEmpty()) {
        emit Signal_InitItemSelectionDone();
        return;
    }
    QTimer::singleShot(0, this, [this, generation] { RunNextInitSlices(generation); });
}

// Only queues the work; no widget changes until the pieces run. The pieces hold copies of the data
// they need, because the caller's info may be gone by then.
void CRadioCalRunnerItemSelection::PlanInit(const SCalTestInfo& info)
{
    // Raising the number disables the turns already booked, and clearing the queue drops the
    // pieces they would have run. Both are needed when an init starts while another is under way.
    ++m_initGeneration;
    m_initSlices.clear();
    m_initSlices << [this, info] {
        // Set in the piece and not while planning: a sliced init runs it in a later turn, and
        // until then the old trees are still in use.
        m_isRebuilding = true;
        for (QTreeWidget* tree : {m_treeCalItem, m_treeTestItem}) {
            // Laid out and painted once, when its last piece is in. Its names column is sized to
            // its contents then too: sized to them while the pieces come in, every item added
            // (and every item the imported settings enable) measured the text of all the items
            // before it again.
            tree->setUpdatesEnabled(false);
            tree->header()->setSectionResizeMode(0, QHeaderView::Interactive);
            tree->clear();
            tree->setColumnCount(2);
        }
        m_cbTester->clear();
        m_cbTester->addItems(info.m_instruments);
        m_chb2Port->setChecked(false);
        m_chb2Port->setVisible(info.m_isTwoPortSupported);
    };
    PlanTree(m_treeCalItem, info.m_calRoots);
    PlanTree(m_treeTestItem, info.m_testRoots);
    m_initSlices << [this] {
        // The rebuild ends here, before the import, and the import comes after both trees are
        // built because the saved settings are applied to their nodes. Ending the turn afterwards
        // leaves the layout of the first tree to a fresh one.
        m_isRebuilding = false;
        TreeSettingsImportFromFile(QuilUserLatestSettingsFile());
        m_isTurnOver = true;
    };
    // Each tree is laid out and painted once, in a turn of its own.
    for (QTreeWidget* tree : {m_treeCalItem, m_treeTestItem})
        m_initSlices << [this, tree] {
            tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
            tree->setUpdatesEnabled(true);
            m_isTurnOver = true;
        };
}

void CRadioCalRunnerItemSelection::PlanTree(QTreeWidget* tree, const QVector<SAllItemByRoot>& roots)
{
    m_initSlices << [tree] {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral(" === Init tree === ") + tree->headerItem()->text(0);
    };
    // A root flagged as having no items gets no node at all, unlike one that has the flag but an
    // empty list, which PlanRoot shows alone.
    for (const SAllItemByRoot& root : roots) {
        if (root.m_hasItems)
            PlanRoot(tree, root);
    }
    m_initSlices << [tree] {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral(" === Init tree === ") + tree->headerItem()->text(0) +
                                  QStringLiteral(" Done");
    };
}

// A root, each of its items and each of its options is a piece of its own: an item's combo
// box is a widget, and a root of many items would otherwise hold the window at once.
void CRadioCalRunnerItemSelection::PlanRoot(QTreeWidget* tree, const SAllItemByRoot& root)
{
    // m_rootInBuild hands the new node on to the pieces that follow, which read it when they run,
    // as there is no node yet while planning. It works because the queue keeps each root's pieces
    // together and in order. A root with 3 items and 2 options makes 1 + 3 + 2 + 1 = 7 pieces.
    m_initSlices << [this, tree, root] { m_rootInBuild = AddRootNode(tree, root); };
    if (root.m_items.isEmpty())
        return;
    for (const SCalItemNodeInfo& item : root.m_items)
        m_initSlices << [this, tree, item] { AddItemNode(tree, m_rootInBuild, item); };
    // Options come after all items, since each looks its parent up by name among the nodes already
    // built. For the same reason an option nested in another must come after it in m_options.
    for (const SOptionNodeInfo& option : root.m_options)
        m_initSlices << [this, tree, option] {
            BuildOptionItem(option, tree, FindParentItem(m_rootInBuild, option.m_parents));
        };
    m_initSlices << [this] { m_rootInBuild->setExpanded(true); };
}

QTreeWidgetItem* CRadioCalRunnerItemSelection::AddRootNode(QTreeWidget* tree, const SAllItemByRoot& root)
{
    QFont rootFont(QStringLiteral("Arial"));
    rootFont.setBold(true);
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("Init root --->") << root.m_rootName;
    auto* rootNode = new QTreeWidgetItem(QStringList{root.m_rootName});
    // With the auto-tristate flag a root that has children shows a state worked out from theirs,
    // and checking or unchecking the root passes the mark down to its items. The Checked set next
    // therefore shows only while the root has no items; once the unchecked items are in, it reads
    // unchecked.
    rootNode->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled |
                       Qt::ItemIsAutoTristate);
    rootNode->setCheckState(0, Qt::Checked);
    rootNode->setFont(0, rootFont);
    rootNode->setBackground(0, kRootBackground);
    rootNode->setBackground(1, kRootBackground);
    // The root has to be in the tree before NewCombo can set a box on its row.
    tree->addTopLevelItem(rootNode);
    // A root without modes gets a disabled box with a single entry. SetItemEnabled skips boxes
    // with one entry, so it stays disabled when a run ends and the trees are enabled again.
    if (root.m_modes.isEmpty())
        NewCombo(tree, rootNode, {kNoModeText})->setEnabled(false);
    else
        NewCombo(tree, rootNode, root.m_modes);
    return rootNode;
}

void CRadioCalRunnerItemSelection::AddItemNode(QTreeWidget* tree, QTreeWidgetItem* rootNode, const SCalItemNodeInfo& item)
{
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("    Insert child: ") + item.m_name;
    auto* node = new QTreeWidgetItem(rootNode, QStringList{item.m_name});
    node->setFont(0, QFont(QStringLiteral("Arial")));
    node->setCheckState(0, Qt::Unchecked);
    if (item.m_hasSetting) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("      child setting: ") << item.m_settings;
        NewCombo(tree, node, item.m_settings);
    }
}

// Walks down by name, using up one part of the path per level. Option nodes are passed through
// without using one, as paths do not name them. From a root, {"AFC", "GSM"} goes to the item AFC,
// through its Option node, and ends at the option GSM. Of siblings with the same name the first is
// taken, and a name not found gives null.
QTreeWidgetItem* CRadioCalRunnerItemSelection::FindParentItem(QTreeWidgetItem* node, QStringList path) const
{
    if (path.isEmpty())
        return node;
    if (QTreeWidgetItem* options = OwnOptionNode(node))
        return FindParentItem(options, path);
    for (int i = 0; i < node->childCount(); ++i) {
        if (node->child(i)->text(0) == path.first()) {
            path.removeFirst();
            return FindParentItem(node->child(i), path);
        }
    }
    return nullptr;
}

void CRadioCalRunnerItemSelection::BuildOptionItem(const SOptionNodeInfo& option, QTreeWidget* tree,
                                                   QTreeWidgetItem* addToThis)
{
    // The path named a parent that is not in the tree. The option is logged and left out, and the
    // init goes on with the next piece.
    if (!addToThis) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("addToThis == NULL");
        return;
    }
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("    option: ") + option.m_name << QStringLiteral("to ") << option.m_parents;
    // The first option of a parent brings the Option node with it. Making it while the parent is
    // still childless is what puts it first, where OwnOptionNode looks for it, and later options
    // join it there.
    if (addToThis->childCount() == 0) {
        auto* optionNode = new QTreeWidgetItem(addToThis, QStringList{QString::fromLatin1(kOptionNodeText)});
        optionNode->setFont(0, QFont(QStringLiteral("Arial")));
        optionNode->setForeground(0, kOptionGrey);
        addToThis->setExpanded(true);
    }
    auto* node = new QTreeWidgetItem(addToThis->child(0), QStringList{option.m_name});
    node->setFont(0, QFont(QStringLiteral("Arial")));
    node->setCheckState(0, Qt::Unchecked);
    // Brings the parent's summary in line with the new, unchecked option, and gives an AFC owner
    // the mark that fits its options.
    ApplyClickRules(node);
    if (option.m_hasSetting) {
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("      option setting: ") << option.m_settings;
        NewCombo(tree, node, option.m_settings);
    }
}

// Writes the checked options beside the Option node, so they can be read while it is collapsed.
// With A and C checked out of A, B and C the text grows from "|A|" to "|A|C|"; with none checked
// it is empty.
void CRadioCalRunnerItemSelection::UpdateOptionSummary(QTreeWidgetItem* optionNode)
{
    QString summary;
    for (int i = 0; i < optionNode->childCount(); ++i) {
        QTreeWidgetItem* option = optionNode->child(i);
        if (option->checkState(0) == Qt::Checked)
            summary += (summary.isEmpty() ? QStringLiteral("|") : QString()) + option->text(0) + QLatin1Char('|');
    }
    optionNode->setText(1, summary);
    optionNode->setForeground(1, kOptionGrey);
}

// Brings the marks that depend on this node in line with it, then the hint and the stored
// settings. Setting a mark by program raises no itemClicked, so whatever follows from a mark set
// here must be done here as well. While m_isImporting is set the two AFC rules are skipped and
// marks are left as they were set, but the summary is still refreshed.
void CRadioCalRunnerItemSelection::ApplyClickRules(QTreeWidgetItem* node)
{
    QTreeWidgetItem* parent = node->parent();
    if (IsOptionNode(parent)) {
        UpdateOptionSummary(parent);
        QTreeWidgetItem* owner = parent->parent();
        // The crystal item runs exactly when one of its RATs is chosen.
        if (owner && owner->text(0) == kAfcText && !m_isImporting) {
            bool anyChecked = false;
            for (int i = 0; i < parent->childCount(); ++i)
                anyChecked = anyChecked || parent->child(i)->checkState(0) == Qt::Checked;
            owner->setCheckState(0, anyChecked ? Qt::Checked : Qt::Unchecked);
        }
    }
    QTreeWidgetItem* options = OwnOptionNode(node);
    // The other direction: AFC itself was clicked and none of its options is checked, so the first
    // one is chosen for the user. If some option is already checked, the options stay as they are.
    if (parent && node->text(0) == kAfcText && options && options->childCount() > 0 && !m_isImporting) {
        bool anyChecked = false;
        for (int i = 0; i < options->childCount(); ++i)
            anyChecked = anyChecked || options->child(i)->checkState(0) == Qt::Checked;
        if (!anyChecked) {
            options->child(0)->setCheckState(0, Qt::Checked);
            // Only the first option is checked at this point, so the summary can be written
            // directly without a pass over the list.
            options->setText(1, QStringLiteral("|") + options->child(0)->text(0) + QLatin1Char('|'));
        }
    }
    UpdateSelectHint();
    StoreUserSettings();
}

void CRadioCalRunnerItemSelection::on_treeCalItem_itemClicked(QTreeWidgetItem* item, int column)
{
    // The check marks are in column 0. A click in the settings column changes none of them, and a
    // new combo box choice is stored through its own signal.
    if (column != 0 || !item)
        return;
    ApplyClickRules(item);
}

void CRadioCalRunnerItemSelection::on_treeTestItem_itemClicked(QTreeWidgetItem*, int)
{
    // No mark in this tree follows from another by the click rules, so a click in either column
    // just refreshes the hint and stores the settings.
    UpdateSelectHint();
    StoreUserSettings();
}

void CRadioCalRunnerItemSelection::UpdateSelectHint()
{
    QString hint = QStringLiteral(" | ");
    for (int i = 0; i < m_treeCalItem->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = m_treeCalItem->topLevelItem(i);
        if (IsSelected(root))
            hint += root->text(0) + QStringLiteral(" | ");
    }
    for (int i = 0; i < m_treeTestItem->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* root = m_treeTestItem->topLevelItem(i);
        // A root checked in both trees is named once. With GSM checked for calibration, and GSM
        // and NR for testing, the hint reads " | GSM | NR | ".
        if (IsSelected(root) && !hint.contains(root->text(0)))
            hint += root->text(0) + QStringLiteral(" | ");
    }
    // Nothing was added to the opening separator, so no root is selected in either tree and the
    // label goes away instead of showing a lone bar.
    if (hint == QLatin1String(" | ")) {
        m_lblSelectHint->hide();
    } else {
        m_lblSelectHint->setText(hint);
        m_lblSelectHint->show();
    }
}

// Answers null when the focus is elsewhere, for instance in a combo box inside a tree, and the
// menu's actions then do nothing.
QTreeWidget* CRadioCalRunnerItemSelection::FocusedTree() const
{
    QWidget* focus = QApplication::focusWidget();
    if (focus == m_treeCalItem)
        return m_treeCalItem;
    if (focus == m_treeTestItem)
        return m_treeTestItem;
    return nullptr;
}

void CRadioCalRunnerItemSelection::Slot_TreeCustomContextMenuRequested(const QPoint& pos)
{
    auto* tree = qobject_cast<QTreeWidget*>(sender());
    // The position comes in the coordinates of the tree's viewport, not of the tree, whose header
    // would otherwise shift the menu.
    if (tree)
        m_treeMenu.m_menu->popup(tree->viewport()->mapToGlobal(pos));
}

void CRadioCalRunnerItemSelection::Slot_ExpandTreeTriggered(bool)
{
    if (QTreeWidget* tree = FocusedTree())
        SetTreeExpanded(tree, true);
}

void CRadioCalRunnerItemSelection::Slot_CollapseTreeTriggered(bool)
{
    if (QTreeWidget* tree = FocusedTree())
        SetTreeExpanded(tree, false);
}

void CRadioCalRunnerItemSelection::Slot_SelectTreeTriggered(bool)
{
    if (QTreeWidget* tree = FocusedTree())
        SetAllTreeCheckState(tree, true);
}

void CRadioCalRunnerItemSelection::Slot_UnselectTreeTriggered(bool)
{
    if (QTreeWidget* tree = FocusedTree())
        SetAllTreeCheckState(tree, false);
}

void CRadioCalRunnerItemSelection::SetTreeExpanded(QTreeWidget* tree, bool expanded)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        root->setExpanded(expanded);
        for (int j = 0; j < root->childCount(); ++j) {
            QTreeWidgetItem* child = root->child(j);
            // An item with options is kept open in both cases while its Option node is closed, so
            // the one row with the summary shows and the list behind it does not. When the roots
            // are collapsed, this is the state the user finds on opening one again.
            if (QTreeWidgetItem* options = OwnOptionNode(child)) {
                child->setExpanded(true);
                options->setExpanded(false);
            } else if (child->childCount() == 0) {
                child->setExpanded(false);
            }
        }
    }
}

// Only the roots are set; their auto-tristate flag passes the mark to the items below. Options
// keep their marks, because items do not have that flag.
void CRadioCalRunnerItemSelection::SetAllTreeCheckState(QTreeWidget* tree, bool checked)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        tree->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    UpdateSelectHint();
    StoreUserSettings();
}

void CRadioCalRunnerItemSelection::CobomBoxcurrentTextChanged(const QString&)
{
    StoreUserSettings();
}

void CRadioCalRunnerItemSelection::CheckBoxClicked()
{
    StoreUserSettings();
}

void CRadioCalRunnerItemSelection::SetItemEnabled(QTreeWidget* tree, QTreeWidgetItem* node, bool enable)
{
    node->setDisabled(!enable);
    // Single-entry boxes (the "None" modes among them) keep their state: they offer no choice.
    if (QComboBox* combo = ComboOf(tree, node); combo && combo->count() > 1)
        combo->setEnabled(enable);
    // Goes down through Option nodes as well, so the boxes of nested options follow the item they
    // belong to.
    for (int i = 0; i < node->childCount(); ++i)
        SetItemEnabled(tree, node->child(i), enable);
}

void CRadioCalRunnerItemSelection::SetTreeEnabled(bool enable)
{
    for (QTreeWidget* tree : {m_treeCalItem, m_treeTestItem}) {
        // The trees' columns fit their contents: each item's change heard by the view measured
        // every item of the tree again, so a run's start and end held the window for as long as
        // a large tree has items squared. The items change unheard and the tree is painted once;
        // an item's state does not change its size.
        {
            const QSignalBlocker quiet(tree->model());
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                SetItemEnabled(tree, tree->topLevelItem(i), enable);
        }
        // With the model's signals blocked the view has heard of no change, so without this it
        // could go on showing the old look.
        tree->viewport()->update();
    }
    m_cbTester->setEnabled(enable);
    m_chbTesterReset->setEnabled(enable);
    m_chb2Port->setEnabled(enable);
}

void CRadioCalRunnerItemSelection::ResetItemSelection()
{
    // Drops an init under way: its booked turn finds another generation and returns, and its
    // pieces are gone.
    ++m_initGeneration;
    m_initSlices.clear();
    // Clearing the tester box changes its current text, which leads to StoreUserSettings.
    // Resetting the flag at the end also closes the rebuild of an init that was dropped before its
    // own piece could do so.
    m_isRebuilding = true;
    m_treeCalItem->clear();
    m_treeTestItem->clear();
    // An init dropped half way leaves its trees painted again.
    m_treeCalItem->setUpdatesEnabled(true);
    m_treeTestItem->setUpdatesEnabled(true);
    m_cbTester->clear();
    m_chbTesterReset->setChecked(false);
    m_chb2Port->setChecked(false);
    m_isRebuilding = false;
}

SItemSelectionInfo CRadioCalRunnerItemSelection::GetUIAllSetting()
{
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("CRadioCalRunnerItemSelection::GetUIAllSetting()");
    SItemSelectionInfo info;
    info.m_calRoots = GetAllTreeItem(m_treeCalItem);
    info.m_testRoots = GetAllTreeItem(m_treeTestItem);
    info.m_tester = m_cbTester->currentText();
    info.m_isTesterReset = m_chbTesterReset->isChecked();
    info.m_isTwoPort = m_chb2Port->isChecked();
    return info;
}

// Collects the selected roots in tree order, each with its checked items and their checked
// options. Partially checked roots are included, and a root that is not selected is left out with
// everything below it.
QVector<SEachRootInfoFromUI> CRadioCalRunnerItemSelection::GetAllTreeItem(QTreeWidget* tree) const
{
    const QString header = tree->headerItem()->text(0);
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral(" === Get tree item === ") + header;
    QVector<SEachRootInfoFromUI> roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* rootNode = tree->topLevelItem(i);
        if (!IsSelected(rootNode))
            continue;
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("Add root ---> ") + rootNode->text(0);
        SEachRootInfoFromUI root;
        root.m_rootName = rootNode->text(0);
        const QComboBox* mode = ComboOf(tree, rootNode);
        // The mode is empty both for a root without a box and for one showing "None".
        root.m_rootMode = mode && mode->currentText() != kNoModeText ? mode->currentText() : QString();
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("Root type: ") + root.m_rootMode;
        for (int j = 0; j < rootNode->childCount(); ++j) {
            QTreeWidgetItem* node = rootNode->child(j);
            if (!IsSelected(node))
                continue;
            qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("    Add child: ") + node->text(0);
            SCheckedItemInfoFromUI item;
            item.m_name = node->text(0);
            if (const QComboBox* setting = ComboOf(tree, node)) {
                item.m_hasSetting = true;
                item.m_setting = setting->currentText();
                qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("      child's setting: ") << item.m_name << item.m_setting;
            }
            QTreeWidgetItem* options = OwnOptionNode(node);
            // The GSM crystal calibration runs in the GSM root's mode.
            if (options && item.m_name == kAfcText) {
                // Replaces whatever setting AFC's own box gave. If AFC has GSM checked, the
                // setting becomes the current text of the GSM root's box in the same tree. That
                // root does not have to be checked itself, since only its box is read here.
                for (int k = 0; k < options->childCount(); ++k) {
                    const QTreeWidgetItem* option = options->child(k);
                    if (option->text(0) != kGsmText || option->checkState(0) != Qt::Checked)
                        continue;
                    for (int r = 0; r < tree->topLevelItemCount(); ++r) {
                        QTreeWidgetItem* gsmRoot = tree->topLevelItem(r);
                        const QComboBox* gsmMode = ComboOf(tree, gsmRoot);
                        if (gsmRoot->text(0) != kGsmText || !gsmMode)
                            continue;
                        item.m_hasSetting = true;
                        item.m_setting = gsmMode->currentText();
                        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("      child's exception for GSM AFC: ") << item.m_name
                                           << item.m_setting;
                    }
                }
            }
            // The item goes in after the AFC case above has had its say on the setting, because
            // the list takes a copy.
            root.m_checkedItems << item;
            if (options)
                GetAllOptionListByChildNode(tree, options, {item.m_name}, root.m_checkedOptions);
        }
        roots << root;
    }
    qCDebug(lcRadioCalRunner).noquote() << QStringLiteral(" === Get tree item === ") + header + QStringLiteral(" Done");
    return roots;
}

// Adds a checked option before the options nested in it and skips everything under an unchecked
// one. The paths leave out the Option nodes, in the form FindParentItem reads: for GSM checked
// under AFC the entry has the parents {"AFC"} and the name GSM, and options nested in it get
// {"AFC", "GSM"}.
void CRadioCalRunnerItemSelection::GetAllOptionListByChildNode(QTreeWidget* tree, QTreeWidgetItem* node,
                                                               const QStringList& path,
                                                               QVector<SOptionNodeInfoFromUI>& out) const
{
    // When the node owns an Option node, the options are one level further down. They are
    // collected under the same path, and the loop below then passes over the Option node itself.
    if (QTreeWidgetItem* options = OwnOptionNode(node))
        GetAllOptionListByChildNode(tree, options, path, out);
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        if (IsOptionNode(child) || child->checkState(0) != Qt::Checked)
            continue;
        SOptionNodeInfoFromUI option;
        option.m_parents = path;
        option.m_name = child->text(0);
        qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("    Add option ") + option.m_name + QStringLiteral(" to ") << path;
        if (const QComboBox* setting = ComboOf(tree, child)) {
            option.m_hasSetting = true;
            option.m_setting = setting->currentText();
            qCDebug(lcRadioCalRunner).noquote() << QStringLiteral("      option's necessary setting ") << option.m_name
                               << option.m_setting;
        }
        out << option;
        GetAllOptionListByChildNode(tree, child, path + QStringList{option.m_name}, out);
    }
}
