/*
 * Fills a dock page's widgets from a JSON model, matching a widget's object name to a path in that
 * model. The first show starts it: the binding widget is picked, the model is requested one
 * event-loop turn later, and the answer arrives in Slot_GetDataModelDone, which binds the widgets,
 * checks the model's integrity and reports the init as done. Binding walks the descendants of the
 * binding widget and picks the way to fill one by its group's type. Path lookups share one cached
 * snapshot of that widget tree, which is rebuilt on the next use after the tree or a name in it
 * changes.
 */
#include "framework/binding/CAutoBindingDataModelDockWidget.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/BindingSupport.h"
#include "framework/model/JsonModelPath.h"
#include "framework/model/ValueKinds.h"
#include "framework/binding/WidgetBinderTable.h"

#include <algorithm>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QDoubleSpinBox>
#include <QChildEvent>
#include <QEvent>
#include <QHash>
#include <QPointer>
#include <QFont>
#include <QGroupBox>
#include <QHeaderView>
#include <QJsonDocument>
#include <QLabel>
#include <QProxyStyle>
#include <QSpinBox>
#include <QStyleFactory>
#include <QTableWidget>

namespace {

const QString kRule = QString(75, QLatin1Char('-'));

QFont BoldArial()
{
    QFont font;
    font.setFamily(QStringLiteral("Arial"));
    font.setBold(true);
    return font;
}

// A missing key, a value that is no array and an empty array all count as no entries.
bool HasEntries(const QJsonObject& member, const char* listKey)
{
    return !member.value(QLatin1String(listKey)).toArray().isEmpty();
}

const char* const kStatusListText =
    "---> [Init][type1] Has the enable status list: register enable status publish and subscribe <---";

// A publisher's change signal to the relevance slots its member's publish lists ask for; the
// connections come after the widget holds its first value, so binding triggers no relevance.
void ConnectPublisher(CAutoBindingDataModelDockWidget* page, const QJsonObject& member, QWidget* widget,
                      const binding::SWidgetBinder& binder)
{
    if (!binder.changeSignal)
        return;
    // The two lists are tested separately, so one change signal can drive the value slot, the
    // status slot or both.
    if (binder.valueSlot && HasEntries(member, "publishValueList")) {
        qCDebug(lcFrameworkBinding).noquote()
            << "---> [Init][type1] Has the publish value list: register value publish and subscribe <---";
        QObject::connect(widget, binder.changeSignal, page, binder.valueSlot);
    }
    if (binder.statusSlot && HasEntries(member, "publishEnableStatusList")) {
        qCDebug(lcFrameworkBinding).noquote() << kStatusListText;
        QObject::connect(widget, binder.changeSignal, page, binder.statusSlot);
    }
}

}  // namespace

const SErrorCodeInfo& GetErrorCodeInfo(int code)
{
    return FindErrorCodeInfo(code);
}

// The binding widget stays null until StartInitPage sets it; until then the lookups below answer
// with empty results.
CAutoBindingDataModelDockWidget::CAutoBindingDataModelDockWidget(QWidget* parent)
    : QDockWidget(parent),
      m_isPageInitStarted(false),
      m_isDataModelReady(false),
      m_bindingWidget(nullptr),
      m_isKeepCurrentValue(false),
      m_msgBox(nullptr)
{
    RegisterFrameworkMetaTypes();
}

CAutoBindingDataModelDockWidget::~CAutoBindingDataModelDockWidget() = default;

bool CAutoBindingDataModelDockWidget::event(QEvent* e)
{
    // Qt's own handling of these on a floating page's native title bar is skipped.
    switch (e->type()) {
        case QEvent::NonClientAreaMouseMove:
        case QEvent::NonClientAreaMouseButtonPress:
        case QEvent::NonClientAreaMouseButtonRelease:
            // False reports the event as not handled, and QDockWidget never sees it.
            return false;
        default:
            return QDockWidget::event(e);
    }
}

