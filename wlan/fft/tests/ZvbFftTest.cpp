#include "wlan/fft/ZvbFft.h"

#include <gtest/gtest.h>

#include <fftw3.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

constexpr double kTwoPi = 6.283185307179586;

std::vector<SFftComplex> transform(const std::vector<SFftComplex>& in)
{
    std::vector<SFftComplex> out(in.size());
    fft_forward(in.size(), in.data(), out.data());
    return out;
}

std::vector<SFftComplex> fftwTransform(const std::vector<SFftComplex>& in)
{
    const int n = static_cast<int>(in.size());
    auto* a = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * in.size()));
    auto* b = static_cast<fftw_complex*>(fftw_malloc(sizeof(fftw_complex) * in.size()));
    fftw_plan plan = fftw_plan_dft_1d(n, a, b, FFTW_FORWARD, FFTW_ESTIMATE);
    for (int i = 0; i < n; ++i) {
        a[i][0] = in[i].re;
        a[i][1] = in[i].im;
    }
    fftw_execute(plan);
    std::vector<SFftComplex> out(in.size());
    for (int i = 0; i < n; ++i)
        out[i] = {b[i][0], b[i][1]};
    fftw_destroy_plan(plan);
    fftw_free(a);
    fftw_free(b);
    return out;
}

// Deterministic samples that exercise every bin (no random state shared between runs).
std::vector<SFftComplex> mixedSignal(std::size_t n)
{
    std::vector<SFftComplex> v(n);
    std::uint32_t lcg = 12345u + static_cast<std::uint32_t>(n);
    for (auto& x : v) {
        lcg = lcg * 1664525u + 1013904223u;
        x.re = static_cast<double>(lcg >> 8) / 16777216.0 * 2000.0 - 1000.0;
        lcg = lcg * 1664525u + 1013904223u;
        x.im = static_cast<double>(lcg >> 8) / 16777216.0 * 2000.0 - 1000.0;
    }
    return v;
}

double magnitude(const SFftComplex& c) { return std::hypot(c.re, c.im); }

// The transform as it evaluated cos and sin in every butterfly: the reference the plotted
// spectra were made with.
void perButterflyStage(std::size_t n, std::size_t o, std::size_t s, const SFftComplex* in, SFftComplex* out,
                       SFftComplex* scratch)
{
    if (n == 2) {
        const SFftComplex a = in[o];
        const SFftComplex b = in[o + s];
        out[o] = {a.re + b.re, a.im + b.im};
        out[o + s] = {a.re - b.re, a.im - b.im};
        return;
    }
    const std::size_t h = n / 2;
    perButterflyStage(h, o, 2 * s, in, scratch, out);
    perButterflyStage(h, o + s, 2 * s, in, scratch, out);
    for (std::size_t k = 0; k < h; ++k) {
        const double angle = static_cast<double>(k) * 6.283185307179586 / static_cast<double>(n);
        const double c = std::cos(angle);
        const double d = std::sin(angle);
        const SFftComplex a = scratch[o + 2 * k * s];
        const SFftComplex b = scratch[o + s + 2 * k * s];
        const SFftComplex t{c * b.re + d * b.im, c * b.im - d * b.re};
        out[o + k * s] = {a.re + t.re, a.im + t.im};
        out[o + k * s + h * s] = {a.re - t.re, a.im - t.im};
    }
}

std::vector<SFftComplex> perButterflyTransform(const std::vector<SFftComplex>& in)
{
    std::vector<SFftComplex> out(in.size()), scratch(in.size());
    perButterflyStage(in.size(), 0, 1, in.data(), out.data(), scratch.data());
    return out;
}

TEST(ZvbFftTest, SmallTransformsGiveTheirKnownBins)
{
    // A 2-point transform of (1,0),(0,0): 1 in both bins.
    EXPECT_EQ(transform({{1, 0}, {0, 0}})[0].re, 1.0);
    EXPECT_EQ(transform({{1, 0}, {0, 0}})[1].re, 1.0);

    // A unit impulse: 1 in every bin, no 1/N scaling.
    std::vector<SFftComplex> impulse(64);
    impulse[0] = {1, 0};
    for (const auto& bin : transform(impulse)) {
        EXPECT_DOUBLE_EQ(bin.re, 1.0);
        EXPECT_DOUBLE_EQ(bin.im, 0.0);
    }

    // A complex tone at bin 5 of 128: N at bin 5, its mirror 123 empty, the input unchanged.
    std::vector<SFftComplex> tone(128);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = {std::cos(kTwoPi * 5 * i / 128), std::sin(kTwoPi * 5 * i / 128)};
    const auto copy = tone;
    const auto bins = transform(tone);
    EXPECT_NEAR(bins[5].re, 128.0, 1e-9);
    EXPECT_NEAR(magnitude(bins[123]), 0.0, 1e-9);
    for (std::size_t k = 0; k < bins.size(); ++k)
        if (k != 5)
            EXPECT_NEAR(magnitude(bins[k]), 0.0, 1e-9) << "bin " << k;
    EXPECT_EQ(std::memcmp(copy.data(), tone.data(), tone.size() * sizeof(SFftComplex)), 0);
}

