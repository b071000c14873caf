#pragma once
// The one-shot measurement: its button packages the page's values and runs the page's test (or
// the named one) once; the answer's model is shown (on failure too where the declaration says
// so, e.g. a reading that shows "Error"), with the done or failed text and the failure dialog.
#include "framework/operations/CPageOperation.h"

class CMeasureOperation : public CPageOperation {
    Q_OBJECT
public:
    struct SDeclaration {
        CRadioBenchPage::SOperation texts;
        SBox failure;
        // The test run; empty: the page's name.
        QString testName;
        bool showsModelOnFailure = false;
        EBusy busy = EBusy::Page;
    };

    CMeasureOperation(CRadioBenchPage* page, const SDeclaration& declaration);
    ~CMeasureOperation() override;

protected:
    void Launch(const Done& done) override;

private:
    QString m_testName;
};
