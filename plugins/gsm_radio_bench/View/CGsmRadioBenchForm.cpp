/*
 * Sets up the main window: the base class gets the core and the window's look, then the
 * constructor body registers the icons, the meta types and the pages declared for this form.
 */
#include "View/CGsmRadioBenchForm.h"


#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmLogging.h"
#include "framework/model/FrameworkMetaTypes.h"
#include "framework/pages/PageRegistry.h"

// The icons are a resource of the static library; the window takes them in.
static void InitGsmRadioBenchIcons()
{
    // Refers to the resource by name, without which the linker may drop it from a static library;
    // the macro has to be used outside any namespace.
    Q_INIT_RESOURCE(GsmRadioBenchIcons);
}

CGsmRadioBenchForm::CGsmRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CGsmRadioBenchCore>(),
                      SFormLook{QStringLiteral("CGsmRadioBenchForm"), QStringLiteral("GSM Radio bench"),
                                QStringLiteral("GSM Radio Bench"), QSize(1354, 972)},
                      parent)
{
    InitGsmRadioBenchIcons();
    RegisterFrameworkMetaTypes();
    LeaveOutPagesNotInBuild(&lcGsmPages);
    RegisterDeclaredPages<CGsmRadioBenchForm>();
}
