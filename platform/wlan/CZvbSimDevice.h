#pragma once

#include "CZvbSimCapture.h"
#include "CZvbSimHif.h"
#include "CZvbSimLog.h"
#include "CZvbSimMps.h"
#include "CZvbSimRadio.h"
#include "CZvbSimRegisters.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

// A simulated WLAN device: it answers the library's QA commands from a profile (chip identity,
// versions, registers, EEPROM and eFuse images), keeps what is written, fails on request and
// journals every request. One device serves either the UART peer or the host callback.
//
// Profile (ZVB_SIM_PROFILE, an INI file): see "The simulated device" in platform/wlan/README.md.
// Faults (ZVB_SIM_FAULTS): comma-separated "<cmd>=<fault>[@k]", cmd a command id (0x1000) or
// "*", fault one of status:<n>, badmagic, badlength, short, noreply; from the k-th request of
// that command on (default the first).
class CZvbSimDevice
{
public:
    enum class EFault { None, Status, BadMagic, BadLength, Short, NoReply };

    struct SJournalEntry
    {
        std::uint16_t cmdId;
        std::uint16_t seq;   // the request's Seq (0 for the callback, which gets none)
        std::string payloadHex;
    };

    CZvbSimDevice();

    // Loads the profile file (empty path: the built-in defaults); false with a reason when it
    // cannot be read.
    bool LoadProfile(const std::string& path, std::string& error);
    bool LoadProfileText(const std::string& text, std::string& error);
    // What the last profile held that no reader takes (an unknown section or key), one line each;
    // LoadProfile tells them on stderr with the file.
    std::vector<std::string> ProfileWarnings() const;
    // Replaces the faults; false on a malformed entry (nothing is changed then).
    bool SetFaults(const std::string& spec, std::string& error);
    // A folder in which the EEPROM and eFuse images persist ("eeprom.bin", "efuse.bin"): loaded
    // now when they are there, written after every change (to a temporary, then renamed). The
    // folder is made when missing; one that cannot be written is refused with the reason.
    bool SetStateFolder(const std::string& folder, std::string& error);
    // Profile, state folder and faults from ZVB_SIM_PROFILE, ZVB_SIM_STATE and ZVB_SIM_FAULTS.
    bool LoadFromEnvironment(std::string& error);

    // Answers one request. reply receives a 14-byte header (Magic, CmdType, CmdID, Length, Seq,
    // Status) and the data; withMagic false leaves Magic out (the callback's form). An empty
    // reply means no answer.
    std::vector<std::uint8_t> Handle(std::uint16_t cmdType, std::uint16_t cmdId, const std::uint8_t seqBytes[2],
                                     const std::uint8_t* payload, std::size_t length, bool withMagic);

    std::vector<SJournalEntry> Journal() const;
    // What the driver's areas did beside the requests (frames sent, fuses burnt), one line each.
    void Note(const std::string& line);
    // Called with each note (outside the device's lock).
    void OnNote(std::function<void(const std::string&)> callback);
    std::vector<std::string> Notes() const;
    void ClearJournal();
    // One journal line: "cmd=0x1000 seq=0x0000 payload=".
    static std::string JournalLine(const SJournalEntry& entry);

    std::uint32_t Register(std::uint32_t address) const;
    // The chip's registers as its buses see them: the chip ID register 0x2008 and the version
    // register 0x4000 answer the profile's ChipID and ChipVersion until they are written.
    std::uint32_t ReadRegister(std::uint32_t address);
    void WriteRegister(std::uint32_t address, std::uint32_t value);
    // Called with each value written to the register (outside the device's lock), after it is
    // kept. The id lets its owner remove it, and only it, again.
    int SetRegisterHook(std::uint32_t address, std::function<void(std::uint32_t)> hook);
    void RemoveRegisterHook(std::uint32_t address, int id);
    // RF registers per WF path (the profile's section "RF<path>" gives initial values).
    std::uint32_t ReadRfRegister(std::uint32_t wf, std::uint32_t address);
    void WriteRfRegister(std::uint32_t wf, std::uint32_t address, std::uint32_t value);
    // A number of the profile (section, key); false when it has none. Lists ("10,0") give their
    // index-th entry, the last one repeated.
    bool ProfileNumber(const char* section, const char* key, std::uint64_t& value, std::size_t index = 0) const;
    // The profile's "FirmwareStatus": a value the firmware status register always reports
    // (a broken chip answers 0xFFFFFFFF); false when the profile sets none.
    bool FirmwareStatusOverride(std::uint32_t& value) const;
    std::uint32_t ChipId() const;
    std::uint16_t EepromWord(std::uint32_t offset) const;
    std::uint32_t EfuseWord(std::uint32_t address) const;
    // Bytes of the EEPROM or eFuse image (efuse true); false when the range lies outside it.
    // Written eFuse bits only ever burn from 0 to 1: a write that would clear one is refused whole.
    bool ReadImage(bool efuse, std::uint32_t offset, std::uint8_t* out, std::size_t count) const;
    bool WriteImage(bool efuse, std::uint32_t offset, const std::uint8_t* data, std::size_t count);