void CAutoBindingDataModelDockWidget::showEvent(QShowEvent* event)
{
    QDockWidget::showEvent(event);
    if (m_isPageInitStarted)
        return;
    // Set before the start, so a further show event, even one raised while the page starts, does
    // not request the model again and overwrite what the page holds.
    m_isPageInitStarted = true;
    StartInitPage();
}

namespace {

// The page's group titles are drawn in the forms' title blue. A style sheet on the page did that
// at the price of a style-sheet style for every widget of the page: each page opened restyled all
// its widgets and every later layout and paint went through the sheet. This style answers only
// the group boxes' question for their title colour and leaves everything else to the style the
// application uses.
class CGroupTitleStyle : public QProxyStyle
{
public:
    // The proxy takes ownership of the style it wraps, so it gets a fresh instance of the
    // application's style, made by name, and not the application's own object.
    explicit CGroupTitleStyle(QObject* owner) : QProxyStyle(QStyleFactory::create(QApplication::style()->objectName()))
    {
        // QWidget::setStyle does not take ownership; the owner given here keeps the style alive
        // for the boxes and deletes it.
        setParent(owner);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // The hint travels as an int, so the colour passes as its bit pattern: with the alpha byte
        // ff it is a negative number, which turns back into the same QRgb.
        if (hint == SH_GroupBox_TextLabelColor)
            return int(kGroupTitleColour);
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }

    static constexpr QRgb kGroupTitleColour = 0xff20517c;  // rgb(32, 81, 124)
};

}  // namespace

void CAutoBindingDataModelDockWidget::UseGroupTitleColour()
{
    // A widget's own style does not pass to its children: only the group boxes take it.
    const QList<QGroupBox*> boxes = findChildren<QGroupBox*>();
    if (boxes.isEmpty())
        return;
    // One style object serves all the page's group boxes and is made only when the page has one.
    if (!m_groupTitleStyle)
        m_groupTitleStyle = new CGroupTitleStyle(this);
    for (QGroupBox* box : boxes) {
        // Setting a style polishes the box again, so a box that already has this one is left alone
        // and a repeated call costs little.
        if (box->style() != m_groupTitleStyle)
            box->setStyle(m_groupTitleStyle);
    }
}

void CAutoBindingDataModelDockWidget::StartInitPage()
{
    emit Signal_UpdateStatus(QStringLiteral("Start Init: ") + windowTitle(), 0);
    qCDebug(lcFrameworkBinding).noquote() << kRule;
    qCDebug(lcFrameworkBinding).noquote() << " Start Init the page: " << windowTitle();
    qCDebug(lcFrameworkBinding).noquote() << kRule;
    UseGroupTitleColour();
    // Must be settled before the model arrives: the binders receive it in InitGroupType1, and
    // AddInterfacePrefix chooses its prefix by it.
    m_isKeepCurrentValue = IsKeepCurrentValue();
    m_bindingWidget = GetBindingWidget();
    // One event-loop turn later: the window that shows the page waits for its init done only
    // after the show returns, and a page without a model answers its own request at once.
    QMetaObject::invokeMethod(
        this, [this] { RequestDataModel(); }, Qt::QueuedConnection);
}

void CAutoBindingDataModelDockWidget::Slot_GetDataModelDone(std::string dataModelStr)
{
    if (!dataModelStr.empty()) {
        // A text the core made from a model a moment ago hands that object back instead of being
        // parsed again on the GUI thread; any other text is parsed.
        m_dataModel = ModelObjectOfText(dataModelStr);
        // Binding reads m_dataModel, so the model is stored first. The integrity check comes after
        // it: a model with errors still fills what it can before the message appears.
        InitWidget();
        m_isDataModelReady = true;
        CheckDateModelIntegrity(m_dataModel);
    } else {
        qCDebug(lcFrameworkBinding).noquote() << "Without any INIT info, Data Model is empty STRING format.";
        // InitWidget, which also sets these fonts, does not run without a model.
        SetGroupBoxFonts();
    }
    qCDebug(lcFrameworkBinding).noquote() << kRule;
    qCDebug(lcFrameworkBinding).noquote() << " Init Done: " << windowTitle();
    qCDebug(lcFrameworkBinding).noquote() << kRule;
    // Sent for an empty text and a faulty model too, so whoever waits for the init gets an answer
    // either way.
    emit Signal_InitDone();
}

