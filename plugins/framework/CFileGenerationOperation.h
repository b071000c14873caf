#pragma once
// A file generation: its button (or the page, once its inputs are chosen) checks the page's
// inputs, shows the pending text, and runs a request that writes a file or reads inputs; busy
// until the answer, then the done or failed text and the error box. A check that refuses shows
// its own reason and starts nothing.
#include "framework/CPageOperation.h"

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
};
