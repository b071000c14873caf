#include "sim/base/CSimCall.h"

#include <atomic>
#include <cstring>

#include "sim/base/CSimTarget.h"
#include "QuilApp.h"

namespace {
std::atomic<long long> g_spentNanoseconds{0};
}  // namespace

double CSimCall::SpentSeconds()
{
    return static_cast<double>(g_spentNanoseconds.load()) * 1e-9;
}

void CSimCall::ResetSpent()
{
    g_spentNanoseconds = 0;
}

CSimCall::CSimCall(const char* function, int timeoutMs) : m_function(function), m_timeoutMs(timeoutMs)
{
    CSimTarget& target = CSimTarget::Instance();
    std::vector<std::function<void()>> before;
    target.Faults().TakeMoments(m_function, &before, &m_after);
    for (const auto& action : before)
        action();
    {
        auto lock = target.Lock();
        if (!target.ProfileUsable()) {
            target.ReportUnusableProfileOnce();
            m_intercepted = true;
            m_result = Finish(QUIL_CONN_ERROR, QStringLiteral("profile=unusable"));
            return;
        }
        if (!target.JournalUsable()) {
            target.ReportUnusableJournalOnce();
            m_intercepted = true;
            m_result = Finish(QUIL_CONN_ERROR, QStringLiteral("journal=unusable"));
            return;
        }
    }
    int faultResult = 0;
    switch (target.Faults().Decide(m_function, &faultResult)) {
    case CSimFaults::EDecision::Run:
        break;
    case CSimFaults::EDecision::Fail:
        m_intercepted = true;
        m_result = Finish(faultResult, QStringLiteral("fault=injected"));
        break;
    case CSimFaults::EDecision::Cancelled:
        m_intercepted = true;
        // The two libraries share the value of their "cancelled" result.
        m_result = Finish(QUIL_CONN_CANCELLED, QStringLiteral("cancelled=1"));
        break;
    }
}

CSimCall::~CSimCall()
{
    // The frames take the target's lock after the call record, so it is released by now.
    for (const auto& action : m_after)
        action();
}

int CSimCall::Finish(int result, const QString& detail)
{
    CSimTarget& target = CSimTarget::Instance();
    quilsim::JournalEntry entry;
    entry.function = m_function;
    entry.timeoutMs = m_timeoutMs;
    entry.result = result;
    entry.detail = detail.toStdString();
    target.Journal().Append(entry);

    // Every call but the connection manager's own and those of the other libraries is a device
    // library call (QuilCore_*, and the functions named after their target commands).
    const char* name = m_function.c_str();
    const bool isConn = std::strncmp(name, "QuilConn_", 9) == 0;
    const bool isControl = std::strncmp(name, "quilsim", 7) == 0 || std::strncmp(name, "LinkAuth_", 9) == 0 ||
                           std::strncmp(name, "QUILCalibrationLibrary", 22) == 0 ||
                           std::strncmp(name, "QUILInstrumentLibrary", 21) == 0;
    if (!isControl) {
        QString line = QString::fromStdString(m_function) + QLatin1Char('(');
        if (m_timeoutMs >= 0)
            line += QStringLiteral("timeout=%1").arg(m_timeoutMs) + (detail.isEmpty() ? QString() : QStringLiteral(";"));
        line += detail + QStringLiteral(") -> %1").arg(result);
        if (!isConn) {
            target.CoreLog().WriteLine(line);
            if (std::strncmp(name, "QuilCore_C2K_", 13) == 0 || std::strncmp(name, "QUIL_C2K_", 9) == 0)
                target.C2kLog().WriteLine(line);
        } else {
            target.ConnLog().WriteLine(line);
        }
    }
    g_spentNanoseconds += std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - m_start).count();
    return result;
}
