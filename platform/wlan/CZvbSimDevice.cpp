#include "CZvbSimDevice.h"
#include "ZvbFileText.h"
#include "cli11/OutputFile.h"

#include "QuilByteOrder.h"
#include "QuilWriteWhole.h"
#include "zvbdevice/ZvbWire.h"

// The packaged SimpleIni: narrow texts only, template bodies behind SI_IMPLEMENTATION.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string_view>
#include <strings.h>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool SimParseNumber(const char* text, std::uint64_t& value)
{
    if (!text || !*text)
        return false;
    char* end = nullptr;
    value = std::strtoull(text, &end, 0);
    while (end && (*end == ' ' || *end == '\t'))
        ++end;
    return end && *end == '\0';
}

// A 32-bit word as the chip holds it: an unsigned number within 32 bits. The wider parser takes
// a minus sign and wraps the number around, which would turn -18446744073709546956 into 0x1234.
bool SimParseWord(const char* text, std::uint64_t& value)
{
    const char* first = text;
    while (*first == ' ' || *first == '\t')
        ++first;
    return std::isdigit(static_cast<unsigned char>(*first)) && SimParseNumber(text, value) && value <= 0xFFFFFFFFu;
}

// A value as a refusal quotes it: an empty one is said to be empty.
std::string SimQuoted(const char* text)
{
    return *text == '\0' ? std::string("(empty)") : ZvbExcerpt(text);
}

std::string SimLower(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view SimTrimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return std::string_view();
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// What the INI reader would take unsaid is refused with its line, as the simulated target
// refuses its profile's: a NUL byte ends a name or value there, dropping the rest of its line (a
// comment may hold one), and of a section or key given twice only the last would count (names
// compare as the reader compares them, without regard to case).
bool SimCheckLines(const std::string& text, std::string& error)
{
    std::map<std::string, int> sections;
    std::map<std::string, int> keys;  // of the section read last
    std::string section;
    std::size_t begin = text.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    for (int line = 1; begin < text.size(); ++line) {
        std::size_t end = text.find('\n', begin);
        if (end == std::string::npos)
            end = text.size();
        const std::string_view row = SimTrimmed(std::string_view(text.data() + begin, end - begin));
        begin = end + 1;
        if (row.empty() || row[0] == ';' || row[0] == '#')
            continue;
        const std::string where = "line " + std::to_string(line) + ": ";
        if (const std::size_t nul = row.find('\0'); nul != std::string_view::npos) {
            const std::size_t equals = row.find('=');
            error = where + (equals == std::string_view::npos || nul < equals ? "a NUL byte inside the name"
                                                                              : "a NUL byte inside the value");
            return false;
        }
        if (row[0] == '[') {
            const std::string_view name = SimTrimmed(row.substr(1, row.find(']') - 1));
            section = std::string(name);
            const auto [first, fresh] = sections.emplace(SimLower(name), line);
            if (!fresh) {
                error = where + "[" + ZvbExcerpt(section) + "] is given more than once (first on line " +
                        std::to_string(first->second) + ")";
                return false;
            }
            keys.clear();
            continue;
        }
        const std::size_t equals = row.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = SimTrimmed(row.substr(0, equals));
        const auto [first, fresh] = keys.emplace(SimLower(key), line);
        if (!fresh) {
            error = where + "[" + ZvbExcerpt(section) + "] " + ZvbExcerpt(std::string(key)) +
                    " is given more than once (first on line " + std::to_string(first->second) + ")";
            return false;
        }
    }
    return true;
}

// The "address = value" keys of the section "Registers" into registers.
bool SimLoadRegisters(const CSimpleIniA& ini, CZvbSimRegisters& registers, std::string& error)
{
    CSimpleIniA::TNamesDepend names;
    ini.GetAllKeys("Registers", names);
    for (const auto& name : names) {
        std::uint64_t address = 0, value = 0;
        if (!SimParseNumber(name.pItem, address) || !SimParseNumber(ini.GetValue("Registers", name.pItem, ""), value) ||
            address > 0xFFFFFFFFu || value > 0xFFFFFFFFu) {
            error = "Registers/" + ZvbExcerpt(name.pItem) + " is not address = value";
            return false;
        }
        registers[std::uint32_t(address)] = std::uint32_t(value);
    }
    return true;
}

// The sections and keys of a profile, each as a reader of the device, its driver areas or the
// serial module takes it; sections of "address = value" keys take any number.
struct SProfileSection
{
    const char* name;
    std::vector<std::string> keys;
    bool addressKeys;
};

const std::vector<SProfileSection>& ProfileSections()
{
    static const std::vector<SProfileSection> sections = {
        {"Device",
         {"ChipID", "SubChipID", "ChipVersion", "FWVersion", "FWInfo", "FirmwareStatus", "EepromSize", "EfuseSize",
          "RegisterFile", "EepromImage", "EfuseImage", "EfuseBlocks", "FWCmd"},
         false},
        {"MU", {"LQ", "InitMCS", "QD"}, false},
        {"Registers", {}, true},
        {"RF0", {}, true},
        {"RF1", {}, true},
        {"Radio",
         {"TxPacketsPerQuery", "RxPacketsPerQuery", "RxFcsErrorPerMille", "CumulativeCounts", "RxInfoWords", "Rssi", "Snr",
          "FreqOffset", "TonePower", "Thermal"},
         false},
        {"Capture", {"ToneKHz", "ImageDb", "Amplitude", "NoiseDb", "Samples", "BusyPolls", "ChunkEntries"}, false},
        {"Dump", {"RddCounts", "RxvCounts", "RecalCounts", "RddPulses", "BandMode"}, false},
        {"Rx", CZvbSimRadio::RxProfileKeys(), false},
        {"Calibration", {"Result", "PowerOffReply", "ModeResult", "EventCount", "EventAddress", "EventValue", "RddPulses"},
         false},
        {"Tx", {"Power0", "Power1"}, false},
        {"Beamforming", {"TagSize", "ReadAllLength"}, false},
        {"OidModule", {"Answer", "RxVectors", "ResultLength", "MacAddress"}, false},
    };
    return sections;
}

// "[Section] Key is not a known key; ignored" for each key no reader takes, and "[Section] is
// not a known section; ignored" for each section, as the simulated target tells its profile's.
std::vector<std::string> UnknownProfileNames(const CSimpleIniA& ini)
{
    std::vector<std::string> told;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    for (const auto& section : sections) {
        const auto& known = ProfileSections();
        const auto found = std::find_if(known.begin(), known.end(),
                                        [&](const SProfileSection& s) { return strcasecmp(s.name, section.pItem) == 0; });
        if (found == known.end()) {
            told.push_back("[" + ZvbExcerpt(section.pItem) + "] is not a known section; ignored");
            continue;
        }
        CSimpleIniA::TNamesDepend names;
        ini.GetAllKeys(section.pItem, names);
        names.sort(CSimpleIniA::Entry::LoadOrder());
        for (const auto& name : names) {
            std::uint64_t address = 0;
            const bool ok = found->addressKeys
                                ? SimParseNumber(name.pItem, address)
                                : std::any_of(found->keys.begin(), found->keys.end(),
                                              [&](const std::string& k) { return strcasecmp(k.c_str(), name.pItem) == 0; });
            if (!ok)
                told.push_back("[" + ZvbExcerpt(section.pItem) + "] " + ZvbExcerpt(name.pItem) + " is not a known key; ignored");
        }
    }
    return told;
}

}  // namespace

