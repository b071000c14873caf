#pragma once

#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <filesystem>

#include <string>

// A file the beamforming and MU-MIMO operations read or write: a name without a folder lives in
// the output folder; an absolute path is taken as it is.
inline std::string ZvbBfFilePath(const char* file)
{
    const std::string name = file ? file : "";
    if (name.empty() || name[0] == '/')
        return name;
    return CZvbPaths::Join(CZvbPaths::OutputDir(), name);
}

// Reads such a file whole into *text: one in the output folder is a setting beside the results,
// read through the library's one check of a place others may reach (CZvbOutputFile::Read: the
// user's own that nobody else may write, no link, no pipe; a refusal is told); an absolute path
// the caller named is read as it is named, when it is a regular file. False when there is none
// to read.
inline bool ZvbBfReadFile(const char* file, std::string* text)
{
    const std::string path = ZvbBfFilePath(file);
    text->clear();
    if (path.empty())
        return false;
    if (path != file)
        return CZvbOutputFile::Read("the settings file", path, quilfiles::ETrust::Settings, text);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return false;
    *text = CZvbIniReader::ReadFile(path);
    return true;
}
