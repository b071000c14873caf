#include "CZvbOidModule.h"
#include "ZvbFileText.h"

// The packaged SimpleIni as the simulated device uses it: narrow texts only.
#ifndef SI_NO_CONVERSION
#define SI_NO_CONVERSION
#endif
#ifndef SI_IMPLEMENTATION
#define SI_IMPLEMENTATION
#endif
#include <SimpleIni.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

std::uint32_t OidSimLoad32(const std::uint8_t* p)
{
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}

void OidSimPut32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value)
{
    if (out.size() < at + 4)
        out.resize(at + 4, 0);
    for (int i = 0; i < 4; ++i)
        out[at + std::size_t(i)] = std::uint8_t(value >> (8 * i));
}

std::string OidSimHex(const std::uint8_t* data, std::size_t length)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < length && i < 64; ++i) {
        text.push_back(kDigits[data[i] >> 4]);
        text.push_back(kDigits[data[i] & 15]);
    }
    if (length > 64)
        text += "...";
    return text.empty() ? "-" : text;
}

std::string OidSimFormat(const char* format, unsigned a, unsigned b = 0)
{
    char line[96];
    std::snprintf(line, sizeof line, format, a, b);
    return line;
}

}  // namespace

CZvbOidModule::CZvbOidModule(CZvbSimDevice& device) : m_device(device) {}

bool CZvbOidModule::LoadProfile(const std::string& path, std::string& error)
{
    if (!m_device.LoadProfile(path, error))
        return false;
    if (path.empty())
        return true;
    CSimpleIniA ini(true);
    if (ini.LoadFile(path.c_str()) < 0) {
        error = "cannot read the profile " + path;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::string answer = ini.GetValue("OidModule", "Answer", "ack");
    if (answer == "ack")
        m_default = EAnswer::Ack;
    else if (answer == "nak")
        m_default = EAnswer::Nak;
    else if (answer == "silent")
        m_default = EAnswer::Silent;
    else {
        error = path + ": unknown Answer " + ZvbExcerpt(answer);
        return false;
    }
    m_rxVectors = std::uint32_t(ini.GetLongValue("OidModule", "RxVectors", 2));
    m_resultLength = std::uint32_t(ini.GetLongValue("OidModule", "ResultLength", 10));
    if (const char* mac = ini.GetValue("OidModule", "MacAddress", nullptr)) {
        unsigned b[6];
        if (std::sscanf(mac, "%x:%x:%x:%x:%x:%x", &b[0], &b[1], &b[2], &b[3], &b[4], &b[5]) != 6) {
            error = path + ": bad MacAddress " + ZvbExcerpt(mac);
            return false;
        }
        for (int i = 0; i < 6; ++i)
            m_mac[i] = std::uint8_t(b[i]);
    }
    return true;
}

bool CZvbOidModule::SetFaults(const std::string& faultText, std::string& error)
{
    std::map<int, SFault> faults;
    std::size_t start = 0;
    while (start < faultText.size()) {
        std::size_t end = faultText.find(',', start);
        if (end == std::string::npos)
            end = faultText.size();
        const std::string entry = faultText.substr(start, end - start);
        start = end + 1;
        if (entry.empty())
            continue;
        const std::size_t equals = entry.find('=');
        if (equals == std::string::npos) {
            error = "fault without '=': " + entry;
            return false;
        }
        const std::string command = entry.substr(0, equals);
        std::string kind = entry.substr(equals + 1);
        SFault fault;
        // "<kind>[@k][xn]": the count comes last, no kind holds an 'x'.
        if (const std::size_t times = kind.find('x'); times != std::string::npos) {
            fault.times = std::atoi(kind.c_str() + times + 1);
            kind.resize(times);
        }
        if (const std::size_t at = kind.find('@'); at != std::string::npos) {
            fault.from = std::atoi(kind.c_str() + at + 1);
            kind.resize(at);
        }
        static const std::pair<const char*, EAnswer> kKinds[] = {
            {"ack", EAnswer::Ack},       {"nak", EAnswer::Nak},     {"silent", EAnswer::Silent},
            {"noreply", EAnswer::NoReply}, {"repeat", EAnswer::Repeat}, {"stale", EAnswer::Stale},
            {"tiny", EAnswer::Tiny},     {"long", EAnswer::Long}};
        bool known = false;
        for (const auto& [name, value] : kKinds) {
            if (kind == name) {
                fault.kind = value;
                known = true;
            }
        }
        if (!known || fault.from < 1 || fault.times == 0) {
            error = "bad fault: " + entry;
            return false;
        }
        int id = -1;
        if (command != "*") {
            char* rest = nullptr;
            const long value = std::strtol(command.c_str(), &rest, 0);
            if (command.empty() || *rest || value < 0 || value > 255) {
                error = "bad command ID: " + command;
                return false;
            }
            id = int(value);
        }
        faults[id] = fault;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
    return true;
}

bool CZvbOidModule::LoadFromEnvironment(std::string& error)
{
    const char* profile = std::getenv("ZVB_SIM_PROFILE");
    if (!LoadProfile(profile ? profile : "", error))
        return false;
    const char* faults = std::getenv("ZVB_SIM_FAULTS");
    return SetFaults(faults ? faults : "", error);
}

void CZvbOidModule::Log(const std::string& line)
{
    m_journal.push_back(line);
    if (m_onJournal)
        m_onJournal(line);
}

std::vector<std::string> CZvbOidModule::Journal() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_journal;
}

void CZvbOidModule::ClearJournal()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.clear();
}

