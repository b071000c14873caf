/*
 * Builds the panel where a person picks tuning items, their options and the instruments, keeps
 * those choices in an ini group, and hands them out as plain structs. InitItemSelection rebuilds
 * the tree from the received info and then lays the saved choices over it; a click in the first
 * column, a changed combo or a clicked check box writes the group back. Export and import walk the
 * same tree and build their keys from the node texts, so the two walks have to stay in step.
 * Changes made by code fire some of the same signals as the person's, so m_isRebuilding and
 * m_isImporting hold back the export meanwhile.
 */
#include "View/CBenchTunerItemSelection.h"

#include "View/BenchTunerUserSettings.h"
#include "common/TIniFile.h"
#include "framework/gui/CheckTreeNodes.h"
#include "BenchTunerLogging.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QTreeWidget>

using checktree::ChooseText;
using checktree::ComboOf;
using checktree::IsOptionNode;
using checktree::OptionNodeOf;

// The ini group that both OutPutToFile and InputFromFile use. With another name here the import
// would find none of the stored choices and the panel would keep its starting values.
const char CBenchTunerItemSelection::kSettingsGroup[] = "BenchTunerSettings";
const char CBenchTunerItemSelection::kOptionNodeText[] = "Option";

namespace {

// These three keys stand directly in the group without a path, unlike the tree's keys, which begin
// with "TuningItem/". Export and import share the constants, so a changed text leaves the old
// stored value unread.
const char kTesterKey[] = "Tester Equipment";
const char kPowerSupplyKey[] = "Power Supply";
const char kMultiportKey[] = "Multiport Tuning";

// One key of the group: written (and logged as "key = value").
void OutPutToFile(const QString& head, const QString& tail, const QString& value, TIniFile* file)
{
    // The key is plain joining, so the caller supplies any slash: "TuningItem/Root/" and
    // "Item/Check" give "TuningItem/Root/Item/Check".
    const QString key = head + tail;
    // The two-argument arg() fills the markers in ascending order, so %3 takes the value. It
    // replaces both in one pass, so a percent sign inside a key or a value is not taken for a
    // marker.
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("%1 = %3").arg(key, value);
    if (file != nullptr)
        file->WriteString(CBenchTunerItemSelection::kSettingsGroup, key.toUtf8().constData(), value.toUtf8().constData());
}

// One key of the group, read with an empty default.
void InputFromFile(const QString& head, const QString& tail, QString* value, TIniFile* file)
{
    // Cleared first because callers reuse one variable for several keys; without this a null file
    // would leave the previous key's value in place. A missing key and a stored empty text both
    // come back empty, which the import takes as "leave the control as it is".
    value->clear();
    const QString key = head + tail;
    if (file != nullptr)
        *value = QString::fromUtf8(
            file->ReadString(CBenchTunerItemSelection::kSettingsGroup, key.toUtf8().constData(), "").c_str());
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("%1 = %3").arg(key, *value);
}

// The line has no parent when it is returned; the layout it is put into gives it one.
QFrame* SunkenVLine(const char* name)
{
    auto* line = new QFrame;
    line->setObjectName(QString::fromLatin1(name));
    line->setFrameShape(QFrame::VLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

}  // namespace

CBenchTunerItemSelection::CBenchTunerItemSelection(QWidget* parent) : QFrame(parent)
{
    // The widgets must exist before the connections below. SetupUi also fills the two combos while
    // nothing is connected yet, so their first texts do not trigger an export.
    SetupUi();
    connect(m_treeMenu.m_expandAllAction, &QAction::triggered, this, &CBenchTunerItemSelection::Slot_ExpandTreeTriggered);
    connect(m_treeMenu.m_collapseAllAction, &QAction::triggered, this,
            &CBenchTunerItemSelection::Slot_CollapseTreeTriggered);
    connect(m_treeMenu.m_selectAllAction, &QAction::triggered, this, &CBenchTunerItemSelection::Slot_SelectTreeTriggered);
    connect(m_treeMenu.m_deselectAllAction, &QAction::triggered, this,
            &CBenchTunerItemSelection::Slot_UnselectTreeTriggered);
    m_treeItem->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_treeItem, &QTreeWidget::customContextMenuRequested, this,
            &CBenchTunerItemSelection::Slot_TreeCustomContextMenuRequested);
    // currentTextChanged also fires when code changes the combo, which is why the export needs its
    // two flags.
    connect(m_cbTester, &QComboBox::currentTextChanged, this, &CBenchTunerItemSelection::CobomBoxcurrentTextChanged);
    connect(m_cbPowerSupply, &QComboBox::currentTextChanged, this,
            &CBenchTunerItemSelection::CobomBoxcurrentTextChanged);
    // clicked, unlike toggled, is not emitted by setChecked(), so resetting or importing the box
    // does not come back as a choice of the person.
    connect(m_chbMultiportTuning, &QCheckBox::clicked, this, &CBenchTunerItemSelection::CheckBoxClicked);
    connect(m_treeItem, &QTreeWidget::itemClicked, this, &CBenchTunerItemSelection::on_treeItem_itemClicked);
}

CBenchTunerItemSelection::~CBenchTunerItemSelection()
{
    // Taking the widgets down must not store their emptied state.
    m_isRebuilding = true;
}

void CBenchTunerItemSelection::SetupUi()
{
    setObjectName(QStringLiteral("CBenchTunerItemSelection"));
    setWindowTitle(QStringLiteral("Frame"));
    resize(672, 677);
    setFont(QFont(QStringLiteral("Arial")));
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Raised);