    // One driver command answered by the radio (payload words after the number); false when it
    // is not the radio's.
    bool AnswerDriverCommand(std::uint32_t number, const std::uint8_t* payload, std::size_t length,
                             std::vector<std::uint8_t>& reply);
    // The radio's last payload of a command (CZvbSimRadio::LastPayload).
    std::vector<std::uint8_t> RadioPayload(std::uint32_t key) const;
    bool RadioTxRunning(int band) const;
    std::uint32_t HifParameter(int i) const;
    std::uint32_t HifLastUdma() const;
    std::vector<std::uint32_t> MpsArray(std::uint16_t cmdId, std::uint32_t band) const;
    bool MpsRunning(std::uint32_t band) const;
    // The samples the last capture start recorded for a path (CZvbSimCapture).
    std::vector<CZvbSimCapture::SSample> CaptureSamples(std::size_t path) const;
    void RadioDriverRx(bool on);
    // A driver-level TX start of count frames (0: until stopped), or its stop.
    void RadioDriverTx(bool on, std::uint32_t count);
    void RadioResetCounters();
    std::vector<std::uint32_t> RadioStatisticsTotals() const;
    bool RadioRxRunning(int band) const;

    // The process's device behind the host callback.
    static CZvbSimDevice& Shared();

private:
    struct SFault
    {
        EFault kind = EFault::None;
        int status = 0;
        int fromCount = 1;
    };
    std::uint16_t Answer(std::uint16_t cmdId, const std::uint8_t* payload, std::size_t length,
                         std::vector<std::uint8_t>& data);
    // The device's own commands and the beamforming ones: a row and a function each.
    struct SAnswers;
    struct SBfAnswers;
    // Beamforming profiles, tags and MU-MIMO state (CZvbSimDeviceBeamforming.cpp).
    struct SBfState;
    static constexpr std::uint16_t kNotMine = 0xFFFF;  // a command none of these areas knows
    std::uint16_t AnswerBeamforming(std::uint16_t cmdId, const std::uint8_t* payload, std::size_t length,
                                    std::vector<std::uint8_t>& data);
    std::shared_ptr<SBfState> m_bf;

    // Empty when the state folder (if any) took both images, else what failed, also told on stderr.
    std::string SaveStateLocked();

    mutable std::mutex m_mutex;
    std::string m_stateFolder;
    std::uint32_t m_chipId = 0x7961;
    std::uint32_t m_subChipId = 0x8A00;
    std::uint32_t m_chipVersion = 0x0010;
    std::string m_fwInfo = "ZVBSIM FW 1.0 20261217";
    std::uint32_t m_fwVersion = 0x01000000;
    CZvbSimRegisters m_registers;
    // Register-driven capture: the PCIe window, RBISTCR0's busy polls and the capture memory.
    std::uint32_t Windowed(std::uint32_t address) const;
    static constexpr std::uint32_t kCaptureControl = 0x810C0090;  // RBISTCR0
    std::uint32_t ReadCaptureRegister(std::uint32_t address);
    void WriteCaptureRegister(std::uint32_t address, std::uint32_t value);
    int m_captureBusyLeft = 0;
    bool ProfileNumberLocked(const char* section, const char* key, std::uint64_t& value, std::size_t index) const;
    CZvbSimRadio m_radio;
    CZvbSimHif m_hif;
    CZvbSimLog m_log;
    CZvbSimMps m_mps;
    CZvbSimCapture m_capture;
    std::map<std::uint64_t, std::uint32_t> m_rfRegisters;
    std::map<std::string, std::string> m_profileValues;  // "section/key" -> text
    std::vector<std::string> m_profileWarnings;
    std::vector<std::uint8_t> m_eeprom;
    std::vector<std::uint8_t> m_efuse;
    std::map<int, SFault> m_faults;   // command id, or -1 for every command
    std::map<int, int> m_counts;      // requests seen per command id
    std::vector<SJournalEntry> m_journal;
    std::vector<std::string> m_notes;
    std::function<void(const std::string&)> m_onNote;
    std::map<std::uint32_t, std::pair<int, std::function<void(std::uint32_t)>>> m_registerHooks;
    int m_nextHookId = 0;
    bool m_open = false;
    bool m_hasFwStatus = false;
    std::int32_t m_bufferBin = 0;
    std::uint32_t m_fwStatus = 0;
};
