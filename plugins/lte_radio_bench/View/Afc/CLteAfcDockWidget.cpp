#include "View/Afc/CLteAfcDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include <QDebug>
#include <QLineEdit>
#include <QSpinBox>

#include "Controller/CLteAfcCalculator.h"
#include "Controller/CLteBenchCore.h"
#include "Controller/LteCalDataFamilies.h"
#include "Controller/LteLogging.h"
#include "framework/pages/AfcSlopeBox.h"
#include "framework/pages/PageForm.h"
#include "ui_LteAfcDockWidget.h"

namespace {

const QString kTitle = QStringLiteral("AFC Control");

}  // namespace

CLteAfcDockWidget::CLteAfcDockWidget(QWidget* parent)
    : CCalDataPage(parent, kTitle, kTitle, std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()),
                   PageForm<Ui::LteAfcForm>(), lte_families::Afc(),
                   ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                   QStringLiteral("Import data from file"), QStringLiteral("Export data to file")))
{
    CStartStopOperation::SDeclaration test = afc_page::AfcControlTest();
    test.startRecord = QStringLiteral("on_m_start_clicked");
    new CStartStopOperation(this, test);
    ConnectButton(QStringLiteral("m_btnEvaluate"), [this] { Evaluate(); });
    ApplyOperationButtons();
    afc_page::TakeMultiRatSlopes(afc_page::SlopeBox(m_content));
}

void CLteAfcDockWidget::Evaluate()
{
    const auto text = [this](const char* name) { return m_content->findChild<QLineEdit*>(QLatin1String(name))->text(); };
    const auto spin = [this](const char* name) { return m_content->findChild<QSpinBox*>(QLatin1String(name)); };
    const auto warn = [this](EMessageBoxType type, const QString& message) {
        m_msgBox.ShowMsgBox(type, kTitle, message, QString(), QString());
    };
    const QString t1 = text("m_edtFreqError1");
    const QString t2 = text("m_edtFreqError2");
    if (t1.isEmpty() || t2.isEmpty())
        return warn(EMessageBoxType_Warning, QStringLiteral("Please both fill the value into the field \"Frequency "
                                                            "Error 1\" and \"Frequency Error 2\" "));
    if (t1 == t2)
        return warn(EMessageBoxType_Error,
                    QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be different!"));
    const auto d0 = static_cast<std::int16_t>(spin("cmdIf_request_group1_memberProperty_afcdac1")->text().toInt());
    const auto d1 = static_cast<std::int16_t>(spin("cmdIf_request_group1_memberProperty_afcdac2")->text().toInt());
    qCDebug(lcLtePages).noquote() << QStringLiteral("[CLteAfcDockWidget] CLteAfcDockWidget::Evaluate==== >d0[%1], "
                                                    "d1[%2], f0[%3]  f1[%4]")
                                         .arg(d0).arg(d1).arg(t1.toDouble(), 0, 'f', 6).arg(t2.toDouble(), 0, 'f', 6);
    // The factor wants 100 kHz units; a V7 page holds the frequency in kHz, which neither fits the
    // 16 bits the calculator takes nor gives the 900 MHz ratio.
    int ulFrequency = spin("cmdIf_request_group1_memberProperty_ulFrequency")->text().toInt();
    if (CLteBenchCore::GetInstance()->GetGeneration() == CLteBenchCore::kV7)
        ulFrequency /= 100;
    const CLteAfcCalculator::SResult r =
        CLteAfcCalculator::Evaluate(d0, d1, t1.toDouble(), t2.toDouble(), static_cast<std::uint16_t>(ulFrequency));
    // Equal DAC values or errors that read as the same number: no line through the points.
    if (!r.valid)
        return warn(EMessageBoxType_Error, QStringLiteral("The two measurements must differ in DAC and in frequency error!"));
    spin("cmdIf_response_group1_memberProperty_initAfcdac")->setValue(r.initAfcDac);
    afc_page::ShowComputedSlope(afc_page::SlopeBox(m_content), double(r.slope));
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteAfcDockWidget)
