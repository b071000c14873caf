/*
 * Wires a page's start and stop buttons to its controller and shows the answer. The button named
 * in m_start marks the page busy, raises m_isTestRunning and sends the request; Signal_TestDone
 * lowers the flag and hands the result to HandleTestDone. StopTest reads the same flag.
 */
#include "framework/CTestPage.h"

#include "framework/CRadioBenchCore.h"

#include <QPushButton>

CTestPage::CTestPage(QWidget* parent, const QString& title, const QString& pageName,
                     std::unique_ptr<CRadioBenchCore> controller, QWidget* content, const SOperation& start,
                     bool stopOnTabChange)
    : CRadioBenchPage(parent, title, pageName, std::move(controller), content),
      m_start(start),
      m_isStopOnTabChange(stopOnTabChange)
{
    if (QPushButton* button = FindButton(m_start.buttonName)) {
        connect(button, &QPushButton::clicked, this, [this] {
            // Busy state and flag are set before TestStart, so a test that ends during the call
            // still has its flag cleared afterwards.
            SetBusy(true);
            m_isTestRunning = true;
            m_controller->TestStart(m_pageName, BuildRequest());
        });
    }
    if (QPushButton* button = FindButton(QStringLiteral("btnStop")))
        connect(button, &QPushButton::clicked, this, [this] { m_controller->TestStop(); });
    connect(m_controller.get(), &CRadioBenchCore::Signal_TestDone, this,
            [this](SEachItemOperationResult result, std::string model) {
                m_isTestRunning = false;
                HandleTestDone(result, model);
            });
}

CTestPage::~CTestPage() = default;

void CTestPage::StopTest()
{
    if (m_isStopOnTabChange && m_isTestRunning)
        m_controller->TestStop();
}

void CTestPage::HandleTestDone(const SEachItemOperationResult& result, const std::string& model)
{
    ShowAnswer(m_start, result, model);
}
