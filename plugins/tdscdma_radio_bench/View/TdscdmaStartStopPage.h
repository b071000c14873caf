#pragma once
// The continuous TX and RX pages' kind: a start/stop test whose stop names the page and carries
// the page's values, so the core switches off the transmitter or receiver at the UARFCN it was
// switched on at.
#include "framework/pages/CStartStopTestPage.h"

class CTdscdmaStartStopPage : public CStartStopTestPage {
    Q_OBJECT
public:
    // title: "Continuous TX" or "Continuous RX"; subject: "Cont Tx" or "Cont Rx".
    static SDeclaration Declaration(const QString& title, const QString& subject);

    CTdscdmaStartStopPage(QWidget* parent, const SDeclaration& declaration, QWidget* content);

protected:
    void RequestStop() override;
};
