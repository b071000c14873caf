#pragma once
// Display rules pages declare instead of writing: each ties widgets of the page's form (found by
// object name, or by the model member a name ends with) and keeps them so.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>

class CRadioBenchPage;
class QLineEdit;
class QTableWidget;
class QTreeWidget;
class QWidget;

namespace page_rules {

// Applies the rules the page's form declares in its "displayRules" property
// (DisplayRuleTable.h); a rule whose widgets the form lacks, or has of another class, is logged
// and left out. Every page applies its form's rules when it is made.
void ApplyDeclaredRules(CRadioBenchPage* page);

// The form's widget of that class whose name is a `calDataIf_data_` path ending in
// "_memberProperty_<member>"; null when there is none.
QWidget* FindMember(QWidget* content, const QString& member, const char* className = "QWidget");

// "stack follows selector": item N of the combo box (by object name) shows page N of the stacked
// widget (by object name); the stack starts at its first page.
void StackFollowsSelector(CRadioBenchPage* page, const QString& selector, const QString& stack);
// The stack shows `tickedPage` while the check box is ticked, its other page while it is not.
void StackFollowsCheckBox(CRadioBenchPage* page, const QString& checkBox, const QString& stack, const QString& tickedPage);

// "columns follow count": the tables offer the cells of as many columns, from the first, as the
// count box (by object name) shows, as the request's builder reads no more of them; the cells of
// the other columns are off, their tool tip telling why, and keep their values. A cell another
// rule turned off stays off.
void ColumnsFollowCount(CRadioBenchPage* page, const QString& countBox, const QStringList& tables);

// "label mirrors member": whenever the source member's widget (a combo box or spin box) shows a
// new text, and once the page is bound, the label member shows it too (an empty text leaves the
// label as it is).
void LabelMirrorsMember(CRadioBenchPage* page, const QString& sourceMember, const QString& labelMember);

// "button zeroes table": the button (by object name) zeroes the decimal cells of the table (by
// object name) and leaves its other cells; the next exchange, Write or Export stores them.
void ButtonZeroesTable(CRadioBenchPage* page, const QString& button, const QString& table);
// Sets every decimal cell of the table to zero (a null table: nothing).
void ZeroDecimalCells(QTableWidget* table);

// Caption labels whose form text is the model's with trailing blanks keep the blanks after
// binding (they set the width of their column).
void CaptionsKeepFormPadding(CRadioBenchPage* page);

// "button picks a file": the page's button chooses a file to open (to save with `save`) into the
// field; a cancelled choice warns "Please choose the Cal/Ini file..." under "Open file" or
// "Save file"; `chosen` runs once a file is taken.
void ButtonPicksFile(CRadioBenchPage* page, const QString& button, QLineEdit* field, bool save,
                     const QString& filter, std::function<void()> chosen);

// "button clears fields": the page's button empties the line edits and trees given.
void ButtonClearsFields(CRadioBenchPage* page, const QString& button, const QList<QWidget*>& fields);

// The texts of the fields, in their order.
QStringList FieldTexts(const QList<QLineEdit*>& fields);

// "tree lists": the tree shows one expanded top item per named list, its entries (each after
// `prefix`) below it, or `emptyText` for an empty list.
void ShowTreeLists(QTreeWidget* tree, const QList<QPair<QString, QStringList>>& lists, const QString& prefix,
                   const QString& emptyText);
// The tree shows only `text`, with `toolTip`.
void ShowTreePlaceholder(QTreeWidget* tree, const QString& text, const QString& toolTip);

}  // namespace page_rules
