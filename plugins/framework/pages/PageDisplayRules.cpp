#include "framework/pages/PageDisplayRules.h"

#include "framework/gui/CFileDialogMan.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/pages/CRadioBenchPage.h"
#include "framework/check/DisplayRuleTable.h"
#include "framework/model/FrameworkLogging.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QHash>
#include <QPointer>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTreeWidget>

#include <algorithm>

namespace page_rules {

namespace {

// Keeps the columns of tables to a count box's number (see ColumnsFollowCount). Binding builds a
// table's cells anew (on its first init, on a band's new limits), so the cells follow each change
// of a table as well as the box's.
class CColumnsFollowCount : public QObject
{
public:
    CColumnsFollowCount(QWidget* content, QSpinBox* count, const QStringList& tables) : QObject(content), m_count(count)
    {
        m_caption = content->findChild<QLabel*>(count->objectName() + QStringLiteral("_caption"));
        for (const QString& name : tables)
            if (auto* table = content->findChild<QTableWidget*>(name)) {
                m_tables << table;
                connect(table->model(), &QAbstractItemModel::dataChanged, this, &CColumnsFollowCount::FollowLater);
                connect(table->model(), &QAbstractItemModel::columnsInserted, this, &CColumnsFollowCount::FollowLater);
            }
        connect(count, qOverload<int>(&QSpinBox::valueChanged), this, &CColumnsFollowCount::Apply);
    }

    void Apply()
    {
        if (m_isApplying || m_count == nullptr)
            return;
        m_isApplying = true;
        m_isPending = false;
        const int offered = std::max(0, m_count->value());
        const QString caption = m_caption != nullptr && !m_caption->text().trimmed().isEmpty() ? m_caption->text().trimmed()
                                                                                               : m_count->objectName();
        const QString why = QStringLiteral("%1 is %2: the cells past the first %2 are not sent").arg(caption).arg(offered);
        for (const QPointer<QTableWidget>& table : m_tables) {
            if (table == nullptr)
                continue;
            for (int r = 0; r < table->rowCount(); ++r) {
                for (int c = 0; c < table->columnCount(); ++c) {
                    QTableWidgetItem* item = table->item(r, c);
                    const auto taken = m_disabled.find(item);
                    if (c >= offered) {
                        if (item == nullptr)
                            continue;
                        if (binding::IsTableCellEnabled(table, r, c)) {
                            if (!binding::SetTableCellEnabled(table, r, c, false))
                                continue;
                            m_disabled.insert(item, item->toolTip());
                        } else if (taken == m_disabled.end()) {
                            continue;
                        }
                        item->setToolTip(why);
                    } else if (taken != m_disabled.end()) {
                        const QString toolTip = taken.value();
                        m_disabled.erase(taken);
                        binding::SetTableCellEnabled(table, r, c, true);
                        item->setToolTip(toolTip);
                    }
                }
            }
        }
        m_isApplying = false;
    }

private:
    void FollowLater()
    {
        if (m_isApplying || m_isPending)
            return;
        m_isPending = true;
        QMetaObject::invokeMethod(this, &CColumnsFollowCount::Apply, Qt::QueuedConnection);
    }

