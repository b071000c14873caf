// What another process leaves in TremoComm's shared-memory channels: the first input byte picks
// the channel, the rest is the shared bytes as the peer wrote them.
//   even: a first-generation block (announced length and message) that the reader takes with a
//         buffer of (byte >> 1) bytes;
//   odd:  a second-generation ring (header, then blocks of header and payload) that a consumer
//         opens and drains and the producer then fills.
// The objects are made once per process; a run only rewrites their bytes.
#include "TremoComm/SharedMemoryChannelV1.h"
#include "TremoComm/SharedMemoryClient.h"
#include "TremoComm/SharedMemoryError.h"
#include "TremoComm/SharedMemoryServer.h"

#include <algorithm>
#include <cstdint>
#include <fcntl.h>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBlockV1 = 64;
constexpr std::uint32_t kBlockSize = 16;
constexpr std::uint32_t kQueueSize = 4;

struct SChannels {
    SChannels()
    {
        savedStderr = ::dup(2);
        quiet = ::open("/dev/null", O_WRONLY);
        const std::string pid = std::to_string(::getpid());
        const std::string v1 = "FUZZ_V1_" + pid;
        ringName = "FUZZ_V2_" + pid;
        try {
            server.create(ringName, kBlockSize, kQueueSize, std::string());
        } catch (const tremo::SharedMemoryError&) {
            return;
        }
        ready = reader.Open(v1, kBlockV1) && blockV1.Open(v1 + "_Map", kBlockV1, tremo::SharedRegion::Mode::OpenExisting)
                && written.Open(v1 + "_Write", true) && taken.Open(v1 + "_Read", true)
                && ring.Open(tremo::RingObjectName(ringName, "_MapV2"), tremo::RingMappingSize(kBlockSize, kQueueSize),
                             tremo::SharedRegion::Mode::OpenExisting);
    }

    // The consumer's debugger output goes to stderr on every open; the fuzzer's own lines stay.
    void Quiet(bool on) const
    {
        if (savedStderr >= 0 && quiet >= 0)
            ::dup2(on ? quiet : savedStderr, 2);
    }

    bool ready = false;
    int savedStderr = -1;
    int quiet = -1;
    std::string ringName;
    tremo::SharedMemoryChannelV1 reader;
    tremo::SharedRegion blockV1;
    tremo::SharedEvent written;
    tremo::SharedEvent taken;
    tremo::SharedMemoryServer server;
    tremo::SharedRegion ring;
};

void Overwrite(tremo::SharedRegion& region, const std::uint8_t* data, std::size_t size)
{
    std::memset(region.Data(), 0, region.Size());
    std::memcpy(region.Data(), data, std::min(size, region.Size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SChannels channels;
    if (!channels.ready || size < 1)
        return 0;
    if ((data[0] & 1) == 0) {
        Overwrite(channels.blockV1, data + 1, size - 1);
        const int room = data[0] >> 1;
        std::vector<std::uint8_t> buffer(std::size_t(room) + 1, 0);
        channels.written.Set();
        const int count = channels.reader.Receive(buffer.data(), room);
        // Never more than the block holds or the caller can take.
        if (count < 0 || count > std::min(room, channels.reader.Capacity()))
            __builtin_trap();
        channels.taken.Reset();
        return 0;
    }
    Overwrite(channels.ring, data + 1, size - 1);
    tremo::SharedMemoryClient client;
    channels.Quiet(true);
    try {
        client.open(channels.ringName, kBlockSize, kQueueSize);
    } catch (const tremo::SharedMemoryError&) {
        channels.Quiet(false);
        return 0;
    }
    channels.Quiet(false);
    unsigned sum = 0;
    for (std::uint32_t i = 0; i < 2 * kQueueSize; ++i) {
        std::uint32_t length = 0;
        const std::uint8_t* payload = client.take(0, &length);
        if (!payload)
            break;
        if (length > kBlockSize)
            __builtin_trap();
        for (std::uint32_t j = 0; j < length; ++j)
            sum += payload[j];
        client.release();
    }
    client.close();
    // The producer's side reads the consumer's index from the same bytes.
    for (int i = 0; i < 2; ++i)
        if (tremo::SharedMemoryBlockV2* block = channels.server.takeFreeBlock()) {
            block->length = sum & 0xF;
            channels.server.commitBlock(block);
        }
    return 0;
}
