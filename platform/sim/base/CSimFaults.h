#pragma once
// Faults injected into the simulated target: "function=result[@k]" makes that function return
// result from its k-th call on; "function=block[@k]" makes it hang from its k-th call on until
// a cancel call releases it. A cancel disarms every block entry, as a cancelled target stops
// hanging, so calls after the cancel run normally.
//
// Moments: "function=raise:SIGINT[@k]" raises that signal in the process just before the k-th
// call of the function reaches the target, "function=raise-after:SIGINT[@k]" just after it was
// recorded, before it returns (once each); tests add any action at such a moment (AddMoment).
// A moment decides nothing: the call runs, fails or blocks as the other entries say.
#include <chrono>
#include <condition_variable>
#include <functional>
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

    using Action = std::function<void()>;

    struct SMoment {
        std::string function;
        int call = 1;        // 1-based, counted as the fault entries count
        bool after = false;  // after the call was recorded, else before it reaches the target
        Action action;
        int calls = 0;
    };

    // Faults may name every function the simulator exports (CSimCommands) except the look-ups
    // that cannot fail, and the fault names of a registered prefix.
    static bool IsKnownFunction(const std::string& name);
    static bool CanFail(const std::string& name);

    // Parses a fault list. Entries that cannot be read are skipped and described in warnings.
    // Moment entries go to *moments (may be null: they are then refused with a warning).
    static std::vector<SEntry> Parse(const std::string& faultList, std::vector<std::string>* warnings,
                                     std::vector<SMoment>* moments = nullptr);

    // Replaces the fault table (blocked calls are released first) and the moments.
    void Set(std::vector<SEntry> entries, std::vector<SMoment> moments = {});
    void AddMoment(SMoment moment);
    // Counts the call for the moments: the actions due before it and after it. Run them with no
    // lock of the target held.
    void TakeMoments(const std::string& function, std::vector<Action>* before, std::vector<Action>* after);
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
    std::vector<SMoment> m_moments;
    unsigned long long m_cancelGeneration = 0;
    int m_blocked = 0;
};
