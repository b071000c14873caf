/* RadioEqTaps: transmit RF equaliser taps for two component carriers, computed from captured
 * multi-tone I/Q samples, and the matrix routines the least-squares solve is built from.
 * Plain C exports for an outside calibration host. Matrices are arrays of row pointers to
 * 64-bit reals; a complex matrix is a pair of them (real part, imaginary part). The caller
 * allocates everything a routine writes. */
#ifndef RADIOEQTAPS_RADIOEQTAPS_H
#define RADIOEQTAPS_RADIOEQTAPS_H

#include <stdint.h>

#ifdef __cplusplus
#define RADIOEQ_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define RADIOEQ_EXPORT __attribute__((visibility("default")))
#endif

/* Results of GenRFEQ. */
enum {
    RFEQ_OK = 0,
    RFEQ_NO_IQ_DATA = 1,
    RFEQ_NO_OUTPUT = 2,
    RFEQ_OUTPUT_TOO_SHORT = 3,
    RFEQ_NO_IQ_SAMPLES = 4,
    RFEQ_NO_TONE_DATA = 5,
    RFEQ_NO_TONES = 6,
    RFEQ_NO_TAPS = 7,
    RFEQ_BAD_SAMPLING_RATE = 8,
    RFEQ_BAD_MODE = 9,
    RFEQ_ZERO_TONE_POWER = 10,
    /* Outside the computation's domain: per carrier, at least as many tones as taps and at
     * most 10 (the phase hypotheses hold 10 phases). */
    RFEQ_TONES_PER_CARRIER = 11,
    /* The tone frequencies do not determine the taps (the normal matrix is singular). */
    RFEQ_UNSOLVABLE = 12
};

/* Mode: 0 compensates the front end's gain and phase, 1 its phase only. Tap codes of phase
 * hypothesis h (0 to 10) and tap k stand at element h * tapCount + k of each carrier's arrays;
 * tones 0 to toneCount / 2 - 1 belong to CC0, the next toneCount / 2 to CC1. Samples whose I or
 * Q exceeds 8192 in magnitude are zeroed in place. Progress goes to stdout, errors to stderr. */
RADIOEQ_EXPORT int32_t GenRFEQ(double* iData, double* qData, uint32_t sampleCount, const double* toneFreqHz,
                               const double* analogFilterDb, uint32_t toneCount, double sampleRateHz,
                               uint32_t tapCount, int32_t mode, uint16_t* cc0Re, uint16_t* cc0Im, uint16_t* cc1Re,
                               uint16_t* cc1Im, uint32_t cc0Length, uint32_t cc1Length);

/* One least-squares tap solution for toneCount tones: gains in dB, phases in radians and
 * frequencies in Hz per tone; outputs tapCount codes and integers per part, the largest tap
 * scaled to 511. When the taps cannot be solved, every output is zero (codes 0x4000). */
RADIOEQ_EXPORT void LS_algorithm(uint16_t* reCodes, uint16_t* imCodes, const double* gainDb, const double* phaseRad,
                                 const double* freqHz, int32_t tapCount, int32_t toneCount, double tapRateHz,
                                 int32_t* reValues, int32_t* imValues);

/* C = A + B (n x n); C may be A or B. */
RADIOEQ_EXPORT void Matrix_Add(double** a, double** b, double** c, int32_t n);
/* C (rows x cols) = A (rows x inner) * B (inner x cols). */
RADIOEQ_EXPORT void Matrix_Mult(double** a, double** b, double** c, int32_t rows, int32_t inner, int32_t cols);
/* Complex C = A * B. */
RADIOEQ_EXPORT void CpxMatrix_Mult(double** aRe, double** aIm, double** bRe, double** bIm, double** cRe, double** cIm,
                                   int32_t rows, int32_t inner, int32_t cols);
/* Complex matrix (rows x cols) times real vector. */
RADIOEQ_EXPORT void CpxMatrix_Mult_Vec(double** aRe, double** aIm, double* v, double* outRe, double* outIm, int32_t rows,
                                       int32_t cols);
/* Complex matrix (rows x cols) times complex vector. */
RADIOEQ_EXPORT void CpxMatrix_Mult_CpxVec(double** aRe, double** aIm, double* vRe, double* vIm, double* outRe,
                                          double* outIm, int32_t rows, int32_t cols);
/* B (cols x rows) = conjugate transpose of A (rows x cols). */
RADIOEQ_EXPORT void Matrix_Trans(double** aRe, double** aIm, double** bRe, double** bIm, int32_t rows, int32_t cols);
/* Determinant of the n x n matrix by cofactor expansion along the first row; A is not changed.
 * Sizes outside 1 to 10 are refused (message on stderr, result NaN). */
RADIOEQ_EXPORT double getA(double** a, int32_t n);
/* B = inverse of A (n x n) from its cofactors. A size outside 1 to 10 or a zero determinant is
 * refused with a message on stderr, and B is left as it was. */
RADIOEQ_EXPORT void getAStart(double** a, int32_t n, double** b);
/* Replaces the complex n x n matrix by its inverse; refused like getAStart, leaving it as it was. */
RADIOEQ_EXPORT void CpxMatrixInv(double** aRe, double** aIm, int32_t n);
/* The 16-bit tap code of an integer: bit 15 sign, bits 14 to 10 exponent, bits 9 to 0
 * mantissa; 0x4000 stands for zero. */
RADIOEQ_EXPORT uint32_t fxp_to_VML(int32_t* value);

#endif
