/*
 * Answers a driver's I/O controls on behalf of a simulated device, from direct calls or over local
 * sockets. Start binds a socket for each member and leaves them to a thread running Serve, which
 * unpacks requests and calls Control. Control journals the request, applies the fault rules, then
 * offers it to the areas and after them to the code table behind Handle. The table's rows share
 * the firmware buffer, the TX buffer, and the ROM, RAM and suspend flags under one mutex. A frame
 * has to be in the TX buffer before the kick or bulk-out request that makes RunTxFrame read it.
 */
#include "CZvbSimDriver.h"

#include "QuilByteOrder.h"
#include "cli11/OutputFile.h"
#include "zvbdevice/ZvbDriverWire.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

namespace {

// Driver command numbers this driver knows: initialisation steps, the calibration dump switch
// and the Wi-Fi power switch.
bool SimDriverKnownCommand(std::uint32_t number)
{
    switch (number) {
    case 1: case 2: case 3: case 4: case 74: case 75: case 76:
        return true;
    default:
        return false;
    }
}

}  // namespace

// The two callbacks capture this, so a driver that was copied or moved would leave them working on
// the old object. They also run while Control holds m_mutex, so RegisterValue and
// WriteRegisterBytes must not lock it. m_context has to be initialised before m_areas, which is
// built from it.
CZvbSimDriver::CZvbSimDriver(CZvbSimDevice& device)
    : m_device(device),
      m_context {device, m_txBuffer, [this](std::uint32_t a) { return RegisterValue(a); },
                 [this](std::uint32_t a, std::uint32_t v) { WriteRegisterBytes(a, v, 4); }, std::string()},
      m_areas(ZvbSimDriverAreas(m_context))
{
}

CZvbSimDriver::~CZvbSimDriver()
{
    // The serving thread uses the members, so it has to be joined before they go; destroying a
    // std::thread that is still joinable would also terminate the process.
    Stop();
}

// Decides whether QaCommand passes certain payloads on unconverted. A FWCmd number in the
// profile's Device section wins over the chip list, and any value but 0 means yes.
bool CZvbSimDriver::TakesFirmwareCommands() const
{
    std::uint64_t forced = 0;
    if (m_device.ProfileNumber("Device", "FWCmd", forced))
        return forced != 0;
    // The chips whose commands the driver itself turns into firmware packets, and one that
    // reads every command in host order; the rest take firmware commands on every bus the
    // driver serves.
    static const std::uint32_t kHostOrderChips[] = {0x7601, 0x7603, 0x7615, 0x7622, 0x7906, 0x7925, 0x7916, 0x7933};
    // Only the low 16 bits count: 0x7916 is in the list and gives false, 0x7915 is not and gives
    // true.
    const std::uint32_t chip = m_device.ChipId() & 0xFFFFu;
    for (std::uint32_t id : kHostOrderChips)
        if (chip == id)
            return false;
    return true;
}

// Translates a USB or SDIO bus address to the chip address the register functions take. The PCIe
// rows skip this step, as their requests carry chip addresses already.
std::uint32_t CZvbSimDriver::BusToChip(std::uint32_t a)
{
    struct SWindow
    {
        std::uint32_t bus, size, chip;
    };
    static const SWindow kWindows[] = {
        {0x80020000u, 0x2000, 0x0000},  {0x80000000u, 0x2000, 0x2000},  {0x50000000u, 0x4000, 0x4000},
        {0xA0000000u, 0x8000, 0x8000},  {0x60200000u, 0x10000, 0x10000},
        // The MAC's register blocks, each behind a window of its own.
        {0x60000000u, 0x200, 0x20000},  {0x60100000u, 0x200, 0x21000},  {0x60110000u, 0x200, 0x21200},
        {0x60120000u, 0x200, 0x21400},  {0x60130000u, 0x200, 0x21600},  {0x60140000u, 0x200, 0x21800},
        {0x60150000u, 0x200, 0x21A00},  {0x60160000u, 0x200, 0x21C00},  {0x60170000u, 0x200, 0x21E00},
        {0x60180000u, 0x1000, 0x22000}, {0x60190000u, 0x200, 0x23000},  {0x601A0000u, 0x200, 0x23200},
        {0x60300000u, 0x400, 0x24000},  {0x60310000u, 0x200, 0x24400},  {0x60320000u, 0x4000, 0x28000},
        {0x60330000u, 0x200, 0x2C000},  {0x60400000u, 0x200, 0x2D000},
    };
    // Testing a >= bus first keeps the subtraction from wrapping. 0x60110010 lies 0x10 into the
    // window at 0x60110000 and becomes 0x21210; 0x60110200 is just past that window's 0x200 bytes,
    // fits no other, and comes back unchanged.
    for (const SWindow& w : kWindows)
        if (a >= w.bus && a - w.bus < w.size)
            return w.chip + (a - w.bus);
    return a;
}