    auto* header = new QFrame;
    header->setObjectName(QStringLiteral("frame"));
    header->setFont(QFont(QStringLiteral("Arial")));
    header->setStyleSheet(QStringLiteral("Switch{\n\tchecked: false;\n}"));
    header->setFrameShape(QFrame::StyledPanel);
    header->setFrameShadow(QFrame::Raised);
    auto* headerRow = new QHBoxLayout(header);
    headerRow->setObjectName(QStringLiteral("horizontalLayout"));
    headerRow->setSpacing(9);
    // The right margin is read before the call replaces all four, so it keeps the style's own
    // value while the others become zero.
    headerRow->setContentsMargins(0, 0, headerRow->contentsMargins().right(), 0);
    auto* title = new QLabel(tr("Tuning Item selection"));
    title->setObjectName(QStringLiteral("lblHeader"));
    QFont titleFont(QStringLiteral("Arial"), 10);
    titleFont.setBold(true);
    title->setFont(titleFont);
    m_lblSelectHint = new QLabel;
    m_lblSelectHint->setObjectName(QStringLiteral("lblSelectHint"));
    m_lblSelectHint->setFont(QFont(QStringLiteral("Arial"), 10));
    headerRow->addWidget(title);
    headerRow->addWidget(m_lblSelectHint);
    headerRow->addStretch();

    auto* body = new QFrame;
    body->setObjectName(QStringLiteral("frame_2"));
    body->setMaximumHeight(1900);
    body->setFrameShape(QFrame::StyledPanel);
    body->setFrameShadow(QFrame::Raised);
    auto* bodyGrid = new QGridLayout(body);
    bodyGrid->setObjectName(QStringLiteral("gridLayout_2"));

