// One command of the WLAN library through the host callback: the export, the engine's method
// frame and the callback transport (ZVB_SetLowPower) against the host calling the same callback
// itself. The callback is a host's: it hands the request to a device thread over a socket pair
// and waits for the reply. Trace level 0 (no settings file). The ratio of the two is reported
// as min/median/max over paired runs; the median must stay within 2.
#include "wlan/boundary/ZvbExports.h"
#include "zvbdevice/ZvbWire.h"

#include <benchmark/benchmark.h>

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

BENCHMARK(BM_ExportAndFrame)->Repetitions(5)->DisplayAggregatesOnly(true);
BENCHMARK(BM_BareCallback)->Repetitions(5)->DisplayAggregatesOnly(true);

// Paired runs: each run times both paths over the same number of commands, one right after the
// other, so a slow moment of the machine hits both.
template <typename F>
double BenchSeconds(F f, int count)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < count; ++i)
        benchmark::DoNotOptimize(f());
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    ::unsetenv("ZVB_TRACE_FILE");
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    BenchSetUp();
    constexpr int kRuns = 7;
    constexpr int kCommands = 5000;
    std::vector<double> ratios;
    for (int run = 0; run < kRuns; ++run) {
        const double ours = BenchSeconds([] { return ZVB_SetLowPower(1, 0, 0, 0); }, kCommands);
        const double bare = BenchSeconds(BenchBareCommand, kCommands);
        ratios.push_back(ours / bare);
    }
    std::sort(ratios.begin(), ratios.end());
    const double median = ratios[ratios.size() / 2];
    std::printf("ratio export+frame/bare callback over %d runs of %d commands: min %.3f median %.3f max %.3f "
                "(limit 2.00)\n",
                kRuns, kCommands, ratios.front(), median, ratios.back());
    benchmark::Shutdown();
    return median <= 2.0 ? 0 : 1;
}