// Splits a comma-separated list in two: entries whose key is a number above 0xFFFF are I/O control
// faults kept here, the others are joined again and handed to the device. With "0x223430=fail@3"
// the first two such requests are handled normally and the third and later ones fail. The driver's
// own rules change only once the whole list has been accepted.
bool CZvbSimDriver::SetFaults(const std::string& spec, std::string& error)
{
    std::map<std::uint32_t, SIoFault> faults;
    std::string rest;
    std::size_t pos = 0;
    while (pos < spec.size()) {
        std::size_t end = spec.find(',', pos);
        if (end == std::string::npos)
            end = spec.size();
        const std::string entry = spec.substr(pos, end - pos);
        pos = end + 1;
        const std::size_t eq = entry.find('=');
        char* stop = nullptr;
        const std::string key = eq == std::string::npos ? std::string() : entry.substr(0, eq);
        // Base 0 takes decimal, 0x and octal forms. stop stays null for an empty key and points at
        // leftover text for a key that is not purely a number; both send the entry to the device's
        // list.
        const unsigned long long code = key.empty() ? 0 : std::strtoull(key.c_str(), &stop, 0);
        if (eq == std::string::npos || code <= 0xFFFF || !stop || *stop) {
            rest += (rest.empty() ? "" : ",") + entry;
            continue;
        }
        std::string what = entry.substr(eq + 1);
        SIoFault fault;
        const std::size_t at = what.find('@');
        if (at != std::string::npos) {
            // "fail@" without digits parses as 0 and is refused by the lower bound; the upper
            // bound keeps the value within an int.
            const long k = std::strtol(what.c_str() + at + 1, &stop, 10);
            if (k < 1 || k > 1000000 || *stop) {
                error = "bad count in " + entry;
                return false;
            }
            fault.fromCount = int(k);
            what.resize(at);
        }
        // A code wider than 32 bits is refused here because the cast below would turn it into a
        // different one: 0x100223430 would become 0x223430.
        if (what != "fail" || code > 0xFFFFFFFFull) {
            error = "an I/O control takes only fail: " + entry;
            return false;
        }
        // When a code is listed twice, the later entry replaces the earlier one.
        faults[std::uint32_t(code)] = fault;
    }
    // The device judges its part before anything here is replaced, so an error leaves m_faults and
    // m_counts as they were.
    if (!m_device.SetFaults(rest, error))
        return false;
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults = faults;
    // Counting starts anew, so "@3" means the third request after this call, not the third since
    // the driver was made.
    m_counts.clear();
    return true;
}

// Builds one journal line. The hex stops after 64 bytes while the number after "in" is the full
// length, so a long input can be told from a short one. Code 0x223430 with input 01 A0 and
// capacity 4 gives "ioctl 0x223430 in 2 01A0 out 4"; an empty input shows as "-".
std::string CZvbSimDriver::JournalLine(std::uint32_t code, const std::uint8_t* input, std::size_t inputLength,
                                       std::uint32_t outputCapacity)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string hex;
    for (std::size_t i = 0; i < std::min<std::size_t>(inputLength, 64); ++i) {
        hex += kHex[input[i] >> 4];
        hex += kHex[input[i] & 15];
    }
    char line[96];
    std::snprintf(line, sizeof line, "ioctl 0x%06X in %zu ", code, inputLength);
    return line + (hex.empty() ? std::string("-") : hex) + " out " + std::to_string(outputCapacity);
}

// Runs one request from journal to output. The journal line and the count come first, so a request
// failed by a fault rule is recorded and counted too, yet changes no device or driver state beyond
// that. The mutex is taken twice, with the file write and the callback in between.
bool CZvbSimDriver::Control(EBus bus, std::uint32_t code, const std::uint8_t* input, std::size_t inputLength,
                            std::uint32_t outputCapacity, std::vector<std::uint8_t>& output)
{
    output.clear();
    const std::string line = JournalLine(code, input, inputLength, outputCapacity);
    bool failed = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_journal.push_back(line);
        const int count = ++m_counts[code];
        auto it = m_faults.find(code);
        // fromCount is a threshold, not a single hit: with 3, requests 3, 4, 5 and so on fail
        // until SetFaults resets the counts.
        failed = it != m_faults.end() && count >= it->second.fromCount;
    }
    if (!m_journalFile.empty()) {
        // A journal that stops taking lines (a full disk) is told once, not left to look complete.
        const std::string text = line + "\n";
        const std::string why = AppendToOutputFile(m_journalFile, text.data(), text.size());
        if (!why.empty() && !m_journalFailureTold.exchange(true))
            std::fprintf(stderr, "zvb-sim: the journal %s cannot be written: %s\n", m_journalFile.c_str(), why.c_str());
    }
    // Called without the mutex, so the callback may use Journal and the other locking getters. It
    // runs before the request is handled and therefore sees the state without this request's
    // effect.
    if (m_onRequest)
        m_onRequest(line);
    if (failed)
        return false;
    // Held until the answer is complete, so requests are handled one at a time. Whatever is
    // reached from here, areas and table rows included, must not lock m_mutex again: std::mutex is
    // not recursive.
    std::lock_guard<std::mutex> lock(m_mutex);
    bool ok = false;
    bool handled = false;
    // An area's return value says whether it took the code, ok whether the request succeeded. The
    // first taker ends the search, so an area can stand in for a table row with the same code.
    for (auto& area : m_areas)
        if ((handled = area->Control(bus == EBus::Pcie, code, input, inputLength, output, ok)))
            break;
    if (!handled)
        ok = Handle(bus, code, input, inputLength, output);
    // An answer longer than the caller's capacity is cut and still counts as a success; the fixed
    // 512-byte register answers rely on this when less is asked for.
    if (output.size() > outputCapacity)
        output.resize(outputCapacity);
    if (!ok)
        output.clear();
    return ok;
}

// Reads a register as the host sees it. The status register is put together from the driver's
// flags: bit 0 for ROM ready, bit 1 for RAM code running, so both give 3. A status forced on the
// device replaces that value.
std::uint32_t CZvbSimDriver::RegisterValue(std::uint32_t chipAddress)
{
    if (chipAddress == zvbdriver::kFwStatusRegister) {
        std::uint32_t forced = 0;
        if (m_device.FirmwareStatusOverride(forced))
            return forced;
        return (m_romReady ? 1u : 0u) | (m_ramRunning ? 2u : 0u);
    }
    return m_device.ReadRegister(chipAddress);
}

