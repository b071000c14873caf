// EtGainOpt: optimises the ET setting file of its own folder from the csv search results
// beside it (see CEtGainOptimiser). It has no arguments.
#include <CLI/CLI.hpp>
#include "cli11/UnknownOption.h"

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>
#include <system_error>
#include <unistd.h>

#include "EtGainOpt/CEtGainOptimiser.h"

int main(int argc, char** argv)
{
    // It takes no arguments: only --help is answered, and anything else is refused before any
    // file of its folder is read or written.
    CLI::App app("EtGainOpt");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << "usage: EtGainOpt\n"
                     "Optimises the ET setting file (.ini) in the program's folder from the .csv search results\n"
                     "beside it and writes the copy named with \"_new\" appended.\n";
        return 0;
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("EtGainOpt", app, error);
    } catch (const CLI::ParseError& error) {
        std::cerr << "EtGainOpt: " << error.what() << '\n';
        return 2;
    }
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
