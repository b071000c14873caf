/*
 * Starts a TAS test and shows the TAS states of the chosen RAT. The first finished binding starts
 * one query for the states; its answer and each later change of the RAT box lead to RedrawState,
 * which gets the RAT's state from the core, stores it as the page's model and redraws. The
 * protected constructor does the wiring for this page and for a derived one with another title and
 * form.
 */
#include "View/Tas/CMultiRatTasDockWidget.h"

#include <QComboBox>
#include <QTableWidget>

#include "Controller/CMultiRatCore.h"
#include "Controller/CMultiRatRadioBenchCore.h"
#include "Controller/MultiRatLogging.h"
#include "framework/operations/CMeasureOperation.h"
#include "framework/pages/PageForm.h"
#include "framework/pages/PageRegistry.h"
#include "ui_MultiRatTasDockWidget.h"

namespace {

CMeasureOperation::SDeclaration TasTest()
{
    CMeasureOperation::SDeclaration start;
    start.texts.buttonName = QStringLiteral("m_start");
    start.texts.name = QStringLiteral("Start");
    start.texts.doneText = QStringLiteral("Tas test finished.");
    start.texts.failedText = QStringLiteral("Tas test start failed.");
    start.failure.title = QStringLiteral("Tas test start failed");
    return start;
}

}  // namespace

// Hands its own title and form to the shared constructor, which does all the wiring.
CMultiRatTasDockWidget::CMultiRatTasDockWidget(QWidget* parent)
    : CMultiRatTasDockWidget(parent, QStringLiteral("Tas"), PageForm<Ui::MultiRatTasForm>())
{
}

CMultiRatTasDockWidget::CMultiRatTasDockWidget(QWidget* parent, const QString& title, QWidget* content)
    : CMultiRatPage(parent, title, CMultiRatCore::GetPageName(CMultiRatCore::kPageTas),
                    std::make_unique<CMultiRatRadioBenchCore>(), content)
{
    // Only Start follows the test: the RAT can be changed (and its state shown) while it runs.
    SetControls(EControls::Buttons);
    new CMeasureOperation(this, TasTest());
    connect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CMultiRatTasDockWidget::Slot_InitDone);
    // Looked up in the form passed in, so a derived page's form needs a box of this same name for
    // its RAT changes to redraw the states.
    if (auto* rat = content->findChild<QComboBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_ratType")))
        connect(rat, QOverload<int>::of(&QComboBox::currentIndexChanged), this, [this](int) { RedrawState(); });
}

void CMultiRatTasDockWidget::Slot_InitDone()
{
    // Once: the first binding reads the states of every RAT.
    disconnect(this, &CAutoBindingDataModelDockWidget::Signal_InitDone, this, &CMultiRatTasDockWidget::Slot_InitDone);
    auto* controller = static_cast<CMultiRatRadioBenchCore*>(Controller());
    // Connected before the query starts, so that an answer can't come before there is a receiver.
    // UniqueConnection keeps one answer from being delivered twice.
    connect(controller, &CMultiRatRadioBenchCore::Signal_QueryUtasInfoDone, this,
            &CMultiRatTasDockWidget::Slot_QueryUtasInfoDone, Qt::UniqueConnection);
    controller->QueryUtasInfoStart();
}

void CMultiRatTasDockWidget::Slot_QueryUtasInfoDone(SEachItemOperationResult result)
{
    // A failed query is not reported here: the state is drawn from what the core holds.
    qCDebug(lcMultiRat).noquote() << "Slot_QueryUtasInfoDone" << result.m_resultCode << result.m_message;
    RedrawState();
}

// Does nothing and counts nothing before a model is loaded. After that the order matters: the old
// rows go, the RAT's state is stored as the page's model, and the redraw reads its groups from
// there.
void CMultiRatTasDockWidget::RedrawState()
{
    if (!IsModelLoaded())
        return;
    // Empties the cells first, so a state without this member leaves no rows of the former RAT
    // behind.
    if (auto* table = Content()->findChild<QTableWidget*>(QStringLiteral("cmdIf_response_group1_memberProperty_band")))
        table->clearContents();
    const std::string state = static_cast<CMultiRatRadioBenchCore*>(Controller())->GetUtasState(PackageMemberValue());
    SetPageModel(state);
    RedrawWidget(DataModel());
    // Counts finished redraws; a call that returned at the guard above is not among them.
    ++m_redraws;
}

QUIL_DECLARE_PAGE(CMultiRatRadioBenchForm, CMultiRatTasDockWidget)