    auto* instrumentLabel = new QLabel(tr("Instrument:"));
    instrumentLabel->setObjectName(QStringLiteral("label_7"));
    m_cbTester = new QComboBox;
    m_cbTester->setObjectName(QStringLiteral("cbTester"));
    // With AdjustToContents the size hint follows the longest entry. InitItemSelection relies on
    // this when it takes the minimum width from the hint, so the tester names have to be in the
    // list before that.
    m_cbTester->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_cbTester->addItem(QStringLiteral("EXT"));
    auto* powerLabel = new QLabel(tr("Power supply:"));
    powerLabel->setObjectName(QStringLiteral("label_8"));
    m_cbPowerSupply = new QComboBox;
    m_cbPowerSupply->setObjectName(QStringLiteral("cbPowerSupply"));
    m_cbPowerSupply->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // This list is fixed here. InitItemSelection and ClearItemSelection leave the combo alone, so
    // its choice outlives a rebuild until an import replaces it.
    m_cbPowerSupply->addItems({QStringLiteral("None"), QStringLiteral("Agilent E3631A")});
    m_chbMultiportTuning = new QCheckBox(tr("Multiport tuning"));
    m_chbMultiportTuning->setObjectName(QStringLiteral("chbMultiportTuning"));
    // The row has no parent widget at first; adding it to the body's grid below gives its labels,
    // combos and lines their parent.
    auto* instruments = new QHBoxLayout;
    instruments->setObjectName(QStringLiteral("horizontalLayout_4"));
    instruments->addWidget(instrumentLabel);
    instruments->addWidget(m_cbTester);
    instruments->addWidget(SunkenVLine("line"));
    instruments->addWidget(powerLabel);
    instruments->addWidget(m_cbPowerSupply);
    instruments->addWidget(SunkenVLine("line_2"));
    instruments->addWidget(m_chbMultiportTuning);
    instruments->addStretch();
    bodyGrid->addLayout(instruments, 0, 0);

    m_treeItem = new QTreeWidget;
    m_treeItem->setObjectName(QStringLiteral("treeItem"));
    m_treeItem->setFont(QFont(QStringLiteral("Arial")));
    m_treeItem->setFrameShadow(QFrame::Sunken);
    m_treeItem->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    // Rows cannot be highlighted; a choice is expressed through the check marks alone, and those
    // are what GetAllTreeItem reads.
    m_treeItem->setSelectionMode(QAbstractItemView::NoSelection);
    m_treeItem->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_treeItem->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_treeItem->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view uses one height for all rows, so a taller widget in the second column would not get
    // a taller row. NewCombo therefore has to keep its combos low.
    m_treeItem->setUniformRowHeights(true);
    m_treeItem->setSortingEnabled(false);
    m_treeItem->setColumnCount(2);
    m_treeItem->setHeaderLabels({tr("Item"), QString()});
    m_treeItem->header()->setDefaultSectionSize(180);
    m_treeItem->header()->setHighlightSections(true);
    m_treeItem->header()->setSortIndicatorShown(false);
    m_treeItem->header()->setStretchLastSection(true);
    // Item names are shown whole; the settings column takes the rest.
    m_treeItem->header()->setMinimumSectionSize(180);
    m_treeItem->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    bodyGrid->addWidget(m_treeItem, 1, 0);

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout"));
    grid->addWidget(header, 0, 0);
    grid->addWidget(body, 1, 0);
}

// Can be called again for a new info: the old tree and its combos go first. When the settings file
// cannot be loaded, the panel stays at its starting state, with the items unchecked and the first
// tester chosen.
void CBenchTunerItemSelection::InitItemSelection(STuningInfo info)
{
    // Must be set before the first clear(). Emptying the tester combo emits currentTextChanged,
    // and an export at that point would store an empty tester over the person's saved one.
    m_isRebuilding = true;
    m_treeItem->clear();
    m_treeItem->setColumnCount(2);
    m_cbTester->clear();
    m_cbTester->addItems(info.m_testers);
    // The tester names are shown whole, however late they arrive.
    m_cbTester->setMinimumWidth(m_cbTester->sizeHint().width());
    m_chbMultiportTuning->setChecked(false);
    InitTree(m_treeItem, info.m_roots);
    // Has to follow InitTree, whose new nodes and combos must not be saved with their starting
    // values. The import below sets its own flag.
    m_isRebuilding = false;
    TreeSettingsImportFromFile(BenchTunerUserSettingsFile());
}

// Empties the panel without touching the stored choices: the flag keeps the cleared tester from
// being exported, so the next InitItemSelection can bring them back.
void CBenchTunerItemSelection::ClearItemSelection()
{
    m_isRebuilding = true;
    m_treeItem->clear();
    m_cbTester->clear();
    m_chbMultiportTuning->setChecked(false);
    m_isRebuilding = false;
}