CZvbSimDevice::CZvbSimDevice() : m_eeprom(1024, 0xFF), m_efuse(1024, 0)
{
    // The strap word: bit 31 set, the calibration data lie in the chip's own storage.
    m_registers[0x81070008u] = 0x80000000u;
}

CZvbSimDevice& CZvbSimDevice::Shared()
{
    static CZvbSimDevice device;
    return device;
}

bool CZvbSimDevice::LoadProfile(const std::string& path, std::string& error)
{
    if (path.empty())
        return LoadProfileText(std::string(), error);
    std::vector<std::uint8_t> bytes;
    std::string reason;
    if (!ZvbReadWholeFile(path, bytes, reason)) {
        error = "cannot read the profile " + path + ": " + reason;
        return false;
    }
    std::string text(bytes.begin(), bytes.end());
    // Image paths are relative to the profile's folder.
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    CSimpleIniA ini(true);
    if (ini.LoadData(text) < 0) {
        error = "cannot parse the profile " + path;
        return false;
    }
    // Its refusals name the file, as the simulated target's do.
    if (!LoadProfileText(text, error)) {
        error = path + ": " + error;
        return false;
    }
    for (const std::string& line : ProfileWarnings())
        std::fprintf(stderr, "zvb-sim: %s: %s\n", path.c_str(), line.c_str());
    // A register file: one "address = value" per line, ';' starts a comment.
    if (const char* file = ini.GetValue("Device", "RegisterFile", nullptr); file && *file) {
        const std::string full = file[0] == '/' ? std::string(file) : folder + file;
        std::vector<std::uint8_t> registerText;
        if (!ZvbReadWholeFile(full, registerText, reason)) {
            error = "cannot read " + full + ": " + reason;
            return false;
        }
        const std::string wrapped = "[Registers]\n" + std::string(registerText.begin(), registerText.end());
        CSimpleIniA registers(true);
        registers.LoadData(wrapped);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!SimLoadRegisters(registers, m_registers, error)) {
            error = full + ": " + error;
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const char* key : {"EepromImage", "EfuseImage"}) {
        const char* file = ini.GetValue("Device", key, nullptr);
        if (!file || !*file)
            continue;
        const std::string full = file[0] == '/' ? std::string(file) : folder + file;
        std::vector<std::uint8_t>& target = std::strcmp(key, "EepromImage") == 0 ? m_eeprom : m_efuse;
        std::vector<std::uint8_t> image;
        if (!ZvbReadWholeFile(full, image, reason)) {
            error = "cannot read " + full + ": " + reason;
            return false;
        }
        image.resize(std::max(target.size(), image.size()), 0);
        target = image;
    }
    return true;
}

