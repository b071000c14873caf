#pragma once
// The one check of the programs on CLI11 for a file they append to as they run (a journal, a
// transcript): made where it can be, its missing folders too, else refused before anything is
// served, since a run whose output goes nowhere would pass for the one asked for.
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "QuilOwnFile.h"
#include "QuilWriteWhole.h"

namespace quilcli11 {

// Makes folder and every missing folder above it; false with the system's word in *reason.
inline bool MakeFolder(const std::string& folder, std::string* reason)
{
    struct stat status {};
    if (::stat(folder.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return true;
        *reason = std::strerror(ENOTDIR);
        return false;
    }
    const std::string::size_type slash = folder.find_last_of('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolder(folder.substr(0, slash), reason))
        return false;
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        *reason = std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace quilcli11

// Why the file at path cannot be appended to, or empty when it can: a missing file is fine once
// its folder is there (made here when missing); a folder, another non-file, or a file or folder
// the user may not write is named with the reason. The file is opened as every append to it
// is (AppendToOutputFile), through the suite's one check of a place another user may reach
// (QuilOwnFile.h): from its folder's checked descriptor, so a link in the file's place (it may
// lead where another user wants the bytes to go), a file of another user's or one others may
// write, and a folder others may change are refused; a new file is the user's alone (0600).
inline std::string PrepareOutputFile(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0) {
        const std::string::size_type slash = path.find_last_of('/');
        const std::string folder = slash == std::string::npos ? std::string(".")
                                   : slash == 0              ? std::string("/")
                                                             : path.substr(0, slash);
        std::string reason;
        if (!quilcli11::MakeFolder(folder, &reason))
            return "the folder " + folder + " cannot be made (" + reason + ")";
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return "the folder " + folder + " takes no new file (" + std::strerror(errno) + ")";
    }
    // The permission bits do not say all (root passes them, a folder like /proc takes no new
    // file): the file is made here, so an output that cannot be is refused before serving.
    std::string why;
    const int fd = quilfiles::OpenOwnFileIn(path, O_WRONLY | O_CREAT | O_APPEND, 0600, &why);
    if (fd >= 0)
        ::close(fd);
    return why;
}

// Why files cannot be made in folder, or empty when they can: a missing folder is made (0700),
// the folders above it too, each from the descriptor of the one before (QuilOwnFile.h), so the
// folder is the user's own, below folders nobody else may change, and others may not write into
// it (a state folder's group neither, trust Settings); a file in its place, a folder the user
// may not write, or one another user holds or may change is named with the reason. Its path
// then names that folder for as long as the program runs.
inline std::string PrepareOutputFolder(const std::string& folder, quilfiles::ETrust trust = quilfiles::ETrust::Output)
{
    quilfiles::SWalk walk;
    walk.trust = trust;
    walk.make = true;
    std::string reason;
    std::string above;
    const int fd = quilfiles::WalkToFolder(folder, walk, &reason, &above);
    if (fd < 0) {
        // A file in the folder's place or on its way: the system's word for it.
        if (reason == "it is not a folder")
            reason = std::strerror(ENOTDIR);
        return quilfiles::RefusalText(reason, above);
    }
    ::close(fd);
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string("it takes no new file (") + std::strerror(errno) + ")";
    return std::string();
}

// The one refusal of an output a program is given, "<what> <path> cannot be written: <why>"
// (what: the option or the environment variable that names it), or empty when it can be
// written; folder: it names a folder that files are made in (trusted as trust says).
inline std::string OutputRefusal(const std::string& what, const std::string& path, bool folder = false,
                                 quilfiles::ETrust trust = quilfiles::ETrust::Output)
{
    const std::string why = folder ? PrepareOutputFolder(path, trust) : PrepareOutputFile(path);
    return why.empty() ? why : what + " " + path + " cannot be written: " + why;
}

// Appends size bytes to the file at path: empty when it took them all, else the system's word
// (a full disk, a file grown past its limit) or why what is there now is no file. The open
// never waits: a FIFO put in the file's place while the program runs would otherwise hold it
// in open() until a reader comes, deaf to its signals.
inline std::string AppendToOutputFile(const std::string& path, const char* data, std::size_t size)
{
    // Each append opens the file anew through the one check (a file checked at the start and
    // then reopened by its path would take what another user swapped in meanwhile).
    std::string reason;
    const int fd = quilfiles::OpenOwnFileIn(path, O_WRONLY | O_CREAT | O_APPEND, 0600, &reason);
    if (fd < 0)
        return reason;
    reason = quilfiles::WriteWhole(fd, data, size);
    if (::close(fd) != 0 && reason.empty())
        reason = std::strerror(errno);
    return reason;
}
