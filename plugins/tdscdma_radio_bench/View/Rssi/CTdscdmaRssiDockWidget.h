#pragma once
// The RSSI page ("Rssi"): one AGC measurement at the band's UARFCN with the chosen LNA mode and
// gain; shows the RSSI (dBm, or 1/8 dB with three decimals where the target has the extended
// AGC), the DSP power and the gain used.
#include "framework/pages/CRssiTestPage.h"

class CTdscdmaRssiDockWidget : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CTdscdmaRssiDockWidget(QWidget* parent = nullptr);

protected:
    void HandleShownAnswer(const CPageOperation& operation) override;

private:
    // The AGC check box keeps its form text ("AGC checking"), not the model's caption, which
    // binding and every shown answer give it.
    void KeepAgcText();

    QString m_agcText;
};