void CBenchTunerItemSelection::SetControlsEnabled(bool enabled)
{
    // Disabling the tree also disables the setting combos inside it, since they are its child
    // widgets, so they need no loop of their own.
    for (QWidget* widget : std::initializer_list<QWidget*>{m_treeItem, m_cbTester, m_cbPowerSupply, m_chbMultiportTuning})
        widget->setEnabled(enabled);
}

// Puts a combo into the second column of a node. The node must already be in the tree, because
// setItemWidget finds the cell through the node's index. The tree then owns the combo and deletes
// it when the rows are cleared.
QComboBox* CBenchTunerItemSelection::NewCombo(QTreeWidget* tree, QTreeWidgetItem* node, const QStringList& settings)
{
    auto* combo = new QComboBox;
    combo->setMaximumHeight(17);
    combo->addItems(settings);
    combo->setFont(QFont(QStringLiteral("Arial")));
    tree->setItemWidget(node, 1, combo);
    // Connected after the entries are added, so the automatic choice of the first entry does not
    // reach the slot.
    connect(combo, &QComboBox::currentTextChanged, this, &CBenchTunerItemSelection::CobomBoxcurrentTextChanged);
    return combo;
}

void CBenchTunerItemSelection::InitTree(QTreeWidget* tree, const QVector<SAllItemByRoot>& roots)
{
    QFont rootFont(QStringLiteral("Arial"));
    rootFont.setBold(true);
    const QFont plainFont(QStringLiteral("Arial"));
    const QString header = tree->headerItem()->text(0);
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral(" === Init tree === ") + header;
    for (const SAllItemByRoot& root : roots) {
        // A root without items to offer gets no row at all, so it has neither keys in the settings
        // nor an entry in the hint.
        if (!root.m_hasItems)
            continue;
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Init root --->") + root.m_rootName;
        auto* rootNode = new QTreeWidgetItem(QStringList{root.m_rootName});
        // This state lasts only for a root whose item list is empty. With ItemIsAutoTristate a
        // root that has children reports a state worked out from theirs: with two items, none
        // checked reads as unchecked, one as partially checked and both as checked.
        rootNode->setCheckState(0, Qt::Checked);
        rootNode->setFont(0, rootFont);
        rootNode->setBackground(0, QColor(225, 225, 225));
        rootNode->setBackground(1, QColor(225, 225, 225));
        rootNode->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDropEnabled | Qt::ItemIsUserCheckable |
                           Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
        // The root goes into the tree before its children are built, because both setItemWidget
        // and setExpanded work only on nodes that already belong to a tree.
        tree->addTopLevelItem(rootNode);
        if (root.m_items.isEmpty())
            continue;
        for (const SCalItemNodeInfo& item : root.m_items) {
            auto* node = new QTreeWidgetItem(QStringList{item.m_name});
            node->setFont(0, plainFont);
            // Setting a state, even the unchecked one, is what gives the row its check box and
            // lets the root count it.
            node->setCheckState(0, Qt::Unchecked);
            rootNode->addChild(node);
            qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("    Insert child: ") + item.m_name;
            if (!item.m_settings.isEmpty()) {
                qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("      child setting: ") << item.m_settings;
                NewCombo(tree, node, item.m_settings);
            }
        }
        // Options come after all items of the root, since the parent is looked up among the nodes
        // built so far. For the same reason an option nested under another has to follow it in
        // m_options.
        for (const SOptionNodeInfo& option : root.m_options)
            BuildOptionItem(option, tree, checktree::FindParentNode(rootNode, option.m_parents));
        rootNode->setExpanded(true);
    }
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral(" === Init tree === ") + header + QStringLiteral(" Done");
}

// Hangs an option below an item or below another option, through a grey "Option" node that groups
// the options of one parent. A null parent means the place was not found; the option is then
// logged and left out, and the rest of the tree is still built.
void CBenchTunerItemSelection::BuildOptionItem(const SOptionNodeInfo& option, QTreeWidget* tree,
                                               QTreeWidgetItem* parent)
{
    if (parent == nullptr) {
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("addToThis == NULL");
        return;
    }
    const QFont plainFont(QStringLiteral("Arial"));
    // The first option of a parent creates the group node and later ones reuse it as child(0).
    // Nothing else may therefore be added to an item or an option ahead of it. The group node gets
    // no check state and so shows no check box.
    if (parent->childCount() == 0) {
        auto* options = new QTreeWidgetItem(QStringList{QString::fromLatin1(kOptionNodeText)});
        options->setFont(0, plainFont);
        options->setForeground(0, QColor(90, 90, 90));
        parent->addChild(options);
        parent->setExpanded(true);
    }
    auto* node = new QTreeWidgetItem(QStringList{option.m_name});
    node->setFont(0, plainFont);
    node->setCheckState(0, Qt::Unchecked);
    parent->child(0)->addChild(node);
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("    option: ") + option.m_name << QStringLiteral("to ") << option.m_parents;
    // While the tree is being rebuilt this only refreshes the hint, because m_isRebuilding stops
    // the export inside.
    on_treeItem_itemClicked(node, 0);
    if (!option.m_settings.isEmpty()) {
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("      option setting: ") << option.m_settings;
        NewCombo(tree, node, option.m_settings);
    }
}

// Lists the roots that are checked wholly or in part. With "A" and "B" chosen the text is " | A |
// B | "; with none it stays the bare separator, and the label is hidden.
void CBenchTunerItemSelection::UpdateSelectHint()
{
    const QString empty = QStringLiteral(" | ");
    QString hint = empty;
    for (int i = 0; i < m_treeItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_treeItem->topLevelItem(i);
        if (root->checkState(0) != Qt::Unchecked)
            hint += root->text(0) + empty;
    }
    if (hint != empty) {
        m_lblSelectHint->setText(hint);
        m_lblSelectHint->setVisible(true);
    } else {
        m_lblSelectHint->setVisible(false);
    }
}

// The clicked node is ignored: the hint and the export both cover the whole tree. Import and
// option building call this directly as well, with column 0, to refresh the hint.
void CBenchTunerItemSelection::on_treeItem_itemClicked(QTreeWidgetItem*, int column)
{
    // The second column holds the setting combos, which report their changes through their own
    // signal.
    if (column != 0)
        return;
    UpdateSelectHint();
    TreeSettingsExportToFile(BenchTunerUserSettingsFile());
}

void CBenchTunerItemSelection::Slot_TreeCustomContextMenuRequested(const QPoint& pos)
{
    // sender() is null when the slot is called as a plain function, and the cast also gives null
    // for a sender that is not a tree; the panel's own tree then stands in.
    auto* tree = qobject_cast<QTreeWidget*>(sender());
    if (tree == nullptr)
        tree = m_treeItem;
    m_treeMenu.m_menu->exec(tree->mapToGlobal(pos));
}

// Folds or unfolds the roots. Items with options are opened in both cases, so after a collapse a
// reopened root shows the closed "Option" rows at once. Options nested deeper keep their state.
void CBenchTunerItemSelection::SetTreeExpanded(bool expanded)
{
    for (int i = 0; i < m_treeItem->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_treeItem->topLevelItem(i);
        root->setExpanded(expanded);
        // Items show that they have options; the options themselves stay folded.
        for (int j = 0; j < root->childCount(); ++j) {
            QTreeWidgetItem* item = root->child(j);
            if (QTreeWidgetItem* options = OptionNodeOf(item)) {
                item->setExpanded(true);
                options->setExpanded(false);
            }
        }
    }
}

void CBenchTunerItemSelection::Slot_ExpandTreeTriggered(bool)
{
    SetTreeExpanded(true);
}

void CBenchTunerItemSelection::Slot_CollapseTreeTriggered(bool)
{
    SetTreeExpanded(false);
}

// Setting a root's state passes it on to its direct items, because the roots are auto-tristate.
// The items are not, so the check marks of their options stay as they were.
void CBenchTunerItemSelection::SetAllRootCheckState(bool checked)
{
    for (int i = 0; i < m_treeItem->topLevelItemCount(); ++i)
        m_treeItem->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    UpdateSelectHint();
}

void CBenchTunerItemSelection::Slot_SelectTreeTriggered(bool)
{
    SetAllRootCheckState(true);
}

