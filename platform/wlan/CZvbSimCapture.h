#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// The capture memory of the simulated device behind command 0x1580: a start (Control 1,
// Trigger 1) records one capture per path, status polls (Control 2) answer busy (reply status 1)
// for BusyPolls polls, then done (status 0) with the six capture addresses; status 2 when no
// capture was started since the last stop (Control 1, Trigger 0). Reads ([3, path, I or Q])
// answer 12 bytes, the entry count and up to ChunkEntries 16-bit samples, one per 32-bit word,
// until the path's pass is exhausted (count 0). All reply words go big-endian.
//
// Each path records a tone at ToneKHz (or, once the image-rejection tone generator got a tone
// offset, that offset) of Amplitude, its mirror image ImageDb below the tone and white noise
// NoiseDb below it, at twice the capture bandwidth (BW code 0: 20 MHz, 1: 40, 2: 80, 3 or 4:
// 160). Profile section [Capture]: ToneKHz (5000), ImageDb (-40), Amplitude (400), NoiseDb
// (-60), Samples (16384, at most 65536), BusyPolls (2), ChunkEntries (240, at most 249 so a
// chunk fits the callback's reply). Lists ("5000,3000") give path k its k-th entry, the last
// one repeated.
class CZvbSimCapture
{
public:
    static constexpr std::size_t kPaths = 4;
    static constexpr std::size_t kMaxSamples = 65536;
    static constexpr std::size_t kMaxChunk = 249;

    // The [Capture] keys through lookup (null: missing); false with a reason (nothing changes).
    bool Load(const std::function<const char*(const char*)>& lookup, std::string& error);
    // Answers 0x1580; false for any other command.
    bool Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                std::uint16_t& status);
    // Sees the image-rejection tone generator's settings (0x1600 sub-operations 0x22 and 0x23)
    // without answering them.
    void Observe(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n);

    // The samples (I, Q) a start recorded for a path.
    struct SSample
    {
        std::int16_t i = 0;
        std::int16_t q = 0;
    };
    const std::vector<SSample>& Recorded(std::size_t path) const { return m_paths[path % kPaths]; }
    bool Started() const { return m_started; }
    // The capture memory of a twelve-bank chip (Korv, Surn) after a start, as its registers
    // from StartAddr1 show it: rows of the four paths' 10-bit fields (Q0, I0, Q1 ... I3 from bit 0)
    // in three words, the words interleaved over banks 0-7 and then 8-11; 0x18000 words.
    std::vector<std::uint32_t> TwelveBankMemory() const;
    static constexpr std::uint32_t kStartAddr = 0x00100000;

    // The register-driven capture memory after a start through RBISTCR0 (bit 1): `words` words
    // of fresh samples. ADC node control values (0x481, 0x581; no 0x70 bits): I bits 10-19, Q
    // bits 0-9, excess-512; other nodes: I bits 16-25 (wempLayout: 11-bit I from bit 11, Q
    // 11-bit from bit 0), two's complement. With both paths selected (0x20000000) even words
    // hold path 0 and odd words path 1.
    std::vector<std::uint32_t> RegisterMemory(std::size_t words, std::uint32_t control, bool wempLayout);
    // RBISTCR0 polls that still answer busy after a start (BusyPolls).
    int BusyPolls() const { return m_settings.busyPolls; }

private:
    struct SSettings
    {
        std::vector<double> toneKHz{5000.0}, imageDb{-40.0}, amplitude{400.0}, noiseDb{-60.0};
        std::size_t samples = 16384;
        int busyPolls = 2;
        std::size_t chunk = 240;
    };
    static double Pick(const std::vector<double>& list, std::size_t path);
    void Record(int bwCode, std::size_t samples = 0);

    SSettings m_settings;
    bool m_started = false;
    int m_busyLeft = 0;
    bool m_hasTtgTone = false;
    int m_ttgToneKHz = 0;
    std::array<std::vector<SSample>, kPaths> m_paths;
    std::array<std::array<std::size_t, 2>, kPaths> m_cursor{};
};
