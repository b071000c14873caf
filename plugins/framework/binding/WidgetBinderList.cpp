// The list kind: a QComboBox in forms, list cells of index tables edited in a QComboBox.
#include "framework/binding/WidgetBinderCells.h"

#include <QComboBox>
#include <QJsonArray>
#include <QSignalBlocker>
#include <QTableWidget>

#include "framework/model/ValueKinds.h"

namespace binding::cells {
namespace {

// Reports a selection change of the box as the box itself does.
void ReportComboBoxSelection(QComboBox* box, int index, const QString& text)
{
    emit box->currentIndexChanged(index);
#if QT_DEPRECATED_SINCE(5, 13)
    QT_WARNING_PUSH
    QT_WARNING_DISABLE_DEPRECATED
    emit box->currentIndexChanged(text);
    QT_WARNING_POP
#endif
    emit box->currentTextChanged(text);
}

// A subscribed list takes its new entries in one go. Filled one entry at a time, every insert
// would lay the box out again and the first one would set off the whole cascade of its own
// subscribers (and the page's selection exchange) while the list was still half filled. It
// reports what it always reported, once the entries are in: the empty selection of the cleared
// list, then its first entry (pages that count the changes see the same ones).
void RefillComboBox(QComboBox* box, const QJsonArray& items)
{
    QStringList texts;
    texts.reserve(items.size());
    for (const QJsonValue& item : items)
        texts.append(item.toString());
    const bool wasEmpty = box->currentIndex() < 0;
    {
        const QSignalBlocker blocker(box);
        box->clear();
        box->addItems(texts);
        box->setCurrentIndex(texts.isEmpty() ? -1 : 0);
    }
    if (!wasEmpty)
        ReportComboBoxSelection(box, -1, QString());
    if (!texts.isEmpty())
        ReportComboBoxSelection(box, 0, box->currentText());
}

void InitComboBox(QWidget* widget, const SBinderInit& init)
{
    auto* box = static_cast<QComboBox*>(widget);
    if (init.isRelevance) {
        const QJsonValue mapped = init.content();
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Combobox List <---";
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type1] Final value <---" << mapped;
        const QJsonArray items = LimitedList(mapped.toArray(), "item list", init.maxListEntries);
        RefillComboBox(box, items);
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Init Combo Box  <---";
    box->clear();
    const QJsonArray items = LimitedList(init.content().toArray(), "item list", init.maxListEntries);
    QStringList texts;
    for (const QJsonValue& item : items)
        texts << item.toString();
    box->addItems(texts);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Default value <---" << init.defaultText;
    // The entry shown is the kind's rule, the one a console tool's request takes too.
    box->setCurrentText(value_kinds::OfferedText(texts, init.defaultText));
    box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

QString ReadComboBox(const QWidget* widget)
{
    return static_cast<const QComboBox*>(widget)->currentText();
}

void WriteComboBox(QWidget* widget, const SBinderWrite& value)
{
    auto* box = static_cast<QComboBox*>(widget);
    box->setCurrentIndex(box->findText(value.text, Qt::MatchExactly | Qt::MatchCaseSensitive));
}

void RepublishComboBox(QWidget* widget)
{
    auto* box = static_cast<QComboBox*>(widget);
    const QString text = box->currentText();
    qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type1] combox box publish current text change <---" << text;
    emit box->currentTextChanged(text);
}

// A list cell shows one of its choices, or nothing for a text it does not offer.
void SetListText(QAbstractItemModel* model, const QModelIndex& index, const QString& text)
{
    const bool offered = index.data(kChoicesRole).toStringList().contains(text);
    model->setData(index, offered ? text : QString(), Qt::DisplayRole);
}

QWidget* NewListEditor(QWidget* parent, const QModelIndex& index)
{
    auto* box = NewCellEditor<QComboBox>(parent, index);
    box->addItems(index.data(kChoicesRole).toStringList());
    return box;
}

void ListCellToEditor(QWidget* editor, const QModelIndex& index)
{
    static_cast<QComboBox*>(editor)->setCurrentText(index.data(Qt::DisplayRole).toString());
}

void ListEditorToCell(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index)
{
    SetListText(model, index, static_cast<QComboBox*>(editor)->currentText());
}

void FillComboBoxRow(const SIndexRow& row)
{
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== defaultValueArray <--- " << row.defaults;
    const QJsonArray items =
        LimitedList(row.trait.value(QStringLiteral("value")).toArray(), "item list", row.maxListEntries);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type3] ==" << row.member << "== listValue <--- " << items;
    QStringList choices;
    for (const QJsonValue& item : items)
        choices.append(item.toString());
    for (int c = 0; c < row.columnCount; ++c) {
        auto* item = new QTableWidgetItem;
        item->setData(kKindRole, QString::fromLatin1(kListKind));
        item->setData(kChoicesRole, choices);
        item->setFont(row.font);
        item->setFlags(EditableFlags(true));
        // The first choice unless the default is one of them, as a list shows it.
        QString text = choices.value(0);
        if (c < row.defaults.size() && choices.contains(row.defaults.at(c).toString()))
            text = row.defaults.at(c).toString();
        item->setText(text);
        PlaceCell(row.table, row.row, c, item);
    }
}

}  // namespace

SWidgetBinder ListRow()
{
    SWidgetBinder row = KindRow("list");
    row.className = "QComboBox";
    row.init = InitComboBox;
    row.read = ReadComboBox;
    row.write = WriteComboBox;
    row.changeSignal = SIGNAL(currentTextChanged(QString));
    row.valueSlot = SLOT(Slot_ValueChange(QString));
    row.statusSlot = SLOT(Slot_EnableStatusChange(QString));
    row.changeText = ReadComboBox;
    row.republish = RepublishComboBox;
    row.readsCells = true;
    row.fillIndexRow = FillComboBoxRow;
    row.setCellText = SetListText;
    row.newCellEditor = NewListEditor;
    row.cellToEditor = ListCellToEditor;
    row.editorToCell = ListEditorToCell;
    return row;
}

}  // namespace binding::cells