// Reads length bytes, word by word, into an answer that is outSize bytes long whatever the length,
// with zeros after the data. A length of 0 or above outSize fails.
bool CZvbSimDriver::ReadRegisters(std::uint32_t chipAddress, std::uint32_t length, std::vector<std::uint8_t>& out,
                                  std::size_t outSize)
{
    if (length == 0 || length > outSize)
        return false;
    out.assign(outSize, 0);
    for (std::uint32_t i = 0; i < length; i += 4) {
        std::uint8_t word[4];
        StoreLe32(word, RegisterValue(chipAddress + i));
        // The last word may be needed only in part: length 6 copies four bytes from the first word
        // and two from the second.
        std::copy(word, word + std::min<std::uint32_t>(4, length - i), out.begin() + i);
    }
    return true;
}

// Writes 1, 2 or 4 bytes. The device takes whole words, so a narrow write reads the word, replaces
// its own bytes and writes it back: 0xAB at 0x2001 with width 1 turns 0x11223344 at 0x2000 into
// 0x1122AB44.
void CZvbSimDriver::WriteRegisterBytes(std::uint32_t chipAddress, std::uint32_t value, std::uint32_t width)
{
    if (chipAddress == zvbdriver::kFwStatusRegister)
        return;  // the firmware owns its status
    const std::uint32_t base = chipAddress & ~3u;
    const std::uint32_t shift = 8 * (chipAddress & 3u);
    // Width 4 is handled apart because shifting a 32-bit value by 32 is undefined.
    const std::uint32_t mask = width >= 4 ? 0xFFFFFFFFu : ((1u << (8 * width)) - 1u) << shift;
    const std::uint32_t old = m_device.ReadRegister(base);
    m_device.WriteRegister(base, width >= 4 ? value : (old & ~mask) | ((value << shift) & mask));
}

// The driver's control codes, one row each; a false answer fails the request.
struct CZvbSimDriver::SCodes
{
    // A view of one request, valid only during the call: in and out belong to the caller. Word and
    // BusAddress check no bounds, so a row has to test n before using them; word 2, for example,
    // needs n >= 12.
    struct SRequest
    {
        EBus bus;
        std::uint32_t code;
        const std::uint8_t* in;
        std::size_t n;
        std::vector<std::uint8_t>& out;

        std::uint32_t Word(int i) const { return LoadLe32(in + 4 * i); }
        bool UsbOrSdio() const { return bus != EBus::Pcie; }
        // The bus address of words 0 (high half) and 1 (low half).
        std::uint32_t BusAddress() const { return (Word(0) << 16) | (Word(1) & 0xFFFF); }
    };
    using Run = bool (*)(CZvbSimDriver& d, const SRequest& r);
    struct SRow
    {
        std::uint32_t code;
        Run run;
    };

