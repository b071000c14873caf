#include "framework/CCalDataPage.h"

#include "framework/CMessageBoxMan.h"

#include <QComboBox>
#include <QEvent>
#include <QJsonDocument>

CCalDataPage::CCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                           std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                           CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons)
    : CRadioBenchPage(parent, title, pageName, std::move(controller), content), m_family(std::move(family))
{
    for (const SButton& button : buttons) {
        auto* exchange = new CCalDataExchangeOperation(this, button.operation, button.texts, m_family);
        exchange->SetNoFileHandler([this, button] { HandleNoFileChosen(button.operation, button.texts); });
    }
    for (QComboBox* selector : m_content->findChildren<QComboBox*>()) {
        if (!IsSelector(selector))
            continue;
        selector->installEventFilter(this);
        connect(selector, qOverload<int>(&QComboBox::currentIndexChanged), this, &CCalDataPage::ExchangeSelection);
    }
    // Binding fills the selectors: only later changes are a person's choice.
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, [this] { m_isInitDone = true; });
}

bool CCalDataPage::IsSelector(const QWidget* widget)
{
    const QString name = widget->objectName();
    return name.startsWith(QLatin1String("calDataIf_config_")) && !name.contains(QLatin1String("caption"));
}

bool CCalDataPage::eventFilter(QObject* watched, QEvent* event)
{
    // Every way a person starts to change a selection comes here first.
    switch (event->type()) {
        case QEvent::FocusIn:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::MouseButtonPress:
            if (m_isInitDone && !m_isExchanging && !m_isBusy)
                m_valuesBeforeSelection = BuildRequest();
            break;
        default:
            break;
    }
    return CRadioBenchPage::eventFilter(watched, event);
}

void CCalDataPage::ExchangeSelection()
{
    if (!m_isInitDone || m_isExchanging || m_isBusy)
        return;
    m_isExchanging = true;
    if (!m_valuesBeforeSelection.empty())
        m_controller->SetCalData(m_family, m_valuesBeforeSelection);
    const std::string model = m_controller->GetCalData(m_family, BuildRequest());
    if (!model.empty())
        UpdateWidget(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    // A further change without a new focus (the keyboard, the wheel) hands back these values.
    m_valuesBeforeSelection = BuildRequest();
    m_isExchanging = false;
}

CCalDataPage::~CCalDataPage() = default;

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
