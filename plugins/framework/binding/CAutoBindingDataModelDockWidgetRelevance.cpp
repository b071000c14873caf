// Value and enable-status relevance: when a publisher's widget changes, its subscribers get new
// content or a new enabled state, looked up in their own model entry by a key built from the
// publishers' current values. Also the range-list checks of spin boxes.
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "framework/binding/WidgetBinderTable.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QSpinBox>
#include <QTableWidget>

// Carries a widget's change through the model to the widgets and table rows that depend on it. A
// slot hands the sender and its text to RunRelevance, which walks the publish list in the sender's
// model entry, works out a key for the subscriber at hand and passes it to a type 1 (one widget)
// or type 3 (one table row) handler. The handler looks the key up in the subscriber's trait and
// applies the entry. An update may make the subscriber a publisher in turn, so nested runs share
// m_activePublishers and m_cascadeSteps, which stop cycles and cap the work. An empty
// m_activePublishers marks the outermost run, so a successful EnterPublisher needs its
// LeavePublisher.
struct CAutoBindingDataModelDockWidget::STableRow {
    QTableWidget* table = nullptr;
    // Zero-based table row. It is -1 until FindTableRow has matched the member's path, and -1 is
    // also what a failed match leaves here.
    int row = -1;
    int columnCount = 0;
};

// Returns true when the caller may go on and then owes a LeavePublisher. On false nothing was
// inserted, so the caller must leave without removing the path: that entry belongs to the run
// further out. Example: A updates B and B leads back to A; the second entry for A is refused while
// the first is still in the set.
bool CAutoBindingDataModelDockWidget::EnterPublisher(const QString& publisherPath, const char* relevance)
{
    // Links that lead back to a publisher still being handled would never end; the model is
    // wrong, and the cascade stops there.
    if (m_activePublishers.contains(publisherPath)) {
        qCCritical(lcFrameworkBinding).noquote() << QStringLiteral("---> [Fail][%1] Cycle of links back to %2: stop <---")
                                     .arg(QLatin1String(relevance), publisherPath);
        return false;
    }
    // An empty set means a new outermost change, so the step budget starts afresh. Resetting it
    // for nested publishers too would let a long cascade renew its own budget and so outrun the
    // cap.
    if (m_activePublishers.isEmpty())
        m_cascadeSteps = 0;
    m_activePublishers.insert(publisherPath);
    return true;
}

// Counts one subscriber update against the budget that nested runs share. The first
// kMaxCascadeSteps calls return true and later ones return false, which ends the publish loops of
// the runs still open.
bool CAutoBindingDataModelDockWidget::TakeCascadeStep(const char* relevance)
{
    if (++m_cascadeSteps <= kMaxCascadeSteps)
        return true;
    // The counter keeps rising after the limit, so this equality holds for just one call per
    // cascade. The message is logged once, however many open loops ask again.
    if (m_cascadeSteps == kMaxCascadeSteps + 1)
        qCCritical(lcFrameworkBinding).noquote() << QStringLiteral(
                                     "---> [Fail][%1] More than %2 subscriber updates for one change: "
                                     "the rest is skipped <---")
                                     .arg(QLatin1String(relevance), QString::number(kMaxCascadeSteps));
    return false;
}

// Must run after the publisher's subscribers are done. Removing the path earlier would let a link
// back to it start the same list again.
void CAutoBindingDataModelDockWidget::LeavePublisher(const QString& publisherPath)
{
    m_activePublishers.remove(publisherPath);
}

// Turns the check state into the text that model keys use. A partly checked box counts as "false".
// The plain call to Slot_ValueChange leaves sender() unchanged, so the check box is still the
// publisher there.
void CAutoBindingDataModelDockWidget::Slot_CheckBoxValueChange(int state)
{
    qCDebug(lcFrameworkBinding).noquote() << "============ [Value Relevance]Check Box  =========== " << state;
    Slot_ValueChange(state == Qt::Checked ? QStringLiteral("true") : QStringLiteral("false"));
}

