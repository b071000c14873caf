/*
 * Hands the base window a TD-SCDMA core, the window's look and the texts of the UBIN flow, then
 * loads the icons and registers the pages. A UBIN switch goes through StartUbinSwitch to the core
 * and comes back as Signal_SetUbinDone, which the constructor connects to the base's slot. The
 * controller is the one passed to the base, so the core's methods are reached through
 * TdscdmaController.
 */
#include "View/CTdscdmaRadioBenchForm.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaLogging.h"
#include "common/QuilErrorCode.h"
#include "framework/binding/CMessageBoxMan.h"
#include "framework/pages/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitTdscdmaRadioBenchIcons()
{
    // The macro declares an external function, so it has to stand in a function outside any
    // namespace. Without the call the linker can drop the library's resource.
    Q_INIT_RESOURCE(TdscdmaRadioBenchIcons);
}

CTdscdmaRadioBenchForm::CTdscdmaRadioBenchForm(QWidget* parent)
    : CUbinRadioBenchForm(std::make_unique<CTdscdmaRadioBenchCore>(),
                          SFormLook{QStringLiteral("CTdscdmaRadioBenchForm"), QStringLiteral("TDSCDMA Radio Bench"),
                                    QStringLiteral("TDSCDMA Radio Bench"), QSize(1040, 822)},
                          SUbinFlow{QStringLiteral("TDSCDMA Radio bench"),
                                    QStringLiteral("Please to wait the init Ubin flow..."),
                                    QStringLiteral("Init failed."), QString(),
                                    QStringLiteral("Init Ubin and reset status successfully."),
                                    QStringLiteral("Please to wait the init flow of pages..."),
                                    QStringLiteral("Please to wait the deinit Ubin flow..."),
                                    QStringLiteral("Deinit Ubin flow successfuly."), false, &lcTdscdmaBenchCore},
                          parent)
{
    InitTdscdmaRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcTdscdmaBenchCore);
    RegisterDeclaredPages<CTdscdmaRadioBenchForm>();
    connect(TdscdmaController(), &CTdscdmaRadioBenchCore::Signal_SetUbinDone, this,
            &CUbinRadioBenchForm::Slot_UbinSwitchDone);
}

CTdscdmaRadioBenchCore* CTdscdmaRadioBenchForm::TdscdmaController() const
{
    // The cast is unchecked and holds because the constructor gives the base this core type.
    return static_cast<CTdscdmaRadioBenchCore*>(Controller());
}

bool CTdscdmaRadioBenchForm::IsNeedDb()
{
    return TdscdmaController()->IsNeedDb();
}

void CTdscdmaRadioBenchForm::StartUbinSwitch(bool enter)
{
    TdscdmaController()->SetUbinStart(enter);
}

void CTdscdmaRadioBenchForm::ShowUbinEnterError(const SEachItemOperationResult& result)
{
    // The code's text is shown in both cases; the result's own message replaces just the hint.
    const SErrorCodeInfo& info = FindErrorCodeInfo(result.m_resultCode);
    CMessageBoxMan box;
    box.ShowMsgBox(EMessageBoxType_Error, UbinFlow().boxTitle, info.m_message,
                   result.m_message.isEmpty() ? info.m_hint : result.m_message, QString());
}
