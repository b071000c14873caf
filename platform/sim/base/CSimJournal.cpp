#include "sim/base/CSimJournal.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Only a plain file is a journal (the target refuses any other): a pipe no one reads would
// block the open, and every call behind it, for good. The open itself never waits either.
std::FILE* OpenJournal(const char* path)
{
    struct stat status {};
    if (::stat(path, &status) == 0 && !S_ISREG(status.st_mode))
        return nullptr;
    const int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC | O_NOCTTY | O_NONBLOCK, 0666);
    if (fd < 0)
        return nullptr;
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, "a");
    if (file == nullptr)
        ::close(fd);
    return file;
}

// QUIL_SIM_JOURNAL=FILE: every entry is also appended to FILE as "<function> <result> <detail>",
// so a program run from a script leaves its device calls behind. Opened on the first entry.
std::FILE* JournalFile()
{
    static std::FILE* file = [] {
        const char* path = std::getenv("QUIL_SIM_JOURNAL");
        return path != nullptr && *path != '\0' ? OpenJournal(path) : nullptr;
    }();
    return file;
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
        std::fprintf(stderr, "quilsim: the journal %s cannot be written: %s\n", std::getenv("QUIL_SIM_JOURNAL"),
                     std::strerror(error));
}

}  // namespace

void CSimJournal::Append(quilsim::JournalEntry entry)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_counts[entry.function];
    if (std::FILE* file = JournalFile()) {
        std::fprintf(file, "%s %d %s\n", entry.function.c_str(), entry.result, entry.detail.c_str());
        TellFailedWrite(file);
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
    // One fprintf holds the stream's own lock, so the line never mixes with an entry's.
    if (std::FILE* file = JournalFile()) {
        std::fprintf(file, "# %s\n", text.c_str());
        TellFailedWrite(file);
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
