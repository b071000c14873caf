#include "View/CLteRadioBenchForm.h"

#include "Controller/CLteBenchCore.h"
#include "framework/CRadioBenchCore.h"

// The icons are a resource of the static library; the window takes them in.
static void InitLteRadioBenchIcons()
{
    Q_INIT_RESOURCE(LteRadioBenchIcons);
}

CLteRadioBenchForm::CLteRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()),
                      SFormLook{QStringLiteral("CLteRadioBenchForm"), QStringLiteral("LTE Radio Bench"),
                                QStringLiteral("LTE Radio Bench"), QSize(1355, 851)},
                      parent)
{
    InitLteRadioBenchIcons();
    RegisterDeclaredPages<CLteRadioBenchForm>();
}
