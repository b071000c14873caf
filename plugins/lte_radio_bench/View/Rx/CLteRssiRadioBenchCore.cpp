/*
 * Runs the sequencer search as a job on the shared bench core and hands the result back through a
 * queued call.
 */
#include "View/Rx/CLteRssiRadioBenchCore.h"

#include "Controller/CLteBenchCore.h"

CLteRssiRadioBenchCore::CLteRssiRadioBenchCore() : CRadioBenchCore(CLteBenchCore::GetInstance()) {}

CLteRssiRadioBenchCore::~CLteRssiRadioBenchCore()
{
    // Jobs hold this object's pointer, so they must end before it is destroyed.
    WaitForJobs();
}

void CLteRssiRadioBenchCore::RssiSeqSrhStart(std::string request, CRssiTestPage::Done done)
{
    RunJob([this, request, done] {
        const CLteBenchCore::SResult r = CLteBenchCore::GetInstance()->RunRssiSeqSrh(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        // Posts the callback to this object's thread, with copies of the result, instead of
        // calling it inside the job.
        QMetaObject::invokeMethod(this, [done, result, model] { done(result, model); }, Qt::QueuedConnection);
    });
}
