#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/ZvbCapturePacking.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <functional>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTurn = 6.283185307179586;

// A capture of a complex tone at bin `bin` of an n-point spectrum in path `path`, `bits` wide.
void fillTone(CFftCapture& c, std::size_t path, double cyclesPer8192, int amplitude, int bits)
{
    const std::uint32_t mask = (1u << bits) - 1u;
    for (std::size_t i = 0; i < 8192; ++i) {
        const double phase = kTurn * cyclesPer8192 * static_cast<double>(i) / 8192.0;
        const auto iv = static_cast<std::int32_t>(std::lround(amplitude * std::cos(phase)));
        const auto qv = static_cast<std::int32_t>(std::lround(amplitude * std::sin(phase)));
        // Bits above the field carry noise a reader leaves there: the width must drop them.
        c.m_SampleI[i][path] = static_cast<std::int16_t>((static_cast<std::uint32_t>(iv) & mask) | (bits < 16 ? 0x8000u : 0u));
        c.m_SampleQ[i][path] = static_cast<std::int16_t>((static_cast<std::uint32_t>(qv) & mask) | (bits < 16 ? 0x8000u : 0u));
    }
}

TEST(CFftCaptureTest, SpectrumPutsTheToneAtItsBinAndLeavesOutTheReservedBins)
{
    struct SCase { unsigned chip; int type; int bits; std::size_t n; };
    const SCase cases[] = {
        {0x7629, 0, 10, 8192},  // Korv, ADC node: 10-bit fields, one segment
        {0x7629, 1, 13, 256},   // Korv, other node: 13-bit fields, 32 segments
        {0x7650, 0, 14, 1024},  // Vusk: 14-bit
        {0x7636, 0, 16, 512},   // any other chip: whole elements
    };
    for (const auto& c : cases) {
        CFftCapture cap;
        cap.SetChipId(c.chip);
        cap.m_iTypeSelect = c.type;
        cap.m_dFFTGraphScale = 40.0;
        // 1/8 of the sampling rate: bin n/8 in every size.
        fillTone(cap, 2, 1024, 200, c.bits);
        const double figure = cap.CalFrequencyN(2, c.n);
        EXPECT_TRUE(std::isfinite(figure)) << c.n;
        const auto& spectrum = cap.m_WFSpectrum[2];
        // Points run from bin n/2+1 up, so bin n/8 is point n/8 + n/2 - 1.
        std::size_t peak = 0;
        for (std::size_t d = 0; d < c.n; ++d)
            if (spectrum[d].y > spectrum[peak].y)
                peak = d;
        EXPECT_EQ(peak, c.n / 8 + c.n / 2 - 1) << "N " << c.n;
        EXPECT_DOUBLE_EQ(spectrum[peak].x, (static_cast<double>(peak) - c.n / 2.0) * 20.0 / (c.n / 2.0));
        EXPECT_EQ(spectrum[c.n / 2].x, 0.0);
        EXPECT_EQ(cap.m_FreqItems[c.n].y, 0.0) << "nothing past the spectrum";
        // Sign extension from the right width: a narrower or wider width would scatter the tone.
        EXPECT_GT(spectrum[peak].y - spectrum[(peak + c.n / 4) % c.n].y, 40.0) << "N " << c.n;
    }

    // An impulse at the centre of each segment (window weight 1.0) gives every bin 1e6 in every
    // segment. The figure sums the bins kept (8192: all but 7760..7808) over N - 4q.
    struct SFigure { std::size_t n; double kept; double divisor; };
    for (const SFigure f : {SFigure{8192, 8192 - 49, 8192 - 64}, SFigure{256, 256, 256}}) {
        CFftCapture flat;
        flat.SetChipId(0x7636);
        for (std::size_t i = 0; i < 8192; ++i)
            flat.m_SampleI[i][0] = i % f.n == f.n / 2 ? 1000 : 0;
        EXPECT_NEAR(flat.CalFrequencyN(0, f.n), (60.0 - 27.1) * f.kept / f.divisor - 18.5958, 1e-9) << f.n;
        EXPECT_NEAR(flat.m_WFSpectrum[0][f.n - 1].y, 60.0 - 28.0, 1e-9);
    }
}

