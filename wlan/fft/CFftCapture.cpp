#include "wlan/fft/CFftCapture.h"

#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/fft/ZvbCapturePacking.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

namespace {

// Rows of the sample-rate table.
enum ERateRow { kRowADC, kRowDLPF, kRowAGCDGC, kRowPKLIM, kRowCIC, kRowDFS, kRowTHERMAL, kRow2X, kRowIQC };

std::string format(const char* fmt, long long a, long long b = 0, long long c = 0)
{
    char line[256];
    std::snprintf(line, sizeof line, fmt, a, b, c);
    return line;
}

char* PutDecimal(char* at, unsigned long long value)
{
    char digits[20];
    int k = 0;
    do {
        digits[k++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0);
    while (k > 0)
        *at++ = digits[--k];
    return at;
}

char* PutSigned(char* at, int value)
{
    if (value < 0) {
        *at++ = '-';
        return PutDecimal(at, 0ull - static_cast<unsigned long long>(value));
    }
    return PutDecimal(at, static_cast<unsigned long long>(value));
}

char* PutHex(char* at, unsigned value)
{
    static const char kDigits[] = "0123456789abcdef";
    char digits[8];
    int k = 0;
    do {
        digits[k++] = kDigits[value & 0xFu];
        value >>= 4;
    } while (value != 0);
    while (k > 0)
        *at++ = digits[--k];
    return at;
}

char* PutText(char* at, const char* text)
{
    while (*text)
        *at++ = *text++;
    return at;
}

} // namespace

// "<name> <I|Q>  pDataTemp[<n>] <word %x> Data <value %d> => <value %d> <value as unsigned %x>\n",
// formed without printf: a capture writes one per sample, hundreds of thousands of them. Cut at
// 159 characters as the 160-byte line it replaces was.
void CFftCapture::SampleTraceLine(std::string& line, const char* name, const char* iq, std::size_t n,
                                  std::uint32_t word, std::int16_t value)
{
    line.assign(name);
    line += ' ';
    line += iq;
    char rest[128];
    char* at = PutText(rest, "  pDataTemp[");
    at = PutDecimal(at, n);
    at = PutText(at, "] ");
    at = PutHex(at, word);
    at = PutText(at, " Data ");
    at = PutSigned(at, value);
    at = PutText(at, " => ");
    at = PutSigned(at, value);
    *at++ = ' ';
    at = PutHex(at, static_cast<unsigned>(int(value)));
    *at++ = '\n';
    line.append(rest, at);
    if (line.size() > 159)
        line.resize(159);
}

namespace {

using Complexes = TZvbZeroedBuffer<SFftComplex>;
using Points = TZvbZeroedBuffer<SFftPoint>;

} // namespace

CFftCapture::CFftCapture()
    : m_SampleI(kMaxSamples), m_SampleQ(kMaxSamples), m_IRRPos(kMaxSamples), m_IRRNeg(kMaxSamples),
      m_IQNauv{{Complexes(kNauvSamples), Complexes(kNauvSamples)}},
      m_IQLisk{{Complexes(kLiskSamples), Complexes(kLiskSamples)}}, m_FreqItems(kFreqItems),
      m_captureWords(kMaxSamples),
      m_WFSpectrum{{Points(kMaxSpectrum), Points(kMaxSpectrum), Points(kMaxSpectrum), Points(kMaxSpectrum)}}
{
}

CFftCapture::~CFftCapture()
{
    StopCaptureThread();
}

bool CFftCapture::StartCaptureThread(std::function<void()> body)
{
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (m_threadRunning.load()) {
        Trace("CFftGraph::StartCaptureThread a capture thread runs already, no second one\n");
        return false;
    }
    // A thread that ended by itself is joined before the next one takes its place.
    if (m_thread.joinable())
        m_thread.join();
    m_iFftGraphState = 1;
    m_threadRunning = true;
    m_thread = std::thread([this, body = std::move(body)] {
        body();
        m_iFftGraphState = 0;
        {
            std::lock_guard<std::mutex> ended(m_endMutex);
            m_threadRunning = false;
        }
        m_threadEnded.notify_all();
    });
    return true;
}

bool CFftCapture::WaitCaptureThreadEnded(std::chrono::milliseconds timeout)
{
    std::unique_lock<std::mutex> lock(m_endMutex);
    return m_threadEnded.wait_for(lock, timeout, [this] { return !m_threadRunning.load(); });
}

void CFftCapture::StopCaptureThread()
{
    m_iFftGraphState = 0;
    std::lock_guard<std::mutex> lock(m_threadMutex);
    if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id())
        m_thread.join();
}

