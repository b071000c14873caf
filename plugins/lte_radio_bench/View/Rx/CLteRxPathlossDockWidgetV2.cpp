#include "View/Rx/CLteRxPathlossDockWidgetV2.h"

#include "View/Rx/LteRxPathlossPageParts.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include <QJsonDocument>

#include "Controller/CLteBenchCore.h"
#include "ui_LteRxPathlossDockWidgetV2.h"

CLteRxPathlossDockWidgetV2::CLteRxPathlossDockWidgetV2(QWidget* parent)
    : CRxRoutePathlossPage(parent, PageForm<Ui::LteRxPathlossFormV2>(), lte_rx_pathloss_page::RoutePathlossPage(),
                              "m_btnReset")
{
    resize(956, 716);
}

CLteRxPathlossDockWidgetV2::~CLteRxPathlossDockWidgetV2() = default;

void CLteRxPathlossDockWidgetV2::Reset()
{
    DisableControls();
    emit Signal_PluginIsBusy(true);
    const std::string request = PackageMemberValue();
    CLteBenchCore* core = CLteBenchCore::GetInstance();
    core->ClearRxPathlossCalibrationData(request);
    const QJsonObject shown =
        QJsonDocument::fromJson(QByteArray::fromStdString(core->GetRxPathlossCalibrationData(request))).object();
    if (!shown.isEmpty())
        UpdateWidget(shown);
    EnableControls();
    emit Signal_PluginIsBusy(false);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRxPathlossDockWidgetV2)
