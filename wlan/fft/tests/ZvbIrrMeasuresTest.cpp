#include "wlan/fft/ZvbIrrMeasures.h"

#include <gtest/gtest.h>

#include <fftw3.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr double kFullTurn = 6.283185307179586;

// A tone at toneKHz and its image at -toneKHz, imageDb below it, sampled at 2 x bwMHz.
std::vector<SFftComplex> toneWithImage(std::size_t count, double toneKHz, double bwMHz, double imageDb,
                                       double amplitude = 1000.0)
{
    const double fs = 2.0 * bwMHz * 1e6;
    const double image = amplitude * std::pow(10.0, imageDb / 20.0);
    std::vector<SFftComplex> v(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double phase = kFullTurn * toneKHz * 1000.0 * static_cast<double>(i) / fs;
        v[i] = {amplitude * std::cos(phase) + image * std::cos(-phase + 0.3),
                amplitude * std::sin(phase) + image * std::sin(-phase + 0.3)};
    }
    return v;
}

// The averaged spectrum computed with FFTW in place of our transform.
std::vector<SFftComplex> fftwAveragedSpectrum(const std::vector<SFftComplex>& samples, std::size_t n)
{
    const std::size_t segments = std::min<std::size_t>(samples.size() / n, 64);
    std::vector<SFftComplex> acc(n);
    auto* a = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * n));
    auto* b = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * n));
    fftw_plan plan = fftw_plan_dft_1d(static_cast<int>(n), a, b, FFTW_FORWARD, FFTW_ESTIMATE);
    for (std::size_t m = 0; m < segments; ++m) {
        for (std::size_t i = 0; i < n; ++i) {
            const double w = fft_window_weight(n, i);
            a[i][0] = samples[m * n + i].re * w;
            a[i][1] = samples[m * n + i].im * w;
        }
        fftw_execute(plan);
        for (std::size_t k = 0; k < n; ++k) {
            acc[k].re += b[k][0] * b[k][0];
            acc[k].im += b[k][1] * b[k][1];
        }
    }
    fftw_destroy_plan(plan);
    fftw_free(a);
    fftw_free(b);
    return acc;
}

TEST(ZvbIrrMeasuresTest, SingleToneRaisesTheFftSizeUntilTheToneSitsOnABin)
{
    struct SCase { double toneKHz; double bwMHz; std::size_t n; std::size_t expected; };
    const SCase cases[] = {
        {5000, 20, 512, 512},    // 78125 Hz bins: 5 MHz is bin 64
        {1000, 20, 512, 8192},   // never fits, stops at 8192
        {-5000, 20, 512, 512},
        {3046.875, 20, 256, 512},  // bin 39 of 78125 Hz, between two of 156250 Hz
        {0, 20, 64, 64},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZvbIrr::SingleToneFftSize(c.n, c.toneKHz, c.bwMHz), c.expected) << c.toneKHz << " kHz";
}

TEST(ZvbIrrMeasuresTest, SingleToneMeasuresTheImageAgainstFftw)
{
    struct SCase { double toneKHz; double imageDb; double expected; };
    const SCase cases[] = {
        {5000, -25.0, -25.0},
        {-5000, -30.0, -30.0},   // the tone below zero: bin N + int(x), its image above
        {5000, 6.0, 0.0},        // an image stronger than the tone is clamped to 0.0
        {0, -25.0, 0.0},         // tone at bin 0
    };
    for (const auto& c : cases) {
        const auto samples = toneWithImage(64 * 512, c.toneKHz, 20, c.imageDb);
        const double irr = ZvbIrr::cw_irr_cal(samples.data(), samples.size(), c.toneKHz, 20, 512);
        // The taper's side lobes leave a trace of the tone in the mirror bin.
        EXPECT_NEAR(irr, c.expected, 0.01) << c.toneKHz << " kHz";
    }

    // The same measure on FFTW's spectrum, for a tone that takes the largest size.
    const auto samples = toneWithImage(16384, 1000, 20, -20.0);
    const double irr = ZvbIrr::cw_irr_cal(samples.data(), samples.size(), 1000, 20, 512);
    const auto acc = fftwAveragedSpectrum(samples, 8192);
    const std::size_t bin = static_cast<std::size_t>(8192 * 1000.0 / 1000.0 / 40.0);
    EXPECT_NEAR(irr, ZvbIrr::irr_db_at_bin(acc, bin, 8192), 1e-9 * std::fabs(irr));
    EXPECT_LT(irr, -15.0);
}

