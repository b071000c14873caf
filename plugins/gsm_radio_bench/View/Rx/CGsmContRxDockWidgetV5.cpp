/*
 * Declares the V5 continuous RX page with the same title, texts and record names as the page for
 * other targets; the form class and the starting size are what differ here.
 */
#include "View/Rx/CGsmContRxDockWidgetV5.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmContRxDockWidgetV5.h"

CGsmContRxDockWidgetV5::CGsmContRxDockWidgetV5(QWidget* parent)
    : CStartStopTestPage(parent,
                         gsm_pages::StartStopDeclaration(QStringLiteral("Continuous RX"), QStringLiteral("Cont Rx"),
                                                         QStringLiteral("ContRx")),
                         std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmContRxFormV5>())
{
    // A starting size only; the page can still be resized.
    resize(578, 449);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmContRxDockWidgetV5)
