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

// The reason of an output's failed open: a FIFO nobody reads (ENXIO, as the open does not wait)
// is no file either.
inline std::string OpenFailure(int error)
{
    return error == ENXIO ? std::string("it is not a regular file") : std::string(std::strerror(error));
}

// Why what fd opened is no file to append to, or empty when it is a regular file.
inline std::string NotRegularFile(int fd)
{
    struct stat status {};
    if (::fstat(fd, &status) != 0)
        return std::strerror(errno);
    return S_ISREG(status.st_mode) ? std::string() : std::string("it is not a regular file");
}

}  // namespace quilcli11

// Why the file at path cannot be appended to, or empty when it can: a missing file is fine once
// its folder is there (made here when missing); a folder, another non-file, or a file or folder
// the user may not write is named with the reason. A link in the file's place is refused (it
// may lead where another user wants the bytes to go), as is a file of another user's or one
// others may write; a new file is the user's alone (0600).
inline std::string PrepareOutputFile(const std::string& path)
{
    struct stat status {};
    if (::lstat(path.c_str(), &status) == 0) {
        if (S_ISLNK(status.st_mode))
            return "it is a link";
        if (S_ISDIR(status.st_mode))
            return "it is a folder, not a file";
        if (!S_ISREG(status.st_mode))
            return "it is not a regular file";
        // One another user made first (in a shared folder) would let that user read along.
        if (status.st_uid != ::geteuid())
            return "it belongs to another user (uid " + std::to_string(status.st_uid) + ")";
        if (status.st_mode & (S_IWGRP | S_IWOTH))
            return "others may write into it";
        if (::access(path.c_str(), W_OK) != 0)
            return std::strerror(errno);
        const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0)
            return quilcli11::OpenFailure(errno);
        const std::string why = quilcli11::NotRegularFile(fd);
        ::close(fd);
        return why;
    }
    const std::string::size_type slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                               : slash == 0              ? std::string("/")
                                                         : path.substr(0, slash);
    std::string reason;
    if (!quilcli11::MakeFolder(folder, &reason))
        return "the folder " + folder + " cannot be made (" + reason + ")";
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return "the folder " + folder + " takes no new file (" + std::strerror(errno) + ")";
    // The permission bits do not say all (root passes them, a folder like /proc takes no new
    // file): the file is made here, so an output that cannot be is refused before serving.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return quilcli11::OpenFailure(errno);
    const std::string why = quilcli11::NotRegularFile(fd);
    ::close(fd);
    return why;
}

// Why files cannot be made in folder, or empty when they can: a missing folder is made, the
// folders above it too; a file in its place, or a folder the user may not write, is named with
// the reason.
inline std::string PrepareOutputFolder(const std::string& folder)
{
    std::string reason;
    if (!quilcli11::MakeFolder(folder, &reason))
        return reason;
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
        return std::string("it takes no new file (") + std::strerror(errno) + ")";
    return std::string();
}

// The one refusal of an output a program is given, "<what> <path> cannot be written: <why>"
// (what: the option or the environment variable that names it), or empty when it can be
// written; folder: it names a folder that files are made in.
inline std::string OutputRefusal(const std::string& what, const std::string& path, bool folder = false)
{
    const std::string why = folder ? PrepareOutputFolder(path) : PrepareOutputFile(path);
    return why.empty() ? why : what + " " + path + " cannot be written: " + why;
}

// Appends size bytes to the file at path: empty when it took them all, else the system's word
// (a full disk, a file grown past its limit) or why what is there now is no file. The open
// never waits: a FIFO put in the file's place while the program runs would otherwise hold it
// in open() until a reader comes, deaf to its signals.
inline std::string AppendToOutputFile(const std::string& path, const char* data, std::size_t size)
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
    if (fd < 0)
        return quilcli11::OpenFailure(errno);
    std::string reason = quilcli11::NotRegularFile(fd);
    if (!reason.empty()) {
        ::close(fd);
        return reason;
    }
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            reason = written < 0 ? std::strerror(errno) : std::strerror(ENOSPC);
            break;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0 && reason.empty())
        reason = std::strerror(errno);
    return reason;
}