bool CZvbSimDevice::LoadProfileText(const std::string& text, std::string& error)
{
    if (!SimCheckLines(text, error))
        return false;
    // UTF-8, its byte-order mark read as the simulated target reads it.
    CSimpleIniA ini(true);
    if (ini.LoadData(text) < 0) {
        error = "cannot parse the profile";
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_profileWarnings = UnknownProfileNames(ini);
    struct SNumberKey
    {
        const char* key;
        std::uint32_t* target;
    };
    const SNumberKey keys[] = {{"ChipID", &m_chipId}, {"SubChipID", &m_subChipId}, {"ChipVersion", &m_chipVersion},
                               {"FWVersion", &m_fwVersion}};
    for (const SNumberKey& k : keys) {
        const char* v = ini.GetValue("Device", k.key, nullptr);
        std::uint64_t n = 0;
        // The chip answers 32-bit words: a larger number would be cut unsaid.
        if (v && !SimParseWord(v, n)) {
            error = std::string("Device/") + k.key + " is not a 32-bit number: " + SimQuoted(v);
            return false;
        }
        if (v)
            *k.target = std::uint32_t(n);
    }
    if (const char* status = ini.GetValue("Device", "FirmwareStatus", nullptr)) {
        std::uint64_t n = 0;
        if (!SimParseWord(status, n)) {
            error = "Device/FirmwareStatus is not a 32-bit number: " + SimQuoted(status);
            return false;
        }
        m_hasFwStatus = true;
        m_fwStatus = std::uint32_t(n);
    }
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    for (const auto& section : sections) {
        CSimpleIniA::TNamesDepend names;
        ini.GetAllKeys(section.pItem, names);
        for (const auto& name : names) {
            const std::string key = std::string(section.pItem) + "/" + name.pItem;
            m_profileValues[key] = ini.GetValue(section.pItem, name.pItem, "");
        }
        const std::string s = section.pItem;
        if (s.size() == 3 && s.compare(0, 2, "RF") == 0 && (s[2] == '0' || s[2] == '1')) {
            for (const auto& name : names) {
                std::uint64_t address = 0, value = 0;
                if (!SimParseNumber(name.pItem, address) || !SimParseNumber(ini.GetValue(s.c_str(), name.pItem, ""), value) ||
                    address > 0xFFFFFFFFu || value > 0xFFFFFFFFu) {
                    error = s + "/" + ZvbExcerpt(name.pItem) + " is not address = value";
                    return false;
                }
                m_rfRegisters[(std::uint64_t(s[2] - '0') << 32) | std::uint32_t(address)] = std::uint32_t(value);
            }
        }
    }
    if (const char* info = ini.GetValue("Device", "FWInfo", nullptr))
        m_fwInfo = info;
    for (const char* key : {"EepromSize", "EfuseSize"}) {
        std::uint64_t n = 0;
        const char* v = ini.GetValue("Device", key, nullptr);
        if (!v)
            continue;
        if (!SimParseNumber(v, n) || n > 65536) {
            error = std::string("Device/") + key + " must be a size up to 65536: " + ZvbExcerpt(v);
            return false;
        }
        (std::strcmp(key, "EepromSize") == 0 ? m_eeprom : m_efuse).resize(std::size_t(n), 0);
    }
    m_hif.Reset();
    m_mps.Reset();
    if (!m_log.Load([&](const char* key) { return ini.GetValue("Dump", key, nullptr); }, error))
        return false;
    if (!m_radio.Load([&](const char* key) { return ini.GetValue("Radio", key, nullptr); }, error))
        return false;
    if (!m_capture.Load([&](const char* key) { return ini.GetValue("Capture", key, nullptr); }, error))
        return false;
    m_radio.SetRxProfile([this](const char* key, std::size_t index, std::uint64_t& value) {
        return ProfileNumberLocked("Rx", key, value, index);
    });
    return SimLoadRegisters(ini, m_registers, error);
}

bool CZvbSimDevice::AnswerDriverCommand(std::uint32_t number, const std::uint8_t* payload, std::size_t length,
                                        std::vector<std::uint8_t>& reply)
{
    std::string note;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_hif.AnswerDriver(number, payload, length, reply))
            return m_radio.AnswerDriver(number, payload, length, reply) || m_mps.AnswerDriver(number, reply);
        if (number == 77)  // the UDMA action is one of the device settings the notes show
            note = "driver command 77 value " + std::to_string(quilbytes::LoadLe32(payload));
    }
    if (!note.empty())
        Note(note);
    return true;
}

std::vector<std::uint32_t> CZvbSimDevice::MpsArray(std::uint16_t cmdId, std::uint32_t band) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mps.Array(cmdId, band);
}

bool CZvbSimDevice::MpsRunning(std::uint32_t band) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_mps.Running(band);
}

std::uint32_t CZvbSimDevice::HifParameter(int i) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hif.Parameter(i);
}

std::uint32_t CZvbSimDevice::HifLastUdma() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_hif.LastUdma();
}

std::vector<std::uint8_t> CZvbSimDevice::RadioPayload(std::uint32_t key) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_radio.LastPayload(key);
}

bool CZvbSimDevice::RadioTxRunning(int band) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_radio.TxRunning(band);
}

void CZvbSimDevice::RadioDriverRx(bool on)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_radio.DriverRx(on);
}

void CZvbSimDevice::RadioDriverTx(bool on, std::uint32_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_radio.DriverTx(on, count);
}

void CZvbSimDevice::RadioResetCounters()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_radio.ResetCounters();
}

std::vector<std::uint32_t> CZvbSimDevice::RadioStatisticsTotals() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_radio.StatisticsTotals();
}

bool CZvbSimDevice::RadioRxRunning(int band) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_radio.RxRunning(band);
}

