#include "framework/shell/CReportPollingController.h"

#include <QMetaObject>
#include <QThreadPool>

namespace {

SEachItemOperationResult ToResult(const CReportPollingController::SAnswer& answer)
{
    SEachItemOperationResult result;
    result.m_resultCode = answer.code;
    result.m_message = answer.message;
    return result;
}

}  // namespace

CReportPollingController::CReportPollingController(IRfTest* testCore, SReportCalls calls, QObject* parent)
    : CRadioBenchCore(testCore, parent),
      m_calls(std::move(calls))
{
}

CReportPollingController::~CReportPollingController()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_running == 0; });
}

int CReportPollingController::ReportJobCount()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_running;
}

void CReportPollingController::RunReportJob(int priority, std::function<SAnswer()> call,
                                            std::function<void(SAnswer)> answer)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_running;
    }
    QThreadPool::globalInstance()->start(
        [this, call = std::move(call), answer = std::move(answer)] {
            const SAnswer a = call ? call() : SAnswer{};
            // Queued to this controller: dropped with it if the page is gone meanwhile.
            QMetaObject::invokeMethod(this, [answer, a] { answer(a); }, Qt::QueuedConnection);
            std::lock_guard<std::mutex> lock(m_mutex);
            --m_running;
            m_idle.notify_all();
        },
        priority);
}

void CReportPollingController::CleanReportStart(std::string model, ModelDone done)
{
    auto clean = m_calls.clean;
    RunReportJob(
        kUserPriority, [clean, model] { return clean ? clean(model) : SAnswer{0, QString(), model}; },
        [done](SAnswer a) { done(ToResult(a), a.model); });
}

void CReportPollingController::FetchReportStart(std::string model, ModelDone done)
{
    auto fetch = m_calls.fetch;
    RunReportJob(
        kPollPriority, [fetch, model] { return fetch ? fetch(model) : SAnswer{0, QString(), model}; },
        [done](SAnswer a) { done(ToResult(a), a.model); });
}

void CReportPollingController::ResetCounterStart(ResultDone done)
{
    auto reset = m_calls.resetCounter;
    RunReportJob(
        kUserPriority, [reset] { return reset ? reset() : SAnswer{}; }, [done](SAnswer a) { done(ToResult(a)); });
}
