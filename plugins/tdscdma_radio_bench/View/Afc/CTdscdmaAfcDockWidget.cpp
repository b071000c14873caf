#include "View/Afc/CTdscdmaAfcDockWidget.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Controller/CTdscdmaAfcCalculator.h"
#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "capability/CMmrfCapability.h"
#include "framework/binding/RecordValueBox.h"
#include "framework/pages/AfcSlopeBox.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaAfcDockWidget.h"

namespace {

namespace tds_afc {
const QString kTitle = QStringLiteral("AFC Control");
}  // namespace tds_afc

QList<CCalDataPage::SButton> TdsAfcButtons()
{
    QList<CCalDataPage::SButton> buttons =
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
    // The data buttons sit in the "Calibration data" box under their own names.
    buttons[0].texts.buttonName = QStringLiteral("m_btnRead");
    buttons[1].texts.buttonName = QStringLiteral("m_btnWrite");
    buttons[2].texts.buttonName = QStringLiteral("m_btnImport");
    buttons[3].texts.buttonName = QStringLiteral("m_btnExport");
    buttons[0].texts.failureTitle = QStringLiteral("Upload data from flash failed");
    buttons[1].texts.failureTitle = QStringLiteral("Write data to target failed");
    buttons[2].texts.failureTitle = QStringLiteral("Import data from file failed");
    buttons[3].texts.failureTitle = QStringLiteral("Export data to file failed");
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    return buttons;
}

}  // namespace

CTdscdmaAfcDockWidget::CTdscdmaAfcDockWidget(QWidget* parent)
    : CCalDataPage(parent, tds_afc::kTitle, tds_afc::kTitle, std::make_unique<CTdscdmaRadioBenchCore>(),
                   PageForm<Ui::TdscdmaAfcForm>(), tdscdma_families::Afc(), TdsAfcButtons())
{
    SetControls(EControls::Buttons);
    // The AFC control runs until Stop (or leaving the page) sends the test stop.
    CStartStopOperation::SDeclaration test = afc_page::AfcControlTest();
    test.name = QStringLiteral("AFC");
    new CStartStopOperation(this, test);
    ConnectButton(QStringLiteral("m_btnCalculate"), [this] { Calculate(); });
    ApplyOperationButtons();
    // The record keeps an inverse slope: the box takes the slope of the word a Write makes, of
    // the multi-RAT record where the handset keeps its AFC data there, else of the TD-SCDMA
    // record's 16-bit word (its word 0, no slope, shows at the box's maximum).
    auto* slopeBox = afc_page::SlopeBox(this);
    binding::TakeRecordValues(slopeBox, [slopeBox](double slope) {
        const auto [minimum, maximum] = afc_page::SlopeBoxLimits(slopeBox);
        return CMmrfCapability().IsMmrfAfcSupported() ? afc_page::MultiRatKeptSlope(slopeBox, slope)
                                                      : CTdscdmaAfcCalculator::KeptSlope(slope, minimum, maximum);
    });
}

void CTdscdmaAfcDockWidget::Calculate()
{
    CTdscdmaAfcCalculator::SInput in;
    auto* dac1 = findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_afcdac1"));
    auto* dac2 = findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_afcdac2"));
    auto* uarfcn = findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_uarfcn"));
    auto* error1 = findChild<QLineEdit*>(QStringLiteral("m_edtFreqError1"));
    auto* error2 = findChild<QLineEdit*>(QStringLiteral("m_edtFreqError2"));
    auto* init = findChild<QSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_initAfcdac"));
    auto* slope = afc_page::SlopeBox(this);
    if (!dac1 || !dac2 || !uarfcn || !error1 || !error2 || !init || !slope)
        return;
    in.dac1 = static_cast<std::int16_t>(dac1->value());
    in.dac2 = static_cast<std::int16_t>(dac2->value());
    in.uarfcn = static_cast<std::uint16_t>(uarfcn->value());
    in.freqError1 = error1->text();
    in.freqError2 = error2->text();
    CTdscdmaAfcCalculator::SOutput out;
    QString message;
    using E = CTdscdmaAfcCalculator::EOutcome;
    const E outcome = CTdscdmaAfcCalculator::Calculate(in, &out, &message);
    if (outcome != E::Calculated) {
        m_msgBox.ShowMsgBox(outcome == E::SameErrorText ? EMessageBoxType_Error : EMessageBoxType_Warning,
                            tds_afc::kTitle, message, QString(), QString());
        return;
    }
    emit Signal_PluginIsBusy(true);
    init->setValue(out.initAfcDac);
    afc_page::ShowComputedSlope(slope, double(out.slope));
    emit Signal_PluginIsBusy(false);
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaAfcDockWidget)
