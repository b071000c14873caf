#pragma once
// What the page base knows about each kind of bound widget, one row per (trait dataType, exact
// widget class). Binding, packaging, result display, the table groups and relevance look the row
// up instead of asking the widget's class themselves, so a new widget kind is one row here.
#include "framework/check/ModelVocabulary.h"

#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractItemModel;
class QModelIndex;
class QObject;
class QTableWidget;
class QWidget;

namespace binding {

// What a row needs to give a form widget its content: on binding the model's default, on value
// relevance the entry its publishers' key chose.
struct SBinderInit {
    QJsonObject member;
    QJsonObject trait;
    QString defaultText;  // the trait's defaultValue
    // The items or limits: on binding resolved when the row asks for them (so the log reads in
    // the order the steps happen), on relevance the chosen entry of the value pair.
    std::function<QJsonValue()> content;
    bool isRelevance = false;
    // A calibration-data page keeps the value it shows when new limits still allow it.
    bool isKeepCurrentValue = false;
    // Receives the range checks a spin box with a range list gets on binding.
    QObject* page = nullptr;
    // Item and publish lists are cut to this many entries.
    int maxListEntries = 255;
};

// A result value for a widget or table cell.
struct SBinderWrite {
    QString text;
    QJsonObject member;   // the result model's member (a check box takes its caption)
    int displayBase = 10;  // the base of the trait's limits (a table cell shows its own)
};

// A cell of an instance table (type 2) for one instance, built on the table's first init or for
// a row the result display appends (an appended cell's editor keeps its buttons, the cell gets no
// tool tip, and its limits bound a default outside them).
struct SInstanceCell {
    QJsonObject limits;       // the trait's value object
    QJsonValue defaultValue;  // the instance's defaultValue
    bool isAppended = false;
    QFont font;
};

// One row of an index table (type 3), one cell per column.
struct SIndexRow {
    QTableWidget* table = nullptr;
    int row = 0;
    int columnCount = 0;
    QString member;  // named in the log
    QJsonObject trait;
    QJsonArray defaults;  // the trait's defaultValue list
    bool isEnabled = true;
    QFont font;
    // The limits of the range kinds, resolved when the row asks for them.
    std::function<QJsonValue()> content;
    // Receives the range checks of cells with a range list.
    QObject* page = nullptr;
    int maxListEntries = 255;
};

// Value relevance of an index-table row: the entry its publishers' key chose.
struct SIndexRelevance {
    QTableWidget* table = nullptr;
    int row = 0;
    int columnCount = 0;
    QJsonObject limits;
    QJsonArray defaults;  // the trait's defaultValue list
    bool isKeepCurrentValue = false;
};

// One row per (data type, widget class). Every field is named where the row is declared; a
// field left out is null (the kind has no such step) or false.
struct SWidgetBinder {
    const char* dataType = nullptr;
    const char* className = nullptr;
    // Limits, items, default and tool tip of a form widget of a type-1 group; null for kinds
    // that only exist as table cells.
    void (*init)(QWidget* widget, const SBinderInit& init) = nullptr;
    // The text a request carries for the widget.
    QString (*read)(const QWidget* widget) = nullptr;
    // A result shown in the widget.
    void (*write)(QWidget* widget, const SBinderWrite& value) = nullptr;
    // The signal relevance listens to (SIGNAL() text, null: the widget publishes nothing), the
    // page slots it drives for value and enable-status relevance (null: none), and the text the
    // signal stands for in a relevance key.
    const char* changeSignal = nullptr;
    const char* valueSlot = nullptr;
    const char* statusSlot = nullptr;
    QString (*changeText)(const QWidget* widget) = nullptr;
    // After its enabled state changed by relevance, the widget tells its own subscribers.
    void (*republish)(QWidget* widget) = nullptr;
    // Index-table cells of this kind are read back into a request, as the text they show.
    bool readsCells = false;
    // Bit n set: tables of group type n show results in cells of this kind.
    unsigned resultTableGroups = 0;
    // Puts a new instance-table cell into the table (null: instance tables have no cells of this
    // kind).
    void (*placeInstanceCell)(QTableWidget* table, int row, int column, const SInstanceCell& cell) = nullptr;
    // The cells of an index-table row (null: index tables have no rows of this kind).
    void (*fillIndexRow)(const SIndexRow& row) = nullptr;
    // New limits for the cells of an index-table row (null: no value relevance for this kind).
    void (*relevanceIndexRow)(const SIndexRelevance& row) = nullptr;
    // Index-table results are shown in the display base of the trait's limits.
    bool showsInDisplayBase = false;
    // The trait's value holds "min" and "max" (a minimum above its maximum is a fault of the
    // model).
    bool hasLimits = false;
    // Table cells are items of the table's model, each knowing the row that made it. A result or
    // an accessor sets a cell from a text (numbers in decimal) as an edit would: limits apply
    // (null: the kind takes no value).
    void (*setCellText)(QAbstractItemModel* model, const QModelIndex& cell, const QString& text) = nullptr;
    // Sets a cell to zero (null: the kind holds no number to zero).
    void (*zeroCell)(QAbstractItemModel* model, const QModelIndex& cell) = nullptr;
    // The editor the table's delegate makes when a person edits a cell, with the limits, decimals
    // or choices the cell carries; what it shows of the cell, and what it gives back (null: the
    // cell takes no edit).
    QWidget* (*newCellEditor)(QWidget* parent, const QModelIndex& cell) = nullptr;
    void (*cellToEditor)(QWidget* editor, const QModelIndex& cell) = nullptr;
    void (*editorToCell)(QWidget* editor, QAbstractItemModel* model, const QModelIndex& cell) = nullptr;
    // The range list a box of this kind carries in its tool tip, applied after an edit: a
    // value the list does not allow is replaced by the first entry's (null: no range lists).
    void (*rangeCheck)(QWidget* widget) = nullptr;
};

// Every row.
const SWidgetBinder* BinderRows(int* count);

// The row of a form widget: its trait's data type and its exact class; null when there is none.
const SWidgetBinder* FindFormBinder(const QString& dataType, const QWidget* widget);

// The row of a form widget by its exact class alone (packaging reads what the widget shows,
// whatever its trait says); null for a class no form row has.
const SWidgetBinder* FindFormBinderOfClass(const QWidget* widget);

// The row that builds table cells of `dataType`; null when there is none. Index tables take any
// other kind whose name holds "range" or "Range" as integer spin boxes.
const SWidgetBinder* FindTableBinder(const QString& dataType, int groupType);

// Whether tables of `groupType` show results of `dataType`.
bool ShowsResultsInTables(const QString& dataType, int groupType);

// Whether index-table rows of `dataType` are read back into the request.
bool ReadsFromTables(const QString& dataType);

// Applies the range list of `widget` (see rangeCheck); false for a widget no row checks.
bool RunRangeCheck(QWidget* widget);

// Sets every cell of `table` that holds a number to zero.
void ZeroTable(QTableWidget* table);

// Table cells whatever holds them: an item the table's delegate edits on demand, or a widget a
// page put into its own table.
// The text the cell shows.
QString TableCellText(const QTableWidget* table, int row, int column);
// Sets the cell's value as an edit of it would (limits and decimals apply); false when the
// cell holds nothing that takes a value.
bool SetTableCellValue(QTableWidget* table, int row, int column, const QString& text);
bool IsTableCellEnabled(const QTableWidget* table, int row, int column);
bool SetTableCellEnabled(QTableWidget* table, int row, int column, bool enabled);
// Shows an unsigned cell's value in `base` (10 or 16), which its edits and the request then
// use; false for any other cell.
bool SetTableCellDisplayBase(QTableWidget* table, int row, int column, int base);
// Whether the cell is a number with decimals held as an item.
bool IsDecimalTableCell(const QTableWidget* table, int row, int column);
QString TableCellToolTip(const QTableWidget* table, int row, int column);
// The choices a list cell offers (none for other cells).
QStringList TableCellChoices(const QTableWidget* table, int row, int column);
// The limits, decimals and value of a number cell (zeros for others).
struct STableCellLimits {
    double minimum = 0;
    double maximum = 0;
    int decimals = 0;
    double value = 0;
};
STableCellLimits TableCellLimits(const QTableWidget* table, int row, int column);
// The text a request carries for a cell of `dataType`; false when the cell is missing or of
// another kind.
bool ReadTableCell(const QTableWidget* table, int row, int column, const QString& dataType, QString* text);
// A table cell as its user sees it, whatever holds it: for code that reads or sets a cell of a
// page's table without knowing how the table keeps it.
class CTableCell
{
public:
    CTableCell(QTableWidget* table, int row, int column) : m_table(table), m_row(row), m_column(column) {}
    // The cell holds a number with decimals.
    bool IsDecimal() const { return IsDecimalTableCell(m_table, m_row, m_column); }
    QString text() const { return TableCellText(m_table, m_row, m_column); }
    double value() const { return TableCellLimits(m_table, m_row, m_column).value; }
    bool setValue(double value) { return SetTableCellValue(m_table, m_row, m_column, QString::number(value, 'g', 17)); }
    int decimals() const { return TableCellLimits(m_table, m_row, m_column).decimals; }
    double minimum() const { return TableCellLimits(m_table, m_row, m_column).minimum; }
    double maximum() const { return TableCellLimits(m_table, m_row, m_column).maximum; }
    QString toolTip() const { return TableCellToolTip(m_table, m_row, m_column); }
    bool isEnabled() const { return IsTableCellEnabled(m_table, m_row, m_column); }
    void setEnabled(bool enabled) { SetTableCellEnabled(m_table, m_row, m_column, enabled); }

private:
    QTableWidget* m_table;
    int m_row;
    int m_column;
};

// Shows a result in a cell of `dataType`; a missing cell or one of another kind is left alone.
void WriteTableCell(QTableWidget* table, int row, int column, const QString& dataType, const SBinderWrite& value);

// A table group's columns are as wide as the texts their cells hold, in the font the binder gives
// every cell, and widen whenever a cell is given a longer one (a Read, a result, an edit, a value
// kept as read); they never shrink. Sized once for the cells there are, then followed for the
// table's life.
void SizeColumnsToTheirTexts(QTableWidget* table, const QFont& cellFont);
// The width a column takes for a cell's text in the cells' font: the font's own measure of it.
int CellTextWidth(const QFont& cellFont, const QString& text);
// Whether that width of a number text is summed from the font's advances and kernings of its
// characters (where the font lays numbers out so) rather than measured text by text.
bool IsCellNumberWidthSummed(const QFont& cellFont);
// While it stands, the table's model tells nobody of its cells' changes; at its end it tells of one
// change of every cell, the columns that their texts widen are widened, each once to its widest
// text, and the table's size is fitted to them once: a Read that fills every cell would otherwise
// lay out and widen a column cell by cell and refit the table each time. Headers are set after it.
class CTableFill {
public:
    explicit CTableFill(QTableWidget* table);
    ~CTableFill();
    CTableFill(const CTableFill&) = delete;
    CTableFill& operator=(const CTableFill&) = delete;

private:
    QTableWidget* m_table;
};
// How a table's size follows its columns (an index table's fit): run on a header's change, and
// once by CTableFill after it widened columns, while it holds it off for each column it widens.
void SetTableFit(QTableWidget* table, std::function<void()> fit);
void FitTable(QTableWidget* table);

// What a page showed from a result (a Read, an Import, a selection's data) goes back in a
// request as it came, unless a person changed it: a box or cell that rounds to fewer decimals,
// bounds a number by its limits or offers no such choice would otherwise hand back another
// value than the item holds. A value the widget cannot show is kept and the widget marked
// (tinted, and for a form widget the property "keptOutsideLimits").
// The text a result gave the cell, kept beside what the cell shows.
void KeepCellSource(QTableWidget* table, int row, int column, const QString& text);
// A value put into the cell that no result gave (the page's opening value before any Read): the
// text kept from before goes, so the cell hands back what it shows.
void ForgetCellSource(QTableWidget* table, int row, int column);
// Once a result is shown: what each cell of kept text shows now, and the mark of those whose kept
// value their limits or choices do not take; returns how many it marked.
int SettleCellSources(QTableWidget* table);
// The same for one cell, once a value was put into it: whether it marked it.
bool SettleCellSource(QTableWidget* table, int row, int column);
// Cells whose limits or value changed after their result was shown (a publisher's choice gave
// the row other limits and a value within them): each mark is judged again, by the limits the cell
// has now and whether it still shows what it showed for its kept text; the whole row, or its one
// `column`. Returns whether a mark changed.
bool JudgeKeptMarks(QTableWidget* table, int row, int column = -1);
// How many cells of the table keep a value their limits or choices do not take.
int KeptCellCount(const QTableWidget* table);
// The text a request carries for the cell that shows `shown`: the kept text while the cell
// shows what it did when the result was shown, else `shown`.
QString CellRequestText(const QTableWidget* table, int row, int column, const QString& shown);
// ReadTableCell and CellRequestText of one cell together: the text a request carries for it.
bool ReadCellRequestText(const QTableWidget* table, int row, int column, const QString& dataType, QString* text);
// A number that moves on with every change to what a request reads of the table's cells (their
// items and data, the rows and columns, the kept texts): a page that read the table at this
// number reads the same again. Numbers are never handed out twice, not even to a later table.
quint64 TableCellsStamp(QTableWidget* table);
// Whether the cell keeps a value its limits or choices do not take: it shows what it showed for
// the text a result gave it, and that text is beyond them.
bool IsCellKeptOutsideLimits(const QTableWidget* table, int row, int column);
// The same for a form widget of a type-1 group.
void KeepWidgetSource(QWidget* widget, const QString& text);
void ForgetWidgetSource(QWidget* widget);
// Returns whether it marked the widget. A spin box so marked shows the number it keeps (its range
// reaching it) and says "Kept as read: X" in its tool tip, as a list does.
bool SettleWidgetSource(QWidget* widget);
// A person's change of a marked widget: the mark goes, and a spin box takes its own limits and
// range list back (they bound the person's value). False for a widget that kept nothing, or for
// a change the page made itself (CRecordValueFill).
bool ReleaseKeptWidget(QWidget* widget);
// The range list a spin box applies after an edit: its tool tip, or while it shows a kept value
// the list it had before.
QString RangeListOf(const QWidget* widget);
// A person committed an edit of a cell of `table` (its delegate's editor): `committed` hears of
// it after the cell took the value. One listener per table.
void OnCellCommitted(QTableWidget* table, std::function<void(int row, int column)> committed);
QString WidgetRequestText(const QWidget* widget, const QString& shown);
// Whether the widget (the cell) shows `shown` (its text) for the text a result gave it: its
// request then carries that text.
bool ShowsKeptText(const QWidget* widget, const QString& shown);
bool CellShowsKeptText(const QTableWidget* table, int row, int column);
bool IsWidgetKeptOutsideLimits(const QWidget* widget);

}  // namespace binding
