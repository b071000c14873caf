#pragma once
// A file generation: its button (or the page, once its inputs are chosen) checks the page's
// inputs, shows the pending text, and runs a request that writes a file or reads inputs; busy
// until the answer, then the done or failed text and the error box. A check that refuses shows
// its own reason and starts nothing.
#include "framework/operations/CPageOperation.h"

class QLineEdit;

class CFileGenerationOperation : public CPageOperation {
    Q_OBJECT
public:
    struct SDeclaration {
        CRadioBenchPage::SOperation texts;
        QString pendingText;
        SBox failure;
        EBusy busy = EBusy::Page;
    };
    // A generation on `button` (none: the page triggers it) with its pending, done and failed
    // texts; a failure's result-code dialog is titled `failureTitle`.
    static SDeclaration Declaration(const QString& button, const QString& pending, const QString& done,
                                    const QString& failed, const QString& failureTitle);

    // `request` starts the work and answers through the given completion.
    CFileGenerationOperation(CRadioBenchPage* page, const SDeclaration& declaration,
                             std::function<void(const Done& done)> request);
    ~CFileGenerationOperation() override;

    // A reason not to start: while `holds` answers true, a start sends the refusals' stop text
    // and shows the error box (`text`, `detail`) under the failure title.
    struct SRefusal {
        std::function<bool()> holds;
        QString text;
        QString detail;
    };
    // The check before each start: the first refusal that holds stops it (in place of SetCheck).
    CFileGenerationOperation& SetRefusals(const QString& stopText, const QList<SRefusal>& refusals);
    // The file it writes: `button` chooses it into `field` (a save dialog with `filter`); when
    // `invalid` holds for the chosen file, its box shows at once under "Select file".
    CFileGenerationOperation& SetOutputFile(const QString& button, QLineEdit* field, const QString& filter,
                                            const SRefusal& invalid);
};
