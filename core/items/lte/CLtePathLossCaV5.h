#pragma once
// LTE receive path loss of targets with LTE capability version 4: CLtePathLossCaV3 over the
// version-4 route list, with room for 862 routes (about 11.6 MB of records, on the heap).
#include "items/lte/CLtePathLossCaV3.h"

class CLtePathLossCaV5 : public CLtePathLossCaV3 {
public:
    static constexpr int kMaxRoutes = kLteCaRouteV5Capacity;  // 862

    CLtePathLossCaV5();
    ~CLtePathLossCaV5() override;

protected:
    bool QueryRoutes() override;
};
