#pragma once

#include "wlan/fft/CFftSettings.h"
#include "wlan/fft/TZvbZeroedBuffer.h"
#include "wlan/fft/ZvbFft.h"
#include "wlan/fft/ZvbIrrMeasures.h"

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// One plotted point.
struct SFftPoint
{
    double x = 0.0;
    double y = 0.0;
};
static_assert(sizeof(SFftPoint) == 16, "plot points are two doubles");

// The widget-free capture model: settings, sample buffers, spectra and the image-rejection
// measures over them. The engine owns one; the capture dialog shows one.
class CFftCapture
{
public:
    static constexpr std::size_t kMaxSamples = 408000;
    static constexpr std::size_t kPaths = 4;
    static constexpr std::size_t kMaxSpectrum = 8192;
    static constexpr std::size_t kFreqItems = 81920;
    static constexpr std::size_t kNauvSamples = 20480;
    static constexpr std::size_t kLiskSamples = 30720;

    using SampleRow = std::array<std::int16_t, kPaths>;

    CFftCapture();
    // Stops and joins a running capture thread before the buffers go.
    ~CFftCapture();
    CFftCapture(const CFftCapture&) = delete;
    CFftCapture& operator=(const CFftCapture&) = delete;

    // The one capture thread of these buffers: body runs on it with m_iFftGraphState 1. False
    // (nothing started) while another capture thread runs.
    bool StartCaptureThread(std::function<void()> body);
    // Asks a running capture to end (m_iFftGraphState 0) and waits until its thread has ended.
    void StopCaptureThread();
    bool CaptureThreadRunning() const { return m_threadRunning.load(); }
    // Waits until the capture thread has ended by itself (without asking it to), at most
    // timeout; false when it still runs then. A caller waits without spinning beside the
    // capture it waits for.
    bool WaitCaptureThreadEnded(std::chrono::milliseconds timeout);
    // 1 while a capture is wanted; the thread polls it and sets 0 when it ends.
    std::atomic<int> m_iFftGraphState{0};
    // Set when a capture's dump file could not be written whole (told by the writer): the
    // capture's stop answers failure, not a saved capture. Cleared by the next start.
    std::atomic<bool> m_bDumpLost{false};

    // The chip the capture runs on (its family decides widths, readers and file kinds).
    void SetChipId(unsigned chipId) { m_chipId = chipId; }
    unsigned ChipId() const { return m_chipId; }
    // True when the chip belongs to the named family ("Vusk", "Korv"...).
    bool IsFamily(const char* family) const;

    // Trace lines of the engine (level 3); none when unset.
    void SetTrace(FftTraceSink trace) { m_trace = std::move(trace); }

    // Averaged 512-point spectrum of one path (16 segments) over the current bandwidth into
    // m_FreqItems (and m_WFSpectrum for paths 0..3); returns the power figure.
    double CalFrequency(unsigned wfNumber);
    // Averaged N-point spectrum of one path into m_FreqItems (and m_WFSpectrum for paths 0..3);
    // returns the power figure. No samples for one segment: 0.0 with a trace.
    double CalFrequencyN(unsigned wfNumber, std::size_t n);

    // Capture time (taken as unsigned) to samples and stop time to clocks, through the
    // sample-rate table at the system bandwidth code.
    std::uint32_t ConvertCaptureTimeToLength(std::int32_t time, int systemBwCode);
    std::uint32_t ConvertCaptureStopTimeToClock(std::int32_t time, int systemBwCode);
    // m_iFWBW and m_iCurrentBW from the system bandwidth code.
    void SyncBandwidthFromDevice(int systemBwCode);
    // The selected path into m_IRRPos (target 0) or m_IRRNeg (1); 0 for any other target.
    int CopyPathToIRRBuffer(int target);
    // Writes m_IRRPos as text to the file; false when it cannot be written.
    bool DumpIQData(const std::string& path) const;
    // The path that m_iWFSelectMask selects: its lowest set bit among bits 0..3, else 0.
    std::size_t SelectedPath() const;

    // Fetches words of path wf, pass iq (0 I, 1 Q) into dest, at most capacityWords of them;
    // answers the number of samples the device reported, which the reader checks.
    using SpectrumFetch = std::function<int(int wf, int iq, std::uint32_t* dest, std::size_t capacityWords)>;
    // The default family's reader: every path's samples in chunks until a chunk brings none or
    // the total comes within 4096 of the buffer. Serial (5) and UART (7) adapters send I and Q
    // words of a sample in one pass. Returns 1.
    int GetCaptureData_Halm(const SpectrumFetch& fetch, int deviceType);
    // The trace line GetCaptureData_Halm leaves for one sample, into line (its room reused).
    static void SampleTraceLine(std::string& line, const char* name, const char* iq, std::size_t n,
                                std::uint32_t word, std::int16_t value);

