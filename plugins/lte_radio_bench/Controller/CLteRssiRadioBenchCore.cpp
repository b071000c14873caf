/*
 * Runs the LTE gain search as a pool job and posts its result back to the controller's thread.
 */
#include "Controller/CLteRssiRadioBenchCore.h"

#include "Controller/CLteBenchCore.h"

CLteRssiRadioBenchCore::CLteRssiRadioBenchCore() : CRadioBenchCore(CLteBenchCore::GetInstance()) {}

CLteRssiRadioBenchCore::~CLteRssiRadioBenchCore()
{
    // Jobs capture this, so they must have ended before the object goes.
    WaitForJobs();
}

void CLteRssiRadioBenchCore::RssiSeqSrhStart(std::string request, CRssiTestPage::Done done)
{
    RunJob([this, request, done] {
        const CLteBenchCore::SResult r = CLteBenchCore::GetInstance()->RunRssiSeqSrh(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [done, result, model] { done(result, model); }, Qt::QueuedConnection);
    });
}

CRssiTestPage::Calculate CLteRssiRadioBenchCore::GainSearchOf(CRadioBenchCore* controller)
{
    // The cast is unchecked: the controller must be of this class and outlive the returned
    // function.
    auto* lte = static_cast<CLteRssiRadioBenchCore*>(controller);
    return [lte](const std::string& request, CRssiTestPage::Done done) { lte->RssiSeqSrhStart(request, std::move(done)); };
}
