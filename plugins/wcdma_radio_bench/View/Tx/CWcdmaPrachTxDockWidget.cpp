#include "View/Tx/CWcdmaPrachTxDockWidget.h"

#include "framework/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "framework/PageForm.h"
#include "ui_WcdmaPrachTxDockWidget.h"

namespace {

CStartStopTestPage::SDeclaration WcdmaPrachDeclaration()
{
    CStartStopTestPage::SDeclaration d;
    d.title = QStringLiteral("PRACH TX");
    d.pageName = QStringLiteral("PRACH TX");
    d.startedText = QStringLiteral("PRACH TX start...");
    d.startFailedText = QStringLiteral("PRACH TX start failed.");
    d.stoppedText = QStringLiteral("PRACH TX stop.");
    d.stopFailedText = QStringLiteral("PRACH TX stop failed.");
    d.dialog = CStartStopTestPage::EDialog::ResultCode;
    d.startFailure.title = QStringLiteral("PRACH TX start failed");
    d.stopFailure.title = QStringLiteral("PRACH TX stop failed");
    d.startRecord = QStringLiteral("on_m_start_clicked");
    d.testDoneRecord = QStringLiteral("Slot_PrachTxTestDone");
    d.stopDoneRecord = QStringLiteral("Slot_PrachTxTestStopDone");
    return d;
}

}  // namespace

CWcdmaPrachTxDockWidget::CWcdmaPrachTxDockWidget(QWidget* parent)
    : CStartStopTestPage(parent, WcdmaPrachDeclaration(), std::make_unique<CWcdmaRadioBenchCore>(),
                         PageForm<Ui::WcdmaPrachTxForm>())
{
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaPrachTxDockWidget)
