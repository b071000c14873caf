/*
 * Runs the AFC control page: the base class handles the four data transfers from the family and
 * buttons it is given, and the constructor adds two operations, Start and Calculate. Each sends
 * the page's current request to the controller and ends when a one-time connection delivers the
 * answer. A successful Start also replaces the page's model, which the next request is then built
 * from.
 */
#include "View/Afc/CGsmAfcDockWidget.h"

#include <QJsonDocument>

#include "Controller/CGsmRadioBenchCore.h"
#include "Controller/GsmCalDataFamilies.h"
#include "View/Afc/GsmAfcPageParts.h"
#include "View/CGsmRadioBenchForm.h"
#include "framework/operations/CPageOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmAfcDockWidget.h"

namespace {

namespace gsm_afc {
const QString kTitle = QStringLiteral("AFC Control");
}  // namespace gsm_afc

}  // namespace

CGsmAfcDockWidget::CGsmAfcDockWidget(QWidget* parent)
    : CCalDataPage(parent, gsm_afc::kTitle, gsm_afc::kTitle, std::make_unique<CGsmRadioBenchCore>(),
                   PageForm<Ui::GsmAfcForm>(), gsm_families::Afc(), gsm_afc_pages::TransferButtons())
{
    SetControls(EControls::Buttons);
    // Start: one measurement. A successful answer becomes the page's model, so the measurement
    // it moved to the columns ending in 2 travels with the next request; a failed one (an empty
    // model) changes nothing.
    CRadioBenchPage::SOperation startTexts;
    startTexts.buttonName = QStringLiteral("m_start");
    startTexts.name = QStringLiteral("Start");
    startTexts.doneText = QStringLiteral("AFC test finished.");
    startTexts.failedText = QStringLiteral("AFC test failed.");
    auto* start = new CPageOperation(this, startTexts);
    CPageOperation::SBox startFailure;
    startFailure.title = QStringLiteral("AFC test failed");
    start->SetFailureBox(startFailure);
    start->SetRequest([this](const CPageOperation::Done& done) {
        // The connection is made before TestStart, so an answer emitted during that call is not
        // missed. done is captured by value because the answer may come after this callback has
        // returned.
        ConnectOnce(Controller(), &CRadioBenchCore::Signal_TestDone, this,
                    [this, done](SEachItemOperationResult result, std::string model) {
                        // The new model is set before done is called, so the operation finishes
                        // with the new measurement already in the page.
                        if (result.m_resultCode == EQuilAppStatusCode_Success)
                            SetDataModel(QJsonDocument::fromJson(QByteArray::fromStdString(model)).object());
                        done(result, model);
                    });
        Controller()->TestStart(PageName(), BuildRequest());
    });

    // Calculate: the core's evaluation of the two measurements shown.
    CRadioBenchPage::SOperation evaluate =
        Operation(QStringLiteral("m_btnEvaluate"), QStringLiteral("Calculate"), QStringLiteral("Evaluate Afc"));
    // Copies a text that Operation has filled in, so it has to follow that call and come before
    // the operation is created from these texts.
    evaluate.failureTitle = evaluate.failedText;
    auto* calculation = new CPageOperation(this, evaluate);
    calculation->SetRequest([this](const CPageOperation::Done& done) {
        auto* controller = static_cast<CGsmRadioBenchCore*>(Controller());
        // The answer goes straight to done, and unlike Start no model is set here. Again the
        // connection precedes the call that leads to the answer.
        ConnectOnce(controller, &CGsmRadioBenchCore::Signal_AfcEvaluateDone, this, done);
        controller->AfcEvaluateStart(BuildRequest());
    });
    ApplyOperationButtons();
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmAfcDockWidget)
