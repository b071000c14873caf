#include "View/Tadc/CLteTadcDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include "Controller/CLteBenchCore.h"
#include "Controller/LteCalDataFamilies.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/pages/PageForm.h"
#include "ui_LteTadcDockWidget.h"

namespace {

const QString kTadcPageName = QStringLiteral("Temperature ADC");

QList<CCalDataPage::SButton> TadcButtons()
{
    QList<CCalDataPage::SButton> buttons =
        CCalDataPage::ExchangeButtons(QStringLiteral("Upload from flash"), QStringLiteral("Download to flash"),
                                      QStringLiteral("Load from file"), QStringLiteral("Save to file"));
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    // "Upload from flash failed" and so on: the status text without its full stop.
    for (CCalDataPage::SButton& button : buttons)
        button.texts.failureTitle = button.texts.failedText.chopped(1);
    return buttons;
}

CMeasureOperation::SDeclaration Measurement()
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

CLteTadcDockWidget::CLteTadcDockWidget(QWidget* parent)
    : CCalDataPage(parent, kTadcPageName, kTadcPageName,
                   std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()), PageForm<Ui::LteTadcForm>(),
                   lte_families::Tadc(), TadcButtons())
{
    SetControls(EControls::Buttons);
    new CMeasureOperation(this, Measurement());
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteTadcDockWidget)
