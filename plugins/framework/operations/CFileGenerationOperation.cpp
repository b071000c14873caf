#include "framework/operations/CFileGenerationOperation.h"

#include "framework/pages/PageDisplayRules.h"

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

CFileGenerationOperation& CFileGenerationOperation::SetRefusals(const QString& stopText,
                                                                const QList<SRefusal>& refusals)
{
    SetCheck([this, stopText, refusals] {
        for (const SRefusal& refusal : refusals) {
            if (!refusal.holds())
                continue;
            Status(stopText);
            ShowFailure({EDialog::OwnBox, m_box.title, refusal.text, refusal.detail, EMessageBoxType_Error}, {});
            return false;
        }
        return true;
    });
    return *this;
}

CFileGenerationOperation& CFileGenerationOperation::SetOutputFile(const QString& button, QLineEdit* field,
                                                                  const QString& filter, const SRefusal& invalid)
{
    page_rules::ButtonPicksFile(m_page, button, field, true, filter, [this, invalid] {
        if (invalid.holds())
            ShowFailure({EDialog::OwnBox, QStringLiteral("Select file"), invalid.text, invalid.detail,
                         EMessageBoxType_Error},
                        {});
    });
    return *this;
}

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
