/*
 * Tests tap generation from synthetic captures whose tone levels are known. SCapture builds the
 * signal, SCall holds a complete valid argument list that a test then alters, and Run calls
 * GenRFEQ while collecting its status, output and messages. Correct taps are judged against an
 * independent least-squares solve in Eigen, and refused calls by status, message and untouched
 * outputs. Further tests cover the tone power, the least-squares export and the symbols of the
 * shared library. SCall holds raw pointers into its own vectors, so replacing its capture requires
 * setting them again.
 */
#include <Eigen/QR>

#include <cmath>
#include <dlfcn.h>
#include <functional>
#include <random>
#include <gtest/gtest.h>

#include "RadioEqTaps/RadioEqTaps.h"
#include "RadioEqTaps/RfeqInternal.h"
#include "testsupport/QuilTestPaths.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// 3072 samples at 15.36 MHz: every frequency of a 5 kHz grid is orthogonal to the others over
// the capture, so a tone's power is exactly its amplitude squared.
constexpr double kRate = 15.36e6;
// The grid step is 15.36e6 / 3072 = 5000 Hz. The power window tested below reaches from 200 kHz
// under a tone to 195 kHz over it in the same step, so it meets its own tone at one point and
// leaves out neighbours 500 kHz away.
constexpr std::size_t kLength = 3072;
// Cannot be a code that the generator writes: its exponent bits read 15, while taps scaled to at
// most 511 need no exponent above 8 and zero is 0x4000.
constexpr uint16_t kUntouched = 0xBEEF;

// A multi-tone capture with known front-end gains: CC0's tones 2.5 MHz below the I/Q centre,
// CC1's 2.5 MHz above, each carrier's offsets -2.25 to +2.25 MHz in steps of 0.5 MHz.
struct SCapture {
    std::vector<double> i;
    std::vector<double> q;
    std::vector<double> tones;
    // Only handed to the library, never applied to the samples, so a test has to subtract it from
    // levelDb to get the front-end gain.
    std::vector<double> filterDb;
    std::vector<double> levelDb;  // 20 log10 of each tone's amplitude
    int perCarrier = 0;

    // An extraToneHz of 0 means no extra tone. The extra one is appended last, so for a given seed
    // the carrier tones get the same gains, phases and filter values with or without it.
    explicit SCapture(int tonesPerCarrier, unsigned seed = 1, double extraToneHz = 0)
        : i(kLength), q(kLength), perCarrier(tonesPerCarrier)
    {
        std::mt19937 rng(seed);
        std::uniform_real_distribution<double> gain(-2.0, 2.0);
        std::uniform_real_distribution<double> phase(-kPi, kPi);
        std::uniform_real_distribution<double> filter(-1.0, 1.0);
        for (int cc = 0; cc < 2; ++cc) {
            // The list holds CC0's tones first and CC1's after them; other tests index it as cc *
            // 10 + k.
            for (int k = 0; k < tonesPerCarrier; ++k)
                tones.push_back(-2.25e6 + 0.5e6 * k + (cc == 0 ? -2.5e6 : 2.5e6));
        }
        if (extraToneHz != 0)
            tones.push_back(extraToneHz);
        for (double tone : tones) {
            const double g = gain(rng);
            const double p = phase(rng);
            // At most 2 dB above 300 is about 378, so even 21 tones peaking together stay near
            // 7931, under the 8192 at which samples would be zeroed.
            const double amplitude = 300.0 * std::pow(10.0, g / 20.0);
            levelDb.push_back(20.0 * std::log10(amplitude));
            filterDb.push_back(filter(rng));
            for (std::size_t n = 0; n < kLength; ++n) {
                // The random phase p should not affect the taps, since the library measures tone
                // power and takes the phases from its hypotheses.
                const double angle = 2.0 * kPi * tone * static_cast<double>(n) / kRate + p;
                i[n] += amplitude * std::cos(angle);
                q[n] += amplitude * std::sin(angle);
            }
        }
    }
};

