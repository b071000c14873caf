#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/ZvbCapturePacking.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

using ZvbCapture::SIQ;

TEST(ZvbCapturePackingTest, SingleWordFormatsTakeTheirFields)
{
    struct SCase { const char* what; SIQ (*decode)(std::uint32_t); std::uint32_t word; int i; int q; };
    const SCase cases[] = {
        {"A: 0 is -512", ZvbCapture::FormatA, 0x00000000, -512, -512},
        {"A: 0x200 is 0, 0x3FF is 511", ZvbCapture::FormatA, (0x200u << 10) | 0x3FF, 0, 511},
        {"A: bits above 19 ignored", ZvbCapture::FormatA, 0xFFF00000u | (0x201u << 10) | 0x1FF, 1, -1},
        {"B: bit 25 set is negative", ZvbCapture::FormatB, (0x200u << 16) | 0x001, -512, 1},
        {"B: bit 26 ignored", ZvbCapture::FormatB, (1u << 26) | (0x001u << 16) | 0x3FF, 1, -1},
        {"C: I at bit 10", ZvbCapture::FormatC, (0x3FEu << 10) | 0x005, -2, 5},
    };
    for (const auto& c : cases) {
        const SIQ v = c.decode(c.word);
        EXPECT_EQ(v.i, c.i) << c.what;
        EXPECT_EQ(v.q, c.q) << c.what;
    }
}

TEST(ZvbCapturePackingTest, TwelveBankRowsSpreadFourPathsOverThreeWords)
{
    SIQ p[4];
    // Type 0: I1 is w0[31:30] + w1[7:0] << 2: all ones reads -1.
    ASSERT_EQ(ZvbCapture::DecodeKorvRow(0, 0xC0000000u, 0x000000FFu, 0, p), 4u);
    EXPECT_EQ(p[1].i, -1);
    EXPECT_EQ(p[0].i, 0);
    EXPECT_EQ(p[2].q, 0);
    // Q3 is w1[31:28] + w2[5:0] << 4, I3 is w2[15:6].
    ZvbCapture::DecodeKorvRow(0, 0, 0x50000000u, (0x1FFu << 6) | 0x01u, p);
    EXPECT_EQ(p[3].q, 0x15);
    EXPECT_EQ(p[3].i, 511);
    // Type 1: 12-bit values, 0x800 reads -2048 and 0x7FF 2047 (Q0 and I0).
    ZvbCapture::DecodeKorvRow(1, 0x7FF800u, 0, 0, p);
    EXPECT_EQ(p[0].q, -2048);
    EXPECT_EQ(p[0].i, 2047);
    // I3 is w2[31:20].
    ZvbCapture::DecodeKorvRow(1, 0, 0, 0xFFF00000u, p);
    EXPECT_EQ(p[3].i, -1);
    EXPECT_EQ(ZvbCapture::DecodeKorvRow(2, 0x3FF, 0, 0, p), 1u);
    EXPECT_EQ(p[0].q, -1);
    EXPECT_EQ(ZvbCapture::DecodeKorvRow(3, 0, 0, 0, p), 0u);
}

TEST(ZvbCapturePackingTest, The160MPackingGivesEightSamplesPerFiveWords)
{
    // Samples with I = 2s - 8 and Q = -(s) packed back as the chip does (excess-512 fields).
    std::uint64_t groups[4] = {};
    for (int s = 0; s < 8; ++s) {
        const std::uint64_t i = static_cast<std::uint64_t>(2 * s - 8 + 512);
        const std::uint64_t q = static_cast<std::uint64_t>(-s + 512);
        const int shift = (s % 2) * 20;
        groups[s / 2] |= (q << shift) | (i << (shift + 10));
    }
    std::uint32_t w[5] = {};
    w[0] = static_cast<std::uint32_t>(groups[0]);
    w[1] = static_cast<std::uint32_t>(groups[0] >> 32) | static_cast<std::uint32_t>(groups[1] << 8);
    w[2] = static_cast<std::uint32_t>(groups[1] >> 24) | static_cast<std::uint32_t>(groups[2] << 16);
    w[3] = static_cast<std::uint32_t>(groups[2] >> 16) | static_cast<std::uint32_t>(groups[3] << 24);
    w[4] = static_cast<std::uint32_t>(groups[3] >> 8);
    SIQ out[8];
    ZvbCapture::Unpack160MRow(w, out);
    for (int s = 0; s < 8; ++s) {
        EXPECT_EQ(out[s].i, 2 * s - 8) << s;
        EXPECT_EQ(out[s].q, -s) << s;
    }
}

