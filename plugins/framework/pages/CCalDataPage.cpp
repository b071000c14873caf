#include "framework/pages/CCalDataPage.h"

#include "framework/check/ModelVocabulary.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/model/FrameworkLogging.h"
#include "framework/model/JsonModelPath.h"
#include "framework/plugin/HostConnection.h"
#include "items/common/CCalItemConventions.h"

#include <algorithm>
#include <functional>

#include <QApplication>
#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QFocusEvent>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalBlocker>

CCalDataPage::CCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                           std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                           CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons)
    : CRadioBenchPage(parent, title, pageName, std::move(controller), content), m_family(std::move(family))
{
    // The exchanges a host or a script finds by kind ("Read=m_btnUpload"): button names differ
    // between the plug-ins.
    QStringList exchangeButtons;
    for (const SButton& button : buttons) {
        auto* exchange = new CCalDataExchangeOperation(this, button.operation, button.texts, m_family);
        exchange->SetNoFileHandler([this, button] { HandleNoFileChosen(button.operation, button.texts); });
        // Told here, not in HandleAnswer, which a page may take over.
        if (button.operation == EOperation::Read || button.operation == EOperation::Import)
            connect(exchange, &CPageOperation::Signal_Answered, this, [this](SEachItemOperationResult result) {
                if (result.m_resultCode != EQuilAppStatusCode_Success)
                    return;
                m_hasRead = true;
                m_filledOnConnection = HostConnectionSerial();
            });
        exchangeButtons << CCalDataExchangeOperation::KindName(button.operation) + QLatin1Char('=') +
                               button.texts.buttonName;
    }
    setProperty("exchangeButtons", exchangeButtons);
    for (QComboBox* selector : m_content->findChildren<QComboBox*>()) {
        if (!IsSelector(selector))
            continue;
        selector->installEventFilter(this);
        // Connected before binding connects the lists and limits that follow the selector, so
        // this hears of a change first.
        connect(selector, &QComboBox::currentTextChanged, this, [this, selector] { PackageBeforeSelectionMoves(selector); });
    }
    m_content->installEventFilter(this);
    // A page a person brings to the front is where the next selection change comes: packaged
    // now, the change's own requests write only what the change changed.
    connect(this, &QDockWidget::visibilityChanged, this, [this](bool isVisible) {
        if (isVisible && m_isBound && m_isDataModelReady && !m_isExchanging && !m_isBusy)
            PackageMemberValue();
    });
    // Binding fills the selectors: only later changes are a person's choice.
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, [this] {
        m_isBound = m_isDataModelReady;
        // A selection is exchanged once the change has reached the lists and limits that follow
        // it: binding connected those first, so this slot hears of a change after them.
        for (QComboBox* selector : m_content->findChildren<QComboBox*>()) {
            if (IsSelector(selector))
                connect(selector, &QComboBox::currentTextChanged, this, &CCalDataPage::ExchangeSelection,
                        Qt::UniqueConnection);
        }
        SettleSelectors();
        // A page whose settle waits for a selector that stays hidden opens as binding left it.
        if (m_isSettlePending)
            KeepOpeningValues();
    });
}

CCalDataPage::~CCalDataPage() = default;

