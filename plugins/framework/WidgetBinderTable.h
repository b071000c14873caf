#pragma once
// What the page base knows about each kind of bound widget, one row per (trait dataType, exact
// widget class). Binding, packaging, result display, the table groups and relevance look the row
// up instead of asking the widget's class themselves, so a new widget kind is one row here.
#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <functional>

class QObject;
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

// Whether tables of `groupType` show results of `dataType`.
bool ShowsResultsInTables(const QString& dataType, int groupType);

// Whether index-table rows of `dataType` are read back into the request.
bool ReadsFromTables(const QString& dataType);

}  // namespace binding