bool CFftCapture::IsFamily(const char* family) const
{
    return ZvbChipFamilyIn(m_chipId, {family});
}

void CFftCapture::Trace(const std::string& line) const
{
    if (m_trace)
        m_trace(line);
}

std::string CFftCapture::Fixed(double value, int decimals)
{
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return result.ec == std::errc() ? std::string(text, result.ptr) : std::string("nan");
}

int CFftCapture::SignExtend(std::int32_t value, int bits)
{
    if (bits >= 16)
        return static_cast<std::int16_t>(value & 0xFFFF);
    const std::uint32_t mask = (1u << bits) - 1u;
    const std::uint32_t field = static_cast<std::uint32_t>(value) & mask;
    const std::uint32_t sign = 1u << (bits - 1);
    return static_cast<int>(field ^ sign) - static_cast<int>(sign);
}

int CFftCapture::SpectrumSampleBits() const
{
    if (IsFamily("Vusk"))
        return 14;
    static const char* const kNarrow[] = {"Nauv", "Korv", "Kimb", "Lisk", "Wemp", "Dosk", "Glon", "Frel", "Surn", "Treb"};
    for (const char* family : kNarrow)
        if (IsFamily(family))
            return m_iTypeSelect != 0 ? 13 : 10;
    return 16;
}

std::vector<double> CFftCapture::PathPower(std::size_t path, std::size_t n, int bits) const
{
    const std::size_t segments = kMaxSpectrum / n;
    std::vector<SFftComplex> samples(segments * n);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = {static_cast<double>(SignExtend(m_SampleI[i][path], bits)),
                      static_cast<double>(SignExtend(m_SampleQ[i][path], bits))};
    const auto acc = ZvbIrr::AveragedSpectrum(samples.data(), samples.size(), n);
    std::vector<double> power(n);
    for (std::size_t k = 0; k < n; ++k)
        power[k] = acc[k].re / static_cast<double>(segments) + acc[k].im / static_cast<double>(segments);
    return power;
}

double CFftCapture::CalFrequency(unsigned wfNumber)
{
    Trace(format("CFftGraph::CalFrequency WfNumber %lld, m_iCurrentBW %lld\n", wfNumber, m_iCurrentBW));
    constexpr std::size_t n = 512;
    std::fill(m_FreqItems.begin(), m_FreqItems.end(), SFftPoint{});
    const int bits = IsFamily("Vusk") ? 14 : (m_iTypeSelect != 0 ? 13 : 10);
    const auto power = PathPower(wfNumber < kPaths ? wfNumber : 0, n, bits);
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        if (k < 485 || k > 488)
            sum += 10.0 * std::log10(power[k]) - 27.1;
    for (std::size_t d = 0; d < n; ++d) {
        // Single precision, as the axis was always computed: x is exactly 0 at d = 256.
        const float x = (static_cast<float>(d) - 256.0f) * static_cast<float>(m_iCurrentBW) / 256.0f;
        m_FreqItems[d] = {static_cast<double>(x), 10.0 * std::log10(power[(d + 257) % n]) - 28.0};
    }
    if (wfNumber < kPaths)
        std::copy(m_FreqItems.begin(), m_FreqItems.begin() + static_cast<std::ptrdiff_t>(kMaxSpectrum),
                  m_WFSpectrum[wfNumber].begin());
    return sum / 508.0 - 18.5958;
}

double CFftCapture::CalFrequencyN(unsigned wfNumber, std::size_t n)
{
    const bool sizeOk = n >= 2 && n <= kMaxSpectrum && (n & (n - 1)) == 0;
    if (!sizeOk) {
        Trace(format("CFftGraph::CalFrequencyN N %lld is no power of two from 2 to 8192, power 0.0\n",
                     static_cast<long long>(n)));
        return 0.0;
    }
    std::fill(m_FreqItems.begin(), m_FreqItems.end(), SFftPoint{});
    const auto power = PathPower(wfNumber < kPaths ? wfNumber : 0, n, SpectrumSampleBits());

    const std::size_t q = n / 512;
    double sum = 0.0;
    for (std::size_t k = 0; k < n; ++k)
        if (q == 0 || k < n - 27 * q || k > n - 24 * q)
            sum += 10.0 * std::log10(power[k]) - 27.1;

    const std::size_t half = n / 2;
    for (std::size_t d = 0; d < n; ++d) {
        m_FreqItems[d].x = (static_cast<double>(d) - static_cast<double>(half)) * (m_dFFTGraphScale / 2.0)
                           / static_cast<double>(half);
        m_FreqItems[d].y = 10.0 * std::log10(power[(d + half + 1) % n]) - 28.0;
    }
    if (wfNumber < kPaths)
        std::copy(m_FreqItems.begin(), m_FreqItems.begin() + static_cast<std::ptrdiff_t>(n),
                  m_WFSpectrum[wfNumber].begin());
    return sum / static_cast<double>(n - 4 * q) - 18.5958;
}

std::uint32_t CFftCapture::ConvertWithRow(std::int32_t time, int row, int systemBwCode)
{
    const int entry = systemBwCode >= 0 && systemBwCode < CFftSettings::kBandwidths
                          ? m_settings.m_iFFTBWScale[row][systemBwCode]
                          : 0;
    m_dFFTGraphScale = static_cast<double>(entry);
    const double product = static_cast<double>(static_cast<std::uint32_t>(time)) * m_dFFTGraphScale;
    // Products beyond the 32-bit range (or negative entries) have no count to give.
    if (!(product >= 0.0) || product >= 4294967296.0)
        return 0;
    return static_cast<std::uint32_t>(product);
}

std::uint32_t CFftCapture::ConvertCaptureTimeToLength(std::int32_t time, int systemBwCode)
{
    Trace(format("CFftGraph::ConvertCaptureTimeToLength time = %lld CurrentSystemBW %lld m_iTypeSelect %lld\n", time,
                 systemBwCode, m_iTypeSelect));
    int row = kRowIQC;
    switch (m_iTypeSelect) {
    case 0: row = kRowADC; break;
    case 3: row = kRowDLPF; break;
    case 4: row = kRowAGCDGC; break;
    case 5: row = kRowPKLIM; break;
    case 6: row = kRowCIC; break;
    case 7: row = kRowDFS; break;
    case 8: row = kRowTHERMAL; break;
    case 9: row = kRow2X; break;
    default: break;
    }
    const std::uint32_t length = ConvertWithRow(time, row, systemBwCode);
    Trace(format("CFftGraph::ConvertCaptureTimeToLength FFTGraphScale = %lld\n",
                 static_cast<long long>(m_dFFTGraphScale)));
    return length;
}

std::uint32_t CFftCapture::ConvertCaptureStopTimeToClock(std::int32_t time, int systemBwCode)
{
    Trace(format("CFftGraph::ConvertCaptureStopTimeToClock time = %lld CurrentSystemBW %lld m_iTypeSelect %lld\n",
                 time, systemBwCode, m_iTypeSelect));
    return ConvertWithRow(time, m_iTypeSelect == 0 ? kRowADC : kRowIQC, systemBwCode);
}

void CFftCapture::SyncBandwidthFromDevice(int systemBwCode)
{
    struct SBw { int fw; int mhz; };
    static const SBw kTable[] = {{0, 20}, {1, 40}, {2, 80}, {0, 10}, {-1, -1}, {4, 160},
                                 {3, 80}, {0, 0},  {1, 1},  {2, 6},  {3, 7},   {4, 8}};
    if (systemBwCode < 0 || systemBwCode >= 12 || kTable[systemBwCode].fw < 0)
        return;
    m_iFWBW = kTable[systemBwCode].fw;
    m_iCurrentBW = kTable[systemBwCode].mhz;
}

std::size_t CFftCapture::SelectedPath() const
{
    for (std::size_t bit = 0; bit < kPaths; ++bit)
        if (m_iWFSelectMask & (1 << bit))
            return bit;
    return 0;
}

int CFftCapture::CopyPathToIRRBuffer(int target)
{
    if (target != 0 && target != 1)
        return 0;
    auto& dest = target == 0 ? m_IRRPos : m_IRRNeg;
    const std::size_t path = SelectedPath();
    const std::size_t count = std::min<std::size_t>(m_iCaptureLen, kMaxSamples);
    for (std::size_t i = 0; i < count; ++i)
        dest[i] = {static_cast<double>(m_SampleI[i][path]), static_cast<double>(m_SampleQ[i][path])};
    return 1;
}

bool CFftCapture::DumpIQData(const std::string& path) const
{
    CZvbOutputFile f;
    if (!f.Open(path, false))
        return false;
    f.Write("I\t\tQ\t\t\n");
    const std::size_t count = std::min<std::size_t>(m_iCaptureLen, kMaxSamples);
    for (std::size_t i = 0; i < count; ++i)
        f.Write(Fixed(m_IRRPos[i].re, 3) + "\t\t" + Fixed(m_IRRPos[i].im, 3) + "\n");
    return f.Close();
}

double CFftCapture::Wrap_cw_irr_cal(int toneKHz, double bwMHz, const std::string& dumpPath)
{
    if (m_iCaptureLen >= kMaxSamples) {
        Trace(format("CFftGraph::Wrap_cw_irr_cal m_iCaptureLen %lld over size of g_IQ, error\n", m_iCaptureLen));
        return 0.0;
    }
    const std::size_t path = SelectedPath();
    for (std::size_t i = 0; i < m_iCaptureLen; ++i)
        m_IRRPos[i] = {static_cast<double>(m_SampleI[i][path]), static_cast<double>(m_SampleQ[i][path])};
    // A measure whose dump was asked for and lost is no measure: the caller reads the file.
    if (!dumpPath.empty() && !DumpIQData(dumpPath)) {
        Trace("CFftGraph::Wrap_cw_irr_cal " + dumpPath + " cannot be written, error\n");
        return 0.0;
    }
    const double irr = ZvbIrr::cw_irr_cal(m_IRRPos.data(), m_iCaptureLen, toneKHz, bwMHz, m_iFFTSize, m_trace);
    Trace("CFftGraph::Wrap_cw_irr_cal retrun irr " + Fixed(irr, 3) + "\n");
    return irr;
}

double CFftCapture::Wrap_irr_cal_in_pos_neg(double bwMHz)
{
    Trace("CFftGraph::Wrap_irr_cal_in_pos_neg ===>\n");
    if (m_iCaptureLen >= kMaxSamples) {
        Trace(format("CFftGraph::Wrap_irr_cal_in_pos_neg m_iCaptureLen %lld over size of g_IQ, error\n",
                     m_iCaptureLen));
        return 0.0;
    }
    const double irr =
        ZvbIrr::irr_cal_in_pos_neg(m_IRRPos.data(), m_IRRNeg.data(), m_iCaptureLen, bwMHz, m_iFFTSize, m_trace);
    Trace("CFftGraph::Wrap_irr_cal_in_pos_neg retrun irr " + Fixed(irr, 3) + "\n");
    return irr;
}

