#include "sim/base/CSimJournal.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QuilOwnFile.h"

namespace {

// QUIL_SIM_JOURNAL=FILE: every entry is also appended to FILE as "<function> <result> <detail>",
// so a program run from a script leaves its device calls behind. Opened as the target reads its
// settings (CSimJournal::UseFile), under g_fileLock with every line written to it.
std::mutex g_fileLock;
std::FILE* g_file = nullptr;

// Its path; never destroyed, as the target may be called from static destructors.
std::string& FilePath()
{
    static std::string* const path = new std::string;
    return *path;
}

// A journal that stops taking lines (a full disk) is told once, not left to look complete.
void TellFailedWrite(std::FILE* file)
{
    static std::atomic<bool> told{false};
    if (std::fflush(file) == 0 && !std::ferror(file))
        return;
    const int error = errno;
    std::clearerr(file);
    if (!told.exchange(true))
        std::fprintf(stderr, "quilsim: the journal %s cannot be written: %s\n", FilePath().c_str(),
                     std::strerror(error));
}

}  // namespace

std::string CSimJournal::UseFile(const std::string& path)
{
    std::lock_guard<std::mutex> lock(g_fileLock);
    if (g_file != nullptr && path == FilePath())
        return std::string();
    if (g_file != nullptr)
        std::fclose(g_file);
    g_file = nullptr;
    FilePath() = path;
    if (path.empty())
        return std::string();
    // The calls of a handset may hold its secrets: never through a link, into a file of the
    // user's own nobody else may write, 0600 when new. A pipe is never opened, so nothing waits
    // on a reader.
    std::string why;
    const int fd = quilfiles::OpenOwnFileIn(path, O_WRONLY | O_CREAT | O_APPEND, 0600, &why);
    if (fd < 0)
        return why;
    g_file = ::fdopen(fd, "a");
    if (g_file == nullptr) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return why;
}

void CSimJournal::Append(quilsim::JournalEntry entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts[entry.function];
    {
        std::lock_guard<std::mutex> fileLock(g_fileLock);
        if (g_file != nullptr) {
            std::fprintf(g_file, "%s %d %s\n", entry.function.c_str(), entry.result, entry.detail.c_str());
            TellFailedWrite(g_file);
        }
    }
    if (m_entries.size() < kMaxEntries) {
        m_entries.push_back(std::move(entry));
        return;
    }
    m_entries[m_first] = std::move(entry);
    m_first = (m_first + 1) % kMaxEntries;
}

void CSimJournal::NoteHangInFile(const std::string& function)
{
    NoteInFile(function + " hangs");
}

void CSimJournal::NoteInFile(const std::string& text)
{
    std::lock_guard<std::mutex> fileLock(g_fileLock);
    if (g_file != nullptr) {
        std::fprintf(g_file, "# %s\n", text.c_str());
        TellFailedWrite(g_file);
    }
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
