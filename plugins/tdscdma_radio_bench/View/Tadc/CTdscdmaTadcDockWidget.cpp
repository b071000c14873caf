/*
 * Combines the calibration-data page for the temperature ADC item with a separate measurement. The
 * base moves the item's values through four exchange buttons, and a CMeasureOperation attached in
 * the constructor runs the fifth. The measurement is declared before the buttons are applied.
 */
#include "View/Tadc/CTdscdmaTadcDockWidget.h"

#include "Controller/CTdscdmaRadioBenchCore.h"
#include "Controller/TdscdmaCalDataFamilies.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_TdscdmaTadcDockWidget.h"

namespace {

namespace tds_tadc {
// Serves as both title and page name, and the core finds the model and the test under it.
const QString kPageName = QStringLiteral("Temperature ADC");
}  // namespace tds_tadc

QList<CCalDataPage::SButton> TdsTadcButtons()
{
    QList<CCalDataPage::SButton> buttons =
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
    // The indexes follow the order of the arguments above: 0 read, 1 write, 2 import, 3 export. A
    // cancel title is set for the two that work with a file.
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    buttons[0].texts.failureTitle = QStringLiteral("Read data from target failed");
    buttons[1].texts.failureTitle = QStringLiteral("Write data to target failed");
    buttons[2].texts.failureTitle = QStringLiteral("Import data from file failed");
    buttons[3].texts.failureTitle = QStringLiteral("Export data to file failed");
    return buttons;
}

CMeasureOperation::SDeclaration TdsTadcMeasurement()
{
    CMeasureOperation::SDeclaration measure;
    measure.texts = CRadioBenchPage::Operation(QStringLiteral("m_btnFetch"), QStringLiteral("Measure"),
                                               QStringLiteral("TADC measure"));
    measure.failure.title = QStringLiteral("TADC measure failed");
    // Shown also on failure, so the ADC label reads "Error".
    measure.showsModelOnFailure = true;
    return measure;
}

}  // namespace

CTdscdmaTadcDockWidget::CTdscdmaTadcDockWidget(QWidget* parent)
    : CCalDataPage(parent, tds_tadc::kPageName, tds_tadc::kPageName, std::make_unique<CTdscdmaRadioBenchCore>(),
                   PageForm<Ui::TdscdmaTadcForm>(), tdscdma_families::Tadc(), TdsTadcButtons())
{
    SetControls(EControls::Buttons);
    new CMeasureOperation(this, TdsTadcMeasurement());
    // The same button name as in the measurement's declaration; the two have to change together.
    DeclareSendButton(QStringLiteral("m_btnFetch"));
    // Comes last, once the measure button has joined the four exchange buttons.
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CTdscdmaRadioBenchForm, CTdscdmaTadcDockWidget)
