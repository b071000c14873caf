// One 8192-point averaged spectrum of a full capture (64 segments: window, transform, power)
// with the capture model's transform against the same spectrum with an FFTW plan made once.
// The ratio of the two is reported as min/median/max over paired runs; the median must stay
// within 20 (the model recomputes its twiddles for every butterfly).
#include "wlan/fft/ZvbIrrMeasures.h"

#include <benchmark/benchmark.h>

#include "support/BenchFigures.h"

#include <fftw3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr std::size_t kN = 8192;
constexpr std::size_t kSegments = 64;

const std::vector<SFftComplex>& BenchSamples()
{
    static const std::vector<SFftComplex> samples = [] {
        std::vector<SFftComplex> v(kN * kSegments);
        for (std::size_t i = 0; i < v.size(); ++i) {
            const double ph = 6.283185307179586 * 0.1234 * static_cast<double>(i);
            v[i] = {1000 * std::cos(ph), 1000 * std::sin(ph)};
        }
        return v;
    }();
    return samples;
}

struct SFftwSpectrum
{
    fftw_complex* in = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kN));
    fftw_complex* out = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * kN));
    fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(kN), in, out, FFTW_FORWARD, FFTW_ESTIMATE);
    std::vector<double> weights = [] {
        std::vector<double> w(kN);
        for (std::size_t i = 0; i < kN; ++i)
            w[i] = fft_window_weight(kN, i);
        return w;
    }();
    std::vector<SFftComplex> acc = std::vector<SFftComplex>(kN);

    ~SFftwSpectrum()
    {
        fftw_destroy_plan(plan);
        fftw_free(in);
        fftw_free(out);
    }
    double Run(const std::vector<SFftComplex>& samples)
    {
        std::fill(acc.begin(), acc.end(), SFftComplex{});
        for (std::size_t m = 0; m < kSegments; ++m) {
            for (std::size_t i = 0; i < kN; ++i) {
                in[i][0] = samples[m * kN + i].re * weights[i];
                in[i][1] = samples[m * kN + i].im * weights[i];
            }
            fftw_execute(plan);
            for (std::size_t k = 0; k < kN; ++k) {
                acc[k].re += out[k][0] * out[k][0];
                acc[k].im += out[k][1] * out[k][1];
            }
        }
        return acc[kN / 8].re;
    }
};

SFftwSpectrum& Fftw()
{
    static SFftwSpectrum fftw;
    return fftw;
}

double OursOnce()
{
    const auto& samples = BenchSamples();
    return ZvbIrr::AveragedSpectrum(samples.data(), samples.size(), kN)[kN / 8].re;
}

double FftwOnce() { return Fftw().Run(BenchSamples()); }

void BM_ModelSpectrum(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OursOnce());
}

void BM_FftwSpectrum(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FftwOnce());
}

BENCHMARK(BM_ModelSpectrum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FftwSpectrum)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunPairedFigures(argc, argv,
                                   {{"ratio model/FFTW spectrum", "BM_ModelSpectrum", "BM_FftwSpectrum", 20.0}});
}
