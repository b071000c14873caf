#include "Controller/CGsmRadioBenchCore.h"

#include <QMetaObject>

#include "framework/shell/LatestProgressPost.h"

#include <utility>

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
void CGsmRadioBenchCore::RelayOneAnswer(CoreOperation operation, std::string request, SignalDone done)
{
    RunJob([this, operation, request, done] {
        const CGsmBenchCore::SResult r = (CGsmBenchCore::GetInstance()->*operation)(request);
        const SEachItemOperationResult result{QString(), r.code, r.message};
        const std::string model = r.model;
        QMetaObject::invokeMethod(this, [this, done, result, model] { emit(this->*done)(result, model); },
                                  Qt::QueuedConnection);
    });
}

void CGsmRadioBenchCore::AfcEvaluateStart(std::string request)
{
    RelayOneAnswer(&CGsmBenchCore::RunAfcEvaluate, std::move(request), &CGsmRadioBenchCore::Signal_AfcEvaluateDone);
}

void CGsmRadioBenchCore::FetchTempSensorValueStart(std::string request)
{
    RelayOneAnswer(&CGsmBenchCore::RunFetchTempSensorValue, std::move(request),
                   &CGsmRadioBenchCore::Signal_FetchTempSensorValueDone);
}

void CGsmRadioBenchCore::AfcDacSweepTestStart(std::string request)
{
    m_isSweeping = true;
    RunJob([this, request] {
        // The sweep answers every step: the window takes the newest one and stays answering.
        const SProgressPost post = LatestProgressPost(this, &CGsmRadioBenchCore::Signal_AfcDacSweepTestDone);
        const CGsmBenchCore::SResult r =
            CGsmBenchCore::GetInstance()->RunTest(QStringLiteral("AFC DAC Sweep"), request, post.step);
        m_isSweeping = false;
        post.last(SEachItemOperationResult{QStringLiteral("AFC DAC Sweep"), r.code, r.message}, r.model);
    });
}

void CGsmRadioBenchCore::AfcDacSweepTestStop()
{
    CGsmBenchCore::GetInstance()->StopAfcDacSweep();
}
