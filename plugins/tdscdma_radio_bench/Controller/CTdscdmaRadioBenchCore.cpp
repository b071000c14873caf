#include "Controller/CTdscdmaRadioBenchCore.h"

#include <QMetaObject>

#include "Controller/CTdscdmaBenchCore.h"

CTdscdmaRadioBenchCore::CTdscdmaRadioBenchCore(QObject* parent)
    : CRadioBenchCore(CTdscdmaBenchCore::GetInstance(), parent)
{
}

CTdscdmaRadioBenchCore::~CTdscdmaRadioBenchCore()
{
    WaitForJobs();
}

// The jobs run the core's operation on their own pool thread and post the answers to this
// controller; the destructor waits for the jobs, so the posts never outlive it.
void CTdscdmaRadioBenchCore::SetUbinStart(bool init)
{
    RunJob([this, init] {
        const CTdscdmaBenchCore::SResult r = CTdscdmaBenchCore::GetInstance()->RunSetUbin(init);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        QMetaObject::invokeMethod(this, [this, result] { emit Signal_SetUbinDone(result); }, Qt::QueuedConnection);
    });
}

void CTdscdmaRadioBenchCore::PageTestStop(QString pageName, std::string request)
{
    RunJob([this, pageName, request] {
        const CTdscdmaBenchCore::SResult r = CTdscdmaBenchCore::GetInstance()->RunStop(pageName, request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        QMetaObject::invokeMethod(this, [this, result] { emit Signal_TestStopDone(result); }, Qt::QueuedConnection);
    });
}

void CTdscdmaRadioBenchCore::RegReadStart(std::string request)
{
    RunJob([this, request] {
        const CTdscdmaBenchCore::SResult r = CTdscdmaBenchCore::GetInstance()->RunRegRead(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_RegReadDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CTdscdmaRadioBenchCore::RegWriteStart(std::string request)
{
    RunJob([this, request] {
        const CTdscdmaBenchCore::SResult r = CTdscdmaBenchCore::GetInstance()->RunRegWrite(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_RegWriteDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

bool CTdscdmaRadioBenchCore::IsNeedDb()
{
    return CTdscdmaBenchCore::GetInstance()->IsNeedDb();
}
