#include "View/Rx/CLteContRxDockWidgetV2.h"

#include "framework/pages/PageRegistry.h"

#include <QCheckBox>
#include <QStackedWidget>

#include "View/Tx/CLteTxTestPage.h"
#include "ui_LteContRxDockWidgetV2.h"

CStartStopTestPage::SDeclaration CLteContRxDockWidgetV2::RouteDeclaration()
{
    SDeclaration d = Declaration();
    d.startedText = QStringLiteral("Cont RX test started...");
    d.stoppedText = QStringLiteral("Cont RX test stopped.");
    d.dialog = EDialog::ResultCode;
    d.startFailure.title = QStringLiteral("Cont RX test failed");
    d.stopFailure.title = QStringLiteral("Cont RX test stop failed");
    return d;
}

void CLteContRxDockWidgetV2::FollowForcedMode(QWidget* page, int forcedIndex)
{
    auto* stack = page->findChild<QStackedWidget*>(QStringLiteral("stackedWidget"));
    auto* forced = page->findChild<QCheckBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_forcedMode"));
    if (!stack || !forced)
        return;
    const int calculatorIndex = 1 - forcedIndex;
    stack->setCurrentIndex(calculatorIndex);
    connect(forced, &QCheckBox::stateChanged, stack, [stack, forcedIndex, calculatorIndex](int state) {
        stack->setCurrentIndex(state == Qt::Checked ? forcedIndex : calculatorIndex);
    });
}

CLteContRxDockWidgetV2::CLteContRxDockWidgetV2(QWidget* parent)
    : CLteContRxTestPage(parent, RouteDeclaration(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxFormV2>())
{
    FollowForcedMode(this);
    EnableRouteCalculator();
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteContRxDockWidgetV2)
