/*
 * Puts the TX level page together from a start/stop declaration, a core and the form, and adds a
 * separate temperature fetch. The constructor describes the fetch and enables it; RequestPdFetch
 * then sends each request to the core, whose done signal leads back to PdFetchDone.
 */
#include "View/Tx/CGsmTxLevelDockWidget.h"

#include "Controller/CGsmRadioBenchCore.h"
#include "View/CGsmRadioBenchForm.h"
#include "View/GsmStartStopDeclaration.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_GsmTxLevelDockWidget.h"

CGsmTxLevelDockWidget::CGsmTxLevelDockWidget(QWidget* parent)
    : CStartStopTestPage(parent,
                         gsm_pages::StartStopDeclaration(QStringLiteral("TX Level"), QStringLiteral("Tx Level"),
                                                         QStringLiteral("TxLevel")),
                         std::make_unique<CGsmRadioBenchCore>(), PageForm<Ui::GsmTxLevelForm>())
{
    // The temperature read has its own button and busy state: it may run while the target
    // transmits, and leaves Start and Stop as they are.
    SPdFetch fetch;
    fetch.button = QStringLiteral("m_btnFetch");
    fetch.pendingText = QStringLiteral("Fetch temperature sensor value...");
    fetch.doneText = QStringLiteral("Fetch temperature sensor value successfully");
    fetch.failedText = QStringLiteral("Fetch temperature sensor value failed.");
    fetch.failure.title = fetch.failedText;
    fetch.doneRecord = QStringLiteral("Slot_FetchTempSensorValueDone");
    fetch.sendsCurrentValues = true;
    fetch.followsControls = true;
    EnablePdFetch(fetch);
}

void CGsmTxLevelDockWidget::RequestPdFetch(const std::string& request)
{
    // The static_cast holds because the constructor gave the base a CGsmRadioBenchCore.
    auto* controller = static_cast<CGsmRadioBenchCore*>(Controller());
    // The connection is made before the request starts, so that an answer arriving at once still
    // finds its receiver.
    ConnectOnce(controller, &CGsmRadioBenchCore::Signal_FetchTempSensorValueDone, this,
                [this](SEachItemOperationResult result, std::string model) { PdFetchDone(result, model); });
    controller->FetchTempSensorValueStart(request);
}

QUIL_DECLARE_PAGE(CGsmRadioBenchForm, CGsmTxLevelDockWidget)
