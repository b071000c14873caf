/*
 * Recognises the options node by its text and position and walks the tree by names through it.
 */
#include "framework/gui/CheckTreeNodes.h"

#include <QComboBox>
#include <QTreeWidget>

namespace checktree {

bool IsOptionNode(const QTreeWidgetItem* node)
{
    return node != nullptr && node->text(0) == QLatin1String(kOptionNodeText);
}

QTreeWidgetItem* OptionNodeOf(QTreeWidgetItem* node)
{
    if (node == nullptr || node->childCount() == 0 || !IsOptionNode(node->child(0)))
        return nullptr;
    return node->child(0);
}

QComboBox* ComboOf(QTreeWidget* tree, QTreeWidgetItem* node)
{
    return qobject_cast<QComboBox*>(tree->itemWidget(node, 1));
}

void ChooseText(QComboBox* combo, const QString& text)
{
    const int index = combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

QTreeWidgetItem* FindParentNode(QTreeWidgetItem* start, QStringList path)
{
    if (start == nullptr)
        return nullptr;
    if (path.isEmpty())
        return start;
    // An options node is entered without using up a name, and its siblings are not searched. For
    // the path {"A", "B"} on an item with options, the search enters "Option", finds "A" there and
    // goes on from it with {"B"}. An empty path has already returned the item itself.
    if (QTreeWidgetItem* options = OptionNodeOf(start))
        return FindParentNode(options, path);
    for (int i = 0; i < start->childCount(); ++i) {
        if (start->child(i)->text(0) == path.first()) {
            path.removeFirst();
            return FindParentNode(start->child(i), path);
        }
    }
    return nullptr;
}

}  // namespace checktree
