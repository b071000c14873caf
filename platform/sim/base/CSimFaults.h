#pragma once
// Faults injected into the simulated target: "function=result[@k]" makes that function return
// result from its k-th call on; "function=block[@k]" makes it hang from its k-th call on until
// a cancel call releases it. A cancel disarms every block entry, as a cancelled target stops
// hanging, so calls after the cancel run normally.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <vector>

class CSimFaults {
public:
    enum class EDecision { Run, Fail, Cancelled };

    struct SEntry {
        std::string function;
        bool block = false;
        int result = 0;
        int fromCall = 1;  // 1-based
        int calls = 0;     // calls of the function since the entry was installed
    };

    // Faults may name every function the simulator exports (CSimCommands) except the look-ups
    // that cannot fail, and the fault names of a registered prefix.
    static bool IsKnownFunction(const std::string& name);
    static bool CanFail(const std::string& name);

    // Parses a fault list. Entries that cannot be read are skipped and described in warnings.
    static std::vector<SEntry> Parse(const std::string& faultList, std::vector<std::string>* warnings);

    // Replaces the fault table (blocked calls are released first).
    void Set(std::vector<SEntry> entries);
    void Add(SEntry entry);
    void Clear();

    // Counts the call and decides it. A blocking decision waits here until Cancel.
    EDecision Decide(const std::string& function, int* result);

    // Releases every blocked call and disarms the block entries.
    void Cancel();
    int BlockedCount() const;
    bool WaitForBlocked(int count, std::chrono::milliseconds timeout) const;

private:
    void ReleaseLocked();

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_changed;
    std::vector<SEntry> m_entries;
    unsigned long long m_cancelGeneration = 0;
    int m_blocked = 0;
};
