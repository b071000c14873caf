#pragma once
// Another local user of the machine, for the tests of what the suite opens in places others may
// write (/tmp, /dev/shm, a shared folder): what that user plants is made as uid/gid 65534
// (nobody), which needs the tests to run as root; without root such a test is skipped with
// OtherUserUnavailable()'s reason.
#include <cerrno>
#include <cstdlib>
#include <string>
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

}  // namespace quiltest