    // Word 0 is the chip address, word 1 the byte count. Like the other register rows it is
    // refused while the driver is suspended.
    static bool ReadPcie(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.bus != EBus::Pcie || r.n < 12 || d.m_suspended)
            return false;
        return d.ReadRegisters(r.Word(0), r.Word(1), r.out, 512);
    }

    // USB or SDIO; the low SDIO window only on SDIO and up to 0x300.
    static bool ReadBus(CZvbSimDriver& d, const SRequest& r)
    {
        if (!r.UsbOrSdio() || r.n < 12 || d.m_suspended)
            return false;
        // Words 0x6011 and 0x0010 make bus address 0x60110010, which BusToChip turns into chip
        // register 0x21210.
        const std::uint32_t address = r.BusAddress();
        if (r.code == zvbdriver::kReadSdioLow && (r.bus != EBus::Sdio || address > 0x300))
            return false;
        return d.ReadRegisters(BusToChip(address), r.Word(2), r.out, 512);
    }

    // Reads from a fixed 64 KB range: the low 16 bits of word 0 are placed above 0x400000, so
    // 0x1234 reads 0x401234. The answer is 256 bytes here, not 512.
    static bool ReadWindow(CZvbSimDriver& d, const SRequest& r)
    {
        if (!r.UsbOrSdio() || r.n < 12 || d.m_suspended)
            return false;
        return d.ReadRegisters(0x400000u | (r.Word(0) & 0xFFFF), r.Word(1), r.out, 256);
    }

    static bool WritePcie(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.bus != EBus::Pcie || r.n < 12 || d.m_suspended)
            return false;
        const std::uint32_t width = r.Word(1);
        if (width != 1 && width != 2 && width != 4)
            return false;
        // Word 0 counts in units of the width, so index 0x1001 with width 2 is address 0x2002. The
        // product is a multiple of the width, which keeps a narrow write inside one word, as
        // WriteRegisterBytes needs.
        d.WriteRegisterBytes(r.Word(0) * width, r.Word(2), width);
        return true;
    }

    static bool WriteBus(CZvbSimDriver& d, const SRequest& r)
    {
        if (!r.UsbOrSdio() || r.n < 12 || d.m_suspended)
            return false;
        const std::uint32_t address = r.BusAddress();
        if (r.code == zvbdriver::kWriteSdioLow && (r.bus != EBus::Sdio || address > 0x300))
            return false;
        // Bus writes are whole words; WriteRegisterBytes drops the low two address bits.
        d.WriteRegisterBytes(BusToChip(address), r.Word(2), 4);
        return true;
    }

    // The areas' commands first, then the radio's test commands (statistics, TX counter, test
    // settings), then the ones only journalled.
    static bool DriverCommand(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.n < 4)
            return false;
        const std::uint32_t number = r.Word(0);
        for (auto& area : d.m_areas) {
            bool ok = false;
            // As in Control, taking a command and succeeding are separate: a command that an area
            // takes and fails is not offered to the device afterwards. Numbers go into
            // m_driverCommands only on success.
            if (area->DriverCommand(number, r.in + 4, r.n - 4, r.out, ok)) {
                if (ok)
                    d.m_driverCommands.push_back(number);
                return ok;
            }
        }
        if (d.m_device.AnswerDriverCommand(number, r.in + 4, r.n - 4, r.out)) {
            d.m_driverCommands.push_back(number);
            return true;
        }
        if (!SimDriverKnownCommand(number))
            return false;
        // Four bytes are the command number itself, so command 75 needs at least one byte of value
        // and command 76 a whole word.
        if ((number == 75 && r.n < 5) || (number == 76 && r.n < 8))
            return false;  // the setting's value is missing
        d.m_driverCommands.push_back(number);
        if (number == 76)
            r.out.assign(4, 0);  // powered off
        return true;
    }

    // Copies one piece of an image to its offset in m_fwBuffer. Pieces may come in any order; a
    // gap is filled with zeros and an overlap keeps the later bytes.
    static bool FwData(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.n < 8)
            return false;
        const std::uint32_t offset = r.Word(0), count = r.Word(1);
        // The offset is checked against the maximum before being subtracted from it, so the
        // subtraction cannot wrap and offset + count stays within kFwImageMax.
        if (count > zvbdriver::kFwDataMax || r.n < 8 + std::size_t(count) || offset > zvbdriver::kFwImageMax ||
            count > zvbdriver::kFwImageMax - offset)
            return false;
        if (d.m_fwBuffer.size() < offset + count)
            d.m_fwBuffer.resize(offset + count, 0);
        std::copy(r.in + 8, r.in + 8 + count, d.m_fwBuffer.begin() + offset);
        return true;
    }

    static bool FwClear(CZvbSimDriver& d, const SRequest&)
    {
        d.m_fwBuffer.clear();
        return true;
    }

    // Takes the first length bytes of m_fwBuffer as the started image. The buffer is not emptied,
    // so its bytes stay until FwClear or until later pieces overwrite them; the record keeps a
    // copy of its own and is not affected by that.
    static bool FwStart(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.n < 8)
            return false;
        const std::uint32_t length = r.Word(0), kind = r.Word(1);
        if (kind > 2 || length > d.m_fwBuffer.size())
            return false;
        d.m_started.push_back(
            {kind, length, std::vector<std::uint8_t>(d.m_fwBuffer.begin(), d.m_fwBuffer.begin() + length)});
        // Kinds 0 and 1 set the RAM bit of the status register; kind 2 is recorded without
        // changing the status.
        if (kind != 2)
            d.m_ramRunning = true;
        return true;
    }

    // Descriptor into a ring slot (PCIe): kept, the packet goes with it.
    static bool RingDescriptor(CZvbSimDriver&, const SRequest& r) { return r.bus == EBus::Pcie && r.n >= 20; }

    // Packet into a ring slot (PCIe): slot 0 is the one sent.
    static bool RingPacket(CZvbSimDriver& d, const SRequest& r)
    {
        // The length word is read only when the input reaches it; a shorter input gets 0 and is
        // refused by the size test that follows.
        const std::uint32_t length = r.n >= 16 ? LoadLe32(r.in + 12) : 0;
        if (r.bus != EBus::Pcie || r.n < 20 || length > 8192 || r.n < 20 + std::size_t(length))
            return false;
        if (LoadLe32(r.in + 8) == 0) {
            // Four zero bytes stand in for the ring mask word, giving the same layout as
            // LoadTxBuffer: RunTxFrame expects the frame at offset 4. Packets for other slots are
            // accepted but not kept.
            d.m_txBuffer.assign(4, 0);
            d.m_txBuffer.insert(d.m_txBuffer.end(), r.in + 20, r.in + 20 + length);
        }
        return true;
    }

    static bool RingKick(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.bus != EBus::Pcie || r.n < 24)
            return false;
        // The TX buffer is not emptied by a run, so a second kick without a new packet processes
        // the same frame again.
        return d.RunTxFrame();
    }

    static bool LoadTxBuffer(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.n < 4 || r.n > zvbdriver::kTxBufferSize + 4)
            return false;
        // Kept with its leading ring mask word, which is why the limit above allows four bytes
        // beyond kTxBufferSize.
        d.m_txBuffer.assign(r.in, r.in + r.n);
        return true;
    }

    static bool StartBulkOut(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.n < 20)
            return false;
        // Set before the frame is looked at, so the flag stays on until StopTx even when the frame
        // is refused.
        d.m_txRunning = true;
        return d.RunTxFrame();
    }

    static bool StopTx(CZvbSimDriver& d, const SRequest&)
    {
        d.m_txRunning = false;
        return true;
    }

    static bool StartRx(CZvbSimDriver& d, const SRequest&)
    {
        d.m_rxRunning = true;
        d.m_device.RadioDriverRx(true);
        return true;
    }

    // Both stop codes lead here, and stopping without an earlier start succeeds as well.
    static bool StopRx(CZvbSimDriver& d, const SRequest&)
    {
        d.m_rxRunning = false;
        d.m_device.RadioDriverRx(false);
        return true;
    }

    static bool UsbInit(CZvbSimDriver&, const SRequest& r) { return r.bus == EBus::Usb && r.n >= 2; }

    // Sequence number of the last download frame RunTxFrame accepted. A refused frame leaves it
    // unchanged, and a packet command reports through PacketCmdSeq instead, so the host can tell
    // which of its frames was processed.
    static bool FwDownloadSeq(CZvbSimDriver& d, const SRequest& r)
    {
        r.out.assign(1, d.m_fwdSeq);
        return true;
    }

    // 0 after a good step, 1 after a refused one. It belongs to the frame whose number
    // FwDownloadSeq gives.
    static bool FwDownloadStatus(CZvbSimDriver& d, const SRequest& r)
    {
        r.out.assign(1, d.m_fwdStatus);
        return true;
    }

    static bool PacketCmdSeq(CZvbSimDriver& d, const SRequest& r)
    {
        r.out.assign(1, d.m_pktSeq);
        return true;
    }

    static bool PacketCmdResponse(CZvbSimDriver& d, const SRequest& r)
    {
        r.out = d.m_pktResponse;
        // Pads the last answer with zeros, or cuts it, to the fixed response size.
        r.out.resize(zvbdriver::kPacketResponseSize, 0);
        return true;
    }

    // The packet in host order: Magic, CmdType, CmdID, Length, Seq, then the payload.
    static bool QaCommand(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.n < 12)
            return false;
        const std::uint16_t cmdType = zvbwire::LoadLe16(r.in + 4), cmdId = zvbwire::LoadLe16(r.in + 6),
                            length = zvbwire::LoadLe16(r.in + 8);
        if (LoadLe32(r.in) != zvbwire::kMagic || 12 + std::size_t(length) > r.n)
            return false;
        // Works on a copy because the conversion below is done in place and the input is const.
        std::vector<std::uint8_t> payload(r.in + 12, r.in + 12 + length);
        // These four commands carry 16-bit values, the others 32-bit words, and the bytes are
        // turned within that width: 34 12 becomes 12 34 for the former, 78 56 34 12 becomes 12 34
        // 56 78 for the latter. Using the wrong width would swap neighbouring values.
        const bool halves = cmdId >= 0x1305 && cmdId <= 0x1308;
        // The firmware of a chip that takes firmware commands reads the extended command and the
        // RX statistics in network order, as the host sent them.
        const bool asSent = (cmdId == 0x1600 || cmdId == 0x1506) && d.TakesFirmwareCommands();
        for (std::size_t i = 0; !asSent && i < payload.size(); i += halves ? 2 : 4) {
            if (halves || payload.size() - i <= 2) {
                if (i + 1 < payload.size())
                    zvbwire::StoreBe16(&payload[i], zvbwire::LoadLe16(&payload[i]));
            } else {
                zvbwire::StoreBe32(&payload[i], LoadLe32(&payload[i]));
            }
        }
        std::uint8_t seq[2];
        zvbwire::StoreBe16(seq, zvbwire::LoadLe16(r.in + 10));
        r.out = d.m_device.Handle(cmdType, cmdId, seq, payload.data(), payload.size(), true);
        // The driver hands EEPROM words back in host order, as it takes them.
        if (cmdId == 0x1305 || cmdId == 0x1307)
            for (std::size_t i = zvbwire::kReplyHeaderSize; i + 1 < r.out.size(); i += 2)
                std::swap(r.out[i], r.out[i + 1]);
        // An empty reply from the device counts as a failed request.
        return !r.out.empty();
    }

    static bool UartConfig(CZvbSimDriver& d, const SRequest& r)
    {
        if (r.n < 12)
            return false;
        d.m_uartConfig = {r.Word(0), r.Word(1), r.Word(2)};
        return true;
    }

    static bool UartOpen(CZvbSimDriver& d, const SRequest&)
    {
        d.m_uartOpen = true;
        return true;
    }

    // Closing a port that is not open fails, whereas opening one twice succeeds.
    static bool UartClose(CZvbSimDriver& d, const SRequest&)
    {
        if (!d.m_uartOpen)
            return false;
        d.m_uartOpen = false;
        return true;
    }

    // While the flag is set, the register read and write rows fail; the other rows do not look at
    // it. A second Suspend fails, as does a Resume without a Suspend.
    static bool Suspend(CZvbSimDriver& d, const SRequest&)
    {
        if (d.m_suspended)
            return false;
        d.m_suspended = true;
        return true;
    }

    static bool Resume(CZvbSimDriver& d, const SRequest&)
    {
        if (!d.m_suspended)
            return false;
        d.m_suspended = false;
        return true;
    }

    // Handle runs the first row with a matching code. ReadBus, WriteBus and StopRx serve two codes
    // each; the first two tell them apart by r.code. The table has to stay below the functions,
    // since a static member's initialiser sees only names declared before it.
    static constexpr SRow kRows[] = {
        {zvbdriver::kReadPcie, ReadPcie},
        {zvbdriver::kReadBus, ReadBus},
        {zvbdriver::kReadSdioLow, ReadBus},
        {zvbdriver::kReadWindow, ReadWindow},
        {zvbdriver::kWritePcie, WritePcie},
        {zvbdriver::kWriteBus, WriteBus},
        {zvbdriver::kWriteSdioLow, WriteBus},
        {zvbdriver::kDriverCommand, DriverCommand},
        {zvbdriver::kFwData, FwData},
        {zvbdriver::kFwClear, FwClear},
        {zvbdriver::kFwStart, FwStart},
        {0x223430, RingDescriptor},
        {0x22342C, RingPacket},
        {0x22343C, RingKick},
        {zvbdriver::kLoadTxBuffer, LoadTxBuffer},
        {zvbdriver::kStartBulkOut, StartBulkOut},
        {zvbdriver::kStopTx, StopTx},
        {zvbdriver::kStartRx, StartRx},
        {zvbdriver::kStopRx0, StopRx},
        {zvbdriver::kStopRx1, StopRx},
        {zvbdriver::kUsbInit, UsbInit},
        {zvbdriver::kFwDownloadSeq, FwDownloadSeq},
        {zvbdriver::kFwDownloadStatus, FwDownloadStatus},
        {zvbdriver::kPacketCmdSeq, PacketCmdSeq},
        {zvbdriver::kPacketCmdResponse, PacketCmdResponse},
        {zvbdriver::kQaCommand, QaCommand},
        {zvbdriver::kUartConfig, UartConfig},
        {zvbdriver::kUartOpen, UartOpen},
        {zvbdriver::kUartClose, UartClose},
        {zvbdriver::kSuspend, Suspend},
        {zvbdriver::kResume, Resume},
    };
};

