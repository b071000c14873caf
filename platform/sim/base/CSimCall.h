#pragma once
// The frame of every exported call: it lets an unusable profile, an injected fault or a
// "block until cancelled" decide the call before the target sees it, and records the call in
// the journal and in the library's debug log once its result is known.
#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include <QString>

class CSimCall {
public:
    explicit CSimCall(const char* function, int timeoutMs = -1);
    // Runs the actions due after this call (CSimFaults moments), once the frame's lock is gone.
    ~CSimCall();
    CSimCall(const CSimCall&) = delete;
    CSimCall& operator=(const CSimCall&) = delete;

    // True when the call was decided before it reached the target; Result() is its result
    // and it is already recorded.
    bool Intercepted() const { return m_intercepted; }
    const std::string& Function() const { return m_function; }
    int Result() const { return m_result; }

    // Time-outs that travel inside a request are known only once the request was read.
    void SetTimeout(int timeoutMs) { m_timeoutMs = timeoutMs; }
    // Records the call and returns result. detail holds "key=value" pairs joined by ';'.
    int Finish(int result, const QString& detail = QString());

    // The time spent in calls since the journal was last emptied (quilsim::SimulatorSeconds).
    static double SpentSeconds();
    static void ResetSpent();

private:
    std::string m_function;
    std::chrono::steady_clock::time_point m_start = std::chrono::steady_clock::now();
    int m_timeoutMs;
    bool m_intercepted = false;
    int m_result = 0;
    std::vector<std::function<void()>> m_after;
};
