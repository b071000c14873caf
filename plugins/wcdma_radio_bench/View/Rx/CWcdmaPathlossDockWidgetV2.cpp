#include "View/Rx/CWcdmaPathlossDockWidgetV2.h"

#include "framework/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/PageForm.h"
#include "ui_WcdmaPathlossDockWidgetV2.h"

CWcdmaPathlossDockWidgetV2::CWcdmaPathlossDockWidgetV2(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("PathLoss"), QStringLiteral("Path Loss"),
                           std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaPathlossV2Form>(),
                           wcdma_families::Pathloss(), wcdma_pages::ExchangeButtons())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaPathlossDockWidgetV2)
