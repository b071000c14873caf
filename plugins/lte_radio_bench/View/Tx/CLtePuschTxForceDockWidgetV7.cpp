#include "View/Tx/CLtePuschTxForceDockWidgetV7.h"

#include "framework/pages/PageRegistry.h"

#include "View/Tx/CLtePuschTxDockWidgetV5.h"
#include "ui_LtePuschTxForceDockWidgetV7.h"

namespace {

CStartStopTestPage::SDeclaration ForcedPuschDeclaration()
{
    CStartStopTestPage::SDeclaration d =
        CLtePuschTxDockWidgetV5::CarrierPageDeclaration(QStringLiteral("Forced PUSCH TX"));
    d.keepEnableStates = true;
    return d;
}

}  // namespace

CLtePuschTxForceDockWidgetV7::CLtePuschTxForceDockWidgetV7(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("Forced PUSCH TX"),
                     ForcedPuschDeclaration(), MakeForm<Ui::LtePuschTxForceV7Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePuschTxForceDockWidgetV7)
