/*
 * Shows the car-kit mapping report for the chosen RAT. A Query answer arrives in ShowQueryAnswer
 * and a change of the RAT box in RedrawForRat; both store a model with SetPageModel and then call
 * RedrawWidget. The first takes the model from the answer, the second asks the core for the report
 * of the RAT now shown.
 */
#include "View/Cmr/CMultiRatCmrDockWidget.h"

#include <QComboBox>
#include <QTableWidget>

#include "Controller/CMultiRatCore.h"
#include "Controller/CMultiRatRadioBenchCore.h"
#include "Controller/MultiRatLogging.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_MultiRatCmrDockWidget.h"

namespace {

const QString kFinished = QStringLiteral("Cmr test finished.");
const QString kFailed = QStringLiteral("Cmr test start failed.");

}  // namespace

CMultiRatCmrDockWidget::CMultiRatCmrDockWidget(QWidget* parent)
    : CMultiRatPage(parent, QStringLiteral("Carkit Mapping Report"), CMultiRatCore::GetPageName(CMultiRatCore::kPageCmr),
                    std::make_unique<CMultiRatRadioBenchCore>(), PageForm<Ui::MultiRatCmrForm>())
{
    SetControls(EControls::Buttons);
    CMeasureOperation::SDeclaration query;
    query.texts.buttonName = QStringLiteral("m_query");
    query.texts.name = QStringLiteral("Query");
    query.texts.doneText = kFinished;
    query.texts.failedText = kFailed;
    auto* operation = new CMeasureOperation(this, query);
    operation->SetAnswerDisplay(
        [this](SEachItemOperationResult result, std::string model) { ShowQueryAnswer(result, model); });
    // The box is found by its object name in the form; without it the page still queries but does
    // not follow RAT changes. The int overload is named because Qt 5 has two signals of this name.
    if (auto* rat = Content()->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_ratType")))
        connect(rat, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { RedrawForRat(); });
}

void CMultiRatCmrDockWidget::ShowQueryAnswer(const SEachItemOperationResult& result, const std::string& model)
{
    qCDebug(lcMultiRat).noquote() << "Slot_CmrTestDone";
    if (result.m_resultCode != 0) {
        // The tables keep what they showed.
        emit Signal_UpdateStatus(kFailed, 0);
        // chopped(1) takes the full stop off, so the box shows "Cmr test start failed".
        ShowErrorMessageBox(result, kFailed.chopped(1));
        return;
    }
    SetPageModel(model);
    RedrawWidget(DataModel());
    emit Signal_UpdateStatus(kFinished, 0);
}

// A change of the box before a model is loaded has nothing to redraw and is ignored.
void CMultiRatCmrDockWidget::RedrawForRat()
{
    if (!IsModelLoaded())
        return;
    qCDebug(lcMultiRat).noquote() << "on_cmdIf_request_group1_memberProperty_ratType_currentIndexChanged";
    for (const char* name : {"cmdIf_response_group1_memberProperty_band", "cmdIf_response_group2_memberProperty_band"}) {
        // clearContents() keeps the headers and the dimensions. If the new report lacks a table's
        // member, RedrawWidget skips that table, and it is then empty instead of showing the
        // former RAT's rows.
        if (auto* table = Content()->findChild<QTableWidget*>(QLatin1String(name)))
            table->clearContents();
    }
    // The cast relies on the constructor having given the page a CMultiRatRadioBenchCore; the two
    // must be changed together.
    const std::string report =
        static_cast<CMultiRatRadioBenchCore*>(Controller())->GetCmrResultForRat(PackageMemberValue());
    SetPageModel(report);
    RedrawWidget(DataModel());
}

QUIL_DECLARE_PAGE(CMultiRatRadioBenchForm, CMultiRatCmrDockWidget)
