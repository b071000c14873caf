#include "View/Tadc/CWcdmaTadcDockWidget.h"

#include "framework/PageRegistry.h"

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "framework/CMeasureOperation.h"
#include "framework/PageForm.h"
#include "ui_WcdmaTadcDockWidget.h"

namespace {

const QString WcdmaTadckTadcPageName = QStringLiteral("Temperature ADC");

QList<CCalDataPage::SButton> WcdmaTadcTadcButtons()
{
    using E = CCalDataPage::EOperation;
    const auto op = [](const char* button, const char* name, const char* subject) {
        return CRadioBenchPage::Operation(QLatin1String(button), QLatin1String(name), QLatin1String(subject));
    };
    QList<CCalDataPage::SButton> buttons = {{E::Read, op("m_btnUploadFromFlash", "Read", "Read data from target")},
                                            {E::Write, op("m_btnDownloadToFlash", "Write", "Write data to target")},
                                            {E::Import, op("m_btnLoadFromFile", "Import", "Import data from file")},
                                            {E::Export, op("m_btnSaveToFile", "Export", "Export data to file")}};
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    buttons[3].texts.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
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
    : CCalDataPage(parent, WcdmaTadckTadcPageName, WcdmaTadckTadcPageName, std::make_unique<CWcdmaRadioBenchCore>(),
                   PageForm<Ui::WcdmaTadcForm>(), wcdma_families::Tadc(), WcdmaTadcTadcButtons())
{
    SetControls(EControls::Buttons);
    new CMeasureOperation(this, WcdmaTadcMeasurement());
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaTadcDockWidget)