    QPointer<QSpinBox> m_count;
    QPointer<QLabel> m_caption;
    QList<QPointer<QTableWidget>> m_tables;
    // The cells this rule turned off, with the tool tip each had before.
    QHash<QTableWidgetItem*, QString> m_disabled;
    bool m_isApplying = false;
    bool m_isPending = false;
};

}  // namespace

void ApplyDeclaredRules(CRadioBenchPage* page)
{
    QWidget* content = page->Content();
    const QString text = content->property("displayRules").toString();
    if (text.isEmpty())
        return;
    QStringList problems;
    const QList<SDisplayRule> rules = ParseDisplayRules(text, &problems);
    QStringList formNames;
    for (const QWidget* widget : content->findChildren<QWidget*>())
        formNames << widget->objectName();
    for (const SDisplayRule& rule : rules) {
        QStringList names;
        QList<QWidget*> widgets;
        bool fits = true;
        for (int i = 0; i < rule.widgets.size(); ++i) {
            const QString name = DisplayRuleWidgetName(rule, rule.widgets[i], formNames);
            auto* widget = name.isEmpty() ? nullptr : content->findChild<QWidget*>(name);
            const QStringList& classes = DisplayRuleClasses(rule, i);
            if (widget == nullptr ||
                std::none_of(classes.begin(), classes.end(),
                             [widget](const QString& className) { return widget->inherits(className.toLatin1().constData()); })) {
                fits = false;
                problems << QStringLiteral("display rule \"%1\": no fitting widget %2")
                                .arg(QLatin1String(rule.kind->name), rule.widgets[i]);
            }
            names << name;
            widgets << widget;
        }
        if (!fits)
            continue;
        switch (rule.kind->rule) {
        case EDisplayRule::StackFollowsSelector: StackFollowsSelector(page, names[0], names[1]); break;
        case EDisplayRule::StackFollowsCheckBox: StackFollowsCheckBox(page, names[0], names[1], names[2]); break;
        case EDisplayRule::LabelMirrorsMember: LabelMirrorsMember(page, rule.widgets[0], rule.widgets[1]); break;
        case EDisplayRule::ButtonZeroesTable: ButtonZeroesTable(page, names[0], names[1]); break;
        case EDisplayRule::ButtonClearsFields: ButtonClearsFields(page, names[0], widgets.mid(1)); break;
        case EDisplayRule::CaptionsKeepFormPadding: CaptionsKeepFormPadding(page); break;
        case EDisplayRule::ColumnsFollowCount: ColumnsFollowCount(page, names[0], names.mid(1)); break;
        }
    }
    for (const QString& problem : problems)
        qCWarning(lcFrameworkShell).noquote() << "---> [Page]" << page->PageName() << problem << "<---";
}

QWidget* FindMember(QWidget* content, const QString& member, const char* className)
{
    for (QWidget* widget : content->findChildren<QWidget*>()) {
        const QString name = widget->objectName();
        if (widget->inherits(className) && name.startsWith(QLatin1String("calDataIf_data_")) &&
            name.endsWith(QStringLiteral("_memberProperty_") + member))
            return widget;
    }
    return nullptr;
}

void StackFollowsSelector(CRadioBenchPage* page, const QString& selector, const QString& stack)
{
    auto* pages = page->Content()->findChild<QStackedWidget*>(stack);
    auto* combo = page->Content()->findChild<QComboBox*>(selector);
    if (pages == nullptr || combo == nullptr)
        return;
    pages->setCurrentIndex(0);
    QObject::connect(combo, qOverload<int>(&QComboBox::currentIndexChanged), pages, &QStackedWidget::setCurrentIndex);
}

void StackFollowsCheckBox(CRadioBenchPage* page, const QString& checkBox, const QString& stack, const QString& tickedPage)
{
    auto* pages = page->Content()->findChild<QStackedWidget*>(stack);
    auto* box = page->Content()->findChild<QCheckBox*>(checkBox);
    QWidget* ticked = pages == nullptr ? nullptr : pages->findChild<QWidget*>(tickedPage);
    if (pages == nullptr || box == nullptr || ticked == nullptr || pages->indexOf(ticked) < 0 || pages->count() != 2)
        return;
    const int tickedIndex = pages->indexOf(ticked);
    const auto follow = [pages, tickedIndex](bool isTicked) { pages->setCurrentIndex(isTicked ? tickedIndex : 1 - tickedIndex); };
    follow(box->isChecked());
    QObject::connect(box, &QCheckBox::toggled, pages, follow);
}

void ColumnsFollowCount(CRadioBenchPage* page, const QString& countBox, const QStringList& tables)
{
    auto* count = page->Content()->findChild<QSpinBox*>(countBox);
    if (count == nullptr)
        return;
    auto* keeper = new CColumnsFollowCount(page->Content(), count, tables);
    keeper->Apply();
    QObject::connect(page, &CAutoBindingDataModelDockWidget::Signal_InitDone, keeper, &CColumnsFollowCount::Apply);
}

void LabelMirrorsMember(CRadioBenchPage* page, const QString& sourceMember, const QString& labelMember)
{
    QWidget* content = page->Content();
    QWidget* source = FindMember(content, sourceMember);
    const auto mirror = [content, source, labelMember] {
        QString text;
        if (auto* combo = qobject_cast<QComboBox*>(source))
            text = combo->currentText();
        else if (auto* spin = qobject_cast<QAbstractSpinBox*>(source))
            text = spin->text();
        if (auto* label = qobject_cast<QLabel*>(FindMember(content, labelMember, "QLabel")))
            if (!text.isEmpty())
                label->setText(text);
    };
    if (auto* combo = qobject_cast<QComboBox*>(source))
        QObject::connect(combo, &QComboBox::currentTextChanged, page, mirror);
    if (auto* spin = qobject_cast<QSpinBox*>(source))
        QObject::connect(spin, qOverload<int>(&QSpinBox::valueChanged), page, mirror);
    if (auto* spin = qobject_cast<QDoubleSpinBox*>(source))
        QObject::connect(spin, qOverload<double>(&QDoubleSpinBox::valueChanged), page, mirror);
    // Binding fills the label after its source: the page opens with the label mirroring it.
    QObject::connect(page, &CAutoBindingDataModelDockWidget::Signal_InitDone, page, mirror);
}

void ButtonZeroesTable(CRadioBenchPage* page, const QString& button, const QString& table)
{
    QWidget* content = page->Content();
    if (auto* widget = content->findChild<QAbstractButton*>(button))
        QObject::connect(widget, &QAbstractButton::clicked, page,
                         [content, table] { ZeroDecimalCells(content->findChild<QTableWidget*>(table)); });
}

void ZeroDecimalCells(QTableWidget* table)
{
    if (table == nullptr)
        return;
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (binding::IsDecimalTableCell(table, row, column))
                binding::SetTableCellValue(table, row, column, QStringLiteral("0"));
}

void CaptionsKeepFormPadding(CRadioBenchPage* page)
{
    for (QLabel* label : page->Content()->findChildren<QLabel*>()) {
        const QString text = label->text();
        if (label->objectName().endsWith(QLatin1String("_caption")) && !text.isEmpty() && text.back().isSpace())
            QObject::connect(page, &CAutoBindingDataModelDockWidget::Signal_InitDone, label, [label, text] {
                if (label->text() == text.trimmed())
                    label->setText(text);
            });
    }
}

void ButtonPicksFile(CRadioBenchPage* page, const QString& button, QLineEdit* field, bool save,
                     const QString& filter, std::function<void()> chosen)
{
    page->ConnectButton(button, [page, field, save, filter, chosen] {
        QString path;
        CFileDialogMan dialogs(page);
        if (save)
            dialogs.GetSaveFileName(&path, QString(), filter);
        else
            dialogs.GetOpenFileName(&path, QString(), filter);
        if (path.isEmpty()) {
            CMessageBoxMan().ShowMsgBox(EMessageBoxType_Warning,
                                        save ? QStringLiteral("Save file") : QStringLiteral("Open file"),
                                        QStringLiteral("Please choose the Cal/Ini file..."), QString(), QString(), -1);
            return;
        }
        field->setText(path);
        if (chosen)
            chosen();
    });
}

void ButtonClearsFields(CRadioBenchPage* page, const QString& button, const QList<QWidget*>& fields)
{
    page->ConnectButton(button, [fields] {
        for (QWidget* field : fields) {
            if (auto* edit = qobject_cast<QLineEdit*>(field))
                edit->clear();
            else if (auto* tree = qobject_cast<QTreeWidget*>(field))
                tree->clear();
        }
    });
}

QStringList FieldTexts(const QList<QLineEdit*>& fields)
{
    QStringList texts;
    for (const QLineEdit* field : fields)
        texts << field->text();
    return texts;
}

void ShowTreeLists(QTreeWidget* tree, const QList<QPair<QString, QStringList>>& lists, const QString& prefix,
                   const QString& emptyText)
{
    tree->clear();
    for (const QPair<QString, QStringList>& list : lists) {
        auto* top = new QTreeWidgetItem(tree, QStringList{list.first});
        if (list.second.isEmpty())
            new QTreeWidgetItem(top, QStringList{emptyText});
        for (const QString& entry : list.second)
            new QTreeWidgetItem(top, QStringList{prefix + entry});
        top->setExpanded(true);
    }
}

void ShowTreePlaceholder(QTreeWidget* tree, const QString& text, const QString& toolTip)
{
    tree->clear();
    auto* item = new QTreeWidgetItem(tree, QStringList{text});
    item->setToolTip(0, toolTip);
}

}  // namespace page_rules
