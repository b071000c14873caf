#include "sim/base/CSimJournal.h"

void CSimJournal::Append(quilsim::JournalEntry entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts[entry.function];
    if (m_entries.size() < kMaxEntries) {
        m_entries.push_back(std::move(entry));
        return;
    }
    m_entries[m_first] = std::move(entry);
    m_first = (m_first + 1) % kMaxEntries;
}

std::vector<quilsim::JournalEntry> CSimJournal::Entries() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<quilsim::JournalEntry> out;
    out.reserve(m_entries.size());
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        out.push_back(m_entries[(m_first + i) % m_entries.size()]);
    return out;
}

int CSimJournal::CallCount(const std::string& function) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_counts.find(function);
    return it == m_counts.end() ? 0 : it->second;
}

void CSimJournal::Clear()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_entries.clear();
    m_first = 0;
    m_counts.clear();
}