// Runs with m_mutex held by Control. A code without a row fails.
bool CZvbSimDriver::Handle(EBus bus, std::uint32_t code, const std::uint8_t* in, std::size_t n,
                           std::vector<std::uint8_t>& out)
{
    for (const SCodes::SRow& row : SCodes::kRows)
        if (row.code == code)
            return row.run(*this, SCodes::SRequest {bus, code, in, n, out});
    return false;
}

// Processes the frame in m_txBuffer as one step of a firmware download or as a packet command.
// True means the frame was accepted, not that the step worked: the outcome of a download step is
// in m_fwdStatus. A full download is 0x01, then 0xEE frames, then 0x02; with RAM code already
// running, 0xEF has to come first.
bool CZvbSimDriver::RunTxFrame()
{
    // The TX buffer: the ring mask word, then one frame whose first 16 bits give its length.
    if (m_txBuffer.size() < 4 + 12)
        return false;
    const std::uint8_t* frame = m_txBuffer.data() + 4;
    const std::size_t available = m_txBuffer.size() - 4;
    // The low 14 bits are the length, 12-byte header included: 0x4010 means 16 bytes. The upper
    // two bits are ignored.
    const std::size_t length = zvbwire::LoadLe16(frame) & 0x3FFF;
    // At least 12 bytes are required so that PacketCommand can read its header bytes and the 0xEE
    // case can subtract the header without wrapping.
    if (length < 12 || length > available || frame[5] != 0xA0)
        return false;
    const std::uint8_t seq = frame[7];
    switch (frame[4]) {
    case 0x01:  // download request: load address, image length, mode
        if (length < 24)
            return false;
        // Data of an earlier, unfinished download is dropped, or the new image could never match
        // its announced length.
        m_pktImage.clear();
        m_pktExpected = LoadLe32(frame + 16);
        // Status 1 when RAM code already runs, the ROM is not ready or the image is too large. The
        // frame itself is still accepted and its number recorded, so the host finds the refusal in
        // the status.
        m_fwdStatus = m_ramRunning || !m_romReady || m_pktExpected > zvbdriver::kFwImageMax ? 1 : 0;
        m_fwdSeq = seq;
        return true;
    case 0xEE:  // image data
        if (m_pktImage.size() + (length - 12) > zvbdriver::kFwImageMax)
            return false;
        m_pktImage.insert(m_pktImage.end(), frame + 12, frame + length);
        m_fwdSeq = seq;
        return true;
    case 0x02:  // start: the image runs when it arrived whole
        // With 4096 bytes announced, two data frames of 2048 start the image, while one alone
        // gives status 1. An announced length of 0 never starts.
        if (m_pktExpected != 0 && m_pktImage.size() == m_pktExpected && !m_ramRunning) {
            // Kept apart from m_pktImage, so PacketImage still returns the last started image
            // while a new download is filling the buffer.
            m_pktDone = m_pktImage;
            m_ramRunning = true;
            m_fwdStatus = 0;
        } else {
            m_fwdStatus = 1;
        }
        m_fwdSeq = seq;
        return true;
    case 0xEF:  // restart: back to the ROM code
        m_ramRunning = false;
        m_romReady = true;
        m_fwdStatus = 0;
        m_fwdSeq = seq;
        return true;
    case 0xED:
        PacketCommand(frame, length);
        return true;
    default:
        return false;
    }
}

