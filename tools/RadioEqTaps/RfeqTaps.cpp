// The tap generator: tone powers of the capture, the front end's response per carrier, and
// one least-squares tap set per phase hypothesis and carrier.
#include "RadioEqTaps/RadioEqTaps.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "RadioEqTaps/CRealMatrix.h"
#include "RadioEqTaps/RfeqInternal.h"

namespace rfeq {

// Symmetric about the carrier's centre, except hypothesis 7, whose positions 2 and 7 differ.
const double kPhaseHypotheses[kHypothesisCount][kPhasesPerCarrier] = {
    {0.36354, 0.21812, 0.10906, 0.036354, 0, 0, 0.036354, 0.10906, 0.21812, 0.36354},
    {0.28981, 0.17389, 0.086943, 0.028981, 0, 0, 0.028981, 0.086943, 0.17389, 0.28981},
    {0.21608, 0.12965, 0.064825, 0.021608, 0, 0, 0.021608, 0.064825, 0.12965, 0.21608},
    {0.14235, 0.085413, 0.042706, 0.014235, 0, 0, 0.014235, 0.042706, 0.085413, 0.14235},
    {0.068627, 0.041176, 0.020588, 0.0068627, 0, 0, 0.0068627, 0.020588, 0.041176, 0.068627},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {-0.078829, -0.047297, -0.023649, -0.0078829, 0, 0, -0.0078829, -0.023649, -0.047297, -0.078829},
    {-0.15256, -0.091534, -0.04576, -0.015256, 0, 0, -0.015256, -0.045767, -0.091534, -0.15256},
    {-0.22629, -0.13577, -0.067886, -0.022629, 0, 0, -0.022629, -0.067886, -0.13577, -0.22629},
    {-0.30001, -0.18001, -0.090004, -0.030001, 0, 0, -0.030001, -0.090004, -0.18001, -0.30001},
    {-0.37374, -0.22424, -0.11212, -0.037374, 0, 0, -0.037374, -0.11212, -0.22424, -0.37374},
};

namespace {

constexpr double kPi = 3.14159265358979323846264338327950288;

void RfeqLine(const char* text)
{
    std::fputs(text, stdout);
    std::fputc('\n', stdout);
}

// Hands the status back unchanged, so a check can report and leave in one return statement.
int32_t RfeqFail(int32_t status, const char* message)
{
    std::fputs(message, stderr);
    std::fputc('\n', stderr);
    return status;
}

}  // namespace

// Builds the least-squares system, solves it through the normal equations, then scales the taps to
// integers. The outputs are written in the last loop, after the last failure exit; LS_algorithm
// relies on this to keep its zeros when solving fails.
bool SolveTaps(const double* gainDb, const double* phaseRad, const double* freqHz, int tapCount, int toneCount,
               double tapRateHz, std::int32_t* reValues, std::int32_t* imValues)
{
    const int n = tapCount;
    const int m = toneCount;
    if (n < 1 || m < 1) {
        std::fputs("RFEQ taps need at least one tap and one tone!\n", stderr);
        return false;
    }
    // The desired response: the inverse of the gain, turned back by the hypothesis' phase.
    std::vector<double> dRe(static_cast<std::size_t>(m));
    std::vector<double> dIm(static_cast<std::size_t>(m));
    for (int i = 0; i < m; ++i) {
        // Divided by 20 because the result is an amplitude: a gain of 6 dB asks for 10^-0.3, about
        // 0.501.
        const double magnitude = std::pow(10.0, -gainDb[i] / 20.0);
        dRe[static_cast<std::size_t>(i)] = magnitude * std::cos(-phaseRad[i]);
        dIm[static_cast<std::size_t>(i)] = magnitude * std::sin(-phaseRad[i]);
    }
    // A[i][k] = e^(-j w_i t_k), the taps centred on t = 0 (-3..3 for 7 taps, -3..4 for 8).
    CRealMatrix aRe(m, n);
    CRealMatrix aIm(m, n);
    const int centre = (n - 1) / 2;
    for (int i = 0; i < m; ++i) {
        // Radians of phase per tap: a tone at 1.92 MHz with a tap rate of 7.68 MHz turns by pi/2
        // from one tap to the next.
        const double w = 2.0 * kPi * freqHz[i] / tapRateHz;
        for (int k = 0; k < n; ++k) {
            const double t = static_cast<double>(k - centre);
            aRe.At(i, k) = std::cos(w * t);
            aIm.At(i, k) = -std::sin(w * t);
        }
    }
    // h = (A^H A)^-1 A^H d.
    CRealMatrix bRe(n, m);
    CRealMatrix bIm(n, m);
    Matrix_Trans(aRe.Rows(), aIm.Rows(), bRe.Rows(), bIm.Rows(), m, n);
    CRealMatrix cRe(n, n);
    CRealMatrix cIm(n, n);
    // The product is n x n however many tones there are. With fewer tones than taps it has no
    // inverse, a case GenRFEQ rules out beforehand.
    CpxMatrix_Mult(bRe.Rows(), bIm.Rows(), aRe.Rows(), aIm.Rows(), cRe.Rows(), cIm.Rows(), n, m, n);
    // The inverse replaces cRe and cIm in place, so from here on they no longer hold A^H A. More
    // than 10 taps are refused here as well.
    if (!InvertComplex(cRe.Rows(), cIm.Rows(), n))
        return false;
    CRealMatrix pRe(n, m);
    CRealMatrix pIm(n, m);
    CpxMatrix_Mult(cRe.Rows(), cIm.Rows(), bRe.Rows(), bIm.Rows(), pRe.Rows(), pIm.Rows(), n, n, m);
    std::vector<double> hRe(static_cast<std::size_t>(n));
    std::vector<double> hIm(static_cast<std::size_t>(n));
    CpxMatrix_Mult_CpxVec(pRe.Rows(), pIm.Rows(), dRe.data(), dIm.data(), hRe.data(), hIm.data(), n, m);

    double largest = 0.0;
    for (int k = 0; k < n; ++k) {
        const double magnitude = std::hypot(hRe[static_cast<std::size_t>(k)], hIm[static_cast<std::size_t>(k)]);
        // A nearly singular matrix can pass the zero-determinant test and still give infinite or
        // NaN taps. std::max would silently drop a NaN, and converting one to an integer is
        // undefined, so each tap is tested first.
        if (!std::isfinite(magnitude)) {
            std::fputs("RFEQ taps are not finite numbers!\n", stderr);
            return false;
        }
        largest = std::max(largest, magnitude);
    }
    // Dividing by a zero maximum would put NaN into the integer conversion below.
    if (largest == 0.0) {
        std::fputs("RFEQ taps are all zero!\n", stderr);
        return false;
    }
    for (int k = 0; k < n; ++k) {
        // One divisor, the largest complex magnitude, serves both parts of every tap, which keeps
        // their ratios and phases and bounds each integer to -511 to 511. Adding 0.5 before floor
        // rounds halves upwards: 2.5 becomes 3 and -2.5 becomes -2.
        reValues[k] = static_cast<std::int32_t>(std::floor(hRe[static_cast<std::size_t>(k)] / largest * kTapScale + 0.5));
        imValues[k] = static_cast<std::int32_t>(std::floor(hIm[static_cast<std::size_t>(k)] / largest * kTapScale + 0.5));
    }
    return true;
}

}  // namespace rfeq