TEST(CFftCaptureTest, FixedSpectrumSpansTheBandwidthAndKeepsOnlyPaths0To3)
{
    struct SCase { unsigned chip; int type; int bits; unsigned wf; int bw; };
    const SCase cases[] = {{0x7629, 0, 10, 1, 20}, {0x7629, 3, 13, 0, 40}, {0x7650, 0, 14, 4, 80}};
    for (const auto& c : cases) {
        CFftCapture cap;
        cap.SetChipId(c.chip);
        cap.m_iTypeSelect = c.type;
        cap.m_iCurrentBW = c.bw;
        // Bin 64 of 512 (an eighth of the sampling rate), in the path asked for (path 0 for 4).
        fillTone(cap, c.wf < 4 ? c.wf : 0, 1024, 100, c.bits);
        const double figure = cap.CalFrequency(c.wf);
        EXPECT_TRUE(std::isfinite(figure));
        std::size_t peak = 0;
        for (std::size_t d = 0; d < 512; ++d)
            if (cap.m_FreqItems[d].y > cap.m_FreqItems[peak].y)
                peak = d;
        EXPECT_EQ(peak, 64u + 255u) << "points run from bin 257 up";
        EXPECT_EQ(cap.m_FreqItems[256].x, 0.0);
        EXPECT_FLOAT_EQ(static_cast<float>(cap.m_FreqItems[0].x), -static_cast<float>(c.bw));
        for (std::size_t w = 0; w < 4; ++w)
            EXPECT_EQ(cap.m_WFSpectrum[w][peak].y != 0.0, w == c.wf) << "per-path copy of path " << w;
    }

    // Every bin at 1e6 (impulses at the segment centres): 508 bins of the 512 over 508.
    CFftCapture flat;
    flat.SetChipId(0x7650);
    for (std::size_t i = 0; i < 8192; ++i)
        flat.m_SampleI[i][0] = i % 512 == 256 ? 1000 : 0;
    EXPECT_NEAR(flat.CalFrequency(0), 60.0 - 27.1 - 18.5958, 1e-9);
}

TEST(CFftCaptureTest, CapturesTimesConvertThroughTheRateTable)
{
    CFftCapture cap;
    auto& table = cap.m_settings.m_iFFTBWScale;
    table[0][1] = 80;   // ADC, 40 MHz
    table[8][1] = 160;  // IQC
    table[7][1] = 320;  // 2X
    table[1][0] = 3;    // DLPF, 20 MHz
    struct SCase { int type; std::int32_t time; int code; std::uint32_t length; std::uint32_t clock; };
    const SCase cases[] = {
        {0, 10, 1, 800, 800},
        {1, 10, 1, 1600, 1600},  // types 1 and 2 use the IQC row
        {2, 10, 1, 1600, 1600},
        {9, 10, 1, 3200, 1600},  // 2X for the length, IQC for the clock
        {3, 7, 0, 21, 0},
        {0, 10, 12, 0, 0},       // no such bandwidth code
        {0, 10, -1, 0, 0},
        {0, -1, 1, 0, 0},        // 4294967295 x 80 has no 32-bit count
    };
    for (const auto& c : cases) {
        cap.m_iTypeSelect = c.type;
        EXPECT_EQ(cap.ConvertCaptureTimeToLength(c.time, c.code), c.length) << c.type << "/" << c.code;
        EXPECT_EQ(cap.ConvertCaptureStopTimeToClock(c.time, c.code), c.clock) << c.type << "/" << c.code;
    }
    table[8][2] = 1;
    cap.m_iTypeSelect = 1;
    EXPECT_EQ(cap.ConvertCaptureTimeToLength(-1, 2), 4294967295u) << "-1 is taken as unsigned";
    EXPECT_EQ(cap.m_dFFTGraphScale, 1.0);
}

