#include "ruxproxy/RuxProcess.h"

#include <cerrno>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

pid_t RuxStartProgram(const std::vector<std::string>& arguments)
{
    if (arguments.empty())
        return -1;
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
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
