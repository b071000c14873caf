#pragma once
// The words of the suite's programs for an argument CLI11 did not take, for the programs on CLI11
// (those on Qt tell it through their own option parser in the same words).
#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>
#include <vector>

// Tells the first argument the program did not take on stderr and returns the exit code of a
// refused command line: "<program>: Unknown option '<name>'." for an option, CLI11's own text for
// a stray argument.
inline int TellUnknownOption(const char* program, const CLI::App& app, const CLI::ExtrasError& error)
{
    const std::vector<std::string> extra = app.remaining();
    std::string option = extra.empty() ? std::string() : extra.front();
    if (option.size() > 1 && option[0] == '-') {
        option.erase(0, option.find_first_not_of('-'));
        std::fprintf(stderr, "%s: Unknown option '%s'.\n", program, option.c_str());
    } else {
        std::fprintf(stderr, "%s: %s\n", program, error.what());
    }
    return 2;
}
