#include "View/CC2kRadioBenchForm.h"

#include <QCloseEvent>
#include <QShowEvent>

#include "Controller/C2kLogging.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/CMessageBoxMan.h"
#include "framework/LocalEventLoop.h"
#include "framework/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitC2kRadioBenchIcons()
{
    Q_INIT_RESOURCE(C2kRadioBenchIcons);
}

namespace {

const QString kC2kWindowTitle = QStringLiteral("C2K Radio bench");

void ShowC2kUbinError(const QString& informative)
{
    CMessageBoxMan box;
    box.ShowMsgBox(EMessageBoxType_Error, kC2kWindowTitle, QStringLiteral("Please check the SW stability and connection status."),
                   informative, QString());
}

}  // namespace

CC2kRadioBenchForm::CC2kRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CC2kRadioBenchCore>(),
                      SFormLook{QStringLiteral("CC2kRadioBenchForm"), kC2kWindowTitle, QStringLiteral("C2K Radio Bench"),
                                QSize(1198, 825)},
                      parent)
{
    InitC2kRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcC2kPages);
    RegisterDeclaredPages<CC2kRadioBenchForm>();
}

CC2kRadioBenchCore* CC2kRadioBenchForm::C2kController() const
{
    return static_cast<CC2kRadioBenchCore*>(Controller());
}

void CC2kRadioBenchForm::Reset()
{
    CRadioBenchForm::Reset();
    m_isPageInitStarted = false;
    m_isUbinInitStarted = false;
}


void CC2kRadioBenchForm::showEvent(QShowEvent* event)
{
    CRadioBenchForm::showEvent(event);
    // One switch per opening: a second show while it runs, or after it failed, starts none.
    if (m_isUbinInitStarted)
        return;
    qCDebug(lcC2kPages).noquote() << "CC2kRadioBenchForm::showEvent";
    setEnabled(false);
    Slot_UpdateStatusbar(QStringLiteral("Please wait the init Ubin flow..."));
    connect(C2kController(), &CC2kRadioBenchCore::Signal_SetUbinDone, this, &CC2kRadioBenchForm::Slot_InitUbinDone,
            Qt::UniqueConnection);
    C2kController()->SetUbinStart(true);
    m_isUbinInitStarted = true;
}

void CC2kRadioBenchForm::Slot_InitUbinDone(SEachItemOperationResult result)
{
    qCDebug(lcC2kPages).noquote() << "CC2kRadioBenchForm::Slot_InitUbinDone";
    disconnect(C2kController(), &CC2kRadioBenchCore::Signal_SetUbinDone, this, &CC2kRadioBenchForm::Slot_InitUbinDone);
    setEnabled(true);
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(QStringLiteral("Init Ubin failed."));
        ShowC2kUbinError(QStringLiteral("Due to Init Ubin flow failed, it cannot init C2K pages."));
        return;
    }
    Slot_UpdateStatusbar(QStringLiteral("Init Ubin successfully."));
    if (m_isPageInitStarted)
        return;
    qCDebug(lcC2kPages).noquote() << "Init pages start";
    m_isPageInitStarted = true;
    StartPageInit();
    Slot_UpdateStatusbar(QStringLiteral("Please wait the init flow of pages..."));
}

void CC2kRadioBenchForm::closeEvent(QCloseEvent* event)
{
    qCDebug(lcC2kPages).noquote() << "CC2kRadioBenchForm::closeEvent";
    CRadioBenchForm::closeEvent(event);
    setEnabled(false);
    connect(C2kController(), &CC2kRadioBenchCore::Signal_SetUbinDone, this, &CC2kRadioBenchForm::Slot_DeInitSetUbinDone,
            Qt::UniqueConnection);
    Slot_UpdateStatusbar(QStringLiteral("Please wait the deinit Ubin flow..."));
    C2kController()->SetUbinStart(false);
    m_isUbinInitStarted = false;
    // The leave is waited for, but not for ever: a target that never answers must not keep the
    // window from closing.
    if (!WaitForSignal(C2kController(), &CC2kRadioBenchCore::Signal_SetUbinDone, kUbinLeaveTimeoutMs)) {
        disconnect(C2kController(), &CC2kRadioBenchCore::Signal_SetUbinDone, this,
                   &CC2kRadioBenchForm::Slot_DeInitSetUbinDone);
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        qCWarning(lcC2kPages).noquote() << "The UBIN leave did not answer in time.";
    }
    event->accept();
    setEnabled(true);
}

void CC2kRadioBenchForm::Slot_DeInitSetUbinDone(SEachItemOperationResult result)
{
    disconnect(C2kController(), &CC2kRadioBenchCore::Signal_SetUbinDone, this,
               &CC2kRadioBenchForm::Slot_DeInitSetUbinDone);
    if (result.m_resultCode != 0) {
        Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin failed."));
        ShowC2kUbinError(QStringLiteral("Deinit Ubin flow failed"));
        return;
    }
    Slot_UpdateStatusbar(QStringLiteral("Deinit Ubin successfully."));
}
