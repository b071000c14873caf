#include "View/Rx/CGsmRxGainCalculatorDockWidgetV5.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_GsmRxGainCalculatorDockWidgetV5.h"

namespace {

CRssiTestPage::SRssiOperation GsmRxGainCalculatorStart()
{
    CRssiTestPage::SRssiOperation start;
    start.buttonName = QStringLiteral("m_start");
    start.handlerName = QStringLiteral("on_m_start_clicked");
    start.doneName = QStringLiteral("Slot_RxGainCalculatorTestDone");
    start.doneText = QStringLiteral("Rx Gain Calculator test finished.");
    start.failedText = QStringLiteral("Rx Gain Calculator start failed...");
    start.failedBoxTitle = QStringLiteral("Rx Gain Calculator start failed");
    return start;
}

}  // namespace

CGsmRxGainCalculatorDockWidgetV5::CGsmRxGainCalculatorDockWidgetV5(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RX Gain Calculator"), QStringLiteral("RX Gain Calculator"),
                    std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmRxGainCalculatorFormV5>(),
                    GsmRxGainCalculatorStart())
{
    resize(715, 515);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmRxGainCalculatorDockWidgetV5)
