#pragma once

#include <array>
#include <cstddef>

// A complex sample or bin: real part, then imaginary part.
struct SFftComplex
{
    double re = 0.0;
    double im = 0.0;
};
static_assert(sizeof(SFftComplex) == 16, "complex values are two doubles");

// Unnormalised forward DFT of n complex values (n a power of two, at least 2): bin k at out[k].
// Radix-2 decimation in time, level by level; each butterfly's twiddle comes from a table of
// cos/sin of k * 2 pi / n filled once per size (and kept per thread), so results match the
// plotted spectra bit for bit whatever the platform's FFT libraries would do. Sizes that are not a power of two
// (or below 2) leave out as a plain copy of in.
void fft_forward(std::size_t n, const SFftComplex* in, SFftComplex* out);

// The 512-entry taper applied to every FFT segment: symmetric (entry k equals entry 512-k),
// entry 256 exactly 1.0, sum 290.0915458.
const std::array<double, 512>& fft_window_table();

// The taper's weight at index i of an n-point segment: the table itself at 512, every
// (512/n)-th entry below, linear interpolation between entries above (the last interval
// towards entry 0).
double fft_window_weight(std::size_t n, std::size_t i);

// Multiplies both parts of each of the n values by its weight.
void apply_fft_window(std::size_t n, SFftComplex* values);