// The four code arrays, filled with the marker beforehand so that a single written element can be
// noticed.
struct SOutputs {
    explicit SOutputs(std::size_t length) : re0(length, kUntouched), im0(length, kUntouched), re1(length, kUntouched), im1(length, kUntouched) {}
    bool Untouched() const
    {
        for (const auto* v : {&re0, &im0, &re1, &im1}) {
            for (uint16_t code : *v) {
                if (code != kUntouched)
                    return false;
            }
        }
        return true;
    }
    std::vector<uint16_t> re0, im0, re1, im1;
};

// Every argument of GenRFEQ, valid until a case changes one.
struct SCall {
    // Must stay ahead of the pointers: members are initialised in the order they are declared, and
    // the pointers are taken from this capture. A copied SCall would still point into the
    // original.
    SCapture capture{10};
    double* i = capture.i.data();
    double* q = capture.q.data();
    uint32_t samples = kLength;
    const double* tones = capture.tones.data();
    const double* filter = capture.filterDb.data();
    uint32_t toneCount = 20;
    double rate = kRate;
    uint32_t taps = 7;
    int32_t mode = 0;
    // Room for 11 sets of 10 taps, the largest count used in a successful run. The lengths given
    // to the library are set apart from it, 11 * 7 = 77 by default.
    SOutputs out{110};
    uint16_t* re0 = out.re0.data();
    uint16_t* im0 = out.im0.data();
    uint16_t* re1 = out.re1.data();
    uint16_t* im1 = out.im1.data();
    uint32_t length0 = 77;
    uint32_t length1 = 77;

    // Keeps the two lengths in step with the tap count; changing taps alone would leave the
    // library with the wrong output size.
    void SetTaps(uint32_t count)
    {
        taps = count;
        length0 = length1 = 11 * count;
    }
    int32_t Run()
    {
        // Both streams are captured around the call alone and released before returning, so each
        // run replaces the texts of the one before and a test must not hold a capture of its own
        // across Run.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int32_t status = GenRFEQ(i, q, samples, tones, filter, toneCount, rate, taps, mode, re0, im0, re1, im1,
                                       length0, length1);
        m_stdout = testing::internal::GetCapturedStdout();
        m_stderr = testing::internal::GetCapturedStderr();
        return status;
    }
    std::string m_stdout;
    std::string m_stderr;
};

int Decode(uint16_t code)
{
    // Zero has to be caught first: its exponent bits read 16, and the formula below would give
    // 65536.
    if (code == 0x4000)
        return 0;
    const int exponent = (code >> 10) & 0x1f;
    // For 0x23FC the exponent is 8 and the fraction 1020 / 1024, so the value is 1.99609375 * 256
    // = 511.
    const double value = std::ldexp(1.0 + (code & 0x3ff) / 1024.0, exponent);
    return static_cast<int>((code & 0x8000) ? -value : value);
}

// A single departure from a valid call, with the status and the stderr text it must lead to.
struct SStatusCase {
    const char* what;
    std::function<void(SCall&)> change;
    int32_t status;
    const char* message;
};

