/*
 * Declares the PM page as a single measurement without a Stop: MeasurementStart supplies the start
 * button, texts and log names, and the base class gets them with the form and a core owned by this
 * page.
 */
#include "View/Rx/CGsmPmDockWidget.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmPmDockWidget.h"

CGsmPmDockWidget::CGsmPmDockWidget(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("PM"), QStringLiteral("PM"), std::make_unique<CGsmRadioBenchCore>(),
                    PageForm<Ui::GsmPmForm>(),
                    gsm_pages::MeasurementStart(QStringLiteral("Slot_PmTestDone"), QStringLiteral("PM test finished."),
                                                QStringLiteral("PM start failed."), QStringLiteral("PM start failed")))
{
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmPmDockWidget)
