#pragma once
// The one check of the programs on CLI11 for a file they append to as they run (a journal, a
// transcript): made where it can be, its missing folders too, else refused before anything is
// served, since a run whose output goes nowhere would pass for the one asked for.
#include <cerrno>
#include <cstring>
#include <string>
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

}  // namespace quilcli11

// Why the file at path cannot be appended to, or empty when it can: a missing file is fine once
// its folder is there (made here when missing); a folder, another non-file, or a file or folder
// the user may not write is named with the reason.
inline std::string PrepareOutputFile(const std::string& path)
{
    struct stat status {};
    if (::stat(path.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode))
            return "it is a folder, not a file";
        if (!S_ISREG(status.st_mode))
            return "it is not a regular file";
        return ::access(path.c_str(), W_OK) == 0 ? std::string() : std::strerror(errno);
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
    return std::string();
}
