#pragma once
// The continuous RX pages' controller: the TX pages' one (multi-RAT stop of V7) with the route
// calculation of the V2, V3 and V5 pages, answered as Signal_ContRxCalculateRouteDone with the
// page's model holding the routes.
#include "Controller/CLteTxController.h"

class CLteContRxController : public CLteTxController {
    Q_OBJECT
public:
    ~CLteContRxController() override;

    void ContRxCalculateRouteStart(std::string request);

signals:
    void Signal_ContRxCalculateRouteDone(SEachItemOperationResult result, std::string resultModel);
};