bool CZvbSimDevice::SetFaults(const std::string& spec, std::string& error)
{
    std::map<int, SFault> faults;
    std::size_t pos = 0;
    while (pos < spec.size()) {
        std::size_t end = spec.find(',', pos);
        if (end == std::string::npos)
            end = spec.size();
        const std::string entry = spec.substr(pos, end - pos);
        pos = end + 1;
        if (entry.empty())
            continue;
        const std::size_t eq = entry.find('=');
        if (eq == std::string::npos) {
            error = "fault without '=': " + entry;
            return false;
        }
        const std::string cmd = entry.substr(0, eq);
        std::string what = entry.substr(eq + 1);
        SFault fault;
        const std::size_t at = what.find('@');
        if (at != std::string::npos) {
            std::uint64_t k = 0;
            if (!SimParseNumber(what.substr(at + 1).c_str(), k) || k < 1 || k > 1000000) {
                error = "bad count in " + entry;
                return false;
            }
            fault.fromCount = int(k);
            what = what.substr(0, at);
        }
        if (what.rfind("status:", 0) == 0) {
            std::uint64_t s = 0;
            if (!SimParseNumber(what.substr(7).c_str(), s) || s > 0xFFFF) {
                error = "bad status in " + entry;
                return false;
            }
            fault.kind = EFault::Status;
            fault.status = int(s);
        } else if (what == "badmagic") {
            fault.kind = EFault::BadMagic;
        } else if (what == "badlength") {
            fault.kind = EFault::BadLength;
        } else if (what == "short") {
            fault.kind = EFault::Short;
        } else if (what == "noreply") {
            fault.kind = EFault::NoReply;
        } else {
            error = "unknown fault in " + entry;
            return false;
        }
        std::uint64_t id = 0;
        if (cmd == "*")
            faults[-1] = fault;
        else if (SimParseNumber(cmd.c_str(), id) && id <= 0xFFFF)
            faults[int(id)] = fault;
        else {
            error = "bad command id in " + entry;
            return false;
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
    m_counts.clear();
    return true;
}

bool CZvbSimDevice::LoadFromEnvironment(std::string& error)
{
    const char* profile = std::getenv("ZVB_SIM_PROFILE");
    if (profile && *profile && !LoadProfile(profile, error))
        return false;
    const char* state = std::getenv("ZVB_SIM_STATE");
    if (state && *state && !SetStateFolder(state, error))
        return false;
    const char* faults = std::getenv("ZVB_SIM_FAULTS");
    return SetFaults(faults ? faults : "", error);
}

bool CZvbSimDevice::SetStateFolder(const std::string& folder, std::string& error)
{
    // Refused as an output option is: images kept nowhere would pass for kept ones.
    // What the device keeps decides what it answers: a folder nobody but the user may write.
    if (const std::string refusal = OutputRefusal("ZVB_SIM_STATE", folder, true, quilfiles::ETrust::Settings);
        !refusal.empty()) {
        error = refusal;
        return false;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const char* name : {"eeprom.bin", "efuse.bin"}) {
        const std::string path = folder + "/" + name;
        std::string text;
        std::string reason;
        // Opened once, from the checked folder: a file another user swapped in, a link, a pipe
        // or one others may write is refused; none there is a fresh device.
        if (!quilfiles::ReadOwnFile(path, &text, &reason)) {
            if (reason == std::strerror(ENOENT))
                continue;
            error = "cannot read " + path + ": " + reason;
            return false;
        }
        std::vector<std::uint8_t> image(text.begin(), text.end());
        std::vector<std::uint8_t>& target = std::strcmp(name, "eeprom.bin") == 0 ? m_eeprom : m_efuse;
        image.resize(target.size(), 0);
        target = image;
    }
    m_stateFolder = folder;
    return true;
}

std::string CZvbSimDevice::SaveStateLocked()
{
    if (m_stateFolder.empty())
        return std::string();
    for (const char* name : {"eeprom.bin", "efuse.bin"}) {
        const std::vector<std::uint8_t>& image = std::strcmp(name, "eeprom.bin") == 0 ? m_eeprom : m_efuse;
        const std::string path = m_stateFolder + "/" + name;
        // A fresh file of the device's own under a name nobody can have made first, renamed over
        // the image within the checked folder: a failed save leaves the image before.
        const std::string reason = quilfiles::WriteOwnFileWhole(path, image.data(), image.size(), 0600);
        if (!reason.empty()) {
            const std::string told = "ZVB_SIM_STATE " + path + " cannot be written: " + reason;
            std::fprintf(stderr, "zvb-sim: %s\n", told.c_str());
            return told;
        }
    }
    return std::string();
}

std::vector<CZvbSimDevice::SJournalEntry> CZvbSimDevice::Journal() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_journal;
}

void CZvbSimDevice::Note(const std::string& line)
{
    std::function<void(const std::string&)> callback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_notes.push_back(line);
        callback = m_onNote;
    }
    if (callback)
        callback(line);
}

void CZvbSimDevice::OnNote(std::function<void(const std::string&)> callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_onNote = std::move(callback);
}

std::vector<std::string> CZvbSimDevice::Notes() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_notes;
}

void CZvbSimDevice::ClearJournal()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_journal.clear();
}

std::string CZvbSimDevice::JournalLine(const SJournalEntry& entry)
{
    char head[48];
    std::snprintf(head, sizeof head, "cmd=0x%04X seq=0x%04X payload=", entry.cmdId, entry.seq);
    return head + entry.payloadHex;
}

std::uint32_t CZvbSimDevice::Register(std::uint32_t address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::uint32_t* value = m_registers.Find(address);
    return value ? *value : 0;
}

bool CZvbSimDevice::ReadImage(bool efuse, std::uint32_t offset, std::uint8_t* out, std::size_t count) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    const std::vector<std::uint8_t>& image = efuse ? m_efuse : m_eeprom;
    if (offset > image.size() || count > image.size() - offset)
        return false;
    std::copy(image.begin() + offset, image.begin() + offset + std::ptrdiff_t(count), out);
    return true;
}

bool CZvbSimDevice::WriteImage(bool efuse, std::uint32_t offset, const std::uint8_t* data, std::size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    std::vector<std::uint8_t>& image = efuse ? m_efuse : m_eeprom;
    if (offset > image.size() || count > image.size() - offset)
        return false;
    if (efuse)
        for (std::size_t i = 0; i < count; ++i)
            if (image[offset + i] & ~data[i])
                return false;
    // A write the state folder cannot keep fails, and the image stays as it is kept there.
    const std::vector<std::uint8_t> before = image;
    std::copy(data, data + count, image.begin() + offset);
    if (!SaveStateLocked().empty()) {
        image = before;
        return false;
    }
    return true;
}

std::uint32_t CZvbSimDevice::ReadRegister(std::uint32_t address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    address = Windowed(address);
    if (const std::uint32_t* value = m_registers.Find(address))
        return address == kCaptureControl ? ReadCaptureRegister(address) : *value;
    if (address == 0x2008)
        return m_chipId;
    if (address == 0x4000)
        return m_chipVersion;
    return 0;
}

