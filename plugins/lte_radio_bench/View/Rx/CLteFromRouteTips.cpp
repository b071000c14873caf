#include "View/Rx/CLteFromRouteTips.h"

#include <QComboBox>
#include <QEvent>
#include <QWidget>

#include <utility>

namespace {

constexpr const char kOwnTip[] = "lteOwnToolTip";
const QString kRoute = QStringLiteral("cmdIf_request_group1_memberProperty_route");

}  // namespace

CLteFromRouteTips::CLteFromRouteTips(QWidget* page, int fromRoute, QString reason)
    : QObject(page), m_page(page), m_fromRoute(fromRoute), m_reason(std::move(reason))
{
}

void CLteFromRouteTips::Explain(QWidget* page, const QStringList& members, int fromRoute, const QString& reason)
{
    auto* tips = new CLteFromRouteTips(page, fromRoute, reason);
    QList<QWidget*> boxes;
    for (const QString& member : members)
        for (const char* group : {"cmdIf_request_group1_memberProperty_", "cmdIf_request_group5_memberProperty_"})
            if (auto* box = page->findChild<QWidget*>(QLatin1String(group) + member)) {
                box->installEventFilter(tips);
                boxes << box;
                tips->Show(box);
            }
    // A new route can leave the boxes off for another reason.
    if (auto* route = page->findChild<QComboBox*>(kRoute))
        QObject::connect(route, &QComboBox::currentTextChanged, tips, [tips, boxes] {
            for (QWidget* box : boxes)
                tips->Show(box);
        });
}

void CLteFromRouteTips::ExplainRssiTwoPathBoxes(QWidget* page, int twoPathRoute)
{
    const QString from = QString::number(twoPathRoute);
    Explain(page, {QStringLiteral("calType")}, twoPathRoute,
            QStringLiteral("The CAL type is sent on routes %1 and up only").arg(from));
    Explain(page, {QStringLiteral("type2Ant")}, twoPathRoute,
            QStringLiteral("The antenna selection is sent on routes %1 and up only").arg(from));
    Explain(page, {QStringLiteral("elnaRxmP1"), QStringLiteral("elnaRxdP1")}, twoPathRoute,
            QStringLiteral("Path 1 eLNA gains are sent on routes %1 and up only").arg(from));
}

bool CLteFromRouteTips::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ToolTipChange)
        if (auto* box = qobject_cast<QWidget*>(watched))
            Show(box);
    return QObject::eventFilter(watched, event);
}

void CLteFromRouteTips::Show(QWidget* box) const
{
    const auto* route = m_page->findChild<QComboBox*>(kRoute);
    const bool below = route != nullptr && !route->currentText().isEmpty() && route->currentText().toInt() < m_fromRoute;
    // The binder's tip is kept aside while the reason stands in for it.
    if (box->toolTip() != m_reason)
        box->setProperty(kOwnTip, box->toolTip());
    const QString tip = !box->isEnabled() && below ? m_reason : box->property(kOwnTip).toString();
    if (box->toolTip() != tip)
        box->setToolTip(tip);
}
