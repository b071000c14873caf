#include "View/Rx/CLteRxPathlossDockWidgetV3.h"

#include "ui_LteRxPathlossDockWidgetV3.h"

namespace {

QWidget* RxPathlossFormV3()
{
    auto* content = new QWidget;
    Ui::LteRxPathlossFormV3 form;
    form.setupUi(content);
    return content;
}

}  // namespace

CLteRxPathlossDockWidgetV3::CLteRxPathlossDockWidgetV3(QWidget* parent)
    : CLteRxRoutePathlossPage(parent, RxPathlossFormV3(), "m_btnReset_2")
{
    resize(956, 716);
}

CLteRxPathlossDockWidgetV3::~CLteRxPathlossDockWidgetV3() = default;

void CLteRxPathlossDockWidgetV3::Reset()
{
    if (IsType2Shown())
        ZeroTables({QStringLiteral("calDataIf_data_group5_memberProperty_main"),
                    QStringLiteral("calDataIf_data_group6_memberProperty_gain0"),
                    QStringLiteral("calDataIf_data_group7_memberProperty_gain0")});
    else
        ZeroTables({QStringLiteral("calDataIf_data_group2_memberProperty_lna0"),
                    QStringLiteral("calDataIf_data_group3_memberProperty_lna0")});
}