void CBenchTunerItemSelection::Slot_UnselectTreeTriggered(bool)
{
    SetAllRootCheckState(false);
}

// Shared by the tester, the power supply and the setting combos in the tree. The new text is not
// needed, since the export reads the widgets again.
void CBenchTunerItemSelection::CobomBoxcurrentTextChanged(const QString&)
{
    TreeSettingsExportToFile(BenchTunerUserSettingsFile());
}

void CBenchTunerItemSelection::CheckBoxClicked()
{
    TreeSettingsExportToFile(BenchTunerUserSettingsFile());
}

// ---- The selection

SBenchTunerItemSelectionInfo CBenchTunerItemSelection::GetUIAllSetting()
{
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("CBenchTunerItemSelection::GetUIAllSetting()");
    SBenchTunerItemSelectionInfo info;
    // Taken from the widgets at the moment of the call, so the result does not depend on whether
    // the last export to the settings file succeeded.
    info.m_rootInfoList = GetAllTreeItem(m_treeItem);
    info.m_tester = m_cbTester->currentText();
    info.m_powerSupply = m_cbPowerSupply->currentText();
    info.m_isMultiportTuning = m_chbMultiportTuning->isChecked();
    return info;
}

namespace {

// Collects the checked options below a node, a parent before its nested options. For item "A" with
// option "B" and, below that, option "C", all checked, it adds B with the parents [A] and then C
// with the parents [A, B]. The "Option" group nodes do not appear in the path.
void GetAllOptionListByChildNode(QTreeWidget* tree, QTreeWidgetItem* node, QStringList& path,
                                 QVector<SOptionNodeInfoFromUI>& options)
{
    // Nested options lie inside the child's own group node, so the walk goes through that first.
    // The loop below skips group nodes, which keeps their options from being visited twice.
    if (QTreeWidgetItem* own = OptionNodeOf(node))
        GetAllOptionListByChildNode(tree, own, path, options);
    for (int i = 0; i < node->childCount(); ++i) {
        QTreeWidgetItem* child = node->child(i);
        // An unchecked option ends the walk here, so checked options nested below it are not
        // reported.
        if (IsOptionNode(child) || child->checkState(0) != Qt::Checked)
            continue;
        SOptionNodeInfoFromUI option;
        option.m_parents = path;
        option.m_name = child->text(0);
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("    Add option ") + option.m_name + QStringLiteral(" to ") << path;
        if (QComboBox* combo = ComboOf(tree, child)) {
            option.m_hasSetting = true;
            option.m_setting = combo->currentText();
            qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("      option's necessary setting ") + option.m_name +
                                      QLatin1Char(' ') + option.m_setting;
        }
        options << option;
        // The name is on the path only while its nested options are read. Without the removeLast()
        // below, the next sibling would be listed as a child of this option.
        path << child->text(0);
        GetAllOptionListByChildNode(tree, child, path, options);
        path.removeLast();
    }
}

}  // namespace

// Turns the check marks into structs. Partially checked roots are included, with only their
// checked items. Options of an unchecked item are left out even if they are checked themselves.
QVector<SEachRootInfoFromUI> CBenchTunerItemSelection::GetAllTreeItem(QTreeWidget* tree) const
{
    const QString header = tree->headerItem()->text(0);
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral(" === Get tree item === ") + header;
    QVector<SEachRootInfoFromUI> roots;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* rootNode = tree->topLevelItem(i);
        if (rootNode->checkState(0) == Qt::Unchecked)
            continue;
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("Add root ---> ") + rootNode->text(0);
        SEachRootInfoFromUI root;
        root.m_rootName = rootNode->text(0);
        for (int j = 0; j < rootNode->childCount(); ++j) {
            QTreeWidgetItem* itemNode = rootNode->child(j);
            if (itemNode->checkState(0) == Qt::Unchecked)
                continue;
            qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("    Add child: ") + itemNode->text(0);
            SCheckedItemInfoFromUI item;
            item.m_name = itemNode->text(0);
            if (QComboBox* combo = ComboOf(tree, itemNode)) {
                item.m_hasSetting = true;
                item.m_setting = combo->currentText();
                qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("      child's setting: ") + item.m_name + QLatin1Char(' ') +
                                          item.m_setting;
            }
            root.m_checkedItems << item;
            if (OptionNodeOf(itemNode) != nullptr) {
                // The path starts with the item's name and without the root's, since the options
                // are stored inside that root's struct.
                QStringList path{item.m_name};
                GetAllOptionListByChildNode(tree, OptionNodeOf(itemNode), path, root.m_checkedOptions);
            }
        }
        roots << root;
    }
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral(" === Get tree item === ") + header + QStringLiteral(" Done");
    return roots;
}

// ---- The user settings group

void CBenchTunerItemSelection::TreeSettingsExportToFile(const QString& path)
{
    // The one place where both flags are tested, so every slot may call this freely. It returns
    // before the file is opened and sends no status.
    if (m_isImporting || m_isRebuilding)
        return;
    // The present content is loaded first and the keys are written over it. Keys of items that the
    // current tree lacks are not removed, so those choices are there again when a later info
    // offers the items.
    std::unique_ptr<TIniFile> file = LoadBenchTunerSettings(path);
    if (!file)
        return;
    TreeSettingsExport(file.get());
    // One save through a temporary and a rename: the other groups of the file survive whole.
    emit Signal_StatusUpdate(file->SaveFile() ? QStringLiteral("Export user setting successfully")
                                              : QStringLiteral("Export user setting failed"));
}

// Only fills the ini object; saving it is up to the caller. It does not look at the two flags
// either, as TreeSettingsExportToFile does that beforehand.
void CBenchTunerItemSelection::TreeSettingsExport(TIniFile* file)
{
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("TreeSettingsExportToFile Start=======");
    RootSettingsExportToFile(m_treeItem, QStringLiteral("TuningItem"), file);
    InstrumentSettingsExportToFile(file);
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("TreeSettingsExportToFile Done========");
}

void CBenchTunerItemSelection::RootSettingsExportToFile(QTreeWidget* tree, const QString& name, TIniFile* file)
{
    const QString prefix = name + QLatin1Char('/');
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        if (IsOptionNode(root))
            continue;
        // A root's own state follows its items: it has no key.
        for (int j = 0; j < root->childCount(); ++j)
            ChildSettingsExportToFile(tree, root->child(j), prefix + root->text(0) + QLatin1Char('/'), file);
    }
}

// Writes one node and everything below it. An item "I" under root "R" gives "TuningItem/R/I/Check"
// and, with a combo, "TuningItem/R/I"; its option "O" gives "TuningItem/R/I/Option/O/Check".
// Unchecked nodes are written too, as "0", so that an earlier "1" does not survive. Siblings with
// the same text would share one key.
void CBenchTunerItemSelection::ChildSettingsExportToFile(QTreeWidget* tree, QTreeWidgetItem* node,
                                                         const QString& prefix, TIniFile* file)
{
    if (!IsOptionNode(node)) {
        OutPutToFile(prefix, node->text(0) + QStringLiteral("/Check"),
                     node->checkState(0) != Qt::Unchecked ? QStringLiteral("1") : QStringLiteral("0"), file);
        if (QComboBox* combo = ComboOf(tree, node))
            OutPutToFile(prefix, node->text(0), combo->currentText(), file);
    }
    // A group node has no key of its own, but its text is still part of the path of its options.
    for (int i = 0; i < node->childCount(); ++i)
        ChildSettingsExportToFile(tree, node->child(i), prefix + node->text(0) + QLatin1Char('/'), file);
}

void CBenchTunerItemSelection::InstrumentSettingsExportToFile(TIniFile* file)
{
    OutPutToFile(QString::fromLatin1(kTesterKey), QString(), m_cbTester->currentText(), file);
    OutPutToFile(QString::fromLatin1(kPowerSupplyKey), QString(), m_cbPowerSupply->currentText(), file);
    OutPutToFile(QString::fromLatin1(kMultiportKey), QString(),
                 m_chbMultiportTuning->isChecked() ? QStringLiteral("1") : QStringLiteral("0"), file);
}

