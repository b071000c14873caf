#include "View/Rx/CLteContRxTestPage.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QEvent>

#include "Controller/CLteContRxController.h"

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

namespace {

constexpr const char kContRxRangeTip[] = "contRxRangeTip";

}  // namespace

void CLteContRxTestPage::ExplainPathOneGains(int twoPathRoute)
{
    m_twoPathRoute = twoPathRoute;
    QList<QWidget*> boxes;
    for (const char* name : {"cmdIf_request_group5_memberProperty_rfGainP1M", "cmdIf_request_group5_memberProperty_rfGainP1D"})
        if (auto* box = findChild<QWidget*>(QLatin1String(name))) {
            box->installEventFilter(this);
            boxes << box;
        }
    // A new route can leave the boxes off for another reason.
    if (auto* route = findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_route")))
        connect(route, &QComboBox::currentTextChanged, this, [this, boxes] {
            for (QWidget* box : boxes)
                ShowPathOneGainTip(box);
        });
}

bool CLteContRxTestPage::eventFilter(QObject* watched, QEvent* event)
{
    if (m_twoPathRoute >= 0 && (event->type() == QEvent::EnabledChange || event->type() == QEvent::ToolTipChange))
        if (auto* box = qobject_cast<QWidget*>(watched))
            ShowPathOneGainTip(box);
    return CStartStopTestPage::eventFilter(watched, event);
}

void CLteContRxTestPage::ShowPathOneGainTip(QWidget* box) const
{
    const auto* route = findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_route"));
    const QString reason =
        QStringLiteral("Path 1 gains are sent on routes %1 and up only").arg(m_twoPathRoute);
    const bool belowTwoPaths = route != nullptr && !route->currentText().isEmpty() &&
                               route->currentText().toInt() < m_twoPathRoute;
    // The binder sets the range tip; it is kept aside while the reason stands in for it.
    if (box->toolTip() != reason)
        box->setProperty(kContRxRangeTip, box->toolTip());
    const QString tip = !box->isEnabled() && belowTwoPaths ? reason : box->property(kContRxRangeTip).toString();
    if (box->toolTip() != tip)
        box->setToolTip(tip);
}
