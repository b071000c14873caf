#include "sim/base/CSimFaults.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <csignal>
#include <cstdlib>

#include "sim/base/CSimCommands.h"
#include "sim/base/CSimJournal.h"
#include "sim/base/SimText.h"

using simtext::ToInt;
using simtext::Trim;

bool CSimFaults::IsKnownFunction(const std::string& name)
{
    return CSimCommands::Find(name) != nullptr || CSimCommands::HasFaultPrefix(name);
}

bool CSimFaults::CanFail(const std::string& name)
{
    // A look-up inside the library involves no target, so nothing can make it fail.
    const CSimCommands::SCommand* command = CSimCommands::Find(name);
    return command ? command->kind == ESimCommandKind::Command : CSimCommands::HasFaultPrefix(name);
}

namespace {

// "SIGINT" or "SIGTERM" (the signals the programs stop on), "INT", "TERM"; 0 for any other.
int SignalNumber(const std::string& name)
{
    if (name == "SIGINT" || name == "INT")
        return SIGINT;
    if (name == "SIGTERM" || name == "TERM")
        return SIGTERM;
    return 0;
}

// "raise-at-exit": the signal a program raises as it ends, after its main has returned (once).
std::atomic<int> g_exitSignal{0};

void RaiseAtExit()
{
    if (const int signal = g_exitSignal.exchange(0))
        std::raise(signal);
}

}  // namespace

std::vector<CSimFaults::SEntry> CSimFaults::Parse(const std::string& faultList, std::vector<std::string>* warnings,
                                                  std::vector<SMoment>* moments)
{
    std::vector<SEntry> entries;
    std::size_t start = 0;
    while (start <= faultList.size()) {
        const std::size_t comma = faultList.find(',', start);
        const std::string item = Trim(faultList.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        start = comma == std::string::npos ? faultList.size() + 1 : comma + 1;
        if (item.empty())
            continue;

        auto reject = [&](const std::string& why) {
            if (warnings)
                warnings->push_back("fault entry '" + item + "' ignored: " + why);
        };
        const std::size_t equals = item.find('=');
        if (equals == std::string::npos) {
            reject("expected function=result[@k]");
            continue;
        }
        SEntry entry;
        entry.function = Trim(item.substr(0, equals));
        std::string value = Trim(item.substr(equals + 1));
        const std::size_t at = value.find('@');
        if (at != std::string::npos) {
            if (!ToInt(Trim(value.substr(at + 1)), 1, INT_MAX, &entry.fromCall)) {
                reject("the call number after '@' must be a whole number from 1 on");
                continue;
            }
            value = Trim(value.substr(0, at));
        }
        if (!IsKnownFunction(entry.function)) {
            reject("'" + entry.function + "' is not a function of the target");
            continue;
        }
        const bool raiseBefore = value.rfind("raise:", 0) == 0;
        const bool raiseAfter = value.rfind("raise-after:", 0) == 0;
        const bool raiseAtExit = value.rfind("raise-at-exit:", 0) == 0;
        if (raiseBefore || raiseAfter || raiseAtExit) {
            const int signal = SignalNumber(Trim(value.substr(value.find(':') + 1)));
            if (signal == 0) {
                reject("raise takes SIGINT or SIGTERM");
                continue;
            }
            if (moments == nullptr) {
                reject("a moment is not taken here");
                continue;
            }
            SMoment moment;
            moment.function = entry.function;
            moment.call = entry.fromCall;
            moment.after = raiseAfter || raiseAtExit;
            if (raiseAtExit) {
                // Armed by the call, raised once the program's main has returned: the last moment
                // a program can be interrupted at.
                moment.action = [signal] {
                    if (g_exitSignal.exchange(signal) == 0)
                        std::atexit(RaiseAtExit);
                };
            } else {
                moment.action = [signal] { std::raise(signal); };
            }
            moments->push_back(std::move(moment));
            continue;
        }
        // A look-up is a call a moment may come at, but nothing can make it fail.
        if (!CanFail(entry.function)) {
            reject("'" + entry.function + "' cannot fail");
            continue;
        }
        if (value == "block") {
            entry.block = true;
        } else if (!ToInt(value, INT_MIN, INT_MAX, &entry.result)) {
            reject("the result must be a whole number, 'block', 'raise:SIGNAL', 'raise-after:SIGNAL' or 'raise-at-exit:SIGNAL'");
            continue;
        }
        entries.push_back(entry);
    }
    return entries;
}

void CSimFaults::Set(std::vector<SEntry> entries, std::vector<SMoment> moments)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ReleaseLocked();
    m_entries = std::move(entries);
    m_moments = std::move(moments);
}

void CSimFaults::AddMoment(SMoment moment)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_moments.push_back(std::move(moment));
}

void CSimFaults::TakeMoments(const std::string& function, std::vector<Action>* before, std::vector<Action>* after)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    for (SMoment& moment : m_moments) {
        if (moment.function != function || moment.calls >= moment.call)
            continue;
        if (++moment.calls == moment.call)
            (moment.after ? after : before)->push_back(moment.action);
    }
}

void CSimFaults::Add(SEntry entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.push_back(std::move(entry));
}

void CSimFaults::Clear()
{
    Set({});
}

CSimFaults::EDecision CSimFaults::Decide(const std::string& function, int* result)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    const SEntry* chosen = nullptr;
    for (SEntry& entry : m_entries) {
        if (entry.function != function)
            continue;
        if (entry.calls < INT_MAX)
            ++entry.calls;
        if (chosen == nullptr && entry.calls >= entry.fromCall)
            chosen = &entry;
    }
    if (chosen == nullptr)
        return EDecision::Run;
    if (!chosen->block) {
        *result = chosen->result;
        return EDecision::Fail;
    }
    // Deciding and waiting under one lock: a cancel cannot slip in between and be missed.
    const unsigned long long generation = m_cancelGeneration;
    ++m_blocked;
    CSimJournal::NoteHangInFile(function);
    m_changed.notify_all();
    m_changed.wait(lock, [&] { return m_cancelGeneration != generation; });
    --m_blocked;
    m_changed.notify_all();
    return EDecision::Cancelled;
}

void CSimFaults::Cancel()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ReleaseLocked();
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(), [](const SEntry& e) { return e.block; }),
                    m_entries.end());
}

int CSimFaults::BlockedCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_blocked;
}

bool CSimFaults::WaitForBlocked(int count, std::chrono::milliseconds timeout) const
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_changed.wait_for(lock, timeout, [&] { return m_blocked >= count; });
}

void CSimFaults::ReleaseLocked()
{
    ++m_cancelGeneration;
    m_changed.notify_all();
}