namespace {

QEvent::Type AfterPaintEvent()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// Tells of a person's input anywhere in the program before it is delivered.
class CInputWatch : public QObject {
public:
    CInputWatch(QObject* parent, std::function<void()> before) : QObject(parent), m_before(std::move(before)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
            case QEvent::KeyPress:
            case QEvent::ShortcutOverride:
            case QEvent::Shortcut:
            case QEvent::Wheel:
            case QEvent::FocusIn:
            case QEvent::InputMethod:
            case QEvent::TouchBegin:
            case QEvent::Drop:
                m_before();
                break;
            default:
                break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_before;
};

// `model`'s part with every value ("defaultValue") that `opening` holds at the same place
// replaced by it: the values a page opened with, under another selection's lists and limits.
QJsonObject WithOpeningValues(QJsonObject model, const QJsonObject& opening)
{
    for (auto it = model.begin(); it != model.end(); ++it) {
        const QJsonValue own = opening.value(it.key());
        if (own.isUndefined())
            continue;
        if (it.key() == QLatin1String("defaultValue"))
            it.value() = own;
        else if (it.value().isObject() && own.isObject())
            it.value() = WithOpeningValues(it.value().toObject(), own.toObject());
    }
    return model;
}

// The data part of the page's `request` with each value the page packaged as the member's value
// ("defaultValue"): what the page showed as it was packaged. A model's own value may be one no
// box shows (a list's "" shows its first entry).
QJsonObject ShownData(const std::string& request)
{
    QJsonObject data = GetJsonValueByPathConst(ModelObjectOfText(request), QStringLiteral("calDataIf.data")).toObject();
    for (auto group = data.begin(); group != data.end(); ++group) {
        QJsonObject part = group.value().toObject();
        const QJsonObject shown = part.value(QStringLiteral("memberValue")).toObject();
        QJsonObject properties = part.value(QStringLiteral("memberProperty")).toObject();
        for (auto value = shown.begin(); value != shown.end(); ++value) {
            QJsonObject property = properties.value(value.key()).toObject();
            QJsonObject trait = property.value(QStringLiteral("trait")).toObject();
            // A row the page does not read back (a label row) packages no values.
            const bool isRowUnread = value.value().isArray() && value.value().toArray().isEmpty();
            if (trait.isEmpty() || isRowUnread)
                continue;
            trait.insert(QStringLiteral("defaultValue"), value.value());
            property.insert(QStringLiteral("trait"), trait);
            properties.insert(value.key(), property);
        }
        part.insert(QStringLiteral("memberProperty"), properties);
        group.value() = part;
    }
    return data;
}

// The selection a page's request names: its selection part, as text.
QByteArray SelectionOf(const std::string& request)
{
    const QJsonObject page = QJsonDocument::fromJson(QByteArray::fromStdString(request)).object();
    return QJsonDocument(GetJsonValueByPathConst(page, QStringLiteral("calDataIf.config")).toObject())
        .toJson(QJsonDocument::Compact);
}

}  // namespace

bool CCalDataPage::IsSelector(const QWidget* widget)
{
    return binding::IsSelectorName(widget->objectName(), widget->property("calDataSelector").toBool());
}

QList<CCalDataPage::SButton> CCalDataPage::TargetAndFileButtons(const QString& writeSubject)
{
    using E = CCalDataPage::EOperation;
    CRadioBenchPage::SOperation exportFile = CRadioBenchPage::Operation(
        QStringLiteral("m_btnSave"), QStringLiteral("Export"), QStringLiteral("Export data to file"));
    exportFile.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    return {
        {E::Import, CRadioBenchPage::Operation(QStringLiteral("m_btnLoad"), QStringLiteral("Import"),
                                               QStringLiteral("Import data from file"))},
        {E::Export, exportFile},
        {E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUpload"), QStringLiteral("Read"),
                                             QStringLiteral("Read data from target"))},
        {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownload"), QStringLiteral("Write"), writeSubject)},
    };
}

QList<CCalDataPage::SButton> CCalDataPage::ExchangeButtons(const QString& read, const QString& write,
                                                           const QString& import, const QString& exportSubject)
{
    QList<SButton> buttons = {
        {EOperation::Read, Operation(QStringLiteral("m_btnUploadFromFlash"), QStringLiteral("Read"), read)},
        {EOperation::Write, Operation(QStringLiteral("m_btnDownloadToFlash"), QStringLiteral("Write"), write)},
        {EOperation::Import, Operation(QStringLiteral("m_btnLoadFromFile"), QStringLiteral("Import"), import)},
        {EOperation::Export, Operation(QStringLiteral("m_btnSaveToFile"), QStringLiteral("Export"), exportSubject)}};
    buttons[3].texts.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    return buttons;
}

void CCalDataPage::SettleSelectors()
{
    // Binding fills each dependent list from its publishers' model defaults; where a default is
    // not among the publisher's own entries the list would belong to no shown selection (a path
    // list left empty, routes of another band). Each selector publishes what it shows, in form
    // order, as if chosen; the item is not asked, the page shows the model's values still.
    if (!m_isBound)
        return;
    // A page bound behind another tab, or while the window keeps it disabled, settles when its
    // selectors are shown and enabled: relevance follows only selectors a person can use.
    const QList<QComboBox*> selectors = m_content->findChildren<QComboBox*>();
    m_isSettlePending = !m_content->isEnabled() ||
                        std::any_of(selectors.begin(), selectors.end(), [this](QComboBox* selector) {
                            return IsSelector(selector) && IsSettleAwaiting(selector);
                        });
    if (m_isSettlePending)
        return;
    m_isExchanging = true;
    for (QComboBox* selector : selectors) {
        if (IsSelector(selector) && selector->count() > 0)
            emit selector->currentTextChanged(selector->currentText());
    }
    m_isExchanging = false;
    KeepOpeningValues();
}

void CCalDataPage::KeepOpeningValues()
{
    // The page as a person first sees it, which a move before any Read shows again: once the
    // display rules that follow binding (a label mirroring its member) have run too. Packaged
    // for that alone, the model is left as it was: the page's own requests package it as before.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QJsonObject model = DataModel();
            m_openingData = ShownData(BuildRequest());
            SetDataModel(model);
        },
        Qt::QueuedConnection);
}