// Answers a packet command. The answer begins as a copy of the request, so for a write the entries
// come back as sent, and for a read only the value fields are replaced. Byte 6 is the set flag in
// the request; in the answer 0xFF there reports a failed block access.
void CZvbSimDriver::PacketCommand(const std::uint8_t* frame, std::size_t length)
{
    // The answer: its length first, the command and the sequence number at bytes 4 and 5, then
    // the request's entries with the values read.
    m_pktSeq = frame[7];
    std::vector<std::uint8_t> answer(frame, frame + length);
    answer[5] = frame[7];
    answer[4] = frame[4];
    const bool set = frame[6] != 0;
    if (frame[9] == 14 && length >= 44) {  // register access: entries {kind, address, value}
        // Entries start at byte 32, so 44 bytes hold one and 56 hold two; an incomplete entry at
        // the end is left alone.
        for (std::size_t e = 32; e + 12 <= length; e += 12) {
            const std::uint32_t kind = LoadLe32(frame + e), address = LoadLe32(frame + e + 4);
            // Kind 0 is an ordinary chip register. Otherwise the path is in the bits above the low
            // byte: 0x0100 means path 1.
            if (kind != 0) {  // RF register of WF path kind >> 8
                if (set)
                    m_device.WriteRfRegister(kind >> 8, address, LoadLe32(frame + e + 8));
                else
                    StoreLe32(answer.data() + e + 8, m_device.ReadRfRegister(kind >> 8, address));
                continue;
            }
            if (set)
                WriteRegisterBytes(address, LoadLe32(frame + e + 8), 4);
            else
                StoreLe32(answer.data() + e + 8, RegisterValue(address));
        }
    }
    // The 16 data bytes follow two words after byte 32. A write takes them from byte 40; a read
    // stores them in the last 16 bytes of the answer, which is also byte 40 in a 56-byte frame.
    if (frame[9] == 1 && length >= 32 + 24) {  // eFuse block: address, 0, 16 bytes
        const std::uint32_t address = LoadLe32(frame + 32);
        // A write the device cannot take or keep is answered as a failed read is.
        if (set ? !m_device.WriteImage(true, address, frame + 40, 16)
                : !m_device.ReadImage(true, address, answer.data() + length - 16, 16))
            answer[6] = 0xFF;
    }
    if (frame[9] == 3 && length >= 32 + 72) {  // EEPROM: address, length (at most 64), data
        // The cap of 64 matches the size test: 72 bytes after byte 32 hold address, count and 64
        // bytes of data, so neither reading nor filling from byte 40 runs past the frame.
        const std::uint32_t address = LoadLe32(frame + 32), count = std::min<std::uint32_t>(LoadLe32(frame + 36), 64);
        if (set ? !m_device.WriteImage(false, address, frame + 40, count)
                : !m_device.ReadImage(false, address, answer.data() + 40, count))
            answer[6] = 0xFF;
    }
    // Stored before the areas get the answer; an area that changes the answer's size has to store
    // the new length itself.
    zvbwire::StoreLe16(answer.data(), static_cast<std::uint16_t>(answer.size()));
    for (auto& area : m_areas)
        if (area->PacketCommand(frame[9], set, frame, length, answer))
            break;
    m_pktResponse = answer;
}