void CAutoBindingDataModelDockWidget::Slot_CheckBoxEnableStatusChange(int state)
{
    qCDebug(lcFrameworkBinding).noquote() << "============ [Status Relevance]Check Box  =========== " << state;
    Slot_EnableStatusChange(state == Qt::Checked ? QStringLiteral("true") : QStringLiteral("false"));
}

// What tells value relevance and enable-status relevance apart: their lists, their targets,
// whether a disabled publisher still drives, and their log texts.
struct CAutoBindingDataModelDockWidget::SRelevanceKind {
    // Goes into the cycle and step-limit messages, so the log shows which of the two kinds was
    // stopped.
    const char* tag;
    const char* publishListKey;
    // Appended directly to a subscriber's path, hence the leading dot. publishListKey has none
    // because it is looked up inside the publisher's own object.
    const char* subscribeListSuffix;
    // When true, a disabled publisher hands nothing on. Status relevance sets it to false, so a
    // widget that has just been disabled can still pass its state to the widgets below it.
    bool needsEnabledPublisher;
    // Handler for a subscriber in a group of type 1; type3 below is its counterpart for table
    // rows. Both take the key first and the member path second, and as both are QString, the
    // compiler won't notice a swap.
    void (CAutoBindingDataModelDockWidget::*type1)(QString, QString);
    void (CAutoBindingDataModelDockWidget::*type3)(QString, QString);
    const char* startText;
    const char* keyText;
    const char* listText;
    const char* subscriberText;
    const char* groupTypeText;
    const char* hasSubscribeListText;
    const char* subscriberKeyText;
    const char* unsupportedText;
    const char* doneText;
};

// The initialisers are matched to the fields by position. A field added or moved in SRelevanceKind
// needs the same change here and in kStatusRelevance, and most fields are plain strings, so a slip
// between them would still compile.
const CAutoBindingDataModelDockWidget::SRelevanceKind CAutoBindingDataModelDockWidget::kValueRelevance{
    "Value Relevance",
    "publishValueList",
    ".subscribeValueList",
    true,
    &CAutoBindingDataModelDockWidget::ValueRelevanceType1,
    &CAutoBindingDataModelDockWidget::ValueRelevanceType3,
    "============ [Start][Value Relevance] CurrentText  =========== ",
    "---> [Value Relevance] Key  <--- ",
    "---> [Value Relevance] Publish Value List <--- ",
    "---> [Value Relevance] ====== Current Publish Value ====== <--- ",
    "---> [Value Relevance] GroupType <--- ",
    "---> [Value Relevance][type1] Has the subscribeValueList <--- ",
    "---> [Value Relevance][type1] Key <--- ",
    "---> [Fail][Value Relevance] Not support this group type yet <--- ",
    "============ [Done][Value Relevance] =========== ",
};

const CAutoBindingDataModelDockWidget::SRelevanceKind CAutoBindingDataModelDockWidget::kStatusRelevance{
    "Status Relevance",
    "publishEnableStatusList",
    ".subscribeEnableStatusList",
    false,
    &CAutoBindingDataModelDockWidget::StatusRelevanceType1,
    &CAutoBindingDataModelDockWidget::StatusRelevanceType3,
    "============ [Start][Status Relevance] CurrentText =========== ",
    "---> [Status Relevance] Key  <--- ",
    "---> [Status Relevance] Publish Value List <--- ",
    "====== [Status Relevance] Current Publish Value ====== ",
    "---> [Status Relevance] GroupType <--- ",
    "---> [Status Relevance][type1] Has the subscribeEnableStatusList <--- ",
    "---> [Status Relevance][type1] Key <--- ",
    "---> [Fail][Status Relevance] Not support this group type yet <--- ",
    "============ [Done][Status Relevance] =========== ",
};

void CAutoBindingDataModelDockWidget::Slot_ValueChange(QString currentText)
{
    RunRelevance(kValueRelevance, qobject_cast<QWidget*>(sender()), currentText);
}

