#pragma once

#include "CZvbSimDevice.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// A simulated serial WLAN module as the UART OID protocol sees it. Each command frame (32-byte
// header: length, 0xFFFF, command ID, 0, set flag, sequence number, 0, then 4 for the capture
// command 0xED and 0 for the others; then the payload) is answered with an ACK event (EID 0x40, the command's sequence number), a NAK event (0x41) or
// nothing, per profile and faults; a query that was acknowledged gets a reply event (EID 0x02)
// with the same sequence number. The host's ACK/NAK frames (0x51/0x52) are journalled. Chip
// identity, registers and EEPROM come from the simulated device (its profile); the AT
// parameter table is the module's own, with TX and RX counters that grow while a test runs.
// A frame whose header breaks that layout is journalled as "bad header" and refused with a NAK.
//
// Profile section [OidModule]: Answer = ack | nak | silent (default ack), RxVectors = 2 (the
// RX-vector count of function 36 with argument 40), ResultLength = 10 (bytes of the result
// tables), MacAddress = 00:0C:43:12:34:56.
// Faults: comma-separated "<command ID>|*=<kind>[@k][xn]", kind one of ack, nak, silent,
// noreply (ACK without reply), repeat (the reply twice), stale (an event with the previous
// sequence number first), tiny (an event announcing 8 bytes first), long (an event announcing
// 40000 bytes first); from the k-th frame of that command on (retransmissions count), for n
// frames (default: all).
class CZvbOidModule
{
public:
    static constexpr std::uint8_t kReplyEid = 0x02;

    explicit CZvbOidModule(CZvbSimDevice& device);

    bool LoadProfile(const std::string& path, std::string& error);
    bool SetFaults(const std::string& faultText, std::string& error);
    // Device profile, module profile and faults from ZVB_SIM_PROFILE and ZVB_SIM_FAULTS.
    bool LoadFromEnvironment(std::string& error);

    // One whole frame from the host: the bytes to send back.
    std::vector<std::uint8_t> HandleFrame(const std::uint8_t* frame, std::size_t length);

    std::vector<std::string> Journal() const;
    void ClearJournal();
    // Called with each journal line as it is written.
    void OnJournal(std::function<void(const std::string&)> callback) { m_onJournal = std::move(callback); }
    // Frames seen of one command ID (retransmissions included).
    int FrameCount(std::uint8_t cmdId) const;
    std::uint32_t Function(std::uint8_t index) const;
    std::uint32_t Mode() const;

private:
    enum class EAnswer { Ack, Nak, Silent, NoReply, Repeat, Stale, Tiny, Long };
    struct SFault
    {
        EAnswer kind = EAnswer::Ack;
        int from = 1;
        int times = -1;
    };
    void Log(const std::string& line);
    EAnswer AnswerFor(std::uint8_t cmdId, int count) const;
    // The reply payload of a query (empty: none); applies a set.
    std::vector<std::uint8_t> Process(std::uint8_t cmdId, bool set, const std::uint8_t* payload, std::size_t length);
    std::uint32_t ReadFunction(std::uint8_t index, std::uint32_t argument);
    void WriteFunction(std::uint8_t index, std::uint16_t extension, std::uint32_t value);
    static std::vector<std::uint8_t> Event(std::uint8_t eid, std::uint8_t seq, const std::vector<std::uint8_t>& payload);

    CZvbSimDevice& m_device;
    mutable std::mutex m_mutex;
    EAnswer m_default = EAnswer::Ack;
    std::map<int, SFault> m_faults;  // command ID, or -1 for every command
    std::map<int, int> m_counts;
    std::vector<std::string> m_journal;
    std::function<void(const std::string&)> m_onJournal;
    std::uint32_t m_functions[256] = {};
    std::uint32_t m_mode = 0;
    std::uint32_t m_txSent = 0;
    std::uint32_t m_rxOk = 0;
    std::uint32_t m_rxCrc = 0;
    std::uint32_t m_rxVectors = 2;
    std::uint32_t m_resultLength = 10;
    bool m_captureStarted = false;
    int m_capturePolls = 0;
    std::uint8_t m_mac[6] = {0x00, 0x0C, 0x43, 0x12, 0x34, 0x56};
};
