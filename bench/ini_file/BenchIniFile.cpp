// TIniFile against raw SimpleIni on the same ~1 MiB calibration-style file: load + save,
// load + a pass of reads + save, and the pass of reads alone. Both sides use the same document type and configuration, so
// the ratio shows what TIniFile's lookup layer, text conversions and atomic save cost.
#include "support/BenchFigures.h"
#include "common/SimpleIniDocument.h"
#include "common/TIniFile.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unistd.h>
#include <cstring>
#include <vector>

namespace {

// TIniFile may cost this much more than raw SimpleIni.
constexpr double kRatioLimit = 1.3;

// What the benchmarks share: the path of the generated file and the names to look up in it. The
// benchmarks take it as const; the file on disk does change, since the load and save runs write
// back to m_path.
struct SFixture {
    std::filesystem::path m_dir;
    std::string m_path;
    std::vector<std::string> m_sections;
    std::vector<std::string> m_keys;
    // Size of the text as generated; it is not measured again after a benchmark has saved the
    // file.
    std::size_t m_bytes = 0;
};

// Builds the file on the first call and returns the same object afterwards. main calls it before
// the benchmarks run, so that generating the file falls outside their timings.
SFixture& Fixture()
{
    static SFixture fixture = [] {
        SFixture f;
        // mkdtemp replaces the X characters in place, so this has to be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/bench_ini_file.XXXXXX";
        if (!mkdtemp(pattern)) {
            std::perror("mkdtemp");
            std::exit(1);
        }
        f.m_dir = pattern;
        f.m_path = (f.m_dir / "calibration.ini").string();
        // "Temperature" is never written to the file below, so one read in five takes the path of
        // a missing key and gets the default.
        f.m_keys = {"Gain", "Channels", "Offsets", "Valid", "Temperature"};

        const char* rats[] = {"GSM", "WCDMA", "TDSCDMA", "LTE", "C2K", "NR"};
        std::string text;
        int n = 0;
        // The size is tested only between sections, so the last section is whole and the file ends
        // slightly above 1,048,576 bytes.
        while (text.size() < (1u << 20)) {
            // The three parts together make each name unique: 6 prefixes times 90 bands is 540
            // names, and then the table number steps. n = 541 gives "WCDMA Band1 TX Table 1".
            const std::string section = std::string(rats[n % 6]) + " Band" + std::to_string(n / 6 % 90 + 1)
                                        + " TX Table " + std::to_string(n / 540);
            text += "[" + section + "]\n";
            std::string gain;
            std::string channels;
            std::string offsets;
            for (int i = 0; i < 16; ++i) {
                char value[32];
                // Gains run from -20.00 to 19.99: n = 1, i = 2 gives 45, then 0.45 - 20, written
                // as "-19.55000". The comma goes before each value but the first, so no list ends
                // with one.
                std::snprintf(value, sizeof value, "%s%.5f", i ? "," : "", (n * 31 + i * 7) % 4000 / 100.0 - 20.0);
                gain += value;
                // Sections take adjoining blocks of 16 channels: 18000 to 18015 for n = 0, 18016
                // to 18031 for n = 1.
                channels += (i ? "," : "") + std::to_string(18000 + n * 16 + i);
                offsets += (i ? "," : "") + std::to_string((n + i) % 64 - 32);
            }
            text += "Gain = " + gain + "\nChannels = " + channels + "\nOffsets = " + offsets + "\nValid = 1\n\n";
            f.m_sections.push_back(section);
            ++n;
        }
        FILE* file = std::fopen(f.m_path.c_str(), "wb");
        std::fwrite(text.data(), 1, text.size(), file);
        std::fclose(file);
        f.m_bytes = text.size();
        return f;
    }();
    return fixture;
}

// Called after the timing loop, when the iteration count is final. The file's size counts once per
// iteration, although an iteration both reads and writes it.
void Report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(Fixture().m_bytes));
    state.counters["sections"] = static_cast<double>(Fixture().m_sections.size());
}

void BM_TIniFile_LoadSave(benchmark::State& state)
{
    const SFixture& f = Fixture();
    // Converted once outside the loop, so the path's conversion is not charged to TIniFile.
    const std::wstring path = AnsiToWideString(f.m_path.c_str());
    for (auto _ : state) {
        TIniFile ini(path.c_str());
        // A failed load skips the save, so the shared file is not overwritten from an object that
        // did not load.
        if (!ini.LoadFile() || !ini.SaveFile())
            state.SkipWithError("TIniFile load or save failed");
    }
    Report(state);
}

void BM_RawSimpleIni_LoadSave(benchmark::State& state)
{
    const SFixture& f = Fixture();
    for (auto _ : state) {
        CSimpleIniDocument document;
        // The options affect how the text is parsed, so they have to be set before LoadFile.
        ConfigureSimpleIniDocument(document);
        // SimpleIni reports errors as negative codes, hence the test against zero. The false
        // argument saves without a UTF-8 signature.
        if (document.LoadFile(f.m_path.c_str()) < 0 || document.SaveFile(f.m_path.c_str(), false) < 0)
            state.SkipWithError("SimpleIni load or save failed");
    }
    Report(state);
}

void BM_TIniFile_LoadReadSave(benchmark::State& state)
{
    const SFixture& f = Fixture();
    const std::wstring path = AnsiToWideString(f.m_path.c_str());
    for (auto _ : state) {
        // LoadFile is not called here, so the load that this figure counts has to come from the
        // constructor or from the reads.
        TIniFile ini(path.c_str());
        std::size_t total = 0;
        for (const std::string& section : f.m_sections) {
            for (const std::string& key : f.m_keys)
                total += ini.ReadString(section.c_str(), key.c_str(), "").size();
        }
        // Keeps the sum in use, so the compiler cannot drop the reads as dead code.
        benchmark::DoNotOptimize(total);
        if (!ini.SaveFile())
            state.SkipWithError("TIniFile save failed");
    }
    Report(state);
}

void BM_RawSimpleIni_LoadReadSave(benchmark::State& state)
{
    const SFixture& f = Fixture();
    for (auto _ : state) {
        CSimpleIniDocument document;
        ConfigureSimpleIniDocument(document);
        if (document.LoadFile(f.m_path.c_str()) < 0)
            state.SkipWithError("SimpleIni load failed");
        std::size_t total = 0;
        for (const std::string& section : f.m_sections) {
            for (const std::string& key : f.m_keys)
                total += std::strlen(document.GetValue(section.c_str(), key.c_str(), ""));
        }
        benchmark::DoNotOptimize(total);
        if (document.SaveFile(f.m_path.c_str(), false) < 0)
            state.SkipWithError("SimpleIni save failed");
    }
    Report(state);
}

// The object is built and loaded before the loop, so only lookups are timed. Nothing is loaded or
// saved per iteration, so no byte rate is reported.
void BM_TIniFile_ReadsOnly(benchmark::State& state)
{
    const SFixture& f = Fixture();
    const std::wstring path = AnsiToWideString(f.m_path.c_str());
    TIniFile ini(path.c_str());
    ini.LoadFile();
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& section : f.m_sections) {
            for (const std::string& key : f.m_keys)
                total += ini.ReadString(section.c_str(), key.c_str(), "").size();
        }
        benchmark::DoNotOptimize(total);
    }
}

// The raw counterpart: one document, loaded before timing, serves all iterations.
void BM_RawSimpleIni_ReadsOnly(benchmark::State& state)
{
    const SFixture& f = Fixture();
    CSimpleIniDocument document;
    ConfigureSimpleIniDocument(document);
    document.LoadFile(f.m_path.c_str());
    for (auto _ : state) {
        std::size_t total = 0;
        for (const std::string& section : f.m_sections) {
            for (const std::string& key : f.m_keys)
                total += std::strlen(document.GetValue(section.c_str(), key.c_str(), ""));
        }
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_RawSimpleIni_LoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TIniFile_LoadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSimpleIni_LoadReadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TIniFile_LoadReadSave)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawSimpleIni_ReadsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TIniFile_ReadsOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    std::printf("file: %s, %zu bytes, %zu sections\n", Fixture().m_path.c_str(), Fixture().m_bytes,
                Fixture().m_sections.size());
    // The figures name their benchmarks by the function names that BENCHMARK registers, so
    // renaming a function means changing its string here too.
    const int result = bench::RunPairedFigures(
        argc, argv,
        {{"ratio TIniFile/raw, load+save", "BM_TIniFile_LoadSave", "BM_RawSimpleIni_LoadSave", kRatioLimit},
         {"ratio TIniFile/raw, load+reads+save", "BM_TIniFile_LoadReadSave", "BM_RawSimpleIni_LoadReadSave", kRatioLimit},
         {"ratio TIniFile/raw, reads only", "BM_TIniFile_ReadsOnly", "BM_RawSimpleIni_ReadsOnly", kRatioLimit}});
    std::error_code ec;
    // Runs only after the benchmarks, which need the directory. With an error code the call does
    // not throw on a file system error, so a failed removal leaves the result as it is.
    std::filesystem::remove_all(Fixture().m_dir, ec);
    return result;
}