    // Reads count bytes of chip memory from address into dest; non-zero on success.
    using MemoryRead = std::function<int(std::uint32_t address, std::uint32_t* dest, int bytes)>;
    // The twelve-bank family's reader: the three blocks of blockLength bytes from startAddr1 are
    // read in chunks (256 words on an AP SoC, else 16), split into their banks, put into time
    // order by the stop offset and wrap flag and decoded into the paths by node type; the raw,
    // bank and re-arranged words are dumped to files in dumpFolder. A range beyond the raw
    // buffer is cut to it. Returns 1, or 0 when a dump was not written whole (m_bDumpLost).
    int GetCaptureData_Korv(const MemoryRead& read, std::uint32_t startAddr1, std::uint32_t wrap, int deviceType,
                            std::uint32_t stopOffset, std::uint32_t blockLength, const std::string& dumpFolder);

    // The register-driven families' capture memories.
    enum class ERegisterFamily { Nauv, Lisk, Wemp };
    struct SRegisterRead
    {
        int trigger = 0;       // Trigger check box: the ring is put into time order at the head
        int evt = 0;           // Wemp: a trigger event puts the ring into order at the head
        int node = 0;          // Wemp: node 7 has its own layout
        int i160M = 0;         // with node type 0: the 160 MHz five-word packing (Lisk, Wemp)
        bool phyTrigger = true;
        std::uint32_t head = 0;  // the trigger head (stop) address, when read
    };
    // The register-driven families' reader: the capture memory (Nauv 20480 words, Lisk and Wemp
    // 30720) from readBase in chunks (256 words on an AP SoC, else 16; Wemp always 16), put into
    // time order at the head (a head outside the memory leaves the order) and decoded: Nauv into
    // m_IQNauv, Lisk into m_IQLisk, Wemp into path 0 of the sample buffers and m_IQLisk. Wemp
    // dumps the raw and re-arranged words to dumpFolder. Returns 1.
    int GetCaptureData_Register(ERegisterFamily family, const MemoryRead& read, std::uint32_t readBase,
                                std::uint32_t start, int deviceType, const SRegisterRead& mode,
                                const std::string& dumpFolder);

    // The engine's image-rejection measures over the last capture; 0.0 with a trace when the
    // capture length is out of range. dumpPath empty: no dump.
    double Wrap_cw_irr_cal(int toneKHz, double bwMHz, const std::string& dumpPath = {});
    double Wrap_irr_cal_in_pos_neg(double bwMHz);

    // A number with a fixed count of decimals and "." whatever the process locale.
    static std::string Fixed(double value, int decimals);

    // Sign-extends the low `bits` bits of a raw element (16 or more: the element as it is).
    static int SignExtend(std::int32_t value, int bits);

    CFftSettings m_settings;

    TZvbZeroedBuffer<SampleRow> m_SampleI;
    TZvbZeroedBuffer<SampleRow> m_SampleQ;
    TZvbZeroedBuffer<SFftComplex> m_IRRPos;
    TZvbZeroedBuffer<SFftComplex> m_IRRNeg;
    std::array<TZvbZeroedBuffer<SFftComplex>, 2> m_IQNauv;
    std::array<TZvbZeroedBuffer<SFftComplex>, 2> m_IQLisk;
    TZvbZeroedBuffer<SFftPoint> m_FreqItems;
    TZvbZeroedBuffer<std::uint32_t> m_captureWords;  // what GetCaptureData_Halm reads into
    std::array<TZvbZeroedBuffer<SFftPoint>, kPaths> m_WFSpectrum;

    std::uint32_t m_iCaptureLen = 0;
    int m_iTypeSelect = 0;
    int m_iWFSelectMask = 0;
    int m_iWFFISelect = 0;
    int m_iCurrentBW = 20;
    int m_iFWBW = 0;
    double m_dFFTGraphScale = 0.0;
    std::size_t m_iFFTSize = 512;

private:
    void Trace(const std::string& line) const;
    // Sample width of CalFrequencyN for this chip and node.
    int SpectrumSampleBits() const;
    // Per-bin power of path over 8192 / n windowed segments of rows, averaged over the segments.
    std::vector<double> PathPower(std::size_t path, std::size_t n, int bits) const;
    std::uint32_t ConvertWithRow(std::int32_t time, int row, int systemBwCode);

    unsigned m_chipId = 0;
    FftTraceSink m_trace;
    std::mutex m_threadMutex;
    std::thread m_thread;
    std::atomic<bool> m_threadRunning{false};
    std::mutex m_endMutex;  // m_threadRunning turns false under it, for m_threadEnded
    std::condition_variable m_threadEnded;
};
