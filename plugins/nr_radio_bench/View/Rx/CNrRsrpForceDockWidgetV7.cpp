#include "View/Rx/CNrRsrpForceDockWidgetV7.h"

#include "Controller/CNrRsrpController.h"
#include "View/CNrRadioBenchForm.h"
#include "View/Rx/NrRsrpPages.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrRsrpForceDockWidgetV7.h"

CNrRsrpForceDockWidgetV7::CNrRsrpForceDockWidgetV7(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP Force Mode"), QStringLiteral("RSRP Force Mode"),
                         std::make_unique<CNrRsrpController>(QStringLiteral("RSRP Force Mode")),
                         PageForm<Ui::NrRsrpForceFormV7>(), NrRsrpPages::Polling())
{
    NrRsrpPages::FollowDlFrequency(this, 3);
}

CNrRsrpForceDockWidgetV7::~CNrRsrpForceDockWidgetV7() = default;

void CNrRsrpForceDockWidgetV7::RequestStop()
{
    NrRsrpPages::NrTestStop(Controller());
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrRsrpForceDockWidgetV7)
