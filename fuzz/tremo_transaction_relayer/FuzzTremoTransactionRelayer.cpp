// TremoComm's relay mode as the process that owns the handset's port drives it: each input is
// the bytes that process leaves in the relay's receive block (its announced length first, as it
// may claim any), which the relayer's thread takes and injects into the device's link; the input
// is then sent back through the transmit block, which a reader of its own drains. Whatever the
// peer claims, the link gets at most the block's capacity and the send splits at it.
// The relayer, its link and the peer's side are made once per process; a run only rewrites the
// shared bytes.
#include "TremoComm/CTransactionRelayer.h"
#include "TremoComm/DataReceiver.h"
#include "TremoComm/IoChannel.h"
#include "TremoComm/Link.h"
#include "TremoComm/SharedMemoryChannelV1.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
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

struct SRelay {
    SRelay()
    {
        const std::string pid = std::to_string(::getpid());
        const std::string tx = "FUZZ_RELAY_TX_" + pid;
        const std::string rx = "FUZZ_RELAY_RX_" + pid;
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
