// TremoComm's relay mode as the process that owns the handset's port drives it: each input is
// the bytes that process leaves in the relay's receive block (its announced length first, as it
// may claim any), which the relayer's thread takes and injects into the device's link; the input
// is then sent back through the transmit block, which a reader of its own drains. Whatever the
// peer claims, the link gets at most the block's capacity and the send splits at it.
// The relayer, its link and the peer's side are made once per process; a run only rewrites the
// shared bytes. Their threads wait on the blocks until the process ends, so the blocks are never
// closed and their names would outlive the process: a later process with the same pid found the
// old blocks, with the dead threads' waits still counted in their events, and hung on them. The
// names are this process's own (its pid and a random tag) and are removed when it ends.
#include "TremoComm/CTransactionRelayer.h"
#include "TremoComm/DataReceiver.h"
#include "TremoComm/IoChannel.h"
#include "TremoComm/Link.h"
#include "TremoComm/SharedMemoryChannelV1.h"
#include "winapi/SharedRegion.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <memory>
#include <random>
#include <string>
#include <sys/mman.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kBlockSize = 65536;  // the relayer's
constexpr int kCapacity = kBlockSize - 4;
constexpr int kWaitMs = 5000;

class CFuzzSink : public tremo::DataReceiver {
public:
    bool StartRx() override { return true; }
    void StopRx() override {}
    bool Push(const std::uint8_t* data, int length) override
    {
        if (data == nullptr || length <= 0 || length > kCapacity)
            __builtin_trap();
        volatile std::uint8_t last = data[length - 1];
        (void)last;
        return true;
    }
};

class CFuzzChannel : public tremo::IoChannel {
public:
    int Run() override { return 0; }
    bool Open() override { return true; }
    void Close() override {}
    bool Send(const std::uint8_t*, int*) override { return true; }
};

class CFuzzLink : public tremo::Link {
public:
    int Open(const tremo::ConnectParams& params) override { return MakeChannel(params) ? 0 : -1; }
    int Start() override { return 0; }

protected:
    void StopStages() override {}
    std::unique_ptr<tremo::IoChannel> NewChannel(const tremo::ConnectParams&) override
    {
        auto channel = std::make_unique<CFuzzChannel>();
        channel->SetSink(&m_sink);
        return channel;
    }

private:
    CFuzzSink m_sink;
};

// This process's names: its pid and a random tag. Kept until the very end, for the exit handler.
const std::string& RunName()
{
    static const std::string* const name = [] {
        std::random_device random;
        return new std::string(std::to_string(::getpid()) + "_" + std::to_string(random()) +
                               std::to_string(random()));
    }();
    return *name;
}

// Removes the system names of this process's blocks and events (the mappings stay valid).
void RemoveRunNames()
{
    std::vector<std::string> prefixes;
    for (const char* side : {"FUZZ_RELAY_TX_", "FUZZ_RELAY_RX_"})
        prefixes.push_back(tremo::SharedRegion::SystemName(side + RunName()).substr(1));
    DIR* folder = ::opendir("/dev/shm");
    if (folder == nullptr)
        return;
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(folder)) {
        const std::string name = entry->d_name;
        for (const std::string& prefix : prefixes)
            if (name.compare(0, prefix.size(), prefix) == 0)
                names.push_back(name);
    }
    ::closedir(folder);
    for (const std::string& name : names)
        ::shm_unlink(("/" + name).c_str());
}

struct SRelay {
    SRelay()
    {
        std::atexit(RemoveRunNames);
        const std::string tx = "FUZZ_RELAY_TX_" + RunName();
        const std::string rx = "FUZZ_RELAY_RX_" + RunName();
        link.Open(tremo::ConnectParams{});
        // The transmit block's reader, the peer's side of what the relayer sends.
        if (!txReader.Open(tx, kBlockSize))
            return;
        if (!relayer.Start(tx, rx, &link))
            return;
        ready = block.Open(rx + "_Map", kBlockSize, tremo::SharedRegion::Mode::OpenExisting) &&
                written.Open(rx + "_Write", true) && taken.Open(rx + "_Read", true);
        drain = std::thread([this] {
            std::vector<std::uint8_t> buffer(kBlockSize);
            while (true) {
                const int n = txReader.Receive(buffer.data(), int(buffer.size()));
                if (n < 0 || n > kCapacity)
                    __builtin_trap();
            }
        });
        drain.detach();
    }

    bool ready = false;
    CFuzzLink link;
    tremo::SharedMemoryChannelV1 txReader;
    tremo::CTransactionRelayer relayer;
    tremo::SharedRegion block;
    tremo::SharedEvent written;
    tremo::SharedEvent taken;
    std::thread drain;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // Made once and never taken down: the relayer's thread and the drain wait on the blocks
    // until the process ends.
    static SRelay* relay = new SRelay;
    if (!relay->ready || size > std::size_t(2 * kBlockSize))
        return 0;
    auto* bytes = static_cast<std::uint8_t*>(relay->block.Data());
    std::memset(bytes, 0, relay->block.Size());
    if (size > 0)
        std::memcpy(bytes, data, std::min(size, relay->block.Size()));
    relay->taken.Reset();
    relay->written.Set();
    if (relay->taken.Wait(kWaitMs) != tremo::SharedEvent::kSignalled)
        __builtin_trap();  // the relayer stopped taking what the peer leaves
    if (size > 0) {
        const int last = relay->relayer.Send(data, int(size));
        if (last <= 0 || last > kCapacity)
            __builtin_trap();
    }
    return 0;
}