void CAutoBindingDataModelDockWidget::Slot_EnableStatusChange(QString currentText)
{
    RunRelevance(kStatusRelevance, qobject_cast<QWidget*>(sender()), currentText);
}

// The shared run for both kinds of relevance. It does nothing for an empty text, a missing
// publisher or one that isn't visible. In Qt, isVisible and isEnabled also depend on the parents,
// so a widget on a hidden page doesn't publish.
void CAutoBindingDataModelDockWidget::RunRelevance(const SRelevanceKind& kind, QWidget* publisher, QString currentText)
{
    qCDebug(lcFrameworkBinding).noquote() << kind.startText << currentText;
    // A combo box being cleared reports an empty text before its new items arrive.
    if (currentText.isEmpty())
        return;
    if (!publisher || !publisher->isVisible() || (kind.needsEnabledPublisher && !publisher->isEnabled()))
        return;
    qCDebug(lcFrameworkBinding).noquote() << kind.keyText << currentText;
    const QString publisherPath = binding::PathOfObjectName(publisher->objectName());
    // A refused publisher returns before LeavePublisher, which would otherwise remove the entry of
    // the outer run that is still handling it.
    if (!EnterPublisher(publisherPath, kind.tag))
        return;
    // A publisher without a model entry leaves the list empty. The loop is then skipped, but the
    // run still ends normally through LeavePublisher and the final check.
    const QJsonValue member = GetJsonValueByPath(m_dataModel, publisherPath);
    QJsonArray publishList;
    if (IsValidJsonValue(member)) {
        publishList =
            LimitedList(member.toObject().value(QLatin1String(kind.publishListKey)).toArray(), kind.publishListKey);
        qCDebug(lcFrameworkBinding).noquote() << kind.listText << "count: " << publishList.size() << " " << publishList;
    }
    // The size is tested first, so reaching the end of the list costs no step: three subscribers
    // use three steps, not four. Nested runs draw on the same count, so the loop may end early
    // because of work done further down.
    for (int i = 0; i < publishList.size() && TakeCascadeStep(kind.tag); ++i) {
        const QString subscriberPath = AddInterfacePrefix(publishList.at(i).toString());
        qCDebug(lcFrameworkBinding).noquote() << kind.subscriberText << subscriberPath;
        const int groupType = GetGroupType(subscriberPath);
        qCDebug(lcFrameworkBinding).noquote() << kind.groupTypeText << groupType;
        const QJsonArray subscribeList =
            GetJsonValueByPath(m_dataModel, subscriberPath + QLatin1String(kind.subscribeListSuffix)).toArray();
        // A subscriber without a subscribe list depends on this publisher alone, and the changed
        // text is its key. With a list, the key is built from the present texts of the publishers
        // it names, and currentText isn't used.
        QString key = currentText;
        if (!subscribeList.isEmpty()) {
            key = BuildSubscribeKey(subscribeList, m_dataModel);
            qCDebug(lcFrameworkBinding).noquote() << kind.hasSubscribeListText;
        }
        qCDebug(lcFrameworkBinding).noquote() << kind.subscriberKeyText << key;
        // The group type is read per subscriber, so one publisher can drive single widgets and
        // table rows alike. Any other type is logged and the loop goes on with the next
        // subscriber; its step has already been counted.
        if (groupType == 1)
            (this->*kind.type1)(key, subscriberPath);
        else if (groupType == 3)
            (this->*kind.type3)(key, subscriberPath);
        else
            qCCritical(lcFrameworkBinding).noquote() << kind.unsupportedText;
    }
    // Comes before the emptiness test below, since this publisher's own path would otherwise keep
    // the set from ever being empty there.
    LeavePublisher(publisherPath);
    qCDebug(lcFrameworkBinding).noquote() << kind.doneText;
    // Nested runs still find the outer publisher in the set and skip this. HandleRelevanceDone
    // therefore runs once per cascade, with the widget that started it, after its subscribers have
    // been handled.
    if (m_activePublishers.isEmpty())
        HandleRelevanceDone(publisher);
}

