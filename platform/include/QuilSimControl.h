#pragma once
// Control of the simulated target, for tests and tools. The same controls are available to
// every program through the environment: QUIL_SIM_PROFILE, QUIL_SIM_STATE, QUIL_SIM_FAULTS.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "QuilPlatformExport.h"

namespace quilsim {

struct JournalEntry {
    std::string function;  // e.g. "QuilConn_Connect"
    int timeoutMs = -1;    // the call's time-out, -1 when it takes none
    int result = 0;        // what the call returned
    std::string detail;    // arguments worth checking, "key=value" pairs separated by ';'
};

// Resets the simulator to a fresh target: default profile (or QUIL_SIM_PROFILE), no faults
// beyond QUIL_SIM_FAULTS, empty journal, disconnected. State persisted in QUIL_SIM_STATE is
// loaded again.
QUIL_API_EXPORT void Reset();
// Loads a target profile (INI format, see platform/sim/README.md). False with *error on a bad file.
QUIL_API_EXPORT bool LoadProfile(const std::string& path, std::string* error = nullptr);
QUIL_API_EXPORT bool LoadProfileText(const std::string& text, std::string* error = nullptr);
// Loads a profile for the handset that is connected now: the connection stays up and its next
// calls are answered from the new profile (what a test changes between calls without connecting
// again, capability records for example). A profile of other modems or images starts a fresh
// handset as LoadProfileText does.
QUIL_API_EXPORT bool ReloadProfileText(const std::string& text, std::string* error = nullptr);
// Folder where NVRAM and calibration data persist; empty = memory only.
QUIL_API_EXPORT void SetStateDir(const std::string& folder);

// What the handset of a state folder holds, read from the folder without opening it (another
// program may be using it): its values ("section/key"; not the target's own bookkeeping of
// sessions, logging and modems), its written records and, of records it
// served from its starting data, that data (kept while QUIL_SIM_KEEP_SERVED is set in the
// programs that used the folder), each by the record's name.
struct HeldState {
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> records;
    std::map<std::string, std::vector<std::string>> served;  // the data at each size it was served
};
QUIL_API_EXPORT HeldState ReadHeldState(const std::string& folder);
// Faults, "function=result[@k],..." (fails from the k-th call of that function on, 1-based).
QUIL_API_EXPORT bool SetFaults(const std::string& spec, std::string* error = nullptr);
QUIL_API_EXPORT void ClearFaults();
// Runs action once, just before the call-th call of function (1-based, counted as the faults
// count them) reaches the target, or just after it was recorded in the journal and before it
// returns: a test stops a program (a signal, a window's close) at a moment taken from the
// journal of a clean run. The action runs on the calling thread inside the call: it may not
// call the target itself (post the work elsewhere). The fault list's "raise:SIGINT@k" and
// "raise-after:SIGINT@k" are this with a signal raised. SetFaults and ClearFaults drop them.
enum class ECallMoment { Before, After };
QUIL_API_EXPORT bool AtCall(const std::string& function, int call, ECallMoment moment, std::function<void()> action);
// Makes the named function block until a cancel call (QuilConn_CancelAllBlockingCall or
// QuilConn_ForceCancelAllBlockingCall) releases it; it then returns QUIL_CONN_CANCELLED (the
// same value as QUIL_CORE_CANCELLED). The cancel also ends the hang: later calls run normally.
QUIL_API_EXPORT void BlockUntilCancelled(const std::string& function);
// Number of calls currently blocked.
QUIL_API_EXPORT int BlockedCallCount();
// Waits until at least count calls are blocked; false when timeoutMs passes first.
QUIL_API_EXPORT bool WaitForBlockedCalls(int count, int timeoutMs);
QUIL_API_EXPORT std::vector<JournalEntry> Journal();
QUIL_API_EXPORT void ClearJournal();
// A line "# <text>" in the journal file (QUIL_SIM_JOURNAL), between the calls returned before and
// those that return after: a script's own mark in what the target heard, no entry of the journal.
QUIL_API_EXPORT void NoteInJournalFile(const std::string& text);
// Count of journal entries for one function.
QUIL_API_EXPORT int CallCount(const std::string& function);
// Sends a system-trace text through the callback of the current connection (as the target
// does when its modem reports something); false when not connected or no callback was given.
QUIL_API_EXPORT bool EmitSystemTrace(const std::string& text);
// The files the simulator's connection manager and device library were told to log into.
QUIL_API_EXPORT std::string CurrentConnLogFolder();
QUIL_API_EXPORT std::string CurrentCoreLogFile();
// Time the simulator spent inside its exported calls since the journal was last emptied (from a
// call's entry to its journal and log lines), so a benchmark can tell the tool's cost from it.
QUIL_API_EXPORT double SimulatorSeconds();
// Moves the target's clock forward by ms for what accumulates over time (the LTE mixed RX
// reports), so a test need not wait for it.
QUIL_API_EXPORT void AdvanceClock(int ms);

}  // namespace quilsim
