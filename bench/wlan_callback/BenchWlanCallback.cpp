// One command of the WLAN library through the host callback: the export, the engine's method
// frame and the callback transport (ZVB_SetLowPower) against the host calling the same callback
// itself. The callback is a host's: it hands the request to a device thread over a socket pair
// and waits for the reply. Trace level 0 (no settings file). The ratio of the two is reported
// as min/median/max over paired runs; the median must stay within 2.
#include "wlan/boundary/ZvbExports.h"
#include "zvbdevice/ZvbWire.h"

#include <benchmark/benchmark.h>

#include "support/BenchFigures.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

// The device end: answers each request (12-byte header and payload) with a success header.
struct SBenchDevice
{
    int host = -1;
    int device = -1;
    std::thread thread;

    SBenchDevice()
    {
        int fds[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, fds) != 0)
            std::abort();
        host = fds[0];
        device = fds[1];
        thread = std::thread([this] {
            std::uint8_t request[12 + 64];
            for (;;) {
                const ssize_t n = ::read(device, request, sizeof request);
                if (n <= 0)
                    return;
                std::uint8_t reply[10] = {};
                zvbwire::StoreBe16(reply, 0x8005);
                std::memcpy(reply + 2, request + 6, 2);
                zvbwire::StoreBe16(reply + 4, 2);
                if (::write(device, reply, sizeof reply) != ssize_t(sizeof reply))
                    return;
            }
        });
    }
    ~SBenchDevice()
    {
        ::shutdown(host, SHUT_RDWR);
        thread.join();
        ::close(host);
        ::close(device);
    }
};

SBenchDevice& BenchDevice()
{
    static SBenchDevice device;
    return device;
}

extern "C" int BenchHostCallback(int cmdId, const void* request, int length, unsigned char* reply, int)
{
    std::uint8_t frame[12 + 64] = {};
    zvbwire::StoreBe32(frame, zvbwire::kMagic);
    zvbwire::StoreBe16(frame + 6, static_cast<std::uint16_t>(cmdId));
    zvbwire::StoreBe16(frame + 8, static_cast<std::uint16_t>(length));
    std::memcpy(frame + 12, request, std::size_t(std::min(length, 64)));
    const int fd = BenchDevice().host;
    if (::write(fd, frame, 12 + std::size_t(std::min(length, 64))) <= 0)
        return 0;
    return int(::read(fd, reply, 10));
}

void BenchSetUp()
{
    static const bool ready = [] {
        ZVB_RegisterCallBack(&BenchHostCallback, 0);
        return true;
    }();
    (void)ready;
}

int BenchBareCommand()
{
    std::uint8_t payload[4];
    zvbwire::StoreBe32(payload, 1);
    std::uint8_t reply[1024];
    std::memset(reply, 0, sizeof reply);
    BenchHostCallback(0x110B, payload, 4, reply, 0);
    return zvbwire::LoadBe16(reply + 8) == 0 ? 1 : 0;
}

void BM_ExportAndFrame(benchmark::State& state)
{
    BenchSetUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZVB_SetLowPower(1, 0, 0, 0));
}

void BM_BareCallback(benchmark::State& state)
{
    BenchSetUp();
    for (auto _ : state)
        benchmark::DoNotOptimize(BenchBareCommand());
}

BENCHMARK(BM_ExportAndFrame);
BENCHMARK(BM_BareCallback);

}  // namespace

int main(int argc, char** argv)
{
    ::unsetenv("ZVB_TRACE_FILE");
    return bench::RunPairedFigures(argc, argv,
                                   {{"ratio export+frame/bare callback", "BM_ExportAndFrame", "BM_BareCallback", 2.0}});
}