TEST(CFftCaptureTest, BandwidthFollowsTheSystemCode)
{
    struct SCase { int code; int fw; int mhz; };
    const SCase cases[] = {{0, 0, 20}, {1, 1, 40}, {2, 2, 80}, {3, 0, 10}, {4, 9, 99}, {5, 4, 160},
                           {6, 3, 80}, {7, 0, 0},  {8, 1, 1},  {9, 2, 6},  {10, 3, 7}, {11, 4, 8}, {12, 9, 99}};
    for (const auto& c : cases) {
        CFftCapture cap;
        cap.m_iFWBW = 9;
        cap.m_iCurrentBW = 99;
        cap.SyncBandwidthFromDevice(c.code);
        EXPECT_EQ(cap.m_iFWBW, c.fw) << c.code;
        EXPECT_EQ(cap.m_iCurrentBW, c.mhz) << c.code;
    }
}

TEST(CFftCaptureTest, IrrCopyTakesTheLowestSelectedPathAndTheDumpIsText)
{
    CFftCapture cap;
    for (std::size_t i = 0; i < 3; ++i)
        for (std::size_t p = 0; p < 4; ++p) {
            cap.m_SampleI[i][p] = static_cast<std::int16_t>(100 * p + i);
            cap.m_SampleQ[i][p] = static_cast<std::int16_t>(-100 * static_cast<int>(p) - static_cast<int>(i));
        }
    cap.m_iCaptureLen = 2;
    struct SCase { int mask; int target; int result; double firstRe; };
    const SCase cases[] = {{0b1010, 0, 1, 100}, {0, 1, 1, 0}, {0b1000, 0, 1, 300}, {0b0100, 2, 0, 300}};
    for (const auto& c : cases) {
        cap.m_iWFSelectMask = c.mask;
        EXPECT_EQ(cap.CopyPathToIRRBuffer(c.target), c.result);
        if (c.result)
            EXPECT_EQ((c.target == 0 ? cap.m_IRRPos : cap.m_IRRNeg)[1].re, c.firstRe + 1) << c.mask;
    }
    EXPECT_EQ(cap.m_IRRPos[2].re, 0.0) << "rows past the capture length stay";

    QTemporaryDir dir;
    const std::string path = dir.filePath("DumpdIQData.txt").toStdString();
    ASSERT_TRUE(cap.DumpIQData(path));
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), "I\t\tQ\t\t\n300.000\t\t-300.000\n301.000\t\t-301.000\n");
    EXPECT_FALSE(cap.DumpIQData(dir.path().toStdString())) << "a folder is no file";
}

TEST(CFftCaptureTest, IrrWrappersRefuseAnOverlongCaptureAndMeasureAToneImage)
{
    std::vector<std::string> lines;
    CFftCapture cap;
    cap.SetTrace([&lines](const std::string& line) { lines.push_back(line); });
    cap.m_iCaptureLen = CFftCapture::kMaxSamples;
    EXPECT_EQ(cap.Wrap_cw_irr_cal(5000, 20), 0.0);
    EXPECT_EQ(cap.Wrap_irr_cal_in_pos_neg(20), 0.0);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "CFftGraph::Wrap_cw_irr_cal m_iCaptureLen 408000 over size of g_IQ, error\n");

    // 5 MHz at 40 MHz sampling with the image 25 dB down, in path 1.
    lines.clear();
    cap.m_iCaptureLen = 64 * 512;
    cap.m_iWFSelectMask = 0b0010;
    const double image = std::pow(10.0, -25.0 / 20.0);
    for (std::size_t i = 0; i < cap.m_iCaptureLen; ++i) {
        const double ph = kTurn * 5.0 / 40.0 * static_cast<double>(i);
        cap.m_SampleI[i][1] = static_cast<std::int16_t>(std::lround(8000 * (std::cos(ph) + image * std::cos(ph))));
        cap.m_SampleQ[i][1] = static_cast<std::int16_t>(std::lround(8000 * (std::sin(ph) - image * std::sin(ph))));
    }
    EXPECT_NEAR(cap.Wrap_cw_irr_cal(5000, 20), -25.0, 0.05);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back().rfind("CFftGraph::Wrap_cw_irr_cal retrun irr -25.", 0), 0u) << lines.back();
}

} // namespace

