#include "framework/shell/CRadioBenchForm.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/binding/CMessageBoxMan.h"
#include "framework/gui/WindowSize.h"
#include "framework/shell/CRadioBenchCore.h"

#include "framework/pages/CRadioBenchPage.h"

#include <QCloseEvent>
#include <QDebug>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFont>
#include <QHideEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShowEvent>
#include <QStatusBar>
#include <QTimer>

CRadioBenchForm::CRadioBenchForm(std::unique_ptr<CRadioBenchCore> controller, const SFormLook& look, QWidget* parent)
    : CAutoBindingDataModelForm(parent), m_controller(std::move(controller)), m_statusBar(new QStatusBar(this))
{
    if (objectName().isEmpty())
        setObjectName(look.objectName);
    windowsize::ResizeWithinScreen(this, look.size);
    QFont font = this->font();
    font.setFamily(QStringLiteral("Arial"));
    setFont(font);
    auto* menuBar = new QMenuBar(this);
    menuBar->setGeometry(0, 0, look.size.width(), 21);
    menuBar->addMenu(new QMenu(look.menuTitle, menuBar));
    setMenuBar(menuBar);
    setStatusBar(m_statusBar);
    setWindowTitle(look.windowTitle);
    // No central widget: the pages fill the window.
    delete takeCentralWidget();
    m_isInitStarted = false;
    m_allInitPageCount = 0;
    m_currentInitPageCount = 0;
}

CRadioBenchForm::~CRadioBenchForm()
{
    // The pages (and their controllers) go before the window's own controller.
    RemoveAllPages();
}

QString CRadioBenchForm::StatusText() const
{
    return m_statusBar->currentMessage();
}

void CRadioBenchForm::showEvent(QShowEvent* event)
{
    CAutoBindingDataModelForm::showEvent(event);
    qCDebug(lcFrameworkShell).noquote() << "CRadioBenchForm::showEvent";
    emit Signal_PluginIsActivated(true);
    if (InitsPagesOnShow())
        StartPageInit();
}

bool CRadioBenchForm::IsAnyPageTestUnderway() const
{
    for (CAutoBindingDataModelDockWidget* page : Pages())
        if (auto* benchPage = qobject_cast<CRadioBenchPage*>(page); benchPage && benchPage->IsTestUnderway())
            return true;
    return false;
}

void CRadioBenchForm::closeEvent(QCloseEvent* event)
{
    CAutoBindingDataModelForm::closeEvent(event);
    for (CAutoBindingDataModelDockWidget* page : Pages())
        if (auto* benchPage = qobject_cast<CRadioBenchPage*>(page))
            benchPage->MarkClosing();
    StopAllPageTests();
    if (!IsAnyPageTestUnderway())
        return;
    // The answers come queued from the core's workers; a stop a page sends once its start has
    // answered counts from that answer on, so the wait never sees a gap between the two.
    QEventLoop loop;
    QElapsedTimer clock;
    clock.start();
    QTimer check;
    connect(&check, &QTimer::timeout, &loop, [&] {
        if (!IsAnyPageTestUnderway() || clock.elapsed() > m_pageStopTimeoutMs)
            loop.quit();
    });
    check.start(5);
    loop.exec();
    if (IsAnyPageTestUnderway())
        qCWarning(lcFrameworkShell).noquote() << windowTitle() << "closes with a page test still underway after"
                                              << m_pageStopTimeoutMs << "ms.";
}

void CRadioBenchForm::StartPageInit()
{
    if (m_isInitStarted)
        return;
    setEnabled(false);
    Slot_UpdateStatusbar(QStringLiteral("Please to wait the init flow..."));
    qCDebug(lcFrameworkShell).noquote() << "CRadioBenchForm::showEvent start";
    connect(m_controller.get(), &CRadioBenchCore::Signal_GetInitPageListDone, this,
            &CRadioBenchForm::Slot_GetInitPageListDone, Qt::UniqueConnection);
    connect(m_controller.get(), &CRadioBenchCore::Signal_GetInitPageListFailed, this,
            &CRadioBenchForm::Slot_GetInitPageListFailed, Qt::UniqueConnection);
    m_controller->GetInitPageListStart();
    m_isInitStarted = true;
}

void CRadioBenchForm::hideEvent(QHideEvent* event)
{
    CAutoBindingDataModelForm::hideEvent(event);
    emit Signal_PluginIsActivated(false);
}

bool CRadioBenchForm::IsSupport(QString& reason)
{
    const SRatSupportStatus status = m_controller->GetRatSupportStatus();
    if (status.m_status == ERatSupportStatus_Supported) {
        reason.clear();
        return true;
    }
    reason = status.m_reason;
    return false;
}

void CRadioBenchForm::Reset()
{
    if (DeferResetDuringInit())
        return;
    // A page list still on its way belongs to the target before the reset.
    StopWaitingForPageList();
    m_controller->TriggerResetAction();
    RemoveAllPages();
    m_isInitStarted = false;
    setEnabled(true);
}

void CRadioBenchForm::StopWaitingForPageList()
{
    disconnect(m_controller.get(), &CRadioBenchCore::Signal_GetInitPageListDone, this,
               &CRadioBenchForm::Slot_GetInitPageListDone);
    disconnect(m_controller.get(), &CRadioBenchCore::Signal_GetInitPageListFailed, this,
               &CRadioBenchForm::Slot_GetInitPageListFailed);
}

void CRadioBenchForm::Slot_GetInitPageListDone(QStringList pageList)
{
    StopWaitingForPageList();
    // A list that was already queued when a reset came, or a second one during the flow.
    if (!m_isInitStarted || IsInitRunning())
        return;
    InitPage(m_notInBuildLog != nullptr ? PagesInBuild(pageList) : pageList);
}

void CRadioBenchForm::Slot_GetInitPageListFailed(QString reason)
{
    StopWaitingForPageList();
    if (!m_isInitStarted || IsInitRunning())
        return;
    // No pages of a guessed generation: the window says why it has none, and a reset asks again.
    setEnabled(true);
    Slot_UpdateStatusbar(QStringLiteral("Init failed: ") + reason);
    CMessageBoxMan box;
    box.ShowMsgBox(EMessageBoxType_Error, windowTitle(), QStringLiteral("The pages of this handset cannot be told."),
                   reason, QString(), -1);
}

QStringList CRadioBenchForm::PagesInBuild(const QStringList& pageList) const
{
    QStringList pages;
    for (const QString& page : pageList) {
        if (IsPageRegistered(page))
            pages << page;
        else if (m_notInBuildLog != nullptr)
            qCInfo(m_notInBuildLog).noquote() << "The page" << page << "is not in this build.";
    }
    return pages;
}

void CRadioBenchForm::Slot_UpdateStatusbar(QString str)
{
    m_statusBar->showMessage(str);
}
