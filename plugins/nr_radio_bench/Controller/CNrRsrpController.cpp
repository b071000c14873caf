#include "Controller/CNrRsrpController.h"

#include "Controller/CNrBenchCore.h"

namespace {

CReportPollingController::SAnswer Answer(const CNrBenchCore::SResult& r)
{
    return CReportPollingController::SAnswer{r.code, r.message, r.model};
}

CReportPollingController::SReportCalls Calls(const QString& pageName)
{
    CReportPollingController::SReportCalls calls;
    calls.clean = [](const std::string& model) { return Answer(CNrBenchCore::GetInstance()->RunCleanMixRxReport(model)); };
    calls.fetch = [pageName](const std::string& model) {
        return Answer(CNrBenchCore::GetInstance()->RunFetchMixRxReport(pageName, model));
    };
    calls.resetCounter = [] { return Answer(CNrBenchCore::GetInstance()->RunResetMixRxCounter()); };
    return calls;
}

}  // namespace

CNrRsrpController::CNrRsrpController(const QString& pageName)
    : CReportPollingController(CNrBenchCore::GetInstance(), Calls(pageName))
{
}

CNrRsrpController::~CNrRsrpController()
{
    // The stop job emits this controller's signal.
    WaitForJobs();
}

void CNrRsrpController::NrTestStop()
{
    RunJob([this] {
        const CNrBenchCore::SResult r = CNrBenchCore::GetInstance()->RunNrTestStop(true);
        emit Signal_TestStopDone(SEachItemOperationResult{QString(), r.code, r.message});
    });
}
