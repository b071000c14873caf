#pragma once
// A per-page controller for report-polling pages: the test start and stop of CRadioBenchCore,
// and the report operations run as the plug-in's core gives them (synchronous calls made on the
// global pool). Report fetches queue behind everything else: a stop, a start or a counter
// reset of the user never waits for a poll that has not begun yet.
#include "framework/pages/IReportPolling.h"

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>

class CReportPollingController : public CRadioBenchCore, public IReportPolling {
    Q_OBJECT
public:
    struct SAnswer {
        int code = 0;
        QString message;
        std::string model;
    };
    struct SReportCalls {
        std::function<SAnswer(const std::string& model)> clean;
        std::function<SAnswer(const std::string& model)> fetch;
        std::function<SAnswer()> resetCounter;
    };
    // Pool priorities: user operations before polls.
    static constexpr int kUserPriority = 10;
    static constexpr int kPollPriority = -10;

    CReportPollingController(IRfTest* testCore, SReportCalls calls, QObject* parent = nullptr);
    // Waits for the report jobs it queued.
    ~CReportPollingController() override;

    void CleanReportStart(std::string model, ModelDone done) override;
    void FetchReportStart(std::string model, ModelDone done) override;
    void ResetCounterStart(ResultDone done) override;

    // Report jobs queued or running.
    int ReportJobCount();

private:
    void RunReportJob(int priority, std::function<SAnswer()> call, std::function<void(SAnswer)> answer);

    SReportCalls m_calls;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    int m_running = 0;
};
