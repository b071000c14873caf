/*
 * Declares the V5 PM page, which shares the title and the done record "Slot_PmTestDone" with the
 * other PM page but has its own form, message wording and starting size.
 */
#include "View/Rx/CGsmPmDockWidgetV5.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmPmDockWidgetV5.h"

CGsmPmDockWidgetV5::CGsmPmDockWidgetV5(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("PM"), QStringLiteral("PM"), std::make_unique<CGsmRadioBenchCore>(),
                    PageForm<Ui::GsmPmFormV5>(),
                    gsm_pages::MeasurementStart(QStringLiteral("Slot_PmTestDone"), QStringLiteral("Pm test finished."),
                                                QStringLiteral("Pm start failed..."), QStringLiteral("Pm start failed")))
{
    // Runs after the base constructor has taken the form, so this size is applied last.
    resize(750, 529);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmPmDockWidgetV5)