bool CCalDataPage::eventFilter(QObject* watched, QEvent* event)
{
    // The form or a selector shown, or the form enabled: a pending settle can run.
    if ((event->type() == QEvent::Show || event->type() == QEvent::EnabledChange) && m_isBound &&
        m_isSettlePending && (watched == m_content || qobject_cast<QComboBox*>(watched))) {
        m_isSettlePending = false;
        QMetaObject::invokeMethod(this, &CCalDataPage::SettleSelectors, Qt::QueuedConnection);
    }
    auto* selector = qobject_cast<QComboBox*>(watched);
    if (selector == nullptr || !IsSelector(selector))
        return CRadioBenchPage::eventFilter(watched, event);
    // Before binding (and for good when the core served no model) a selector's list is not the
    // model's: nothing reaches it.
    if (!m_isBound)
        return true;
    // Every way a person starts to change a selection comes here first.
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (m_isDataModelReady && !m_isExchanging && !m_isBusy) {
                // A click gives the focus and then delivers its press, nothing between them: what
                // the focus packaged is what the press would.
                const bool isPressAfterItsFocus = event->type() == QEvent::MouseButtonPress && m_isPackageFresh;
                m_isPackageFresh = false;
                if (!isPressAfterItsFocus)
                    m_lastPackage = BuildRequest();
                if (event->type() == QEvent::FocusIn &&
                    static_cast<QFocusEvent*>(event)->reason() == Qt::MouseFocusReason) {
                    m_isPackageFresh = true;
                    QMetaObject::invokeMethod(this, [this] { m_isPackageFresh = false; }, Qt::QueuedConnection);
                }
            }
            break;
        default:
            break;
    }
    return CRadioBenchPage::eventFilter(watched, event);
}

void CCalDataPage::ExchangeSelection()
{
    PackageAnswerNow();
    auto* selector = qobject_cast<QComboBox*>(sender());
    const QString text = selector != nullptr ? selector->currentText() : QString();
    // Binding, the page's own result display (which clears the ready state) and a list being
    // refilled (no current text) are no person's choice.
    if (!m_isBound || !m_isDataModelReady || m_isExchanging || m_isBusy || text.isEmpty())
        return;
    // A list a choice refilled is part of that choice: the change is exchanged once, when every
    // list and limit that follows it holds what goes with it, so the new selection's values are
    // shown by the limits a Read of it would show them by.
    if (IsRelevanceUnderway()) {
        if (selector != nullptr && !m_followers.contains(selector))
            m_followers.append(selector);
        return;
    }
    ExchangeChange(selector, text);
}

void CCalDataPage::HandleRelevanceDone(QWidget* publisher)
{
    // A selector's own exchange follows its relevance; a change that came from another member
    // is exchanged here.
    auto* combo = qobject_cast<QComboBox*>(publisher);
    if (m_followers.isEmpty() || (combo != nullptr && IsSelector(combo)))
        return;
    QPointer<QComboBox> last = m_followers.last();
    m_followers.removeLast();
    if (!last.isNull() && m_isBound && m_isDataModelReady && !m_isExchanging && !m_isBusy &&
        !last->currentText().isEmpty())
        ExchangeChange(last.data(), last->currentText());
}

