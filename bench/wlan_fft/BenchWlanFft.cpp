// The capture model's transform against FFTW with a plan made once: one 8192-point averaged
// spectrum of a full capture (64 segments: window, transform, power), a batch of 1024-point
// transforms, and a batch of 256-point transforms against a plan FFTW measured. Each figure is the ratio ours/FFTW over pairs of runs that alternate the two sides
// (bench::RunPairedFigures), reported as min/median/max; the median must stay within 6.
#include "wlan/fft/ZvbFft.h"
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

// A batch of small transforms of the first samples: 1024 points against a plan FFTW estimates,
// and 256 points, the size where the model comes nearest its limit, against a plan FFTW measured.
constexpr int kSmallBatch = 256;

template <std::size_t N>
double OursSmallOnce()
{
    static std::vector<SFftComplex> out(N);
    double sum = 0;
    for (int i = 0; i < kSmallBatch; ++i) {
        fft_forward(N, BenchSamples().data() + N * std::size_t(i % 8), out.data());
        sum += out[7].re;
    }
    return sum;
}

template <std::size_t N, unsigned Flags>
struct SFftwSmall
{
    fftw_complex* in = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * N));
    fftw_complex* out = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * N));
    // FFTW_MEASURE overwrites the arrays while it plans: the plan is made before any input.
    fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(N), in, out, FFTW_FORWARD, Flags);
    ~SFftwSmall()
    {
        fftw_destroy_plan(plan);
        fftw_free(in);
        fftw_free(out);
    }
};

template <std::size_t N, unsigned Flags>
double FftwSmallOnce()
{
    static SFftwSmall<N, Flags> fftw;
    double sum = 0;
    for (int i = 0; i < kSmallBatch; ++i) {
        const SFftComplex* samples = BenchSamples().data() + N * std::size_t(i % 8);
        for (std::size_t k = 0; k < N; ++k) {
            fftw.in[k][0] = samples[k].re;
            fftw.in[k][1] = samples[k].im;
        }
        fftw_execute(fftw.plan);
        sum += fftw.out[7][0];
    }
    return sum;
}

void BM_ModelTransforms1024(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OursSmallOnce<1024>());
}

void BM_FftwTransforms1024(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FftwSmallOnce<1024, FFTW_ESTIMATE>());
}

void BM_ModelTransforms256(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(OursSmallOnce<256>());
}

void BM_FftwMeasuredTransforms256(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(FftwSmallOnce<256, FFTW_MEASURE>());
}

BENCHMARK(BM_ModelSpectrum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FftwSpectrum)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ModelTransforms1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FftwTransforms1024)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ModelTransforms256)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FftwMeasuredTransforms256)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv)
{
    return bench::RunPairedFigures(argc, argv,
                                   {{"ratio model/FFTW spectrum of 64 x 8192 points", "BM_ModelSpectrum",
                                     "BM_FftwSpectrum", 6.0},
                                    {"ratio model/FFTW 256 transforms of 1024 points", "BM_ModelTransforms1024",
                                     "BM_FftwTransforms1024", 6.0},
                                    {"ratio model/FFTW (measured plan) 256 transforms of 256 points",
                                     "BM_ModelTransforms256", "BM_FftwMeasuredTransforms256", 6.0}});
}
