/*
 * Runs the FHC page: Read and Import fill it from the TPC item, and Start sends the page's values
 * to the core. Coupler losses typed on the page need extra care because the item does not keep
 * them. ExchangedAnswer stores them in m_handedLosses by band and RF mode and puts them back into
 * a later answer for the same selection, while KeptValues lays the current ones over what the item
 * kept. A successful Read or Import empties that store.
 */
#include "View/Other/CC2kFhcDockWidget.h"

#include "Controller/C2kLogging.h"
#include "Controller/CC2kBenchCore.h"
#include "Controller/CC2kRadioBenchCore.h"
#include "framework/model/JsonModelPath.h"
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
    // Unlike a family with no page, this one passes the page's text both ways: setData hands it to
    // the core, and getData uses it to ask for the matching values.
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
    // Picks Read and Import from the order Read, Write, Import, Export. In the new list they sit
    // at 0 and 1, which the lines below index.
    QList<CCalDataPage::SButton> buttons{all.at(0), all.at(2)};
    buttons[0].texts.buttonName = QStringLiteral("m_btnUpload");
    buttons[1].texts.buttonName = QStringLiteral("m_btnLoad");
    buttons[1].texts.fileCaption.clear();
    buttons[1].texts.fileFilter = QStringLiteral("Cal files(*.cal);;INI files(*.ini);;All files(*.*)");
    return buttons;
}

// A request's coupler losses, and the band and RF mode they were shown at.
QJsonObject C2kFhcLosses(const QJsonObject& request)
{
    // A request without this group gives an empty object, and C2kWithLosses then changes nothing.
    return GetJsonValueByPathConst(request, QStringLiteral("calDataIf.data.group12.memberValue")).toObject();
}

// Makes the key of m_handedLosses: a band of "0" and an RF mode of "1" give "0/1". Both have to be
// JSON strings, as toString gives an empty text for any other type, and the separator keeps "1"
// and "12" apart from "11" and "2".
QString C2kFhcSelection(const QJsonObject& request)
{
    const QString values = QStringLiteral("calDataIf.config.group1.memberValue.");
    return GetJsonValueByPathConst(request, values + QStringLiteral("band")).toString() + QLatin1Char('/') +
           GetJsonValueByPathConst(request, values + QStringLiteral("rfMode")).toString();
}

// `model` showing `losses` in the coupler loss boxes.
QJsonObject C2kWithLosses(QJsonObject model, const QJsonObject& losses)
{
    // Losses are read from memberValue but written to each member's trait.defaultValue, the place
    // a model shown on the page takes them from. The model is a by-value parameter, so the
    // caller's object is unchanged.
    for (auto it = losses.begin(); it != losses.end(); ++it)
        ModifyJsonValueByPath(model, QStringLiteral("calDataIf.data.group12.memberProperty.%1.trait.defaultValue").arg(it.key()),
                              it.value());
    return model;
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
        // Connected ahead of StartFhc, so an answer given during that call still reaches the
        // operation.
        ConnectOnce(controller, &CC2kRadioBenchCore::Signal_StartFhcDone, this,
                    [answered](SEachItemOperationResult result, std::string model) {
                        qCDebug(lcC2kPages).noquote() << "Slot_StartFhcDone";
                        answered(result, model);
                    });
        // The controller stores the page's PA settings in the TPC item first, then runs.
        controller->StartFhc(PackageMemberValue());
    });
    ApplyOperationButtons();
    // A Read or an Import puts the handset's or the file's losses in the item for every band.
    for (const EOperation kind : {EOperation::Read, EOperation::Import})
        connect(Exchange(kind), &CPageOperation::Signal_Answered, this, [this](SEachItemOperationResult result) {
            // A failed exchange leaves the stored losses alone, so what the user typed survives
            // it.
            if (result.m_resultCode == EQuilAppStatusCode_Success)
                m_handedLosses.clear();
        });
}

CC2kFhcDockWidget::~CC2kFhcDockWidget() = default;

// Returns an empty result untouched, since adding losses would turn "nothing kept" into a model
// holding losses alone. Otherwise the losses come from a request built now, which holds what the
// boxes show at this moment.
QJsonObject CC2kFhcDockWidget::KeptValues()
{
    // What the item keeps of an edit, but the typed losses, which it does not keep.
    const QJsonObject kept = CSelectorCalDataPage::KeptValues();
    return kept.isEmpty() ? kept : C2kWithLosses(kept, C2kFhcLosses(ModelObjectOfText(BuildRequest())));
}

// Stores the losses of the page handed in, then looks up those for the selection asked for.
// Leaving "0/1" for "1/1" files the losses under "0/1" and returns the answer as it came if "1/1"
// has no entry; going back to "0/1" finds them again. Storing comes first, so when both selections
// are the same the newest losses win, as insert replaces an earlier entry.
QJsonObject CC2kFhcDockWidget::ExchangedAnswer(const std::string& handed, const std::string& request, QJsonObject answer)
{
    if (!handed.empty()) {
        const QJsonObject page = ModelObjectOfText(handed);
        m_handedLosses.insert(C2kFhcSelection(page), C2kFhcLosses(page));
    }
    const auto losses = m_handedLosses.constFind(C2kFhcSelection(ModelObjectOfText(request)));
    return losses == m_handedLosses.cend() ? answer : C2kWithLosses(std::move(answer), *losses);
}

// The first argument is the form type whose constructor calls RegisterDeclaredPages, which ties
// this page to that window.
QUIL_DECLARE_PAGE(CC2kRadioBenchForm, CC2kFhcDockWidget)
