#include "fyx_online/FyxSiteProbe.h"

#include "fyx_online/FyxTrace.h"

#include <cctype>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

int SpawnProgram(const std::vector<std::string>& argv, bool wait, bool searchPath)
{
    if (argv.empty())
        return -1;
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // A program that is waited for runs hidden: its output goes nowhere.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (wait) {
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    }
    const int spawned = searchPath
        ? posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ)
        : posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    if (!wait) {
        // Nobody waits for the program; this reaps it when it ends.
        std::thread([pid] { int status = 0; waitpid(pid, &status, 0); }).detach();
        return 0;
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

bool ProbeServerSite(const std::string& host)
{
    if (host.empty() || host[0] == '-')
        return false;
    for (unsigned char c : host)
        if (std::isspace(c) || std::iscntrl(c))
            return false;
    if (SpawnProgram({"ping", "-c", "1", "-W", "1", host}, true, true) != 0)
        return false;
    DebugPrint("Internal server is available.\n");
    return true;
}