void CCalDataPage::ExchangeChange(QComboBox* selector, const QString& text)
{
    PackageAnswerNow();
    m_isPackageFresh = false;
    qCDebug(lcFrameworkShell).noquote() << "============" << (selector ? selector->objectName() : QString()) << "change"
                                        << text;
    const QList<QPointer<QComboBox>> followers = m_followers;
    m_followers.clear();
    // The lists the change refilled hear of it after the exchange, before the selector that made it.
    const auto tellFollowers = [this, &followers, selector] {
        for (const QPointer<QComboBox>& follower : followers)
            if (!follower.isNull() && follower.data() != selector)
                HandleSelectionChanged(follower.data(), follower->currentText());
    };
    // A list refilled with the selection it had (a band change refills a list once for each list
    // it follows) asks for the very values the page handed back last and shows: the item would
    // store them and give them back unchanged. The page keeps what it shows.
    const std::string request = BuildRequest();
    if (request == m_lastPackage) {
        qCDebug(lcFrameworkShell).noquote() << "============ same selection and values: nothing to exchange";
        tellFollowers();
        HandleSelectionChanged(selector, text);
        return;
    }
    m_isExchanging = true;
    emit Signal_PluginIsBusy(true);
    const std::string handed = m_lastPackage;
    if (!handed.empty()) {
        m_controller->SetCalData(m_family, handed);
        m_handedSelections.insert(SelectionOf(handed));
    }
    const std::string model = m_controller->GetCalData(m_family, request);
    if (!model.empty()) {
        // Nothing read yet: the item holds no values of the new selection to show, only those the
        // page handed it before. Elsewhere the page shows the values it opened with. None of them
        // is kept as read.
        QJsonObject shown = ExchangedAnswer(handed, request, ModelObjectOfText(model));
        if (m_hasRead || m_family.holdsValuesUnread) {
            UpdateWidget(shown);
        } else {
            if (!m_handedSelections.contains(SelectionOf(request))) {
                QJsonObject part = shown.value(QStringLiteral("calDataIf")).toObject();
                part.insert(QStringLiteral("data"),
                            WithOpeningValues(part.value(QStringLiteral("data")).toObject(), OpeningData()));
                shown.insert(QStringLiteral("calDataIf"), part);
            }
            UpdateUnreadWidget(shown);
        }
    }
    // A further change without a new focus (the keyboard, the wheel) hands back these values.
    m_lastPackage = BuildRequest();
    m_itemPackage = m_lastPackage;
    ++m_exchanges;
    emit Signal_PluginIsBusy(false);
    m_isExchanging = false;
    tellFollowers();
    HandleSelectionChanged(selector, text);
}

QJsonObject CCalDataPage::OpeningData() const
{
    return m_openingData.isEmpty()
               ? GetJsonValueByPathConst(DataModel(), QStringLiteral("calDataIf.data")).toObject()
               : m_openingData;
}

void CCalDataPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    PackageAnswerNow();
    const auto* exchange = qobject_cast<const CCalDataExchangeOperation*>(&operation);
    const bool fills = exchange != nullptr && m_isBound &&
                       (exchange->Kind() == EOperation::Read || exchange->Kind() == EOperation::Import);
    // Every exchange leaves the item holding the page's values: a Read and an Import filled the
    // page from it, a Write and an Export put the page's values into it first.
    const bool holds = exchange != nullptr && m_isBound && result.m_resultCode == EQuilAppStatusCode_Success;
    m_isPackageFresh = false;
    if (fills) {
        // A fill's package is window work the fill's own turn need not carry: its cells are
        // shown first.
        m_isLastPackagePending = true;
        m_isItemPackagePending = holds;
        m_fillSelection.clear();
        for (QComboBox* selector : m_content->findChildren<QComboBox*>())
            if (IsSelector(selector))
                m_fillSelection.append({selector, selector->currentText()});
        if (m_answerPackage == nullptr) {
            m_answerPackage = new QTimer(this);
            m_answerPackage->setSingleShot(true);
            m_answerPackage->setInterval(0);
            connect(m_answerPackage, &QTimer::timeout, this, &CCalDataPage::PackageAnswerNow);
            m_inputBeforePackage = new CInputWatch(this, [this] { PackageAnswerNow(); });
        }
        qApp->installEventFilter(m_inputBeforePackage);
        // Behind the window's paint of the fill (posted at a lower priority than its update
        // request), and then on a turn of its own once the window is idle.
        QCoreApplication::postEvent(this, new QEvent(AfterPaintEvent()), Qt::LowEventPriority - 1);
    } else if (holds) {
        m_itemPackage = BuildRequest();
    }
    CRadioBenchPage::HandleAnswer(operation, result);
    if (fills)
        SettleLayouts();
}

