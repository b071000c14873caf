#include "View/Tadc/CLteTadcDockWidget.h"

#include <QDebug>
#include <QJsonDocument>
#include <QPushButton>

#include "Controller/CLteBenchCore.h"
#include "framework/CRadioBenchCore.h"
#include "ui_LteTadcDockWidget.h"
#include "Controller/LteLogging.h"

namespace {

const QString kTadcPageName = QStringLiteral("Temperature ADC");
const char* const kTadcButtons[] = {"m_btnSaveToFile", "m_btnDownloadToFlash", "m_btnUploadFromFlash",
                                    "m_btnLoadFromFile", "m_btnFetch"};

QWidget* TadcForm()
{
    auto* content = new QWidget;
    Ui::LteTadcForm form;
    form.setupUi(content);
    return content;
}

QList<CCalDataPage::SButton> TadcButtons()
{
    using E = CCalDataPage::EOperation;
    CRadioBenchPage::SOperation exportFile = CRadioBenchPage::Operation(
        QStringLiteral("m_btnSaveToFile"), QStringLiteral("Export"), QStringLiteral("Save to file"));
    exportFile.fileFilter = QStringLiteral("Ini file (*.ini)|*.ini");
    exportFile.cancelTitle = QStringLiteral("Save file");
    CRadioBenchPage::SOperation importFile = CRadioBenchPage::Operation(
        QStringLiteral("m_btnLoadFromFile"), QStringLiteral("Import"), QStringLiteral("Load from file"));
    importFile.cancelTitle = QStringLiteral("Open file");
    QList<CCalDataPage::SButton> buttons = {
        {E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUploadFromFlash"), QStringLiteral("Read"),
                                             QStringLiteral("Upload from flash"))},
        {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownloadToFlash"), QStringLiteral("Write"),
                                              QStringLiteral("Download to flash"))},
        {E::Import, importFile},
        {E::Export, exportFile},
    };
    // "Upload from flash failed" and so on: the status text without its full stop.
    for (CCalDataPage::SButton& button : buttons)
        button.texts.failureTitle = button.texts.failedText.chopped(1);
    return buttons;
}

}  // namespace

CRadioBenchCore::SCalDataFamily CLteTadcDockWidget::TadcFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE Temperature ADC");
    family.core = []() -> IRfCoreCalDataOperation* { return CLteBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{kTadcPageName}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) {
        CLteBenchCore::GetInstance()->SetTadcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CLteBenchCore::GetInstance()->GetTadcCalibrationData(page);
    };
    return family;
}

CLteTadcDockWidget::CLteTadcDockWidget(QWidget* parent)
    : CCalDataPage(parent, kTadcPageName, kTadcPageName, std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()),
                   TadcForm(), TadcFamily(), TadcButtons())
{
    connect(FindButton(QStringLiteral("m_btnFetch")), &QPushButton::clicked, this, &CLteTadcDockWidget::Measure);
    connect(m_controller.get(), &CRadioBenchCore::Signal_TestDone, this,
            [this](SEachItemOperationResult result, std::string model) {
                if (!m_isMeasuring)
                    return;
                m_isMeasuring = false;
                // Shown also on failure, so the ADC label reads "Error".
                if (!model.empty())
                    UpdateWidget(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
                SetBusy(false);
                if (result.m_resultCode != 0) {
                    emit Signal_UpdateStatus(QStringLiteral("TADC measure failed."), 0);
                    ShowErrorMessageBox(result, QStringLiteral("TADC measure failed"));
                    return;
                }
                emit Signal_UpdateStatus(QStringLiteral("TADC measure successfully."), 0);
            });
}

CLteTadcDockWidget::~CLteTadcDockWidget() = default;

void CLteTadcDockWidget::SetButtons(bool enabled)
{
    for (const char* name : kTadcButtons)
        if (auto* button = m_content->findChild<QPushButton*>(QLatin1String(name)))
            button->setEnabled(enabled);
}

void CLteTadcDockWidget::DisableControls()
{
    SetButtons(false);
}

void CLteTadcDockWidget::EnableControls()
{
    SetButtons(true);
}

void CLteTadcDockWidget::Measure()
{
    qCDebug(lcLtePages).noquote() << "on_m_btnFetch_clicked";
    m_isMeasuring = true;
    SetBusy(true);
    m_controller->TestStart(kTadcPageName, BuildRequest());
}
