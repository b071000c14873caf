/*
 * Sets up an RSSI page on the shared test base and adds a check of the carrier aggregation choice.
 * A click on the check box or a new configuration leads to CheckCaConfig, which reads both widgets
 * afresh and may show an error box. BuildRequest logs the base's request and passes it on
 * unchanged.
 */
#include "View/Rx/CLteRssiDockWidgetV1.h"

#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>

#include "Controller/CLteRssiRadioBenchCore.h"
#include "ui_LteRssiDockWidgetV1.h"
#include "Controller/LteLogging.h"

namespace {

// Both names must match the form's object names; the constructor skips a connection, and
// CheckCaConfig returns, if a widget is not found.
const QString kEnableCa = QStringLiteral("cmdIf_request_group1_memberProperty_enableCA");
const QString kCaConfig = QStringLiteral("cmdIf_request_group1_memberProperty_caConfig");

}  // namespace

CLteRssiDockWidgetV1::CLteRssiDockWidgetV1(QWidget* parent)
    : CRssiTestPage(parent, QStringLiteral("RSSI"), QStringLiteral("RSSI"), std::make_unique<CLteRssiRadioBenchCore>(),
                    PageForm<Ui::CLteRssiDockWidgetV1>(),
                    {QStringLiteral("m_start"), QStringLiteral("CLteRssiDockWidgetV1::on_m_start_clicked()"),
                     QStringLiteral("CLteRssiDockWidgetV1::Slot_RssiTestDone"),
                     QStringLiteral("Rssi test finished"), QStringLiteral("Rssi test failed."),
                     QStringLiteral("Rssi test failed")})
{
    // The check box changes its state (and the enable states that follow it) before clicked().
    if (auto* enableCa = m_content->findChild<QCheckBox*>(kEnableCa))
        connect(enableCa, &QCheckBox::clicked, this, [this] { CheckCaConfig(); });
    if (auto* caConfig = m_content->findChild<QComboBox*>(kCaConfig)) {
        connect(caConfig, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
            // Not before binding, nor while a result is written, nor for a list being emptied.
            if (!m_isDataModelReady || index == -1)
                return;
            // Running the check from this side too means that the order does not matter: ticking
            // the box on "Null" and moving to "Null" with the box ticked both give the message.
            CheckCaConfig();
        });
    }
}

CLteRssiDockWidgetV1::~CLteRssiDockWidgetV1() = default;

// The packaged request goes to the log too.
std::string CLteRssiDockWidgetV1::BuildRequest()
{
    const std::string request = CRssiTestPage::BuildRequest();
    qCDebug(lcLtePages).noquote() << request.c_str();
    return request;
}

void CLteRssiDockWidgetV1::CheckCaConfig()
{
    auto* enableCa = m_content->findChild<QCheckBox*>(kEnableCa);
    auto* caConfig = m_content->findChild<QComboBox*>(kCaConfig);
    if (!enableCa || !caConfig)
        return;
    // Only a ticked box together with the text "Null" gives the message. Neither widget is reset,
    // so the choice stands and the next click or configuration change checks it again.
    if (enableCa->checkState() == Qt::Checked && caConfig->currentText() == QLatin1String("Null")) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Enable CA"),
                            QStringLiteral("Get CA mode RX path setting value failed"),
                            QStringLiteral("Please check the SW load configuration."), QString());
    }
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteRssiDockWidgetV1)
