#pragma once
#include <sys/types.h>
#include <utility>

#include "CZvbSimDevice.h"
#include "IZvbSimDriverArea.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// The simulated WLAN test driver: it serves the driver's device interfaces (Unix
// sequenced-packet sockets <folder>/<class>/<index>.sock, zvbdevice/ZvbDriverWire.h) in front of
// a simulated chip (CZvbSimDevice: registers, EEPROM and eFuse images, chip identity). It keeps
// what it is given (registers, firmware images, UART configuration, driver command settings),
// fails on request and journals every I/O control.
//
// Faults (ZVB_SIM_FAULTS): entries "<I/O control code>=fail[@k]" fail that I/O control (from its
// k-th call on); the other entries are the device's (CZvbSimDevice).
class CZvbSimDriver
{
public:
    enum class EBus { Pcie, Usb, Sdio };

    struct SMember
    {
        std::string interfaceClass;  // usb, pcie, sdio or ndis
        int index = 0;
    };
    struct SStartedImage
    {
        std::uint32_t kind;    // 0 whole firmware, 1 RAM code, 2 ROM patch
        std::uint32_t length;  // 0: the driver's own image
        std::vector<std::uint8_t> bytes;
    };

    explicit CZvbSimDriver(CZvbSimDevice& device);
    ~CZvbSimDriver();
    CZvbSimDriver(const CZvbSimDriver&) = delete;
    CZvbSimDriver& operator=(const CZvbSimDriver&) = delete;

    bool SetFaults(const std::string& spec, std::string& error);
    // Journal lines also go to this file (appended); empty: none.
    void SetJournalFile(const std::string& path) { m_journalFile = path; }
    // The folder of the driver's dump files: the RDD pulses of a radar test ("rdd_pulse.hex",
    // done marker "rdd_pulse_done.txt") and, while the calibration dump is on, the registers of
    // each calibration item ("RecalDump.txt", done marker "RecalDumpFinish.txt"). Empty (the
    // default): none are written. Set before Start.
    void SetDumpFolder(const std::string& folder) { m_context.dumpFolder = folder; }
    // Called with each journal line (on the serving thread).
    void OnRequest(std::function<void(const std::string&)> callback) { m_onRequest = std::move(callback); }

    // Creates the sockets under folder (the class folders with mode 0700) and serves them on a
    // thread of its own; false with a reason.
    bool Start(const std::string& folder, const std::vector<SMember>& members, std::string& error);
    void Stop();

    // One I/O control as a driver on that bus answers it: true for success, output the reply
    // (at most outputCapacity bytes).
    bool Control(EBus bus, std::uint32_t code, const std::uint8_t* input, std::size_t inputLength,
                 std::uint32_t outputCapacity, std::vector<std::uint8_t>& output);
    // "ioctl 0x<code> in <length> <hex of the input up to 64 bytes, - for none> out <capacity>"
    static std::string JournalLine(std::uint32_t code, const std::uint8_t* input, std::size_t inputLength,
                                   std::uint32_t outputCapacity);

    std::vector<std::string> Journal() const;
    std::vector<std::uint32_t> DriverCommands() const;
    std::vector<SStartedImage> StartedImages() const;
    // The image of the last completed packet download.
    std::vector<std::uint8_t> PacketImage() const;
    std::uint32_t FirmwareStatus() const;
    bool UartOpen() const;
    std::vector<std::uint32_t> UartConfig() const;
    bool Suspended() const;
    // The chip's register offset behind a USB or SDIO bus address (the address itself outside
    // the bus windows).
    static std::uint32_t BusToChip(std::uint32_t address);
    // Whether the chip's firmware reads the payloads of the extended command (0x1600) and of the
    // RX statistics (0x1506) as the host sent them, in network order: every chip but those the
    // driver serves with its own packets (Nauv, Kimb, Lisk, Wemp, Dovre, Tesk, Ostra) and Aglo.
    // The profile's [Device] FWCmd (0 or 1) decides instead when it is given.
    bool TakesFirmwareCommands() const;

private:
    struct SIoFault
    {
        int fromCount = 1;
    };
    bool Handle(EBus bus, std::uint32_t code, const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out);
    // The control codes: a row and a function each.
    struct SCodes;
    bool ReadRegisters(std::uint32_t chipAddress, std::uint32_t length, std::vector<std::uint8_t>& out,
                       std::size_t outSize);
    std::uint32_t RegisterValue(std::uint32_t chipAddress);
    void WriteRegisterBytes(std::uint32_t chipAddress, std::uint32_t value, std::uint32_t width);
    bool RunTxFrame();
    void PacketCommand(const std::uint8_t* frame, std::size_t length);
    void Serve();

    CZvbSimDevice& m_device;
    mutable std::mutex m_mutex;
    std::map<std::uint32_t, SIoFault> m_faults;
    std::map<std::uint32_t, int> m_counts;
    std::vector<std::string> m_journal;
    std::string m_journalFile;
    std::atomic<bool> m_journalFailureTold{false};
    std::function<void(const std::string&)> m_onRequest;

    std::vector<std::uint32_t> m_driverCommands;
    std::vector<std::uint8_t> m_fwBuffer;
    std::vector<SStartedImage> m_started;
    bool m_romReady = true;
    bool m_ramRunning = false;
    std::vector<std::uint8_t> m_txBuffer;
    std::vector<std::uint8_t> m_pktImage;
    std::vector<std::uint8_t> m_pktDone;
    std::uint32_t m_pktExpected = 0;
    std::uint8_t m_fwdSeq = 0;
    std::uint8_t m_fwdStatus = 0;
    std::uint8_t m_pktSeq = 0;
    std::vector<std::uint8_t> m_pktResponse;
    std::vector<std::uint32_t> m_uartConfig;
    bool m_uartOpen = false;
    bool m_suspended = false;
    bool m_rxRunning = false;
    bool m_txRunning = false;

    SZvbSimDriverContext m_context;
    std::vector<std::unique_ptr<IZvbSimDriverArea>> m_areas;

    std::vector<int> m_listeners;
    std::vector<EBus> m_listenerBus;
    std::vector<std::string> m_socketPaths;
    // What each socket this driver made is known by: at the end it removes only those still there.
    std::vector<std::pair<dev_t, ino_t>> m_socketIds;
    int m_stopPipe[2] = {-1, -1};
    std::thread m_thread;
};