TEST(RfeqGenerate, EachCheckHasItsStatusAndMessageAndWritesNothing)
{
    // Seven taps need 77 elements, so 76 is one short. The per-carrier count is half the tone
    // count rounded down: 12 tones give 6, below 7 taps; 22 give 11, above the limit of 10; a
    // single tone gives 0. The 22-tone case resizes the vectors, which may move their storage, so
    // it takes the pointers anew.
    const std::vector<SStatusCase> cases = {
        {"I missing", [](SCall& c) { c.i = nullptr; }, 1, "Could not read input IQ data!"},
        {"Q missing", [](SCall& c) { c.q = nullptr; }, 1, "Could not read input IQ data!"},
        {"CC0 real codes missing", [](SCall& c) { c.re0 = nullptr; }, 2, "No memory is allocated for output data!"},
        {"CC1 imaginary codes missing", [](SCall& c) { c.im1 = nullptr; }, 2, "No memory is allocated for output data!"},
        {"CC0 one element short", [](SCall& c) { c.length0 = 76; }, 3, "Not enough memory is allocated for output data!"},
        {"CC1 one element short", [](SCall& c) { c.length1 = 76; }, 3, "Not enough memory is allocated for output data!"},
        {"no samples", [](SCall& c) { c.samples = 0; }, 4, "IQ data length should be an integer greater than 0!"},
        {"tones missing", [](SCall& c) { c.tones = nullptr; }, 5, "Could not read tone frequency or analog filter response!"},
        {"filter missing", [](SCall& c) { c.filter = nullptr; }, 5, "Could not read tone frequency or analog filter response!"},
        {"no tones", [](SCall& c) { c.toneCount = 0; }, 6, "Tone number should be an integer greater than 0!"},
        {"no taps", [](SCall& c) { c.taps = 0; }, 7, "RFEQ tap number should be an integer greater than 0!"},
        {"rate 0", [](SCall& c) { c.rate = 0; }, 8, "IQ data sampling rate should be an integer greater than 0!"},
        {"rate not a number", [](SCall& c) { c.rate = std::nan(""); }, 8, "IQ data sampling rate should be an integer greater than 0!"},
        {"mode 2", [](SCall& c) { c.mode = 2; }, 9, "Illegal RFEQ mode!"},
        {"mode -1", [](SCall& c) { c.mode = -1; }, 9, "Illegal RFEQ mode!"},
        {"silent capture", [](SCall& c) { std::fill(c.capture.i.begin(), c.capture.i.end(), 0.0); std::fill(c.capture.q.begin(), c.capture.q.end(), 0.0); },
         10, "Tone power should not be 0!"},
        {"fewer tones per carrier than taps", [](SCall& c) { c.toneCount = 12; }, 11,
         "Tone number per carrier should not be less than RFEQ tap number or greater than 10!"},
        {"more than 10 tones per carrier", [](SCall& c) { c.capture.tones.resize(22, 1e6); c.capture.filterDb.resize(22); c.tones = c.capture.tones.data(); c.filter = c.capture.filterDb.data(); c.toneCount = 22; },
         11, "Tone number per carrier should not be less than RFEQ tap number or greater than 10!"},
        {"one tone", [](SCall& c) { c.toneCount = 1; c.taps = 1; }, 11,
         "Tone number per carrier should not be less than RFEQ tap number or greater than 10!"},
        // CC0's tones all at the carrier's centre, where the capture has a tone too: every row of
        // the tone matrix is the same.
        {"tones that cannot determine the taps",
         [](SCall& c) {
             // The offset from the carrier is then 0 for CC0's ten tones, so each row is made of
             // ones and the rank is 1, too little for seven taps.
             std::fill_n(c.capture.tones.begin(), 10, -2.5e6);
             // The capture has no tone at this frequency by itself. Without the added one the
             // zero-power check could answer before the solve is reached.
             for (std::size_t n = 0; n < kLength; ++n) {
                 const double angle = -2.0 * kPi * 2.5e6 * static_cast<double>(n) / kRate;
                 c.capture.i[n] += 100 * std::cos(angle);
                 c.capture.q[n] += 100 * std::sin(angle);
             }
         },
         12, "Matrix is singular, no inverse!\nRFEQ taps could not be solved from the tone frequencies!"},
    };
    for (const SStatusCase& c : cases) {
        // A new call for each case, so one change cannot leak into the next.
        SCall call;
        c.change(call);
        EXPECT_EQ(call.Run(), c.status) << c.what;
        // The text is compared whole, so a second message would fail the case. The singular case
        // expects two lines, one about the matrix and one about the taps.
        EXPECT_EQ(call.m_stderr, std::string(c.message) + "\n") << c.what;
        EXPECT_EQ(call.m_stdout.rfind("checking input parameters...\n", 0), 0u) << c.what;
        EXPECT_TRUE(call.out.Untouched()) << c.what;
    }
}

