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
