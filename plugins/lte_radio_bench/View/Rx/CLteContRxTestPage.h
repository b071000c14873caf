#pragma once
// What the LTE continuous RX pages share on top of the start/stop page kind: their controller,
// the dock named after the page class, the "Cont RX test ..." status texts and the multi-RAT
// stop of V7. A page left while the reception runs (or while its start is in flight) stops it.
#include "framework/CStartStopTestPage.h"

class CLteContRxController;

class CLteContRxTestPage : public CStartStopTestPage {
    Q_OBJECT
public:
    // The texts of every generation; failures are told by the status text alone.
    static SDeclaration Declaration();

    CLteContRxTestPage(QWidget* parent, const QString& className, SDeclaration declaration, QWidget* form,
                       bool usesMultiRatStop = false);
    ~CLteContRxTestPage() override;

    CLteContRxController* LteController() const;

protected:
    void RequestStop() override;

private:
    bool m_isMultiRatStop;
};
