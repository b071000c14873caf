#include "View/Rx/CWcdmaRssiDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include <QJsonDocument>
#include <QJsonObject>

#include "Controller/CWcdmaRadioBenchCore.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/model/JsonModelPath.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaRssiDockWidget.h"

namespace {

namespace wcdma_rssi {
const QString kLpm = QStringLiteral("cmdIf.request.group1.memberValue.lpm");
}  // namespace wcdma_rssi

}  // namespace

CWcdmaRssiDockWidget::CWcdmaRssiDockWidget(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CWcdmaRadioBenchCore>(),
                    PageForm<Ui::WcdmaRssiForm>(),
                    wcdma_pages::Measurement(QStringLiteral("RSSI"), QStringLiteral("Slot_RssiTestDone")))
{
}

std::string CWcdmaRssiDockWidget::BuildRequest()
{
    QJsonObject request = QJsonDocument::fromJson(QByteArray::fromStdString(CRssiTestPage::BuildRequest())).object();
    const bool lowPower = GetJsonValueByPath(request, wcdma_rssi::kLpm).toString() == QLatin1String("true");
    ModifyJsonValueByPath(request, wcdma_rssi::kLpm, lowPower ? QStringLiteral("LPM") : QStringLiteral("HPM"));
    return ToCompactModelText(request);
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaRssiDockWidget)
