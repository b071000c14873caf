#include <memory>

#include "cli/CCLProcess.h"
#include "common/ProcessMemory.h"

int main(int argc, char** argv)
{
    QuilConfigureProcessMemory();
    auto process = std::make_unique<CCLProcess>();
    const int result = process->Run(argc, argv);
    process.reset();
    return result;
}