// Joins the publishers' current texts with commas, in the order of the list. With texts "A", "B"
// and "C" the key is "A,B,C", so the keys in the subscriber's pair object must be written in that
// same order. An entry for which no widget gives a text adds neither text nor comma.
QString CAutoBindingDataModelDockWidget::BuildSubscribeKey(QJsonArray subscribeList, QJsonObject model)
{
    QString key;
    const int count = subscribeList.size();
    for (int i = 0; i < count; ++i) {
        const QString publisherPath = AddInterfacePrefix(subscribeList.at(i).toString());
        qCDebug(lcFrameworkBinding).noquote() << "---> subscribeValue <---" << publisherPath;
        for (QWidget* widget : BoundWidgetsOfPath(publisherPath)) {
            const QJsonValue dataType = GetJsonValueByPath(model, publisherPath + QStringLiteral(".trait.dataType"));
            if (!IsValidJsonValue(dataType))
                continue;
            // Several widgets can be bound to one path. Those without a binder, or whose binder
            // can't report a text, are passed over and the next one is tried.
            const binding::SWidgetBinder* binder = binding::FindFormBinder(dataType.toString(), widget);
            if (!binder || !binder->changeText)
                continue;
            const QString text = binder->changeText(widget);
            key += text;
            // The test uses the position in the list, not the number of texts gathered, so the
            // text of the last entry is not followed by a comma.
            if (i != count - 1)
                key += QLatin1Char(',');
            // One text per publisher: a second widget bound to the same path would add its text
            // again and shift the parts that follow.
            break;
        }
    }
    return key;
}

// Finds the table that shows a type 3 member and the member's row in it. The result may be partly
// filled when this returns false, so callers use it only after true.
bool CAutoBindingDataModelDockWidget::FindTableRow(const QString& memberPath, bool isValueRelevance, STableRow* found)
{
    const char* tag = isValueRelevance ? "Value Relevance" : "Status Relevance";
    // Splits off the group: "g.memberProperty.m" gives "g". A path without that part is taken
    // whole as the group path; it then equals none of the row paths built below, and the search
    // for the row fails.
    const int cut = memberPath.indexOf(QLatin1String(".memberProperty"));
    const QString groupPath = cut < 0 ? memberPath : memberPath.left(cut);
    const QJsonObject group = GetJsonValueByPath(m_dataModel, groupPath).toObject();
    const QJsonObject memberProperty = group.value(QStringLiteral("memberProperty")).toObject();
    // Kept within the same bounds that InitGroupType3 uses when it creates the columns, so the
    // handlers don't address cells beyond the table. A missing or negative count gives 0.
    found->columnCount =
        qBound(0, memberProperty.value(QStringLiteral("dimentionCount")).toInt(), int(kMaxTableColumns));
    // Must be the same filtered list, in the same order, as the one the table was built from,
    // because positions in it serve as row numbers. Example: with members p, q and r where q isn't
    // supported, p is row 0 and r is row 1.
    const QStringList rows = SupportedRows(memberProperty, group.value(QStringLiteral("memberList")).toArray());
    qCDebug(lcFrameworkBinding).noquote() << "---> [" << tag << "][type3] Get row info <--- " << rows.size() << " " << rows;
    if (isValueRelevance)
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Get column info <--- " << found->columnCount;

    QStringList rowPaths;
    for (const QString& row : rows)
        rowPaths.append(groupPath + QStringLiteral(".memberProperty.") + row);
    const QList<QWidget*> descendants = BoundDescendants();
    // The table carries the path of one of its rows as its object name, and which one isn't known
    // here, so each row path is tried until a table turns up. A widget of another class under such
    // a name is logged and the search goes on.
    for (const QString& rowPath : rowPaths) {
        for (QWidget* widget : descendants) {
            if (binding::PathOfObjectName(widget->objectName()) != rowPath)
                continue;
            if (binding::IsClass(widget, "QTableWidget")) {
                found->table = static_cast<QTableWidget*>(widget);
                break;
            }
            if (isValueRelevance)
                qCCritical(lcFrameworkBinding).noquote()
                    << "---> [Fail][Package][type3] Find the mapping name but it is not table widget type <--- "
                    << widget->metaObject()->className();
            else
                qCCritical(lcFrameworkBinding).noquote()
                    << "---> [Fail][Package][type3]Find the mapping name but It is not table widget type <--- "
                    << widget->metaObject()->className();
        }
        // The break above ends just the inner loop. This one stops the search at the first table
        // found.
        if (found->table)
            break;
    }
    if (!found->table) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][" << tag << "][type3] Cannot fine widget pointer";
        return false;
    }
    if (isValueRelevance)
        qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Find!!!!!!!!! <--- ";
    else
        qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type3] Find the widget pointer!!!!!!!!! <--- ";
    // An exact comparison of whole paths. A member left out by SupportedRows has no row, gives -1
    // and so isn't updated.
    found->row = rowPaths.indexOf(memberPath);
    if (found->row < 0) {
        if (isValueRelevance)
            qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Value Relevance][type3] Cannot fine row index";
        return false;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [" << tag << "][type3] Find the row index <--- " << found->row;
    return true;
}

