#include "View/CTdscdmaRadioBenchForm.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QShowEvent>
#include <QTimer>

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaLogging.h"
#include "common/QuilErrorCode.h"
#include "framework/CMessageBoxMan.h"
#include "framework/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitTdscdmaRadioBenchIcons()
{
    Q_INIT_RESOURCE(TdscdmaRadioBenchIcons);
}

namespace {

const QString TdsFormkBoxTitle = QStringLiteral("TDSCDMA Radio bench");

}  // namespace

CTdscdmaRadioBenchForm::CTdscdmaRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CTdscdmaRadioBenchCore>(),
                      SFormLook{QStringLiteral("CTdscdmaRadioBenchForm"), QStringLiteral("TDSCDMA Radio Bench"),
                                QStringLiteral("TDSCDMA Radio Bench"), QSize(1040, 822)},
                      parent)
{
    InitTdscdmaRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcTdscdmaBenchCore);
    RegisterDeclaredPages<CTdscdmaRadioBenchForm>();
}

CTdscdmaRadioBenchCore* CTdscdmaRadioBenchForm::TdscdmaController() const
{
    return static_cast<CTdscdmaRadioBenchCore*>(Controller());
}

bool CTdscdmaRadioBenchForm::IsNeedDb()
{
    return TdscdmaController()->IsNeedDb();
}

void CTdscdmaRadioBenchForm::Reset()
{
    CRadioBenchForm::Reset();
    m_isInit = false;
}


void CTdscdmaRadioBenchForm::showEvent(QShowEvent* event)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaRadioBenchForm::showEvent";
    CRadioBenchForm::showEvent(event);
    setEnabled(false);
    Slot_UpdateStatusbar(QStringLiteral("Please to wait the init Ubin flow..."));
    connect(TdscdmaController(), &CTdscdmaRadioBenchCore::Signal_SetUbinDone, this,
            &CTdscdmaRadioBenchForm::Slot_InitUbinDone, Qt::UniqueConnection);
    TdscdmaController()->SetUbinStart(true);
}

void CTdscdmaRadioBenchForm::Slot_InitUbinDone(SEachItemOperationResult result)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaRadioBenchForm:: Slot_InitUbinDone(SEachItemOperationResult result)";
    disconnect(TdscdmaController(), &CTdscdmaRadioBenchCore::Signal_SetUbinDone, this,
               &CTdscdmaRadioBenchForm::Slot_InitUbinDone);
    setEnabled(true);
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(QStringLiteral("Init failed."));
        const SErrorCodeInfo& info = FindErrorCodeInfo(result.m_resultCode);
        CMessageBoxMan box;
        box.ShowMsgBox(EMessageBoxType_Error, TdsFormkBoxTitle, info.m_message,
                       result.m_message.isEmpty() ? info.m_hint : result.m_message, QString());
        return;
    }
    Slot_UpdateStatusbar(QStringLiteral("Init Ubin and reset status successfully."));
    if (m_isInit)
        return;
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaRadioBenchForm::m_isInit";
    m_isInit = true;
    StartPageInit();
    Slot_UpdateStatusbar(QStringLiteral("Please to wait the init flow of pages..."));
}

void CTdscdmaRadioBenchForm::closeEvent(QCloseEvent* event)
{
    qCDebug(lcTdscdmaBenchCore).noquote() << "CTdscdmaRadioBenchForm:: closeEvent(closeEvent closeEvent)";
    CRadioBenchForm::closeEvent(event);
    setEnabled(false);
    // The leave is waited for, with the window's events still served, but not for ever: a
    // target that never answers must not keep the window from closing.
    QEventLoop loop;
    QTimer timeout;
    timeout.setSingleShot(true);
    connect(&timeout, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(TdscdmaController(), &CTdscdmaRadioBenchCore::Signal_SetUbinDone, this,
            &CTdscdmaRadioBenchForm::Slot_DeInitSetUbinDone, Qt::UniqueConnection);
    const QMetaObject::Connection quit =
        connect(TdscdmaController(), &CTdscdmaRadioBenchCore::Signal_SetUbinDone, &loop, &QEventLoop::quit);
    Slot_UpdateStatusbar(QStringLiteral("Please to wait the deinit Ubin flow..."));
    TdscdmaController()->SetUbinStart(false);
    timeout.start(kUbinLeaveTimeoutMs);
    loop.exec();
    disconnect(quit);
    if (!timeout.isActive()) {
        disconnect(TdscdmaController(), &CTdscdmaRadioBenchCore::Signal_SetUbinDone, this,
                   &CTdscdmaRadioBenchForm::Slot_DeInitSetUbinDone);
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        qCWarning(lcTdscdmaBenchCore).noquote() << "The UBIN leave did not answer in time.";
    }
    event->accept();
    setEnabled(true);
}

void CTdscdmaRadioBenchForm::Slot_DeInitSetUbinDone(SEachItemOperationResult result)
{
    disconnect(TdscdmaController(), &CTdscdmaRadioBenchCore::Signal_SetUbinDone, this,
               &CTdscdmaRadioBenchForm::Slot_DeInitSetUbinDone);
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        CMessageBoxMan box;
        box.ShowMsgBox(EMessageBoxType_Error, TdsFormkBoxTitle, QStringLiteral("Please check the SW stability and connection status."),
                       QStringLiteral("Deinit Ubin flow failed"), QString());
        return;
    }
    Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin flow successfuly."));
}
