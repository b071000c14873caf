#include "View/CLteRadioBenchForm.h"

#include "Controller/CLteBenchCore.h"
#include "framework/shell/CRadioBenchCore.h"

// The icons are in the plug-in's resource (a static library's); the window takes it in.
static void InitLteRadioBenchResource()
{
    Q_INIT_RESOURCE(LteRadioBench);
}

CLteRadioBenchForm::CLteRadioBenchForm(QWidget* parent)
    : CRadioBenchForm(std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()),
                      SFormLook{QStringLiteral("CLteRadioBenchForm"), QStringLiteral("LTE Radio bench"),
                                QStringLiteral("LTE Radio Bench"), QSize(1355, 851)},
                      parent)
{
    InitLteRadioBenchResource();
    RegisterDeclaredPages<CLteRadioBenchForm>();
}