namespace {

// The twelve-bank capture memory of a 10-bit capture whose path k, row t holds I = f(t, k),
// Q = -f(t, k): the rows packed into three words and the words interleaved over the banks.
std::int32_t korvValue(std::size_t t, std::size_t k) { return static_cast<std::int32_t>((t * 7 + k * 101) % 1000) - 500; }

std::vector<std::uint32_t> korvMemory()
{
    constexpr std::size_t kRows = 32768;
    std::vector<std::uint32_t> b[3] = {std::vector<std::uint32_t>(kRows), std::vector<std::uint32_t>(kRows),
                                       std::vector<std::uint32_t>(kRows)};
    for (std::size_t t = 0; t < kRows; ++t) {
        std::uint32_t w[3] = {};
        const auto put = [&w](std::size_t low, std::int32_t value) {
            for (std::size_t bit = 0; bit < 10; ++bit)
                if ((static_cast<std::uint32_t>(value) >> bit) & 1u)
                    w[(low + bit) / 32] |= 1u << ((low + bit) % 32);
        };
        for (std::size_t k = 0; k < 4; ++k) {
            put(20 * k, -korvValue(t, k));
            put(20 * k + 10, korvValue(t, k));
        }
        for (int g = 0; g < 3; ++g)
            b[g][t] = w[g];
    }
    std::vector<std::uint32_t> raw(0x18000);
    for (std::size_t i = 0; i < 0x10000; ++i)
        raw[i] = i % 8 < 4 ? b[0][(i % 8) * 8192 + i / 8] : b[1][(i % 8 - 4) * 8192 + i / 8];
    for (std::size_t i = 0x10000; i < 0x18000; ++i)
        raw[i] = b[2][((i - 0x10000) % 4) * 8192 + (i - 0x10000) / 4];
    return raw;
}

TEST(CFftCaptureTest, TheTwelveBankReaderPutsTheRowsInOrderAndDecodesEveryPath)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::vector<std::uint32_t> memory = korvMemory();
    constexpr std::uint32_t kStart = 0x100000;
    struct SCase
    {
        std::uint32_t stopOffset, wrap;
        int deviceType;
        std::size_t expectedReads;
        std::size_t shift;  // row t holds memory row t + shift
        std::size_t kept;   // rows below this are filled, the rest zero
    } cases[] = {
        {0x20000, 0, 0, 0x18000 / 16, 0, 32768},  // stop at the end: everything in place
        {400, 1, 2, 0x18000 / 256, 100, 32768},   // wrapped at row 100: the oldest row first
        {400, 0, 0, 0x18000 / 16, 0, 100},        // not wrapped: the rows after the stop are empty
        {0, 0, 0, 0x18000 / 16, 0, 0},            // no stop: nothing valid
        {0, 1, 0, 0x18000 / 16, 0, 0},            // wrapped without a stop: zeroed, not rotated
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.stopOffset);
        CFftCapture capture;
        capture.SetChipId(0x7629);
        std::size_t reads = 0;
        const auto read = [&](std::uint32_t address, std::uint32_t* dest, int bytes) {
            ++reads;
            const std::size_t at = (address - kStart) / 4;
            for (int w = 0; w < bytes / 4; ++w)
                dest[w] = at + std::size_t(w) < memory.size() ? memory[at + std::size_t(w)] : 0u;
            return 1;
        };
        EXPECT_EQ(capture.GetCaptureData_Korv(read, kStart, c.wrap, c.deviceType, c.stopOffset, 0x20000, folder), 1);
        EXPECT_EQ(reads, c.expectedReads);
        EXPECT_EQ(capture.m_iCaptureLen, 32768u);
        for (std::size_t t : {std::size_t(0), std::size_t(99), std::size_t(100), std::size_t(32767)}) {
            for (std::size_t k = 0; k < 4; ++k) {
                const bool kept = t < c.kept;
                const std::int32_t v = kept ? korvValue((t + c.shift) % 32768, k) : 0;
                EXPECT_EQ(capture.m_SampleI[t][k], v) << t << " " << k;
                EXPECT_EQ(capture.m_SampleQ[t][k], -v) << t << " " << k;
            }
        }
    }
    std::ifstream raw(folder + "/RawMemory");
    std::string first;
    std::getline(raw, first);
    char expected[16];
    std::snprintf(expected, sizeof expected, "0x%08x", memory[0]);
    EXPECT_EQ(first, expected);
    for (const char* name : {"bank_dump0_3", "bank_dump8_11", "bank_After_RearrangeForStopAddrdump4_7"})
        EXPECT_TRUE(std::ifstream(folder + "/" + name).good()) << name;

    // A block length beyond the capture memory is cut to the raw buffer, not read past it.
    CFftCapture capture;
    std::size_t lastWord = 0;
    capture.GetCaptureData_Korv(
        [&](std::uint32_t address, std::uint32_t*, int bytes) {
            lastWord = std::max<std::size_t>(lastWord, (address - kStart) / 4 + std::size_t(bytes) / 4);
            return 1;
        },
        kStart, 0, 0, 0, 0xFFFFFFFFu, folder);
    EXPECT_EQ(lastWord, 393216u);
}

} // namespace

namespace {

// Word n of a register family's memory: a distinct pattern whose fields are easy to predict.
std::uint32_t registerWord(std::size_t n)
{
    return static_cast<std::uint32_t>((n * 2654435761u) ^ (n << 7));
}

} // namespace

TEST(CFftCaptureTest, TheRegisterReadersFetchInChunksRotateAtTheHeadAndTakeTheirLayouts)
{
    using F = CFftCapture::ERegisterFamily;
    using ZvbCapture::SIQ;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    struct SCase
    {
        const char* name;
        F family;
        int type, wfSelect, trigger, i160M, deviceType;
        std::uint32_t start, head;
        std::size_t chunkWords;
        // Sample g's word index (in time order) and layout, or -1 when g is not filled.
        std::function<long(std::size_t)> wordOf;
        std::function<SIQ(std::uint32_t)> decode;
        std::size_t filled;
    } cases[] = {
        {"Nauv ADC", F::Nauv, 0, 0, 0, 0, 1, 0xA5008000, 0, 16, [](std::size_t g) { return long(g); },
         ZvbCapture::FormatA, 20480},
        {"Nauv AP SoC chunks", F::Nauv, 0, 0, 0, 0, 2, 0xA5008000, 0, 256, [](std::size_t g) { return long(g); },
         ZvbCapture::FormatA, 20480},
        {"Nauv other node: even words", F::Nauv, 2, 0, 0, 0, 1, 0xA5008000, 0, 16,
         [](std::size_t g) { return long(2 * g); }, ZvbCapture::FormatB, 10240},
        {"Nauv triggered, head at word 100", F::Nauv, 1, 0, 1, 0, 1, 0xA5008000, 0xA5008000 + 400, 16,
         [](std::size_t g) { return long((g + 100) % 20480); }, ZvbCapture::FormatC, 20480},
        {"Nauv triggered, head outside", F::Nauv, 1, 0, 1, 0, 1, 0xA5008000, 0x100, 16,
         [](std::size_t g) { return long(g); }, ZvbCapture::FormatC, 20480},
        {"Lisk one path, triggered node 1: word 0 of each row", F::Lisk, 1, 0, 1, 0, 1, 0xA8008000, 0, 16,
         [](std::size_t g) { return long(4 * g); }, ZvbCapture::FormatC, 7680},
        {"Lisk both paths node 1", F::Lisk, 1, 2, 0, 0, 1, 0xA8008000, 0, 16, [](std::size_t g) { return long(g); },
         ZvbCapture::FormatB, 30720},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.name);
        CFftCapture capture;
        capture.m_iTypeSelect = c.type;
        capture.m_iWFFISelect = c.wfSelect;
        const std::size_t words = c.family == F::Nauv ? 20480 : 30720;
        std::size_t reads = 0;
        const auto read = [&](std::uint32_t address, std::uint32_t* dest, int bytes) {
            ++reads;
            EXPECT_EQ(std::size_t(bytes), 4 * c.chunkWords);
            for (int w = 0; w < bytes / 4; ++w)
                dest[w] = registerWord((address - c.start) / 4 + std::size_t(w));
            return 1;
        };
        CFftCapture::SRegisterRead mode;
        mode.trigger = c.trigger;
        mode.i160M = c.i160M;
        mode.head = c.head;
        EXPECT_EQ(capture.GetCaptureData_Register(c.family, read, c.start, c.start, c.deviceType, mode,
                                                  dir.path().toStdString()),
                  1);
        EXPECT_EQ(reads, words / c.chunkWords);
        const auto& iq = c.family == F::Nauv ? capture.m_IQNauv : capture.m_IQLisk;
        for (std::size_t g : {std::size_t(0), std::size_t(1), c.filled - 1, c.filled}) {
            if (g >= words)
                continue;
            const bool wf1 = c.wfSelect == 2 && g % 2 == 1;
            const std::size_t at = c.wfSelect == 2 ? g / 2 : g;
            const SIQ expected = g < c.filled ? c.decode(registerWord(std::size_t(c.wordOf(g)))) : SIQ{};
            EXPECT_EQ(iq[wf1 ? 1 : 0][at].re, expected.i) << "sample " << g;
            EXPECT_EQ(iq[wf1 ? 1 : 0][at].im, expected.q) << "sample " << g;
        }
    }
}

