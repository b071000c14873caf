#include "cli/QuilConsoleTool/CConsoleLauncher.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fnmatch.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace {

// The console program the launcher waits for; SIGTERM sent to the launcher is passed on to it.
volatile sig_atomic_t g_child = 0;

void ForwardSignal(int signal)
{
    if (g_child > 0)
        ::kill(static_cast<pid_t>(g_child), signal);
}

// The launcher's path buffer holds 32768 characters, the terminating one included.
constexpr std::size_t kPathBufferSize = 32768;
constexpr const char* kLibraryPattern = "*.so*";
constexpr const char* kLibraryPathVariable = "LD_LIBRARY_PATH";
constexpr const char* kConsoleProgram = "bin/QuilCLI";

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty() || folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

bool IsFolder(const std::string& path)
{
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// Closes the listing however the walk through it ends.
class CFolderListing {
public:
    explicit CFolderListing(const std::string& folder) : m_dir(::opendir(folder.c_str())) {}
    ~CFolderListing()
    {
        if (m_dir)
            ::closedir(m_dir);
    }
    CFolderListing(const CFolderListing&) = delete;
    CFolderListing& operator=(const CFolderListing&) = delete;

    // The next entry name in the order the system lists them, or nullptr at the end.
    const char* Next()
    {
        if (!m_dir)
            return nullptr;
        const dirent* entry = ::readdir(m_dir);
        return entry ? entry->d_name : nullptr;
    }

private:
    DIR* m_dir;
};

}  // namespace

std::string CConsoleLauncher::GetOwnFolder()
{
    std::vector<char> buffer(kPathBufferSize);
    const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
    if (length <= 0 || static_cast<std::size_t>(length) >= buffer.size())
        return std::string();
    std::string path(buffer.data(), static_cast<std::size_t>(length));
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    // The root folder stays "/".
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

bool CConsoleLauncher::HasLibraries(const std::string& folder)
{
    CFolderListing listing(folder);
    while (const char* name = listing.Next()) {
        if (::fnmatch(kLibraryPattern, name, 0) == 0)
            return !IsFolder(JoinPath(folder, name));
    }
    return false;
}

void CConsoleLauncher::CollectLibraryFolders(const std::string& folder, std::string& list, int depth)
{
    if (HasLibraries(folder)) {
        if (!list.empty())
            list += ':';
        list += folder;
    }
    if (depth > 1)
        return;
    CFolderListing listing(folder);
    while (const char* name = listing.Next()) {
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
            continue;
        const std::string path = JoinPath(folder, name);
        if (IsFolder(path))
            CollectLibraryFolders(path, list, depth + 1);
    }
}

void CConsoleLauncher::SetLibraryPath(const std::string& list)
{
    if (list.empty())
        ::unsetenv(kLibraryPathVariable);
    else
        ::setenv(kLibraryPathVariable, list.c_str(), 1);
}

int CConsoleLauncher::RunConsoleProgram(const std::string& ownFolder, const std::vector<std::string>& arguments)
{
    const std::string program = JoinPath(ownFolder, kConsoleProgram);
    std::vector<char*> argv;
    argv.reserve(arguments.size() + 2);
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // The console program stops on SIGINT and SIGTERM and ends on its own (130, 143): the
    // launcher waits for that end. Ctrl-C reaches the program from the terminal directly (a
    // second one, passed on, would end it at once), so the launcher ignores SIGINT; SIGTERM,
    // sent to the launcher alone, is passed on. Both are in place before the start (a signal
    // right after it must not end the launcher), the program starts with the dispositions the
    // launcher was given, and a SIGTERM that comes during the start waits until the program is
    // known.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    struct sigaction forward {};
    forward.sa_handler = ForwardSignal;
    sigemptyset(&forward.sa_mask);
    struct sigaction interruptBefore {};
    struct sigaction terminateBefore {};
    sigset_t terminate;
    sigemptyset(&terminate);
    sigaddset(&terminate, SIGTERM);
    sigset_t maskBefore;
    ::sigprocmask(SIG_BLOCK, &terminate, &maskBefore);
    ::sigaction(SIGINT, &ignore, &interruptBefore);
    ::sigaction(SIGTERM, &forward, &terminateBefore);

    posix_spawnattr_t attributes;
    ::posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    if (interruptBefore.sa_handler != SIG_IGN)
        sigaddset(&defaults, SIGINT);
    if (terminateBefore.sa_handler != SIG_IGN)
        sigaddset(&defaults, SIGTERM);
    ::posix_spawnattr_setsigdefault(&attributes, &defaults);
    ::posix_spawnattr_setsigmask(&attributes, &maskBefore);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    pid_t child = 0;
    const int started = ::posix_spawn(&child, program.c_str(), nullptr, &attributes, argv.data(), environ);
    ::posix_spawnattr_destroy(&attributes);
    if (started == 0)
        g_child = child;
    ::sigprocmask(SIG_SETMASK, &maskBefore, nullptr);
    int status = 0;
    pid_t waited = 0;
    int waitError = 0;
    if (started == 0) {
        do {
            waited = ::waitpid(child, &status, 0);
        } while (waited < 0 && errno == EINTR);
        waitError = errno;
    }
    ::sigaction(SIGINT, &interruptBefore, nullptr);
    ::sigaction(SIGTERM, &terminateBefore, nullptr);
    g_child = 0;
    if (started != 0)
        return started;
    if (waited < 0)
        return waitError;
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return 0;
}

int CConsoleLauncher::Run(const std::vector<std::string>& arguments)
{
    const std::string ownFolder = GetOwnFolder();
    // Without its own folder the launcher could only guess where the console program is.
    if (ownFolder.empty())
        return ENOENT;
    std::string list;
    CollectLibraryFolders(ownFolder, list, 0);
    SetLibraryPath(list);
    return RunConsoleProgram(ownFolder, arguments);
}
