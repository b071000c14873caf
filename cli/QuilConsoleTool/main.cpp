// QuilConsoleTool: starts the console program with its libraries found; see CConsoleLauncher.
#include "cli/QuilConsoleTool/CConsoleLauncher.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return CConsoleLauncher::Run(std::vector<std::string>(argv + 1, argv + argc));
}
