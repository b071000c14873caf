#include "wlan/fft/ZvbFft.h"

#include <cmath>
#include <vector>

namespace {

// One stage of size n at offset o and stride s: the two half transforms go to scratch, the
// butterflies write out (the two arrays swap roles at each level).
void fftStage(std::size_t n, std::size_t o, std::size_t s, const SFftComplex* in, SFftComplex* out,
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
    fftStage(h, o, 2 * s, in, scratch, out);
    fftStage(h, o + s, 2 * s, in, scratch, out);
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

bool isPowerOfTwo(std::size_t n) { return n >= 2 && (n & (n - 1)) == 0; }

std::array<double, 512> makeWindow()
{
    // A sine-power taper whose coefficients are fitted so that the peak is exactly 1 and the
    // sum is the one the power calibration of the plots was made with.
    constexpr double kA = 0.5000192152382295;
    constexpr double kB = 0.47714;
    constexpr double kC = 0.02284078476177057;
    std::array<double, 512> w{};
    for (std::size_t i = 1; i < 256; ++i) {
        const double s = std::sin(3.141592653589793 * static_cast<double>(i) / 512.0);
        w[i] = kA * s + kB * s * s + kC * s * s * s;
        w[512 - i] = w[i];
    }
    w[0] = 3.0616e-17;
    w[256] = 1.0;
    return w;
}

} // namespace

void fft_forward(std::size_t n, const SFftComplex* in, SFftComplex* out)
{
    if (!isPowerOfTwo(n)) {
        for (std::size_t i = 0; i < n; ++i)
            out[i] = in[i];
        return;
    }
    std::vector<SFftComplex> scratch(n);
    fftStage(n, 0, 1, in, out, scratch.data());
}

const std::array<double, 512>& fft_window_table()
{
    static const std::array<double, 512> table = makeWindow();
    return table;
}

double fft_window_weight(std::size_t n, std::size_t i)
{
    const auto& table = fft_window_table();
    if (n == 512)
        return table[i % 512];
    if (n < 512) {
        const std::size_t step = n ? 512 / n : 1;
        return table[(i * step) % 512];
    }
    const std::size_t a = n / 512;
    const std::size_t j = (i / a) % 512;
    return table[j] + (table[(j + 1) % 512] - table[j]) / static_cast<double>(a) * static_cast<double>(i % a);
}

void apply_fft_window(std::size_t n, SFftComplex* values)
{
    for (std::size_t i = 0; i < n; ++i) {
        const double w = fft_window_weight(n, i);
        values[i].re *= w;
        values[i].im *= w;
    }
}
