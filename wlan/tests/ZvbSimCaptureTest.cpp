// The simulated device's capture memory: start, status polls, chunked reads and the recorded
// tone, image and noise.
#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "wlan/fft/ZvbCapturePacking.h"
#include "wlan/fft/ZvbIrrMeasures.h"

#include <cmath>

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
