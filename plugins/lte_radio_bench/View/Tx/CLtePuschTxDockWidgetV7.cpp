#include "View/Tx/CLtePuschTxDockWidgetV7.h"

#include "framework/pages/PageRegistry.h"

#include "View/Tx/CLtePuschTxDockWidgetV5.h"
#include "ui_LtePuschTxDockWidgetV7.h"

namespace {

CStartStopTestPage::SDeclaration PuschV7Declaration()
{
    CStartStopTestPage::SDeclaration d = CLtePuschTxDockWidgetV5::CarrierPageDeclaration(QStringLiteral("PUSCH TX"));
    d.keepEnableStates = true;
    return d;
}

}  // namespace

CLtePuschTxDockWidgetV7::CLtePuschTxDockWidgetV7(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUSCH TX"),
                     PuschV7Declaration(), MakeForm<Ui::LtePuschTxV7Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePuschTxDockWidgetV7)
