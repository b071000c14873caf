#include "framework/CSelectorCalDataPage.h"

#include "framework/FrameworkLogging.h"

#include <algorithm>

#include <QComboBox>
#include <QDebug>
#include <QEvent>
#include <QJsonDocument>

CSelectorCalDataPage::CSelectorCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                                           std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                                           CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons)
    : CCalDataPage(parent, title, pageName, std::move(controller), content, std::move(family), buttons)
{
    m_content->installEventFilter(this);
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, [this] {
        m_isBound = m_isDataModelReady;
        SettleSelectors();
    });
}

void CSelectorCalDataPage::SettleSelectors()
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
    for (QComboBox* selector : m_content->findChildren<QComboBox*>()) {
        if (IsSelector(selector) && selector->count() > 0)
            emit selector->currentTextChanged(selector->currentText());
    }
    m_isExchanging = false;
}

CSelectorCalDataPage::~CSelectorCalDataPage() = default;

bool CSelectorCalDataPage::eventFilter(QObject* watched, QEvent* event)
{
    // The form or a selector shown, or the form enabled: a pending settle can run.
    if ((event->type() == QEvent::Show || event->type() == QEvent::EnabledChange) && m_isBound &&
        m_isSettlePending && (watched == m_content || qobject_cast<QComboBox*>(watched))) {
        m_isSettlePending = false;
        QMetaObject::invokeMethod(this, &CSelectorCalDataPage::SettleSelectors, Qt::QueuedConnection);
    }
    auto* selector = qobject_cast<QComboBox*>(watched);
    if (selector == nullptr || !IsSelector(selector))
        return CRadioBenchPage::eventFilter(watched, event);
    // Before binding (and for good when the core served no model) a selector's list is not the
    // model's: nothing reaches it.
    if (!m_isBound)
        return true;
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (m_isDataModelReady && !m_isExchanging && !m_isBusy)
                m_lastPackage = BuildRequest();
            break;
        default:
            break;
    }
    return CRadioBenchPage::eventFilter(watched, event);
}

void CSelectorCalDataPage::ExchangeSelection()
{
    auto* selector = qobject_cast<QComboBox*>(sender());
    const QString text = selector != nullptr ? selector->currentText() : QString();
    // Binding, the page's own result display (which clears the ready state) and a list being
    // refilled (no current text) are no person's choice.
    if (!m_isBound || !m_isDataModelReady || m_isExchanging || m_isBusy || text.isEmpty())
        return;
    qCDebug(lcFrameworkShell).noquote() << "============" << (selector ? selector->objectName() : QString()) << "change"
                                        << text;
    m_isExchanging = true;
    emit Signal_PluginIsBusy(true);
    if (!m_lastPackage.empty())
        m_controller->SetCalData(m_family, m_lastPackage);
    const std::string model = m_controller->GetCalData(m_family, BuildRequest());
    if (!model.empty())
        UpdateWidget(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    m_lastPackage = BuildRequest();
    ++m_exchanges;
    emit Signal_PluginIsBusy(false);
    m_isExchanging = false;
    HandleSelectionChanged(selector, text);
}

void CSelectorCalDataPage::HandleNoFileChosen(EOperation operation, const SOperation& texts)
{
    Q_UNUSED(texts)
    ShowNoFileWarning(operation == EOperation::Import ? QStringLiteral("Open file") : QStringLiteral("Save file"));
}

QString CSelectorCalDataPage::ErrorBoxTitle(const SOperation& operation) const
{
    QString title = operation.failedText;
    if (title.endsWith(QLatin1Char('.')))
        title.chop(1);
    return title;
}

void CSelectorCalDataPage::HandleSelectionChanged(QComboBox* selector, const QString& text)
{
    Q_UNUSED(selector)
    Q_UNUSED(text)
}

bool CSelectorCalDataPage::IsSettleAwaiting(const QComboBox* selector) const
{
    return !selector->isVisible();
}
