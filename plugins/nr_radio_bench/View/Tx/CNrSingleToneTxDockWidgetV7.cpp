/*
 * Runs the single-tone test on the shared start/stop page and adds a power-detector reading. Stop
 * and reading both go to the one controller made in the constructor. The reading is answered by a
 * signal, whose result model is handed on to PdFetchDone.
 */
#include "View/Tx/CNrSingleToneTxDockWidgetV7.h"

#include "Controller/CNrRadioBenchViewCtrl.h"
#include "View/CNrRadioBenchForm.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_NrSingleToneTxDockWidgetV7.h"

CStartStopTestPage::SDeclaration CNrSingleToneTxDockWidgetV7::Declaration()
{
    return SubjectDeclaration(QStringLiteral("Single Tone TX"), QStringLiteral("Single Tone Tx"), QStringLiteral("..."),
                              QStringLiteral("Single Tone Tx stop failed"), QStringLiteral("SingleToneTx"));
}

CNrSingleToneTxDockWidgetV7::CNrSingleToneTxDockWidgetV7(QWidget* parent)
    : CStartStopTestPage(parent, Declaration(), std::make_unique<CNrRadioBenchViewCtrl>(),
                         PageForm<Ui::NrSingleToneTxFormV7>())
{
    // The reading is never a failed operation: the label shows "Error" and the model's integrity
    // message says why, and the status reads the same either way.
    SPdFetch fetch;
    fetch.pendingText = QStringLiteral("Start fetch PD value...");
    fetch.doneText = QStringLiteral("Finish fetch PD value.");
    fetch.failedText = fetch.doneText;
    fetch.dialog = EDialog::None;
    fetch.doneRecord = QStringLiteral("Slot_GetSingleToneTxPdValueDone");
    fetch.sendsCurrentValues = true;
    fetch.followsControls = true;
    EnablePdFetch(fetch);
}

CNrRadioBenchViewCtrl* CNrSingleToneTxDockWidgetV7::NrController() const
{
    // The cast is unchecked; it holds because the constructor passes a CNrRadioBenchViewCtrl to
    // the base.
    return static_cast<CNrRadioBenchViewCtrl*>(m_controller.get());
}

void CNrSingleToneTxDockWidgetV7::RequestStop()
{
    NrController()->MMTestStop();
}

void CNrSingleToneTxDockWidgetV7::RequestPdFetch(const std::string& request)
{
    // The handler is connected before the request goes out, so an answer that arrives during the
    // call is not lost. A default result goes along with the model, which means that a failed
    // reading can be told only from the model.
    ConnectOnce(NrController(), &CNrRadioBenchViewCtrl::Signal_GetSingleToneTxPdValueDone, this,
                [this](std::string resultModel) { PdFetchDone(SEachItemOperationResult{}, resultModel); });
    NrController()->GetSingleToneTxPdValueStart(request);
}

QUIL_DECLARE_PAGE(CNrRadioBenchForm, CNrSingleToneTxDockWidgetV7)
