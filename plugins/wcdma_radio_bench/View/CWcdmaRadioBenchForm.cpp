#include "View/CWcdmaRadioBenchForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QShowEvent>
#include <QTimer>

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaLogging.h"
#include "framework/CMessageBoxMan.h"
#include "framework/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitWcdmaRadioBenchIcons()
{
    Q_INIT_RESOURCE(WcdmaRadioBenchIcons);
}

CWcdmaRadioBenchForm::CWcdmaRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CWcdmaRadioBenchCore>(),
                      SFormLook{QStringLiteral("CWcdmaRadioBenchForm"), QStringLiteral("WCDMA Radio Bench"),
                                QStringLiteral("WCDMA Radio Bench"), QSize(972, 861)},
                      parent)
{
    InitWcdmaRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcWcdmaPages);
    RegisterDeclaredPages<CWcdmaRadioBenchForm>();
}

CWcdmaRadioBenchCore* CWcdmaRadioBenchForm::WcdmaController() const
{
    return static_cast<CWcdmaRadioBenchCore*>(Controller());
}

bool CWcdmaRadioBenchForm::IsNeedDb()
{
    return WcdmaController()->IsNeedDb();
}

void CWcdmaRadioBenchForm::Reset()
{
    CRadioBenchForm::Reset();
    m_isInit = false;
}

void CWcdmaRadioBenchForm::showEvent(QShowEvent* event)
{
    CRadioBenchForm::showEvent(event);
    setEnabled(false);
    qCDebug(lcWcdmaPages).noquote() << "CWcdmaRadioBenchForm::showEvent";
    Slot_UpdateStatusbar(QStringLiteral("Please to wait the init Ubin flow..."));
    connect(WcdmaController(), &CWcdmaRadioBenchCore::Signal_SetUbinDone, this,
            &CWcdmaRadioBenchForm::Slot_InitUbinDone, Qt::UniqueConnection);
    WcdmaController()->SetUbin(true);
}

void CWcdmaRadioBenchForm::ShowUbinError(const QString& subText)
{
    CMessageBoxMan box;
    box.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("WCDMA Radio bench"),
                   QStringLiteral("Please check the SW stability and connection status."), subText, QString());
}

void CWcdmaRadioBenchForm::Slot_InitUbinDone(SEachItemOperationResult result)
{
    qCDebug(lcWcdmaPages).noquote() << "CWcdmaRadioBenchForm:: Slot_InitUbinDone(SEachItemOperationResult result)";
    disconnect(WcdmaController(), &CWcdmaRadioBenchCore::Signal_SetUbinDone, this,
               &CWcdmaRadioBenchForm::Slot_InitUbinDone);
    setEnabled(true);
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(QStringLiteral("Init Ubin failed."));
        ShowUbinError(QStringLiteral("Due to Init Ubin flow failed, it cannot init WCDMA pages."));
        return;
    }
    Slot_UpdateStatusbar(QStringLiteral("Init Ubin successfully."));
    if (m_isInit)
        return;
    qCDebug(lcWcdmaPages).noquote() << "CWcdmaRadioBenchForm::m_isInit";
    m_isInit = true;
    StartPageInit();
    Slot_UpdateStatusbar(QStringLiteral("Please to wait the init flow of pages..."));
}

void CWcdmaRadioBenchForm::closeEvent(QCloseEvent* event)
{
    qCDebug(lcWcdmaPages).noquote() << "CWcdmaRadioBenchForm:: closeEvent(closeEvent closeEvent)";
    CRadioBenchForm::closeEvent(event);
    setEnabled(false);
    // The leave is waited for, with the window's events still served, but not for ever: a
    // target that never answers must not keep the window from closing.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(WcdmaController(), &CWcdmaRadioBenchCore::Signal_SetUbinDone, this,
            &CWcdmaRadioBenchForm::Slot_DeInitSetUbinDone, Qt::UniqueConnection);
    const QMetaObject::Connection quit =
        connect(WcdmaController(), &CWcdmaRadioBenchCore::Signal_SetUbinDone, &loop, &QEventLoop::quit);
    Slot_UpdateStatusbar(QStringLiteral("Please to wait the deinit Ubin flow..."));
    WcdmaController()->SetUbin(false);
    timeout.start(kUbinLeaveTimeoutMs);
    loop.exec();
    disconnect(quit);
    if (!timeout.isActive()) {
        disconnect(WcdmaController(), &CWcdmaRadioBenchCore::Signal_SetUbinDone, this,
                   &CWcdmaRadioBenchForm::Slot_DeInitSetUbinDone);
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        qCWarning(lcWcdmaPages).noquote() << "The UBIN leave did not answer in time.";
    }
    event->accept();
    setEnabled(true);
}

void CWcdmaRadioBenchForm::Slot_DeInitSetUbinDone(SEachItemOperationResult result)
{
    disconnect(WcdmaController(), &CWcdmaRadioBenchCore::Signal_SetUbinDone, this,
               &CWcdmaRadioBenchForm::Slot_DeInitSetUbinDone);
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        ShowUbinError(QStringLiteral("Deinit Ubin flow failed"));
        return;
    }
    Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin flow successfuly."));
}
