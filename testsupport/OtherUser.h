#pragma once
// Another local user of the machine, for the tests of what the suite opens in places others may
// write (/tmp, /dev/shm, a shared folder): what that user plants is made as uid/gid 65534
// (nobody), which needs the tests to run as root; without root such a test is skipped with
// OtherUserUnavailable()'s reason.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace quiltest {

constexpr uid_t kOtherUid = 65534;
constexpr gid_t kOtherGid = 65534;

// Empty when the tests can act as another user, else why not.
inline std::string OtherUserUnavailable()
{
    if (::geteuid() != 0)
        return "acting as another user (uid 65534) needs the tests to run as root";
    if (std::system("command -v setpriv > /dev/null 2>&1") != 0)
        return "setpriv (util-linux) is not installed";
    return std::string();
}

// Runs a shell command as the other user (no supplementary groups, umask 0); its exit code, or
// -1 when it did not run to its end.
inline int RunAsOtherUser(const std::string& command)
{
    const std::string line = "setpriv --reuid=" + std::to_string(kOtherUid) + " --regid=" + std::to_string(kOtherGid) +
                             " --clear-groups sh -c 'umask 0; " + command + "'";
    const int status = std::system(line.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives path (a link itself, not what it leads to) to the other user, as if that user had made it.
inline bool GiveToOtherUser(const std::string& path)
{
    return ::lchown(path.c_str(), kOtherUid, kOtherGid) == 0;
}

// The ways a settings file may show another user's hand, for the tests of what reads only a file
// of the user's own: made by that user, one others or the group may write, a link.
struct SPlantedFile
{
    const char* what;
    bool other;       // given to the other user, as if that user had made it
    mode_t mode;      // of the file
    bool link;        // a link to the user's own file instead
    const char* why;  // the refusal's reason
    bool otherGroup = false;  // its group is another user's (a private group's write is the user's)
};

inline const std::vector<SPlantedFile>& PlantedFileCases()
{
    static const std::vector<SPlantedFile> cases = {
        {"another user's", true, 0644, false, "it belongs to another user (uid 65534)"},
        {"others may write it", false, 0666, false, "others may write into it"},
        {"a group of others may write it", false, 0664, false, "other users of its group (gid 65534) may write into it", true},
        {"a link", false, 0644, true, "it is a link"},
    };
    return cases;
}

// Makes path as the case has it: text in a file, or a link to own. Empty when made, else why
// not: the reason the case is skipped, or what failed (a line starting "cannot").
inline std::string PlantFile(const SPlantedFile& planted, const std::string& path, const std::string& text,
                             const std::string& own)
{
    if ((planted.other || planted.otherGroup) && !OtherUserUnavailable().empty())
        return OtherUserUnavailable();
    if (planted.link)
        return ::symlink(own.c_str(), path.c_str()) == 0 ? std::string() : "cannot make the link " + path;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (!file || std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fclose(file) != 0 ||
        ::chmod(path.c_str(), planted.mode) != 0 || (planted.other && !GiveToOtherUser(path)) ||
        (planted.otherGroup && ::chown(path.c_str(), uid_t(-1), kOtherGid) != 0))
        return "cannot make " + path;
    return std::string();
}

}  // namespace quiltest

namespace quiltest {

// Empty when the other user may reach every path given (a program to run, a module it reads:
// each folder above it open to them), else why not, for GTEST_SKIP: a checkout in a folder other
// users cannot enter (as root's home is on Debian) keeps its build from them.
inline std::string OtherUserCannotReach(const std::vector<std::string>& paths)
{
    if (const std::string why = OtherUserUnavailable(); !why.empty())
        return why;
    for (const std::string& path : paths) {
        if (path.find_first_of("\"'\\$`") != std::string::npos)
            return "the path " + path + " cannot be handed to the other user's shell";
        if (RunAsOtherUser("test -r \"" + path + "\"") != 0)
            return "the other user (uid " + std::to_string(kOtherUid) + ") cannot reach " + path +
                   " (a folder above it is closed to them)";
    }
    return std::string();
}

}  // namespace quiltest

#include <atomic>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <new>
#include <utility>
#include <system_error>
#include <grp.h>
#include <sys/mman.h>
#include <sys/prctl.h>

namespace quiltest {

// Another user's side of a race a test runs: a child process of the test's own (forked, so no
// program of the build has to be reachable by that user) that takes uid and gid 65534, no
// groups and umask 0, then runs step(round) round after round, as fast as it can, until it is
// ended (or the test ends: it dies with its parent). The step makes only system calls on names
// made before the fork: the child holds one thread of the test, so it may not wait for a lock
// another thread held then (an allocation). Needs root (OtherUserUnavailable()).
class COtherUserLoop
{
public:
    explicit COtherUserLoop(std::function<void(long round)> step) : m_step(std::move(step))
    {
        void* shared = ::mmap(nullptr, sizeof(std::atomic<long>), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (shared == MAP_FAILED)
            return;
        m_rounds = new (shared) std::atomic<long>(0);
        const pid_t parent = ::getpid();
        m_pid = ::fork();
        if (m_pid != 0)
            return;
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != parent || ::setgroups(0, nullptr) != 0 || ::setresgid(kOtherGid, kOtherGid, kOtherGid) != 0 ||
            ::setresuid(kOtherUid, kOtherUid, kOtherUid) != 0)
            ::_exit(1);
        ::umask(0);
        for (long round = 0;; ++round) {
            m_step(round);
            m_rounds->store(round + 1, std::memory_order_relaxed);
        }
    }
    ~COtherUserLoop()
    {
        End();
        if (m_rounds != nullptr)
            ::munmap(static_cast<void*>(m_rounds), sizeof(std::atomic<long>));
    }
    COtherUserLoop(const COtherUserLoop&) = delete;
    COtherUserLoop& operator=(const COtherUserLoop&) = delete;

    bool Started() const { return m_pid > 0; }
    // The rounds the other user has run so far.
    long Rounds() const { return m_rounds != nullptr ? m_rounds->load(std::memory_order_relaxed) : 0; }
    // Ends the other user's loop and waits for it.
    void End()
    {
        if (m_pid <= 0)
            return;
        ::kill(m_pid, SIGKILL);
        int status = 0;
        while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
        }
        m_pid = -1;
    }

private:
    std::function<void(long)> m_step;
    std::atomic<long>* m_rounds = nullptr;
    pid_t m_pid = -1;
};

}  // namespace quiltest

