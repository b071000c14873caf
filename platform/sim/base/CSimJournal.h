#pragma once
// Record of every call made to the simulated target, in the order the calls returned.
#include <cstddef>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "QuilSimControl.h"

class CSimJournal {
public:
    // A long run makes many calls; the oldest entries give way beyond this many. Call counts
    // keep counting.
    static constexpr std::size_t kMaxEntries = 200000;

    // The file every entry is appended to from now on (none: empty path); why it cannot be
    // written, or empty.
    static std::string UseFile(const std::string& path);
    void Append(quilsim::JournalEntry entry);
    // A line "# <function> hangs" in the journal file (not an entry: a call is journalled as it
    // returns), written as a call starts to hang, so that a script can tell the call is waiting.
    static void NoteHangInFile(const std::string& function);
    // A line "# <text>" in the journal file: a mark of the program that drives the target.
    static void NoteInFile(const std::string& text);
    std::vector<quilsim::JournalEntry> Entries() const;
    int CallCount(const std::string& function) const;
    void Clear();

private:
    mutable std::mutex m_mutex;
    std::vector<quilsim::JournalEntry> m_entries;
    std::size_t m_first = 0;  // index of the oldest kept entry once the ring is full
    std::map<std::string, int> m_counts;
};
