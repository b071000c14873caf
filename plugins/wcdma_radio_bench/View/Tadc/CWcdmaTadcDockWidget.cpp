#include "View/Tadc/CWcdmaTadcDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaTadcDockWidget.h"

namespace {

namespace wcdma_tadc {
const QString kTadcPageName = QStringLiteral("Temperature ADC");
}  // namespace wcdma_tadc

QList<CCalDataPage::SButton> WcdmaTadcTadcButtons()
{
    QList<CCalDataPage::SButton> buttons = wcdma_pages::FlashExchangeButtons();
    buttons[0].texts.failureTitle = QStringLiteral("Read data from target failed");
    buttons[1].texts.failureTitle = QStringLiteral("Write data to target failed");
    buttons[2].texts.failureTitle = QStringLiteral("Load Tadc from file failed");
    buttons[3].texts.failureTitle = QStringLiteral("Save Tadc to file failed");
    return buttons;
}

CMeasureOperation::SDeclaration WcdmaTadcMeasurement()
{
    CMeasureOperation::SDeclaration measure;
    measure.texts = CRadioBenchPage::Operation(QStringLiteral("m_btnFetch"), QStringLiteral("Measure"),
                                               QStringLiteral("TADC measure"));
    measure.failure.title = QStringLiteral("TADC measure failed.");
    // Shown also on failure, so the ADC label reads "Error".
    measure.showsModelOnFailure = true;
    return measure;
}

}  // namespace

CWcdmaTadcDockWidget::CWcdmaTadcDockWidget(QWidget* parent)
    : CCalDataPage(parent, wcdma_tadc::kTadcPageName, wcdma_tadc::kTadcPageName,
                   std::make_unique<CWcdmaRadioBenchCore>(), PageForm<Ui::WcdmaTadcForm>(), wcdma_families::Tadc(),
                   WcdmaTadcTadcButtons())
{
    SetControls(EControls::Buttons);
    new CMeasureOperation(this, WcdmaTadcMeasurement());
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaTadcDockWidget)