void CCalDataPage::SettleLayouts()
{
    // A fill that resized tables asks their group boxes for a new layout, which asks the content
    // above for one, and so on up: Qt serves a request posted while it serves others on a later
    // pass, so each level of nested layouts would wait a pass of its own, and the window's paint
    // of the fill (posted behind them) came between, showed the page laid out for the old sizes,
    // and was done again. Each pass here serves the requests the pass before made, one level a
    // pass, before the paint.
    constexpr int kLayoutLevels = 16;
    for (int level = 0; level < kLayoutLevels; ++level)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

void CCalDataPage::customEvent(QEvent* event)
{
    if (event->type() == AfterPaintEvent() && (m_isLastPackagePending || m_isItemPackagePending))
        m_answerPackage->start();
    CRadioBenchPage::customEvent(event);
}

void CCalDataPage::PackageAnswerNow()
{
    if (!m_isLastPackagePending && !m_isItemPackagePending)
        return;
    m_answerPackage->stop();
    qApp->removeEventFilter(m_inputBeforePackage);
    // Cleared first: packaging may send events of its own.
    const bool last = m_isLastPackagePending;
    const bool item = m_isItemPackagePending;
    m_isLastPackagePending = false;
    m_isItemPackagePending = false;
    // The page's values are packaged once for both.
    const std::string package = BuildRequest();
    if (last)
        m_lastPackage = package;
    if (item)
        m_itemPackage = package;
}

void CCalDataPage::PackageBeforeSelectionMoves(QComboBox* selector)
{
    if (!m_isLastPackagePending && !m_isItemPackagePending)
        return;
    int filled = -1;
    for (const auto& shown : m_fillSelection)
        if (shown.first == selector)
            filled = selector->findText(shown.second);
    const int now = selector->currentIndex();
    if (filled < 0 || filled == now) {
        PackageAnswerNow();
        return;
    }
    // Only this selector has moved yet: put back for the packaging, unheard.
    {
        const QSignalBlocker unheard(selector);
        selector->setCurrentIndex(filled);
    }
    PackageAnswerNow();
    const QSignalBlocker unheard(selector);
    selector->setCurrentIndex(now);
}

bool CCalDataPage::KeepsRecordValues()
{
    return m_family.setData && m_family.getData;
}

QJsonObject CCalDataPage::KeptValues()
{
    PackageAnswerNow();
    if (!m_isBound || !m_isDataModelReady || m_isExchanging || m_isBusy || !KeepsRecordValues())
        return QJsonObject();
    // The item takes back what it held: a text the page shows of a held word stands for that
    // word only while the item holds it. Values the Write would refuse stay as typed, to be
    // refused.
    const std::string kept = m_controller->StoreCalData(m_family, BuildRequest(), m_itemPackage);
    return kept.empty() ? QJsonObject() : ModelObjectOfText(kept);
}

QJsonObject CCalDataPage::ExchangedAnswer(const std::string& handed, const std::string& request, QJsonObject answer)
{
    Q_UNUSED(handed)
    Q_UNUSED(request)
    return answer;
}

void CCalDataPage::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    Q_UNUSED(selector)
    Q_UNUSED(text)
}

bool CCalDataPage::IsSettleAwaiting(const QComboBox* selector) const
{
    return !selector->isVisible();
}

bool CCalDataPage::HoldsHandsetData() const
{
    // An item that holds values of every selection from its start is no handset's.
    return m_family.holdsValuesUnread || m_filledOnConnection == HostConnectionSerial();
}

SEachItemOperationResult CCalDataPage::NoHandsetDataRefusal() const
{
    SEachItemOperationResult refusal;
    refusal.m_itemName = m_family.name;
    // As an item that has not been read refuses it; where the page has no Import, the Read alone
    // is named.
    refusal.m_resultCode = EQuilAppStatusCode_General_NotExecuted;
    refusal.m_message = QString::fromUtf8(Exchange(EOperation::Import) != nullptr
                                              ? CCalItemConventions::kDataNotValidMessage
                                              : CCalItemConventions::kDataNotValidUploadFirstMessage);
    return refusal;
}

CCalDataExchangeOperation* CCalDataPage::Exchange(EOperation operation) const
{
    for (CPageOperation* held : Operations())
        if (auto* exchange = qobject_cast<CCalDataExchangeOperation*>(held))
            if (exchange->Kind() == operation)
                return exchange;
    return nullptr;
}

void CCalDataPage::Run(EOperation operation)
{
    PackageAnswerNow();
    if (CCalDataExchangeOperation* exchange = Exchange(operation))
        exchange->Trigger();
}

void CCalDataPage::HandleNoFileChosen(EOperation operation, const SOperation& texts)
{
    Q_UNUSED(operation)
    if (!texts.cancelTitle.isEmpty())
        ShowNoFileWarning(texts.cancelTitle);
}

void CCalDataPage::ShowNoFileWarning(const QString& title)
{
    m_msgBox.ShowMsgBox(EMessageBoxType_Warning, title, QStringLiteral("Please choose the Cal/Ini file..."),
                                QString(), QString(), -1);
}
