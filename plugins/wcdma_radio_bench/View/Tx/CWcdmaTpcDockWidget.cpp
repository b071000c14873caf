#include "View/Tx/CWcdmaTpcDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaTpcDockWidget.h"
#include "ui_WcdmaTpcDockWidgetV2.h"

namespace {

namespace wcdma_tpc {
const QString kTitle = QStringLiteral("TPC Profile");
}  // namespace wcdma_tpc

}  // namespace

CWcdmaTpcDockWidget::CWcdmaTpcDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, wcdma_tpc::kTitle, wcdma_tpc::kTitle, std::make_unique<CWcdmaRadioBenchCore>(),
                           PageForm<Ui::WcdmaTpcForm>(), wcdma_families::Tpc(), wcdma_pages::ExchangeButtons())
{
}

CWcdmaTpcDockWidgetV2::CWcdmaTpcDockWidgetV2(QWidget* parent)
    : CSelectorCalDataPage(parent, wcdma_tpc::kTitle, wcdma_tpc::kTitle, std::make_unique<CWcdmaRadioBenchCore>(),
                           PageForm<Ui::WcdmaTpcV2Form>(), wcdma_families::Tpc(), wcdma_pages::ExchangeButtons())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaTpcDockWidget)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaTpcDockWidgetV2)