TEST(RfeqGenerate, ExactlyElevenSetsOfTapsFitAndTheRunSaysWhatItDoes)
{
    // The default lengths are exactly 11 * 7 = 77 for each carrier, the smallest the library
    // accepts.
    SCall call;
    ASSERT_EQ(call.Run(), RFEQ_OK) << call.m_stderr;
    EXPECT_EQ(call.m_stderr, "");
    std::string expected = "checking input parameters...\nRFEQ compensate FE gain and phase\nchecking input IQ data...\n"
                           "calculating test tone power...\ncalculating FE response...\n";
    // Both carriers are solved for one hypothesis before the next begins, which gives 22 progress
    // lines.
    for (int h = 0; h <= 10; ++h) {
        expected += "RFEQ tuning for CC0 with phase hypothesis " + std::to_string(h) + "\n";
        expected += "RFEQ tuning for CC1 with phase hypothesis " + std::to_string(h) + "\n";
    }
    expected += "RFEQ tuning done!\n";
    EXPECT_EQ(call.m_stdout, expected);
    EXPECT_FALSE(call.out.Untouched());

    call.mode = 1;
    ASSERT_EQ(call.Run(), RFEQ_OK);
    EXPECT_NE(call.m_stdout.find("\nRFEQ compensate FE phase only\n"), std::string::npos);
}

TEST(RfeqGenerate, SamplesAboveTheLimitAreZeroedInPlace)
{
    SCall call;
    call.capture.i[5] = 8193;
    call.capture.q[7] = -8193;
    call.capture.i[9] = 8192;
    call.capture.q[11] = -8192;
    const double q5 = call.capture.q[5];
    ASSERT_NE(q5, 0.0);
    ASSERT_EQ(call.Run(), RFEQ_OK);
    EXPECT_EQ(call.capture.i[5], 0.0);
    EXPECT_EQ(call.capture.q[5], 0.0);
    EXPECT_EQ(call.capture.i[7], 0.0);
    EXPECT_EQ(call.capture.q[7], 0.0);
    EXPECT_EQ(call.capture.i[9], 8192);
    EXPECT_EQ(call.capture.q[11], -8192);
    EXPECT_NE(call.capture.q[9], 0.0);
}

TEST(RfeqGenerate, ZeroPhasesInPhaseOnlyModeGiveOneCentreTap)
{
    // An odd and an even count: (7 - 1) / 2 and (8 - 1) / 2 are both 3 in integer division, so the
    // centre tap has the same index.
    for (uint32_t taps : {7u, 8u}) {
        SCall call;
        call.SetTaps(taps);
        call.mode = 1;
        ASSERT_EQ(call.Run(), RFEQ_OK);
        for (uint32_t k = 0; k < taps; ++k) {
            // Sets of taps follow one another by hypothesis, so hypothesis 5 starts at 5 * taps;
            // its phases are the zero ones.
            const std::size_t at = 5 * taps + k;
            const uint16_t real = k == 3 ? 0x23FC : 0x4000;
            EXPECT_EQ(call.out.re0[at], real) << taps << " taps, tap " << k;
            EXPECT_EQ(call.out.re1[at], real) << taps << " taps, tap " << k;
            EXPECT_EQ(call.out.im0[at], 0x4000) << taps << " taps, tap " << k;
            EXPECT_EQ(call.out.im1[at], 0x4000) << taps << " taps, tap " << k;
        }
    }
}

TEST(RfeqGenerate, AnOddLastToneBelongsToNeitherCarrier)
{
    // The 21st tone is in the capture; it must have power, but it changes no tap.
    SCall twenty;
    // Both calls get the same seed and the same extra tone, so their samples match and only the
    // tone count differs.
    twenty.capture = SCapture(10, 5, 6.5e6);
    SCall twentyOne;
    twentyOne.capture = SCapture(10, 5, 6.5e6);
    for (SCall* call : {&twenty, &twentyOne}) {
        // The assignment replaced the vectors that the pointers were taken from, so they must be
        // read again before the run.
        call->i = call->capture.i.data();
        call->q = call->capture.q.data();
        call->tones = call->capture.tones.data();
        call->filter = call->capture.filterDb.data();
    }
    // Half of 21, rounded down, is still 10 tones per carrier, and the last one is left over.
    twentyOne.toneCount = 21;
    ASSERT_EQ(twenty.Run(), RFEQ_OK);
    ASSERT_EQ(twentyOne.Run(), RFEQ_OK);
    EXPECT_EQ(twenty.out.re0, twentyOne.out.re0);
    EXPECT_EQ(twenty.out.im0, twentyOne.out.im0);
    EXPECT_EQ(twenty.out.re1, twentyOne.out.re1);
    EXPECT_EQ(twenty.out.im1, twentyOne.out.im1);
}

