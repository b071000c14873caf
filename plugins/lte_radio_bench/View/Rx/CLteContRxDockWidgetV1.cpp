#include "View/Rx/CLteContRxDockWidgetV1.h"

#include "framework/pages/PageRegistry.h"

#include <QCheckBox>
#include <QComboBox>

#include "View/Tx/CLteTxTestPage.h"
#include "ui_LteContRxDockWidgetV1.h"

namespace {

CStartStopTestPage::SDeclaration DeclarationV1()
{
    CStartStopTestPage::SDeclaration d = CLteContRxTestPage::Declaration();
    d.dialog = CStartStopTestPage::EDialog::ResultCode;
    d.startFailure.title = QStringLiteral("Cont RX test failed");
    d.stopFailure.title = QStringLiteral("Cont RX test stop failed");
    return d;
}

}  // namespace

CLteContRxDockWidgetV1::CLteContRxDockWidgetV1(QWidget* parent)
    : CLteContRxTestPage(parent, DeclarationV1(),
                         CLteTxTestPage::MakeForm<Ui::LteContRxFormV1>())
{
    auto* enableCa = findChild<QCheckBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_enableCA"));
    auto* caConfig = findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_caConfig"));
    if (enableCa)
        connect(enableCa, &QCheckBox::clicked, this, &CLteContRxDockWidgetV1::CheckCaConfig);
    if (caConfig)
        connect(caConfig, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int index) {
            // The lists are filled while the model binds: no warning before it is ready.
            if (m_isDataModelReady && index != -1)
                CheckCaConfig();
        });
}

void CLteContRxDockWidgetV1::CheckCaConfig()
{
    auto* enableCa = findChild<QCheckBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_enableCA"));
    auto* caConfig = findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_caConfig"));
    if (!enableCa || !caConfig || enableCa->checkState() != Qt::Checked || caConfig->currentText() != QLatin1String("Null"))
        return;
    m_msgBox.ShowMsgBox(EMessageBoxType_Error, QStringLiteral("Enable CA"),
                        QStringLiteral("Get CA mode RX path setting value failed"),
                        QStringLiteral("Please check the SW load configuration."), QString());
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteContRxDockWidgetV1)