int CZvbOidModule::FrameCount(std::uint8_t cmdId) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const auto it = m_counts.find(cmdId);
    return it == m_counts.end() ? 0 : it->second;
}

std::uint32_t CZvbOidModule::Function(std::uint8_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_functions[index];
}

std::uint32_t CZvbOidModule::Mode() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mode;
}

CZvbOidModule::EAnswer CZvbOidModule::AnswerFor(std::uint8_t cmdId, int count) const
{
    for (int key : {int(cmdId), -1}) {
        const auto it = m_faults.find(key);
        if (it == m_faults.end())
            continue;
        const SFault& fault = it->second;
        if (count >= fault.from && (fault.times < 0 || count < fault.from + fault.times))
            return fault.kind;
        return m_default;
    }
    return m_default;
}

std::vector<std::uint8_t> CZvbOidModule::Event(std::uint8_t eid, std::uint8_t seq, const std::vector<std::uint8_t>& payload)
{
    std::vector<std::uint8_t> event(12 + payload.size(), 0);
    event[0] = std::uint8_t(event.size());
    event[1] = std::uint8_t(event.size() >> 8);
    event[4] = eid;
    event[5] = seq;
    std::copy(payload.begin(), payload.end(), event.begin() + 12);
    return event;
}

std::vector<std::uint8_t> CZvbOidModule::HandleFrame(const std::uint8_t* frame, std::size_t length)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (length < 32)
        return {};
    const std::uint8_t cmdId = frame[4];
    const std::uint8_t seq = frame[7];
    if (cmdId == 0x51 || cmdId == 0x52) {
        Log(OidSimFormat(cmdId == 0x51 ? "host ack seq 0x%02x" : "host nak seq 0x%02x", seq));
        return {};
    }
    // A command header out of its layout (the capture command 0xED carries 4 in byte 9, every
    // other command 0) is refused.
    if (frame[2] != 0xFF || frame[3] != 0xFF || frame[9] != (cmdId == 0xED ? 4 : 0)) {
        Log(OidSimFormat("cmd 0x%02x bad header", cmdId) + OidSimFormat(" byte9 0x%02x", frame[9]) +
            OidSimFormat(" -> nak seq 0x%02x", seq));
        return Event(0x41, seq, {});
    }
    const bool set = frame[6] != 0;
    const std::uint8_t* payload = frame + 32;
    const std::size_t payloadLength = length - 32;
    Log(OidSimFormat("cmd 0x%02x ", cmdId) + (set ? "set" : "query") + OidSimFormat(" seq 0x%02x payload ", seq) +
        OidSimHex(payload, payloadLength));
    const int count = ++m_counts[cmdId];
    const EAnswer answer = AnswerFor(cmdId, count);
    std::vector<std::uint8_t> out;
    if (answer == EAnswer::Silent) {
        Log(OidSimFormat("-> nothing seq 0x%02x", seq));
        return out;
    }
    if (answer == EAnswer::Nak) {
        out = Event(0x41, seq, {});
        Log(OidSimFormat("-> nak seq 0x%02x", seq));
        return out;
    }
    out = Event(0x40, seq, {});
    Log(OidSimFormat("-> ack seq 0x%02x", seq));
    const std::vector<std::uint8_t> reply = Process(cmdId, set, payload, payloadLength);
    if (set || answer == EAnswer::NoReply)
        return out;
    const std::vector<std::uint8_t> event = Event(kReplyEid, seq, reply);
    switch (answer) {
    case EAnswer::Stale: {
        const std::vector<std::uint8_t> stale = Event(kReplyEid, std::uint8_t(seq - 1), reply);
        out.insert(out.end(), stale.begin(), stale.end());
        Log(OidSimFormat("-> event seq 0x%02x len %u", std::uint8_t(seq - 1), unsigned(stale.size())));
        break;
    }
    case EAnswer::Tiny: {
        std::vector<std::uint8_t> tiny = Event(kReplyEid, seq, {});
        tiny.resize(8);
        tiny[0] = 8;
        out.insert(out.end(), tiny.begin(), tiny.end());
        Log("-> event len 8");
        break;
    }
    case EAnswer::Long: {
        std::vector<std::uint8_t> big(40000, 0);
        big[0] = std::uint8_t(40000 & 0xFF);
        big[1] = std::uint8_t(40000 >> 8);
        big[4] = kReplyEid;
        big[5] = seq;
        out.insert(out.end(), big.begin(), big.end());
        Log("-> event len 40000");
        break;
    }
    default:
        break;
    }
    out.insert(out.end(), event.begin(), event.end());
    Log(OidSimFormat("-> reply seq 0x%02x len %u", seq, unsigned(event.size())));
    if (answer == EAnswer::Repeat) {
        out.insert(out.end(), event.begin(), event.end());
        Log(OidSimFormat("-> reply seq 0x%02x len %u", seq, unsigned(event.size())));
    }
    return out;
}

