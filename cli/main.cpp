#include <memory>

#include "cli/CCLProcess.h"

int main(int argc, char** argv)
{
    auto process = std::make_unique<CCLProcess>();
    const int result = process->Run(argc, argv);
    process.reset();
    return result;
}
