#pragma once
// The display rules a page declares in its form instead of writing them: the form's top widget
// carries them in its "displayRules" property, one rule per "; "-separated entry, the rule's name,
// a colon and the object names (or member names) of its widgets:
//
//     stack follows selector: cmdIf_request_group2_memberProperty_etMode stackedWidget
//
// The page applies them when it is made (PageDisplayRules.h), and quil-model-lint checks them
// against the form with this same table: known rules, the widgets named, their classes.
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

enum class EDisplayRule {
    StackFollowsSelector,     // selector, stack: item N of the combo box shows page N of the stack
    StackFollowsCheckBox,     // check box, stack, page: the page shows while ticked, the stack's other while not
    LabelMirrorsMember,       // source member, label member: the label shows the source's text
    ButtonZeroesTable,        // button, table: the button zeroes the table's decimal cells
    ButtonClearsFields,       // button, fields...: the button empties the line edits and trees
    CaptionsKeepFormPadding,  // (none): captions keep the form's trailing blanks after binding
    ColumnsFollowCount,       // count box, tables...: the tables offer as many columns as the box's number
};

struct SDisplayRuleKind {
    EDisplayRule rule;
    const char* name;
    QStringList widgetClasses;  // the classes the first widget may have
    QStringList targetClasses;  // the classes each further widget may have
    int minWidgets;
    int maxWidgets;             // -1: any number from minWidgets on
    bool byMember;              // names are members of the form's `calDataIf_data_` paths
};

struct SDisplayRule {
    const SDisplayRuleKind* kind = nullptr;
    QStringList widgets;
};

// Every rule a form may declare.
const QList<SDisplayRuleKind>& DisplayRuleKinds();

// The form's rules; each entry that names no known rule or the wrong number of widgets is a
// problem line instead.
QList<SDisplayRule> ParseDisplayRules(const QString& text, QStringList* problems);

// The object name of the form's widget that a rule's name stands for (by member: the
// `calDataIf_data_` path ending in "_memberProperty_<member>"); empty when there is none.
QString DisplayRuleWidgetName(const SDisplayRule& rule, const QString& name, const QStringList& formNames);

// The classes the rule's widget at `index` may have.
const QStringList& DisplayRuleClasses(const SDisplayRule& rule, int index);

// The problems of the declared rules against a form (object name to class): unknown rules,
// widgets the form lacks, widgets of another class.
QStringList LintDisplayRules(const QString& text, const QHash<QString, QString>& formClasses);
