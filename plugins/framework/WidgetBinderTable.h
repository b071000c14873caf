#pragma once
// What the page base knows about each kind of bound widget, one row per (trait dataType, exact
// widget class). Binding, packaging, result display, the table groups and relevance look the row
// up instead of asking the widget's class themselves, so a new widget kind is one row here.
#include <QFont>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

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
    int displayBase = 10;  // unsigned cells show their value in this base
};

// A cell of an instance table (type 2) for one instance, built on the table's first init or for
// a row the result display appends (an appended cell keeps its buttons and gets no tool tip, and
// the box itself bounds a default outside its limits).
struct SInstanceCell {
    QJsonObject limits;       // the trait's value object
    QJsonValue defaultValue;  // the instance's defaultValue
    bool isAppended = false;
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

struct SWidgetBinder {
    const char* dataType;
    const char* className;
    // Limits, items, default and tool tip of a form widget of a type-1 group; null for kinds
    // that only exist as table cells.
    void (*init)(QWidget* widget, const SBinderInit& init);
    // The text a request carries for the widget.
    QString (*read)(const QWidget* widget);
    // A result shown in the widget.
    void (*write)(QWidget* widget, const SBinderWrite& value);
    // The signal relevance listens to (SIGNAL() text, null: the widget publishes nothing), the
    // page slots it drives for value and enable-status relevance (null: none), and the text the
    // signal stands for in a relevance key.
    const char* changeSignal;
    const char* valueSlot;
    const char* statusSlot;
    QString (*changeText)(const QWidget* widget);
    // After its enabled state changed by relevance, the widget tells its own subscribers.
    void (*republish)(QWidget* widget);
    // The text a request carries for an index-table cell of this kind: the cell's text as shown
    // (null: rows of this kind are not read back from tables).
    QString (*readCell)(const QWidget* cell);
    // Bit n set: tables of group type n show results in cells of this kind.
    unsigned resultTableGroups;
    // A new instance-table cell (null: instance tables have no cells of this kind).
    QWidget* (*newInstanceCell)(QTableWidget* table, const SInstanceCell& cell);
    // The cells of an index-table row (null: index tables have no rows of this kind).
    void (*fillIndexRow)(const SIndexRow& row);
    // New limits for the cells of an index-table row (null: no value relevance for this kind).
    void (*relevanceIndexRow)(const SIndexRelevance& row);
    // Index-table results are shown in the display base of the trait's limits.
    bool showsInDisplayBase;
};

// Every row.
const SWidgetBinder* BinderRows(int* count);

// The row of a form widget: its trait's data type and its exact class; null when there is none.
const SWidgetBinder* FindFormBinder(const QString& dataType, const QWidget* widget);

// The row of a form widget by its exact class alone (packaging reads what the widget shows,
// whatever its trait says); null for a class no form row has.
const SWidgetBinder* FindFormBinderOfClass(const QWidget* widget);

// The row of an index or instance table's cell, as a row of `dataType` builds it; null when the
// cell is missing or of another class.
const SWidgetBinder* FindCellBinder(const QString& dataType, const QWidget* cell);

// The row that builds table cells of `dataType`; null when there is none. Index tables take any
// other kind whose name holds "range" or "Range" as integer spin boxes.
const SWidgetBinder* FindTableBinder(const QString& dataType, int groupType);

// Whether tables of `groupType` show results of `dataType`.
bool ShowsResultsInTables(const QString& dataType, int groupType);

// Whether index-table rows of `dataType` are read back into the request.
bool ReadsFromTables(const QString& dataType);

}  // namespace binding
