/*
 * Adds a Fetch measurement to the framework's calibration data page. TadcButtons describes the
 * four exchange buttons for the base class, and Measurement describes the operation the
 * constructor adds. HandleAnswer extends the status text when a successful fetch brings a message.
 */
#include "View/Tadc/CMultiRatTadcDockWidget.h"

#include "Controller/CMultiRatCore.h"
#include "Controller/CMultiRatRadioBenchCore.h"
#include "Controller/MultiRatCalDataFamilies.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_MultiRatTadcDockWidget.h"

namespace {

// Names the operation and recognises its answer in HandleAnswer, so both places have to use this
// constant.
const QString kFetch = QStringLiteral("Fetch");

QList<CCalDataPage::SButton> TadcButtons()
{
    QList<CCalDataPage::SButton> buttons =
        CCalDataPage::ExchangeButtons(QStringLiteral("Read data from target"), QStringLiteral("Write data to target"),
                                      QStringLiteral("Import data from file"), QStringLiteral("Export data to file"));
    // The positions rely on ExchangeButtons returning the buttons in the order of its arguments: 2
    // is the import, 3 the export.
    buttons[2].texts.cancelTitle = QStringLiteral("Open file");
    buttons[3].texts.cancelTitle = QStringLiteral("Save file");
    // The loop works on references so that the titles land in the list itself. chopped(1) removes
    // the last character, which turns a text ending in a full stop into a title without one.
    for (CCalDataPage::SButton& button : buttons)
        button.texts.failureTitle = button.texts.failedText.chopped(1);
    return buttons;
}

CMeasureOperation::SDeclaration Measurement()
{
    CMeasureOperation::SDeclaration measure;
    measure.texts.buttonName = QStringLiteral("m_btnFetch");
    measure.texts.name = kFetch;
    measure.texts.doneText = QStringLiteral("Tadc test finished.");
    measure.texts.failedText = QStringLiteral("Tadc test start failed.");
    measure.failure.title = QStringLiteral("Tadc test start failed");
    // The tables are drawn from the answer also when the fetch failed.
    measure.showsModelOnFailure = true;
    return measure;
}

}  // namespace

CMultiRatTadcDockWidget::CMultiRatTadcDockWidget(QWidget* parent)
    : CCalDataPage(parent, QStringLiteral("MultiRatTadc"), CMultiRatCore::GetPageName(CMultiRatCore::kPageTadc),
                   std::make_unique<CMultiRatRadioBenchCore>(), PageForm<Ui::MultiRatTadcForm>(),
                   multirat_families::Tadc(), TadcButtons())
{
    SetControls(EControls::Buttons);
    new CMeasureOperation(this, Measurement());
}

void CMultiRatTadcDockWidget::HandleAnswer(const CPageOperation& operation, const SEachItemOperationResult& result)
{
    // A fetch that had nothing to average over says so after its status text.
    if (operation.Name() == kFetch && result.m_resultCode == 0 && !result.m_message.isEmpty()) {
        const QString text = operation.Texts().doneText + QLatin1Char(' ') + result.m_message;
        // Queued, so the text goes out once control is back in the event loop and replaces the
        // plain status text instead of being replaced by it. The lambda holds its own copy of the
        // text, because the operation and result references may be gone by then.
        QMetaObject::invokeMethod(this, [this, text] { emit Signal_UpdateStatus(text, 0); }, Qt::QueuedConnection);
    }
}

QUIL_DECLARE_PAGE(CMultiRatRadioBenchForm, CMultiRatTadcDockWidget)