// The least-squares taps of the known gains, solved by Eigen and scaled as the library scales.
void EigenTaps(const std::vector<double>& gainDb, const double* phase, const std::vector<double>& freq, int taps,
               std::vector<int>& re, std::vector<int>& im)
{
    const int m = static_cast<int>(gainDb.size());
    Eigen::MatrixXcd a(m, taps);
    Eigen::VectorXcd d(m);
    for (int i = 0; i < m; ++i) {
        // The tones are offsets from the carrier's centre, and the taps run at 7.68 MHz, half the
        // capture's rate.
        const double w = 2.0 * kPi * freq[static_cast<std::size_t>(i)] / 7.68e6;
        for (int k = 0; k < taps; ++k)
            a(i, k) = std::polar(1.0, -w * (k - (taps - 1) / 2));
        // The wanted response is the inverse of the front end's: the gain in dB and the phase both
        // change sign. Delays count from the centre tap, so a flat response lands there.
        d(i) = std::polar(std::pow(10.0, -gainDb[static_cast<std::size_t>(i)] / 20.0), -phase[i]);
    }
    const Eigen::VectorXcd h = a.colPivHouseholderQr().solve(d);
    // Scaling by the largest magnitude brings that tap to 511. If it is 2, a real tap of -0.5
    // becomes -127.75 and floor(-127.25) gives -128. Dividing by u also cancels any gain common to
    // the tones.
    const double u = h.cwiseAbs().maxCoeff();
    re.clear();
    im.clear();
    for (int k = 0; k < taps; ++k) {
        re.push_back(static_cast<int>(std::floor(h(k).real() / u * 511 + 0.5)));
        im.push_back(static_cast<int>(std::floor(h(k).imag() / u * 511 + 0.5)));
    }
}

TEST(RfeqGenerate, TapsAreWithinOneStepOfAnEigenLeastSquaresSolve)
{
    for (uint32_t taps : {5u, 8u, 10u}) {
        SCall call;
        // The seed depends on the tap count, so each count is tried on different gains and phases.
        call.capture = SCapture(10, 100 + taps);
        call.i = call.capture.i.data();
        call.q = call.capture.q.data();
        call.tones = call.capture.tones.data();
        call.filter = call.capture.filterDb.data();
        call.SetTaps(taps);
        ASSERT_EQ(call.Run(), RFEQ_OK) << call.m_stderr;
        for (int cc = 0; cc < 2; ++cc) {
            // The gains the capture was made with, less the filter, each carrier about its mean.
            std::vector<double> gain(10);
            std::vector<double> freq(10);
            double mean = 0;
            for (int k = 0; k < 10; ++k) {
                gain[k] = call.capture.levelDb[cc * 10 + k] - call.capture.filterDb[cc * 10 + k];
                // Moves the tone to its offset from the carrier: CC0's first tone, -4.75 MHz,
                // becomes -2.25 MHz.
                freq[k] = call.capture.tones[cc * 10 + k] + (cc == 0 ? 2.5e6 : -2.5e6);
                mean += gain[k] / 10;
            }
            // Removing the mean multiplies the wanted responses by one common factor, which the
            // scaling to 511 takes out again.
            for (double& g : gain)
                g -= mean;
            const std::vector<uint16_t>& re = cc == 0 ? call.out.re0 : call.out.re1;
            const std::vector<uint16_t>& im = cc == 0 ? call.out.im0 : call.out.im1;
            for (int h = 0; h <= 10; ++h) {
                std::vector<int> wantRe, wantIm;
                EigenTaps(gain, rfeq::kPhaseHypotheses[h], freq, static_cast<int>(taps), wantRe, wantIm);
                for (uint32_t k = 0; k < taps; ++k) {
                    // One step of slack, because the library works from measured powers and a
                    // value close to a half may round the other way.
                    EXPECT_NEAR(Decode(re[h * taps + k]), wantRe[k], 1) << "CC" << cc << " h" << h << " tap " << k;
                    EXPECT_NEAR(Decode(im[h * taps + k]), wantIm[k], 1) << "CC" << cc << " h" << h << " tap " << k;
                }
            }
        }
    }
}