TEST(ZvbCapturePackingTest, WempLayoutsFollowNodeTypeTriggerAndPhySetup)
{
    struct SCase { const char* what; ZvbCapture::SWempMode mode; std::uint32_t word; int i; int q; int bits; };
    const SCase cases[] = {
        {"node 7", {7, 0, false, false}, (600u << 20) | (500u << 9), 88, -12, 10},
        {"type 0", {0, 0, false, false}, (0x200u << 10) | 0x3FF, 0, 511, 10},
        {"type 0, PHY", {0, 0, false, true}, (1024u << 11) | 1023u, -1024, 1023, 10},
        {"type 1 trigger: 127 stays", {0, 1, true, false}, (127u << 10) | 128u, 127, -896, 13},
        {"type 1 trigger, PHY", {0, 1, true, true}, (2047u << 11) | 5u, -1, 5, 13},
        {"other, PHY", {0, 2, false, true}, (1500u << 16) | 3u, -548, 3, 13},
        {"other", {0, 2, false, false}, (513u << 11) | 512u, -511, 512, 13},
    };
    for (const auto& c : cases) {
        int bits = 0;
        const SIQ v = ZvbCapture::DecodeWemp(c.word, c.mode, bits);
        EXPECT_EQ(v.i, c.i) << c.what;
        EXPECT_EQ(v.q, c.q) << c.what;
        EXPECT_EQ(bits, c.bits) << c.what;
    }
}

TEST(ZvbCapturePackingTest, RotationPutsTheOldestFirstAndFieldsKeepTheBitsAbove)
{
    std::vector<std::uint32_t> ring{0, 1, 2, 3, 4};
    ASSERT_TRUE(ZvbCapture::RotateToHead(ring, 3));
    EXPECT_EQ(ring, (std::vector<std::uint32_t>{3, 4, 0, 1, 2}));
    EXPECT_FALSE(ZvbCapture::RotateToHead(ring, 5)) << "a head outside the ring";
    EXPECT_EQ(ring, (std::vector<std::uint32_t>{3, 4, 0, 1, 2}));

    EXPECT_EQ(ZvbCapture::StoreField(static_cast<std::int16_t>(0x8000), -1, 10), static_cast<std::int16_t>(0x83FF));
    EXPECT_EQ(ZvbCapture::StoreField(0x7C00, 5, 13), static_cast<std::int16_t>(0x6005));
}

// A device that hands out a script of chunk sizes and numbers its words.
struct SScriptedDevice
{
    std::vector<int> chunks;
    std::size_t next = 0;
    std::size_t maxAskedWords = 0;
    std::size_t wordsPerSample = 1;
    int operator()(int wf, int iq, std::uint32_t* dest, std::size_t capacityWords)
    {
        maxAskedWords = std::max(maxAskedWords, capacityWords);
        const int count = next < chunks.size() ? chunks[next++] : 0;
        const std::size_t words =
            std::min<std::size_t>(count > 0 ? static_cast<std::size_t>(count) * wordsPerSample : 0, capacityWords);
        for (std::size_t k = 0; k < words; ++k)
            dest[k] = static_cast<std::uint32_t>(0xABCD0000u | ((wf * 16 + iq) * 256 + k) % 65536);
        return count;
    }
};

