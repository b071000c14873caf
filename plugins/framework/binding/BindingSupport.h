#pragma once
// Small rules the page base applies in several places: the paths derived from a member path,
// exact class matching, midpoints and per-column defaults (object names as model paths come
// with ModelVocabulary.h).
#include "framework/check/ModelVocabulary.h"

#include <QJsonArray>
#include <QSize>
#include <QString>

#include <cstdint>
#include <limits>

class QAbstractSpinBox;
class QObject;
class QTableWidget;
class QWidget;

namespace binding {

// Paths around "<group path>.memberProperty.<member>"; `valid` is false when the path has no
// "memberProperty".
struct SMemberPathParts {
    bool valid = false;
    QString groupPath;           // text before ".memberProperty"
    QString memberValuePath;     // "<group path>.memberValue"
    QString memberListPath;      // "<group path>.memberList"
    QString memberPropertyPath;  // "<group path>.memberProperty"
    QString member;              // text after the last '.'
};
SMemberPathParts SplitMemberPath(const QString& memberPath);

// Class names are compared exactly, so a subclass never matches.
bool IsClass(const QObject* object, const char* className);

// Midpoints of limits that may hold any value: (a + b) / 2 without overflow, toward zero for
// integers and downward for unsigned values.
int IntMidpoint(int a, int b);
std::uint32_t UnsignedMidpoint(std::uint32_t a, std::uint32_t b);

// The text of element `column`, or of the last element when the array is shorter; empty for
// an empty array.
QString DefaultForColumn(const QJsonArray& defaults, int column);

// The widget as the table a table group needs; any other class (a subclass too) is refused
// with `refusal` and the class name logged, and gives null.
QTableWidget* AsTableWidget(QWidget* widget, const char* refusal);

// Table rows are 22 pixels high, also where the style's fonts would want taller sections.
constexpr int kTableRowHeight = 22;
void SetTableRowHeight(QTableWidget* table, int row);

// The size that shows every cell of the table, and the size that shows its first `columns`
// columns above a horizontal scroll bar, each in at most `columnRoom` pixels (wider ones scroll
// into view).
QSize TableSizeShowingAll(const QTableWidget* table);
QSize TableSizeScrolling(const QTableWidget* table, int columnRoom = std::numeric_limits<int>::max(), int columns = 15);

// `list` cut to its first `maxEntries` entries, with a log line naming `what` when it was longer.
QJsonArray LimitedList(const QJsonArray& list, const char* what, int maxEntries);

// A whole number written in `base` as a spin box of that base reads it: the magnitude's digits
// behind a sign ("-80000000" for the lowest 32-bit value, never a 64-bit word's digits).
QString WholeNumberText(qint64 value, int base);

// Spin boxes show and parse numbers the same way whatever the user's locale, since their text
// is what a request carries, and a box of another base than ten shows its lowest value in its
// field's digits (WholeNumberText); a key that would take a box's text past one of its ends makes it
// show that end, never leaves the text short of the key (a 3.9 typed at a 3.875 end is 3.875).
void UseCLocale(QAbstractSpinBox* box);

}  // namespace binding
