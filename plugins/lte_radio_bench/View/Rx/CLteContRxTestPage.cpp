#include "View/Rx/CLteContRxTestPage.h"

#include <QAbstractButton>

#include "Controller/CLteContRxController.h"
#include "Controller/CLteCoreCmdBuilder.h"
#include "View/Rx/CLteFromRouteTips.h"

CStartStopTestPage::SDeclaration CLteContRxTestPage::Declaration()
{
    SDeclaration d;
    d.title = QStringLiteral("Continuous RX");
    d.pageName = QStringLiteral("Continuous RX");
    d.startedText = QStringLiteral("Cont RX test start...");
    d.startFailedText = QStringLiteral("Cont RX test failed...");
    d.stoppedText = QStringLiteral("Cont RX test stop.");
    d.stopFailedText = QStringLiteral("Cont RX test stop failed...");
    d.dialog = EDialog::None;
    d.startRecord = QStringLiteral("CContRxDockWidget::on_m_start_clicked()");
    d.testDoneRecord = QStringLiteral("CContRxDockWidget::Slot_ContRxTestDone");
    d.stopDoneRecord = QStringLiteral("CContRxDockWidget::Slot_ContRxTestStopDone()");
    return d;
}

CLteContRxTestPage::CLteContRxTestPage(QWidget* parent, SDeclaration declaration,
                                       QWidget* form, bool usesMultiRatStop)
    : CStartStopTestPage(parent, declaration, std::make_unique<CLteContRxController>(), form),
      m_isMultiRatStop(usesMultiRatStop)
{
}

CLteContRxTestPage::~CLteContRxTestPage() = default;

CLteContRxController* CLteContRxTestPage::LteController() const
{
    return static_cast<CLteContRxController*>(m_controller.get());
}

void CLteContRxTestPage::RequestStop()
{
    if (m_isMultiRatStop)
        LteController()->MMTestStop();
    else
        CStartStopTestPage::RequestStop();
}

void CLteContRxTestPage::ExplainRouteLimitedBoxes(int twoPathRoute)
{
    CLteFromRouteTips::Explain(this, {QStringLiteral("rfGainP1M"), QStringLiteral("rfGainP1D")}, twoPathRoute,
                               QStringLiteral("Path 1 gains are sent on routes %1 and up only").arg(twoPathRoute));
    CLteFromRouteTips::Explain(this, {QStringLiteral("calType")}, CLteCoreCmdBuilder::kContRxCalTypeRoute,
                               QStringLiteral("The CAL type is sent on routes %1 and up only")
                                   .arg(CLteCoreCmdBuilder::kContRxCalTypeRoute));
}
