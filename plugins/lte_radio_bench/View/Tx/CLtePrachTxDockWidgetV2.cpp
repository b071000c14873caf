#include "View/Tx/CLtePrachTxDockWidgetV2.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LtePrachTxDockWidgetV2.h"

namespace {

CStartStopTestPage::SDeclaration PrachV2Declaration()
{
    // This page writes no debug record in its start and test-done slots.
    CStartStopTestPage::SDeclaration d =
        CLteTxTestPage::RoutePageDeclaration(QStringLiteral("PRACH TX"), QStringLiteral("PrachTx"));
    d.startRecord.clear();
    d.testDoneRecord.clear();
    return d;
}

}  // namespace

CLtePrachTxDockWidgetV2::CLtePrachTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("PRACH TX"),
                     PrachV2Declaration(),
                     MakeForm<Ui::LtePrachTxV2Form>())
{
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLtePrachTxDockWidgetV2)
