#include "View/Afc/CLteAfcDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "Controller/CLteAfcCalculator.h"
#include "Controller/CLteBenchCore.h"
#include "Controller/LteCalDataFamilies.h"
#include "Controller/LteLogging.h"
#include "framework/afc/CGeneralCoreAfcRelay.h"
#include "framework/binding/RecordValueBox.h"
#include "framework/operations/CStartStopOperation.h"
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
    CStartStopOperation::SDeclaration test = CStartStopOperation::Texts(
        QStringLiteral("AFC start..."), QStringLiteral("AFC start failed."), QStringLiteral("AFC stop."),
        QStringLiteral("AFC stop failed."));
    test.startRecord = QStringLiteral("on_m_start_clicked");
    test.locks = true;
    new CStartStopOperation(this, test);
    ConnectButton(QStringLiteral("m_btnEvaluate"), [this] { Evaluate(); });
    ApplyOperationButtons();
    // The record keeps an inverse slope word: the box takes the slope of the word a Write makes.
    auto* slopeBox = m_content->findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope"));
    binding::TakeRecordValues(slopeBox, [slopeBox](double slope) {
        return CGeneralCoreAfcRelay::KeptSlope(slope, slopeBox->minimum(), slopeBox->maximum());
    });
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
    // The calculated slope shows as computed; the Write makes its word of it.
    auto* slope = m_content->findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope"));
    const binding::CRecordValueFill computed(slope);
    slope->setValue(double(r.slope));
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteAfcDockWidget)
