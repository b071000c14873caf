#include "framework/CRssiTestPage.h"

#include "framework/CRadioBenchCore.h"
#include "framework/FrameworkLogging.h"

#include <QAbstractButton>
#include <QDebug>
#include <QJsonDocument>
#include <QPushButton>

namespace {

CRadioBenchPage::SOperation StartOperation(const CRssiTestPage::SRssiOperation& start)
{
    CRadioBenchPage::SOperation operation;
    operation.buttonName = start.buttonName;
    operation.name = QStringLiteral("Start");
    operation.doneText = start.doneText;
    operation.failedText = start.failedText;
    return operation;
}

}  // namespace

CRssiTestPage::CRssiTestPage(QWidget* parent, const QString& title, const QString& pageName,
                             std::unique_ptr<CRadioBenchCore> controller, QWidget* content,
                             const SRssiOperation& start)
    : CTestPage(parent, title, pageName, std::move(controller), content, StartOperation(start), false),
      m_rssiStart(start)
{
    m_startButton = m_content->findChild<QAbstractButton*>(start.buttonName);
    if (m_startButton && !m_rssiStart.handlerName.isEmpty()) {
        connect(m_startButton, &QAbstractButton::clicked, this,
                [this] { qCDebug(lcFrameworkGui).noquote() << m_rssiStart.handlerName; });
    }
}

CRssiTestPage::~CRssiTestPage() = default;

void CRssiTestPage::SetGainCalculator(const SRssiOperation& operation, Calculate calculate)
{
    m_calculator = operation;
    m_calculateButton = FindButton(operation.buttonName);
    if (!m_calculateButton)
        return;
    connect(m_calculateButton, &QAbstractButton::clicked, this, [this, calculate] {
        if (!m_calculator.handlerName.isEmpty())
            qCDebug(lcFrameworkGui).noquote() << m_calculator.handlerName;
        SetBusy(true);
        calculate(BuildRequest(), [this](SEachItemOperationResult result, std::string model) {
            ShowRssiAnswer(m_calculator, result, model);
        });
    });
}

// While an operation runs both buttons are off, so one page never runs two at once.
void CRssiTestPage::DisableControls()
{
    for (QAbstractButton* button : {m_startButton, m_calculateButton})
        if (button)
            button->setEnabled(false);
}

void CRssiTestPage::EnableControls()
{
    for (QAbstractButton* button : {m_startButton, m_calculateButton})
        if (button)
            button->setEnabled(true);
}

void CRssiTestPage::HandleTestDone(const SEachItemOperationResult& result, const std::string& model)
{
    ShowRssiAnswer(m_rssiStart, result, model);
}

void CRssiTestPage::ShowRssiAnswer(const SRssiOperation& operation, const SEachItemOperationResult& result,
                                   const std::string& model)
{
    if (!operation.doneName.isEmpty())
        qCDebug(lcFrameworkGui).noquote() << operation.doneName;
    SetBusy(false);
    const bool failed = result.m_resultCode != 0;
    if (!failed || operation.showModelOnFailure) {
        // The answer is the whole page model: the next request is packaged from it.
        SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
        UpdateWidget(DataModel());
        HandleShownAnswer();
    }
    if (failed) {
        emit Signal_UpdateStatus(operation.failedText, 0);
        if (!operation.failedBoxTitle.isEmpty())
            ShowErrorMessageBox(result, operation.failedBoxTitle);
        return;
    }
    emit Signal_UpdateStatus(operation.doneText, 0);
}
