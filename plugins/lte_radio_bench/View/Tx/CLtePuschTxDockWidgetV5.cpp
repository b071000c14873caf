#include "View/Tx/CLtePuschTxDockWidgetV5.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LtePuschTxDockWidgetV5.h"

CStartStopTestPage::SDeclaration CLtePuschTxDockWidgetV5::CarrierPageDeclaration(const QString& pageName)
{
    SDeclaration d = FirstPageDeclaration(QStringLiteral("Pusch TX"), QStringLiteral("PuschTx"));
    d.title = pageName;
    return d;
}

CLtePuschTxDockWidgetV5::CLtePuschTxDockWidgetV5(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PUSCH TX"),
                     CarrierPageDeclaration(QStringLiteral("PUSCH TX")), MakeForm<Ui::LtePuschTxV5Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePuschTxDockWidgetV5)
