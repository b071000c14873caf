#include "View/Tx/CLteDpdDockWidgetV5.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include "Controller/CLteBenchCore.h"
#include "View/Tx/LteDpdPageParts.h"
#include "ui_LteDpdDockWidgetV5.h"

CLteDpdDockWidgetV5::CLteDpdDockWidgetV5(QWidget* parent)
    : CSelectorCalDataPage(parent, QStringLiteral("DPD PA Profile"), QStringLiteral("DPD PA Profile"),
                           std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), PageForm<Ui::LteDpdFormV5>(),
                           lte_dpd_page::DpdFamily(), lte_dpd_page::DpdButtons())
{
}

CLteDpdDockWidgetV5::~CLteDpdDockWidgetV5() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteDpdDockWidgetV5)
