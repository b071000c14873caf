#include "Controller/CWcdmaRadioBenchCore.h"

#include <QMetaObject>

#include "Controller/CWcdmaBenchCore.h"

CWcdmaRadioBenchCore::CWcdmaRadioBenchCore(QObject* parent) : CRadioBenchCore(CWcdmaBenchCore::GetInstance(), parent) {}

CWcdmaRadioBenchCore::~CWcdmaRadioBenchCore()
{
    // A sweep of this controller still running would keep its job, and so its destruction,
    // waiting; another controller's sweep goes on.
    if (m_isSweeping)
        CWcdmaBenchCore::GetInstance()->AfcSweepTestStop();
    WaitForJobs();
}

// The jobs run the core's operation on their own pool thread and post the answers to this
// controller; the destructor waits for the jobs, so the posts never outlive it.
void CWcdmaRadioBenchCore::AfcEvaluateStart(std::string request)
{
    RunJob([this, request] {
        const CWcdmaBenchCore::SResult r = CWcdmaBenchCore::GetInstance()->RunAfcEvaluate(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_AfcEvaluateDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CWcdmaRadioBenchCore::AfcSweepTestStart(std::string request)
{
    m_isSweeping = true;
    RunJob([this, request] {
        const auto post = [this](const SEachItemOperationResult& result, const std::string& model) {
            QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_AfcSweepTestDone(result, model); },
                                      Qt::QueuedConnection);
        };
        const CWcdmaBenchCore::SResult r =
            CWcdmaBenchCore::GetInstance()->RunTest(QStringLiteral("AFC Sweep"), request, post);
        m_isSweeping = false;
        post(SEachItemOperationResult{QStringLiteral("AFC Sweep"), r.code, r.message}, r.model);
    });
}

void CWcdmaRadioBenchCore::AfcSweepTestStop()
{
    CWcdmaBenchCore::GetInstance()->AfcSweepTestStop();
}

void CWcdmaRadioBenchCore::SetUbin(bool init)
{
    RunJob([this, init] {
        const CWcdmaBenchCore::SResult r = CWcdmaBenchCore::GetInstance()->RunSetUbin(init);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        QMetaObject::invokeMethod(this, [this, result] { emit Signal_SetUbinDone(result); }, Qt::QueuedConnection);
    });
}

void CWcdmaRadioBenchCore::RxGainCalculationStart(std::string request)
{
    RunJob([this, request] {
        const CWcdmaBenchCore::SResult r = CWcdmaBenchCore::GetInstance()->RunRxGainCalculation(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_GetRxGainCalculationDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

bool CWcdmaRadioBenchCore::IsNeedDb()
{
    return CWcdmaBenchCore::GetInstance()->IsNeedDb();
}
