#include "View/Afc/CLteAfcDockWidget.h"

#include <QDebug>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

#include "Controller/CLteAfcCalculator.h"
#include "Controller/CLteBenchCore.h"
#include "capability/CMmrfCapability.h"
#include "cores/CGeneralCore.h"
#include "framework/CRadioBenchCore.h"
#include "ui_LteAfcDockWidget.h"
#include "Controller/LteLogging.h"

namespace {

const QString kPageName = QStringLiteral("AFC Control");
const QString kTitle = QStringLiteral("AFC Control");
const char* const kActionButtons[] = {"m_btnSaveToFile", "m_btnDownloadToFlash", "m_btnUploadFromFlash",
                                      "m_btnLoadFromFile", "m_btnEvaluate", "m_start"};

QWidget* AfcForm()
{
    auto* content = new QWidget;
    Ui::LteAfcForm form;
    form.setupUi(content);
    return content;
}

CRadioBenchPage::SOperation FileOperation(const QString& button, const QString& name, const QString& subject,
                                          const QString& filter)
{
    CRadioBenchPage::SOperation operation = CRadioBenchPage::Operation(button, name, subject);
    operation.fileFilter = filter;
    return operation;
}

QList<CCalDataPage::SButton> AfcButtons()
{
    using E = CCalDataPage::EOperation;
    return {
        {E::Read, CRadioBenchPage::Operation(QStringLiteral("m_btnUploadFromFlash"), QStringLiteral("Read"),
                                             QStringLiteral("Read data from target"))},
        {E::Write, CRadioBenchPage::Operation(QStringLiteral("m_btnDownloadToFlash"), QStringLiteral("Write"),
                                              QStringLiteral("Write data to target"))},
        {E::Import, FileOperation(QStringLiteral("m_btnLoadFromFile"), QStringLiteral("Import"),
                                  QStringLiteral("Import data from file"), QString())},
        {E::Export, FileOperation(QStringLiteral("m_btnSaveToFile"), QStringLiteral("Export"),
                                  QStringLiteral("Export data to file"), QStringLiteral("Ini file (*.ini)|*.ini"))},
    };
}

}  // namespace

CRadioBenchCore::SCalDataFamily CLteAfcDockWidget::AfcFamily()
{
    // Targets with the multi-RAT AFC keep their AFC data in the general core's item "MMRF AFC";
    // the others in the LTE core's "AFC". Asked anew at every step.
    const auto mmrf = [] { return CMmrfCapability().IsMmrfAfcSupported(); };
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("LTE AFC");
    family.core = [mmrf]() -> IRfCoreCalDataOperation* {
        if (mmrf())
            return CGeneralCore::GetInstance();
        return CLteBenchCore::GetInstance();
    };
    family.items = [](IRfCoreCalDataOperation* core) {
        return QStringList{core == CGeneralCore::GetInstance() ? QStringLiteral("MMRF AFC") : QStringLiteral("AFC")};
    };
    family.setData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            CLteBenchCore::SetMmrfAfcCalibrationData(page);
        else
            CLteBenchCore::GetInstance()->SetAfcCalibrationData(page);
    };
    family.getData = [](IRfCoreCalDataOperation* core, const std::string& page) {
        if (core == CGeneralCore::GetInstance())
            return CLteBenchCore::GetMmrfAfcCalibrationData(page);
        return CLteBenchCore::GetInstance()->GetAfcCalibrationData(page);
    };
    return family;
}

CLteAfcDockWidget::CLteAfcDockWidget(QWidget* parent)
    : CCalDataPage(parent, kTitle, kPageName, std::make_unique<CRadioBenchCore>(CLteBenchCore::GetInstance()),
                   AfcForm(), AfcFamily(), AfcButtons())
{
    m_start = FindButton(QStringLiteral("m_start"));
    m_stop = FindButton(QStringLiteral("m_stop"));
    connect(m_start, &QPushButton::clicked, this, &CLteAfcDockWidget::StartTest);
    connect(m_stop, &QPushButton::clicked, this, &CLteAfcDockWidget::StopRunningTest);
    connect(FindButton(QStringLiteral("m_btnEvaluate")), &QPushButton::clicked, this, &CLteAfcDockWidget::Evaluate);
    connect(m_controller.get(), &CRadioBenchCore::Signal_TestDone, this,
            [this](SEachItemOperationResult result, std::string) {
                SetBusy(false);
                const bool started = result.m_resultCode == 0;
                SetActionButtons(!started, started);
                if (!started) {
                    emit Signal_UpdateStatus(QStringLiteral("AFC start failed."), 0);
                    ShowErrorMessageBox(result, QStringLiteral("AFC start failed"));
                    return;
                }
                emit Signal_UpdateStatus(QStringLiteral("AFC start..."), 0);
            });
    connect(m_controller.get(), &CRadioBenchCore::Signal_TestStopDone, this, [this](SEachItemOperationResult result) {
        SetBusy(false);
        const bool stopped = result.m_resultCode == 0;
        SetActionButtons(stopped, !stopped);
        if (!stopped) {
            emit Signal_UpdateStatus(QStringLiteral("AFC stop failed."), 0);
            ShowErrorMessageBox(result, QStringLiteral("AFC stop failed"));
            return;
        }
        emit Signal_UpdateStatus(QStringLiteral("AFC stop."), 0);
    });
    m_stop->setEnabled(false);
}

