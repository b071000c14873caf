#pragma once
// Figures of the benchmark programs. Each compares our path with a raw baseline measured in the
// same run; a single run of either side can be slowed down by the machine, so every figure is
// taken over several paired runs (the i-th run of ours against the i-th run of the baseline)
// and reported as min, median and max. A figure holds when its median is within its limit.
#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <vector>

namespace bench {

// Runs of each pair a figure is taken over, at the least.
constexpr int kMinPairedRuns = 5;

struct SSpread {
    double min = 0;
    double median = 0;
    double max = 0;
    int runs = 0;
};

SSpread SpreadOf(std::vector<double> values);

// values[i] = ours[i] / raw[i], for the runs both sides have.
std::vector<double> PairedRatios(const std::vector<double>& ours, const std::vector<double>& raw);

// Prints "<what>: min a, median b, max c<unit> over n runs (limit l<unit>): PASS" (or FAIL) and
// returns whether the figure holds: enough runs and the median within the limit.
bool PrintFigure(const char* what, const std::vector<double>& values, double limit, const char* unit = "");

// The command line with "--benchmark_repetitions=5" added when it names no repetitions, so
// every benchmark runs at least kMinPairedRuns times. The texts live as long as the object.
class CRepeatedArgs {
public:
    CRepeatedArgs(int argc, char** argv);
    int* Argc() { return &m_argc; }
    char** Argv() { return m_argv.data(); }

private:
    std::vector<std::string> m_texts;
    std::vector<char*> m_argv;
    int m_argc = 0;
};

// Prints the runs as usual and keeps the time of every repetition of every benchmark, in the
// benchmark's own time unit.
class CRunTimesReporter : public benchmark::ConsoleReporter {
public:
    explicit CRunTimesReporter(OutputOptions options);
    void ReportRuns(const std::vector<Run>& runs) override;
    const std::vector<double>& Times(const std::string& name) const;

private:
    std::map<std::string, std::vector<double>> m_times;
};

// The console reporter's options for this terminal (colour only on one).
benchmark::ConsoleReporter::OutputOptions ConsoleOptions();

}  // namespace bench
