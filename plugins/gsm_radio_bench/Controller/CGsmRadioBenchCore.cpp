#include "Controller/CGsmRadioBenchCore.h"

#include <QMetaObject>

#include "Controller/CGsmBenchCore.h"

CGsmRadioBenchCore::CGsmRadioBenchCore(QObject* parent) : CRadioBenchCore(CGsmBenchCore::GetInstance(), parent) {}

CGsmRadioBenchCore::~CGsmRadioBenchCore()
{
    // A sweep of this controller still running would keep its job, and so this destruction,
    // waiting until its last DAC.
    if (m_isSweeping)
        CGsmBenchCore::GetInstance()->StopAfcDacSweep();
    WaitForJobs();
}

// The jobs post their answers to this controller; the destructor waits for them, so no post
// outlives it.
void CGsmRadioBenchCore::AfcEvaluateStart(std::string request)
{
    RunJob([this, request] {
        const CGsmBenchCore::SResult r = CGsmBenchCore::GetInstance()->RunAfcEvaluate(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_AfcEvaluateDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CGsmRadioBenchCore::FetchTempSensorValueStart(std::string request)
{
    RunJob([this, request] {
        const CGsmBenchCore::SResult r = CGsmBenchCore::GetInstance()->RunFetchTempSensorValue(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_FetchTempSensorValueDone(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CGsmRadioBenchCore::AfcDacSweepTestStart(std::string request)
{
    m_isSweeping = true;
    RunJob([this, request] {
        const auto post = [this](const SEachItemOperationResult& result, const std::string& model) {
            QMetaObject::invokeMethod(this, [this, result, model] { emit Signal_AfcDacSweepTestDone(result, model); },
                                      Qt::QueuedConnection);
        };
        const CGsmBenchCore::SResult r =
            CGsmBenchCore::GetInstance()->RunTest(QStringLiteral("AFC DAC Sweep"), request, post);
        m_isSweeping = false;
        post(SEachItemOperationResult{QStringLiteral("AFC DAC Sweep"), r.code, r.message}, r.model);
    });
}

void CGsmRadioBenchCore::AfcDacSweepTestStop()
{
    CGsmBenchCore::GetInstance()->StopAfcDacSweep();
}