// Returns a copy made under the mutex, because the serving thread may append meanwhile. This and
// the getters below must not be called from code that runs while Control holds the mutex, or they
// would deadlock.
std::vector<std::string> CZvbSimDriver::Journal() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_journal;
}

std::vector<std::uint32_t> CZvbSimDriver::DriverCommands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_driverCommands;
}

std::vector<CZvbSimDriver::SStartedImage> CZvbSimDriver::StartedImages() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_started;
}

// The last image started by packet frames; images started through FwStart are found in
// StartedImages.
std::vector<std::uint8_t> CZvbSimDriver::PacketImage() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_pktDone;
}

// Built from the driver's own flags, so unlike RegisterValue it does not show a status forced on
// the device.
std::uint32_t CZvbSimDriver::FirmwareStatus() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return (m_romReady ? 1u : 0u) | (m_ramRunning ? 2u : 0u);
}

bool CZvbSimDriver::UartOpen() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uartOpen;
}

std::vector<std::uint32_t> CZvbSimDriver::UartConfig() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uartConfig;
}

bool CZvbSimDriver::Suspended() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_suspended;
}

namespace {

// Why the place of a socket cannot be taken, or empty when it is free or holds the socket of a
// driver that is gone (nothing answers it), which is removed: a live driver's socket stays its
// own, and what is not a socket is no driver's to remove.
std::string SocketPlaceTaken(const std::string& path, const sockaddr_un& address)
{
    // lstat does not follow a symbolic link, so a link is reported as something that is not a
    // socket and is left in place.
    struct stat status {};
    if (::lstat(path.c_str(), &status) != 0)
        return errno == ENOENT ? std::string() : std::strerror(errno);
    if (!S_ISSOCK(status.st_mode))
        return "something that is not a socket is there";
    // Non-blocking, so that a live driver with a full queue cannot hold up the probe. The type has
    // to match the driver's sockets, as connecting with another type fails with a different error.
    const int probe = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (probe < 0)
        return std::strerror(errno);
    const bool answered = ::connect(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    // Saved at once, since close may change errno.
    const int why = errno;
    ::close(probe);
    // EAGAIN means the listener's queue is full, so somebody does listen there.
    if (answered || why == EAGAIN || why == EINPROGRESS)
        return "another running driver serves it";
    // ECONNREFUSED is the one answer that marks a socket file nobody listens on; after any other
    // error the file is kept.
    if (why != ECONNREFUSED)
        return std::string("a socket another program serves is there (") + std::strerror(why) + ")";
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        return std::strerror(errno);
    return std::string();
}

}  // namespace

// Opens a socket for each member and then starts the thread. On a failure in the member loop, Stop
// takes back the listeners already opened and error tells the cause. Stop has to come before a
// second Start: assigning to m_thread while it is joinable would terminate the process.
bool CZvbSimDriver::Start(const std::string& folder, const std::vector<SMember>& members, std::string& error)
{
    // A folder that cannot be made is told with its own cause (a read-only file system), not
    // with the missing socket's that follows from it.
    const int folderError = ::mkdir(folder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        error = std::string("pipe: ") + std::strerror(errno);
        return false;
    }
    for (const SMember& m : members) {
        // An ndis member is handled as USB but keeps a folder of its own name. Index 0 of class
        // usb ends up at usb/0.sock below the given folder.
        EBus bus;
        if (m.interfaceClass == "pcie")
            bus = EBus::Pcie;
        else if (m.interfaceClass == "sdio")
            bus = EBus::Sdio;
        else if (m.interfaceClass == "usb" || m.interfaceClass == "ndis")
            bus = EBus::Usb;
        else {
            error = "unknown interface class " + m.interfaceClass;
            Stop();
            return false;
        }
        const std::string classFolder = folder + "/" + m.interfaceClass;
        const int classFolderError = ::mkdir(classFolder.c_str(), 0700) == 0 || errno == EEXIST ? 0 : errno;
        const std::string path = classFolder + "/" + std::to_string(m.index) + ".sock";
        if (folderError != 0 || classFolderError != 0) {
            error = "cannot serve " + path + ": " + std::strerror(folderError != 0 ? folderError : classFolderError);
            Stop();
            return false;
        }
        sockaddr_un address {};
        address.sun_family = AF_UNIX;
        // The comparison is >= because the terminating zero has to fit as well.
        if (path.size() >= sizeof address.sun_path || m.index < 0) {
            error = "socket path too long: " + path;
            Stop();
            return false;
        }
        std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
        // Has to come before bind, which fails on an existing path even when it is only a leftover
        // socket.
        if (const std::string taken = SocketPlaceTaken(path, address); !taken.empty()) {
            error = "cannot serve " + path + ": " + taken;
            Stop();
            return false;
        }
        const int fd = ::socket(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0);
        struct stat made {};
        if (fd < 0 || ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(fd, 8) != 0 || ::lstat(path.c_str(), &made) != 0) {
            // This descriptor is not in m_listeners yet, so Stop would not close it.
            error = "cannot serve " + path + ": " + std::strerror(errno);
            if (fd >= 0)
                ::close(fd);
            Stop();
            return false;
        }
        // The four lists run in parallel and have to grow together: Serve finds a listener's bus
        // by its index, and Stop matches a path with its device and inode numbers.
        m_listeners.push_back(fd);
        m_listenerBus.push_back(bus);
        m_socketPaths.push_back(path);
        m_socketIds.emplace_back(made.st_dev, made.st_ino);
    }
    // Started last, because Serve reads the listener lists without a lock and they must not change
    // while it runs.
    m_thread = std::thread([this] { Serve(); });
    return true;
}

// Ends the thread first and then closes what it was using. It also works after a partial Start and
// when called twice. It must not be called from the request callback of a socket request, which
// runs on the serving thread: that thread cannot join itself.
void CZvbSimDriver::Stop()
{
    if (m_thread.joinable()) {
        // The byte's value does not matter and it is never read; it only makes the pipe readable,
        // which ends the poll in Serve.
        const char stop = 1;
        (void)!::write(m_stopPipe[1], &stop, 1);
        m_thread.join();
    }
    for (int fd : m_listeners)
        ::close(fd);
    // Only a socket this driver made goes: another driver's that took its place stays.
    for (std::size_t i = 0; i < m_socketPaths.size(); ++i) {
        struct stat now {};
        if (::lstat(m_socketPaths[i].c_str(), &now) == 0 && now.st_dev == m_socketIds[i].first &&
            now.st_ino == m_socketIds[i].second)
            ::unlink(m_socketPaths[i].c_str());
    }
    m_listeners.clear();
    m_listenerBus.clear();
    m_socketPaths.clear();
    m_socketIds.clear();
    for (int& fd : m_stopPipe) {
        if (fd >= 0)
            ::close(fd);
        // Marks the descriptor as closed, so a second Stop does not close an unrelated file that
        // got the same number.
        fd = -1;
    }
}

// The serving thread's loop: waits for the stop pipe, the listeners and the clients together and
// handles at most one request per client in a round. The client list is local, so its connections
// are closed here and not in Stop.
void CZvbSimDriver::Serve()
{
    struct SClient
    {
        int fd;
        EBus bus;
    };
    std::vector<SClient> clients;
    // One byte larger than the largest request. recv cuts a longer packet to the buffer, and
    // without the spare byte a full-size request with extra bytes at its end would pass the exact
    // size test below.
    std::vector<std::uint8_t> message(zvbdriver::kRequestHead + zvbdriver::kMaxInput + zvbdriver::kRequestTail + 1);
    for (;;) {
        // Rebuilt each round in a fixed order: pipe, listeners, clients. The index arithmetic
        // below depends on it; with two listeners the first client is at 3.
        std::vector<pollfd> fds;
        fds.push_back({m_stopPipe[0], POLLIN, 0});
        for (int fd : m_listeners)
            fds.push_back({fd, POLLIN, 0});
        for (const SClient& c : clients)
            fds.push_back({c.fd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents)
            break;
        for (std::size_t i = 0; i < m_listeners.size(); ++i) {
            if (!(fds[1 + i].revents & POLLIN))
                continue;
            const int fd = ::accept4(m_listeners[i], nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0)
                clients.push_back({fd, m_listenerBus[i]});
        }
        const std::size_t firstClient = 1 + m_listeners.size();
        std::vector<SClient> alive;
        // Bounded by what was polled, not by clients.size(): the accept loop above may have added
        // clients that have no entry in fds.
        for (std::size_t i = 0; i < fds.size() - firstClient; ++i) {
            const SClient client = clients[i];
            const short events = fds[firstClient + i].revents;
            if (!events) {
                alive.push_back(client);
                continue;
            }
            // A SOCK_SEQPACKET socket keeps message boundaries, so one recv gives one whole
            // request. 0 means the peer has closed, a negative result an error; both end the
            // connection.
            const ssize_t got = ::recv(client.fd, message.data(), message.size(), 0);
            if (got <= 0) {
                ::close(client.fd);
                continue;
            }
            std::vector<std::uint8_t> output;
            bool ok = false;
            const std::size_t size = std::size_t(got);
            const std::uint32_t inputLength = size >= zvbdriver::kRequestHead ? LoadLe32(message.data() + 4) : 0;
            std::uint32_t capacity = 0;
            // The size has to match the stated input length exactly. A request that does not is
            // answered as failed without reaching Control, so it is not journalled, and the
            // connection stays open.
            if (size >= zvbdriver::kRequestHead + zvbdriver::kRequestTail &&
                size == zvbdriver::kRequestHead + std::size_t(inputLength) + zvbdriver::kRequestTail) {
                capacity = LoadLe32(message.data() + zvbdriver::kRequestHead + inputLength);
                ok = Control(client.bus, LoadLe32(message.data()), message.data() + zvbdriver::kRequestHead,
                             inputLength, capacity, output);
            }
            // Reply layout: success flag, output size, output, both numbers little-endian. Success
            // with the bytes AA BB is sent as 01 00 00 00 02 00 00 00 AA BB.
            std::vector<std::uint8_t> reply;
            quilbytes::AppendLe<std::uint32_t>(reply, ok ? 1 : 0);
            quilbytes::AppendLe<std::uint32_t>(reply, std::uint32_t(output.size()));
            reply.insert(reply.end(), output.begin(), output.end());
            // MSG_NOSIGNAL turns a peer that has gone into an error return; otherwise SIGPIPE
            // would by default end the whole process.
            if (::send(client.fd, reply.data(), reply.size(), MSG_NOSIGNAL) < 0) {
                ::close(client.fd);
                continue;
            }
            alive.push_back(client);
        }
        // Connections accepted in this round were not polled yet.
        for (std::size_t i = fds.size() - firstClient; i < clients.size(); ++i)
            alive.push_back(clients[i]);
        clients = alive;
    }
    for (const SClient& c : clients)
        ::close(c.fd);
}
