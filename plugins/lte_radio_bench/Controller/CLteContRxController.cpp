#include "Controller/CLteContRxController.h"

#include "Controller/CLteBenchCore.h"

CLteContRxController::~CLteContRxController()
{
    // The jobs emit this controller's signals.
    WaitForJobs();
}

void CLteContRxController::ContRxCalculateRouteStart(std::string request)
{
    RunJob([this, request] {
        const CLteBenchCore::SResult r = CLteBenchCore::GetInstance()->RunRouteCalculation(request);
        emit Signal_ContRxCalculateRouteDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}
