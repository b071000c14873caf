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

CFileGenerationOperation::SDeclaration CFileGenerationOperation::Declaration(const QString& button,
                                                                            const QString& pending,
                                                                            const QString& done, const QString& failed,
                                                                            const QString& failureTitle)
{
    SDeclaration declaration;
    declaration.texts.buttonName = button;
    declaration.texts.name = failureTitle;
    declaration.texts.doneText = done;
    declaration.texts.failedText = failed;
    declaration.pendingText = pending;
    declaration.failure.title = failureTitle;
    return declaration;
}
