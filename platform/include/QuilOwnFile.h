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
#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include <grp.h>
#include <pwd.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace quilfiles {

// The refusal of a file or folder of the user's own whose mode lets others write.
constexpr const char* kOthersMayWrite = "others may write into it";

// What a place is trusted with. An output (a result, a log, a journal) is the user's own
// whatever its group bits say: whoever shares its group may only spoil what the user meant to
// write there. A settings, password, code, lock or state place must be one nobody but the user
// may write, as what is read from it decides what the program does.
enum class ETrust { Output, Settings };

// True when nobody but the effective user (and root, who may do anything anyway) is in group
// gid: a private group, as a umask of 002 goes with. Members by name and by their first group.
inline bool GroupHoldsUserAlone(gid_t gid)
{
    static std::mutex lock;
    std::lock_guard<std::mutex> guard(lock);
    const uid_t self = ::geteuid();
    std::string selfName;
    if (const struct passwd* own = ::getpwuid(self))
        selfName = own->pw_name;
    const struct group* entry = ::getgrgid(gid);
    if (entry == nullptr)
        return false;  // a group nobody can name may be anyone's
    for (char* const* member = entry->gr_mem; member && *member; ++member)
        if (selfName != *member && std::strcmp(*member, "root") != 0)
            return false;
    bool alone = true;
    ::setpwent();
    while (const struct passwd* user = ::getpwent())
        if (user->pw_gid == gid && user->pw_uid != self && user->pw_uid != 0) {
            alone = false;
            break;
        }
    ::endpwent();
    return alone;
}

// Why what info describes is not the effective user's alone as trust takes it, or empty.
inline std::string OwnRefusal(const struct stat& info, ETrust trust)
{
    // Code and settings root installed (a firmware image, a settings file beside the library)
    // are read as the user's: root may write what the user owns anyway.
    if (info.st_uid != ::geteuid() && !(trust == ETrust::Settings && info.st_uid == 0 && !S_ISDIR(info.st_mode)))
        return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    if (info.st_mode & S_IWOTH)
        return kOthersMayWrite;
    if ((info.st_mode & S_IWGRP) && trust == ETrust::Settings && !GroupHoldsUserAlone(info.st_gid))
        return "other users of its group (gid " + std::to_string(info.st_gid) + ") may write into it";
    return std::string();
}

inline std::string OwnRefusal(const struct stat& info)
{
    return OwnRefusal(info, ETrust::Settings);
}

// Why a folder a path passes through lets another user rename or replace what it holds, or
// empty: it belongs to the user or to root, and one others may write into is sticky (as /tmp),
// so nobody but an entry's owner moves that entry.
inline std::string PassRefusal(const struct stat& info)
{
    if (info.st_uid != ::geteuid() && info.st_uid != 0)
        return "it belongs to another user (uid " + std::to_string(info.st_uid) + ")";
    if (info.st_mode & S_ISVTX)
        return std::string();
    if (info.st_mode & S_IWOTH)
        return "others may write into it and it is not sticky";
    if ((info.st_mode & S_IWGRP) && !GroupHoldsUserAlone(info.st_gid))
        return "other users of its group (gid " + std::to_string(info.st_gid) + ") may write into it and it is not sticky";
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

// A path that reaches what the descriptor holds, for what opens only by path (an interpreter's
// cache, a library's log): it leads to that very folder however names above it change.
inline std::string DescriptorPath(int fd)
{
    return "/proc/self/fd/" + std::to_string(fd);
}

// Why a folder above folderFd lets another user rename or replace what it holds (PassRefusal),
// or empty; *above gets the folder refused. ".." is no link, so the walk up from a descriptor
// sees the folders that really hold it.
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
        if (why = PassRefusal(up); !why.empty()) {
            *above = PathOfDescriptor(at);
            break;
        }
    }
    ::close(at);
    return why;
}

// How WalkToFolder takes the folder it ends on.
struct SWalk {
    ETrust trust = ETrust::Settings;
    bool own = true;       // the user's own (OwnRefusal); else only a folder to pass (PassRefusal)
    bool make = false;     // made with mode when missing, and the folders on the way 0700
    mode_t mode = 0700;
};

