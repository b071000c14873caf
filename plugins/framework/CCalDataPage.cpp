#include "framework/CCalDataPage.h"

#include "framework/CFileDialogMan.h"
#include "framework/CMessageBoxMan.h"

#include <QComboBox>
#include <QEvent>
#include <QJsonDocument>
#include <QPushButton>

CCalDataPage::CCalDataPage(QWidget* parent, const QString& title, const QString& pageName,
                           std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                           CRadioBenchCore::SCalDataFamily family, const QList<SButton>& buttons)
    : CRadioBenchPage(parent, title, pageName, std::move(controller), content), m_family(std::move(family))
{
    for (const SButton& button : buttons) {
        if (QPushButton* widget = FindButton(button.texts.buttonName))
            connect(widget, &QPushButton::clicked, this, [this, button] { Run(button.operation, button.texts); });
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

void CCalDataPage::Run(EOperation operation, const SOperation& texts)
{
    const auto modelAnswer = [this, texts](SEachItemOperationResult result, std::string model) {
        ShowAnswer(texts, result, model);
    };
    const auto plainAnswer = [this, texts](SEachItemOperationResult result) {
        ShowAnswer(texts, result, std::string());
    };
    QString file;
    if (operation == EOperation::Import || operation == EOperation::Export) {
        CFileDialogMan dialogs(this);
        if (operation == EOperation::Import)
            dialogs.GetOpenFileName(&file, texts.fileCaption, texts.fileFilter);
        else
            dialogs.GetSaveFileName(&file, texts.fileCaption, texts.fileFilter);
        if (file.isEmpty()) {
            HandleNoFileChosen(operation, texts);
            return;
        }
    }
    SetBusy(true);
    switch (operation) {
        case EOperation::Read:
            m_controller->UploadFromFlash(m_family, BuildRequest(), modelAnswer);
            break;
        case EOperation::Write:
            m_controller->DownloadToFlash(m_family, BuildRequest(), plainAnswer);
            break;
        case EOperation::Import:
            m_controller->LoadFromFile(m_family, file, BuildRequest(), modelAnswer);
            break;
        case EOperation::Export:
            m_controller->SaveToFile(m_family, file, BuildRequest(), plainAnswer);
            break;
    }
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