TEST(ZvbFftTest, AgreesWithFftwForEverySizeFrom2To8192)
{
    for (std::size_t n = 2; n <= 8192; n *= 2) {
        const auto in = mixedSignal(n);
        const auto ours = transform(in);
        const auto oracle = fftwTransform(in);
        double peak = 0.0;
        for (const auto& bin : oracle)
            peak = std::max(peak, magnitude(bin));
        double worst = 0.0;
        for (std::size_t k = 0; k < n; ++k)
            worst = std::max(worst, magnitude({ours[k].re - oracle[k].re, ours[k].im - oracle[k].im}));
        EXPECT_LE(worst / peak, 1e-9) << "N " << n;
    }
}

TEST(ZvbFftTest, TheTwiddleTableGivesTheBitsOfThePerButterflyForm)
{
    // Every size, twice in a row and after another size (the table is kept between calls).
    for (int pass = 0; pass < 2; ++pass) {
        for (std::size_t n = 2; n <= 8192; n *= 2) {
            const auto in = mixedSignal(n);
            const auto ours = transform(in);
            const auto reference = perButterflyTransform(in);
            EXPECT_EQ(std::memcmp(ours.data(), reference.data(), n * sizeof(SFftComplex)), 0) << "N " << n;
        }
    }
    std::vector<SFftComplex> tone(1024);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = {std::cos(kTwoPi * 37 * i / 1024), -std::sin(kTwoPi * 37 * i / 1024)};
    const auto ours = transform(tone);
    const auto reference = perButterflyTransform(tone);
    EXPECT_EQ(std::memcmp(ours.data(), reference.data(), tone.size() * sizeof(SFftComplex)), 0);
}

TEST(ZvbFftTest, WindowHoldsItsRowsSymmetryAndSum)
{
    const auto& w = fft_window_table();
    struct SRow { std::size_t index; double value; };
    const SRow rows[] = {{1, 0.0030859}, {2, 0.0062077}, {4, 0.012558}, {8, 0.025686}, {16, 0.053616},
                         {32, 0.11588}, {64, 0.2625}, {96, 0.42898}, {128, 0.60021}, {160, 0.75875},
                         {192, 0.88724}, {224, 0.97094}, {240, 0.99268}, {250, 0.99897}, {255, 0.99997}};
    for (const auto& row : rows)
        EXPECT_NEAR(w[row.index], row.value, 1e-5) << "entry " << row.index;
    EXPECT_EQ(w[256], 1.0);
    EXPECT_LT(w[0], 1e-16);
    for (std::size_t k = 1; k < 512; ++k)
        EXPECT_EQ(w[k], w[512 - k]) << "entry " << k;
    EXPECT_NEAR(std::accumulate(w.begin(), w.end(), 0.0), 290.0915458, 5e-8);
}

TEST(ZvbFftTest, WindowIsDecimatedBelowAndInterpolatedAbove512)
{
    const auto& w = fft_window_table();
    struct SCase { std::size_t n; std::size_t i; double expected; };
    const SCase cases[] = {
        {512, 77, w[77]},
        {256, 0, w[0]}, {256, 1, w[2]}, {256, 128, w[256]}, {256, 255, w[510]},
        {2, 1, w[256]},
        {1024, 2, w[1]}, {1024, 3, (w[1] + w[2]) / 2}, {1024, 512, 1.0}, {1024, 1023, (w[511] + w[0]) / 2},
        {2048, 5, w[1] + (w[2] - w[1]) / 4},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(fft_window_weight(c.n, c.i), c.expected, 1e-15) << "N " << c.n << " i " << c.i;

    std::vector<SFftComplex> values(1024, SFftComplex{2.0, -4.0});
    apply_fft_window(values.size(), values.data());
    EXPECT_NEAR(values[3].re, 2.0 * (w[1] + w[2]) / 2, 1e-15);
    EXPECT_NEAR(values[3].im, -4.0 * (w[1] + w[2]) / 2, 1e-15);
}

} // namespace
