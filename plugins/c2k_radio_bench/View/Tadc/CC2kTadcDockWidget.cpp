#include "View/Tadc/CC2kTadcDockWidget.h"

#include "Controller/C2kCalDataFamilies.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/operations/CMeasureOperation.h"
#include "View/C2kPageBoxes.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kTadcDockWidget.h"

namespace {

const QString kC2kTadcPageName = QStringLiteral("Temperature ADC");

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
    C2kSetTransferWarnings(this, QStringLiteral("Tadc Control"), QStringLiteral("Tadc"));
    new CMeasureOperation(this, C2kTadcMeasurement());
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kTadcDockWidget)