// The log texts of the steps that find a single subscriber's entry for a key.
struct CAutoBindingDataModelDockWidget::SSubscriberTexts {
    const char* widgetMissing;
    const char* widgetFound;
    const char* invisible;
    const char* traitMissing;
    // Not a log text but the key under which the trait holds the pair object, so it must match the
    // name used in the model.
    const char* pairKey;
    const char* pairText;
    const char* pairMissing;
    const char* entryText;  // null: the entry is not logged
    const char* entryMissing;
};

// The steps both type 1 handlers share: widget, visibility, trait, pair object, entry. It stops at
// the first one that fails and may have set some of the outputs by then, so callers return at once
// on false. A hidden subscriber is a normal skip, logged as debug and not as an error.
bool CAutoBindingDataModelDockWidget::ResolveSubscriber(const SSubscriberTexts& texts, const QString& key,
                                                        const QString& memberPath, QWidget** widget, QJsonObject* trait,
                                                        QJsonValue* entry)
{
    *widget = FindWidgetByPath(memberPath);
    if (!*widget) {
        qCCritical(lcFrameworkBinding).noquote() << texts.widgetMissing;
        return false;
    }
    qCDebug(lcFrameworkBinding).noquote() << texts.widgetFound;
    // Hidden subscribers keep what they have until a change reaches them while they show.
    if (!(*widget)->isVisible()) {
        qCDebug(lcFrameworkBinding).noquote() << texts.invisible;
        return false;
    }
    const QJsonValue traitValue = GetJsonValueByPath(m_dataModel, memberPath + QStringLiteral(".trait"));
    if (!IsValidJsonValue(traitValue)) {
        qCCritical(lcFrameworkBinding).noquote() << texts.traitMissing;
        return false;
    }
    *trait = traitValue.toObject();
    const QJsonValue pair = GetJsonValueByPathConst(*trait, QLatin1String(texts.pairKey));
    qCDebug(lcFrameworkBinding).noquote() << texts.pairText << pair;
    if (!IsValidJsonValue(pair)) {
        qCCritical(lcFrameworkBinding).noquote() << texts.pairMissing;
        return false;
    }
    // No entry for the key: the subscriber keeps what it offers (a console tool's request too).
    *entry = value_kinds::PairEntry(pair.toObject(), key);
    if (texts.entryText)
        qCDebug(lcFrameworkBinding).noquote() << texts.entryText << *entry;
    if (!IsValidJsonValue(*entry)) {
        qCCritical(lcFrameworkBinding).noquote() << texts.entryMissing;
        return false;
    }
    return true;
}

