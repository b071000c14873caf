#include "wlan/platform/CZvbOutputFile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "QuilOwnFile.h"

bool CZvbOutputFile::MakeEmpty(const std::string& path)
{
    CZvbOutputFile file;
    return file.Open(path, false) && file.Close();
}

bool CZvbOutputFile::Remove(const std::string& path)
{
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
