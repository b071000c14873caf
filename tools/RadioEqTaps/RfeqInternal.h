#pragma once
// The steps of the tap generator below its exports, for its tests and benchmark.
#include <cstddef>
#include <cstdint>

namespace rfeq {

constexpr int kHypothesisCount = 11;
constexpr int kPhasesPerCarrier = 10;
// Phases in radians per hypothesis and tone position of a carrier.
extern const double kPhaseHypotheses[kHypothesisCount][kPhasesPerCarrier];

constexpr double kSampleLimit = 8192.0;
constexpr double kWindowStartHz = 200000.0;  // below the tone
constexpr int kWindowPoints = 80;
constexpr double kWindowStepHz = 5000.0;
constexpr double kCarrierOffsetHz = 2500000.0;  // +CC0, -CC1
constexpr double kTapRateHz = 7680000.0;
constexpr double kTapScale = 511.0;

// CpxMatrixInv with its outcome: false when it refused the matrix (left as it was).
bool InvertComplex(double** re, double** im, int n);

// The power of a tone: the sum over the window's 80 frequencies of |X(g) / count|^2, X the
// discrete-time Fourier transform of I + jQ at g.
double TonePower(const double* iData, const double* qData, std::size_t count, double toneHz, double sampleRateHz);

// One least-squares tap solution (see LS_algorithm); false, with a message on stderr, when the
// taps cannot be solved (outputs untouched).
bool SolveTaps(const double* gainDb, const double* phaseRad, const double* freqHz, int tapCount, int toneCount,
               double tapRateHz, std::int32_t* reValues, std::int32_t* imValues);

}  // namespace rfeq
