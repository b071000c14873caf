#pragma once

#include "wlan/fft/ZvbFft.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A tone point: frequency, then value in dB; one list shares one frequency unit with its
// bandwidth.
struct SFftTonePoint
{
    double freq = 0.0;
    double value = 0.0;
};
static_assert(sizeof(SFftTonePoint) == 16, "tone points are two doubles");

// Receives the measures' failure lines (the engine's trace at level 3).
using FftTraceSink = std::function<void(const std::string&)>;

// The image-rejection measures over captured complex samples. Stateless: each call owns its
// working arrays.
namespace ZvbIrr {

// Segments averaged for count samples of an n-point FFT: count / n below 64 segments, else 64.
std::size_t SegmentCount(std::size_t count, std::size_t n);

// Per bin, the summed squares of the real parts (re) and of the imaginary parts (im) of the
// windowed transforms of the averaged segments. Empty when no whole segment fits.
std::vector<SFftComplex> AveragedSpectrum(const SFftComplex* samples, std::size_t count, std::size_t n);

// 10 log10(P(n-e) / P(e)): the image at the mirror bin over the tone at bin e (1..n-1).
double irr_db_at_bin(const std::vector<SFftComplex>& acc, std::size_t e, std::size_t n);

// The FFT size the single-tone measure uses: doubled from n (up to 8192) until the tone,
// in Hz, falls on a bin centre of the sampling rate 2 x bwMHz.
std::size_t SingleToneFftSize(std::size_t n, double toneKHz, double bwMHz);

// Single tone at toneKHz (may be negative) in a capture at 2 x bwMHz: the image ratio when it
// is negative, else 0.0. Fewer samples than one segment, or a tone outside the spectrum, give
// 0.0 with a trace.
double cw_irr_cal(const SFftComplex* samples, std::size_t count, double toneKHz, double bwMHz, std::size_t fftSize,
                  const FftTraceSink& trace = {});

// Sixteen tones on each side (positive capture, negative capture): their in-band average when it
// is negative, else 0.0 (not-a-number included). Fewer samples than one segment gives 0.0
// with a trace.
double irr_cal_in_pos_neg(const SFftComplex* pos, const SFftComplex* neg, std::size_t count, double bwMHz,
                          std::size_t fftSize, const FftTraceSink& trace = {});

// Mean power, in dB, of the points with -bw/2 <= f <= bw/2 (integer half-width) and f != 0.
// No points: 0.0; points but none in band: not-a-number.
double avg_power_in_band(const SFftTonePoint* points, std::size_t count, int bw);

} // namespace ZvbIrr
