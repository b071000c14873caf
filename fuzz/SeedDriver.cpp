// Runs a fuzz target over every file of its seed corpus folders (or single files), so the
// normal build exercises each target as a test. A program holds the targets of the same
// libraries (quil_add_fuzz); its first argument names the one to run.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "testsupport/QuilRuntimeFolder.h"

// Every target of the build, weakly: those the program does not hold stay null.
#define QUIL_FUZZ_SEED_TARGET(name) \
    extern "C" int QuilFuzzSeeds_##name(const std::uint8_t* data, std::size_t size) __attribute__((weak));
#include "fuzz/FuzzSeedTargets.inc"
#undef QUIL_FUZZ_SEED_TARGET

namespace {

using TTestOneInput = int (*)(const std::uint8_t* data, std::size_t size);

struct SSeedTarget {
    const char* name;
    TTestOneInput testOneInput;
};

const SSeedTarget kTargets[] = {
#define QUIL_FUZZ_SEED_TARGET(name) {#name, &QuilFuzzSeeds_##name},
#include "fuzz/FuzzSeedTargets.inc"
#undef QUIL_FUZZ_SEED_TARGET
};

int RunFile(TTestOneInput testOneInput, const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    testOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

}  // namespace

int main(int argc, char** argv)
{
    TTestOneInput testOneInput = nullptr;
    for (const SSeedTarget& t : kTargets)
        if (t.testOneInput && argc > 1 && std::strcmp(t.name, argv[1]) == 0)
            testOneInput = t.testOneInput;
    if (!testOneInput) {
        std::fprintf(stderr, "usage: %s <fuzz target> <seed folder or file>...; targets:", argv[0]);
        for (const SSeedTarget& t : kTargets)
            if (t.testOneInput)
                std::fprintf(stderr, " %s", t.name);
        std::fprintf(stderr, "\n");
        return 2;
    }
    // A run shares no lock files or sockets with another program.
    QuilUseOwnRuntimeFolder();
    int count = 0;
    for (int i = 2; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file())
                    count += RunFile(testOneInput, e.path());
        } else if (std::filesystem::is_regular_file(p)) {
            count += RunFile(testOneInput, p);
        }
    }
    // Edge inputs every parser must survive.
    testOneInput(nullptr, 0);
    const std::uint8_t odd[] = {0xEF, 0xBB, 0xBF, '[', 0xFF, '\r', '\n', '=', '$', '{', 0};
    testOneInput(odd, sizeof odd);
    std::printf("%d seed inputs run\n", count);
    return count > 0 ? 0 : 1;
}
