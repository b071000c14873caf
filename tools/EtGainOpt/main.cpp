// EtGainOpt: optimises the ET setting file of its own folder from the csv search results
// beside it (see CEtGainOptimiser). It has no arguments.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <system_error>
#include <unistd.h>

#include "EtGainOpt/CEtGainOptimiser.h"

int main()
{
    // The work folder is the program's own, with its trailing "/".
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    std::string workFolder = program.parent_path().string();
    if (error || workFolder.empty()) {
        // Without its own folder there is no folder to list.
        std::cout << "error\n";
    } else {
        if (workFolder.back() != '/')
            workFolder += '/';
        CEtGainOptimiser optimiser(std::cout);
        optimiser.Run(workFolder);
    }
    // The console window of a double-clicked program stays open; a script is not held up.
    if (::isatty(STDIN_FILENO)) {
        std::cout << "Press Enter to continue..." << std::flush;
        std::getchar();
    }
    return 0;
}
