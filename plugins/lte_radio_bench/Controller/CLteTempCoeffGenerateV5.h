#pragma once
// The temperature-coefficient generator of modem generation V5: the V3 calculations over the
// V5 band tables (six TX routes and 36 RX routes per band, the RX routes of the V5 form).
#include "Controller/CLteTempCoeffGenerateV3.h"

class CLteTempCoeffGenerateV5 : public CLteTempCoeffGenerateV3 {
public:
    CLteTempCoeffGenerateV5();
    explicit CLteTempCoeffGenerateV5(SSource source);

protected:
    SLimits Limits() const override { return {6, 36}; }
    const char* ClassName() const override { return "CLteTempCoeffGenerateV5"; }
};