TEST(CFftCaptureTest, The160MPackingAndTheWempLayoutsFillPathZero)
{
    using F = CFftCapture::ERegisterFamily;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const auto read = [](std::uint32_t address, std::uint32_t* dest, int bytes) {
        for (int w = 0; w < bytes / 4; ++w)
            dest[w] = registerWord((address - 0xA8008000) / 4 + std::size_t(w));
        return 1;
    };
    // 160 MHz: 3840 rows of five words give the 30720 samples.
    CFftCapture lisk;
    lisk.m_iTypeSelect = 0;
    CFftCapture::SRegisterRead packed;
    packed.i160M = 1;
    lisk.GetCaptureData_Register(F::Lisk, read, 0xA8008000, 0xA8008000, 1, packed, dir.path().toStdString());
    for (std::size_t row : {std::size_t(0), std::size_t(3839)}) {
        std::uint32_t w[5];
        for (std::size_t k = 0; k < 5; ++k)
            w[k] = registerWord(5 * row + k);
        ZvbCapture::SIQ eight[8];
        ZvbCapture::Unpack160MRow(w, eight);
        EXPECT_EQ(lisk.m_IQLisk[0][8 * row + 7].re, eight[7].i) << row;
        EXPECT_EQ(lisk.m_IQLisk[0][8 * row].im, eight[0].q) << row;
    }

    // Wemp: path 0 of the sample buffers, m_IQLisk from them, and the dumps; a trigger event puts
    // the ring into order at the head.
    CFftCapture wemp;
    wemp.m_iTypeSelect = 0;
    CFftCapture::SRegisterRead mode;
    mode.evt = 5;
    mode.head = 0xA8008000 + 4 * 30000;
    wemp.GetCaptureData_Register(F::Wemp, read, 0xA8008000, 0xA8008000, 1, mode, dir.path().toStdString());
    int bits = 0;
    const ZvbCapture::SIQ first = ZvbCapture::DecodeWemp(registerWord(30000), {0, 0, false, true}, bits);
    EXPECT_EQ(CFftCapture::SignExtend(wemp.m_SampleI[0][0], bits), first.i);
    EXPECT_EQ(CFftCapture::SignExtend(wemp.m_SampleQ[0][0], bits), first.q);
    EXPECT_EQ(wemp.m_IQLisk[0][0].re, CFftCapture::SignExtend(wemp.m_SampleI[0][0], 10));
    std::ifstream rearranged(dir.filePath("ReArrangeMemory").toStdString());
    std::string line;
    std::getline(rearranged, line);
    char expected[96];
    std::snprintf(expected, sizeof expected, "0x%08x Stop CR 0x%08X CRCount = 30000, leave 720", registerWord(30000),
                  mode.head);
    EXPECT_EQ(line, expected);
    EXPECT_TRUE(std::ifstream(dir.filePath("RawMemory").toStdString()).good());
}

