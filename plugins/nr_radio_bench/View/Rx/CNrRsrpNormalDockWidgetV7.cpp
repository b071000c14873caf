#include "View/Rx/CNrRsrpNormalDockWidgetV7.h"

#include <QComboBox>
#include <QStackedWidget>

#include "Controller/CNrRsrpController.h"
#include "View/CNrRadioBenchForm.h"
#include "View/Rx/NrRsrpPages.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrRsrpNormalDockWidgetV7.h"

CNrRsrpNormalDockWidgetV7::CNrRsrpNormalDockWidgetV7(QWidget* parent)
    : CReportPollingPage(parent, QStringLiteral("RSRP Normal Mode"), QStringLiteral("RSRP Normal Mode"),
                         std::make_unique<CNrRsrpController>(QStringLiteral("RSRP Normal Mode")),
                         PageForm<Ui::NrRsrpNormalFormV7>(), NrRsrpPages::Polling())
{
    NrRsrpPages::FollowDlFrequency(this, 2);
    // The table page follows the user's MIMO choice (2x2 the first, 4x4 the second).
    auto* tables = m_content->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    connect(m_content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_mimoType")),
            QOverload<int>::of(&QComboBox::activated), tables, &QStackedWidget::setCurrentIndex);
}

CNrRsrpNormalDockWidgetV7::~CNrRsrpNormalDockWidgetV7() = default;

void CNrRsrpNormalDockWidgetV7::RequestStop()
{
    NrRsrpPages::NrTestStop(Controller());
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrRsrpNormalDockWidgetV7)
