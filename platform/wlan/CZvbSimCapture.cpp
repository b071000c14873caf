#include "CZvbSimCapture.h"
#include "ZvbFileText.h"

#include "QuilByteOrder.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint16_t kCaptureOk = 0, kCaptureBusy = 1, kCaptureNothing = 2, kCaptureBadRequest = 1;

bool parseList(const char* text, std::vector<double>& out)
{
    std::vector<double> values;
    const char* p = text;
    for (;;) {
        char* end = nullptr;
        const double v = std::strtod(p, &end);
        if (end == p || !std::isfinite(v))
            return false;
        values.push_back(v);
        while (*end == ' ' || *end == '\t')
            ++end;
        if (*end == '\0')
            break;
        if (*end != ',')
            return false;
        p = end + 1;
    }
    out = values;
    return true;
}

// Reproducible white noise: the same profile records the same samples on every run.
class CNoise
{
public:
    explicit CNoise(std::uint64_t seed) : m_state(seed * 6364136223846793005ull + 1442695040888963407ull) {}
    double Gaussian()
    {
        const double u1 = (static_cast<double>(Next() >> 11) + 1.0) / 9007199254740993.0;
        const double u2 = static_cast<double>(Next() >> 11) / 9007199254740992.0;
        return std::sqrt(-2.0 * std::log(u1)) * std::cos(6.283185307179586 * u2);
    }

private:
    std::uint64_t Next()
    {
        m_state = m_state * 6364136223846793005ull + 1442695040888963407ull;
        return m_state;
    }
    std::uint64_t m_state;
};

std::int16_t clamp16(double v)
{
    const long r = std::lround(v);
    return static_cast<std::int16_t>(r > 32767 ? 32767 : (r < -32768 ? -32768 : r));
}

} // namespace

bool CZvbSimCapture::Load(const std::function<const char*(const char*)>& lookup, std::string& error)
{
    SSettings s;
    struct SList
    {
        const char* key;
        std::vector<double>* list;
    };
    for (const SList& l : {SList{"ToneKHz", &s.toneKHz}, SList{"ImageDb", &s.imageDb},
                           SList{"Amplitude", &s.amplitude}, SList{"NoiseDb", &s.noiseDb}}) {
        if (const char* v = lookup(l.key); v && !parseList(v, *l.list)) {
            error = std::string("Capture/") + l.key + " is not a list of numbers: " + ZvbExcerpt(v);
            return false;
        }
    }
    struct SCount
    {
        const char* key;
        std::size_t low, high;
    };
    std::size_t counts[3] = {s.samples, std::size_t(s.busyPolls), s.chunk};
    const SCount limits[3] = {{"Samples", 1, kMaxSamples}, {"BusyPolls", 0, 1000000}, {"ChunkEntries", 1, kMaxChunk}};
    for (int k = 0; k < 3; ++k) {
        const char* v = lookup(limits[k].key);
        if (!v)
            continue;
        char* end = nullptr;
        const unsigned long long n = std::strtoull(v, &end, 0);
        if (end == v || *end != '\0' || n < limits[k].low || n > limits[k].high) {
            error = std::string("Capture/") + limits[k].key + " must be a count from " + std::to_string(limits[k].low)
                    + " to " + std::to_string(limits[k].high) + ": " + ZvbExcerpt(v);
            return false;
        }
        counts[k] = std::size_t(n);
    }
    s.samples = counts[0];
    s.busyPolls = int(counts[1]);
    s.chunk = counts[2];
    *this = CZvbSimCapture();
    m_settings = s;
    return true;
}

double CZvbSimCapture::Pick(const std::vector<double>& list, std::size_t path)
{
    return list[std::min(path, list.size() - 1)];
}

void CZvbSimCapture::Record(int bwCode, std::size_t samples)
{
    static const double kBwMHz[] = {20.0, 40.0, 80.0, 160.0, 160.0};
    const double fsKHz = 2000.0 * kBwMHz[bwCode >= 0 && bwCode <= 4 ? bwCode : 0];
    for (std::size_t path = 0; path < kPaths; ++path) {
        const double tone = m_hasTtgTone ? double(m_ttgToneKHz) : Pick(m_settings.toneKHz, path);
        const double a = Pick(m_settings.amplitude, path);
        const double image = a * std::pow(10.0, Pick(m_settings.imageDb, path) / 20.0);
        const double sigma = a * std::pow(10.0, Pick(m_settings.noiseDb, path) / 20.0) / std::sqrt(2.0);
        // The image's phase differs from the tone's, as a real mixer's does.
        const double imagePhase = 0.7 + 0.3 * double(path);
        CNoise noise(path + 1);
        auto& out = m_paths[path];
        out.assign(samples ? samples : m_settings.samples, SSample{});
        for (std::size_t n = 0; n < out.size(); ++n) {
            const double w = 6.283185307179586 * tone / fsKHz * double(n);
            const double i = a * std::cos(w) + image * std::cos(-w + imagePhase) + sigma * noise.Gaussian();
            const double q = a * std::sin(w) + image * std::sin(-w + imagePhase) + sigma * noise.Gaussian();
            out[n] = {clamp16(i), clamp16(q)};
        }
        m_cursor[path] = {0, 0};
    }
}

void CZvbSimCapture::Observe(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n)
{
    if (cmdId != 0x1600 || n < 16 || zvbwire::LoadBe32(p) != 0x22)
        return;
    m_hasTtgTone = true;
    m_ttgToneKHz = static_cast<std::int32_t>(zvbwire::LoadBe32(p + 12));
}