// Encodes sign, position of the highest set bit, and the bits below it. For 511 the highest bit is
// 8 and the mantissa 0x3fc, which gives 0x23fc; -511 gives 0xa3fc.
uint32_t fxp_to_VML(int32_t* value)
{
    const int32_t v = *value;
    // Zero needs a code of its own, since the formula below yields 0x0000 for the value 1.
    if (v == 0)
        return 0x4000;
    // Bit 15 tells the sign only of values that fit in 16 bits; the tap integers, at most 511 in
    // magnitude, do.
    const uint32_t sign = static_cast<uint32_t>(v) & 0x8000u;
    // Unsigned arithmetic: the magnitude of any 32-bit value is formed without overflow.
    const uint32_t magnitude = sign ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v);
    uint32_t exponent = 0;
    for (uint32_t bit = 14; bit >= 1; --bit) {
        if (magnitude & (1u << bit)) {
            exponent = bit;
            break;
        }
    }
    // The shifts bring the leading one to bit 10, where the mask drops it: the exponent already
    // implies it. Above exponent 10 the lowest bits of the magnitude are cut off, not rounded.
    const uint32_t mantissa = ((magnitude << (16 - exponent)) >> 6) & 0x3ffu;
    return (exponent << 10) | mantissa | sign;
}

void LS_algorithm(uint16_t* reCodes, uint16_t* imCodes, const double* gainDb, const double* phaseRad,
                  const double* freqHz, int32_t tapCount, int32_t toneCount, double tapRateHz, int32_t* reValues,
                  int32_t* imValues)
{
    // Must come before the vectors are sized, as a negative count would turn into a huge unsigned
    // one.
    if (tapCount < 1)
        return;
    std::vector<int32_t> re(static_cast<std::size_t>(tapCount), 0);
    std::vector<int32_t> im(static_cast<std::size_t>(tapCount), 0);
    // The result is not needed: on failure the buffers keep their initial zeros, which are then
    // encoded like any solution.
    rfeq::SolveTaps(gainDb, phaseRad, freqHz, tapCount, toneCount, tapRateHz, re.data(), im.data());
    for (int32_t k = 0; k < tapCount; ++k) {
        reValues[k] = re[static_cast<std::size_t>(k)];
        imValues[k] = im[static_cast<std::size_t>(k)];
        reCodes[k] = static_cast<uint16_t>(fxp_to_VML(&reValues[k]));
        imCodes[k] = static_cast<uint16_t>(fxp_to_VML(&imValues[k]));
    }
}

