#pragma once
// The TD-SCDMA UBIN mode switch around a self-calibration download. It holds no data; each
// call sends the switch to the connected target.
#include "connection/CConnectionAccessor.h"

class CTdscdmaUbin {
public:
    static constexpr int kTimeoutMs = 10000;

    // Enters UBIN mode; true when the target accepted.
    bool Init();
    // Leaves UBIN mode; true when the target accepted.
    bool Deinit();

private:
    bool Switch(unsigned short mode);

    CConnectionAccessor m_connectionAccessor;
};
