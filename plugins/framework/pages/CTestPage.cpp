#include "framework/pages/CTestPage.h"

#include "framework/operations/CMeasureOperation.h"
#include "framework/shell/CRadioBenchCore.h"

#include <QAbstractButton>
#include <QPushButton>

CTestPage::CTestPage(QWidget* parent, const QString& title, const QString& pageName,
                     std::unique_ptr<CRadioBenchCore> controller, QWidget* content, const SOperation& start,
                     bool stopOnTabChange)
    : CRadioBenchPage(parent, title, pageName, std::move(controller), content),
      m_start(start),
      m_isStopOnTabChange(stopOnTabChange)
{
    // The answer comes through the page's own test completion (HandleTestDone), which pages of
    // this kind take over.
    CMeasureOperation::SDeclaration test;
    test.texts = m_start;
    m_startOperation = new CMeasureOperation(this, test);
    m_startOperation->SetDialogBeforeStatus(true);
    m_startOperation->SetRequest([this](const CPageOperation::Done&) {
        m_isTestRunning = true;
        m_controller->TestStart(m_pageName, BuildRequest());
    });
    // A measurement runs to its end, but a closing window stops it (a tab change only where the
    // page says so): its Start is named for the host's list-pages, in the property
    // `measureButtons`.
    if (!m_start.buttonName.isEmpty() && m_content->findChild<QAbstractButton*>(m_start.buttonName))
        setProperty("measureButtons", QStringList{QStringLiteral("Start=") + m_start.buttonName});
    if (QPushButton* button = FindButton(QStringLiteral("btnStop")))
        connect(button, &QPushButton::clicked, this, [this] { m_controller->TestStop(); });
    connect(m_controller.get(), &CRadioBenchCore::Signal_TestDone, this,
            [this](SEachItemOperationResult result, std::string model) {
                m_isTestRunning = false;
                m_startOperation->EndRun();
                HandleTestDone(result, model);
            });
}

CTestPage::~CTestPage() = default;

void CTestPage::StopTest()
{
    if ((m_isStopOnTabChange || IsClosing()) && m_isTestRunning)
        m_controller->TestStop();
}

void CTestPage::HandleTestDone(const SEachItemOperationResult& result, const std::string& model)
{
    m_startOperation->Finish(result, model);
}