// Watches the tree it was built from: a widget that joins or leaves it, or a renamed one, makes
// it stale; so does a widget gone without its parent hearing of it (checked on every use).
struct CAutoBindingDataModelDockWidget::SBoundTree : QObject {
    // Turns null when the widget dies, so a new binding widget at the same address is not taken
    // for the old one.
    QPointer<QWidget> root;
    QVector<SBoundWidget> widgets;
    // Plain pointers, to be used only after IsCurrentFor has found no guard null.
    QList<QWidget*> descendants;
    QVector<QPointer<QWidget>> guards;
    // Several widgets may carry the same path; each list keeps the order of findChildren.
    QHash<QString, QList<QWidget*>> byPath;
    bool isCurrent = false;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only the widget flag of the child is asked, since it may be half built or half destroyed
        // at this moment. Layouts and other non-widget children leave the snapshot current. The
        // rebuild waits for the next lookup, so adding many widgets in a row costs one.
        if ((event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) &&
            static_cast<QChildEvent*>(event)->child()->isWidgetType())
            isCurrent = false;
        return QObject::eventFilter(watched, event);
    }
    bool IsCurrentFor(const QWidget* bindingWidget) const
    {
        return isCurrent && root == bindingWidget &&
               std::all_of(guards.begin(), guards.end(), [](const QPointer<QWidget>& guard) { return !guard.isNull(); });
    }
    void Build(QWidget* bindingWidget)
    {
        // Widgets that stay in the tree would otherwise gain one more rename connection with each
        // rebuild. Event filters need no such step, because installing the same filter again
        // replaces the earlier entry.
        for (const QPointer<QWidget>& guard : guards)
            if (guard)
                QObject::disconnect(guard, &QObject::objectNameChanged, this, nullptr);
        if (root)
            root->removeEventFilter(this);
        widgets.clear();
        guards.clear();
        byPath.clear();
        descendants = bindingWidget->findChildren<QWidget*>();
        widgets.reserve(descendants.size());
        guards.reserve(descendants.size());
        bindingWidget->installEventFilter(this);
        const auto stale = [this] { isCurrent = false; };
        for (QWidget* widget : descendants) {
            const QString name = widget->objectName();
            const QString path = binding::PathOfObjectName(name);
            widgets.append({widget, name, path,
                            binding::IsBindingName(name) && !name.contains(QLatin1String("caption")),
                            path.contains(QLatin1String("memberValue"))});
            // Widgets without a binding name are indexed as well, under whatever path
            // PathOfObjectName gives for them.
            byPath[widgets.last().path].append(widget);
            guards.append(widget);
            widget->installEventFilter(this);
            // Naming this object as the context is what lets the disconnect above find the
            // lambda's connection, and it ends the connection when the snapshot is destroyed.
            QObject::connect(widget, &QObject::objectNameChanged, this, stale);
        }
        root = bindingWidget;
        isCurrent = true;
    }
};

// Callers check m_bindingWidget first: with a null one nothing is rebuilt and the old content
// comes back. A rebuild replaces the content in place, so a reference into it must not be held
// while widgets are added, removed or renamed.
const CAutoBindingDataModelDockWidget::SBoundTree& CAutoBindingDataModelDockWidget::BoundTree() const
{
    if (!m_boundTree)
        m_boundTree = std::make_unique<SBoundTree>();
    if (m_bindingWidget && !m_boundTree->IsCurrentFor(m_bindingWidget))
        m_boundTree->Build(m_bindingWidget);
    return *m_boundTree;
}

QList<QWidget*> CAutoBindingDataModelDockWidget::BoundDescendants() const
{
    if (!m_bindingWidget)
        return {};
    // Returned by value, so a caller's loop keeps its own list when a step of it adds widgets and
    // a later lookup rebuilds the snapshot.
    return BoundTree().descendants;
}

