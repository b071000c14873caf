#pragma once
// The RSSI page of V7 targets ("RSSI"): up to 5 channels of a compensation route on one path or
// both, with the gain calculator (gains, digital gains and type-2 gain indexes). Every answer is
// shown, a failed one with "ERROR" in the cells it could not measure.
#include "framework/pages/CRssiTestPage.h"

class CLteRssiDockWidgetV7 : public CRssiTestPage {
    Q_OBJECT
public:
    Q_INVOKABLE explicit CLteRssiDockWidgetV7(QWidget* parent = nullptr);
    ~CLteRssiDockWidgetV7() override;

protected:
    void HandleShownAnswer(const CPageOperation& operation) override;
};
