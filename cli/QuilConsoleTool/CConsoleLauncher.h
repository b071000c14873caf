#pragma once
// The console program's launcher: finds the folders near itself that hold libraries, makes
// exactly those the library search path, starts bin/QuilCLI below its own folder with the
// arguments it was given, and ends with its exit code. It prints nothing and keeps no state.
//
// Linux forms of the launcher's Windows behaviour, each in one place here: the library pattern
// "*.DLL" is "*.so*", the search path PATH is LD_LIBRARY_PATH, "bin\QuilCLI.exe" is
// "bin/QuilCLI", the raw command-line tail is the argument vector, and a system error code of a
// failed start is its errno.
#include <string>
#include <vector>

class CConsoleLauncher {
public:
    // The folder of the running program, without a trailing "/"; empty when its path cannot be
    // read or is longer than the launcher's path buffer.
    static std::string GetOwnFolder();
    // True when the first entry of the folder that matches "*.so*" is not itself a folder.
    static bool HasLibraries(const std::string& folder);
    // Appends every folder from this one down to two levels below the starting folder that has
    // libraries, each before the folders inside it, separated by ":".
    static void CollectLibraryFolders(const std::string& folder, std::string& list, int depth);
    // Replaces LD_LIBRARY_PATH of this process, and so of the programs it starts, by the list;
    // an empty list removes it.
    static void SetLibraryPath(const std::string& list);
    // Starts <own folder>/bin/QuilCLI with the arguments, waits for it and returns its exit code
    // (128 + the signal when a signal ended it), or the errno of a failed start.
    static int RunConsoleProgram(const std::string& ownFolder, const std::vector<std::string>& arguments);

    // The whole launch: the arguments are the launcher's own, without its program name.
    static int Run(const std::vector<std::string>& arguments);
};