namespace {

// The wait for a capture thread's end neither asks it to end nor misses an end: it times out
// while the thread runs (the capture still wanted), and returns once the thread has ended by
// itself, also when it ended before the wait began.
TEST(CFftCaptureTest, TheWaitForTheCaptureThreadsEndReturnsOnceItEndedByItself)
{
    CFftCapture model;
    std::mutex mutex;
    std::condition_variable changed;
    bool release = false;
    int stateSeen = -1;
    ASSERT_TRUE(model.StartCaptureThread([&] {
        std::unique_lock<std::mutex> lock(mutex);
        changed.wait(lock, [&] { return release; });
        stateSeen = model.m_iFftGraphState.load();
    }));
    EXPECT_FALSE(model.WaitCaptureThreadEnded(std::chrono::milliseconds(20)));
    EXPECT_TRUE(model.CaptureThreadRunning());
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    changed.notify_all();
    EXPECT_TRUE(model.WaitCaptureThreadEnded(std::chrono::seconds(20)));
    EXPECT_FALSE(model.CaptureThreadRunning());
    EXPECT_EQ(stateSeen, 1) << "the wait asked the capture to end";
    EXPECT_TRUE(model.WaitCaptureThreadEnded(std::chrono::milliseconds(0))) << "an ended thread is no wait";

    // A thread that ends at once: its end is seen however late the wait starts.
    ASSERT_TRUE(model.StartCaptureThread([] {}));
    EXPECT_TRUE(model.WaitCaptureThreadEnded(std::chrono::seconds(20)));
}

}  // namespace

namespace {

// Every buffer of a model as bytes, with the record count it must have.
struct SBufferBytes {
    const char* name;
    unsigned char* bytes;
    std::size_t size;
    std::size_t records;
};

template <typename Buffer>
SBufferBytes bufferBytes(const char* name, Buffer& b, std::size_t records)
{
    return {name, reinterpret_cast<unsigned char*>(b.data()), b.size() * sizeof(*b.data()), b.size() == records ? records : 0};
}

std::vector<SBufferBytes> allBuffers(CFftCapture& c)
{
    using C = CFftCapture;
    return {bufferBytes("m_SampleI", c.m_SampleI, C::kMaxSamples),
            bufferBytes("m_SampleQ", c.m_SampleQ, C::kMaxSamples),
            bufferBytes("m_IRRPos", c.m_IRRPos, C::kMaxSamples),
            bufferBytes("m_IRRNeg", c.m_IRRNeg, C::kMaxSamples),
            bufferBytes("m_IQNauv[0]", c.m_IQNauv[0], C::kNauvSamples),
            bufferBytes("m_IQNauv[1]", c.m_IQNauv[1], C::kNauvSamples),
            bufferBytes("m_IQLisk[0]", c.m_IQLisk[0], C::kLiskSamples),
            bufferBytes("m_IQLisk[1]", c.m_IQLisk[1], C::kLiskSamples),
            bufferBytes("m_FreqItems", c.m_FreqItems, C::kFreqItems),
            bufferBytes("m_WFSpectrum[0]", c.m_WFSpectrum[0], C::kMaxSpectrum),
            bufferBytes("m_captureWords", c.m_captureWords, C::kMaxSamples),
            bufferBytes("m_WFSpectrum[3]", c.m_WFSpectrum[3], C::kMaxSpectrum)};
}

} // namespace

TEST(CFftCaptureTest, AFreshModelReadsZeroInEveryBufferAfterAnEarlierModelFilledItsOwn)
{
    static_assert(sizeof(SFftComplex) == 2 * sizeof(double) && sizeof(CFftCapture::SampleRow) == 8, "plain records");
    // Zero bytes are the value-initialised records the buffers stand for.
    const SFftComplex complexZero{};
    const SFftPoint pointZero{};
    const unsigned char noBytes[16] = {};
    ASSERT_EQ(std::memcmp(&complexZero, noBytes, sizeof complexZero), 0);
    ASSERT_EQ(std::memcmp(&pointZero, noBytes, sizeof pointZero), 0);

    static const std::array<unsigned char, 65536> zeros{};
    for (int round = 0; round < 2; ++round) {
        auto model = std::make_unique<CFftCapture>();
        for (const SBufferBytes& b : allBuffers(*model)) {
            ASSERT_NE(b.records, 0u) << b.name << " has its full length";
            std::size_t firstDirty = b.size;
            for (std::size_t at = 0; at < b.size && firstDirty == b.size; at += sizeof zeros)
                if (std::memcmp(b.bytes + at, zeros.data(), std::min(sizeof zeros, b.size - at)) != 0)
                    firstDirty = at;
            EXPECT_EQ(firstDirty, b.size) << b.name << " round " << round;
            // What a capture leaves there must not show through in the next model.
            std::memset(b.bytes, 0xA5, b.size);
        }
    }
}