// Gives a single widget the content its valuePair holds for the key, by running the binder's init
// again with that entry in place of the content used at first init.
void CAutoBindingDataModelDockWidget::ValueRelevanceType1(QString key, QString memberPath)
{
    static const SSubscriberTexts texts{
        "---> [Fail][Value Relevance][type1] Cannot find widget pointer <--- ",
        "---> [Value Relevance][type1] Find!!!!!!! <--- ",
        "---> Skip - invisible <--- ",
        "---> [Fail][Value Relevance][type1] Cannot get the Trait JSON object <--- ",
        "valuePair",
        "---> [Value Relevance][type1] Vair Pair JSON object <--- ",
        "---> [Fail][Value Relevance][type1] Cannot get the valuePair JSON object <--- ",
        nullptr,
        "---> [Fail][Value Relevance][type1] Cannot get the mapping of key and value in the ValuePair JSON Object",
    };
    QWidget* widget = nullptr;
    QJsonObject trait;
    QJsonValue mapped;
    if (!ResolveSubscriber(texts, key, memberPath, &widget, &trait, &mapped))
        return;
    const binding::SWidgetBinder* binder =
        binding::FindFormBinder(trait.value(QStringLiteral("dataType")).toString(), widget);
    if (!binder) {
        qCCritical(lcFrameworkBinding).noquote()
            << "---> [Fail][Value Relevance][type1] Cannot get the mapping of dataType and widget <--- ";
        return;
    }
    binding::SBinderInit init;
    init.trait = trait;
    init.defaultText = trait.value(QStringLiteral("defaultValue")).toString();
    // Captures the local variable mapped by reference, so it may be called only while this method
    // is running. A binder that kept it for later would read a variable that is gone.
    init.content = [&mapped] { return mapped; };
    init.isRelevance = true;
    init.isKeepCurrentValue = m_isKeepCurrentValue;
    init.maxListEntries = kMaxListEntries;
    binder->init(widget, init);
}

// Applies new limits to one row of an index table. Unlike the type 1 path it makes no visibility
// test, so a row in a hidden table is updated too.
void CAutoBindingDataModelDockWidget::ValueRelevanceType3(QString key, QString memberPath)
{
    STableRow found;
    if (!FindTableRow(memberPath, true, &found))
        return;
    const QJsonValue traitValue = GetJsonValueByPath(m_dataModel, memberPath + QStringLiteral(".trait"));
    if (!IsValidJsonValue(traitValue)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Value Relevance][type3] Cannot fine the Trait JSON Object";
        return;
    }
    const QJsonObject trait = traitValue.toObject();
    const QJsonValue valuePair = GetJsonValueByPathConst(trait, QStringLiteral("valuePair"));
    if (!IsValidJsonValue(valuePair)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Value Relevance][type3] Cannot get the ValuePair JSON Object";
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "---> [Value Relevance][type3] Vair Pair JSON object <--- " << valuePair;
    const QJsonValue mapped = value_kinds::PairEntry(valuePair.toObject(), key);
    if (!IsValidJsonValue(mapped)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Value Relevance][type3] Cannot get the mapping of key and value in the "
                                 "ValuePair JSON Object";
        return;
    }
    // Only the kinds named by their own row follow value relevance in index tables.
    const QString dataType = trait.value(QStringLiteral("dataType")).toString();
    const binding::SWidgetBinder* binder = binding::FindTableBinder(dataType, 3);
    // The order matters: the null test protects the two reads after it. The last comparison
    // rejects a binder that was returned for this data type but is listed under another name.
    if (!binder || !binder->relevanceIndexRow || dataType != QLatin1String(binder->dataType)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Value Relevance][type3] Not support this data type yet";
        return;
    }
    binding::SIndexRelevance row;
    row.table = found.table;
    row.row = found.row;
    row.columnCount = found.columnCount;
    // An entry that isn't a JSON object becomes an empty one here. The limits come from the entry
    // for the key, while the defaults come from the trait and stay the same for every key.
    row.limits = mapped.toObject();
    row.defaults = trait.value(QStringLiteral("defaultValue")).toArray();
    row.isKeepCurrentValue = m_isKeepCurrentValue;
    binder->relevanceIndexRow(row);
    // A selection change shows the new selection's values before its publishers hand their
    // subscribers the limits that go with it: a kept value is judged by the limits it ends with,
    // as a Read of that selection judges it.
    if (binding::JudgeKeptMarks(found.table, found.row))
        RefreshKeptMarks();
}

