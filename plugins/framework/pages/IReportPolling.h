#pragma once
// What a report-polling page asks its controller beyond the test: empty the report tables of
// the page model, fetch the target's next report into them, and reset the target's report
// counters. Each answer reaches `done` on the GUI thread, once.
#include "framework/shell/CRadioBenchCore.h"

#include <string>

class IReportPolling {
public:
    virtual ~IReportPolling() = default;
    virtual void CleanReportStart(std::string model, CRadioBenchCore::ModelDone done) = 0;
    virtual void FetchReportStart(std::string model, CRadioBenchCore::ModelDone done) = 0;
    virtual void ResetCounterStart(CRadioBenchCore::ResultDone done) = 0;
};
