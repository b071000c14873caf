// One GenRFEQ run (20 tones, 8 taps, 61440 samples) against the tone-power DFT it contains,
// done with Eigen's array expressions: 80 frequencies per tone, every sample, the same sums.
// The tap generator's whole run, least-squares solves included, may take at most three times
// the baseline's, as the median of run-by-run pairs.
#include <Eigen/Dense>
#include <benchmark/benchmark.h>

#include "support/BenchFigures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

#include "RadioEqTaps/RadioEqTaps.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = 15.36e6;
constexpr std::size_t kSamples = 61440;
// Has to be even: Signal() builds kTones / 2 tones in each of two halves, while GenRFEQ is told
// there are kTones.
constexpr int kTones = 20;
constexpr unsigned kTaps = 8;
constexpr double kLimit = 3.0;

// The i and q samples start at zero because Signal() adds the tones into them one by one; tones
// and filter run in parallel, one entry per tone.
struct SSignal {
    std::vector<double> i = std::vector<double>(kSamples);
    std::vector<double> q = std::vector<double>(kSamples);
    std::vector<double> tones;
    std::vector<double> filter;
};

const SSignal& Signal()
{
    static const SSignal signal = [] {
        SSignal s;
        for (int cc = 0; cc < 2; ++cc) {
            for (int k = 0; k < kTones / 2; ++k) {
                // Tones lie 0.5 MHz apart in two halves: cc 0 gives -4.75 to -0.25 MHz, cc 1 gives
                // 0.25 to 4.75 MHz, all within half of kRate. The 61440 samples last 4 ms, so each
                // tone completes whole cycles (4.75 MHz makes 19000) and does not leak into the
                // other DFT frequencies.
                const double tone = -2.25e6 + 0.5e6 * k + (cc == 0 ? -2.5e6 : 2.5e6);
                s.tones.push_back(tone);
                s.filter.push_back(0.1 * k);
                const double amplitude = 300.0 * (1.0 + 0.02 * k);
                for (std::size_t n = 0; n < kSamples; ++n) {
                    const double angle = 2.0 * kPi * tone * static_cast<double>(n) / kRate + 0.3 * k;
                    s.i[n] += amplitude * std::cos(angle);
                    s.q[n] += amplitude * std::sin(angle);
                }
            }
        }
        return s;
    }();
    return signal;
}

// The run's progress lines go nowhere while it is measured.
class CQuietStdout {
public:
    CQuietStdout()
    {
        // Text already buffered must reach the real stdout before the descriptor is switched.
        std::fflush(stdout);
        m_saved = ::dup(STDOUT_FILENO);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, STDOUT_FILENO);
        ::close(null);
    }
    ~CQuietStdout()
    {
        // Pushes what the run left in the buffer to /dev/null; flushed after the restore, it would
        // appear among the results.
        std::fflush(stdout);
        ::dup2(m_saved, STDOUT_FILENO);
        ::close(m_saved);
    }

private:
    int m_saved;
};

void BM_GenRFEQ(benchmark::State& state)
{
    const SSignal& s = Signal();
    std::vector<uint16_t> re0(11 * kTaps), im0(11 * kTaps), re1(11 * kTaps), im1(11 * kTaps);
    for (auto _ : state) {
        // GenRFEQ takes writable sample pointers, so each run gets fresh copies of the shared
        // signal; the copying is timed too.
        std::vector<double> i = s.i;
        std::vector<double> q = s.q;
        int32_t status = 0;
        {
            CQuietStdout quiet;
            status = GenRFEQ(i.data(), q.data(), kSamples, s.tones.data(), s.filter.data(), kTones, kRate, kTaps, 0,
                             re0.data(), im0.data(), re1.data(), im1.data(), 11 * kTaps, 11 * kTaps);
        }
        if (status != 0)
            state.SkipWithError("GenRFEQ failed");
        benchmark::DoNotOptimize(re0.data());
    }
}

void BM_EigenToneDft(benchmark::State& state)
{
    const SSignal& s = Signal();
    const Eigen::Map<const Eigen::ArrayXd> i(s.i.data(), kSamples);
    const Eigen::Map<const Eigen::ArrayXd> q(s.q.data(), kSamples);
    // Sample indexes, built before the timed loop and so not part of the baseline's time.
    const Eigen::ArrayXd n = Eigen::ArrayXd::LinSpaced(kSamples, 0.0, static_cast<double>(kSamples - 1));
    for (auto _ : state) {
        double total = 0.0;
        for (double tone : s.tones) {
            double power = 0.0;
            for (int p = 0; p < 80; ++p) {
                // The named array type makes Eigen compute the angles here, once; with auto, the
                // cosine and the sine would each work them out again.
                const Eigen::ArrayXd angle = (2.0 * kPi * (tone - 200000.0 + 5000.0 * p) / kRate) * n;
                const Eigen::ArrayXd c = angle.cos();
                const Eigen::ArrayXd sn = angle.sin();
                const double re = (i * c + q * sn).sum() / kSamples;
                const double im = (q * c - i * sn).sum() / kSamples;
                // The 80 steps span tone - 200 kHz to tone + 195 kHz, clear of the neighbours 500
                // kHz away. At p = 40 the frequency is the tone itself, so an amplitude of 300
                // adds about 90000.
                power += re * re + im * im;
            }
            total += 10.0 * std::log10(power);
        }
        benchmark::DoNotOptimize(total);
    }
}

}  // namespace

// One iteration is one complete run, so the library does not pick a repeat count of its own.
BENCHMARK(BM_GenRFEQ)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EigenToneDft)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    Signal();
    return bench::RunPairedFigures(argc, argv,
                                   {{"ratio GenRFEQ/Eigen tone-power DFT", "BM_GenRFEQ", "BM_EigenToneDft", kLimit}});
}
