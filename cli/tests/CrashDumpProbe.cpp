// A small program that installs the crash dump writer and then crashes the way it is told:
//   crash_dump_probe <dump folder> segv|overflow|abort
// It is built optimised and without sanitizers whatever the build type, so the tests see the
// dump of the build users run.
#include <cstdlib>
#include <cstring>

#include <QString>

#include "cli/CCrashDumpWriter.h"

namespace {

volatile int* volatile g_nowhere = nullptr;
volatile bool g_deeper = true;

__attribute__((noinline)) void CrashByNullWrite()
{
    *g_nowhere = 42;
}

// Deep enough to use up the stack; the volatile buffer keeps every frame alive.
__attribute__((noinline)) int RecurseWithoutEnd(int depth)
{
    volatile char frame[512];
    frame[0] = static_cast<char>(depth);
    return (g_deeper ? RecurseWithoutEnd(depth + 1) : 0) + frame[0];
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 3)
        return 2;
    if (!CCrashDumpWriter::Install(QString::fromLocal8Bit(argv[1])))
        return 3;
    if (std::strcmp(argv[2], "segv") == 0)
        CrashByNullWrite();
    else if (std::strcmp(argv[2], "overflow") == 0)
        return RecurseWithoutEnd(1);
    else if (std::strcmp(argv[2], "abort") == 0)
        std::abort();
    return 4;
}
