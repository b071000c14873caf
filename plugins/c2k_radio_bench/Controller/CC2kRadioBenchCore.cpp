/*
 * Runs the C2K bench operations off the GUI thread. Each start method hands RunJob a lambda
 * holding copies of its arguments; the lambda calls CC2kBenchCore, packs the answer into an
 * SEachItemOperationResult and posts a queued call that emits the matching signal. The core is
 * reached through GetInstance, both here and in the constructor, so the jobs and the base
 * controller work on the same object.
 */
#include "Controller/CC2kRadioBenchCore.h"

#include <QMetaObject>

#include "Controller/CC2kBenchCore.h"

CC2kRadioBenchCore::CC2kRadioBenchCore(QObject* parent) : CRadioBenchCore(CC2kBenchCore::GetInstance(), parent) {}

CC2kRadioBenchCore::~CC2kRadioBenchCore()
{
    // Has to happen in this destructor rather than be left to a base one: running jobs still use
    // this object and the signals this class declares.
    WaitForJobs();
}

// The jobs run the core's operation on their own pool thread and post the answers to this
// controller; the destructor waits for the jobs, so the posts never outlive it.
void CC2kRadioBenchCore::SetUbinStart(bool init)
{
    // init is captured by value because the job may run after this call has returned.
    RunJob([this, init] {
        const CC2kBenchCore::SResult r = CC2kBenchCore::GetInstance()->RunSetUbin(init);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        // A direct emit would run directly connected slots on the pool thread; the queued call
        // moves the emit to the thread this object lives in.
        QMetaObject::invokeMethod(this, [this, result] { emit Signal_SetUbinDone(result); }, Qt::QueuedConnection);
    });
}

void CC2kRadioBenchCore::NsftTest(QString step, std::string request)
{
    RunJob([this, step, request] {
        const CC2kBenchCore::SResult r = CC2kBenchCore::GetInstance()->RunNsft(step, request);
        // The step doubles as the item name, so one signal can serve the different steps and the
        // receiver still knows which one answered.
        const SEachItemOperationResult result{step, r.code, r.message};
        // Copied out so that the posted call does not depend on r, which ends with the job.
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_NsftTestDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CC2kRadioBenchCore::TxConfigStart(std::string request)
{
    RunJob([this, request] {
        const CC2kBenchCore::SResult r = CC2kBenchCore::GetInstance()->RunConfig(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        QMetaObject::invokeMethod(this, [this, result] { emit Signal_TxConfigDone(result); }, Qt::QueuedConnection);
    });
}

void CC2kRadioBenchCore::FetchPDValueStart(std::string request)
{
    RunJob([this, request] {
        const CC2kBenchCore::SResult r = CC2kBenchCore::GetInstance()->RunFetchPdValue(request);
        const SEachItemOperationResult result{QString(), r.code, QString()};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_FetchPDValueDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CC2kRadioBenchCore::StartFhc(std::string model)
{
    RunJob([this, model] {
        CC2kBenchCore* core = CC2kBenchCore::GetInstance();
        // Storing the values and running sit in one job, in this order, so the run cannot start
        // before its own model is in place.
        core->SetFhcData(model);
        const CC2kBenchCore::SResult r = core->RunStartFhc(model);
        const SEachItemOperationResult result{QStringLiteral("FHC"), r.code, r.message};
        const std::string resultModel = r.model;
        QMetaObject::invokeMethod(this, [this, result, resultModel] { emit Signal_StartFhcDone(result, resultModel); },
                                  Qt::QueuedConnection);
    });
}

void CC2kRadioBenchCore::DebugTestStart(int command, std::string request)
{
    RunJob([this, command, request] {
        CC2kBenchCore* core = CC2kBenchCore::GetInstance();
        const CC2kBenchCore::SResult r = core->RunDebugTest(command, request);
        // The item name is the interface version: the page tells V3's self-calibration report.
        const SEachItemOperationResult result{core->GetC2kVersionInfo(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_DebugTestDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CC2kRadioBenchCore::DumpIqStart(QString file, std::string request, int kind)
{
    RunJob([this, file, request, kind] {
        const CC2kBenchCore::SResult r = CC2kBenchCore::GetInstance()->RunDumpIq(file, request, kind);
        const SEachItemOperationResult result{QStringLiteral("Debug"), r.code, r.message};
        QMetaObject::invokeMethod(this, [this, result] { emit Signal_DumpIqDone(result); }, Qt::QueuedConnection);
    });
}