std::vector<std::uint32_t> CZvbSimCapture::TwelveBankMemory() const
{
    constexpr std::size_t kRows = 32768, kBank = 8192;
    std::vector<std::uint32_t> b[3] = {std::vector<std::uint32_t>(kRows), std::vector<std::uint32_t>(kRows),
                                       std::vector<std::uint32_t>(kRows)};
    const auto field = [](int v) { return static_cast<std::uint32_t>(std::clamp(v, -512, 511)) & 0x3FFu; };
    for (std::size_t t = 0; t < kRows; ++t) {
        std::uint32_t w[3] = {};
        for (std::size_t k = 0; k < kPaths; ++k) {
            const auto& samples = m_paths[k];
            const SSample s = t < samples.size() ? samples[t] : SSample{};
            const std::uint32_t pair = field(s.q) | (field(s.i) << 10);
            const std::size_t low = 20 * k;
            w[low / 32] |= pair << (low % 32);
            if (low % 32 > 12)
                w[low / 32 + 1] |= pair >> (32 - low % 32);
        }
        for (int g = 0; g < 3; ++g)
            b[g][t] = w[g];
    }
    std::vector<std::uint32_t> raw(0x18000);
    for (std::size_t i = 0; i < 0x10000; ++i)
        raw[i] = i % 8 < 4 ? b[0][(i % 8) * kBank + i / 8] : b[1][(i % 8 - 4) * kBank + i / 8];
    for (std::size_t i = 0x10000; i < 0x18000; ++i)
        raw[i] = b[2][((i - 0x10000) % 4) * kBank + (i - 0x10000) / 4];
    return raw;
}

bool CZvbSimCapture::Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n, std::vector<std::uint8_t>& data,
                            std::uint16_t& status)
{
    if (cmdId != 0x1580)
        return false;
    status = kCaptureOk;
    if (n < 4) {
        status = kCaptureBadRequest;
        return true;
    }
    const std::uint32_t control = zvbwire::LoadBe32(p);
    switch (control) {
    case 1:  // start (Trigger 1) or stop (Trigger 0)
        if (n < 32) {
            status = kCaptureBadRequest;
        } else if (zvbwire::LoadBe32(p + 4) != 0) {
            Record(static_cast<std::int32_t>(zvbwire::LoadBe32(p + 28)));
            m_started = true;
            m_busyLeft = m_settings.busyPolls;
        } else {
            m_started = false;
        }
        return true;
    case 2: {  // status
        if (!m_started) {
            status = kCaptureNothing;
            return true;
        }
        if (m_busyLeft > 0) {
            --m_busyLeft;
            status = kCaptureBusy;
            return true;
        }
        const std::uint32_t count = std::uint32_t(m_settings.samples);
        for (std::uint32_t w : {kStartAddr, kStartAddr, kStartAddr, kStartAddr + 3 * count, kStartAddr + count, 0u})
            quilbytes::AppendBe<std::uint32_t>(data, w);
        return true;
    }
    case 3: {  // one chunk of a path's I or Q samples
        if (n < 12) {
            status = kCaptureBadRequest;
            return true;
        }
        const std::uint32_t path = zvbwire::LoadBe32(p + 4), iq = zvbwire::LoadBe32(p + 8);
        for (int k = 0; k < 3; ++k)
            quilbytes::AppendBe<std::uint32_t>(data, zvbwire::LoadBe32(p + 4 * k));
        if (path >= kPaths || iq > 1) {
            quilbytes::AppendBe<std::uint32_t>(data, 0);
            return true;
        }
        const auto& samples = m_paths[path];
        std::size_t& cursor = m_cursor[path][iq];
        const std::size_t count = std::min(m_settings.chunk, samples.size() - std::min(cursor, samples.size()));
        quilbytes::AppendBe<std::uint32_t>(data, std::uint32_t(count));
        for (std::size_t k = 0; k < count; ++k) {
            const SSample& s = samples[cursor + k];
            quilbytes::AppendBe<std::uint32_t>(data, static_cast<std::uint16_t>(iq == 0 ? s.i : s.q));
        }
        cursor += count;
        return true;
    }
    default:
        status = kCaptureBadRequest;
        return true;
    }
}

std::vector<std::uint32_t> CZvbSimCapture::RegisterMemory(std::size_t words, std::uint32_t control, bool wempLayout)
{
    Record(0, words);
    m_started = true;
    const bool adc = (control & 0x70) == 0;
    const bool both = (control & 0x20000000) != 0;
    const auto bits = [](int v, int width) {
        const int half = 1 << (width - 1);
        return static_cast<std::uint32_t>(std::clamp(v, -half, half - 1)) & ((1u << width) - 1);
    };
    std::vector<std::uint32_t> memory(words);
    for (std::size_t n = 0; n < words; ++n) {
        const SSample s = both ? m_paths[n % 2][n / 2] : m_paths[0][n];
        if (adc)
            memory[n] = (bits(s.i, 10) ^ 0x200u) << 10 | (bits(s.q, 10) ^ 0x200u);
        else if (wempLayout)
            memory[n] = bits(s.i, 11) << 11 | bits(s.q, 11);
        else
            memory[n] = bits(s.i, 10) << 16 | bits(s.q, 10);
    }
    return memory;
}