// Opens folder name by name, each from the descriptor of the one before (from "/", or from the
// working folder, whose own folders above are checked by ".."), so no name is looked up again
// after it was checked: every folder passed belongs to the user or root and nobody else may
// replace what it holds (PassRefusal); a link another user owns is refused, one of the user's
// or root's is followed by walking its target the same way (nobody else can re-point it). What
// passed is thus a path no other user can change, and what is made or opened in the folder is
// made from the descriptor. The last folder is checked as walk says. The descriptor (O_RDONLY
// where the user may read it, else O_PATH), or -1 with the reason in *why and in *above the
// folder or link on the way that was refused (empty when it is the folder itself).
inline int WalkToFolder(const std::string& folder, const SWalk& walk, std::string* why, std::string* above = nullptr)
{
    why->clear();
    std::string aboveSink;
    if (above == nullptr)
        above = &aboveSink;
    above->clear();
    if (folder.empty()) {
        *why = "no folder is named";
        return -1;
    }
    std::vector<std::string> rest;  // the names still to walk, the next one last
    const auto push = [&rest](const std::string& path) {
        std::vector<std::string> names;
        for (std::size_t from = 0; from <= path.size();) {
            const std::size_t slash = std::min(path.find('/', from), path.size());
            if (slash > from)
                names.push_back(path.substr(from, slash - from));
            from = slash + 1;
        }
        rest.insert(rest.end(), names.rbegin(), names.rend());
    };
    const auto fail = [why, above](const std::string& place, const std::string& reason) {
        *above = place;
        *why = reason;
        return -1;
    };
    const auto passRoot = [&](int* at, std::string* shown) {
        *at = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        *shown = "/";
        return *at >= 0;
    };
    int at = -1;
    std::string shown;
    if (folder[0] == '/') {
        if (!passRoot(&at, &shown))
            return fail("/", std::strerror(errno));
    } else {
        at = ::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (at < 0)
            return fail("the working folder", std::strerror(errno));
        shown = PathOfDescriptor(at);
        std::string above;
        if (const std::string aboveWhy = FoldersAboveRefusal(at, &above); !aboveWhy.empty()) {
            ::close(at);
            return fail(above, aboveWhy);
        }
    }
    push(folder);
    const auto join = [](const std::string& base, const std::string& name) {
        return base == "/" ? "/" + name : base + "/" + name;
    };
    int links = 0;
    int retries = 0;
    while (!rest.empty()) {
        const std::string name = rest.back();
        rest.pop_back();
        if (name == ".")
            continue;
        struct stat here {};
        if (::fstat(at, &here) != 0 || !PassRefusal(here).empty()) {
            const std::string reason = PassRefusal(here);
            ::close(at);
            return fail(shown, reason.empty() ? std::strerror(errno) : reason);
        }
        const std::string place = rest.empty() ? std::string() : name == ".." ? shown + "/.." : join(shown, name);
        struct stat entry {};
        if (::fstatat(at, name.c_str(), &entry, AT_SYMLINK_NOFOLLOW) != 0) {
            const int error = errno;
            if (error == ENOENT && walk.make && retries < 8 &&
                (::mkdirat(at, name.c_str(), rest.empty() ? walk.mode : 0700) == 0 || errno == EEXIST)) {
                ++retries;
                rest.push_back(name);
                continue;
            }
            ::close(at);
            return fail(place, error == ENOENT && walk.make ? "it cannot be made (" + std::string(std::strerror(errno)) + ")"
                                                            : std::string(std::strerror(error)));
        }
        if (S_ISLNK(entry.st_mode)) {
            if (entry.st_uid != ::geteuid() && entry.st_uid != 0) {
                ::close(at);
                return fail(place, "it is a link another user (uid " + std::to_string(entry.st_uid) + ") owns");
            }
            char target[PATH_MAX];
            const ssize_t size = ::readlinkat(at, name.c_str(), target, sizeof target - 1);
            if (size <= 0 || ++links > 40) {
                ::close(at);
                return fail(place, size <= 0 ? std::string(std::strerror(errno)) : std::strerror(ELOOP));
            }
            push(std::string(target, std::size_t(size)));
            if (target[0] == '/') {
                ::close(at);
                if (!passRoot(&at, &shown))
                    return fail("/", std::strerror(errno));
            }
            continue;
        }
        if (!S_ISDIR(entry.st_mode)) {
            ::close(at);
            return fail(place, "it is not a folder");
        }
        const int next = ::openat(at, name.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) {
            const int error = errno;
            // Replaced between the look and the open: looked at again, a few times.
            if ((error == ELOOP || error == ENOTDIR || error == ENOENT) && retries++ < 8) {
                rest.push_back(name);
                continue;
            }
            ::close(at);
            return fail(place, std::strerror(error));
        }
        ::close(at);
        at = next;
        shown = name == ".." ? PathOfDescriptor(at) : place;
    }
    struct stat info {};
    std::string reason;
    if (::fstat(at, &info) != 0)
        reason = std::strerror(errno);
    else
        reason = walk.own ? OwnRefusal(info, walk.trust) : PassRefusal(info);
    if (!reason.empty()) {
        ::close(at);
        return fail(std::string(), reason);
    }
    const int readable = ::openat(at, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (readable >= 0) {
        struct stat same {};
        if (::fstat(readable, &same) == 0 && same.st_dev == info.st_dev && same.st_ino == info.st_ino) {
            ::close(at);
            return readable;
        }
        ::close(readable);
    }
    return at;
}

// The words of a refusal WalkToFolder gave: the reason, after the folder on the way it names.
inline std::string RefusalText(const std::string& reason, const std::string& above)
{
    return above.empty() ? reason : "the folder " + above + " above it is refused: " + reason;
}

// Opens folder for files made in it with openat: the user's own folder that nobody else may
// write into, reached by WalkToFolder. The descriptor, or -1 with why in *why.
inline int OpenOwnFolder(const std::string& folder, std::string* why, ETrust trust)
{
    std::string reason;
    std::string above;
    SWalk walk;
    walk.trust = trust;
    const int fd = WalkToFolder(folder, walk, &reason, &above);
    *why = fd < 0 ? RefusalText(reason, above) : std::string();
    return fd;
}

inline int OpenOwnFolder(const std::string& folder, std::string* why)
{
    return OpenOwnFolder(folder, why, ETrust::Settings);
}

// Why folder is not a folder of the user's own as OpenOwnFolder takes it, or empty: for a folder
// that is then used by its path (a socket's folder, an output folder a library is handed), which
// is safe since the walk took only names nobody else may change.
inline std::string OwnFolderRefusal(const std::string& folder, ETrust trust)
{
    std::string why;
    const int fd = OpenOwnFolder(folder, &why, trust);
    if (fd >= 0)
        ::close(fd);
    return why;
}

inline std::string OwnFolderRefusal(const std::string& folder)
{
    return OwnFolderRefusal(folder, ETrust::Settings);
}

// A private folder of the program's own at preferred (made 0700 when missing), for a place
// under a shared folder whose name anyone can guess (/tmp/<name>-<uid>). When another user has
// taken that name, the first of preferred.1 ... preferred.8 that is the user's or can be made
// (so the user's programs still meet in one), else a fresh one made as mkdtemp makes it, stands
// in; *passed then tells which was passed over and why (for the caller to say once). The
// descriptor, the folder's path in *used, or -1 with why in *why.
inline int OpenPrivateFolder(const std::string& preferred, std::string* used, std::string* passed, std::string* why)
{
    passed->clear();
    SWalk walk;
    walk.make = true;
    std::string reason;
    std::string above;
    int fd = WalkToFolder(preferred, walk, &reason, &above);
    *used = preferred;
    if (fd >= 0 || !above.empty()) {
        // A fault above the name: no other name beside it mends that.
        *why = fd < 0 ? RefusalText(reason, above) : std::string();
        return fd;
    }
    const std::string first = preferred + ": " + reason;
    std::string later;
    for (int n = 1; fd < 0 && n <= 8; ++n) {
        *used = preferred + "." + std::to_string(n);
        fd = WalkToFolder(*used, walk, &later);
    }
    if (fd < 0) {
        std::string pattern = preferred + ".XXXXXX";
        if (::mkdtemp(&pattern[0]) == nullptr) {
            *why = reason + "; no fresh folder can be made beside it (" + std::strerror(errno) + ")";
            return -1;
        }
        *used = pattern;
        if ((fd = WalkToFolder(*used, walk, &later)) < 0) {
            *why = *used + ": " + later;
            return -1;
        }
    }
    *passed = first;
    return fd;
}

// Opens the file name inside the folder at (AT_FDCWD: name is a path, its folders walked by
// WalkToFolder, as folders to pass) with flags (O_RDONLY, O_WRONLY | O_APPEND | O_CREAT, ...;
// O_NOFOLLOW, O_NONBLOCK and O_CLOEXEC are added), new files with mode: a regular file, not a
// link, not a pipe that would hold the open, and when it was there before, the effective user's
// own as trust takes it (OwnRefusal). O_TRUNC empties it only once it passed, so another user's
// file keeps what it holds. The descriptor (blocking again), or -1 with why in *why.
inline int OpenOwnFileAt(int at, const std::string& name, int flags, mode_t mode, std::string* why, ETrust trust)
{
    why->clear();
    int folder = -1;
    std::string leaf = name;
    if (at == AT_FDCWD) {
        const std::size_t slash = name.find_last_of('/');
        const std::string holder = slash == std::string::npos ? "." : slash == 0 ? "/" : name.substr(0, slash);
        leaf = slash == std::string::npos ? name : name.substr(slash + 1);
        SWalk pass;
        pass.own = false;
        std::string reason;
        std::string above;
        folder = WalkToFolder(holder, pass, &reason, &above);
        if (folder < 0) {
            *why = "the folder " + (above.empty() ? holder : above) + " it is in is refused: " + reason;
            return -1;
        }
        at = folder;
    }
    const bool empty = (flags & O_TRUNC) != 0;
    flags &= ~O_TRUNC;
    const int fd = ::openat(at, leaf.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, mode);
    const int error = errno;
    if (folder >= 0)
        ::close(folder);
    if (fd < 0) {
        *why = OpenRefusal(error);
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
        *why = OwnRefusal(info, trust);
    if (why->empty() && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        *why = std::strerror(errno);
    if (why->empty() && empty && info.st_size != 0 && ::ftruncate(fd, 0) != 0)
        *why = std::strerror(errno);
    if (why->empty())
        return fd;
    ::close(fd);
    return -1;
}

// What a file opened with flags is to the user: written, an output; only read, a setting.
inline ETrust TrustOfFlags(int flags)
{
    return (flags & O_ACCMODE) == O_RDONLY ? ETrust::Settings : ETrust::Output;
}

inline int OpenOwnFileAt(int at, const std::string& name, int flags, mode_t mode, std::string* why)
{
    return OpenOwnFileAt(at, name, flags, mode, why, TrustOfFlags(flags));
}

inline int OpenOwnFile(const std::string& path, int flags, mode_t mode, std::string* why)
{
    return OpenOwnFileAt(AT_FDCWD, path, flags, mode, why);
}

// Reads a file of the user's own as trust takes it (OpenOwnFile, its folders walked from "/"),
// at most limit bytes of it: false with why in *why (strerror(ENOENT) when it is not there).
inline bool ReadOwnFile(const std::string& path, std::string* contents, std::string* why, ETrust trust,
                        std::size_t limit = std::string::npos)
{
    const int fd = OpenOwnFileAt(AT_FDCWD, path, O_RDONLY, 0, why, trust);
    if (fd < 0)
        return false;
    char block[4096];
    ssize_t count;
    while (contents->size() < limit &&
           (count = ::read(fd, block, std::min(sizeof block, limit - contents->size()))) != 0) {
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            *why = std::strerror(errno);
            break;
        }
        contents->append(block, std::size_t(count));
    }
    ::close(fd);
    return why->empty();
}

// Reads the whole of a settings file of the user's own (OpenOwnFile): false with why in *why.
inline bool ReadOwnFile(const std::string& path, std::string* contents, std::string* why)
{
    return ReadOwnFile(path, contents, why, ETrust::Settings);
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
    // A folder written into is an output folder: the user's own whatever its group bits say.
    const int at = OpenOwnFolder(folder, &folderWhy, TrustOfFlags(flags));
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