const QVector<CAutoBindingDataModelDockWidget::SBoundWidget>& CAutoBindingDataModelDockWidget::BoundWidgets() const
{
    // The function returns a reference, so the empty answer needs an object that outlives the
    // call.
    static const QVector<SBoundWidget> none;
    if (!m_bindingWidget)
        return none;
    return BoundTree().widgets;
}

QList<QWidget*> CAutoBindingDataModelDockWidget::BoundWidgetsOfPath(const QString& path) const
{
    if (!m_bindingWidget)
        return {};
    return BoundTree().byPath.value(path);
}

QWidget* CAutoBindingDataModelDockWidget::FindWidgetByPath(const QString& path) const
{
    const QList<QWidget*> widgets = BoundWidgetsOfPath(path);
    // With several widgets on one path, the first in findChildren order wins.
    return widgets.isEmpty() ? nullptr : widgets.first();
}

void CAutoBindingDataModelDockWidget::SetGroupBoxFonts()
{
    for (QWidget* widget : BoundDescendants()) {
        // The exact class match leaves subclasses of QGroupBox with their own font.
        if (binding::IsClass(widget, "QGroupBox"))
            widget->setFont(BoldArial());
    }
}

QJsonArray CAutoBindingDataModelDockWidget::LimitedList(const QJsonArray& list, const char* what)
{
    return binding::LimitedList(list, what, kMaxListEntries);
}

void CAutoBindingDataModelDockWidget::InitWidget()
{
    qCDebug(lcFrameworkBinding).noquote() << "============ [Start] Init widget ============ ";
    // Walks a copy of the list: widgets that a binder creates on the way are not visited in this
    // pass, and a step must not delete a widget still to come.
    for (QWidget* widget : BoundDescendants()) {
        const QString className = QString::fromLatin1(widget->metaObject()->className());
        const QString objectName = widget->objectName();
        // Done before the name check, so group boxes that bind nothing get the title font too.
        if (className == QLatin1String("QGroupBox"))
            widget->setFont(BoldArial());
        if (!binding::IsBindingName(objectName)) {
            qCDebug(lcFrameworkBinding).noquote() << " Skip " << objectName;
            continue;
        }
        QString path = binding::PathOfObjectName(objectName);
        const QJsonValue value = GetJsonValueByPath(m_dataModel, path);
        if (!IsValidJsonValue(value)) {
            qCCritical(lcFrameworkBinding).noquote() << "====== Failed processing name: Cannot get the JSON Object====== " << objectName;
            continue;
        }
        qCDebug(lcFrameworkBinding).noquote() << "====== Processing Name ====== " << className << ": " << objectName;

        if (path.contains(QLatin1String("caption"))) {
            qCDebug(lcFrameworkBinding).noquote() << "---> Caption Setting: caption <---" << value;
            // Drops the last segment to reach the member:
            // "cmdIf.response.group1.memberProperty.slope.caption" becomes
            // "cmdIf.response.group1.memberProperty.slope". Without a dot lastIndexOf gives -1,
            // for which left() would return the whole text; the qMax makes it an empty path.
            path = path.left(qMax(0, path.lastIndexOf(QLatin1Char('.'))));
            const QJsonValue support = GetJsonValueByPath(m_dataModel, path + QStringLiteral(".defaultSupport"));
            qCDebug(lcFrameworkBinding).noquote() << "---> Caption Setting: default support <---" << support;
            // A caption whose member has no defaultSupport stays visible, while InitGroupType1
            // hides a widget in that case.
            const bool visible = !IsValidJsonValue(support) || support.toInt() != 0;
            if (auto* label = qobject_cast<QLabel*>(widget); label && className == QLatin1String("QLabel")) {
                label->setText(value.toString());
                label->setVisible(visible);
                continue;
            }
            // Only the visibility follows the model here; the title text stays as the form has it.
            if (className == QLatin1String("QGroupBox")) {
                widget->setVisible(visible);
                continue;
            }
        }

        // For a caption on any other class the path has already been shortened, so that widget
        // goes on to be bound to the member itself.
        const QJsonValue member = GetJsonValueByPath(m_dataModel, path);
        qCDebug(lcFrameworkBinding).noquote() << "---> Memeber JASON Object " << member;
        const int groupType = GetGroupType(path);
        qCDebug(lcFrameworkBinding).noquote() << "---> GroupType <---" << groupType;
        switch (groupType) {
            case 1:
                InitGroupType1(widget, path);
                break;
            case 2:
                InitGroupType2(widget, path);
                break;
            case 3:
                InitGroupType3(widget, path);
                break;
            default:
                qCCritical(lcFrameworkBinding).noquote() << "====== Failed processing name: Not support this group type yet ====== "
                                      << objectName;
                break;
        }
        FollowEdits(widget, path, groupType);
    }
    qCDebug(lcFrameworkBinding).noquote() << "============ [Done] Init widget ============ ";
}