void CZvbSimDevice::WriteRegister(std::uint32_t address, std::uint32_t value)
{
    std::function<void(std::uint32_t)> hook;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        WriteCaptureRegister(Windowed(address), value);
        auto it = m_registerHooks.find(address);
        if (it != m_registerHooks.end())
            hook = it->second.second;
    }
    if (hook)
        hook(value);
}

int CZvbSimDevice::SetRegisterHook(std::uint32_t address, std::function<void(std::uint32_t)> hook)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_registerHooks[address] = {++m_nextHookId, std::move(hook)};
    return m_nextHookId;
}

void CZvbSimDevice::RemoveRegisterHook(std::uint32_t address, int id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_registerHooks.find(address);
    if (it != m_registerHooks.end() && it->second.first == id)
        m_registerHooks.erase(it);
}

std::uint32_t CZvbSimDevice::ReadRfRegister(std::uint32_t wf, std::uint32_t address)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    auto it = m_rfRegisters.find((std::uint64_t(wf) << 32) | address);
    return it == m_rfRegisters.end() ? 0 : it->second;
}

void CZvbSimDevice::WriteRfRegister(std::uint32_t wf, std::uint32_t address, std::uint32_t value)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_rfRegisters[(std::uint64_t(wf) << 32) | address] = value;
}

std::vector<std::string> CZvbSimDevice::ProfileWarnings() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_profileWarnings;
}

bool CZvbSimDevice::ProfileNumber(const char* section, const char* key, std::uint64_t& value, std::size_t index) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return ProfileNumberLocked(section, key, value, index);
}

std::vector<CZvbSimCapture::SSample> CZvbSimDevice::CaptureSamples(std::size_t path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_capture.Recorded(path);
}

bool CZvbSimDevice::ProfileNumberLocked(const char* section, const char* key, std::uint64_t& value,
                                        std::size_t index) const
{
    // Keys are found without regard to case, as the profile's INI reader does.
    std::string wanted = std::string(section) + "/" + key;
    const std::string* text = nullptr;
    for (const auto& entry : m_profileValues)
        if (strcasecmp(entry.first.c_str(), wanted.c_str()) == 0)
            text = &entry.second;
    if (!text)
        return false;
    std::vector<std::string> items;
    std::size_t pos = 0;
    while (pos <= text->size()) {
        const std::size_t end = std::min(text->find(',', pos), text->size());
        items.push_back(text->substr(pos, end - pos));
        pos = end + 1;
    }
    const std::string& item = items[std::min(index, items.size() - 1)];
    std::string trimmed = item;
    trimmed.erase(0, trimmed.find_first_not_of(" \t"));
    return SimParseNumber(trimmed.c_str(), value);
}

bool CZvbSimDevice::FirmwareStatusOverride(std::uint32_t& value) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    value = m_fwStatus;
    return m_hasFwStatus;
}

std::uint32_t CZvbSimDevice::ChipId() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_chipId;
}

std::uint16_t CZvbSimDevice::EepromWord(std::uint32_t offset) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (offset + 1 >= m_eeprom.size())
        return 0;
    return static_cast<std::uint16_t>(m_eeprom[offset] | (m_eeprom[offset + 1] << 8));
}

std::uint32_t CZvbSimDevice::EfuseWord(std::uint32_t address) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (address + 3 >= m_efuse.size())
        return 0;
    return quilbytes::LoadLe32(m_efuse.data() + address);
}

namespace {
// The status of a write the device took but could not keep (its state folder refused it), beside
// the answers' 0 (done), 1 (bad request) and 2 (unknown command).
constexpr std::uint16_t kStatusNotKept = 3;
}  // namespace

std::vector<std::uint8_t> CZvbSimDevice::Handle(std::uint16_t cmdType, std::uint16_t cmdId,
                                                const std::uint8_t seqBytes[2], const std::uint8_t* payload,
                                                std::size_t length, bool withMagic)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A UART request carries Seq in little-endian order; the callback gets no Seq at all.
    SJournalEntry entry {cmdId, withMagic ? zvbwire::LoadLe16(seqBytes) : zvbwire::LoadBe16(seqBytes), std::string()};
    static const char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < length; ++i) {
        entry.payloadHex += kHex[payload[i] >> 4];
        entry.payloadHex += kHex[payload[i] & 15];
    }
    m_journal.push_back(entry);

    const int count = ++m_counts[cmdId];
    SFault fault;
    for (int key : {int(cmdId), -1}) {
        auto it = m_faults.find(key);
        if (it != m_faults.end() && count >= it->second.fromCount) {
            fault = it->second;
            break;
        }
    }
    if (fault.kind == EFault::NoReply)
        return {};

    std::vector<std::uint8_t> data;
    const bool stores = cmdId == 0x1306 || cmdId == 0x1308 || cmdId == 0x150B || cmdId == 0x150E;
    const std::vector<std::uint8_t> eepromBefore = stores ? m_eeprom : std::vector<std::uint8_t>();
    const std::vector<std::uint8_t> efuseBefore = stores ? m_efuse : std::vector<std::uint8_t>();
    std::uint16_t status = Answer(cmdId, payload, length, data);
    // A write the state folder cannot keep fails, and the images stay as they are kept there.
    if (status == 0 && stores && !SaveStateLocked().empty()) {
        m_eeprom = eepromBefore;
        m_efuse = efuseBefore;
        status = kStatusNotKept;
    }
    if (fault.kind == EFault::Status)
        status = static_cast<std::uint16_t>(fault.status);

    const std::size_t header = withMagic ? zvbwire::kReplyHeaderSize : zvbwire::kCallbackReplyHeaderSize;
    std::vector<std::uint8_t> reply(header + data.size(), 0);
    std::uint8_t* f = reply.data();
    if (withMagic) {
        zvbwire::StoreBe32(f, fault.kind == EFault::BadMagic ? 0xDEADBEEFu : zvbwire::kMagic);
        f += 4;
    }
    zvbwire::StoreBe16(f + 0, static_cast<std::uint16_t>(cmdType | 0x8000));
    zvbwire::StoreBe16(f + 2, cmdId);
    std::uint16_t replyLength = static_cast<std::uint16_t>(data.size() + 2);
    if (fault.kind == EFault::BadLength)
        replyLength = 0xFFF0;  // far more data than any reply buffer holds
    zvbwire::StoreBe16(f + 4, replyLength);
    f[6] = seqBytes[0];
    f[7] = seqBytes[1];
    zvbwire::StoreBe16(f + 8, status);
    std::copy(data.begin(), data.end(), reply.begin() + std::ptrdiff_t(header));
    if (fault.kind == EFault::Short)
        reply.resize(header + data.size() / 2);  // the data break off half way
    m_open = cmdId == 0x1000 ? true : (cmdId == 0x1001 ? false : m_open);
    return reply;
}

