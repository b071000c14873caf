#include "View/Rx/CLteRssiDockWidgetV2.h"

#include "framework/PageRegistry.h"

#include "Controller/CLteRssiRadioBenchCore.h"
#include "ui_LteRssiDockWidgetV2.h"

namespace {

QWidget* RssiFormV2()
{
    auto* content = new QWidget;
    Ui::CLteRssiDockWidgetV2 form;
    form.setupUi(content);
    return content;
}

}  // namespace

CLteRssiDockWidgetV2::CLteRssiDockWidgetV2(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    RssiFormV2(),
                    {QStringLiteral("m_start"), QStringLiteral("CLteRssiDockWidgetV2::on_m_start_clicked()"),
                     QStringLiteral("CLteRssiDockWidgetV2::Slot_RssiTestDone"),
                     QStringLiteral("Rssi test finished"), QStringLiteral("Rssi test failed..."),
                     QStringLiteral("Rssi test failed")})
{
}

CLteRssiDockWidgetV2::~CLteRssiDockWidgetV2() = default;

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidgetV2)