CLteAfcDockWidget::~CLteAfcDockWidget() = default;

void CLteAfcDockWidget::SetActionButtons(bool enabled, bool stopEnabled)
{
    for (const char* name : kActionButtons)
        if (auto* button = m_content->findChild<QPushButton*>(QLatin1String(name)))
            button->setEnabled(enabled);
    m_stop->setEnabled(stopEnabled);
}

void CLteAfcDockWidget::EnableControls()
{
    CCalDataPage::EnableControls();
    SetActionButtons(true, false);
}

void CLteAfcDockWidget::StartTest()
{
    qCDebug(lcLtePages).noquote() << "on_m_start_clicked";
    SetBusy(true);
    m_controller->TestStart(kPageName, BuildRequest());
}

void CLteAfcDockWidget::StopRunningTest()
{
    SetBusy(true);
    m_controller->TestStop();
}

void CLteAfcDockWidget::StopTest()
{
    if (m_stop->isEnabled() && !IsBusy())
        m_stop->click();
}

void CLteAfcDockWidget::Evaluate()
{
    const QString t1 = m_content->findChild<QLineEdit*>(QStringLiteral("m_edtFreqError1"))->text();
    const QString t2 = m_content->findChild<QLineEdit*>(QStringLiteral("m_edtFreqError2"))->text();
    if (t1.isEmpty() || t2.isEmpty()) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Warning, kTitle,
                            QStringLiteral("Please both fill the value into the field \"Frequency Error 1\" and "
                                           "\"Frequency Error 2\" "),
                            QString(), QString());
        return;
    }
    if (t1 == t2) {
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, kTitle,
                            QStringLiteral("\"Frequency Error 1\" and \"Frequency Error 2\" must be different!"),
                            QString(), QString());
        return;
    }
    auto* dac1 = m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_afcdac1"));
    auto* dac2 = m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_afcdac2"));
    auto* ul = m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_ulFrequency"));
    const auto d0 = static_cast<std::int16_t>(dac1->text().toInt());
    const auto d1 = static_cast<std::int16_t>(dac2->text().toInt());
    const double f0 = t1.toDouble();
    const double f1 = t2.toDouble();
    qCDebug(lcLtePages).noquote() << QStringLiteral("[CLteAfcDockWidget] CLteAfcDockWidget::Evaluate==== >d0[%1], d1[%2], f0[%3]  f1[%4]")
                              .arg(d0)
                              .arg(d1)
                              .arg(f0, 0, 'f', 6)
                              .arg(f1, 0, 'f', 6);
    // The factor wants 100 kHz units; a V7 page holds the frequency in kHz, which neither fits the
    // 16 bits the calculator takes nor gives the 900 MHz ratio.
    int ulFrequency = ul->text().toInt();
    if (CLteBenchCore::GetInstance()->GetGeneration() == CLteBenchCore::kV7)
        ulFrequency /= 100;
    const CLteAfcCalculator::SResult r =
        CLteAfcCalculator::Evaluate(d0, d1, f0, f1, static_cast<std::uint16_t>(ulFrequency));
    if (!r.valid) {
        // Equal DAC values or errors that read as the same number: no line through the points.
        m_msgBox.ShowMsgBox(EMessageBoxType_Error, kTitle,
                            QStringLiteral("The two measurements must differ in DAC and in frequency error!"),
                            QString(), QString());
        return;
    }
    m_content->findChild<QSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_initAfcdac"))
        ->setValue(r.initAfcDac);
    m_content->findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope"))
        ->setValue(double(r.slope));
}