std::uint32_t CZvbSimDevice::Windowed(std::uint32_t address) const
{
    // Once 0x2504 points the PCIe window somewhere, 0x80000-0xFFFFF reach that 64 KiB page on.
    const std::uint32_t* window = m_registers.Find(0x2504);
    if (!window || *window == 0 || address < 0x80000 || address >= 0x100000)
        return address;
    return (*window & 0xFFFF0000u) + (address - 0x80000);
}

std::uint32_t CZvbSimDevice::ReadCaptureRegister(std::uint32_t address)
{
    std::uint32_t& value = m_registers[address];
    // RBISTCR0's start bit stays set for the profile's busy polls, then the capture is complete.
    if (address == kCaptureControl && (value & 2)) {
        if (m_captureBusyLeft > 0)
            --m_captureBusyLeft;
        else
            value &= ~2u;
    }
    return value;
}

void CZvbSimDevice::WriteCaptureRegister(std::uint32_t address, std::uint32_t value)
{
    const std::uint32_t chip = m_chipId & 0xFFFF;
    const bool nauv = chip == 0x7601 || chip == 0x7603;
    const bool lisk = chip == 0x7615 || chip == 0x7628 || chip == 0x7622;
    // The capture memory's ready bit (bit 2) follows its enable.
    if ((address == 0x8000 || address == 0xA0000000) && (value & 0x8000))
        value |= 4;
    const std::uint32_t before = m_registers[address];
    m_registers[address] = value;
    if (address != kCaptureControl || !(nauv || lisk) || !(value & 2) || (before & 2))
        return;
    const std::uint32_t base = nauv ? 0xA5008000u : 0xA8008000u;
    const std::vector<std::uint32_t> memory =
        m_capture.RegisterMemory(nauv ? 20480 : 30720, value, chip == 0x7622);
    m_registers.Store(base, memory.data(), memory.size());
    m_captureBusyLeft = m_capture.BusyPolls();
}

// The device's own commands, one row each: what is not the capture's, the radio's, the HIF's,
// the log's or the MPS's.
struct CZvbSimDevice::SAnswers
{
    static constexpr std::uint16_t kOk = 0, kBadRequest = 1, kUnknown = 2;

    struct SRequest
    {
        const std::uint8_t* p;
        std::size_t n;
        std::vector<std::uint8_t>& data;

        void Word(std::uint32_t v) const
        {
            std::uint8_t b[4];
            zvbwire::StoreBe32(b, v);
            data.insert(data.end(), b, b + 4);
        }
        void Half(std::uint16_t v) const
        {
            std::uint8_t b[2];
            zvbwire::StoreBe16(b, v);
            data.insert(data.end(), b, b + 2);
        }
    };
    using Run = std::uint16_t (*)(CZvbSimDevice& d, const SRequest& r);
    struct SRow
    {
        std::uint16_t cmdId;
        Run run;
    };

    static std::uint16_t Ok(CZvbSimDevice&, const SRequest&) { return kOk; }

    // Buffer written (the target) and low power: one word, nothing kept.
    static std::uint16_t OneWord(CZvbSimDevice&, const SRequest& r) { return r.n >= 4 ? kOk : kBadRequest; }

    static std::uint16_t ChipId(CZvbSimDevice& d, const SRequest& r)
    {
        r.Word(d.m_chipId);
        return kOk;
    }

    static std::uint16_t SubChipId(CZvbSimDevice& d, const SRequest& r)
    {
        r.Word(d.m_subChipId);
        return kOk;
    }

    // Firmware information: 54 bytes of text.
    static std::uint16_t FirmwareInfo(CZvbSimDevice& d, const SRequest& r)
    {
        std::string info = d.m_fwInfo;
        info.resize(54, '\0');
        r.data.insert(r.data.end(), info.begin(), info.end());
        return kOk;
    }

    static std::uint16_t FirmwareVersion(CZvbSimDevice& d, const SRequest& r)
    {
        r.Word(d.m_fwVersion);
        return kOk;
    }

