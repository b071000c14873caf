/*
 * Builds the PRACH TX page from the shared start/stop declaration, a core of its own and the
 * generated form; the base class gets all it needs in the constructor, and the macro declares the
 * page.
 */
#include "View/Tx/CWcdmaPrachTxDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaPrachTxDockWidget.h"

CWcdmaPrachTxDockWidget::CWcdmaPrachTxDockWidget(QWidget* parent)
    : CStartStopTestPage(parent,
                         wcdma_pages::StartStop(QStringLiteral("PRACH TX"), QStringLiteral("PRACH TX"),
                                                QStringLiteral("PrachTx"), QStringLiteral("PRACH TX stop failed")),
                         std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaPrachTxForm>())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaPrachTxDockWidget)