TEST(ZvbIrrMeasuresTest, AveragedSpectrumUsesWholeSegmentsUpTo64)
{
    struct SCase { std::size_t count; std::size_t n; std::size_t segments; };
    const SCase cases[] = {{1000, 512, 1}, {64 * 512, 512, 64}, {408000, 512, 64}, {511, 512, 0}, {1000, 0, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(ZvbIrr::SegmentCount(c.count, c.n), c.segments) << c.count << "/" << c.n;

    // The remainder past the last whole segment does not count: garbage there changes nothing.
    auto samples = toneWithImage(3 * 256 + 100, 5000, 20, -10);
    const auto before = ZvbIrr::AveragedSpectrum(samples.data(), samples.size(), 256);
    for (std::size_t i = 3 * 256; i < samples.size(); ++i)
        samples[i] = {1e9, -1e9};
    const auto after = ZvbIrr::AveragedSpectrum(samples.data(), samples.size(), 256);
    ASSERT_EQ(before.size(), 256u);
    for (std::size_t k = 0; k < 256; ++k)
        EXPECT_EQ(before[k].re, after[k].re);
    const auto oracle = fftwAveragedSpectrum(samples, 256);
    for (std::size_t k = 0; k < 256; ++k)
        EXPECT_NEAR(after[k].re + after[k].im, oracle[k].re + oracle[k].im, 1e-9 * (oracle[32].re + oracle[32].im));
}

TEST(ZvbIrrMeasuresTest, FewerSamplesThanOneSegmentGiveZeroWithATrace)
{
    const auto samples = toneWithImage(500, 5000, 20, -25);
    std::vector<std::string> lines;
    const FftTraceSink sink = [&lines](const std::string& line) { lines.push_back(line); };
    EXPECT_EQ(ZvbIrr::cw_irr_cal(samples.data(), samples.size(), 5000, 20, 512, sink), 0.0);
    EXPECT_EQ(ZvbIrr::irr_cal_in_pos_neg(samples.data(), samples.data(), samples.size(), 20, 512, sink), 0.0);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("500 samples"), std::string::npos);
}

TEST(ZvbIrrMeasuresTest, InBandAverageKeepsPointsInsideTheIntegerHalfWidth)
{
    const SFftTonePoint points[] = {{1, -20}, {-1, -20}, {2, -30}, {2.5, 0}, {-2.5, 0}, {0, 0}, {-2, -10}};
    struct SCase { const char* what; std::size_t count; int bw; double expected; };
    const double fourPoints = 10 * std::log10((2 * 0.01 + 0.001 + 0.1) / 4);
    const SCase cases[] = {
        {"BW 5: half-width 2 leaves out 2.5 and 0", 7, 5, fourPoints},
        {"BW 6: 2.5 counts", 7, 6, 10 * std::log10((2 * 0.01 + 0.001 + 2 + 0.1) / 6)},
        {"no points", 0, 5, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(ZvbIrr::avg_power_in_band(points, c.count, c.bw), c.expected, 1e-12) << c.what;
    EXPECT_TRUE(std::isnan(ZvbIrr::avg_power_in_band(points, 7, 1))) << "BW 1: half-width 0, no point in band";
}

TEST(ZvbIrrMeasuresTest, TwoTonesAverageTheSixteenBinsOfEachSide)
{
    // Every tone of the sweep at once, each with its image 20 dB down: each bin's ratio is -20.
    const std::size_t n = 512;
    const double bw = 20;
    auto multiTone = [&](int sign) {
        std::vector<SFftComplex> v(64 * n);
        for (int j = 1; j <= 16; ++j) {
            const auto one = toneWithImage(v.size(), sign * j * 2.0 * bw * 1000.0 / 64.0, bw, -20.0, 100.0);
            for (std::size_t i = 0; i < v.size(); ++i) {
                v[i].re += one[i].re;
                v[i].im += one[i].im;
            }
        }
        return v;
    };
    const auto pos = multiTone(1);
    const auto neg = multiTone(-1);
    EXPECT_NEAR(ZvbIrr::irr_cal_in_pos_neg(pos.data(), neg.data(), pos.size(), bw, n), -20.0, 0.05);

    // BW 1: every point lies outside the zero half-width, the average is NaN, the result 0.0.
    EXPECT_EQ(ZvbIrr::irr_cal_in_pos_neg(pos.data(), neg.data(), pos.size(), 1, n), 0.0);
}

} // namespace