    // MAC/BBP, GPIO and CA53 registers share one register file.
    static std::uint16_t RegisterRead(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 4)
            return kBadRequest;
        r.Word(d.ReadCaptureRegister(d.Windowed(zvbwire::LoadBe32(r.p))));
        return kOk;
    }

    static std::uint16_t RegisterWrite(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 8)
            return kBadRequest;
        d.WriteCaptureRegister(d.Windowed(zvbwire::LoadBe32(r.p)), zvbwire::LoadBe32(r.p + 4));
        return kOk;
    }

    // Bulk read: offset, word count (16-bit).
    static std::uint16_t RegisterBulkRead(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 6)
            return kBadRequest;
        const std::uint32_t offset = zvbwire::LoadBe32(r.p);
        const std::uint16_t words = zvbwire::LoadBe16(r.p + 4);
        if (words > 250)
            return kBadRequest;
        for (std::uint32_t i = 0; i < words; ++i)
            r.Word(d.ReadCaptureRegister(d.Windowed(offset + 4 * i)));
        return kOk;
    }

    // RF bulk read: WF select, offset, word count.
    static std::uint16_t RfBulkRead(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 12)
            return kBadRequest;
        const std::uint64_t wf = zvbwire::LoadBe32(r.p);
        const std::uint32_t offset = zvbwire::LoadBe32(r.p + 4);
        const std::uint32_t words = zvbwire::LoadBe32(r.p + 8);
        if (words > 250)
            return kBadRequest;
        for (std::uint32_t i = 0; i < words; ++i)
            r.Word(d.m_rfRegisters[(wf << 32) | (offset + 4 * i)]);
        return kOk;
    }

    // RF bulk write: WF select, offset, word count, words.
    static std::uint16_t RfBulkWrite(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 12)
            return kBadRequest;
        const std::uint64_t wf = zvbwire::LoadBe32(r.p);
        const std::uint32_t offset = zvbwire::LoadBe32(r.p + 4);
        const std::uint32_t words = zvbwire::LoadBe32(r.p + 8);
        if (r.n < 12 + 4 * std::size_t(words))
            return kBadRequest;
        for (std::uint32_t i = 0; i < words; ++i)
            d.m_rfRegisters[(wf << 32) | (offset + 4 * i)] = zvbwire::LoadBe32(r.p + 12 + 4 * i);
        return kOk;
    }

    // EEPROM word read: offset.
    static std::uint16_t EepromRead(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 2 || zvbwire::LoadBe16(r.p) + 2u > d.m_eeprom.size())
            return kBadRequest;
        const std::uint16_t offset = zvbwire::LoadBe16(r.p);
        r.Half(static_cast<std::uint16_t>(d.m_eeprom[offset] | (d.m_eeprom[offset + 1] << 8)));
        return kOk;
    }

    // EEPROM word write: offset, value.
    static std::uint16_t EepromWrite(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 4 || zvbwire::LoadBe16(r.p) + 2u > d.m_eeprom.size())
            return kBadRequest;
        const std::uint16_t offset = zvbwire::LoadBe16(r.p), value = zvbwire::LoadBe16(r.p + 2);
        d.m_eeprom[offset] = static_cast<std::uint8_t>(value);
        d.m_eeprom[offset + 1] = static_cast<std::uint8_t>(value >> 8);
        return kOk;
    }

    // EEPROM block read: offset, byte count; 16-bit words big-endian.
    static std::uint16_t EepromBlockRead(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 4)
            return kBadRequest;
        const std::uint32_t offset = zvbwire::LoadBe16(r.p), count = zvbwire::LoadBe16(r.p + 2);
        if (offset + count > d.m_eeprom.size() || count > 1000)
            return kBadRequest;
        for (std::uint32_t i = 0; i + 1 < count; i += 2)
            r.Half(static_cast<std::uint16_t>(d.m_eeprom[offset + i] | (d.m_eeprom[offset + i + 1] << 8)));
        return kOk;
    }

    // EEPROM block write: offset, byte count, 16-bit words big-endian.
    static std::uint16_t EepromBlockWrite(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 4)
            return kBadRequest;
        const std::uint32_t offset = zvbwire::LoadBe16(r.p), count = zvbwire::LoadBe16(r.p + 2);
        if (offset + count > d.m_eeprom.size() || r.n < 4 + std::size_t(count))
            return kBadRequest;
        for (std::uint32_t i = 0; i + 1 < count; i += 2) {
            const std::uint16_t v = zvbwire::LoadBe16(r.p + 4 + i);
            d.m_eeprom[offset + i] = static_cast<std::uint8_t>(v);
            d.m_eeprom[offset + i + 1] = static_cast<std::uint8_t>(v >> 8);
        }
        return kOk;
    }

    // eFuse reads: address, kind (host-order words); four words back.
    static std::uint16_t EfuseRead(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 8)
            return kBadRequest;
        const std::uint32_t address = quilbytes::LoadLe32(r.p);
        if (address + 16 > d.m_efuse.size())
            return kBadRequest;
        for (int i = 0; i < 4; ++i)
            r.Word(quilbytes::LoadLe32(d.m_efuse.data() + address + 4 * i));
        return kOk;
    }

    // eFuse physical write: address, four words (host order); kind from length.
    static std::uint16_t EfusePhysicalWrite(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 20)
            return kBadRequest;
        const std::uint32_t address = quilbytes::LoadLe32(r.p);
        if (address + 16 > d.m_efuse.size())
            return kBadRequest;
        for (int i = 0; i < 4; ++i)
            for (int b = 0; b < 4; ++b)
                d.m_efuse[address + 4 * i + b] |= r.p[4 + 4 * i + b];  // fuses only ever burn
        return kOk;
    }

    // eFuse logical write: offset, one 16-bit word (host order).
    static std::uint16_t EfuseLogicalWrite(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 8)
            return kBadRequest;
        const std::uint32_t offset = quilbytes::LoadLe32(r.p) & 0xFFFF;
        if (offset + 2 > d.m_efuse.size())
            return kBadRequest;
        d.m_efuse[offset] |= r.p[4];
        d.m_efuse[offset + 1] |= r.p[5];
        return kOk;
    }

    // Calibration test item: the item bit (and the band).
    static std::uint16_t CalibrationItem(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 4)
            return kBadRequest;
        char hex[16];
        std::snprintf(hex, sizeof hex, "%X", zvbwire::LoadBe32(r.p));
        d.m_notes.push_back("qa calibration item 0x" + std::string(hex));
        return kOk;
    }

    // Store mode, eFuse mode type and native mode type: eFuse (1) while BufferBin is 2, one
    // store kind of this device.
    static std::uint16_t StoreMode(CZvbSimDevice& d, const SRequest& r)
    {
        r.Word(d.m_bufferBin == 2 ? 1 : 0);
        return kOk;
    }

    // Free eFuse blocks (all-zero 16-byte blocks), and the total with the long form.
    static std::uint16_t EfuseFreeBlocks(CZvbSimDevice& d, const SRequest& r)
    {
        std::uint32_t free = 0;
        for (std::size_t b = 0; b + 16 <= d.m_efuse.size(); b += 16)
            free += std::all_of(d.m_efuse.begin() + std::ptrdiff_t(b), d.m_efuse.begin() + std::ptrdiff_t(b + 16),
                                [](std::uint8_t v) { return v == 0; });
        r.Word(free);
        if (r.n >= 2)
            r.Word(std::uint32_t(d.m_efuse.size() / 16));
        return kOk;
    }

    static std::uint16_t BufferBin(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 4)
            return kBadRequest;
        d.m_bufferBin = static_cast<std::int32_t>(zvbwire::LoadBe32(r.p));
        return kOk;
    }

    // eFuse access check: address and a 16-byte block; 0 when every bit can burn.
    static std::uint16_t EfuseAccessCheck(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 20)
            return kBadRequest;
        const std::uint32_t address = zvbwire::LoadBe32(r.p) & ~0xFu;
        std::uint32_t refused = 0;
        for (int i = 0; i < 16 && address + std::uint32_t(i) < d.m_efuse.size(); ++i) {
            const std::uint8_t want = r.p[4 + 4 * (i / 4) + (3 - i % 4)];
            refused |= (d.m_efuse[address + std::uint32_t(i)] & ~want) != 0;
        }
        r.Word(address);
        r.Word(refused);
        return kOk;
    }

    // Power on or off: the switch and two values.
    static std::uint16_t Power(CZvbSimDevice& d, const SRequest& r)
    {
        if (r.n < 12)
            return kBadRequest;
        d.m_registers[0x1585] = zvbwire::LoadBe32(r.p);
        return kOk;
    }

    static constexpr SRow kRows[] = {
        {0x1000, Ok},  // open
        {0x1001, Ok},  // close
        {0x1514, ChipId},
        {0x151B, SubChipId},
        {0x1500, FirmwareInfo},
        {0x1317, FirmwareVersion},
        {0x1300, RegisterRead},
        {0x120E, RegisterRead},
        {0x1318, RegisterRead},
        {0x1301, RegisterWrite},
        {0x120F, RegisterWrite},
        {0x1319, RegisterWrite},
        {0x1302, RegisterBulkRead},
        {0x1303, RfBulkRead},
        {0x1304, RfBulkWrite},
        {0x1305, EepromRead},
        {0x1306, EepromWrite},
        {0x1307, EepromBlockRead},
        {0x1308, EepromBlockWrite},
        {0x150C, EfuseRead},
        {0x150D, EfuseRead},
        {0x150B, EfusePhysicalWrite},
        {0x150E, EfuseLogicalWrite},
        {0x150A, CalibrationItem},
        {0x1309, StoreMode},
        {0x1522, StoreMode},
        {0x1523, StoreMode},
        {0x130A, EfuseFreeBlocks},
        {0x1316, BufferBin},
        {0x1315, EfuseAccessCheck},
        {0x1511, OneWord},  // buffer written: the target
        {0x110B, OneWord},  // low power
        {0x1585, Power},
    };
};