void CAutoBindingDataModelDockWidget::InitGroupType1(QWidget* widget, QString memberPath)
{
    const QJsonObject member = GetJsonValueByPath(m_dataModel, memberPath).toObject();
    // toInt gives 0 for a missing key and for anything that is not a JSON number, so such a member
    // is hidden as well. The return also leaves it without a value and without relevance
    // connections.
    if (member.value(QStringLiteral("defaultSupport")).toInt() == 0) {
        widget->setVisible(false);
        return;
    }
    // Null keeps the form's state; a missing key disables.
    const QJsonValue enableStatus = member.value(QStringLiteral("defaultEnableStatus"));
    // A missing key reads as Undefined, which isNull() does not count as null, so toInt gives 0
    // and the widget is disabled.
    if (!enableStatus.isNull())
        widget->setEnabled(enableStatus.toInt() != 0);

    const QJsonValue traitValue = member.value(QStringLiteral("trait"));
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init][type1] Trait object <---" << traitValue;
    if (!IsValidJsonValue(traitValue)) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Init][type1]Cannot get the Trait JSON Object <---";
        return;
    }
    const QJsonObject trait = traitValue.toObject();
    const QString dataType = trait.value(QStringLiteral("dataType")).toString();
    const binding::SWidgetBinder* binder = binding::FindFormBinder(dataType, widget);
    if (!binder) {
        qCCritical(lcFrameworkBinding).noquote() << "---> [Fail][Init][type1]cannot find the mapping of Data Type and QWidget <---";
        // The visibility and enabled state set above remain; only the value and the connections
        // are left out.
        return;
    }
    binding::SBinderInit init;
    init.member = member;
    init.trait = trait;
    init.defaultText = trait.value(QStringLiteral("defaultValue")).toString();
    // Computed only when a binder asks for it, which spares the others the search for publishers.
    // It refers to the local member, so it may be called only while this method runs.
    init.content = [this, &member] { return InitSubscribeValue(member); };
    init.isKeepCurrentValue = m_isKeepCurrentValue;
    init.page = this;
    init.maxListEntries = kMaxListEntries;
    binder->init(widget, init);
    // After the first value: binding itself triggers no relevance.
    ConnectPublisher(this, member, widget, *binder);
}

QJsonValue CAutoBindingDataModelDockWidget::InitSubscribeValue(const QJsonValue& member)
{
    // The prefix of an empty path ends in a dot; chopped(1) leaves the interface name alone, and
    // the dot is put back when a publisher's path is built below.
    const QString iface = AddInterfacePrefix(QString()).chopped(1);
    const QList<QWidget*> descendants = BoundDescendants();
    // The callback tells BoundContent whether a widget on this page carries the publisher's path,
    // by comparing the paths of the current object names.
    const QJsonValue result = value_kinds::BoundContent(m_dataModel, iface, member.toObject(), [&](const QString& path) {
        const QString publisherPath = iface + QLatin1Char('.') + path;
        return std::any_of(descendants.begin(), descendants.end(),
                           [&](const QWidget* widget) { return binding::PathOfObjectName(widget->objectName()) == publisherPath; });
    });
    qCDebug(lcFrameworkBinding).noquote() << "---> [Init] Final value oject <--- " << result;
    return result;
}

