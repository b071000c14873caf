#include "View/Tx/CLteDpdDockWidgetV2.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteBenchCore.h"
#include "View/Tx/LteDpdPageParts.h"
#include "ui_LteDpdDockWidgetV2.h"

CLteDpdDockWidgetV2::CLteDpdDockWidgetV2(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("DPD PA Profile"), QStringLiteral("DPD PA Profile"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), PageForm<Ui::LteDpdFormV2>(),
                           lte_dpd_page::DpdFamily(), lte_dpd_page::DpdButtons())
{
}

CLteDpdDockWidgetV2::~CLteDpdDockWidgetV2() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteDpdDockWidgetV2)
