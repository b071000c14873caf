#include "View/CWcdmaRadioBenchForm.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaLogging.h"
#include "framework/pages/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitWcdmaRadioBenchIcons()
{
    Q_INIT_RESOURCE(WcdmaRadioBenchIcons);
}

CWcdmaRadioBenchForm::CWcdmaRadioBenchForm(QWidget* parent)
    : CUbinRadioBenchForm(std::make_unique<CWcdmaRadioBenchCore>(),
                          SFormLook{QStringLiteral("CWcdmaRadioBenchForm"), QStringLiteral("WCDMA Radio Bench"),
                                    QStringLiteral("WCDMA Radio Bench"), QSize(972, 861)},
                          SUbinFlow{QStringLiteral("WCDMA Radio bench"),
                                    QStringLiteral("Please to wait the init Ubin flow..."),
                                    QStringLiteral("Init Ubin failed."),
                                    QStringLiteral("Due to Init Ubin flow failed, it cannot init WCDMA pages."),
                                    QStringLiteral("Init Ubin successfully."),
                                    QStringLiteral("Please to wait the init flow of pages..."),
                                    QStringLiteral("Please to wait the deinit Ubin flow..."),
                                    QStringLiteral("Deinit Ubin flow successfuly."), false, &lcWcdmaPages},
                          parent)
{
    InitWcdmaRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcWcdmaPages);
    RegisterDeclaredPages<CWcdmaRadioBenchForm>();
    connect(WcdmaController(), &CWcdmaRadioBenchCore::Signal_SetUbinDone, this,
            &CUbinRadioBenchForm::Slot_UbinSwitchDone);
}

CWcdmaRadioBenchCore* CWcdmaRadioBenchForm::WcdmaController() const
{
    return static_cast<CWcdmaRadioBenchCore*>(Controller());
}

bool CWcdmaRadioBenchForm::IsNeedDb()
{
    return WcdmaController()->IsNeedDb();
}

void CWcdmaRadioBenchForm::StartUbinSwitch(bool enter)
{
    WcdmaController()->SetUbin(enter);
}
