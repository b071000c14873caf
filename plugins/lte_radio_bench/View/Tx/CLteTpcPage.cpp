#include "View/Tx/CLteTpcPage.h"

#include "Controller/CLteTpcController.h"
#include "Controller/LteCalDataFamilies.h"
#include "View/Tx/LteDpdPageParts.h"
#include "framework/CMeasureOperation.h"
#include "framework/PageDisplayRules.h"

namespace {

// The first PA control column and the PGA 12A/12B label suffix that shows it.
const char* const kMirrors[][2] = {{"paMode0", "PaMode"},       {"pRf0", "Prf"}, {"dc2dcLevel0", "Dc2dc"},
                                   {"vBiasDac0", "VBiasdac"}, {"vm00", "Vm0"}, {"vm10", "Vm1"}};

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
    // Only the PA gain cells (double spin boxes): a UL frequency row in the same table keeps its values.
    page_rules::ButtonZeroesTable(this, QStringLiteral("m_btnResetPaGain"), options.paGainTable, lte_dpd_page::ResetPaGain);
    page_rules::ButtonZeroesTable(this, QStringLiteral("m_btnResetPd"), options.pdTable, lte_dpd_page::ResetPaGain);
    page_rules::CaptionsKeepFormPadding(this);
    if (options.pgaMirrors)
        for (const auto& mirror : kMirrors)
            for (const char* pga : {"pga12a", "pga12b"})
                page_rules::LabelMirrorsMember(this, QLatin1String(mirror[0]), QLatin1String(pga) + QLatin1String(mirror[1]));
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
