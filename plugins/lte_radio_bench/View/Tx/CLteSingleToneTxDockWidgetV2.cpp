#include "View/Tx/CLteSingleToneTxDockWidgetV2.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LteSingleToneTxDockWidgetV2.h"

CLteSingleToneTxDockWidgetV2::CLteSingleToneTxDockWidgetV2(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("Single Tone TX"),
                     RoutePageDeclaration(QStringLiteral("Single Tone TX"), QStringLiteral("SingleToneTx")),
                     MakeForm<Ui::LteSingleToneTxV2Form>())
{
    SPdFetch fetch;
    fetch.pendingText = QStringLiteral("Power detector fetch...");
    fetch.doneText = QStringLiteral("Power detector fetch successfully.");
    fetch.failedText = QStringLiteral("Power detector fetch failed.");
    fetch.dialog = EDialog::ResultCode;
    fetch.failure.title = QStringLiteral("Power detector fetch failed");
    fetch.doneRecord = QStringLiteral("Slot_FetchPdValueDone");
    EnablePdFetch(fetch);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteSingleToneTxDockWidgetV2)
