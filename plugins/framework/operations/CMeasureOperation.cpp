#include "framework/operations/CMeasureOperation.h"

#include "framework/shell/CRadioBenchCore.h"

CMeasureOperation::CMeasureOperation(CRadioBenchPage* page, const SDeclaration& declaration)
    : CPageOperation(page, declaration.texts), m_testName(declaration.testName)
{
    SetFailureBox(declaration.failure);
    SetShowsModelOnFailure(declaration.showsModelOnFailure);
    SetBusyKind(declaration.busy);
}

CMeasureOperation::~CMeasureOperation() = default;

void CMeasureOperation::Launch(const Done& done)
{
    if (m_request || m_testName.isEmpty()) {
        CPageOperation::Launch(done);
        return;
    }
    CRadioBenchCore* controller = m_page->Controller();
    m_answer = connect(controller, &CRadioBenchCore::Signal_TestDone, this,
                       [this, done](SEachItemOperationResult result, std::string model) {
                           disconnect(m_answer);
                           done(result, model);
                       });
    controller->TestStart(m_testName, PageRequest());
}