int CAutoBindingDataModelDockWidget::GetGroupType(QString memberPath)
{
    // The type belongs to the group and not the member: for
    // "cmdIf.response.group1.memberProperty.slope" it is read from
    // "cmdIf.response.group1.groupType". A path without memberProperty, or a group without a
    // numeric type, gives 0, which InitWidget logs as not supported.
    const int at = memberPath.indexOf(QLatin1String("memberProperty"));
    if (at < 0)
        return 0;
    return GetJsonValueByPath(m_dataModel, memberPath.left(at) + QStringLiteral("groupType")).toInt();
}

QString CAutoBindingDataModelDockWidget::AddInterfacePrefix(QString relativePath)
{
    // The leading :: reaches the free function; without it the name would mean this method. The
    // flag is passed negated.
    return ::AddInterfacePrefix(relativePath, !m_isKeepCurrentValue);
}

void CAutoBindingDataModelDockWidget::CheckDateModelIntegrity(QJsonObject model)
{
    // The verdict and its messages are read before modelIntegrity is removed below.
    const QJsonValue integrity = GetJsonValueByPath(model, QStringLiteral("modelIntegrity.integrity"));
    const QJsonArray messages = GetJsonValueByPath(model, QStringLiteral("modelIntegrity.messageList")).toArray();
    const QJsonValue emptyModel = GetJsonValueByPath(model, QStringLiteral("emptyModel"));
    if (!IsJsonPathMissing(model, QStringLiteral("modelIntegrity"))) {
        qCDebug(lcFrameworkBinding).noquote() << "Check finish: find defined the modelIntegrity: remove it to avoid unexpected failed!";
        model.remove(QStringLiteral("modelIntegrity"));
        // Removed from the member as well as the copy, because the error branches return before
        // the copy is stored, and GetDataModelText would otherwise give the verdict out with the
        // page's data.
        m_dataModel.remove(QStringLiteral("modelIntegrity"));
    }
    qCDebug(lcFrameworkBinding).noquote() << "CheckDateModelIntegrity ----- " << integrity << " " << messages;

    const bool hasIntegrity = IsValidJsonValue(integrity);
    const bool isEmptyModel = IsValidJsonValue(emptyModel);
    // A true integrity together with emptyModel means there is nothing to update. A false one, or
    // emptyModel without any integrity, is an error of the page. Anything else, including a model
    // with neither key, is accepted.
    if (hasIntegrity && integrity.toBool() && isEmptyModel) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Error"),
                            QStringLiteral("This is empty data to update."), QString(), QString(), -1);
        return;
    }
    if ((hasIntegrity && !integrity.toBool()) || (!hasIntegrity && isEmptyModel)) {
        QString messageText;
        // With emptyModel alone there are no messages to list, so the box shows only its main
        // text.
        if (hasIntegrity) {
            for (const QJsonValue& message : messages)
                messageText += message.toString() + QLatin1Char('\n');
        }
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Error"),
                            QStringLiteral("There are some error in this page:  ") + windowTitle() + QLatin1Char('\n'),
                            messageText, QString(), -1);
        return;
    }
    qCDebug(lcFrameworkBinding).noquote() << "CheckDateModelIntegrity -- Update DataMode -- ";
    // Reached only by an accepted model; after either message m_dataModel keeps its content, apart
    // from modelIntegrity.
    m_dataModel = model;
}

std::string CAutoBindingDataModelDockWidget::GetDataModelText()
{
    return ToCompactModelText(m_dataModel);
}

QSize CAutoBindingDataModelDockWidget::GetTableWidgetSize(QTableWidget* table)
{
    return binding::TableSizeShowingAll(table);
}

QSize CAutoBindingDataModelDockWidget::GetTableWidgetScrollSize(QTableWidget* table)
{
    // The defaults count the first 15 columns at full width: 20 columns of 60 pixels give 900,
    // plus the vertical header and 2.
    return binding::TableSizeScrolling(table);
}
