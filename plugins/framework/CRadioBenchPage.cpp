#include "framework/CRadioBenchPage.h"
#include "framework/FrameworkLogging.h"

#include "framework/CRadioBenchCore.h"

#include <QDebug>
#include <QJsonDocument>
#include <QPushButton>

CRadioBenchPage::CRadioBenchPage(QWidget* parent, const QString& title, const QString& pageName,
                                 std::unique_ptr<CRadioBenchCore> controller, QWidget* content)
    : CAutoBindingDataModelDockWidget(parent),
      m_controller(std::move(controller)),
      m_content(content),
      m_pageName(pageName)
{
    setWindowTitle(title);
    setObjectName(pageName);
    m_content->setParent(this);
    setWidget(m_content);
    connect(m_controller.get(), &CRadioBenchCore::Signal_GetDataModelDone, this,
            [this](QString answeredPage, std::string model) {
                if (answeredPage == m_pageName)
                    Slot_GetDataModelDone(model);
            });
}

CRadioBenchPage::~CRadioBenchPage() = default;

CRadioBenchPage::SOperation CRadioBenchPage::Operation(const QString& buttonName, const QString& name,
                                                       const QString& subject)
{
    SOperation operation;
    operation.buttonName = buttonName;
    operation.name = name;
    operation.doneText = subject + QStringLiteral(" successfully.");
    operation.failedText = subject + QStringLiteral(" failed.");
    return operation;
}

void CRadioBenchPage::RequestDataModel()
{
    m_controller->GetDataModelStart(m_pageName);
}

void CRadioBenchPage::DisableControls()
{
    m_content->setEnabled(false);
}

void CRadioBenchPage::EnableControls()
{
    m_content->setEnabled(true);
}

void CRadioBenchPage::Slot_TriggerStopTest()
{
    ++m_stopRequests;
    StopTest();
}

QPushButton* CRadioBenchPage::FindButton(const QString& objectName) const
{
    auto* button = m_content->findChild<QPushButton*>(objectName);
    if (!button)
        qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_pageName << "has no button" << objectName << "<---";
    return button;
}

void CRadioBenchPage::SetBusy(bool busy)
{
    m_isBusy = busy;
    if (busy)
        DisableControls();
    else
        EnableControls();
    emit Signal_PluginIsBusy(busy);
}

std::string CRadioBenchPage::BuildRequest()
{
    return PackageMemberValue();
}

void CRadioBenchPage::ShowAnswer(const SOperation& operation, const SEachItemOperationResult& result,
                                 const std::string& model)
{
    SetBusy(false);
    if (result.m_resultCode != 0) {
        HandleAnswer(operation, result);
        ShowErrorMessageBox(result, ErrorBoxTitle(operation));
        emit Signal_UpdateStatus(operation.failedText, 0);
        return;
    }
    if (!model.empty())
        UpdateWidget(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
    HandleAnswer(operation, result);
    emit Signal_UpdateStatus(operation.doneText, 0);
}

void CRadioBenchPage::HandleAnswer(const SOperation& operation, const SEachItemOperationResult& result)
{
    Q_UNUSED(operation)
    Q_UNUSED(result)
}

QString CRadioBenchPage::ErrorBoxTitle(const SOperation& operation) const
{
    return operation.failureTitle.isEmpty() ? windowTitle() : operation.failureTitle;
}
