#include "ruxproxy/RuxProcess.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <cstring>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

pid_t RuxStartProgram(const std::vector<std::string>& arguments, bool detached)
{
    if (arguments.empty())
        return -1;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawnattr_init(&attributes);
    if (detached) {
        ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        ::posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    const int error = ::posix_spawn(&pid, argv[0], &actions, &attributes, argv.data(), environ);
    ::posix_spawn_file_actions_destroy(&actions);
    ::posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return pid;
}

int RuxSealedCopy(const std::string& bytes, std::string& why)
{
    unsigned int flags = MFD_CLOEXEC | MFD_ALLOW_SEALING;
#ifdef MFD_EXEC
    // Where the system makes memory files not executable by default, this one is asked to be.
    int fd = ::memfd_create("checked-program", flags | MFD_EXEC);
    if (fd < 0 && errno == EINVAL)
        fd = ::memfd_create("checked-program", flags);
#else
    int fd = ::memfd_create("checked-program", flags);
#endif
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            why = std::strerror(written < 0 ? errno : ENOSPC);
            ::close(fd);
            return -1;
        }
        data += written;
        left -= std::size_t(written);
    }
    if (::fcntl(fd, F_ADD_SEALS, F_SEAL_WRITE | F_SEAL_GROW | F_SEAL_SHRINK | F_SEAL_SEAL) != 0) {
        why = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

pid_t RuxStartProgramFrom(int program, const std::vector<std::string>& arguments, bool detached)
{
    if (arguments.empty() || program < 0) {
        errno = EINVAL;
        return -1;
    }
    char magic[2] = {};
    const bool script = ::pread(program, magic, sizeof magic, 0) == 2 && magic[0] == '#' && magic[1] == '!';
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The child tells a failed exec through this pipe, which a successful one closes: the caller
    // learns it as from posix_spawn.
    int report[2];
    if (::pipe2(report, O_CLOEXEC) != 0)
        return -1;
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls from here: other threads of the proxy held locks at the fork.
        if (detached) {
            const int in = ::open("/dev/null", O_RDONLY);
            const int out = ::open("/dev/null", O_WRONLY);
            if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 || ::dup2(out, 2) < 0 ||
                ::setpgid(0, 0) != 0) {
                const int error = errno;
                (void)!::write(report[1], &error, sizeof error);
                ::_exit(127);
            }
            if (in > 2)
                ::close(in);
            if (out > 2)
                ::close(out);
        }
        if (script)
            ::fcntl(program, F_SETFD, 0);
        ::fexecve(program, argv.data(), environ);
        const int error = errno;
        (void)!::write(report[1], &error, sizeof error);
        ::_exit(127);
    }
    const int forkError = errno;
    ::close(report[1]);
    if (pid < 0) {
        ::close(report[0]);
        errno = forkError;
        return -1;
    }
    int error = 0;
    ssize_t count;
    while ((count = ::read(report[0], &error, sizeof error)) < 0 && errno == EINTR) {
    }
    ::close(report[0]);
    if (count == sizeof error) {
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        errno = error;
        return -1;
    }
    return pid;
}

bool RuxProcessAlive(pid_t pid)
{
    if (pid <= 0)
        return false;
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

void RuxReapEnded(std::vector<pid_t>& children)
{
    for (auto it = children.begin(); it != children.end();) {
        int status = 0;
        const pid_t reaped = ::waitpid(*it, &status, WNOHANG);
        if (reaped == *it || (reaped < 0 && errno == ECHILD))
            it = children.erase(it);
        else
            ++it;
    }
}
