/*
 * Wraps two LTE core commands as base-class jobs that answer by signal.
 */
#include "Controller/CLteTxController.h"

#include "Controller/CLteBenchCore.h"

CLteTxController::CLteTxController() : CRadioBenchCore(CLteBenchCore::GetInstance())
{
}

// Waiting in the base destructor would be too late: this class's part of the object is gone by
// then.
CLteTxController::~CLteTxController()
{
    // The jobs emit this controller's signals.
    WaitForJobs();
}

void CLteTxController::MMTestStop()
{
    RunJob([this] {
        const CLteBenchCore::SResult r = CLteBenchCore::GetInstance()->RunMMStop();
        emit Signal_TestStopDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}

// The job captures its own copy of the request, so it does not depend on the caller's string.
void CLteTxController::FetchPDValueStart(std::string request)
{
    RunJob([this, request] {
        const CLteBenchCore::SResult r = CLteBenchCore::GetInstance()->RunFetchPdValue(request);
        emit Signal_FetchPDValueDone(SEachItemOperationResult{QString(), r.code, r.message}, r.model);
    });
}
