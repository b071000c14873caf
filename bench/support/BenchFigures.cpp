#include "support/BenchFigures.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <unistd.h>

namespace bench {

SSpread SpreadOf(std::vector<double> values)
{
    SSpread spread;
    if (values.empty())
        return spread;
    std::sort(values.begin(), values.end());
    spread.min = values.front();
    spread.max = values.back();
    const std::size_t middle = values.size() / 2;
    spread.median = values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    spread.runs = static_cast<int>(values.size());
    return spread;
}

std::vector<double> PairedRatios(const std::vector<double>& ours, const std::vector<double>& raw)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < ours.size() && i < raw.size(); ++i) {
        if (raw[i] > 0)
            ratios.push_back(ours[i] / raw[i]);
    }
    return ratios;
}

bool PrintFigure(const char* what, const std::vector<double>& values, double limit, const char* unit)
{
    const SSpread s = SpreadOf(values);
    const bool holds = s.runs >= kMinPairedRuns && s.median <= limit;
    std::printf("%s: min %.3f%s, median %.3f%s, max %.3f%s over %d runs (limit %.2f%s): %s\n", what, s.min, unit,
                s.median, unit, s.max, unit, s.runs, limit, unit, holds ? "PASS" : "FAIL");
    if (s.runs < kMinPairedRuns)
        std::printf("  fewer than %d paired runs\n", kMinPairedRuns);
    return holds;
}

CRepeatedArgs::CRepeatedArgs(int argc, char** argv)
{
    bool named = false;
    for (int i = 0; i < argc; ++i) {
        m_texts.emplace_back(argv[i]);
        named = named || std::strncmp(argv[i], "--benchmark_repetitions", 23) == 0;
    }
    if (!named)
        m_texts.push_back("--benchmark_repetitions=" + std::to_string(kMinPairedRuns));
    for (std::string& text : m_texts)
        m_argv.push_back(text.data());
    m_argc = static_cast<int>(m_texts.size());
    m_argv.push_back(nullptr);
}

CRunTimesReporter::CRunTimesReporter(OutputOptions options) : ConsoleReporter(options) {}

void CRunTimesReporter::ReportRuns(const std::vector<Run>& runs)
{
    for (const Run& run : runs) {
        if (!run.error_occurred && run.run_type == Run::RT_Iteration)
            m_times[run.run_name.str()].push_back(run.GetAdjustedRealTime());
    }
    ConsoleReporter::ReportRuns(runs);
}

const std::vector<double>& CRunTimesReporter::Times(const std::string& name) const
{
    static const std::vector<double> none;
    const auto it = m_times.find(name);
    return it != m_times.end() ? it->second : none;
}

benchmark::ConsoleReporter::OutputOptions ConsoleOptions()
{
    return isatty(fileno(stdout)) ? benchmark::ConsoleReporter::OO_ColorTabular : benchmark::ConsoleReporter::OO_Tabular;
}

}  // namespace bench
