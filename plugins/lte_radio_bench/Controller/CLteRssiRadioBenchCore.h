#pragma once
// The RSSI pages' controller: the page controller with the LTE gain calculator (the RX gain
// search of V3, V5 and V7 targets), run on the pool like every other request.
#include "framework/pages/CRssiTestPage.h"
#include "framework/shell/CRadioBenchCore.h"

class CLteRssiRadioBenchCore : public CRadioBenchCore {
    Q_OBJECT
public:
    CLteRssiRadioBenchCore();
    ~CLteRssiRadioBenchCore() override;

    // The gain search of the packaged page; `done` runs on the GUI thread unless the controller
    // is gone by then.
    void RssiSeqSrhStart(std::string request, CRssiTestPage::Done done);
    // The gain calculator of a page whose controller is one of these.
    static CRssiTestPage::Calculate GainSearchOf(CRadioBenchCore* controller);
};
