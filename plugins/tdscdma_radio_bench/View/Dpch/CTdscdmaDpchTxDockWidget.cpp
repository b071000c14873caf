/*
 * Declares the texts of the DPCH TX page and passes them to the start/stop base with a core of its
 * own and the form. The base runs the start and the stop and picks the text for each outcome.
 */
#include "View/Dpch/CTdscdmaDpchTxDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaDpchTxDockWidget.h"

namespace {

CStartStopTestPage::SDeclaration TdsDpchDeclaration()
{
    CStartStopTestPage::SDeclaration d;
    d.title = QStringLiteral("Dpch TX");
    // The core knows the page's model and test under this name, so it has to stay the same when a
    // displayed text changes.
    d.pageName = QStringLiteral("Dpch TX");
    d.startedText = QStringLiteral("DPCH TX start...");
    d.startFailedText = QStringLiteral("DPCH Tx start failed.");
    d.stoppedText = QStringLiteral("DPCH TX stop.");
    d.stopFailedText = QStringLiteral("DPCH TX stop failed.");
    d.startFailure.title = QStringLiteral("DPCH TX start failed");
    d.stopFailure.title = QStringLiteral("DPCH TX stop failed.");
    return d;
}

}  // namespace

CTdscdmaDpchTxDockWidget::CTdscdmaDpchTxDockWidget(QWidget* parent)
    : CStartStopTestPage(parent, TdsDpchDeclaration(), std::make_unique<CTdscdmaRadioBenchCore>(),
                         PageForm<Ui::TdscdmaDpchTxForm>())
{
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaDpchTxDockWidget)
