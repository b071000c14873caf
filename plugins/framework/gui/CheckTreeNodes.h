#pragma once
// The node conventions of the plug-ins' item check trees: an item's options hang below its first
// child, a node with the text "Option" that has no check box; a node's setting is a combo box
// in column 1. Both the calibration runner's and the lab tuning's item panels build their trees
// so.
#include <QString>
#include <QStringList>

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace checktree {

inline constexpr char kOptionNodeText[] = "Option";

bool IsOptionNode(const QTreeWidgetItem* node);
// The node's own options node (its first child, when that is one); null otherwise.
QTreeWidgetItem* OptionNodeOf(QTreeWidgetItem* node);
// The node's setting combo box in column 1; null when it has none.
QComboBox* ComboOf(QTreeWidget* tree, QTreeWidgetItem* node);
// Chooses text when the combo box offers it (case-sensitive); otherwise leaves the choice.
void ChooseText(QComboBox* combo, const QString& text);
// The node a path of names leads to from start: an empty path is start itself; an options node
// is passed through; otherwise the first child whose text is the path's first name. Null when
// no child matches.
QTreeWidgetItem* FindParentNode(QTreeWidgetItem* start, QStringList path);

}  // namespace checktree
