/*
 * Turns captured complex samples into image-rejection figures in dB. Both tone measures go through
 * AveragedSpectrum, which cuts the samples into back-to-back segments, windows and transforms each
 * one and sums squares per bin; a figure is then the ratio of two mirrored bins. The single-tone
 * measure may enlarge the FFT first, while the two-sided one keeps the caller's size and averages
 * its ratios as linear power. Both end at 0.0 at most, so 0.0 can also mean that nothing was
 * measured.
 */
#include "wlan/fft/ZvbIrrMeasures.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace ZvbIrr {

namespace {

constexpr std::size_t kMaxSegments = 64;
constexpr std::size_t kMaxSingleToneFft = 8192;

void traceLine(const FftTraceSink& trace, const std::string& line)
{
    if (trace)
        trace(line);
}

bool isPowerOfTwo(std::size_t n) { return n >= 2 && (n & (n - 1)) == 0; }

} // namespace

std::size_t SegmentCount(std::size_t count, std::size_t n)
{
    if (n == 0)
        return 0;
    return count < kMaxSegments * n ? count / n : kMaxSegments;
}

std::vector<SFftComplex> AveragedSpectrum(const SFftComplex* samples, std::size_t count, std::size_t n)
{
    // Other sizes count as having no segment: fft_forward would only copy them, and the squared
    // samples would pass for a spectrum.
    const std::size_t segments = isPowerOfTwo(n) ? SegmentCount(count, n) : 0;
    if (segments == 0)
        return {};
    std::vector<SFftComplex> acc(n), segment(n), bins(n);
    for (std::size_t m = 0; m < segments; ++m) {
        for (std::size_t i = 0; i < n; ++i)
            segment[i] = samples[m * n + i];
        apply_fft_window(n, segment.data());
        fft_forward(n, segment.data(), bins.data());
        for (std::size_t k = 0; k < n; ++k) {
            // Squares are summed, so phase differences between segments cannot cancel. The sums
            // stay undivided because irr_db_at_bin takes a ratio, where the segment count drops
            // out.
            acc[k].re += bins[k].re * bins[k].re;
            acc[k].im += bins[k].im * bins[k].im;
        }
    }
    return acc;
}

double irr_db_at_bin(const std::vector<SFftComplex>& acc, std::size_t e, std::size_t n)
{
    const auto power = [&acc](std::size_t k) { return acc[k].re + acc[k].im; };
    return 10.0 * std::log10(power(n - e) / power(e));
}

std::size_t SingleToneFftSize(std::size_t n, double toneKHz, double bwMHz)
{
    const double fs = 2.0 * bwMHz;
    while (n < kMaxSingleToneFft) {
        // With bwMHz 20 and n 512 a bin is 40 / 512 MHz = 78125 Hz; a 1250 kHz tone is exactly 16
        // of them, so 512 stands.
        const auto toneHz = static_cast<std::int64_t>(toneKHz * 1000.0);
        const auto binHz = static_cast<std::int64_t>(fs / static_cast<double>(n) * 1000000.0);
        // A bin narrower than 1 Hz has no whole-Hz width to fit the tone to: keep that size.
        if (binHz == 0 || toneHz % binHz == 0)
            break;
        n *= 2;
    }
    return n;
}

double cw_irr_cal(const SFftComplex* samples, std::size_t count, double toneKHz, double bwMHz, std::size_t fftSize,
                  const FftTraceSink& trace)
{
    const std::size_t n = SingleToneFftSize(fftSize, toneKHz, bwMHz);
    const double fs = 2.0 * bwMHz;
    const auto acc = AveragedSpectrum(samples, count, n);
    if (acc.empty()) {
        traceLine(trace, "cw_irr_cal: " + std::to_string(count) + " samples hold no " + std::to_string(n)
                             + "-point segment, irr 0.0\n");
        return 0.0;
    }
    const double x = static_cast<double>(n) * toneKHz / 1000.0 / fs;
    const double limit = static_cast<double>(n);
    // Written as a negated comparison so that not-a-number is caught too, before the cast to an
    // integer.
    if (!(std::fabs(x) < limit)) {
        traceLine(trace, "cw_irr_cal: tone outside the spectrum, irr 0.0\n");
        return 0.0;
    }
    const auto whole = static_cast<std::int64_t>(x);
    // Negative tones sit in the upper half: x = -16 at n = 512 gives bin 496.
    const std::size_t d = x >= 0 ? static_cast<std::size_t>(whole)
                                 : static_cast<std::size_t>(static_cast<std::int64_t>(n) + whole);
    double result = 0.0;
    // Bin 0 would have its mirror at n, past the end; d equals n when x lies between -1 and 0.
    // Both keep 0.0.
    if (d != 0 && d < n) {
        const double irr = irr_db_at_bin(acc, d, n);
        if (irr < result)
            result = irr;
    }
    return result;
}

double irr_cal_in_pos_neg(const SFftComplex* pos, const SFftComplex* neg, std::size_t count, double bwMHz,
                          std::size_t fftSize, const FftTraceSink& trace)
{
    const std::size_t n = fftSize;
    const double fs = 2.0 * bwMHz;
    const auto accPos = AveragedSpectrum(pos, count, n);
    const auto accNeg = AveragedSpectrum(neg, count, n);
    // b(16) = n/4 must be a whole bin; smaller sizes hold no sixteen distinct tones.
    if (accPos.empty() || accNeg.empty() || n < 4) {
        traceLine(trace, "irr_cal_in_pos_neg: " + std::to_string(count) + " samples hold no "
                             + std::to_string(n) + "-point segment, irr 0.0\n");
        return 0.0;
    }
    SFftTonePoint points[32];
    for (std::size_t j = 1; j <= 16; ++j) {
        // At n = 1024 the tones fall on bins 16, 32 up to 256; below n = 64 the first ones round
        // to bin 0 and count as 0.0 dB.
        const std::size_t b = (j * n / 4) / 16;
        const double f = static_cast<double>(j) * fs / 16.0 / 4.0;
        points[j - 1] = {f, b ? irr_db_at_bin(accPos, b, n) : 0.0};
        points[j + 15] = {-f, b ? irr_db_at_bin(accNeg, n - b, n) : 0.0};
    }
    const double avg = avg_power_in_band(points, 32, static_cast<int>(bwMHz));
    return avg < 0.0 ? avg : 0.0;
}

double avg_power_in_band(const SFftTonePoint* points, std::size_t count, int bw)
{
    if (count == 0)
        return 0.0;
    const int half = bw / 2;
    const int low = -bw / 2;
    double sum = 0.0;
    std::size_t inBand = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const double f = points[i].freq;
        if (f >= low && f <= half && f != 0.0) {
            // Averaging is done on power, not on dB: 0 dB and -20 dB give (1 + 0.01) / 2, about -3
            // dB.
            sum += std::pow(10.0, points[i].value / 10.0);
            ++inBand;
        }
    }
    if (inBand == 0)
        return std::numeric_limits<double>::quiet_NaN();
    return 10.0 * std::log10(sum / static_cast<double>(inBand));
}

} // namespace ZvbIrr
