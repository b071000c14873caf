#pragma once
// What the page tests of every RF plug-in share to see an edit reach the handset: a table cell
// typed into through the editor its table opens, as a person types (the editor's limits and
// validator apply), and what the handset keeps compared before and after (`quilsim::ReadHeldState`
// of the test's state folder): which records changed and which of their bytes.
#include <algorithm>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QTableWidget>
#include <QTest>

#include "QuilSimControl.h"

namespace heldedit {

// Opens the cell's editor as a double click does, selects what it shows, types `text` key by key
// and presses Enter; false when the cell opens no editor with a text field.
inline bool TypeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (item == nullptr || !(item->flags() & Qt::ItemIsEnabled) || !(item->flags() & Qt::ItemIsEditable))
        return false;
    table->scrollToItem(item);
    table->editItem(item);
    QLineEdit* editor = nullptr;
    for (QLineEdit* field : table->viewport()->findChildren<QLineEdit*>()) {
        if (field->isVisible())
            editor = field;
    }
    if (editor == nullptr)
        return false;
    editor->selectAll();
    QTest::keyClicks(editor, text);
    QTest::keyClick(editor, Qt::Key_Return);
    QApplication::processEvents();
    return true;
}

// One record's bytes that differ between two held states, as offsets.
struct SRecordChange {
    std::string record;
    std::vector<std::size_t> offsets;  // every differing byte (a size change adds the tail)
};

// The records written in `after` that differ from what `before` held of them.
inline std::vector<SRecordChange> Changes(const quilsim::HeldState& before, const quilsim::HeldState& after)
{
    std::vector<SRecordChange> changes;
    for (const auto& [name, data] : after.records) {
        const auto was = before.records.find(name);
        const std::string old = was == before.records.end() ? std::string() : was->second;
        if (old == data)
            continue;
        SRecordChange change{name, {}};
        for (std::size_t i = 0; i < std::max(old.size(), data.size()); ++i)
            if (i >= old.size() || i >= data.size() || old[i] != data[i])
                change.offsets.push_back(i);
        changes.push_back(change);
    }
    return changes;
}

// The held state changed at one field alone: one record, its differing bytes within `width`
// bytes of each other; empty when so, else what changed.
inline std::string OneFieldChanged(const std::vector<SRecordChange>& changes, std::size_t width)
{
    std::string text;
    for (const SRecordChange& change : changes) {
        text += change.record + ":";
        for (std::size_t i = 0; i < change.offsets.size() && i < 12; ++i)
            text += " " + std::to_string(change.offsets[i]);
        text += change.offsets.size() > 12 ? " ... (" + std::to_string(change.offsets.size()) + " bytes); " : "; ";
    }
    if (changes.size() == 1 && !changes[0].offsets.empty() &&
        changes[0].offsets.back() - changes[0].offsets.front() < width)
        return std::string();
    return changes.empty() ? std::string("nothing changed") : text;
}

}  // namespace heldedit
