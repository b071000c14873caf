/*
 * Turns a designer form's XML into facts about its bound widgets, keyed by model path, without
 * creating a widget. ReadFormWidgets flattens the XML into a list in document order, where each
 * widget holds its parent's index, and BoxesOf walks those indexes to find what disables or hides
 * each bound widget. FormOfPage runs both on a page's form from the resources. BoxesOf relies on
 * that order: a parent comes before its children, and siblings keep their sequence.
 */
#include "framework/check/PageForm.h"

#include <algorithm>

#include <QFile>
#include <QVector>
#include <QXmlStreamReader>

#include "framework/check/DisplayRuleTable.h"
#include "framework/check/ModelVocabulary.h"

namespace page_form {

namespace {

// The text of a property's value element (<string>, <number>, <double>, <bool>, <enum>...).
QString ValueText(QXmlStreamReader& reader)
{
    // Leaves the reader on the property's end tag, already consumed. If the property has several
    // value elements the last one counts, and with none the text stays null.
    QString text;
    while (reader.readNextStartElement())
        text = reader.readElementText(QXmlStreamReader::IncludeChildElements);
    return text;
}

// What a widget of the form shows where binding leaves it alone (a member its model does not
// support): its form's own state, as Qt's widget takes it; a null text for a kind not read.
QString UnboundText(const SFormWidget& widget)
{
    const auto number = [&widget](const char* name, double otherwise) {
        bool ok = false;
        const double value = widget.properties.value(QLatin1String(name)).toDouble(&ok);
        return ok ? value : otherwise;
    };
    // The fallback is a non-null text, so BoxesOf still records a list without items; null is kept
    // for classes not handled here.
    if (widget.className == QLatin1String("QComboBox"))
        return widget.items.value(0, QLatin1String(""));
    if (widget.className == QLatin1String("QCheckBox"))
        return widget.properties.value(QStringLiteral("checked")) == QLatin1String("true") ? QStringLiteral("true")
                                                                                           : QStringLiteral("false");
    if (widget.className == QLatin1String("QLabel"))
        return widget.properties.value(QStringLiteral("text"), QLatin1String(""));
    if (widget.className == QLatin1String("QSpinBox") || widget.className == QLatin1String("CWordSpinBox")) {
        const double minimum = number("minimum", 0);
        // std::clamp needs its lower bound to be at most the upper, so the maximum is raised to
        // the minimum. With a minimum of 100 and no maximum or value, max(100, 99) gives 100 and
        // the value 0 becomes "100".
        const double maximum = std::max(minimum, number("maximum", 99));
        return QString::number(qlonglong(std::clamp(number("value", 0), minimum, maximum)));
    }
    if (widget.className == QLatin1String("QDoubleSpinBox")) {
        const double minimum = number("minimum", 0);
        const double maximum = std::max(minimum, number("maximum", 99.99));
        // A value of 1.5 without a "decimals" property gives "1.50". BoxesOf uses the same
        // fallback of 2 decimals, so change both together.
        return QString::number(std::clamp(number("value", 0), minimum, maximum), 'f', int(number("decimals", 2)));
    }
    return QString();
}

}  // namespace

// Appends to `widgets`, and writes `rules` only when the top widget has the property, so both
// should start empty. On failure the widgets read before the error stay in the list.
bool ReadFormWidgets(QIODevice* device, const QString& source, QList<SFormWidget>* widgets, QString* rules, QString* error)
{
    QXmlStreamReader reader(device);
    // The elements open around the reader's place, and of them the widgets: a property whose
    // element sits in a widget's is that widget's (one in an <item> is the item's text).
    QVector<QString> elements;
    // Holds indexes into `widgets` rather than pointers, because appending may move the elements.
    QVector<int> open;
    while (!reader.atEnd()) {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if (token == QXmlStreamReader::EndElement) {
            if (reader.name() == QLatin1String("widget") && !open.isEmpty())
                open.removeLast();
            if (!elements.isEmpty())
                elements.removeLast();
            continue;
        }
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString parent = elements.isEmpty() ? QString() : elements.last();
        if (reader.name() == QLatin1String("widget")) {
            SFormWidget widget;
            widget.name = reader.attributes().value(QLatin1String("name")).toString();
            widget.className = reader.attributes().value(QLatin1String("class")).toString();
            // The innermost open widget is the parent, however many layouts and items lie between;
            // the top widget gets -1, which ends the walk in BoxesOf.
            widget.parent = open.isEmpty() ? -1 : open.last();
            open.append(int(widgets->size()));
            widgets->append(widget);
        } else if (reader.name() == QLatin1String("property") && !open.isEmpty()) {
            // The name has to be taken before ValueText, which moves the reader past this
            // element's attributes.
            const QString property = reader.attributes().value(QLatin1String("name")).toString();
            SFormWidget& widget = (*widgets)[open.last()];
            const QString value = ValueText(reader);  // reads to the property's end
            if (parent == QLatin1String("widget")) {
                if (open.size() == 1 && property == QLatin1String("displayRules"))
                    *rules = value;
                if (property == QLatin1String("calDataSelector"))
                    widget.declaredSelector = value == QLatin1String("true");
                widget.properties.insert(property, value);
            } else if (parent == QLatin1String("item") && property == QLatin1String("text") &&
                       elements.size() >= 2 && elements.at(elements.size() - 2) == QLatin1String("widget")) {
                widget.items.append(value);
            }
            // ValueText has consumed the property's end tag, so the property must not be pushed
            // onto `elements`: nothing would pop it, and later parents would be wrong.
            continue;
        }
        elements.append(reader.name().toString());
    }
    // The loop also ends on malformed XML, since atEnd() is true after an error, so the two cases
    // are told apart here.
    if (reader.hasError()) {
        *error = QStringLiteral("%1: invalid form: %2 (line %3)")
                     .arg(source, reader.errorString(), QString::number(reader.lineNumber()));
        return false;
    }
    return true;
}

request_check::SPageForm BoxesOf(const QList<SFormWidget>& widgets, const QString& rules)
{
    request_check::SPageForm form;
    form.known = true;
    // The stacks whose page follows a list or a check box: the stack's index among the widgets,
    // the list's or box's path, and for a box the name of the page it shows while ticked.
    QHash<int, QString> followingStacks;
    QHash<int, QString> tickedPages;
    // Collected because the parser needs a list, then dropped: a rejected entry just adds nothing
    // to the form.
    QStringList problems;
    for (const SDisplayRule& rule : ParseDisplayRules(rules, &problems)) {
        if (rule.kind->rule == EDisplayRule::ColumnsFollowCount)
            for (const QString& table : rule.widgets.mid(1))
                form.columnCounts.insert(binding::PathOfObjectName(table), binding::PathOfObjectName(rule.widgets.at(0)));
        if (rule.kind->rule != EDisplayRule::StackFollowsSelector && rule.kind->rule != EDisplayRule::StackFollowsCheckBox)
            continue;
        for (int i = 0; i < widgets.size(); ++i) {
            // The positions 1 and 2 used here exist because ParseDisplayRules enforces two widgets
            // for the selector rule and three for the check box rule.
            if (widgets.at(i).name != rule.widgets.at(1) || widgets.at(i).className != QLatin1String("QStackedWidget"))
                continue;
            followingStacks.insert(i, binding::PathOfObjectName(rule.widgets.at(0)));
            if (rule.kind->rule == EDisplayRule::StackFollowsCheckBox)
                tickedPages.insert(i, rule.widgets.at(2));
        }
    }
    for (int w = 0; w < widgets.size(); ++w) {
        const SFormWidget& widget = widgets.at(w);
        if (!binding::IsBindingName(widget.name) || widget.name.contains(QLatin1String("caption")))
            continue;
        const QString path = binding::PathOfObjectName(widget.name);
        form.boxes.insert(path);
        // The widgets it sits in, up to the form's top: a disabled one disables it, and a page of
        // a following stack shows it only while its list shows that page's entry.
        for (int at = w, child = -1; at >= 0; child = at, at = widgets.at(at).parent) {
            if (widgets.at(at).properties.value(QStringLiteral("enabled")) == QLatin1String("false"))
                form.formDisabled.insert(path);
            // Going outwards, the first following stack met is recorded, so with nested stacks the
            // innermost one counts.
            if (child >= 0 && followingStacks.contains(at) && !form.stackPages.contains(path)) {
                // The page number is the count of the stack's direct children before `child`. With
                // the stack at 4, pages at 5 and 8 and a box at 9, `child` is 8; of 5 to 7 just 5
                // has parent 4, so the index is 1.
                int index = 0;
                for (int sibling = at + 1; sibling < child; ++sibling)
                    if (widgets.at(sibling).parent == at)
                        ++index;
                // Stays null for a stack that follows a list, where the index decides; for a check
                // box it is the state in which this page shows.
                QString shownWith;
                if (tickedPages.contains(at))
                    shownWith = widgets.at(child).name == tickedPages.value(at) ? QStringLiteral("true") : QStringLiteral("false");
                form.stackPages.insert(path, {followingStacks.value(at), index, shownWith});
            }
        }
        const QString unbound = UnboundText(widget);
        if (!unbound.isNull())
            form.unboundTexts.insert(path, unbound);
        if (widget.className == QLatin1String("QDoubleSpinBox")) {
            bool ok = false;
            const int decimals = widget.properties.value(QStringLiteral("decimals")).toInt(&ok);
            form.decimals.insert(path, ok ? decimals : 2);
        }
        if (widget.className == QLatin1String("QTableWidget"))
            form.tables.insert(path);
        if (widget.className == QLatin1String("QLabel"))
            form.labels.insert(path);
        if (widget.className == QLatin1String("QComboBox") && binding::IsSelectorName(widget.name, widget.declaredSelector))
            form.selectors.insert(path);
    }
    return form;
}

// One leading 'C' is dropped, so "CTestPage" reads ":/forms/TestPage.ui". A form that cannot be
// opened or parsed gives a default SPageForm, on which BoxesOf has not set `known`, and the error
// text is discarded.
request_check::SPageForm FormOfPage(const QString& pageClass)
{
    QFile file(QStringLiteral(":/forms/") + (pageClass.startsWith(QLatin1Char('C')) ? pageClass.mid(1) : pageClass) +
               QStringLiteral(".ui"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<SFormWidget> widgets;
    QString rules;
    QString error;
    if (!ReadFormWidgets(&file, file.fileName(), &widgets, &rules, &error))
        return {};
    return BoxesOf(widgets, rules);
}

}  // namespace page_form
