#include "RadioEqTaps/RfeqInternal.h"

#include <cmath>
#include <vector>

namespace rfeq {

namespace {

// The window's phasors advance by one sample's rotation at a time and are set anew from the
// exact angle at the start of every block, so the rounding of the products never grows past a
// block's worth.
constexpr std::size_t kBlock = 512;
constexpr double kTwoPi = 6.283185307179586476925286766559;

// e^(-j 2 pi g n / fs) with the angle taken modulo one turn first, which keeps it exact for
// the large sample numbers of a long capture.
void Phasor(double hz, double n, double sampleRateHz, double& re, double& im)
{
    double turns = hz * n / sampleRateHz;
    turns -= std::floor(turns);
    re = std::cos(kTwoPi * turns);
    im = -std::sin(kTwoPi * turns);
}

}  // namespace

double TonePower(const double* iData, const double* qData, std::size_t count, double toneHz, double sampleRateHz)
{
    double hz[kWindowPoints];
    double stepRe[kWindowPoints];
    double stepIm[kWindowPoints];
    double phRe[kWindowPoints];
    double phIm[kWindowPoints];
    double sumRe[kWindowPoints] = {};
    double sumIm[kWindowPoints] = {};
    for (int p = 0; p < kWindowPoints; ++p) {
        hz[p] = toneHz - kWindowStartHz + kWindowStepHz * p;
        Phasor(hz[p], 1.0, sampleRateHz, stepRe[p], stepIm[p]);
    }
    for (std::size_t start = 0; start < count; start += kBlock) {
        const std::size_t end = start + kBlock < count ? start + kBlock : count;
        for (int p = 0; p < kWindowPoints; ++p)
            Phasor(hz[p], static_cast<double>(start), sampleRateHz, phRe[p], phIm[p]);
        for (std::size_t n = start; n < end; ++n) {
            const double xRe = iData[n];
            const double xIm = qData[n];
            // Independent across the window, so the compiler can run it on vectors.
            for (int p = 0; p < kWindowPoints; ++p) {
                sumRe[p] += xRe * phRe[p] - xIm * phIm[p];
                sumIm[p] += xRe * phIm[p] + xIm * phRe[p];
                const double re = phRe[p] * stepRe[p] - phIm[p] * stepIm[p];
                phIm[p] = phRe[p] * stepIm[p] + phIm[p] * stepRe[p];
                phRe[p] = re;
            }
        }
    }
    const double length = static_cast<double>(count);
    double power = 0.0;
    for (int p = 0; p < kWindowPoints; ++p) {
        const double re = sumRe[p] / length;
        const double im = sumIm[p] / length;
        power += re * re + im * im;
    }
    return power;
}

}  // namespace rfeq
