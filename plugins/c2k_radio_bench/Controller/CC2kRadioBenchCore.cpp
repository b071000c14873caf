#include "Controller/CC2kRadioBenchCore.h"

#include <QMetaObject>

#include "Controller/CC2kBenchCore.h"

CC2kRadioBenchCore::CC2kRadioBenchCore(QObject* parent) : CRadioBenchCore(CC2kBenchCore::GetInstance(), parent) {}

CC2kRadioBenchCore::~CC2kRadioBenchCore()
{
    WaitForJobs();
}

// The jobs run the core's operation on their own pool thread and post the answers to this
// controller; the destructor waits for the jobs, so the posts never outlive it.
void CC2kRadioBenchCore::SetUbinStart(bool init)
{
    RunJob([this, init] {
        const CC2kBenchCore::SResult r = CC2kBenchCore::GetInstance()->RunSetUbin(init);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        QMetaObject::invokeMethod(this, [this, result] { emit Signal_SetUbinDone(result); }, Qt::QueuedConnection);
    });
}

void CC2kRadioBenchCore::NsftTest(QString step, std::string request)
{
    RunJob([this, step, request] {
        const CC2kBenchCore::SResult r = CC2kBenchCore::GetInstance()->RunNsft(step, request);
        const SEachItemOperationResult result{step, r.code, r.message};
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
