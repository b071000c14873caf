// Runs a fuzz target over every file of its seed corpus folders (or single files), so the
// normal build exercises each target as a test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "testsupport/QuilRuntimeFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

static int RunFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    return 1;
}

int main(int argc, char** argv)
{
    // A run shares no lock files or sockets with another program.
    QuilUseOwnRuntimeFolder();
    int count = 0;
    for (int i = 1; i < argc; ++i) {
        std::filesystem::path p(argv[i]);
        if (std::filesystem::is_directory(p)) {
            for (const auto& e : std::filesystem::recursive_directory_iterator(p))
                if (e.is_regular_file())
                    count += RunFile(e.path());
        } else if (std::filesystem::is_regular_file(p)) {
            count += RunFile(p);
        }
    }
    // Edge inputs every parser must survive.
    LLVMFuzzerTestOneInput(nullptr, 0);
    const std::uint8_t odd[] = {0xEF, 0xBB, 0xBF, '[', 0xFF, '\r', '\n', '=', '$', '{', 0};
    LLVMFuzzerTestOneInput(odd, sizeof odd);
    std::printf("%d seed inputs run\n", count);
    return count > 0 ? 0 : 1;
}
