#include "framework/CFileGenerationOperation.h"

CFileGenerationOperation::CFileGenerationOperation(CRadioBenchPage* page, const SDeclaration& declaration,
                                                   std::function<void(const Done& done)> request)
    : CPageOperation(page, declaration.texts)
{
    SetPendingText(declaration.pendingText);
    SetFailureBox(declaration.failure);
    SetBusyKind(declaration.busy);
    SetRequest(std::move(request));
}

CFileGenerationOperation::~CFileGenerationOperation() = default;
