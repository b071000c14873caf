/*
 * Declares the continuous RX page entirely through its base class: StartStopDeclaration supplies
 * texts and record names, and the page brings its form and a core of its own.
 */
#include "View/Rx/CGsmContRxDockWidget.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmContRxDockWidget.h"

CGsmContRxDockWidget::CGsmContRxDockWidget(QWidget* parent)
    : CStartStopTestPage(parent,
                         gsm_pages::StartStopDeclaration(QStringLiteral("Continuous RX"), QStringLiteral("Cont Rx"),
                                                         QStringLiteral("ContRx")),
                         std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmContRxForm>())
{
}

// Ties the page to CGsmRadioBenchForm, whose constructor registers the pages declared for it.
QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmContRxDockWidget)