namespace quiltest {

// The place of a race with the other user: a folder of the test's own in the temporary folder
// (0755, so the other user passes through) holding "shared", sticky and open to all as /tmp is;
// removed with all it holds at the end.
class CSharedRacePlace
{
public:
    CSharedRacePlace()
    {
        std::error_code error;
        std::string pattern = (std::filesystem::temp_directory_path(error) / "quil-race-XXXXXX").string();
        if (error || ::mkdtemp(&pattern[0]) == nullptr)
            return;
        m_top = pattern;
        if (::chmod(m_top.c_str(), 0755) != 0 || ::mkdir(Shared().c_str(), 0700) != 0 ||
            ::chmod(Shared().c_str(), 01777) != 0)
            m_why = "cannot make the shared folder " + Shared();
    }
    ~CSharedRacePlace()
    {
        std::error_code error;
        if (!m_top.empty())
            std::filesystem::remove_all(m_top, error);
    }
    CSharedRacePlace(const CSharedRacePlace&) = delete;
    CSharedRacePlace& operator=(const CSharedRacePlace&) = delete;

    // Empty when made, else why not.
    std::string Why() const { return m_top.empty() ? std::string("no temporary folder can be made") : m_why; }
    const std::string& Top() const { return m_top; }
    std::string Shared() const { return m_top + "/shared"; }

private:
    std::string m_top;
    std::string m_why;
};

}  // namespace quiltest