std::uint32_t CZvbOidModule::ReadFunction(std::uint8_t index, std::uint32_t argument)
{
    const bool txRunning = m_functions[1] == 1;
    const bool rxRunning = m_functions[1] == 2;
    switch (index) {
    case 32:
        if (txRunning) {
            m_txSent += 16;
            if (m_functions[7] && m_txSent > m_functions[7])
                m_txSent = m_functions[7];
        }
        return m_txSent;
    case 33:
        return m_txSent;
    case 34:
        if (rxRunning)
            m_rxOk += 25;
        return m_rxOk;
    case 35:
        if (rxRunning)
            m_rxCrc += 1;
        return m_rxCrc;
    case 36:
        return argument == 40 ? m_rxVectors : m_resultLength;
    case 37:
    case 39:
    case 40:
    case 41:
    case 42:
        return (std::uint32_t(index) << 24) | (argument / 4);
    case 38:
        return 1;
    case 43:
        return 0xFFF50123;
    case 44:
        return 0x0CE40DAC;
    case 45:
        return m_device.EfuseWord(argument);
    case 46:
        return 0xFFFFFFC4;
    case 49:
        return 0x00200010;
    case 50:
        return 0xFFFFFFBA;
    case 86:
        return 0x00100000;
    case 87:
        return 0x00180000;
    case 88:
        return 0x001FFFFF;
    default:
        return m_functions[index];
    }
}

