// Where the simulated handset finds a new client's first byte among what the last client left,
// against one plain pass over the same bytes: the search is one pass too, so the ratio stays the
// same at every size (32 KB of 0x55, every byte a frame start that no frame follows, cost whole
// seconds when each start was followed to its end).
#include "bench/support/BenchFigures.h"
#include "platform/script/simhandset/CommandStart.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Kilobytes of the bytes searched: a burst a client's reader may hold, up to sixteen times more.
constexpr int kSizesKiB[] = {2, 32, 512};
// The search over a plain pass; linear in the size, the same at every size.
constexpr double kRatioLimit = 40;

// What the bench searches: 0x55 bytes only, the worst case for a search that follows each start.
const std::vector<std::uint8_t>& Bytes(int kib)
{
    static std::vector<std::vector<std::uint8_t>> kept(std::size(kSizesKiB));
    for (std::size_t i = 0; i < std::size(kSizesKiB); ++i)
        if (kSizesKiB[i] == kib && kept[i].empty())
            kept[i].assign(std::size_t(kib) * 1024, 0x55);
    for (std::size_t i = 0; i < std::size(kSizesKiB); ++i)
        if (kSizesKiB[i] == kib)
            return kept[i];
    return kept[0];
}

void BM_Search(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = Bytes(int(state.range(0)));
    for (auto _ : state) {
        std::size_t at = 0;
        benchmark::DoNotOptimize(simhandset::NewClientStart(bytes, &at));
        benchmark::DoNotOptimize(at);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

// The floor: one look at each byte, as a reader that only counts frame starts takes it.
void BM_PlainPass(benchmark::State& state)
{
    const std::vector<std::uint8_t>& bytes = Bytes(int(state.range(0)));
    for (auto _ : state) {
        std::size_t starts = 0;
        for (const std::uint8_t b : bytes)
            starts += b == 0x55;
        benchmark::DoNotOptimize(starts);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations()) * std::int64_t(bytes.size()));
}

}  // namespace

BENCHMARK(BM_Search)->Arg(2)->Arg(32)->Arg(512);
BENCHMARK(BM_PlainPass)->Arg(2)->Arg(32)->Arg(512);

int main(int argc, char** argv)
{
    static std::vector<std::string> names;
    names.reserve(3 * std::size(kSizesKiB));
    for (const int kib : kSizesKiB) {
        names.push_back("the new client's start over a plain pass, " + std::to_string(kib) + " KiB of 0x55");
        names.push_back("BM_Search/" + std::to_string(kib));
        names.push_back("BM_PlainPass/" + std::to_string(kib));
    }
    std::vector<bench::SPairedFigure> figures;
    for (std::size_t i = 0; i < std::size(kSizesKiB); ++i)
        figures.push_back({names.at(3 * i).c_str(), names.at(3 * i + 1).c_str(), names.at(3 * i + 2).c_str(), kRatioLimit});
    return bench::RunPairedFigures(argc, argv, figures);
}
