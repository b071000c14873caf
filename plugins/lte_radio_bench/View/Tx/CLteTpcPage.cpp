#include "View/Tx/CLteTpcPage.h"

#include "Controller/CLteTpcController.h"
#include "Controller/LteCalDataFamilies.h"
#include "View/Tx/LteDpdPageParts.h"
#include "framework/CMeasureOperation.h"

namespace {

CMeasureOperation::SDeclaration SecondPath()
{
    CMeasureOperation::SDeclaration run;
    run.texts.buttonName = QStringLiteral("m_btnSecondPath");
    run.texts.name = QStringLiteral("TX second path");
    run.texts.doneText = QStringLiteral("set tx second path done");
    run.texts.failedText = QStringLiteral("set tx second path failed.");
    run.failure = {CPageOperation::EDialog::OwnBox, QStringLiteral("TPC Profile"),
                   QStringLiteral("Please check the software stability or connection status"),
                   QStringLiteral("Set TX second path failed."), EMessageBoxType_Warning};
    return run;
}

}  // namespace

CLteTpcPage::CLteTpcPage(QWidget* parent, const QString& title, QWidget* content, const SOptions& options)
    : CSelectorCalDataPage(parent, title, QStringLiteral("TPC Profile"), std::make_unique<CLteTpcController>(), content,
                           lte_families::Tpc(), lte_dpd_page::DpdButtons())
{
    if (!options.secondPath)
        return;
    auto* controller = static_cast<CLteTpcController*>(Controller());
    auto* run = new CMeasureOperation(this, SecondPath());
    run->SetPendingText(QStringLiteral("set tx second path start..."));
    run->SetRequest([run, controller](const CPageOperation::Done& done) {
        ConnectOnce(controller, &CLteTpcController::Signal_TxSecondPathDone, run,
                    [done](SEachItemOperationResult result) { done(result, std::string()); });
        controller->TxSecondPathStart();
    });
}
