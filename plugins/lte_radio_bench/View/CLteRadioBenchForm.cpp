#include "View/CLteRadioBenchForm.h"

#include "Controller/CLteBenchCore.h"
#include "View/Afc/CLteAfcDockWidget.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV7.h"
#include "View/Rx/CLteRsrpRsrqRxForceDockWidgetV7.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV2.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV5.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV1.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidget.h"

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
    RegisterPageTypes<CLteAfcDockWidget>();
    RegisterPageTypes<CLteRsrpRsrqRxDockWidgetV7>();
    RegisterPageTypes<CLteRsrpRsrqRxForceDockWidgetV7>();
    RegisterPageTypes<CLteRsrpRsrqRxDockWidgetV2, CLteRsrpRsrqRxDockWidgetV5>();
    RegisterPageTypes<CLteRsrpRsrqRxDockWidget, CLteRsrpRsrqRxDockWidgetV1>();
}
