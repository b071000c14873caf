#include "wlan/fft/ZvbFft.h"

#include <cmath>
#include <vector>

namespace {

// The twiddle factors of an n-point transform: entry k holds cos and sin of the angle
// k * 2 pi / n, the very expression each butterfly used to evaluate. The angle of twiddle k of
// a transform of size m = n / s is (k * s) * 2 pi / n, which equals k * 2 pi / m bit for bit
// (scaling both operands of the product and the quotient by a power of two is exact), so one
// table of the top size serves every level.
struct STwiddles
{
    std::size_t n = 0;
    std::vector<double> cos;
    std::vector<double> sin;

    void Fill(std::size_t size)
    {
        if (n == size)
            return;
        n = size;
        cos.resize(size / 2);
        sin.resize(size / 2);
        for (std::size_t k = 0; k < size / 2; ++k) {
            const double angle = static_cast<double>(k) * 6.283185307179586 / static_cast<double>(size);
            cos[k] = std::cos(angle);
            sin[k] = std::sin(angle);
        }
    }
};

// One level of the decimation in time: the transforms of size m (m = n / s) at the offsets 0 to
// s - 1, each from its two halves in src (half transforms of offset o at o + 2 j s, of offset
// o + s at o + s + 2 j s) to dst (bin k at o + k s, bin k + m/2 at o + (k + m/2) s). Level by
// level from the 2-point transforms up, alternating between the two arrays, this computes
// exactly what the recursive form computed: every butterfly the same expression of the same
// values, only in another order (the offsets of one twiddle side by side).
void fftLevel(std::size_t m, std::size_t s, const SFftComplex* src, SFftComplex* dst, const STwiddles& w)
{
    if (m == 2) {
        for (std::size_t o = 0; o < s; ++o) {
            const SFftComplex a = src[o];
            const SFftComplex b = src[o + s];
            dst[o] = {a.re + b.re, a.im + b.im};
            dst[o + s] = {a.re - b.re, a.im - b.im};
        }
        return;
    }
    const std::size_t h = m / 2;
    for (std::size_t k = 0; k < h; ++k) {
        const double c = w.cos[k * s];
        const double d = w.sin[k * s];
        const SFftComplex* as = src + 2 * k * s;
        const SFftComplex* bs = src + s + 2 * k * s;
        SFftComplex* lo = dst + k * s;
        SFftComplex* hi = dst + k * s + h * s;
        for (std::size_t o = 0; o < s; ++o) {
            const SFftComplex a = as[o];
            const SFftComplex b = bs[o];
            const SFftComplex t{c * b.re + d * b.im, c * b.im - d * b.re};
            lo[o] = {a.re + t.re, a.im + t.im};
            hi[o] = {a.re - t.re, a.im - t.im};
        }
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
    // The table and the scratch array of the last size stay with the thread: a spectrum
    // transforms many segments of one size in a row.
    thread_local STwiddles twiddles;
    thread_local std::vector<SFftComplex> scratch;
    twiddles.Fill(n);
    if (scratch.size() < n)
        scratch.resize(n);
    // Level j (stride 2^j, transforms of size n / 2^j) writes out when j is even, else scratch;
    // the 2-point level reads the input.
    std::size_t levels = 0;
    while ((std::size_t(1) << levels) < n)
        ++levels;
    for (std::size_t j = levels; j-- > 0;) {
        SFftComplex* dst = j % 2 == 0 ? out : scratch.data();
        const SFftComplex* src = j == levels - 1 ? in : (j % 2 == 0 ? scratch.data() : out);
        fftLevel(n >> j, std::size_t(1) << j, src, dst, twiddles);
    }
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
