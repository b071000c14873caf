#include "View/Rx/CWcdmaContRxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaContRxDockWidget.h"

CWcdmaContRxDockWidget::CWcdmaContRxDockWidget(QWidget* parent)
    : CStartStopTestPage(parent,
                         wcdma_pages::StartStop(QStringLiteral("Continuous RX"), QStringLiteral("Cont RX"),
                                                QStringLiteral("ContRx"), QStringLiteral("Cont RX stop failed.")),
                         std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaContRxForm>())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaContRxDockWidget)
