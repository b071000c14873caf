#pragma once
// What the page tests of every RF plug-in share to see an edit reach the handset: a table cell
// typed into through the editor its table opens, as a person types (the editor's limits and
// validator apply), and what the handset keeps compared before and after (`quilsim::ReadHeldState`
// of the test's state folder): which records changed and which of their bytes.
#include <algorithm>
#include <functional>
#include <optional>
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "QuilSimControl.h"

namespace heldedit {

// Opens the cell's editor as a person does (the cell made current, which opens it where the table
// edits on a move, else a double click), selects what it shows, types `text` key by key and
// presses Enter; false when the table or the cell is off (no person types there) or the cell
// opens no editor with a text field.
inline bool TypeIntoCell(QTableWidget* table, int row, int column, const QString& text)
{
    QTableWidgetItem* item = table->item(row, column);
    if (!table->isEnabled() || item == nullptr || !(item->flags() & Qt::ItemIsEnabled) ||
        !(item->flags() & Qt::ItemIsEditable))
        return false;
    table->scrollToItem(item);
    // The cell's own editor: a table that opens one as its current cell moves (a person's focus
    // or arrow keys) may hold another cell's open, which takes no double click elsewhere.
    const auto cellEditor = [table, item]() -> QLineEdit* {
        const QRect cell = table->visualItemRect(item);
        for (QLineEdit* field : table->viewport()->findChildren<QLineEdit*>()) {
            if (field->isVisible() && cell.contains(field->mapTo(table->viewport(), field->rect().center())))
                return field;
        }
        return nullptr;
    };
    table->setCurrentItem(item);
    QApplication::processEvents();
    if (cellEditor() == nullptr)
        table->editItem(item);
    QLineEdit* editor = cellEditor();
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

// Types into a spin box of a page's form as a person does: the click into its field, its text
// selected, the keys, Enter.
inline void TypeIntoBox(QAbstractSpinBox* box, const QString& text)
{
    QLineEdit* line = box->findChild<QLineEdit*>();
    line->setFocus();
    line->selectAll();
    QTest::keyClicks(line, text);
    QTest::keyClick(line, Qt::Key_Return);
}

// The box of a page's form whose name ends in `member` (its model path's last part).
template <typename TBox>
TBox* FormBox(const QWidget* page, const char* member)
{
    for (TBox* box : page->findChildren<TBox*>())
        if (box->objectName().endsWith(QLatin1String("_memberProperty_") + QLatin1String(member)))
            return box;
    return nullptr;
}

// A box offers what its record keeps: its lowest and its highest value, each typed in turn, is
// written (`write`: the page's Write, true when it succeeded), the handset keeps the field of
// `width` bytes changed alone (nothing, where the box showed that value already), and a new
// Read (`readBack`: a new page after its Read, its box) shows the value.
template <typename FWrite, typename FReadBack>
void ExpectBoxEndsKept(QSpinBox* box, const QString& stateDir, std::size_t width, FWrite write, FReadBack readBack)
{
    for (const bool lowest : {true, false}) {
        SCOPED_TRACE(lowest ? "lowest" : "highest");
        const int value = lowest ? box->minimum() : box->maximum();
        const bool isChange = box->value() != value;
        const quilsim::HeldState before = quilsim::ReadHeldState(stateDir.toStdString());
        TypeIntoBox(box, QString::number(value));
        ASSERT_EQ(box->value(), value);
        ASSERT_TRUE(write());
        const std::vector<SRecordChange> changes = Changes(before, quilsim::ReadHeldState(stateDir.toStdString()));
        if (isChange)
            EXPECT_EQ(OneFieldChanged(changes, width), std::string()) << value;
        else
            EXPECT_TRUE(changes.empty()) << value;
        QSpinBox* shown = readBack();
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown->value(), value);
    }
}

// Every changed record with all its differing bytes.
inline std::string ChangesText(const std::vector<SRecordChange>& changes)
{
    std::string text = changes.empty() ? std::string("nothing") : std::string();
    for (const SRecordChange& change : changes) {
        text += change.record + " at";
        for (const std::size_t offset : change.offsets)
            text += " " + std::to_string(offset);
        text += "; ";
    }
    return text;
}

struct STyped {
    const char* text;
    std::optional<bool> moves;  // the box then shows another value than the Read showed (none: either)
};

// A box whose record keeps fewer values than the box can show (an inverse slope word, a sine/
// cosine phase word) shows what arrives. Each text typed into the box after a Read: what the box shows then is what the handset keeps.
// The Write changes the held state exactly when the box shows another value than the Read did,
// and a new Read (the box moved away first) shows the box's text again. `exchange` clicks the
// page's Read (false) or Write (true) and expects it to succeed. A Read and a Write nobody edits
// come first, so that the records the page writes are held as written.
inline void ExpectWhatTheBoxShowsArrives(const std::function<QAbstractSpinBox*()>& box,
                                         const std::vector<STyped>& typed,
                                         const std::function<void(bool isWrite)>& exchange, const QString& stateDir)
{
    const auto held = [&stateDir] { return quilsim::ReadHeldState(stateDir.toStdString()); };
    exchange(false);
    exchange(true);
    for (const STyped& t : typed) {
        SCOPED_TRACE(t.text);
        exchange(false);
        const QString shown = box()->text();
        TypeIntoBox(box(), QString::fromUtf8(t.text));
        const QString taken = box()->text();
        if (t.moves)
            EXPECT_EQ(taken != shown, *t.moves) << "the Read showed " << shown.toStdString() << ", the box shows "
                                           << taken.toStdString();
        const quilsim::HeldState before = held();
        exchange(true);
        const std::vector<SRecordChange> changes = Changes(before, held());
        EXPECT_EQ(!changes.empty(), taken != shown)
            << "the box shows " << taken.toStdString() << " after " << shown.toStdString() << "; the Write changed "
            << ChangesText(changes);
        // Away from it first, so that the new Read has to bring it back.
        for (int step = 0; step < 90 && box()->text() == taken; ++step)
            box()->stepBy(-1 - step);
        ASSERT_NE(box()->text(), taken);
        exchange(false);
        EXPECT_EQ(box()->text(), taken) << "the box showed " << taken.toStdString() << " when it was written";
    }
}

}  // namespace heldedit