// Enables or disables a single widget by the entry its enableStatusPair holds for the key, then
// lets that widget publish in turn.
void CAutoBindingDataModelDockWidget::StatusRelevanceType1(QString key, QString memberPath)
{
    static const SSubscriberTexts texts{
        "---> [Fail][Status Relevance][type1] Cannot find widget pointer <--- ",
        "---> [Status Relevance][type1] Find the widget pointer!!!!!!!!! <--- ",
        "---> Skip: invisible <--- ",
        "---> [Fail][Status Relevance][type1] Cannot find the trait JSON object <--- ",
        "enableStatusPair",
        "---> [Status Relevance][type1] Enable Status Pair <--- ",
        "---> [Fail][Status Relevance][type1] Cannot find the EnableStatusPair JSON object <--- ",
        "---> [Status Relevance][type1] Final enable <--- ",
        "---> [Fail][Status Relevance][type1] Cannot get the mapping of key and value in the ValuePair JSON Object",
    };
    QWidget* widget = nullptr;
    QJsonObject trait;
    QJsonValue enable;
    if (!ResolveSubscriber(texts, key, memberPath, &widget, &trait, &enable))
        return;
    // The entry must be a whole JSON number: 0 disables and any other enables. toInt gives 0 for
    // other types, so true or "1" would disable the widget. The state is set before republishing
    // because RunRelevance checks isEnabled for value relevance.
    widget->setEnabled(enable.toInt() != 0);

    // Subscribers of this widget follow its new state as if the user had changed it.
    const binding::SWidgetBinder* binder = binding::FindFormBinderOfClass(widget);
    if (binder && binder->republish)
        binder->republish(widget);
}

// Sets the cells of one table row to the state found for the key. Rows of the same table can
// differ, as each member has its own enableStatusPair.
void CAutoBindingDataModelDockWidget::StatusRelevanceType3(QString key, QString memberPath)
{
    STableRow found;
    if (!FindTableRow(memberPath, false, &found))
        return;
    const QJsonValue traitValue = GetJsonValueByPath(m_dataModel, memberPath + QStringLiteral(".trait"));
    qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type3] Trait Object <--- " << traitValue;
    if (!IsValidJsonValue(traitValue)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Status Relevance][type3] Cannot fine the Trait JSON Object";
        return;
    }
    const QJsonValue pair = GetJsonValueByPathConst(traitValue.toObject(), QStringLiteral("enableStatusPair"));
    if (!IsValidJsonValue(pair)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Status Relevance][type3] Cannot fine the EnableStatusPair JSON Object";
        return;
    }
    const QJsonValue enable = GetJsonValueByPathConst(pair.toObject(), key);
    qCDebug(lcFrameworkBinding).noquote() << "---> [Status Relevance][type3] Final enable <--- " << enable;
    if (!IsValidJsonValue(enable)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Status Relevance][type3] Cannot get the mapping of key and value in the "
                                 "ValuePair JSON Object";
        return;
    }
    // The whole row gets one state, read by the same number rule as in StatusRelevanceType1. A
    // column count of 0 changes nothing.
    for (int c = 0; c < found.columnCount; ++c)
        binding::SetTableCellEnabled(found.table, found.row, c, enable.toInt() != 0);
}

// The range lists themselves are the binder rows' (a spin box carries its list in its tool tip).
void CAutoBindingDataModelDockWidget::Slot_RangeCheck()
{
    binding::RunRangeCheck(qobject_cast<QSpinBox*>(sender()));
}

// A separate slot is needed because QDoubleSpinBox doesn't derive from QSpinBox: the cast in
// Slot_RangeCheck would give null for it. Both slots rely on sender(), so they must be reached
// through a signal and not by a plain call.
void CAutoBindingDataModelDockWidget::Slot_PointRangeCheck()
{
    binding::RunRangeCheck(qobject_cast<QDoubleSpinBox*>(sender()));
}
