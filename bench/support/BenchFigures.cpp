/*
 * Times benchmarks against each other in interleaved pairs and turns the ratios into printed
 * figures and an exit code. RunPairedFigures runs one named benchmark at a time through a single
 * shared reporter, PairedRuns alternates the two sides and divides their times, and PrintFigure
 * judges the spread of the ratios. The reporter collects times between calls, so each library run
 * has to be followed by Take() before the next one starts.
 */
#include "support/BenchFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

namespace bench {

// Takes the values by copy, so sorting leaves the caller's run order alone.
SSpread SpreadOf(std::vector<double> values)
{
    SSpread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.min = values.front();
    spread.max = values.back();
    const std::size_t middle = values.size() / 2;
    // An even count averages the two middle values: 1.0, 1.2, 1.4, 1.6 gives 1.3.
    spread.median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    spread.runs = static_cast<int>(values.size());
    return spread;
}

// Pairs by index. A surplus at the end of the longer list is ignored and a pair without a positive
// raw time is skipped, so the result can be shorter than both inputs.
std::vector<double> PairedRatios(const std::vector<double>& ours, const std::vector<double>& raw)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < raw.size(); ++i) {
        if (raw[i] > 0)
            ratios.push_back(ours[i] / raw[i]);
    }
    return ratios;
}

bool PrintFigure(const char* what, const std::vector<double>& values, double limit, const char* unit,
                 double everyRunLimit)
{
    const SSpread s = SpreadOf(values);
    // Too few runs fail the figure however good the median is. Both limits are inclusive, and an
    // everyRunLimit of zero or less turns off the check on the maximum.
    const bool holds =
        s.runs >= kMinPairedRuns && s.median <= limit && (everyRunLimit <= 0 || s.max <= everyRunLimit);
    char every[64] = "";
    if (everyRunLimit > 0)
        std::snprintf(every, sizeof every, ", every run at most %.2f%s", everyRunLimit, unit);
    std::printf("%s: min %.3f%s, median %.3f%s, max %.3f%s over %d runs (limit %.2f%s%s): %s\n", what, s.min, unit,
                s.median, unit, s.max, unit, s.runs, limit, unit, every, holds ? "PASS" : "FAIL");
    if (s.runs < kMinPairedRuns)
        std::printf("  fewer than %d paired runs\n", kMinPairedRuns);
    return holds;
}

namespace {

// Prints the runs as the console reporter does, the machine's context once, and keeps the seconds
// per iteration of each run reported since the last Take().
class CPairReporter : public benchmark::ConsoleReporter {
public:
    explicit CPairReporter(OutputOptions options) : ConsoleReporter(options) {}

    bool ReportContext(const Context& context) override
    {
        // The library asks for the context on every RunSpecifiedBenchmarks call; returning false
        // here would cancel that run.
        if (m_contextShown)
            return true;
        m_contextShown = true;
        return ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // Skips aggregate rows such as mean and stddev. The accumulated time covers all
            // iterations, hence the division; for benchmarks with manual time it holds the time
            // they set themselves.
            if (!run.error_occurred && run.run_type == Run::RT_Iteration && run.iterations > 0)
                m_seconds.push_back(run.real_accumulated_time / static_cast<double>(run.iterations));
        }
        ConsoleReporter::ReportRuns(runs);
    }

    // The mean of the runs since the last call (one, unless a benchmark repeats itself); 0 when
    // the run failed.
    double Take()
    {
        double sum = 0;
        for (double s : m_seconds)
            sum += s;
        const double mean = m_seconds.empty() ? 0 : sum / static_cast<double>(m_seconds.size());
        m_seconds.clear();
        return mean;
    }

private:
    bool m_contextShown = false;
    std::vector<double> m_seconds;
};

// The benchmark of this name and no other: "BM_X" also names "BM_X/iterations:1".
std::string OnlyBenchmark(const char* name)
{
    // The filter is a regular expression that matches anywhere in a name, so both anchors are
    // needed. The optional tail admits suffixes such as "/manual_time".
    return std::string("^") + name + "(/.*)?$";
}

}  // namespace

std::vector<double> PairedRuns(const std::function<double()>& ours, const std::function<double()>& raw,
                               const SPairing& pairing)
{
    // These results are dropped: the first run of a benchmark also pays for setup that is built
    // once and kept.
    if (pairing.warmUp) {
        ours();
        raw();
    }
    const int rounds = std::max(1, pairing.rounds);
    std::vector<double> ratios;
    for (int pair = 0; pair < pairing.pairs; ++pair) {
        double oursSeconds = 0;
        double rawSeconds = 0;
        bool failed = false;
        for (int round = 0; round < rounds; ++round) {
            double o = 0;
            double r = 0;
            // Pair 0 starts with ours, pair 1 with raw, and successive rounds swap too, so steady
            // drift in machine speed does not favour one side.
            if ((pair + round) % 2 == 0) {
                o = ours();
                r = raw();
            } else {
                r = raw();
                o = ours();
            }
            // One failed round discards the whole pair, which also keeps zero out of the divisor
            // below.
            failed = failed || o <= 0 || r <= 0;
            oursSeconds += o;
            rawSeconds += r;
        }
        // A ratio of sums, not a mean of ratios: ours 2 and 4 against raw 1 and 4 gives 6/5 = 1.2,
        // not 1.5.
        if (!failed)
            ratios.push_back(oursSeconds / rawSeconds);
    }
    return ratios;
}

std::vector<double> PairedRuns(const std::function<double()>& ours, const std::function<double()>& raw, int pairs)
{
    SPairing pairing;
    pairing.pairs = pairs;
    return PairedRuns(ours, raw, pairing);
}

int RunPairedFigures(int argc, char** argv, const std::vector<SPairedFigure>& figures)
{
    // The repetitions of the command line become pairs; the library itself runs one at a time.
    int pairs = kMinPairedRuns;
    std::vector<char*> args;
    static const char kRepetitions[] = "--benchmark_repetitions=";
    for (int i = 0; i < argc; ++i) {
        // Taken out of the arguments so the library does not repeat as well. Small or non-numeric
        // values are raised to the minimum.
        if (std::strncmp(argv[i], kRepetitions, sizeof kRepetitions - 1) == 0)
            pairs = std::max(kMinPairedRuns, std::atoi(argv[i] + sizeof kRepetitions - 1));
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    // Added after counting, so the array ends in null as argv does.
    args.push_back(nullptr);
    benchmark::Initialize(&count, args.data());
    if (benchmark::ReportUnrecognizedArguments(count, args.data()))
        return 2;
    CPairReporter reporter(ConsoleOptions());
    std::vector<std::vector<double>> ratios(figures.size());
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const SPairedFigure& figure = figures[f];
        const auto runOnce = [&reporter](const char* name) {
            benchmark::RunSpecifiedBenchmarks(&reporter, OnlyBenchmark(name));
            return reporter.Take();
        };
        SPairing pairing;
        pairing.pairs = pairs;
        pairing.rounds = figure.rounds;
        pairing.warmUp = true;
        ratios[f] = PairedRuns([&] { return runOnce(figure.ours); }, [&] { return runOnce(figure.raw); }, pairing);
    }
    benchmark::Shutdown();
    bool holds = true;
    // PrintFigure stands left of && so that later figures are still printed after one fails.
    for (std::size_t f = 0; f < figures.size(); ++f)
        holds = PrintFigure(figures[f].what, ratios[f], figures[f].limit, "", figures[f].everyRunLimit) && holds;
    return holds ? 0 : 1;
}

benchmark::ConsoleReporter::OutputOptions ConsoleOptions()
{
    return isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace bench
