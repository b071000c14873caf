/*
 * Sets up the AFC page: the buttons that exchange AFC data with the target and files, the Start
 * measurement and the Calculate evaluation. Both operations build a request from the page, connect
 * to the controller's answer signal once and then start the work; the answer ends the operation
 * through its done callback. The two dock widgets share all of this and differ only in the form
 * they hand to CWcdmaAfcPage.
 */
#include "View/Afc/CWcdmaAfcDockWidget.h"

#include "framework/pages/PageRegistry.h"

#include <QJsonDocument>

#include "Controller/CWcdmaRadioBenchCore.h"
#include "Controller/WcdmaCalDataFamilies.h"
#include "View/WcdmaPageDeclarations.h"
#include "framework/pages/PageForm.h"
#include "ui_WcdmaAfcDockWidget.h"
#include "ui_WcdmaAfcDockWidgetV3.h"

namespace {

namespace wcdma_afc {
const QString kTitle = QStringLiteral("AFC Control");
}  // namespace wcdma_afc

QList<CCalDataPage::SButton> WcdmaAfcAfcButtons()
{
    QList<CCalDataPage::SButton> buttons = wcdma_pages::FlashExchangeButtons();
    // The loop variable is a reference, so the titles change in the list that is returned; a
    // failure box is then headed by that button's own failed text.
    for (CCalDataPage::SButton& button : buttons)
        button.texts.failureTitle = button.texts.failedText;
    return buttons;
}

}  // namespace

CWcdmaAfcPage::CWcdmaAfcPage(QWidget* parent, QWidget* content)
    : CCalDataPage(parent, wcdma_afc::kTitle, wcdma_afc::kTitle, std::make_unique<CWcdmaRadioBenchCore>(), content,
                   wcdma_families::Afc(), WcdmaAfcAfcButtons())
{
    SetControls(EControls::Buttons);
    // Start: one measurement. Its answer, also that of a failed one (the error reading
    // "Error"), becomes the page's model, so the other AFC's error shown before stays in the
    // next requests.
    CRadioBenchPage::SOperation startTexts;
    startTexts.buttonName = QStringLiteral("m_start");
    startTexts.name = QStringLiteral("Start");
    startTexts.doneText = QStringLiteral("AFC test finished.");
    startTexts.failedText = QStringLiteral("AFC test failed.");
    auto* start = new CPageOperation(this, startTexts);
    CPageOperation::SBox startFailure;
    startFailure.title = QStringLiteral("AFC test failed");
    start->SetFailureBox(startFailure).SetShowsModelOnFailure(true);
    start->SetRequest([this](const CPageOperation::Done& done) {
        // Connected before TestStart so that an answer arriving at once is not missed. The
        // callback is captured by copy because it is needed after this function has returned.
        ConnectOnce(Controller(), &CRadioBenchCore::Signal_TestDone, this,
                    [this, done](SEachItemOperationResult result, std::string model) {
                        // The model is replaced before done runs, so whatever follows the
                        // operation already sees the new values. A text that is not a JSON object
                        // yields an empty object here.
                        SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
                        done(result, model);
                    });
        Controller()->TestStart(PageName(), BuildRequest());
    });

    // Calculate: the core's AFC evaluation of the two shown frequency errors.
    CRadioBenchPage::SOperation evaluate = Operation(QStringLiteral("m_btnEvaluate"), QStringLiteral("Calculate"),
                                                     QStringLiteral("Evaluate Afc"));
    evaluate.failureTitle = evaluate.failedText;
    auto* calculation = new CPageOperation(this, evaluate);
    calculation->SetRequest([this](const CPageOperation::Done& done) {
        // The cast holds because the constructor gave the base class a CWcdmaRadioBenchCore as its
        // controller; another controller type would break it.
        auto* controller = static_cast<CWcdmaRadioBenchCore*>(Controller());
        // The callback is connected directly, without SetDataModel as in Start, so its parameters
        // have to stay compatible with the signal's.
        ConnectOnce(controller, &CWcdmaRadioBenchCore::Signal_AfcEvaluateDone, this, done);
        controller->AfcEvaluateStart(BuildRequest());
    });
    ApplyOperationButtons();
}

CWcdmaAfcDockWidget::CWcdmaAfcDockWidget(QWidget* parent) : CWcdmaAfcPage(parent, PageForm<Ui::WcdmaAfcForm>()) {}

CWcdmaAfcDockWidgetV3::CWcdmaAfcDockWidgetV3(QWidget* parent) : CWcdmaAfcPage(parent, PageForm<Ui::WcdmaAfcV3Form>())
{
}

// Each concrete page needs its own declaration; the shared base CWcdmaAfcPage has none.
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaAfcDockWidget)
QUIL_DECLARE_PAGE(CWcdmaRadioBenchForm, CWcdmaAfcDockWidgetV3)
