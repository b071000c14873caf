#pragma once
// What the LTE TX test pages (PRACH, PUCCH, single tone, SRS) share on top of the start/stop
// page kind: their controller, the dock named after the page class, the family's two kinds of
// texts and dialogs, the multi-RAT stop of V7 and the power-detector fetch. The ET-mode switch
// of the first pages (the stacked widget follows the ET mode combo box) is a "stack follows
// selector" rule their forms declare.
#include "framework/pages/CStartStopTestPage.h"
#include "framework/pages/PageForm.h"

class CLteTxController;

class CLteTxTestPage : public CStartStopTestPage {
    Q_OBJECT
public:
    // `subject` is the test's name in the texts ("PRACH TX"), `slotWord` names its slots
    // ("PrachTx"). The first pages of the families: "<subject> start failed..." and "<subject>
    // stop." with the page's own box.
    static SDeclaration FirstPageDeclaration(const QString& subject, const QString& slotWord);
    // The route-based pages: "<subject> start failed." and "<subject> stopped." with the
    // result-code dialog.
    static SDeclaration RoutePageDeclaration(const QString& subject, const QString& slotWord);
    // The page's own box for a failure of `what` ("PRACH TX start failed").
    static SFailure OwnBox(const QString& what);
    // The fixed box of a failed power-detector fetch (single-tone pages V5 and V7).
    static SFailure PdFetchOwnBox();
    // A page's designer form set up on a new widget.
    template <typename Form>
    static QWidget* MakeForm()
    {
        return PageForm<Form>();
    }

    CLteTxTestPage(QWidget* parent, const QString& pageName, SDeclaration declaration,
                   QWidget* form, bool usesMultiRatStop = false);
    ~CLteTxTestPage() override;

protected:
    void RequestStop() override;
    void RequestPdFetch(const std::string& request) override;

private:
    CLteTxController* LteController() const;

    bool m_isMultiRatStop;
};
