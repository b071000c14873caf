#pragma once

#include <cstddef>
#include <string>

// Where the library finds its settings and puts its result files.
class CZvbPaths
{
public:
    // The settings file: the file ZVBDLL_INI names, else the library's own file with the text
    // after its last "." replaced by "ini" (libZVBDLL.so -> libZVBDLL.ini). Found anew each call.
    static std::string SettingsFile();
    // The folder of result and dump files: ZVB_OUTPUT_DIR when set, else the host program's folder
    // while it can be written, else the user's own ($XDG_STATE_HOME/quil/wlan, by default
    // ~/.local/state/quil/wlan, made when missing), which the library then names once on stderr.
    // A ZVB_OUTPUT_DIR another user may write into or replace (see OutputDirRefusal) is refused,
    // named once on stderr with why, and the user's own folder is used.
    static std::string OutputDir();
    // Why folder is no place for result files, or empty: not a folder of the user's own that
    // nobody else may write into, below folders nobody else may change.
    static std::string OutputDirRefusal(const std::string& folder);
    // The user's own result folder: $XDG_STATE_HOME/quil/wlan (an unset, empty or relative
    // variable counts as unset: $HOME/.local/state/quil/wlan). Not created here.
    static std::string UserOutputDir();
    // The host program's folder.
    static std::string ProgramDir();
    // A firmware image or EEPROM buffer file: an absolute name as it is, else in the folder
    // ZVB_FIRMWARE_DIR names, else in the host program's folder.
    static std::string FirmwareFile(const std::string& name);
    // The settings file name of a library file.
    static std::string SettingsFileOf(const std::string& libraryPath);
    // folder + "/" + name.
    static std::string Join(const std::string& folder, const std::string& name);
    // Writes the bytes as the file's whole content: a temporary beside it, then renamed over it,
    // so a reader never sees half a file. False when it could not be written.
    static bool WriteWhole(const std::string& path, const void* bytes, std::size_t size);
};
