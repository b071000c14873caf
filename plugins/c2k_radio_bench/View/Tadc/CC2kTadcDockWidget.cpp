#include "View/Tadc/CC2kTadcDockWidget.h"

#include "Controller/C2kCalDataFamilies.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/CMeasureOperation.h"
#include "framework/PageForm.h"
#include "framework/PageRegistry.h"
#include "ui_C2kTadcDockWidget.h"

namespace {

const QString kC2kTadcPageName = QStringLiteral("Temperature ADC");

// A failed transfer: a warning titled "Tadc Control" with the operation's own texts.
CPageOperation::SBox C2kTadcFailure(const char* mainText, const char* informative)
{
    CPageOperation::SBox box;
    box.dialog = CPageOperation::EDialog::OwnBox;
    box.type = EMessageBoxType_Warning;
    box.title = QStringLiteral("Tadc Control");
    box.mainText = QLatin1String(mainText);
    box.informativeText = QLatin1String(informative);
    return box;
}

CMeasureOperation::SDeclaration C2kTadcMeasurement()
{
    CMeasureOperation::SDeclaration measure;
    measure.texts = CRadioBenchPage::Operation(QStringLiteral("m_btnFetch"), QStringLiteral("Measure"),
                                               QStringLiteral("TADC measure"));
    measure.failure.title = QStringLiteral("TADC measure failed.");
    return measure;
}

}  // namespace

CC2kTadcDockWidget::CC2kTadcDockWidget(QWidget* parent)
    : CCalDataPage(parent, kC2kTadcPageName, kC2kTadcPageName, std::make_unique<CC2kRadioBenchCore>(),
                   PageForm<Ui::C2kTadcForm>(), c2k_families::Tadc(),
                   [] {
                       QList<SButton> buttons = ExchangeButtons(
                           QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                           QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
                       buttons[2].texts.cancelTitle = QStringLiteral("Open file");
                       buttons[3].texts.cancelTitle = QStringLiteral("Save file");
                       for (SButton& button : buttons)
                           button.texts.fileFilter = QStringLiteral("Cal files(*.cal);;INI files(*.ini);;All files(*.*)");
                       return buttons;
                   }())
{
    SetControls(EControls::Buttons);
    const char* const kTarget = "Please check the SW stability or connection status";
    const char* const kFile = "Please check the Cal/INI file or connection status";
    Exchange(EOperation::Read)->SetFailureBox(C2kTadcFailure(kTarget, "Upload Tadc from flash failed."));
    Exchange(EOperation::Write)->SetFailureBox(C2kTadcFailure(kTarget, "Download Tadc to flash failed."));
    Exchange(EOperation::Import)->SetFailureBox(C2kTadcFailure(kFile, "Load Tadc from file failed."));
    Exchange(EOperation::Export)->SetFailureBox(C2kTadcFailure(kFile, "Save Tadc to file failed."));
    new CMeasureOperation(this, C2kTadcMeasurement());
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTadcDockWidget)
