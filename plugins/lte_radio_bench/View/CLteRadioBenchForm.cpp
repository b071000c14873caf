#include "View/CLteRadioBenchForm.h"

#include "Controller/CLteBenchCore.h"
#include "View/Afc/CLteAfcDockWidget.h"
#include "View/Tadc/CLteTadcDockWidget.h"
#include "View/TempCoefficient/CLteTempCoefficientDockWidgetV3.h"
#include "View/Cca/CLteCCADiagram.h"
#include "View/Rx/CLteRssiDockWidget.h"
#include "View/Rx/CLteRssiDockWidgetV1.h"
#include "View/Rx/CLteRssiDockWidgetV2.h"
#include "View/Rx/CLteRssiDockWidgetV3.h"
#include "View/Rx/CLteRssiDockWidgetV5.h"
#include "View/Rx/CLteRssiDockWidgetV7.h"
#include "View/Tx/CLtePrachTxDockWidget.h"
#include "View/Tx/CLtePrachTxDockWidgetV2.h"
#include "View/Tx/CLtePucchTxDockWidget.h"
#include "View/Tx/CLtePucchTxDockWidgetV2.h"
#include "View/Tx/CLteSingleToneTxDockWidget.h"
#include "View/Tx/CLteSingleToneTxDockWidgetV2.h"
#include "View/Tx/CLteSingleToneTxDockWidgetV5.h"
#include "View/Tx/CLteSingleToneTxDockWidgetV7.h"
#include "View/Tx/CLteSrsTxDockWidget.h"
#include "View/Tx/CLteSrsTxDockWidgetV2.h"
#include "View/Tx/CLteSrsTxDockWidgetV5.h"
#include "View/MipiPa/CLteMipiPaDockWidget.h"
#include "View/Tx/CLteDpdDockWidgetV2.h"
#include "View/Tx/CLteDpdDockWidgetV5.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV7.h"
#include "View/Rx/CLteRsrpRsrqRxForceDockWidgetV7.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV2.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV5.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV1.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidget.h"
#include "View/Rx/CLteContRxDockWidget.h"
#include "View/Rx/CLteContRxDockWidgetV1.h"
#include "View/Rx/CLteContRxDockWidgetV2.h"
#include "View/Tx/CLteTpcDockWidget.h"
#include "View/Tx/CLteTpcDockWidgetV1.h"
#include "View/Tx/CLteTpcDockWidgetV2.h"
#include "View/Tx/CLteTpcDockWidgetV3.h"
#include "View/Tx/CLteTpcDockWidgetV5.h"
#include "View/Tx/CLteAptDockWidgetV7.h"
#include "View/Rx/CLteRxPathlossDockWidget.h"
#include "View/Rx/CLteRxPathlossDockWidgetV2.h"
#include "View/Rx/CLteRxPathlossDockWidgetV3.h"
#include "View/Rx/CLteRxPathLossDockWidgetV1.h"
#include "View/Tx/CLtePuschTxDockWidget.h"
#include "View/Tx/CLtePuschTxDockWidgetV2.h"
#include "View/Tx/CLtePuschTxDockWidgetV5.h"
#include "View/Tx/CLtePuschTxDockWidgetV7.h"
#include "View/Tx/CLtePuschTxForceDockWidgetV7.h"
#include "View/Rx/CLteContRxDockWidgetV7.h"
#include "View/Rx/CLteRxPathlossDockWidgetV7.h"
#include "View/Rx/CLteContRxDockWidgetV5.h"
#include "View/Rx/CLteContRxDockWidgetV3.h"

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
    RegisterPageTypes<CLteAfcDockWidget, CLteTadcDockWidget, CLteTempCoefficientDockWidgetV3, CLteCCADiagram>();
    RegisterPageTypes<CLteRssiDockWidget>();
    RegisterPageTypes<CLteRssiDockWidgetV1>();
    RegisterPageTypes<CLteRssiDockWidgetV2>();
    RegisterPageTypes<CLteRssiDockWidgetV3>();
    RegisterPageTypes<CLteRssiDockWidgetV5>();
    RegisterPageTypes<CLteRssiDockWidgetV7>();
    // The TX test pages.
    RegisterPageTypes<CLtePrachTxDockWidget,
                      CLtePrachTxDockWidgetV2,
                      CLtePucchTxDockWidget,
                      CLtePucchTxDockWidgetV2,
                      CLteSingleToneTxDockWidget,
                      CLteSingleToneTxDockWidgetV2,
                      CLteSingleToneTxDockWidgetV5,
                      CLteSingleToneTxDockWidgetV7,
                      CLteSrsTxDockWidget,
                      CLteSrsTxDockWidgetV2,
                      CLteSrsTxDockWidgetV5>();
    // The DPD and MIPI PA calibration-data pages.
    RegisterPageTypes<CLteMipiPaDockWidget, CLteDpdDockWidgetV2, CLteDpdDockWidgetV5>();
    // The RSRP/RSRQ pages.
    RegisterPageTypes<CLteRsrpRsrqRxDockWidgetV7>();
    RegisterPageTypes<CLteRsrpRsrqRxForceDockWidgetV7>();
    RegisterPageTypes<CLteRsrpRsrqRxDockWidgetV2, CLteRsrpRsrqRxDockWidgetV5>();
    RegisterPageTypes<CLteRsrpRsrqRxDockWidget, CLteRsrpRsrqRxDockWidgetV1>();
    RegisterPageTypes<CLteContRxDockWidget>();
    RegisterPageTypes<CLteContRxDockWidgetV1>();
    RegisterPageTypes<CLteContRxDockWidgetV2>();
    // The TPC profile pages and the V7 APT page.
    RegisterPageTypes<CLteTpcDockWidget, CLteTpcDockWidgetV1, CLteTpcDockWidgetV2, CLteTpcDockWidgetV3,
                      CLteTpcDockWidgetV5, CLteAptDockWidgetV7>();
    // The RX path-loss calibration-data pages.
    RegisterPageTypes<CLteRxPathlossDockWidget, CLteRxPathlossDockWidgetV2, CLteRxPathlossDockWidgetV3>();
    // The PUSCH TX pages.
    RegisterPageTypes<CLtePuschTxDockWidget>();
    RegisterPageTypes<CLtePuschTxDockWidgetV2>();
    RegisterPageTypes<CLtePuschTxDockWidgetV5>();
    RegisterPageTypes<CLtePuschTxDockWidgetV7>();
    RegisterPageTypes<CLtePuschTxForceDockWidgetV7>();
    RegisterPageTypes<CLteContRxDockWidgetV7>();
    RegisterPageTypes<CLteRxPathlossDockWidgetV7>();
    RegisterPageTypes<CLteContRxDockWidgetV5>();
    RegisterPageTypes<CLteContRxDockWidgetV3>();
    RegisterPageTypes<CLteRxPathLossDockWidgetV1>();
}
