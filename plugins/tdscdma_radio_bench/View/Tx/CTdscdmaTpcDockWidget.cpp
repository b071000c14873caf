/*
 * Defines two TPC pages with the same title, page name and data family but different forms. The
 * core's page list offers one of them, by NVRAM version, so both can share the name under which
 * the core finds the model. The plain page also gives its write operation a text of its own.
 */
#include "View/Tx/CTdscdmaTpcDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaTpcDockWidget.h"
#include "ui_TdscdmaTpcDockWidgetV3.h"

CTdscdmaTpcDockWidget::CTdscdmaTpcDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("TPC Profile"), QStringLiteral("Tpc"),
                           std::make_unique<CTdscdmaRadioBenchCore>(), PageForm<Ui::TdscdmaTpcForm>(),
                           tdscdma_families::Tpc(), TargetAndFileButtons(QStringLiteral("Download to flash")))
{
}

CTdscdmaTpcDockWidgetV3::CTdscdmaTpcDockWidgetV3(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("TPC Profile"), QStringLiteral("Tpc"),
                           std::make_unique<CTdscdmaRadioBenchCore>(), PageForm<Ui::TdscdmaTpcFormV3>(),
                           tdscdma_families::Tpc(), TargetAndFileButtons())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaTpcDockWidget)
QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaTpcDockWidgetV3)
