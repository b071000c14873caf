#include "wlan/platform/CZvbOutputFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include "QuilOwnFile.h"

bool CZvbOutputFile::MakeEmpty(const std::string& path)
{
    CZvbOutputFile file;
    return file.Open(path, false) && file.Close();
}

bool CZvbOutputFile::Remove(const std::string& path)
{
    if (path.empty())
        return true;
    std::string folder;
    std::string name;
    quilfiles::SplitOwnPath(path, &folder, &name);
    std::string why;
    const int at = quilfiles::OpenOwnFolder(folder, &why, quilfiles::ETrust::Output);
    const CZvbOutputFile told;
    if (at < 0) {
        // No folder, no file in it.
        if (why == std::strerror(ENOENT))
            return true;
        told.Tell(path, "the folder " + folder + " is refused: " + why);
        return false;
    }
    const bool removed = ::unlinkat(at, name.c_str(), 0) == 0 || errno == ENOENT;
    if (!removed)
        told.Tell(path, std::strerror(errno));
    ::close(at);
    return removed;
}

bool CZvbOutputFile::WriteWhole(const std::string& path, const void* bytes, std::size_t size, unsigned mode)
{
    const std::string why = quilfiles::WriteOwnFileWhole(path, bytes, size, mode_t(mode));
    if (why.empty())
        return true;
    const CZvbOutputFile told;
    told.Tell(path, why);
    return false;
}

namespace {

// Tells once per place and reason why what the library takes in was refused; nothing for a
// file that is not there.
void TellRefused(const char* what, const std::string& path, const std::string& why)
{
    if (why == std::strerror(ENOENT))
        return;
    static std::mutex lock;
    static std::set<std::string> told;
    std::lock_guard<std::mutex> guard(lock);
    if (told.insert(path + '\n' + why).second)
        std::fprintf(stderr, "libZVBDLL: %s %s is refused: %s\n", what, path.c_str(), why.c_str());
}

}  // namespace

bool CZvbOutputFile::Read(const char* what, const std::string& path, quilfiles::ETrust trust, std::string* bytes,
                          std::size_t limit)
{
    bytes->clear();
    if (path.empty())
        return false;
    std::string why;
    if (quilfiles::ReadOwnFile(path, bytes, &why, trust, limit))
        return true;
    bytes->clear();
    TellRefused(what, path, why);
    return false;
}

bool CZvbOutputFile::IsThere(const std::string& path)
{
    if (path.empty())
        return false;
    std::string why;
    const int fd = quilfiles::OpenOwnFileAt(AT_FDCWD, path, O_RDONLY, 0, &why, quilfiles::ETrust::Output);
    if (fd < 0) {
        TellRefused("the dump", path, why);
        return false;
    }
    ::close(fd);
    return true;
}

bool CZvbOutputFile::MoveToNew(const std::string& from, const std::string& to)
{
    std::string fromFolder, fromName, toFolder, toName, why;
    quilfiles::SplitOwnPath(from, &fromFolder, &fromName);
    quilfiles::SplitOwnPath(to, &toFolder, &toName);
    const int source = quilfiles::OpenOwnFolder(fromFolder, &why, quilfiles::ETrust::Output);
    const int target = source < 0 ? -1 : quilfiles::OpenOwnFolder(toFolder, &why, quilfiles::ETrust::Output);
    bool moved = false;
    if (target >= 0) {
        // No look before the move: one that never replaces leaves nothing between the two.
        moved = ::renameat2(source, fromName.c_str(), target, toName.c_str(), RENAME_NOREPLACE) == 0;
        // A file system that cannot rename so: a link made where nothing is, then the old name goes.
        if (!moved && errno == EINVAL && ::linkat(source, fromName.c_str(), target, toName.c_str(), 0) == 0) {
            ::unlinkat(source, fromName.c_str(), 0);
            moved = true;
        }
    }
    if (target >= 0)
        ::close(target);
    if (source >= 0)
        ::close(source);
    return moved;
}
