#include "View/Rx/CWcdmaPathlossDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaPathlossDockWidget.h"
#include "ui_WcdmaPathlossDockWidgetV1.h"
#include "ui_WcdmaPathlossDockWidgetV2.h"

namespace {

namespace wcdma_pathloss {
const QString kTitle = QStringLiteral("PathLoss");
const QString kPageName = QStringLiteral("Path Loss");
}  // namespace wcdma_pathloss

}  // namespace

CWcdmaPathlossDockWidget::CWcdmaPathlossDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, wcdma_pathloss::kTitle, wcdma_pathloss::kPageName,
                           std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaPathlossForm>(),
                           wcdma_families::Pathloss(), wcdma_pages::ExchangeButtons())
{
}

CWcdmaPathlossDockWidgetV1::CWcdmaPathlossDockWidgetV1(QWidget* parent)
    : CSelectorCalDataPage(parent, wcdma_pathloss::kTitle, wcdma_pathloss::kPageName,
                           std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaPathlossV1Form>(),
                           wcdma_families::Pathloss(), wcdma_pages::ExchangeButtons())
{
}

CWcdmaPathlossDockWidgetV2::CWcdmaPathlossDockWidgetV2(QWidget* parent)
    : CSelectorCalDataPage(parent, wcdma_pathloss::kTitle, wcdma_pathloss::kPageName,
                           std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaPathlossV2Form>(),
                           wcdma_families::Pathloss(), wcdma_pages::ExchangeButtons())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaPathlossDockWidget)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaPathlossDockWidgetV1)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaPathlossDockWidgetV2)
