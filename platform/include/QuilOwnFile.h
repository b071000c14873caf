#pragma once
// The one check of what the suite reads, writes or locks in a place another user may write
// (/tmp, /dev/shm, a shared bench folder, a folder a setting names): opened once, never through
// a link and never waiting on a pipe, checked on that descriptor (a regular file or a folder of
// the effective user's own that nobody else may write) and used through it. The check by path
// and then an open by path would leave a moment in which another user puts a link or a file of
// theirs in the checked one's place. Plain C++ and POSIX, as QuilWriteWhole.h: the WLAN, script
// and update parts are not Qt code.
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilfiles {

// The refusal of a file or folder of the user's own whose mode lets others write.
constexpr const char* kOthersMayWrite = "others may write into it";

// Why what info describes is not the effective user's alone, or empty.
inline std::string OwnRefusal(const struct stat& info)
{
    if (info.st_uid != ::geteuid())
        return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    if (info.st_mode & (S_IWGRP | S_IWOTH))
        return kOthersMayWrite;
    return std::string();
}

// The words of a failed open: a link where O_NOFOLLOW was asked gives ELOOP.
inline std::string OpenRefusal(int error)
{
    if (error == ELOOP)
        return "it is a link";
    return std::strerror(error);
}

// The path a descriptor was opened as, for a refusal that names a folder found by "..".
inline std::string PathOfDescriptor(int fd)
{
    char link[64];
    char path[PATH_MAX];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    const ssize_t size = ::readlink(link, path, sizeof path - 1);
    return size > 0 ? std::string(path, std::size_t(size)) : std::string("a folder above it");
}

// Why a folder above folderFd lets another user rename or replace what it holds, or empty: each
// one up to "/" belongs to the user or to root, and one that others may write into is sticky
// (as /tmp), so nobody but an entry's owner moves it. *above gets the folder refused.
inline std::string FoldersAboveRefusal(int folderFd, std::string* above)
{
    int at = ::dup(folderFd);
    if (at < 0)
        return std::strerror(errno);
    std::string why;
    for (;;) {
        struct stat here {};
        struct stat up {};
        // O_PATH: a folder the user may only pass through (0711) is walked too.
        const int parent = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (parent < 0 || ::fstat(at, &here) != 0 || ::fstat(parent, &up) != 0) {
            why = std::strerror(errno);
            *above = PathOfDescriptor(parent >= 0 ? parent : at);
            if (parent >= 0)
                ::close(parent);
            break;
        }
        ::close(at);
        at = parent;
        if (up.st_dev == here.st_dev && up.st_ino == here.st_ino)
            break;  // "/"
        if (up.st_uid != ::geteuid() && up.st_uid != 0)
            why = "it belongs to another user (uid " + std::to_string(up.st_uid) + ")";
        else if ((up.st_mode & (S_IWGRP | S_IWOTH)) && !(up.st_mode & S_ISVTX))
            why = "others may write into it and it is not sticky";
        if (!why.empty()) {
            *above = PathOfDescriptor(at);
            break;
        }
    }
    ::close(at);
    return why;
}

// Opens folder for files made in it with openat: a folder, not a link, of the effective user's
// own that nobody else may write into, below folders nobody else may change (see
// FoldersAboveRefusal). The descriptor, or -1 with why in *why ("the folder <above> above it
// ..." when one above is the fault).
inline int OpenOwnFolder(const std::string& folder, std::string* why)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) {
        // A link to a folder fails as no folder; only the words tell the two apart.
        struct stat link {};
        const int error = errno;
        *why = error != ENOTDIR                                               ? OpenRefusal(error)
               : ::lstat(folder.c_str(), &link) == 0 && S_ISLNK(link.st_mode) ? std::string("it is a link")
                                                                              : std::string("it is not a folder");
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        *why = std::strerror(errno);
    else
        *why = OwnRefusal(info);
    if (why->empty()) {
        std::string above;
        const std::string aboveWhy = FoldersAboveRefusal(fd, &above);
        if (!aboveWhy.empty())
            *why = "the folder " + above + " above it is refused: " + aboveWhy;
    }
    if (why->empty())
        return fd;
    ::close(fd);
    return -1;
}

// Why folder is not a folder of the user's own as OpenOwnFolder takes it, or empty: for a folder
// that is then used by its path (a cache a library is handed, a socket's folder), which is safe
// since nobody else may change it or any folder above it.
inline std::string OwnFolderRefusal(const std::string& folder)
{
    std::string why;
    const int fd = OpenOwnFolder(folder, &why);
    if (fd >= 0)
        ::close(fd);
    return why;
}