TEST(RfeqGenerate, LeastSquaresExportMatchesEigen)
{
    // The gains add up to 0 dB, so they are already centred on their mean. Here they go straight
    // to the solver, with no capture or power measurement before it.
    const double gain[] = {0.5, -0.2, 0.1, -0.4, 0.3, 0.0, -0.1, 0.2, -0.3, -0.1};
    std::vector<double> freq;
    for (int k = 0; k < 10; ++k)
        freq.push_back(-2.25e6 + 0.5e6 * k);
    uint16_t reCodes[6], imCodes[6];
    int32_t re[6], im[6];
    LS_algorithm(reCodes, imCodes, gain, rfeq::kPhaseHypotheses[2], freq.data(), 6, 10, 7.68e6, re, im);
    std::vector<int> wantRe, wantIm;
    EigenTaps(std::vector<double>(gain, gain + 10), rfeq::kPhaseHypotheses[2], freq, 6, wantRe, wantIm);
    for (int k = 0; k < 6; ++k) {
        EXPECT_NEAR(re[k], wantRe[k], 1) << k;
        EXPECT_NEAR(im[k], wantIm[k], 1) << k;
        // The codes must be those of the integers returned beside them, which ties the two forms
        // of output together without a tolerance.
        EXPECT_EQ(reCodes[k], fxp_to_VML(&re[k]));
        EXPECT_EQ(imCodes[k], fxp_to_VML(&im[k]));
    }
}

TEST(RfeqGenerate, TonePowerMatchesAnEigenDft)
{
    std::mt19937 rng(9);
    std::uniform_real_distribution<double> sample(-4000, 4000);
    // 1500 samples span two blocks of 512 and a last one of 476, so the fresh phasors at each
    // block start and the shorter tail are both exercised.
    Eigen::ArrayXd i(1500), q(1500);
    for (Eigen::Index n = 0; n < i.size(); ++n) {
        i(n) = sample(rng);
        q(n) = sample(rng);
    }
    const Eigen::ArrayXd n = Eigen::ArrayXd::LinSpaced(i.size(), 0, static_cast<double>(i.size() - 1));
    for (double tone : {1234567.8, -3.3e6, 0.0}) {
        double expected = 0;
        for (int p = 0; p < 80; ++p) {
            // Evaluates the angle directly for each sample, without the stepping from sample to
            // sample that TonePower uses, so accumulated rounding there would show as a
            // difference.
            const Eigen::ArrayXd angle = -2 * kPi * (tone - 200000 + 5000.0 * p) * n / 7.68e6;
            const double re = (i * angle.cos() - q * angle.sin()).sum() / i.size();
            const double im = (i * angle.sin() + q * angle.cos()).sum() / i.size();
            expected += re * re + im * im;
        }
        // The tolerance is relative to the power, and the tones include a negative frequency and
        // zero.
        EXPECT_NEAR(rfeq::TonePower(i.data(), q.data(), static_cast<std::size_t>(i.size()), tone, 7.68e6), expected,
                    1e-9 * expected)
            << tone;
    }
}

TEST(RfeqLibrary, ExportsEveryRoutineByItsName)
{
    const std::string path = std::string(quiltest::BinDir()) + "/../lib/libRadioEqTaps.so";
    // RTLD_NOW resolves the library's undefined functions at load, so a missing one fails here
    // rather than at a later call.
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : {"GenRFEQ", "LS_algorithm", "Matrix_Add", "Matrix_Mult", "CpxMatrix_Mult",
                             "CpxMatrix_Mult_Vec", "CpxMatrix_Mult_CpxVec", "Matrix_Trans", "getA", "getAStart",
                             "CpxMatrixInv", "fxp_to_VML"})
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    // Only those: the steps below them stay inside.
    EXPECT_EQ(dlsym(library, "_ZN4rfeq9TonePowerEPKdS1_mdd"), nullptr);
    using ToCode = uint32_t (*)(int32_t*);
    int32_t value = 511;
    EXPECT_EQ(reinterpret_cast<ToCode>(dlsym(library, "fxp_to_VML"))(&value), 0x23FCu);
    // Comes last, as the function pointer obtained above must not be used once the library is
    // closed.
    dlclose(library);
}

}  // namespace