// Turns the capture into tone levels in dB, takes out the analog filter and the mean level, splits
// the tones between the carriers and solves one tap set per phase hypothesis and carrier. The
// samples are modified only once all parameter checks have passed, but a later failure leaves them
// modified.
int32_t GenRFEQ(double* iData, double* qData, uint32_t sampleCount, const double* toneFreqHz,
                const double* analogFilterDb, uint32_t toneCount, double sampleRateHz, uint32_t tapCount, int32_t mode,
                uint16_t* cc0Re, uint16_t* cc0Im, uint16_t* cc1Re, uint16_t* cc1Im, uint32_t cc0Length,
                uint32_t cc1Length)
{
    rfeq::RfeqLine("checking input parameters...");
    if (!iData || !qData)
        return rfeq::RfeqFail(RFEQ_NO_IQ_DATA, "Could not read input IQ data!");
    if (!cc0Re || !cc0Im || !cc1Re || !cc1Im)
        return rfeq::RfeqFail(RFEQ_NO_OUTPUT, "No memory is allocated for output data!");
    // Formed in 64 bits because 11 times a large tap count can exceed 32 bits and would wrap to a
    // small number that passes the length check. For 7 taps it is 77.
    const uint64_t needed = uint64_t{rfeq::kHypothesisCount} * tapCount;
    if (cc0Length < needed || cc1Length < needed)
        return rfeq::RfeqFail(RFEQ_OUTPUT_TOO_SHORT, "Not enough memory is allocated for output data!");
    if (sampleCount == 0)
        return rfeq::RfeqFail(RFEQ_NO_IQ_SAMPLES, "IQ data length should be an integer greater than 0!");
    if (!toneFreqHz || !analogFilterDb)
        return rfeq::RfeqFail(RFEQ_NO_TONE_DATA, "Could not read tone frequency or analog filter response!");
    if (toneCount == 0)
        return rfeq::RfeqFail(RFEQ_NO_TONES, "Tone number should be an integer greater than 0!");
    if (tapCount == 0)
        return rfeq::RfeqFail(RFEQ_NO_TAPS, "RFEQ tap number should be an integer greater than 0!");
    // Written as a negation so that a NaN rate is refused too.
    if (!(sampleRateHz > 0))
        return rfeq::RfeqFail(RFEQ_BAD_SAMPLING_RATE, "IQ data sampling rate should be an integer greater than 0!");
    if (mode != 0 && mode != 1)
        return rfeq::RfeqFail(RFEQ_BAD_MODE, "Illegal RFEQ mode!");
    // An odd last tone belongs to neither carrier.
    const uint32_t perCarrier = toneCount / 2;
    // A single tone gives 0 per carrier and fails here, as tapCount is at least 1 by now. The
    // upper limit keeps the index into the phase table within its 10 columns and, with the lower
    // one, holds the taps to the 10 that the matrix inverse accepts.
    if (perCarrier < tapCount || perCarrier > rfeq::kPhasesPerCarrier)
        return rfeq::RfeqFail(RFEQ_TONES_PER_CARRIER,
                    "Tone number per carrier should not be less than RFEQ tap number or greater than 10!");

    rfeq::RfeqLine(mode == 0 ? "RFEQ compensate FE gain and phase" : "RFEQ compensate FE phase only");
    rfeq::RfeqLine("checking input IQ data...");
    for (uint32_t n = 0; n < sampleCount; ++n) {
        // Both parts are zeroed and the sample stays in place, so the ones after it keep their
        // position in time.
        if (std::fabs(iData[n]) > rfeq::kSampleLimit || std::fabs(qData[n]) > rfeq::kSampleLimit) {
            iData[n] = 0.0;
            qData[n] = 0.0;
        }
    }

    rfeq::RfeqLine("calculating test tone power...");
    std::vector<double> response(toneCount);
    for (uint32_t j = 0; j < toneCount; ++j) {
        const double power = rfeq::TonePower(iData, qData, sampleCount, toneFreqHz[j], sampleRateHz);
        // The logarithm of zero would be minus infinity and would spoil the mean of all tones.
        if (power == 0.0)
            return rfeq::RfeqFail(RFEQ_ZERO_TONE_POWER, "Tone power should not be 0!");
        response[j] = 10.0 * std::log10(power);
    }

    rfeq::RfeqLine("calculating FE response...");
    double mean = 0.0;
    for (uint32_t j = 0; j < toneCount; ++j) {
        response[j] -= analogFilterDb[j];
        mean += response[j];
    }
    // An odd last tone still counts in this mean; in mode 0 the carrier's own mean, subtracted
    // later, cancels that offset.
    mean /= toneCount;
    for (double& value : response)
        value -= mean;

    const int m = static_cast<int>(perCarrier);
    const int n = static_cast<int>(tapCount);
    std::vector<double> gain[2];
    std::vector<double> freq[2];
    for (int cc = 0; cc < 2; ++cc) {
        gain[cc].assign(response.begin() + cc * m, response.begin() + (cc + 1) * m);
        freq[cc].resize(perCarrier);
        double carrierMean = 0.0;
        for (int j = 0; j < m; ++j) {
            // Moves the frequencies to be relative to the carrier's centre: -2.5 MHz becomes 0 for
            // CC0, and +2.5 MHz becomes 0 for CC1.
            freq[cc][j] = toneFreqHz[cc * m + j] + (cc == 0 ? rfeq::kCarrierOffsetHz : -rfeq::kCarrierOffsetHz);
            carrierMean += gain[cc][j];
        }
        carrierMean /= m;
        // Mode 0 keeps only the shape within the carrier: gains of 1 and 3 dB become -1 and 1. In
        // mode 1 a gain of 0 dB makes every desired magnitude 1, leaving the phase alone to shape
        // the taps.
        for (double& value : gain[cc])
            value = mode == 0 ? value - carrierMean : 0.0;
    }

    // Every set is solved before anything is written to the outputs.
    const std::size_t length = static_cast<std::size_t>(needed);
    std::vector<int32_t> re[2] = {std::vector<int32_t>(length), std::vector<int32_t>(length)};
    std::vector<int32_t> im[2] = {std::vector<int32_t>(length), std::vector<int32_t>(length)};
    for (int h = 0; h < rfeq::kHypothesisCount; ++h) {
        for (int cc = 0; cc < 2; ++cc) {
            std::printf("RFEQ tuning for CC%d with phase hypothesis %d\n", cc, h);
            // With 7 taps, hypothesis 2 fills elements 14 to 20.
            const std::size_t at = static_cast<std::size_t>(h) * tapCount;
            // With m tones, the first m phases of the hypothesis' row are used.
            if (!rfeq::SolveTaps(gain[cc].data(), rfeq::kPhaseHypotheses[h], freq[cc].data(), n, m, rfeq::kTapRateHz,
                           re[cc].data() + at, im[cc].data() + at))
                return rfeq::RfeqFail(RFEQ_UNSOLVABLE, "RFEQ taps could not be solved from the tone frequencies!");
        }
    }
    uint16_t* outRe[2] = {cc0Re, cc1Re};
    uint16_t* outIm[2] = {cc0Im, cc1Im};
    for (int cc = 0; cc < 2; ++cc) {
        // Elements beyond the needed length are left as the caller had them.
        for (std::size_t k = 0; k < length; ++k) {
            outRe[cc][k] = static_cast<uint16_t>(fxp_to_VML(&re[cc][k]));
            outIm[cc][k] = static_cast<uint16_t>(fxp_to_VML(&im[cc][k]));
        }
    }
    rfeq::RfeqLine("RFEQ tuning done!");
    return RFEQ_OK;
}