// Lays the stored choices over the tree as it stands, so InitItemSelection calls it after the
// nodes exist. A failed load changes no control and is reported through the status signal.
void CBenchTunerItemSelection::TreeSettingsImportFromFile(const QString& path)
{
    TIniFile file(path.toStdWString().c_str());
    if (!file.LoadFile()) {
        qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("pFile->LoadIni() failed");
        emit Signal_StatusUpdate(QStringLiteral("Import user setting failed"));
        return;
    }
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("TreeSettingsImportFromFile Start=======");
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("File Path: ") + path;
    TreeSettingsImport(file);
    qCDebug(lcBenchTunerWindow).noquote() << QStringLiteral("TreeSettingsImportFromFile Done========");
    emit Signal_StatusUpdate(QStringLiteral("Import user setting successfully"));
}

void CBenchTunerItemSelection::TreeSettingsImport(TIniFile& file)
{
    // Choosing a stored text in a combo emits currentTextChanged. Without the flag, the first such
    // change would export a half-restored tree over the choices not yet read. A return added
    // before the flag is cleared would leave saving switched off.
    m_isImporting = true;
    RootSettingsImportFromFile(m_treeItem, QStringLiteral("TuningItem"), &file);
    InstrumentSettingsImportFromFile(&file);
    m_isImporting = false;
}

void CBenchTunerItemSelection::RootSettingsImportFromFile(QTreeWidget* tree, const QString& name, TIniFile* file)
{
    const QString prefix = name + QLatin1Char('/');
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = tree->topLevelItem(i);
        if (IsOptionNode(root))
            continue;
        // Roots without items never reach the refresh in ChildSettingsImportFromFile, so the hint
        // is brought up to date here for them.
        UpdateSelectHint();
        for (int j = 0; j < root->childCount(); ++j)
            ChildSettingsImportFromFile(tree, root->child(j), prefix + root->text(0) + QLatin1Char('/'), file);
    }
}

// Mirrors ChildSettingsExportToFile and has to build exactly the same keys. A change to the path
// in one of them must be made in the other, or the stored choices are no longer found.
void CBenchTunerItemSelection::ChildSettingsImportFromFile(QTreeWidget* tree, QTreeWidgetItem* node,
                                                           const QString& prefix, TIniFile* file)
{
    if (!IsOptionNode(node)) {
        QString value;
        InputFromFile(prefix, node->text(0) + QStringLiteral("/Check"), &value, file);
        // With no stored value the node keeps the state it was built with. Otherwise "1" checks it
        // and any other text unchecks it.
        if (!value.isEmpty())
            node->setCheckState(0, value == QLatin1String("1") ? Qt::Checked : Qt::Unchecked);
        if (QComboBox* combo = ComboOf(tree, node)) {
            InputFromFile(prefix, node->text(0), &value, file);
            if (!value.isEmpty())
                ChooseText(combo, value);
        }
        // Refreshes the hint after the node's new state; m_isImporting keeps this call from
        // writing the file.
        on_treeItem_itemClicked(node, 0);
    }
    for (int i = 0; i < node->childCount(); ++i)
        ChildSettingsImportFromFile(tree, node->child(i), prefix + node->text(0) + QLatin1Char('/'), file);
}

// Runs after the tester list has been filled from the info, as a stored name can only be picked
// from entries that are present. Empty values leave the controls unchanged.
void CBenchTunerItemSelection::InstrumentSettingsImportFromFile(TIniFile* file)
{
    QString value;
    InputFromFile(QString::fromLatin1(kTesterKey), QString(), &value, file);
    if (!value.isEmpty())
        ChooseText(m_cbTester, value);
    InputFromFile(QString::fromLatin1(kPowerSupplyKey), QString(), &value, file);
    if (!value.isEmpty())
        ChooseText(m_cbPowerSupply, value);
    InputFromFile(QString::fromLatin1(kMultiportKey), QString(), &value, file);
    if (!value.isEmpty())
        m_chbMultiportTuning->setChecked(value == QLatin1String("1"));
}
