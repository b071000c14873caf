#include "View/Tx/CLteSingleToneTxDockWidgetV5.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LteSingleToneTxDockWidgetV5.h"

CLteSingleToneTxDockWidgetV5::CLteSingleToneTxDockWidgetV5(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("Single Tone TX"),
                     FirstPageDeclaration(QStringLiteral("Single Tone TX"), QStringLiteral("SingleToneTx")),
                     MakeForm<Ui::LteSingleToneTxV5Form>())
{
    SPdFetch fetch;
    fetch.pendingText = QStringLiteral("Fetch power detector...");
    fetch.doneText = QStringLiteral("Fetch power detector value successfully");
    fetch.failedText = QStringLiteral("Fetch power detector value failed");
    fetch.dialog = EDialog::OwnBox;
    fetch.failure = PdFetchOwnBox();
    fetch.doneRecord = QStringLiteral("Slot_FetchPdValueDone");
    fetch.followsControls = true;
    EnablePdFetch(fetch);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteSingleToneTxDockWidgetV5)
