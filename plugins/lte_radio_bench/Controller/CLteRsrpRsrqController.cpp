/*
 * Connects the report polling of the base class to the LTE core by wrapping clean, fetch and
 * counter reset as callbacks that convert the core's result into the base's answer type.
 */
#include "Controller/CLteRsrpRsrqController.h"

#include "Controller/CLteBenchCore.h"

namespace {

CReportPollingController::SAnswer Answer(const CLteBenchCore::SResult& r)
{
    return CReportPollingController::SAnswer{r.code, r.message, r.model};
}

// The mode is chosen once, at construction, and changes only the fetch; clean and reset are the
// same for both.
CReportPollingController::SReportCalls Calls(bool forcedMode)
{
    CReportPollingController::SReportCalls calls;
    calls.clean = [](const std::string& model) { return Answer(CLteBenchCore::GetInstance()->RunCleanMixRxReport(model)); };
    if (forcedMode)
        calls.fetch = [](const std::string& model) {
            return Answer(CLteBenchCore::GetInstance()->RunFetchRsrpRsrqRxForce(model));
        };
    else
        calls.fetch = [](const std::string& model) {
            return Answer(CLteBenchCore::GetInstance()->RunFetchMixRxReport(model));
        };
    calls.resetCounter = [] { return Answer(CLteBenchCore::GetInstance()->RunResetMixRxCounter()); };
    return calls;
}

}  // namespace

CLteRsrpRsrqController::CLteRsrpRsrqController(bool forcedMode)
    : CReportPollingController(CLteBenchCore::GetInstance(), Calls(forcedMode))
{
}
