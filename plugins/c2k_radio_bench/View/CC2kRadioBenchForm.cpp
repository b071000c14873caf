/*
 * Builds the bench's main window by giving the shared Ubin form its core, captions and flow texts,
 * then registers the pages declared for this form. A switch goes out through StartUbinSwitch to
 * the core, and its outcome comes back by Signal_SetUbinDone to the base class's
 * Slot_UbinSwitchDone.
 */
#include "View/CC2kRadioBenchForm.h"

#include "Controller/C2kLogging.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/pages/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitC2kRadioBenchIcons()
{
    // Without this call the linker may drop the resource's registration from a static library. The
    // macro has to be used outside any namespace, hence the free function.
    Q_INIT_RESOURCE(C2kRadioBenchIcons);
}

CC2kRadioBenchForm::CC2kRadioBenchForm(QWidget* parent)
    : CUbinRadioBenchForm(std::make_unique<CC2kRadioBenchCore>(),
                          SFormLook{QStringLiteral("CC2kRadioBenchForm"), QStringLiteral("C2K Radio bench"),
                                    QStringLiteral("C2K Radio Bench"), QSize(1198, 825)},
                          SUbinFlow{QStringLiteral("C2K Radio bench"), QStringLiteral("Please wait the init Ubin flow..."),
                                    QStringLiteral("Init Ubin failed."),
                                    QStringLiteral("Due to Init Ubin flow failed, it cannot init C2K pages."),
                                    QStringLiteral("Init Ubin successfully."),
                                    QStringLiteral("Please wait the init flow of pages..."),
                                    QStringLiteral("Please wait the deinit Ubin flow..."),
                                    QStringLiteral("Deinit Ubin successfully."), true, &lcC2kPages},
                          parent)
{
    InitC2kRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcC2kPages);
    RegisterDeclaredPages<CC2kRadioBenchForm>();
    connect(C2kController(), &CC2kRadioBenchCore::Signal_SetUbinDone, this, &CUbinRadioBenchForm::Slot_UbinSwitchDone);
}

CC2kRadioBenchCore* CC2kRadioBenchForm::C2kController() const
{
    // An unchecked cast, valid because the constructor passes a CC2kRadioBenchCore to the base; a
    // different core there would break it.
    return static_cast<CC2kRadioBenchCore*>(Controller());
}

void CC2kRadioBenchForm::StartUbinSwitch(bool enter)
{
    C2kController()->SetUbinStart(enter);
}