// Opens the file name inside the folder at (AT_FDCWD: name is a path) with flags (O_RDONLY,
// O_WRONLY | O_APPEND | O_CREAT, ...; O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC are added), new
// files with mode: a regular file, not a link, not a pipe that would hold the open, and when it
// was there before, the effective user's own that nobody else may write. O_TRUNC empties it only
// once it passed, so another user's file keeps what it holds. The descriptor (blocking again),
// or -1 with why in *why.
inline int OpenOwnFileAt(int at, const std::string& name, int flags, mode_t mode, std::string* why)
{
    const bool empty = (flags & O_TRUNC) != 0;
    flags &= ~O_TRUNC;
    const int fd = ::openat(at, name.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    if (fd < 0) {
        *why = OpenRefusal(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0)
        *why = std::strerror(errno);
    else if (S_ISDIR(info.st_mode))
        *why = "it is a folder, not a file";
    else if (!S_ISREG(info.st_mode))
        *why = "it is not a regular file";
    else
        *why = OwnRefusal(info);
    if (why->empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        *why = std::strerror(errno);
    if (why->empty() && empty && info.st_size != 0 && ::ftruncate(fd, 0) != 0)
        *why = std::strerror(errno);
    if (why->empty())
        return fd;
    ::close(fd);
    return -1;
}

inline int OpenOwnFile(const std::string& path, int flags, mode_t mode, std::string* why)
{
    return OpenOwnFileAt(AT_FDCWD, path, flags, mode, why);
}

// Reads the whole of a settings file of the user's own (OpenOwnFile): false with why in *why.
inline bool ReadOwnFile(const std::string& path, std::string* contents, std::string* why)
{
    const int fd = OpenOwnFile(path, O_RDONLY, 0, why);
    if (fd < 0)
        return false;
    char block[4096];
    ssize_t count;
    while ((count = ::read(fd, block, sizeof block)) != 0) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            *why = std::strerror(errno);
            break;
        }
        contents->append(block, std::size_t(count));
    }
    ::close(fd);
    return count == 0;
}

// The folder and the name of path, for the opens from a folder's descriptor: "a/b" is "a" and
// "b", "b" is "." and "b", "/b" is "/" and "b".
inline void SplitOwnPath(const std::string& path, std::string* folder, std::string* name)
{
    const std::string::size_type slash = path.find_last_of('/');
    *folder = slash == std::string::npos ? std::string(".") : slash == 0 ? std::string("/") : path.substr(0, slash);
    *name = slash == std::string::npos ? path : path.substr(slash + 1);
}

// Opens the file at path as OpenOwnFileAt does, from the descriptor of its folder taken by
// OpenOwnFolder, so that no folder on the way is swapped between the check and the open: the
// way every writer of a file in a place another user may reach opens it. A pipe nobody reads
// and a folder are named as what they are. *folderFd, when asked for, keeps the folder open for
// what is then made or renamed in it (the caller closes it); -1 with why in *why, "the folder
// <folder> is refused: <why>" when the folder is the fault.
inline int OpenOwnFileIn(const std::string& path, int flags, mode_t mode, std::string* why, int* folderFd = nullptr)
{
    std::string folder;
    std::string name;
    SplitOwnPath(path, &folder, &name);
    if (folderFd != nullptr)
        *folderFd = -1;
    if (name.empty() || name == "." || name == "..") {
        *why = "it names a folder, not a file";
        return -1;
    }
    std::string folderWhy;
    const int at = OpenOwnFolder(folder, &folderWhy);
    if (at < 0) {
        *why = "the folder " + folder + " is refused: " + folderWhy;
        return -1;
    }
    const int fd = OpenOwnFileAt(at, name, flags, mode, why);
    if (fd < 0 && *why == std::strerror(ENXIO))
        *why = "it is not a regular file";
    else if (fd < 0 && *why == std::strerror(EISDIR))
        *why = "it is a folder, not a file";
    if (fd >= 0 && folderFd != nullptr)
        *folderFd = at;
    else
        ::close(at);
    return fd;
}

// Puts size bytes in place as the whole of the file at path: written to a fresh file of the
// user's own (mode) beside it, made from the folder's descriptor (OpenOwnFileIn) under a name
// nobody can have made first, then renamed over path within that folder, so a reader never sees
// half a file and a failed write leaves the earlier one. A link or a folder at path is replaced,
// never followed. Empty when done, else why not (a full disk, a refused folder).
inline std::string WriteOwnFileWhole(const std::string& path, const void* bytes, std::size_t size, mode_t mode)
{
    std::string folder;
    std::string name;
    SplitOwnPath(path, &folder, &name);
    std::string why;
    int at = -1;
    int fd = -1;
    std::string temporary;
    for (int attempt = 0; fd < 0 && attempt < 100; ++attempt) {
        char suffix[40];
        std::snprintf(suffix, sizeof suffix, ".%d-%ld-%d.tmp", int(::getpid()), long(::random()), attempt);
        temporary = name + suffix;
        fd = OpenOwnFileIn(folder + "/" + temporary, O_WRONLY | O_CREAT | O_EXCL, mode, &why, &at);
        if (fd < 0 && why != std::strerror(EEXIST))
            return why;
    }
    if (fd < 0)
        return why;
    const char* data = static_cast<const char*>(bytes);
    std::size_t left = size;
    while (why.empty() && left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            why = std::strerror(written < 0 ? errno : ENOSPC);
        else {
            data += written;
            left -= std::size_t(written);
        }
    }
    // The mode asked for, whatever the umask left of it.
    if (why.empty() && ::fchmod(fd, mode) != 0)
        why = std::strerror(errno);
    if (::close(fd) != 0 && why.empty())
        why = std::strerror(errno);
    // Where a file is expected, a pipe, a device or a folder is refused, not replaced.
    struct stat there {};
    if (why.empty() && ::fstatat(at, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode) &&
        !S_ISLNK(there.st_mode))
        why = S_ISDIR(there.st_mode) ? "it is a folder, not a file" : "it is not a regular file";
    if (why.empty() && ::renameat(at, temporary.c_str(), at, name.c_str()) != 0)
        why = std::strerror(errno);
    if (!why.empty())
        ::unlinkat(at, temporary.c_str(), 0);
    ::close(at);
    return why;
}

}  // namespace quilfiles
