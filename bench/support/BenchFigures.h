#pragma once
// Figures of the benchmark programs. Each compares our path with a raw baseline measured in the
// same run; a single run of either side can be slowed down by the machine, so every figure is
// taken over several pairs of runs, the runs of a pair one right after the other, and reported
// as min, median and max of the pairs' ratios. A figure holds when its median is within its limit
// (and, for a figure judged in every pair, its largest ratio too).
#include <benchmark/benchmark.h>

#include <functional>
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

// The ratios ours[i]/raw[i] of runs a program paired itself (a baseline run of 0 is skipped).
std::vector<double> PairedRatios(const std::vector<double>& ours, const std::vector<double>& raw);

// Prints "<what>: min a, median b, max c<unit> over n runs (limit l<unit>): PASS" (or FAIL) and
// returns whether the figure holds: enough runs and the median within the limit. A figure judged
// in every run as well gives everyRunLimit (> 0): the largest value at most that, and the line
// says "(limit l<unit>, every run at most e<unit>)".
bool PrintFigure(const char* what, const std::vector<double>& values, double limit, const char* unit = "",
                 double everyRunLimit = 0);

// One figure of a program: our path against its baseline, two registered benchmarks.
struct SPairedFigure {
    const char* what;   // "ratio TIniFile/raw, load+save"
    const char* ours;   // name of the benchmark of our path
    const char* raw;    // name of the baseline's benchmark
    double limit;       // the median ratio at most
    double everyRunLimit = 0;  // > 0: every pair's ratio at most this too
    // Runs of each side in one pair, in turns (SPairing::rounds): a figure judged in every pair
    // takes enough of them that a busy moment of the machine meets both sides alike.
    int rounds = 1;
};

// How PairedRuns takes its pairs.
struct SPairing {
    int pairs = kMinPairedRuns;
    // Runs of each side in one pair, in turns: ours, raw, raw, ours, ... (the pair after starts
    // with the other side); the pair's ratio is the sum of our runs over the sum of the raw ones.
    int rounds = 1;
    // One run of each side before the first pair, not counted: caches, the allocator's heap and
    // lazily loaded code are then in place for both sides' counted runs.
    bool warmUp = false;
};

// Runs each figure's two benchmarks run by run, after one run of each that is not counted: the
// figure's rounds of each per pair, in turns, ours first in one pair and the baseline first in
// the next, so a busy moment of the machine meets both sides; then prints every figure (min,
// median, max of the per-pair ratios, PrintFigure). Takes the command line of the benchmark
// library; "--benchmark_repetitions=N" there sets the pairs (at least kMinPairedRuns). Returns 0
// when every figure holds, 1 when one does not, 2 on a bad command line.
int RunPairedFigures(int argc, char** argv, const std::vector<SPairedFigure>& figures);

// The same pairing for measurements the program times itself: ours() and raw() each return the
// seconds of one run (0 for a failed one, which leaves its pair out). Returns the per-pair ratios
// ours/raw.
std::vector<double> PairedRuns(const std::function<double()>& ours, const std::function<double()>& raw,
                               const SPairing& pairing);
// One run of each side per pair, nothing run before.
std::vector<double> PairedRuns(const std::function<double()>& ours, const std::function<double()>& raw,
                               int pairs = kMinPairedRuns);

// The console reporter's options for this terminal (colour only on one).
benchmark::ConsoleReporter::OutputOptions ConsoleOptions();

}  // namespace bench
