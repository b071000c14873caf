#include "View/Other/CC2kFhcDockWidget.h"

#include "Controller/C2kLogging.h"
#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_C2kFhcDockWidget.h"

namespace {

const QString kFhcTitle = QStringLiteral("FHC");
const QString kCheckTarget = QStringLiteral("Please check the SW stability or connection status");

// The PA settings and channel lists of the band's TPC item (the core's "TPC").
CRadioBenchCore::SCalDataFamily C2kFhcFamily()
{
    CRadioBenchCore::SCalDataFamily family;
    family.name = QStringLiteral("C2K FHC");
    family.core = []() -> IRfCoreCalDataOperation* { return CC2kBenchCore::GetInstance(); };
    family.items = [](IRfCoreCalDataOperation*) { return QStringList{CC2kBenchCore::CalItemName(3)}; };
    family.setData = [](IRfCoreCalDataOperation*, const std::string& page) { CC2kBenchCore::GetInstance()->SetFhcData(page); };
    family.getData = [](IRfCoreCalDataOperation*, const std::string& page) {
        return CC2kBenchCore::GetInstance()->GetFhcData(page);
    };
    return family;
}

// Read and Import; the page has no Write or Export.
QList<CCalDataPage::SButton> C2kFhcButtons()
{
    const QList<CCalDataPage::SButton> all =
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
    QList<CCalDataPage::SButton> buttons{all.at(0), all.at(2)};
    buttons[0].texts.buttonName = QStringLiteral("m_btnUpload");
    buttons[1].texts.buttonName = QStringLiteral("m_btnLoad");
    buttons[1].texts.fileCaption.clear();
    buttons[1].texts.fileFilter = QStringLiteral("Cal files(*.cal);;INI files(*.ini);;All files(*.*)");
    return buttons;
}

CPageOperation::SBox C2kFhcBox(const QString& mainText, const char* informative)
{
    return CPageOperation::SBox{CPageOperation::EDialog::OwnBox, kFhcTitle, mainText, QLatin1String(informative),
                                EMessageBoxType_Warning};
}

}  // namespace

CC2kFhcDockWidget::CC2kFhcDockWidget(QWidget* parent)
    : CSelectorCalDataPage(parent, kFhcTitle, kFhcTitle, std::make_unique<CC2kRadioBenchCore>(), PageForm<Ui::C2kFhcForm>(),
                           C2kFhcFamily(), C2kFhcButtons())
{
    resize(884, 824);
    Exchange(EOperation::Read)->SetFailureBox(C2kFhcBox(kCheckTarget, "Upload Tpc from flash failed."));
    Exchange(EOperation::Import)
        ->SetFailureBox(C2kFhcBox(QStringLiteral("Please check the Cal/INI file or connection status"), "Load Tpc from file failed."));

    SOperation texts;
    texts.buttonName = QStringLiteral("m_btnStart");
    texts.name = QStringLiteral("Start FHC");
    texts.doneText = QStringLiteral("Start FHC successfully.");
    texts.failedText = QStringLiteral("Start FHC failed.");
    auto* start = new CPageOperation(this, texts);
    start->SetFailureBox(C2kFhcBox(kCheckTarget, "Start FHC failed."));
    start->SetRequest([this](const CPageOperation::Done& answered) {
        qCDebug(lcC2kPages).noquote() << "on_m_btnStart_clicked";
        auto* controller = static_cast<CC2kRadioBenchCore*>(Controller());
        ConnectOnce(controller, &CC2kRadioBenchCore::Signal_StartFhcDone, this,
                    [answered](SEachItemOperationResult result, std::string model) {
                        qCDebug(lcC2kPages).noquote() << "Slot_StartFhcDone";
                        answered(result, model);
                    });
        // The controller stores the page's PA settings in the TPC item first, then runs.
        controller->StartFhc(PackageMemberValue());
    });
    ApplyOperationButtons();
}

CC2kFhcDockWidget::~CC2kFhcDockWidget() = default;

QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kFhcDockWidget)
