#include "View/Tx/CLteSingleToneTxDockWidgetV7.h"

#include "framework/pages/PageRegistry.h"

#include "ui_LteSingleToneTxDockWidgetV7.h"

namespace {

CStartStopTestPage::SDeclaration SingleToneV7Declaration()
{
    CStartStopTestPage::SDeclaration d =
        CLteTxTestPage::FirstPageDeclaration(QStringLiteral("Single Tone Tx"), QStringLiteral("SingleToneTx"));
    d.title = QStringLiteral("Single Tone TX");
    d.dialog = CStartStopTestPage::EDialog::ResultCode;
    d.keepEnableStates = true;
    return d;
}

}  // namespace

CLteSingleToneTxDockWidgetV7::CLteSingleToneTxDockWidgetV7(QWidget* parent)
    : CLteTxTestPage(parent, QStringLiteral("Single Tone TX"),
                     SingleToneV7Declaration(),
                     MakeForm<Ui::LteSingleToneTxV7Form>(), true)
{
    SPdFetch fetch;
    fetch.pendingText = QStringLiteral("Start fetch PD value...");
    fetch.doneText = QStringLiteral("Finish fetch PD value.");
    fetch.failedText = QStringLiteral("Fetch power detector value failed");
    fetch.dialog = EDialog::OwnBox;
    fetch.failure = PdFetchOwnBox();
    fetch.doneRecord = QStringLiteral("Slot_GetSingleToneTxPdValueDone");
    fetch.sendsCurrentValues = true;
    EnablePdFetch(fetch);
}

QUIL_DECLARE_PAGE(CLteRadioBenchForm, CLteSingleToneTxDockWidgetV7)
