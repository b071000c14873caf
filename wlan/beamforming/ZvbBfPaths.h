#pragma once

#include "wlan/platform/CZvbPaths.h"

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