void CZvbOidModule::WriteFunction(std::uint8_t index, std::uint16_t extension, std::uint32_t value)
{
    if (index == 67) {
        std::uint8_t bytes[4];
        for (int i = 0; i < 4; ++i)
            bytes[i] = std::uint8_t(value >> (8 * i));
        m_device.WriteImage(true, extension, bytes, 4);
        return;
    }
    if (extension == 0 || index != 18)
        m_functions[index] = value;
    if (index == 1 && value == 1)
        m_txSent = 0;
    if (index == 91)
        m_txSent = m_rxOk = m_rxCrc = 0;
}

std::vector<std::uint8_t> CZvbOidModule::Process(std::uint8_t cmdId, bool set, const std::uint8_t* payload,
                                                 std::size_t length)
{
    std::vector<std::uint8_t> reply;
    switch (cmdId) {
    case 0x53:
        OidSimPut32(reply, 0, m_device.ChipId());
        break;
    case 0x01:
        if (length < 12)
            break;
        if (payload[0] == 0) {
            m_mode = OidSimLoad32(payload + 4);
        } else if (payload[0] == 1 && set) {
            WriteFunction(payload[4], std::uint16_t(payload[6] | (payload[7] << 8)), OidSimLoad32(payload + 8));
        } else if (payload[0] == 2) {
            reply.assign(payload + 4, payload + 12);
            OidSimPut32(reply, 4, ReadFunction(payload[4], OidSimLoad32(payload + 8)));
        }
        break;
    case 0xC0:
        if (length < 8)
            break;
        if (set) {
            m_device.WriteRegister(OidSimLoad32(payload), OidSimLoad32(payload + 4));
        } else {
            OidSimPut32(reply, 0, OidSimLoad32(payload));
            OidSimPut32(reply, 4, m_device.ReadRegister(OidSimLoad32(payload)));
        }
        break;
    case 0xC5:
        if (length < 6)
            break;
        if (set) {
            m_device.WriteImage(false, payload[1], payload + 4, 2);
        } else {
            reply.assign(payload, payload + 6);
            const std::uint16_t word = m_device.EepromWord(payload[1]);
            reply[4] = std::uint8_t(word);
            reply[5] = std::uint8_t(word >> 8);
        }
        break;
    case 0xC8:
        OidSimPut32(reply, 0, 0);
        OidSimPut32(reply, 4, 72);
        for (std::uint32_t i = 0; i < 72; ++i)
            OidSimPut32(reply, 8 + 4 * i, i == 0 ? m_rxOk : i == 1 ? m_rxCrc : 0x100 + i);
        break;
    case 0xC1:
        reply.assign(m_mac, m_mac + 6);
        break;
    case 0xED: {
        if (length < 8)
            break;
        const std::uint8_t function = payload[4];
        if (set && function == 11) {
            m_captureStarted = true;
            m_capturePolls = 0;
        } else if (!set && function == 12) {
            OidSimPut32(reply, 0, 12);
            OidSimPut32(reply, 4, m_captureStarted && ++m_capturePolls >= 2 ? 1 : 0);
            OidSimPut32(reply, 64, 0);
        } else if (!set && function == 17) {
            reply.assign(560, 0);
            OidSimPut32(reply, 0, 17);
            OidSimPut32(reply, 12, 16);
            OidSimPut32(reply, 16, 1);
            OidSimPut32(reply, 20, 8);
            for (std::uint32_t i = 0; i < 16; ++i)
                OidSimPut32(reply, 48 + 4 * i, std::uint32_t(int(i) * 3 - 20));
        }
        break;
    }
    default:
        break;
    }
    return reply;
}
