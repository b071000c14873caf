// Feeds arbitrary bytes to GP Radio Bench's readers of outside input: as a ".bin" transaction
// file loaded into four structures of sizes the input's first bytes choose (also larger than a
// slot), and as clipboard text pasted into a structure. Every structure lives in a buffer of
// exactly its size, so a copy past it shows.
#include "Controller/CGpRadioBenchCore.h"
#include "Controller/CGprfTransactionFile.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 8 || size > 2 * CGprfTransactionFile::kFileSize)
        return 0;
    std::vector<std::uint8_t> buffers[CGprfTransactionFile::kSlotCount];
    S_ROOT_NODE nodes[CGprfTransactionFile::kSlotCount];
    S_ROOT_NODE* targets[CGprfTransactionFile::kSlotCount];
    for (int kind = 0; kind < CGprfTransactionFile::kSlotCount; ++kind) {
        // 0 (no structure) up to a little over one slot.
        const std::uint32_t wanted = (data[2 * kind] | (data[2 * kind + 1] << 8)) % 4;
        const std::uint32_t sizes[] = {0, data[2 * kind + 1] + 1u, 65535u, 65537u};
        buffers[kind].resize(sizes[wanted]);
        nodes[kind].buffer = buffers[kind].empty() ? nullptr : buffers[kind].data();
        nodes[kind].size = static_cast<std::uint32_t>(buffers[kind].size());
        targets[kind] = &nodes[kind];
    }
    const QByteArray input(reinterpret_cast<const char*>(data + 8), static_cast<int>(size - 8));
    CGprfTransactionFile::LoadImage(input, targets);
    const S_ROOT_NODE* const sources[] = {&nodes[0], &nodes[1], &nodes[2], &nodes[3]};
    if (CGprfTransactionFile::BuildImage(sources).size() != CGprfTransactionFile::kFileSize)
        __builtin_trap();
    for (S_ROOT_NODE& node : nodes) {
        const int pasted = CGprfTransactionFile::PasteHexText(input, node);
        if (pasted < 0 || static_cast<std::uint32_t>(pasted) > node.size)
            __builtin_trap();
        (void)CGprfTransactionFile::ToHexText(node);
    }
    return 0;
}