std::uint16_t CZvbSimDevice::Answer(std::uint16_t cmdId, const std::uint8_t* p, std::size_t n,
                                    std::vector<std::uint8_t>& data)
{
    // The implicit-beamforming extensions share 0x1600 with the radio's dual-band operations.
    if (cmdId == 0x1600) {
        if (const std::uint16_t status = AnswerBeamforming(cmdId, p, n, data); status != kNotMine)
            return status;
    }
    m_capture.Observe(cmdId, p, n);
    if (std::uint16_t status = 0; m_capture.Answer(cmdId, p, n, data, status)) {
        // A twelve-bank chip's readers fetch the capture through the register space.
        const bool twelveBank = (m_chipId & 0xFFFF) == 0x7629 || (m_chipId & 0xFFFF) == 0x7663;
        if (twelveBank && n >= 8 && zvbwire::LoadBe32(p) == 1 && zvbwire::LoadBe32(p + 4) != 0 && status == 0) {
            const std::vector<std::uint32_t> memory = m_capture.TwelveBankMemory();
            m_registers.Store(CZvbSimCapture::kStartAddr, memory.data(), memory.size());
        }
        return status;
    }
    if (std::uint16_t status = 0; m_radio.Answer(cmdId, p, n, data, status) || m_hif.Answer(cmdId, p, n, data, status) ||
                                         m_log.Answer(cmdId, p, n, data, status) ||
                                         m_mps.Answer(cmdId, p, n, data, status))
        return status;
    for (const SAnswers::SRow& row : SAnswers::kRows)
        if (row.cmdId == cmdId)
            return row.run(*this, SAnswers::SRequest {p, n, data});
    const std::uint16_t status = AnswerBeamforming(cmdId, p, n, data);
    return status == kNotMine ? SAnswers::kUnknown : status;
}
