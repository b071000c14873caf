/*
 * Sets up the AFC page on top of the shared calibration-data page and adds two things of its own:
 * a start/stop test and a local calculation. The constructor hands the base class the AFC data
 * family and the four exchange buttons, then declares the test and connects the Calculate button.
 * Calculate takes two DAC values and two frequency errors from the form, runs them through
 * CC2kAfcCalculator and puts the result in the response boxes. It makes no call on the core, so
 * the results stay on the page until an exchange takes them.
 */
#include "View/Afc/CC2kAfcDockWidget.h"

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QSpinBox>

#include "Controller/C2kCalDataFamilies.h"
#include "Controller/C2kLogging.h"
#include "Controller/CC2kAfcCalculator.h"
#include "Controller/CC2kCoreCmdBuilder.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/binding/RecordValueBox.h"
#include "framework/operations/CStartStopOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kAfcDockWidget.h"

namespace {

const QString kC2kAfcTitle = QStringLiteral("AFC Control");

QList<CCalDataPage::SButton> C2kAfcButtons()
{
    // The list comes back in the order Read, Write, Import, Export; the indices 2 and 3 below
    // depend on it.
    QList<CCalDataPage::SButton> buttons =
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    for (CCalDataPage::SButton& button : buttons) {
        button.texts.failureTitle = button.texts.failedText;
        button.texts.fileFilter = QStringLiteral("Cal files(*.cal);;INI files(*.ini);;All files(*.*)");
    }
    return buttons;
}

}  // namespace

CC2kAfcDockWidget::CC2kAfcDockWidget(QWidget* parent)
    : CCalDataPage(parent, kC2kAfcTitle, kC2kAfcTitle, std::make_unique<CC2kRadioBenchCore>(), PageForm<Ui::C2kAfcForm>(),
                   c2k_families::Afc(), C2kAfcButtons())
{
    SetControls(EControls::Buttons);
    CStartStopOperation::SDeclaration test = CStartStopOperation::Texts(
        QStringLiteral("AFC start..."), QStringLiteral("AFC start failed."), QStringLiteral("AFC stop."),
        QStringLiteral("AFC stop failed."));
    // The failure dialogs are titled with the whole failed text.
    test.startFailure.title = test.startFailedText;
    test.stopFailure.title = test.stopFailedText;
    test.startRecord = QStringLiteral("on_m_start_clicked");
    test.testDoneRecord = QStringLiteral("Slot_AfcTestDone");
    test.stopDoneRecord = QStringLiteral("Slot_AfcTestStopDone");
    test.locks = true;
    new CStartStopOperation(this, test);
    ConnectButton(QStringLiteral("m_btnCalculate"), [this] { Calculate(); });
    ApplyOperationButtons();
    // The record keeps a 16-bit inverse slope: the box takes the slope of the word a Write makes.
    binding::TakeRecordValues(
        m_content->findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope")),
        [](double slope) {
            // 17 significant digits carry a double through text without loss, so the conversion
            // sees the typed slope exactly. An inverse of 3 shows as 4096.0 / 3, about 1365.33; an
            // inverse of 0 would divide by zero, so the slope is then left as it is.
            const std::int16_t inverse = CC2kCoreCmdBuilder::SlopeToInverse(QString::number(slope, 'g', 17));
            return inverse == 0 ? slope : 4096.0 / double(inverse);
        });
}

void CC2kAfcDockWidget::Calculate()
{
    // The names must match widgets of the form, since the pointers found are used without a null
    // check.
    const auto text = [this](const char* name) { return m_content->findChild<QLineEdit*>(QLatin1String(name))->text(); };
    const auto spin = [this](const char* name) { return m_content->findChild<QSpinBox*>(QLatin1String(name)); };
    const auto tell = [this](EMessageBoxType type, const QString& message) {
        m_msgBox.ShowMsgBox(type, kC2kAfcTitle, message, QString(), QString());
    };
    // Reads the shown text, not value(); toInt gives 0 for text that is not a plain whole number.
    // The cast holds -32768 to 32767, so the box's range has to stay within that.
    const auto d0 = static_cast<std::int16_t>(spin("cmdIf_request_group1_memberProperty_afcdac1")->text().toInt());
    const auto d1 = static_cast<std::int16_t>(spin("cmdIf_request_group1_memberProperty_afcdac2")->text().toInt());
    const CC2kAfcCalculator::SInputs in =
        CC2kAfcCalculator::ReadInputs(text("m_edtFreqError1"), text("m_edtFreqError2"), d0, d1);
    // A refusal leaves before the busy signal is raised, so there is nothing to undo on this path.
    if (!in.refusal.isEmpty())
        return tell(in.isError ? EMessageBoxType_Error : EMessageBoxType_Warning, in.refusal);
    const double f0 = in.f0;
    const double f1 = in.f1;
    // Paired with the false at the end: a return added in between must emit it too, or the busy
    // state stays on.
    emit Signal_PluginIsBusy(true);
    qCDebug(lcC2kPages).noquote() << QStringLiteral("[CC2kAfcDockWidget] Evaluate====> d0[%1], d1[%2], f0[%3]  f1[%4]")
                                         .arg(d0).arg(d1).arg(f0, 0, 'f', 6).arg(f1, 0, 'f', 6);
    const CC2kAfcCalculator::SResult r = CC2kAfcCalculator::Evaluate(d0, d1, f0, f1);
    qCDebug(lcC2kPages).noquote() << QStringLiteral("[CC2kAfcDockWidget] Evaluate====> afcSlopeFactor[%1]")
                                         .arg(CC2kAfcCalculator::kAfcSlopeFactor, 0, 'f', 6);
    qCDebug(lcC2kPages).noquote() << QStringLiteral("[CC2kAfcDockWidget] Evaluate====> fdata[%1]").arg(r.slope, 0, 'f', 6);
    spin("cmdIf_response_group1_memberProperty_initAfcdac")->setValue(r.initAfcDac);
    // The calculated slope shows as computed; the Write makes its word of it.
    auto* slope = m_content->findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope"));
    // A named local, so it lives until the function returns and spans the setValue below; an
    // unnamed temporary would already be gone by then.
    const binding::CRecordValueFill computed(slope);
    slope->setValue(r.slope);
    emit Signal_PluginIsBusy(false);
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kAfcDockWidget)
