// The simulated device's capture memory: start, status polls, chunked reads and the recorded
// tone, image and noise.
#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "wlan/fft/ZvbCapturePacking.h"
#include "wlan/fft/ZvbIrrMeasures.h"

#include <cmath>
#include <cstdio>

namespace {

class ZvbSimCaptureTest : public CZvbTest
{
protected:
    // The reply's status word and its data words (big-endian on the wire).
    struct SReply
    {
        int status = -1;
        std::vector<std::uint32_t> words;
    };
    SReply Ask(std::initializer_list<std::uint32_t> words, std::size_t payloadBytes = 0)
    {
        std::vector<std::uint8_t> payload(std::max(payloadBytes, words.size() * 4), 0);
        std::size_t at = 0;
        for (std::uint32_t w : words) {
            zvbwire::StoreBe32(payload.data() + at, w);
            at += 4;
        }
        const std::uint8_t seq[2] = {0, 0};
        const auto reply = m_device.Handle(5, 0x1580, seq, payload.data(), payload.size(), true);
        SReply r;
        if (reply.size() < 14)
            return r;
        r.status = zvbwire::LoadBe16(reply.data() + 12);
        for (std::size_t i = 14; i + 4 <= reply.size(); i += 4)
            r.words.push_back(zvbwire::LoadBe32(reply.data() + i));
        return r;
    }
    void Load(const std::string& text)
    {
        std::string error;
        ASSERT_TRUE(m_device.LoadProfileText(text, error)) << error;
    }
    CZvbSimDevice m_device;
};

TEST_F(ZvbSimCaptureTest, AStartIsBusyForItsPollsThenDoneAndReadInChunks)
{
    Load("[Capture]\nSamples=500\nBusyPolls=2\nChunkEntries=200\n");
    EXPECT_EQ(Ask({2}).status, 2) << "nothing captured yet";
    EXPECT_EQ(Ask({1, 1}, 54).status, 0);
    EXPECT_EQ(Ask({2}).status, 1);
    EXPECT_EQ(Ask({2}).status, 1);
    const SReply done = Ask({2});
    EXPECT_EQ(done.status, 0);
    const std::vector<std::uint32_t> addresses = {0x100000, 0x100000, 0x100000, 0x100000 + 1500, 0x100000 + 500, 0};
    EXPECT_EQ(done.words, addresses);

    // Each pass of a path comes in chunks until one brings nothing.
    for (std::uint32_t iq : {0u, 1u}) {
        std::vector<std::size_t> counts;
        std::vector<std::int16_t> values;
        for (;;) {
            const SReply chunk = Ask({3, 1, iq});
            ASSERT_GE(chunk.words.size(), 4u);
            EXPECT_EQ(chunk.words[1], 1u);
            counts.push_back(chunk.words[3]);
            ASSERT_EQ(chunk.words.size(), 4 + chunk.words[3]);
            for (std::size_t k = 4; k < chunk.words.size(); ++k)
                values.push_back(static_cast<std::int16_t>(chunk.words[k] & 0xFFFF));
            if (chunk.words[3] == 0)
                break;
        }
        EXPECT_EQ(counts, (std::vector<std::size_t>{200, 200, 100, 0}));
        const auto recorded = m_device.CaptureSamples(1);
        ASSERT_EQ(values.size(), recorded.size());
        for (std::size_t n = 0; n < values.size(); ++n)
            ASSERT_EQ(values[n], iq == 0 ? recorded[n].i : recorded[n].q) << n;
    }
    EXPECT_EQ(Ask({3, 4, 0}).words.back(), 0u) << "a path the device does not have";
    EXPECT_EQ(Ask({1, 0}, 54).status, 0);
    EXPECT_EQ(Ask({2}).status, 2) << "a stop leaves nothing to report";
}

TEST_F(ZvbSimCaptureTest, TheRecordedToneAndImageFollowTheProfilePerPath)
{
    Load("[Capture]\nToneKHz=5000,-2500\nImageDb=-25,-35\nNoiseDb=-70\nAmplitude=1000,300\nSamples=8192\n");
    Ask({1, 1}, 54);
    const struct
    {
        std::size_t path;
        double toneKHz, imageDb, amplitude;
    } cases[] = {{0, 5000, -25, 1000}, {1, -2500, -35, 300}, {3, -2500, -35, 300}};
    for (const auto& c : cases) {
        const auto samples = m_device.CaptureSamples(c.path);
        std::vector<SFftComplex> iq(samples.size());
        double peak = 0.0;
        for (std::size_t n = 0; n < samples.size(); ++n) {
            iq[n] = {double(samples[n].i), double(samples[n].q)};
            peak = std::max(peak, std::fabs(iq[n].re));
        }
        // 20 MHz capture: 40 MHz sampling.
        EXPECT_NEAR(ZvbIrr::cw_irr_cal(iq.data(), iq.size(), c.toneKHz, 20.0, 512, {}), c.imageDb, 0.3) << c.path;
        EXPECT_NEAR(peak, c.amplitude * (1 + std::pow(10.0, c.imageDb / 20)), c.amplitude * 0.05) << c.path;
    }
}

TEST_F(ZvbSimCaptureTest, TheToneGeneratorsOffsetMovesTheTone)
{
    Load("[Capture]\nImageDb=-30\n");
    const std::uint8_t seq[2] = {0, 0};
    std::vector<std::uint8_t> ttg(32, 0);
    const std::uint32_t words[] = {0x22, 10, 5180000, static_cast<std::uint32_t>(-7500)};
    for (int k = 0; k < 4; ++k)
        zvbwire::StoreBe32(ttg.data() + 4 * k, words[k]);
    m_device.Handle(5, 0x1600, seq, ttg.data(), ttg.size(), true);
    Ask({1, 1, 0, 0, 0, 0, 0, 1}, 54);  // 40 MHz capture
    const auto samples = m_device.CaptureSamples(0);
    std::vector<SFftComplex> iq(samples.size());
    for (std::size_t n = 0; n < samples.size(); ++n)
        iq[n] = {double(samples[n].i), double(samples[n].q)};
    EXPECT_NEAR(ZvbIrr::cw_irr_cal(iq.data(), iq.size(), -7500, 40.0, 512, {}), -30.0, 0.3);
}

TEST_F(ZvbSimCaptureTest, ATwelveBankChipShowsItsCaptureInTheRegisterSpace)
{
    Load("[Device]\nChipID=0x7629\n[Capture]\nSamples=20000\nAmplitude=300\n");
    Ask({1, 1}, 54);
    constexpr std::uint32_t base = CZvbSimCapture::kStartAddr;
    for (std::size_t t : {std::size_t(0), std::size_t(5), std::size_t(8191), std::size_t(8192), std::size_t(19999),
                          std::size_t(20000), std::size_t(32767)}) {
        // Row t of bank group g lies in bank g * 4 + t / 8192 at row t % 8192.
        const std::size_t bank = t / 8192, row = t % 8192;
        const std::uint32_t w0 = m_device.Register(base + 4 * std::uint32_t(row * 8 + bank));
        const std::uint32_t w1 = m_device.Register(base + 4 * std::uint32_t(row * 8 + 4 + bank));
        const std::uint32_t w2 = m_device.Register(base + 4 * std::uint32_t(0x10000 + row * 4 + bank));
        ZvbCapture::SIQ paths[4];
        ASSERT_EQ(ZvbCapture::DecodeKorvRow(0, w0, w1, w2, paths), 4u);
        for (std::size_t k = 0; k < 4; ++k) {
            const auto recorded = m_device.CaptureSamples(k);
            const CZvbSimCapture::SSample s = t < recorded.size() ? recorded[t] : CZvbSimCapture::SSample{};
            EXPECT_EQ(paths[k].i, s.i) << t << " " << k;
            EXPECT_EQ(paths[k].q, s.q) << t << " " << k;
        }
    }
}

TEST_F(ZvbSimCaptureTest, TheRegisterDrivenCaptureMemoryAnswersEveryAddressLikeAnyRegister)
{
    struct SCase { std::uint32_t chip; std::uint32_t base; std::uint32_t words; };
    const SCase cases[] = {{0x7601, 0xA5008000u, 20480}, {0x7615, 0xA8008000u, 30720}};
    for (const SCase& c : cases) {
        CZvbSimDevice device;
        const std::uint32_t end = c.base + 4 * c.words;
        char profile[400];
        // Set beside the memory, inside it, and at an address inside it that is no word's start.
        std::snprintf(profile, sizeof profile,
                      "[Device]\nChipID=0x%X\n[Capture]\nAmplitude=300\n[Registers]\n0x%X=0x11\n0x%X=0x55\n"
                      "0x%X=0x77\n0x%X=0x22\n",
                      c.chip, c.base - 4, c.base + 16, c.base + 2, end);
        std::string error;
        ASSERT_TRUE(device.LoadProfileText(profile, error)) << error;

        struct SProbe { std::uint32_t address; std::uint32_t read; std::uint32_t value; };
        const SProbe before[] = {{c.base - 4, 0x11, 0x11}, {c.base, 0, 0},        {c.base + 2, 0x77, 0x77},
                                 {c.base + 16, 0x55, 0x55}, {end - 4, 0, 0},       {end, 0x22, 0x22},
                                 {end + 4, 0, 0},           {c.base + 1, 0, 0},    {0x2008, c.chip, 0},
                                 {0x4000, 0x0010, 0},       {0x12345678, 0, 0}};
        for (const SProbe& p : before) {
            EXPECT_EQ(device.ReadRegister(p.address), p.read) << std::hex << c.chip << " " << p.address;
            EXPECT_EQ(device.Register(p.address), p.value) << std::hex << c.chip << " " << p.address;
        }
        device.WriteRegister(c.base + 8, 0x99);
        device.WriteRegister(end - 4, 0xAB);
        device.WriteRegister(c.base + 6, 0x66);
        EXPECT_EQ(device.ReadRegister(c.base + 8), 0x99u) << std::hex << c.chip;
        EXPECT_EQ(device.ReadRegister(end - 4), 0xABu) << std::hex << c.chip;
        EXPECT_EQ(device.ReadRegister(c.base + 6), 0x66u) << std::hex << c.chip;
        EXPECT_EQ(device.ReadRegister(c.base + 4), 0u) << std::hex << c.chip << " the neighbours stay unset";
        EXPECT_EQ(device.ReadRegister(c.base + 12), 0u) << std::hex << c.chip;

        // A capture of one path at a node past the ADC: I in bits 16-25, Q in bits 0-9.
        device.WriteRegister(0x810C0090, 0x12);
        const std::vector<CZvbSimCapture::SSample> recorded = device.CaptureSamples(0);
        ASSERT_GE(recorded.size(), c.words) << std::hex << c.chip;
        const auto field = [](std::uint32_t word, int shift) {
            const int v = int((word >> shift) & 0x3FF);
            return v >= 512 ? v - 1024 : v;
        };
        std::size_t wrong = 0;
        for (std::uint32_t k = 0; k < c.words; ++k) {
            const std::uint32_t word = device.ReadRegister(c.base + 4 * k);
            wrong += field(word, 16) != recorded[k].i || field(word, 0) != recorded[k].q || word != device.Register(c.base + 4 * k);
        }
        EXPECT_EQ(wrong, 0u) << std::hex << c.chip;
        EXPECT_NE(device.ReadRegister(c.base + 16), 0x55u) << std::hex << c.chip << " the capture replaced the word";
        // Only the memory's words are the capture's.
        const SProbe after[] = {{c.base - 4, 0x11, 0x11}, {c.base + 2, 0x77, 0x77}, {c.base + 6, 0x66, 0x66},
                                {end, 0x22, 0x22},        {end + 4, 0, 0},          {c.base + 1, 0, 0}};
        for (const SProbe& p : after) {
            EXPECT_EQ(device.ReadRegister(p.address), p.read) << std::hex << c.chip << " " << p.address;
            EXPECT_EQ(device.Register(p.address), p.value) << std::hex << c.chip << " " << p.address;
        }
        // Through the PCIe window the same words.
        device.WriteRegister(0x2504, c.base & 0xFFFF0000u);
        for (std::uint32_t k : {0u, 1u, 4u, c.words - 1})
            EXPECT_EQ(device.ReadRegister(0x80000 + (c.base & 0xFFFFu) + 4 * k), device.Register(c.base + 4 * k))
                << std::hex << c.chip << " " << k;
    }
}

TEST_F(ZvbSimCaptureTest, BadCaptureKeysAreRefused)
{
    const char* const bad[] = {"[Capture]\nToneKHz=five\n", "[Capture]\nSamples=0\n", "[Capture]\nSamples=70000\n",
                               "[Capture]\nChunkEntries=250\n", "[Capture]\nImageDb=-25,x\n"};
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(m_device.LoadProfileText(text, error)) << text;
        EXPECT_NE(error.find("Capture/"), std::string::npos) << error;
    }
}

}  // namespace
