/*
 * Keeps one table of display rule kinds, with the parsing and checking built on it.
 * ParseDisplayRules turns a form's rule text into rules that point into the table and reports the
 * entries it rejects, so later code can index a rule's widgets up to its kind's minimum count.
 * LintDisplayRules then resolves each name against the form and compares the widget's class with
 * the table's.
 */
#include "framework/check/DisplayRuleTable.h"

namespace {

const QStringList kButtons = {QStringLiteral("QPushButton"), QStringLiteral("QToolButton")};

}  // namespace

const QList<SDisplayRuleKind>& DisplayRuleKinds()
{
    // Parsed rules keep pointers into this list, so it is a const static: built on the first call
    // and not resized afterwards.
    static const QList<SDisplayRuleKind> kinds = {
        {EDisplayRule::StackFollowsSelector, "stack follows selector", {QStringLiteral("QComboBox")},
         {QStringLiteral("QStackedWidget")}, 2, 2, false},
        {EDisplayRule::StackFollowsCheckBox, "stack follows check box", {QStringLiteral("QCheckBox")},
         {QStringLiteral("QStackedWidget"), QStringLiteral("QWidget")}, 3, 3, false},
        {EDisplayRule::LabelMirrorsMember, "label mirrors member",
         {QStringLiteral("QComboBox"), QStringLiteral("QSpinBox"), QStringLiteral("QDoubleSpinBox")},
         {QStringLiteral("QLabel")}, 2, 2, true},
        {EDisplayRule::ButtonZeroesTable, "button zeroes table", kButtons, {QStringLiteral("QTableWidget")}, 2, 2,
         false},
        {EDisplayRule::ButtonClearsFields, "button clears fields", kButtons,
         {QStringLiteral("QLineEdit"), QStringLiteral("QTreeWidget")}, 2, -1, false},
        {EDisplayRule::CaptionsKeepFormPadding, "captions keep form padding", {}, {}, 0, 0, false},
        {EDisplayRule::ColumnsFollowCount, "columns follow count", {QStringLiteral("QSpinBox")},
         {QStringLiteral("QTableWidget")}, 2, -1, false},
    };
    return kinds;
}

QList<SDisplayRule> ParseDisplayRules(const QString& text, QStringList* problems)
{
    QList<SDisplayRule> rules;
    for (const QString& entry : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = entry.section(QLatin1Char(':'), 0, 0).trimmed();
        if (name.isEmpty())
            continue;
        SDisplayRule rule;
        for (const SDisplayRuleKind& kind : DisplayRuleKinds())
            if (name == QLatin1String(kind.name))
                rule.kind = &kind;
        // Section 1 runs to the end of the entry and is empty when there is no colon, so "captions
        // keep form padding" alone gives 0 widgets, which its range of 0 to 0 accepts.
        rule.widgets = entry.section(QLatin1Char(':'), 1).simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (rule.kind == nullptr) {
            problems->append(QStringLiteral("unknown display rule \"%1\"").arg(name));
            continue;
        }
        const int count = rule.widgets.size();
        // "button clears fields: a" counts 1 against a minimum of 2 and is reported; with 5
        // widgets it passes, as a maximum of -1 skips the upper test. BoxesOf in PageForm.cpp
        // indexes the widgets relying on this check.
        if (count < rule.kind->minWidgets || (rule.kind->maxWidgets >= 0 && count > rule.kind->maxWidgets)) {
            problems->append(QStringLiteral("display rule \"%1\" names %2 widgets").arg(name).arg(count));
            continue;
        }
        rules.append(rule);
    }
    return rules;
}

QString DisplayRuleWidgetName(const SDisplayRule& rule, const QString& name, const QStringList& formNames)
{
    if (!rule.kind->byMember)
        return formNames.contains(name) ? name : QString();
    // The member "gain" finds "calDataIf_data_group1_memberProperty_gain". The first match wins,
    // so a member present under two paths resolves by the order of formNames.
    for (const QString& formName : formNames)
        if (formName.startsWith(QLatin1String("calDataIf_data_")) &&
            formName.endsWith(QStringLiteral("_memberProperty_") + name))
            return formName;
    return QString();
}

const QStringList& DisplayRuleClasses(const SDisplayRule& rule, int index)
{
    return index == 0 ? rule.kind->widgetClasses : rule.kind->targetClasses;
}

QStringList LintDisplayRules(const QString& text, const QHash<QString, QString>& formClasses)
{
    QStringList problems;
    const QStringList formNames = formClasses.keys();
    // All entries are parsed before the loop starts, so their problems come ahead of the widget
    // ones, and a rejected entry gets no widget checks.
    for (const SDisplayRule& rule : ParseDisplayRules(text, &problems)) {
        for (int i = 0; i < rule.widgets.size(); ++i) {
            const QString name = DisplayRuleWidgetName(rule, rule.widgets[i], formNames);
            const QStringList& classes = DisplayRuleClasses(rule, i);
            // An unresolved name is reported as the rule wrote it, since the resolved one is
            // empty; the class message uses the resolved name.
            if (name.isEmpty())
                problems.append(QStringLiteral("display rule \"%1\": the form has no widget %2")
                                    .arg(QLatin1String(rule.kind->name), rule.widgets[i]));
            else if (!classes.contains(formClasses.value(name)))
                problems.append(QStringLiteral("display rule \"%1\": %2 is a %3, not a %4")
                                    .arg(QLatin1String(rule.kind->name), name, formClasses.value(name),
                                         classes.join(QStringLiteral(" or "))));
        }
    }
    return problems;
}