TEST(ZvbCapturePackingTest, DefaultReaderChecksCountsAgainstItsBuffer)
{
    struct SCase { const char* what; int deviceType; int paths; std::vector<int> chunks; std::uint32_t length; };
    const SCase cases[] = {
        {"two passes per path, longest path wins", 0, 2, {100, 50, 0, 150, 0, 10, 0, 20, 0}, 150},
        {"a negative count ends the pass as none", 0, 1, {-5, 30, 0}, 30},
        {"stops once within 4096 of the end", 0, 1, {200000, 200000, 7000, 0, 0}, 407000},
        {"a count beyond the buffer is cut", 0, 1, {500000, 0}, 408000},
        {"serial adapter: two words a sample", 5, 1, {300000, 0}, 204000},
        {"no paths", 0, 0, {100}, 0},
    };
    for (const auto& c : cases) {
        CFftCapture cap;
        cap.m_settings.m_nFFTTOTWIFI = c.paths;
        SScriptedDevice device{c.chunks};
        // Counted, not kept: hundreds of thousands of them (their text has a test of its own).
        std::size_t lines = 0;
        cap.SetTrace([&lines](const std::string&) { ++lines; });
        EXPECT_EQ(cap.GetCaptureData_Halm(std::ref(device), c.deviceType), 1);
        EXPECT_EQ(cap.m_iCaptureLen, c.length) << c.what;
        EXPECT_GE(lines, std::size_t(c.length)) << c.what << ": a line for every sample";
        EXPECT_LE(device.maxAskedWords, CFftCapture::kMaxSamples) << c.what;
    }

    // The serial adapter's pairs: I from the first word, Q from the second.
    CFftCapture cap;
    cap.m_settings.m_nFFTTOTWIFI = 1;
    SScriptedDevice device{{2, 0}, 0, 0, 2};
    cap.GetCaptureData_Halm(std::ref(device), 5);
    EXPECT_EQ(cap.m_SampleI[1][0], 2);
    EXPECT_EQ(cap.m_SampleQ[1][0], 3);
}

// What the sample lines read as printf forms them.
std::string PrintfSampleLine(const char* iq, std::size_t n, std::uint32_t word,
                             const char* name = "CFftGraph::GetCaptureData_Halm")
{
    const std::int16_t value = static_cast<std::int16_t>(word & 0xFFFFu);
    char line[160];
    std::snprintf(line, sizeof line, "%s %s  pDataTemp[%zu] %x Data %d => %d %x\n", name, iq, n,
                  static_cast<unsigned>(word), int(value), int(value), static_cast<unsigned>(value));
    return line;
}

TEST(ZvbCapturePackingTest, SampleTraceLinesReadAsTheirPrintfForm)
{
    const struct { const char* iq; std::size_t n; std::uint32_t word; } cases[] = {
        {"I", 0, 0},
        {"Q", 1, 1},
        {"I", 9, 0x7FFF},
        {"Q", 10, 0x8000},            // the most negative sample
        {"I", 99, 0xFFFF},            // -1, shown as ffffffff at the end
        {"Q", 407999, 0xFFFFFFFFu},
        {"I", 123456, 0xABCD1234u},   // bits above the sample stay in the word
        {"Q", 4096, 0x0000FFFEu},
    };
    // The buffer comes in holding a longer line: nothing of it may stay.
    std::string line(300, 'x');
    for (const auto& c : cases) {
        CFftCapture::SampleTraceLine(line, "CFftGraph::GetCaptureData_Halm", c.iq, c.n, c.word,
                                     static_cast<std::int16_t>(c.word & 0xFFFFu));
        EXPECT_EQ(line, PrintfSampleLine(c.iq, c.n, c.word));
    }
    // A line longer than the 160-byte buffer is cut as printf cut it.
    const std::string longName(150, 'N');
    CFftCapture::SampleTraceLine(line, longName.c_str(), "Q", 5, 0x8001u, static_cast<std::int16_t>(0x8001));
    EXPECT_EQ(line, PrintfSampleLine("Q", 5, 0x8001u, longName.c_str()));
    EXPECT_EQ(line.size(), 159u);

    // Through the reader: one line a sample, I pass then Q pass, each in its printf form.
    CFftCapture cap;
    cap.m_settings.m_nFFTTOTWIFI = 1;
    SScriptedDevice device{{3, 0, 2, 0}};
    std::vector<std::string> lines;
    cap.SetTrace([&lines](const std::string& l) { lines.push_back(l); });
    ASSERT_EQ(cap.GetCaptureData_Halm(std::ref(device), 0), 1);
    std::vector<std::string> samples;
    for (const std::string& l : lines)
        if (l.find("pDataTemp[") != std::string::npos)
            samples.push_back(l);
    const std::vector<std::string> expected = {
        PrintfSampleLine("I", 0, 0xABCD0000u), PrintfSampleLine("I", 1, 0xABCD0001u),
        PrintfSampleLine("I", 2, 0xABCD0002u), PrintfSampleLine("Q", 0, 0xABCD0100u),
        PrintfSampleLine("Q", 1, 0xABCD0101u),
    };
    EXPECT_EQ(samples, expected);
}

} // namespace