int CFftCapture::GetCaptureData_Halm(const SpectrumFetch& fetch, int deviceType)
{
    static const char* const kName = "CFftGraph::GetCaptureData_Halm";
    Trace(format(",FFT read register begin nFFTTOTWIFI %lld \n", m_settings.m_nFFTTOTWIFI));
    const bool paired = deviceType == 5 || deviceType == 7;
    const std::size_t wordsPerSample = paired ? 2 : 1;
    const std::size_t capacitySamples = kMaxSamples / wordsPerSample;
    // The object's own word buffer, cleared path by path: a capture maps no fresh 1.6 MB.
    std::uint32_t* const words = m_captureWords.data();
    m_iCaptureLen = 0;
    // One line buffer for the whole capture: every sample leaves a line.
    std::string sampleLine;
    const int paths = std::min<int>(m_settings.m_nFFTTOTWIFI, static_cast<int>(kPaths));
    for (int wf = 0; wf < paths; ++wf) {
        std::memset(words, 0, kMaxSamples * sizeof(std::uint32_t));
        const int passes = paired ? 1 : 2;
        for (int pass = 0; pass < passes; ++pass) {
            std::size_t total = 0;
            int count = 0;
            do {
                const std::size_t room = capacitySamples - total;
                count = fetch ? fetch(wf, pass, words + total * wordsPerSample, room * wordsPerSample) : 0;
                if (count < 0) {
                    Trace(std::string(kName) + " IQNumberCount<0\n");
                    count = 0;
                }
                // A device that reports more than the buffer holds gets only what fits.
                if (static_cast<std::size_t>(count) > room) {
                    Trace(format("CFftGraph::GetCaptureData_Halm IQNumberCount %lld beyond room %lld, cut\n", count,
                                 static_cast<long long>(room)));
                    count = static_cast<int>(room);
                }
                total += static_cast<std::size_t>(count);
                Trace(format("CFftGraph::GetCaptureData_Halm IQNumberCount %lld,IQNumberTotalCount %lld , WFNumber %lld,IQ ",
                             count, static_cast<long long>(total), wf)
                      + std::to_string(pass) + "\n");
                if (total + 4096 > kMaxSamples || total >= capacitySamples) {
                    Trace(std::string(kName) + " IQNumberTotalCount+4096>408000\n");
                    break;
                }
            } while (count != 0);
            if (total > m_iCaptureLen)
                m_iCaptureLen = static_cast<std::uint32_t>(total);
            Trace(format("CFftGraph::GetCaptureData_Halm Start IQ data Processing==>IQNumberTotalCount %lld\n",
                         static_cast<long long>(total)));
            const auto store = [&](TZvbZeroedBuffer<SampleRow>& rows, const char* iq, std::size_t n,
                                    std::uint32_t word) {
                const std::int16_t value = static_cast<std::int16_t>(word & 0xFFFFu);
                rows[n][wf] = value;
                if (m_trace) {
                    SampleTraceLine(sampleLine, kName, iq, n, word, value);
                    m_trace(sampleLine);
                }
            };
            for (std::size_t n = 0; n < total; ++n) {
                if (paired) {
                    store(m_SampleI, "I", n, words[2 * n]);
                    store(m_SampleQ, "Q", n, words[2 * n + 1]);
                } else {
                    store(pass == 0 ? m_SampleI : m_SampleQ, pass == 0 ? "I" : "Q", n, words[n]);
                }
            }
            Trace(std::string(kName) + " End IQ data Processing<==\n");
        }
    }
    Trace("FFT read register end\n");
    return 1;
}

namespace {

// One word a line, "0x%08x"; false when the file was not written whole (told).
bool dumpWords(const std::string& path, const std::uint32_t* words, std::size_t count)
{
    CZvbOutputFile f;
    if (!f.Open(path, false))
        return false;
    for (std::size_t i = 0; i < count; ++i)
        f.Printf("0x%08x\n", words[i]);
    return f.Close();
}

} // namespace

