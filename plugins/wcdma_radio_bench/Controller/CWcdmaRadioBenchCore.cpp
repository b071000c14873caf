#include "Controller/CWcdmaRadioBenchCore.h"

#include <QMetaObject>

#include "framework/shell/LatestProgressPost.h"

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
void CWcdmaRadioBenchCore::RelayJob(std::function<CWcdmaBenchCore::SResult()> run,
                                    void (CWcdmaRadioBenchCore::*signal)(SEachItemOperationResult, std::string))
{
    RunJob([this, run, signal] {
        const CWcdmaBenchCore::SResult r = run();
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, signal, result, model] { emit(this->*signal)(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CWcdmaRadioBenchCore::AfcEvaluateStart(std::string request)
{
    RelayJob([request] { return CWcdmaBenchCore::GetInstance()->RunAfcEvaluate(request); },
             &CWcdmaRadioBenchCore::Signal_AfcEvaluateDone);
}

void CWcdmaRadioBenchCore::AfcSweepTestStart(std::string request)
{
    m_isSweeping = true;
    RunJob([this, request] {
        // The sweep answers every step: the window takes the newest one and stays answering.
        const SProgressPost post = LatestProgressPost(this, &CWcdmaRadioBenchCore::Signal_AfcSweepTestDone);
        const CWcdmaBenchCore::SResult r =
            CWcdmaBenchCore::GetInstance()->RunTest(QStringLiteral("AFC Sweep"), request, post.step);
        m_isSweeping = false;
        post.last(SEachItemOperationResult{QStringLiteral("AFC Sweep"), r.code, r.message}, r.model);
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
    RelayJob([request] { return CWcdmaBenchCore::GetInstance()->RunRxGainCalculation(request); },
             &CWcdmaRadioBenchCore::Signal_GetRxGainCalculationDone);
}

void CWcdmaRadioBenchCore::DpchTxPowerUpStart(std::string request)
{
    RelayJob([request] { return CWcdmaBenchCore::GetInstance()->RunDpchTxPowerStep(request, 1); },
             &CWcdmaRadioBenchCore::Signal_DpchTxPowerUpDone);
}

void CWcdmaRadioBenchCore::DpchTxPowerDownStart(std::string request)
{
    RelayJob([request] { return CWcdmaBenchCore::GetInstance()->RunDpchTxPowerStep(request, -1); },
             &CWcdmaRadioBenchCore::Signal_DpchTxPowerDownDone);
}

void CWcdmaRadioBenchCore::FetchPDValueStart(std::string request)
{
    RelayJob([request] { return CWcdmaBenchCore::GetInstance()->RunFetchPdValue(request); },
             &CWcdmaRadioBenchCore::Signal_FetchPDValueDone);
}

bool CWcdmaRadioBenchCore::IsNeedDb()
{
    return CWcdmaBenchCore::GetInstance()->IsNeedDb();
}
