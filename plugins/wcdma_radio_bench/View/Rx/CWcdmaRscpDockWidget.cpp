#include "View/Rx/CWcdmaRscpDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaRscpDockWidget.h"
#include "ui_WcdmaRscpDockWidgetV3.h"

CWcdmaRscpPage::CWcdmaRscpPage(QWidget* parent, QWidget* content)
    : CRssiTestPage(parent, QStringLiteral("RSCP"), QStringLiteral("RSCP"), std::make_unique<CWcdmaRadioBenchCore>(),
                    content, wcdma_pages::Measurement(QStringLiteral("RSCP"), QStringLiteral("Slot_RscpTestDone")))
{
}

CWcdmaRscpDockWidget::CWcdmaRscpDockWidget(QWidget* parent) : CWcdmaRscpPage(parent, PageForm<Ui::WcdmaRscpForm>()) {}

CWcdmaRscpDockWidgetV3::CWcdmaRscpDockWidgetV3(QWidget* parent) : CWcdmaRscpPage(parent, PageForm<Ui::WcdmaRscpV3Form>())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaRscpDockWidget)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaRscpDockWidgetV3)
