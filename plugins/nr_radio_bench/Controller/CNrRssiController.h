#pragma once
// The NR RSSI page's controller: the NR page controller with the RSSI gain calculator (the
// gain search with the RAT 1), run on the pool like every other request.
#include "Controller/CNrRadioBenchViewCtrl.h"
#include "framework/pages/CRssiTestPage.h"

class CNrRssiController : public CNrRadioBenchViewCtrl {
    Q_OBJECT
public:
    CNrRssiController();
    ~CNrRssiController() override;

    // The gain calculation of the packaged page; `done` runs on the GUI thread unless the
    // controller is gone by then.
    void RssiGainCalculatorStart(std::string request, CRssiTestPage::Done done);
    // The gain calculator of a page whose controller is one of these.
    static CRssiTestPage::Calculate GainCalculatorOf(CRadioBenchCore* controller);
};
