#include "framework/pages/CRadioBenchPage.h"
#include "framework/model/FrameworkLogging.h"

#include "framework/operations/CPageOperation.h"
#include "framework/shell/CRadioBenchCore.h"
#include "framework/pages/PageDisplayRules.h"

#include <QAbstractButton>
#include <QDebug>
#include <QHideEvent>
#include <QMetaClassInfo>
#include <QPushButton>

namespace {
// The button's tool tip of its form, kept while the tool tip gives the reason it is off.
constexpr const char* kOwnToolTip = "ownToolTip";
}  // namespace

CRadioBenchPage::CRadioBenchPage(QWidget* parent, const QString& title, const QString& pageName,
                                 std::unique_ptr<CRadioBenchCore> controller, QWidget* content)
    : CAutoBindingDataModelDockWidget(parent),
      m_controller(std::move(controller)),
      m_content(content),
      m_pageName(pageName)
{
    setWindowTitle(title);
    // Scripts name a page by its name toward the core as well as by class and caption.
    setProperty("pageName", pageName);
    m_content->setParent(this);
    setWidget(m_content);
    connect(m_controller.get(), &CRadioBenchCore::Signal_GetDataModelDone, this,
            [this](QString answeredPage, std::string model) {
                if (answeredPage == m_pageName)
                    Slot_GetDataModelDone(model);
            });
    page_rules::ApplyDeclaredRules(this);
    // The page's operations are those of the handset its window opened on: once it is built,
    // each button offers only what can work there (a window's reset builds its pages anew).
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CRadioBenchPage::RenewRefusals);
}

void CRadioBenchPage::showEvent(QShowEvent* event)
{
    // A page's object name is its class name (the dock's title is the page's caption); set here,
    // where the page is its most derived class, for a page made by its window or on its own.
    NameAfterClass();
    m_isClosing = false;
    CAutoBindingDataModelDockWidget::showEvent(event);
}

void CRadioBenchPage::hideEvent(QHideEvent* event)
{
    CAutoBindingDataModelDockWidget::hideEvent(event);
    if (!event->spontaneous())
        StopTest();
}

void CRadioBenchPage::DeclareTestButtons(const QString& start, const QString& stop)
{
    QStringList buttons = property("testButtons").toStringList();
    // A page of several such tests names each once.
    for (const QString& entry : {QStringLiteral("Start=") + start, QStringLiteral("Stop=") + stop})
        if (!buttons.contains(entry) && m_content->findChild<QAbstractButton*>(entry.section(QLatin1Char('='), 1)))
            buttons << entry;
    setProperty("testButtons", buttons);
}

void CRadioBenchPage::DeclareSendButton(const QString& button)
{
    QStringList buttons = property("sendButtons").toStringList();
    const QString entry = QStringLiteral("Send=") + button;
    if (!buttons.contains(entry) && m_content->findChild<QAbstractButton*>(button))
        buttons << entry;
    setProperty("sendButtons", buttons);
}

bool CRadioBenchPage::IsTestUnderway() const
{
    if (m_controller->TestRequestsInFlight() > 0)
        return true;
    for (const CPageOperation* operation : m_operations)
        if (operation->IsUnderway())
            return true;
    return false;
}

void CRadioBenchPage::NameAfterClass()
{
    // A page whose dock has kept another name declares it: Q_CLASSINFO("objectName", "...").
    const QMetaObject* type = metaObject();
    const int kept = type->indexOfClassInfo("objectName");
    setObjectName(QString::fromLatin1(kept >= 0 ? type->classInfo(kept).value() : type->className()));
}

CRadioBenchPage::~CRadioBenchPage()
{
    // The operations go while the page is still one (they are its children otherwise).
    const QList<CPageOperation*> operations = m_operations;
    m_operations.clear();
    qDeleteAll(operations);
}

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
    if (!m_hasModel)
        return Slot_GetDataModelDone(std::string());
    m_controller->GetDataModelStart(m_pageName);
}

void CRadioBenchPage::DisableControls()
{
    m_isControlsOff = true;
    if (m_controls == EControls::Form)
        m_content->setEnabled(false);
    ApplyOperationButtons();
}

void CRadioBenchPage::EnableControls()
{
    m_isControlsOff = false;
    if (m_controls == EControls::Form)
        m_content->setEnabled(true);
    ApplyOperationButtons();
}

CPageOperation* CRadioBenchPage::Operation(const QString& name) const
{
    for (CPageOperation* operation : m_operations)
        if (operation->Name() == name)
            return operation;
    return nullptr;
}

void CRadioBenchPage::StopTest()
{
    for (CPageOperation* operation : m_operations)
        operation->Leave();
}

QAbstractButton* CRadioBenchPage::ConnectButton(const QString& objectName, std::function<void()> clicked)
{
    auto* button = m_content->findChild<QAbstractButton*>(objectName);
    if (!button) {
        qCCritical(lcFrameworkShell).noquote() << "---> [Page]" << m_pageName << "has no button" << objectName << "<---";
        return nullptr;
    }
    connect(button, &QAbstractButton::clicked, this, [clicked] { clicked(); });
    m_ownButtons << button;
    return button;
}

void CRadioBenchPage::RenewRefusals()
{
    m_refusals.clear();
    for (const CPageOperation* operation : m_operations) {
        const QString refusal = operation->Refusal();
        if (!refusal.isEmpty())
            m_refusals.insert(operation, refusal);
    }
    ApplyOperationButtons();
}

void CRadioBenchPage::ApplyOperationButtons()
{
    const CPageOperation* holder = nullptr;
    for (const CPageOperation* operation : m_operations)
        if (operation->IsLocking())
            holder = operation;
    // A form page switches its buttons only where an operation can hold it: elsewhere the form
    // alone goes off and on, and buttons a page switches itself keep their state.
    bool governs = m_controls == EControls::Buttons;
    for (const CPageOperation* operation : m_operations)
        governs = governs || operation->CanLock();
    const bool controlsOn = !m_isControlsOff;
    for (CPageOperation* operation : m_operations)
        if (governs || operation->CanLock())
            operation->ApplyButtons(controlsOn, holder != nullptr && holder != operation);
    if (governs)
        for (QAbstractButton* button : m_ownButtons)
            button->setEnabled(controlsOn && holder == nullptr);
    if (!controlsOn)
        return;
    // A button offers only what can work on this handset: one whose operation the core refuses
    // for the target's format is off, whatever the page's state, and says why in its tool tip.
    // A later handset that takes the operation gets the button back as the rule above left it.
    for (CPageOperation* operation : m_operations) {
        const QString refusal = m_refusals.value(operation);
        for (QAbstractButton* button : operation->Buttons()) {
            const QString was = button->property(kOffReason).toString();
            if (!refusal.isEmpty())
                button->setEnabled(false);
            if (refusal == was)
                continue;
            if (was.isEmpty())
                button->setProperty(kOwnToolTip, button->toolTip());
            else if (refusal.isEmpty() && !governs && !operation->CanLock())
                button->setEnabled(true);
            button->setProperty(kOffReason, refusal);
            button->setToolTip(refusal.isEmpty() ? button->property(kOwnToolTip).toString() : refusal);
        }
    }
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

void CRadioBenchPage::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    Q_UNUSED(operation)
    Q_UNUSED(result)
}

QString CRadioBenchPage::ErrorBoxTitle(const SOperation& operation) const
{
    return operation.failureTitle.isEmpty() ? windowTitle() : operation.failureTitle;
}
