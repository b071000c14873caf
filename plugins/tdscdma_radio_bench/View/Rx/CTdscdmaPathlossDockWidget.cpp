#include "View/Rx/CTdscdmaPathlossDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_TdscdmaPathlossDockWidget.h"

CTdscdmaPathlossDockWidget::CTdscdmaPathlossDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("PathLoss"), QStringLiteral("Rx Pathloss"),
                           std::make_unique<CTdscdmaRadioBenchCore>(), PageForm<Ui::TdscdmaPathlossForm>(),
                           tdscdma_families::Pathloss(), TargetAndFileButtons())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaPathlossDockWidget)
