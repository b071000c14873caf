#include "framework/pages/CBandRouteTablePage.h"

#include "framework/operations/CMeasureOperation.h"
#include "framework/pages/CV7BlockColumns.h"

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

CBandRouteTablePage::CBandRouteTablePage(QWidget* parent, const QString& title, QWidget* content, const SOptions& options)
    : CSelectorCalDataPage(parent, title, options.pageName, options.controller(), content, options.family,
                           TargetAndFileButtons())
{
    if (!options.blockFrequencies.isEmpty()) {
        auto* blocks = new CV7BlockColumns(m_content, options.blockFrequencies, options.blockTables);
        connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, blocks, &CV7BlockColumns::Apply);
    }
    if (!options.secondPath)
        return;
    CRadioBenchCore* controller = Controller();
    auto* run = new CMeasureOperation(this, SecondPath());
    run->SetPendingText(QStringLiteral("set tx second path start..."));
    const auto send = options.secondPath;
    run->SetRequest([run, controller, send](const CPageOperation::Done& done) { send(controller, run, done); });
}