namespace quiltest {

// Sets an environment variable (or unsets it: value nullptr) while it lives.
class CScopedVariable
{
public:
    CScopedVariable(std::string name, const char* value) : m_name(std::move(name))
    {
        if (const char* old = std::getenv(m_name.c_str())) {
            m_had = true;
            m_old = old;
        }
        if (value)
            ::setenv(m_name.c_str(), value, 1);
        else
            ::unsetenv(m_name.c_str());
    }
    ~CScopedVariable()
    {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }
    CScopedVariable(const CScopedVariable&) = delete;
    CScopedVariable& operator=(const CScopedVariable&) = delete;

private:
    std::string m_name;
    std::string m_old;
    bool m_had = false;
};

// What a race with the other user holds below its name x: folders (each made with the ones
// before it, so "a" before "a/b") and links (a name below and where it leads).
struct SRaceNames
{
    std::vector<std::string> folders;
    std::vector<std::pair<std::string, std::string>> links;
};

// A race with the other user over the name x in a shared sticky folder (CSharedRacePlace), for a
// place the user's program finds through a variable: while it lives the variable names x/below,
// and the other user, round after round and as fast as it can, makes x a link to a folder of
// theirs (Theirs(), holding the names), a link to a folder of the user's own (Own(), holding the
// folders, to re-point later), and a folder of theirs holding the names, taking each down again.
// Needs root (OtherUserUnavailable()); Why() says what else kept it from running.
class COtherUserRace
{
public:
    COtherUserRace(const char* variable, const std::string& below, const SRaceNames& names)
    {
        if ((m_why = m_place.Why()).empty() && !Make(names))
            m_why = "cannot make the folders of the race below " + m_place.Top();
        if (!m_why.empty())
            return;
        m_variable = std::make_unique<CScopedVariable>(variable, (m_x + "/" + below).c_str());
        m_loop = std::make_unique<COtherUserLoop>([this](long round) { Step(round); });
        if (!m_loop->Started())
            m_why = "cannot start the other user's side";
    }
    ~COtherUserRace() { End(); }

    const std::string& Why() const { return m_why; }
    const std::string& Top() const { return m_place.Top(); }
    const std::string& X() const { return m_x; }
    const std::string& Theirs() const { return m_theirs; }
    const std::string& Own() const { return m_own; }
    long Rounds() const { return m_loop ? m_loop->Rounds() : 0; }
    // Ends the other user's side; the variable is as it was once the race goes.
    void End()
    {
        if (m_loop)
            m_loop->End();
    }
    // The user's program made x while it was free: taken down, so the other user goes on.
    void TakeDownX() const
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_x, ignored);
    }

private:
    bool Make(const SRaceNames& names)
    {
        m_x = m_place.Shared() + "/x";
        m_theirs = m_place.Top() + "/theirs";
        m_own = m_place.Top() + "/own";
        std::vector<std::string> theirs {m_theirs};
        if (::mkdir(m_own.c_str(), 0700) != 0)
            return false;
        for (const std::string& folder : names.folders) {
            theirs.push_back(m_theirs + "/" + folder);
            m_folders.push_back(m_x + "/" + folder);
            if (::mkdir((m_own + "/" + folder).c_str(), 0700) != 0)
                return false;
        }
        for (const std::string& folder : theirs)
            if (::mkdir(folder.c_str(), 0777) != 0 || ::chmod(folder.c_str(), 0777) != 0 || !GiveToOtherUser(folder))
                return false;
        for (const auto& [name, target] : names.links) {
            m_links.emplace_back(m_x + "/" + name, target);
            if (::symlink(target.c_str(), (m_theirs + "/" + name).c_str()) != 0 ||
                !GiveToOtherUser(m_theirs + "/" + name))
                return false;
        }
        return true;
    }
    // Only system calls on names made before the fork (COtherUserLoop).
    void Step(long round) const
    {
        if (round % 3 != 2) {
            ::symlink((round % 3 == 0 ? m_theirs : m_own).c_str(), m_x.c_str());
            ::unlink(m_x.c_str());
            return;
        }
        ::mkdir(m_x.c_str(), 0777);
        for (const std::string& folder : m_folders)
            ::mkdir(folder.c_str(), 0777);
        for (const auto& link : m_links)
            ::symlink(link.second.c_str(), link.first.c_str());
        for (const auto& link : m_links)
            ::unlink(link.first.c_str());
        for (auto folder = m_folders.rbegin(); folder != m_folders.rend(); ++folder)
            ::rmdir(folder->c_str());
        ::rmdir(m_x.c_str());
    }

    CSharedRacePlace m_place;
    std::string m_why;
    std::string m_x, m_theirs, m_own;
    std::vector<std::string> m_folders;
    std::vector<std::pair<std::string, std::string>> m_links;
    std::unique_ptr<CScopedVariable> m_variable;
    std::unique_ptr<COtherUserLoop> m_loop;
};

}  // namespace quiltest