int CFftCapture::GetCaptureData_Korv(const MemoryRead& read, std::uint32_t startAddr1, std::uint32_t wrap,
                                     int deviceType, std::uint32_t stopOffset, std::uint32_t blockLength,
                                     const std::string& dumpFolder)
{
    static const char* const kName = "CFftGraph::GetCaptureData_Korv";
    constexpr std::size_t kBank = 8192, kGroup = 4 * kBank, kBankBuffer = 131072, kRaw = 393216;
    Trace(",FFT read register begin\n");
    std::vector<std::uint32_t> b[3] = {std::vector<std::uint32_t>(kBankBuffer), std::vector<std::uint32_t>(kBankBuffer),
                                       std::vector<std::uint32_t>(kBankBuffer)};
    std::vector<std::uint32_t> raw(kRaw);
    const std::uint32_t stop = stopOffset / 4;
    Trace(format("StopAddress 0x%08llX\n", stop));

    const std::size_t chunk = deviceType == 2 ? 256 : 16;
    std::size_t total = static_cast<std::size_t>((3ull * blockLength) / 4);
    if (total > kRaw) {
        Trace(std::string(kName)
              + format(" block length 0x%llX is beyond the capture memory, read cut to 0x%llX words\n", blockLength,
                       static_cast<long long>(kRaw)));
        total = kRaw;
    }
    for (std::size_t p = 0; p < total; p += chunk) {
        const std::size_t words = std::min(chunk, total - p);
        if (read)
            read(static_cast<std::uint32_t>(startAddr1 + 4 * p), raw.data() + p, static_cast<int>(4 * words));
    }
    bool dumped = dumpWords(CZvbPaths::Join(dumpFolder, "RawMemory"), raw.data(), 0x18000);

    for (std::size_t i = 0; i < 0x10000; ++i) {
        const std::size_t bank = i % 8, row = i / 8;
        if (bank < 4)
            b[0][bank * kBank + row] = raw[i];
        else
            b[1][(bank - 4) * kBank + row] = raw[i];
    }
    for (std::size_t i = 0x10000; i < 0x18000; ++i) {
        const std::size_t bank = 8 + (i - 0x10000) % 4, row = (i - 0x10000) / 4;
        b[2][(bank - 8) * kBank + row] = raw[i];
    }
    static const char* const kBankNames[3] = {"0_3", "4_7", "8_11"};
    for (int g = 0; g < 3; ++g)
        dumped = dumpWords(CZvbPaths::Join(dumpFolder, std::string("bank_dump") + kBankNames[g]), b[g].data(), kGroup) && dumped;
    Trace(format("CFftGraph::GetCaptureData_Korv StopAddress 0x%08llX, Wrap %lld \n", stop,
                 static_cast<int>(wrap)));

    for (auto& group : b) {
        if (stop != 0 && wrap != 0) {
            std::rotate(group.begin(), group.begin() + static_cast<std::ptrdiff_t>(stop % kGroup),
                        group.begin() + static_cast<std::ptrdiff_t>(kGroup));
        } else if (stop < kGroup) {
            std::fill(group.begin() + static_cast<std::ptrdiff_t>(stop), group.begin() + static_cast<std::ptrdiff_t>(kGroup),
                      0u);
        }
    }
    for (int g = 0; g < 3; ++g)
        dumped = dumpWords(CZvbPaths::Join(dumpFolder, std::string("bank_After_RearrangeForStopAddrdump") + kBankNames[g]),
                           b[g].data(), kGroup) && dumped;
    m_iCaptureLen = static_cast<std::uint32_t>(kGroup);

    for (std::size_t t = 0; t < kGroup; ++t) {
        ZvbCapture::SIQ paths[4];
        const std::size_t n = ZvbCapture::DecodeKorvRow(m_iTypeSelect, b[0][t], b[1][t], b[2][t], paths);
        for (std::size_t k = 0; k < n; ++k) {
            m_SampleI[t][k] = static_cast<std::int16_t>(paths[k].i);
            m_SampleQ[t][k] = static_cast<std::int16_t>(paths[k].q);
        }
    }
    Trace("FFT read register end\n");
    if (!dumped)
        m_bDumpLost = true;
    return dumped ? 1 : 0;
}

int CFftCapture::GetCaptureData_Register(ERegisterFamily family, const MemoryRead& read, std::uint32_t readBase,
                                         std::uint32_t start, int deviceType, const SRegisterRead& mode,
                                         const std::string& dumpFolder)
{
    using ZvbCapture::SIQ;
    const bool wemp = family == ERegisterFamily::Wemp;
    const std::size_t count = family == ERegisterFamily::Nauv ? kNauvSamples : kLiskSamples;
    Trace(",FFT read register begin\n");
    std::vector<std::uint32_t> words(count, 0);
    const std::size_t chunk = (!wemp && deviceType == 2) ? 256 : 16;
    for (std::size_t p = 0; p < count; p += chunk)
        read(static_cast<std::uint32_t>(readBase + 4 * p), words.data() + p,
             static_cast<int>(4 * std::min(chunk, count - p)));
    if (wemp && !dumpWords(CZvbPaths::Join(dumpFolder, "RawMemory"), words.data(), count))
        m_bDumpLost = true;

    // The ring starts at the head; a head outside the memory has no order to restore.
    const std::size_t head = (mode.head - start) / 4;
    if (wemp && mode.evt != 0) {
        char line[96];
        std::snprintf(line, sizeof line, "Stop CR 0x%08X Count = %zu\n", mode.head, head);
        Trace(line);
        ZvbCapture::RotateToHead(words, head);
        CZvbOutputFile f;
        if (f.Open(CZvbPaths::Join(dumpFolder, "ReArrangeMemory"), false)) {
            for (std::size_t k = 0; k < count; ++k) {
                if (k == 0)
                    f.Printf("0x%08x Stop CR 0x%08X CRCount = %zu, leave %zu\n", words[k], mode.head, head,
                             head < count ? count - head : 0);
                else
                    f.Printf("0x%08x\n", words[k]);
            }
        }
        if (!f.Close())
            m_bDumpLost = true;
    } else if (!wemp && mode.trigger) {
        ZvbCapture::RotateToHead(words, head);
    }

    std::vector<SIQ> samples(count);
    const auto put = [&](std::size_t at, SIQ v) {
        if (at < count)
            samples[at] = v;
    };
    const bool packed160 = family != ERegisterFamily::Nauv && m_iTypeSelect == 0 && mode.i160M != 0;
    if (packed160) {
        for (std::size_t i = 0; 8 * i < count && 5 * i + 4 < count; ++i) {
            char line[48];
            std::snprintf(line, sizeof line, ",FFT g_FFT_ADC160M i %zu\n", i);
            Trace(line);
            SIQ eight[8];
            ZvbCapture::Unpack160MRow(words.data() + 5 * i, eight);
            for (std::size_t k = 0; k < 8; ++k)
                put(8 * i + k, eight[k]);
        }
    } else if (family == ERegisterFamily::Nauv) {
        for (std::size_t n = 0; n < count; ++n) {
            if (m_iTypeSelect == 0)
                put(n, ZvbCapture::FormatA(words[n]));
            else if (m_iTypeSelect == 1 && mode.trigger)
                put(n, ZvbCapture::FormatC(words[n]));
            else if (n % 2 == 0)
                put(n / 2, ZvbCapture::FormatB(words[n]));
        }
    } else if (family == ERegisterFamily::Lisk) {
        for (std::size_t n = 0; n < count; ++n) {
            if (m_iTypeSelect == 0)
                put(n, ZvbCapture::FormatA(words[n]));
            else if (m_iWFFISelect == 2)
                m_iTypeSelect == 1 ? put(n, ZvbCapture::FormatB(words[n]))
                                   : (n % 2 == 0 ? put(n / 2, ZvbCapture::FormatB(words[n])) : void());
            else if (n % 4 == 0)
                put(n / 4, m_iTypeSelect == 1 && mode.trigger ? ZvbCapture::FormatC(words[n])
                                                              : ZvbCapture::FormatB(words[n]));
        }
    }

    if (wemp) {
        int bits = 10;
        for (std::size_t c = 0; c < count; ++c) {
            SIQ v = samples[c];
            if (!packed160) {
                const ZvbCapture::SWempMode wm{mode.node, m_iTypeSelect, mode.trigger != 0, mode.phyTrigger};
                v = ZvbCapture::DecodeWemp(words[c], wm, bits);
            }
            m_SampleI[c][0] = ZvbCapture::StoreField(m_SampleI[c][0], v.i, bits);
            m_SampleQ[c][0] = ZvbCapture::StoreField(m_SampleQ[c][0], v.q, bits);
        }
        Trace(",FFT read register end\n");
        for (std::size_t c = 0; c < count; ++c)
            m_IQLisk[0][c] = {double(SignExtend(m_SampleI[c][0], 10)), double(SignExtend(m_SampleQ[c][0], 10))};
        return 1;
    }

    Trace(family == ERegisterFamily::Nauv ? "FFT read register end\n" : ",FFT read register end\n");
    auto& iq = family == ERegisterFamily::Nauv ? m_IQNauv : m_IQLisk;
    for (std::size_t g = 0; g < count; ++g) {
        const SFftComplex value{double(samples[g].i), double(samples[g].q)};
        if (m_iWFFISelect == 2)
            iq[g % 2][g / 2] = value;
        else
            iq[0][g] = value;
    }
    return 1;
}
