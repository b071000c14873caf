// The simulated driver's TX and RX: test frames sent by bulk-out or from the PCIe rings are
// recorded with their descriptors and counted as sent; RX starts and stops, and while RX runs
// the statistics commands count up at the rates of the profile's section "Rx".
#include "IZvbSimDriverArea.h"

#include "zvbdevice/ZvbDriverWire.h"

#include <map>

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

namespace {

// How a reply word of a statistics command is answered.
enum class ECount { Delta, Total, Fixed };

struct SStatWord
{
    const char* key;  // in the profile's section "Rx"
    ECount kind;
};

struct SStatCommand
{
    std::uint32_t number;
    SStatWord words[4];
    int count;
};

// Delta: what arrived since the last read (the k-th read takes the k-th entry of a list);
// Total: grows by the rate at each read while RX runs, until the counters are reset;
// Fixed: the profile's value.
const SStatCommand kStatCommands[] = {
    {20, {{"Mdrdy", ECount::Delta}}, 1},
    {33, {{"FcsErrors", ECount::Delta}}, 1},
    {26, {{"RxPackets", ECount::Total}}, 1},
    {27, {{"Snr0", ECount::Fixed}, {"Snr1", ECount::Fixed}}, 2},
    {28, {{"Rcpi0", ECount::Fixed}, {"Rcpi1", ECount::Fixed}}, 2},
    {29, {{"FreqOffset", ECount::Fixed}}, 1},
    {34, {{"OfdmMdrdy", ECount::Total}, {"CckMdrdy", ECount::Total}}, 2},
    {35, {{"OfdmFcs", ECount::Total}, {"CckFcs", ECount::Total}}, 2},
    {36, {{"OfdmPd", ECount::Total}, {"CckPd", ECount::Total}}, 2},
    {37, {{"CckSig", ECount::Total}, {"CckSfd", ECount::Total}}, 2},
    {38, {{"OfdmSig", ECount::Total}, {"OfdmTag", ECount::Total}}, 2},
    {39, {{"WbRssi0", ECount::Fixed}, {"IbRssi0", ECount::Fixed}, {"WbRssi1", ECount::Fixed}, {"IbRssi1", ECount::Fixed}}, 4},
    {45, {{"Rssi0", ECount::Fixed}, {"Rssi1", ECount::Fixed}}, 2},
    {43, {{"SecurityResult", ECount::Fixed}}, 1},
    {72, {{"Thermal", ECount::Fixed}}, 1},
    {79, {{"AciHits", ECount::Fixed}}, 1},
    {80, {{"FagcInBand", ECount::Fixed}, {"FagcWideBand", ECount::Fixed}}, 2},
};

struct STxRecord
{
    std::uint32_t ringMask, repeat, frameType;
    std::vector<std::uint8_t> frame;  // the descriptor, then the 802.11 frame
};

class CZvbSimTxRx : public IZvbSimDriverArea
{
public:
    explicit CZvbSimTxRx(SZvbSimDriverContext& context) : m_context(context) {}

    bool Control(bool pcie, std::uint32_t code, const std::uint8_t* in, std::size_t n, std::vector<std::uint8_t>& out,
                 bool& ok) override
    {
        switch (code) {
        case zvbdriver::kStartBulkOut: {
            const auto& buffer = m_context.txBuffer;
            // Firmware packets travel the same way; they are not test frames.
            if (n < 20 || buffer.size() < 4 + 32 || buffer[4 + 5] == 0xA0)
                return false;
            const std::uint32_t length = LoadLe32(buffer.data() + 4) & 0xFFFF;
            ok = length >= 32 && length <= buffer.size() - 4;
            if (ok)
                Send(LoadLe32(in + 4), LoadLe32(in), LoadLe32(in + 8),
                     std::vector<std::uint8_t>(buffer.begin() + 4, buffer.begin() + 4 + length));
            return true;
        }
        case zvbdriver::kStopTx:
            m_txRunning = false;
            return false;
        case zvbdriver::kRingBuffer: {
            if (!pcie || n < 20 + 6 || in[20 + 5] == 0xA0)
                return false;
            const std::uint32_t slot = LoadLe32(in + 8), length = LoadLe32(in + 12);
            ok = slot < 8 && length <= 8192 && n >= 20 + std::size_t(length);
            if (ok)
                m_slots[slot] = std::vector<std::uint8_t>(in + 20, in + 20 + length);
            return true;
        }
        case zvbdriver::kRingKick: {
            if (!pcie || n < 24)
                return false;
            if (LoadLe32(in) != 1) {
                m_txRunning = false;
                ok = true;
                return true;
            }
            if (m_slots.empty())
                return false;
            // The slots hold copies of one frame: the repeat count is what goes out.
            for (auto& slot : m_slots)
                Send(LoadLe32(in + 20), slot.first == m_slots.begin()->first ? LoadLe32(in + 8) : 0, LoadLe32(in + 4),
                     slot.second);
            m_slots.clear();
            ok = true;
            return true;
        }
        case zvbdriver::kStartRx:
            m_rxRunning = true;
            return false;
        case zvbdriver::kStopRx0:
        case zvbdriver::kStopRx1:
            m_rxRunning = false;
            return false;
        case zvbdriver::kResetCounters:
            m_totals.clear();
            ok = true;
            return true;
        case zvbdriver::kRxControl: {
            if (!pcie || n < 8)
                return false;
            const std::uint32_t action = LoadLe32(in);
            ok = action <= 3;
            if (action == 0 || action == 1)
                m_rxRunning = action == 1;
            else if (action == 3)
                m_totals.clear();
            else if (action == 2)
                for (const SStatCommand& c : kStatCommands)
                    for (int w = 0; w < c.count; ++w)
                        Append(out, m_totals[c.words[w].key]);
            return true;
        }
        default:
            return false;
        }
    }

    bool DriverCommand(std::uint32_t number, const std::uint8_t* payload, std::size_t n, std::vector<std::uint8_t>& out,
                       bool& ok) override
    {
        ok = true;
        switch (number) {
        case 16:  // continuous TX: modulation, bandwidth, channel, rate, WF, power
            ok = n >= 24;
            m_continuousTx = ok;
            return true;
        case 17:
            m_continuousTx = false;
            return true;
        case 22:  // TX gap
        case 23:  // frequency offset
        case 69:  // RSSI collection count
            ok = n >= 4;
            if (ok)
                m_settings[number] = LoadLe32(payload);
            return true;
        case 32:
            Append(out, m_sent);
            return true;
        case 68: {  // collected RSSI: the count, then that many values
            std::uint64_t count = m_settings.count(69) ? m_settings[69] : 0;
            count = std::min<std::uint64_t>(count, 62);
            Append(out, std::uint32_t(count));
            for (std::uint64_t i = 0; i < count; ++i)
                Append(out, Profile("Rssi0", 0));
            return true;
        }
        default:
            break;
        }
        for (const SStatCommand& c : kStatCommands) {
            if (c.number != number)
                continue;
            // Lists of deltas advance with each read while RX runs.
            const std::size_t read = m_rxRunning ? m_reads[number]++ : 0;
            for (int w = 0; w < c.count; ++w) {
                const SStatWord& word = c.words[w];
                std::uint32_t value = 0;
                if (word.kind == ECount::Fixed)
                    value = Profile(word.key, 0);
                else if (word.kind == ECount::Delta)
                    value = m_rxRunning ? Profile(word.key, read) : 0;
                else
                    value = m_totals[word.key] += m_rxRunning ? Profile(word.key, 0) : 0;
                Append(out, value);
            }
            return true;
        }
        return false;
    }

private:
    void Send(std::uint32_t ringMask, std::uint32_t repeat, std::uint32_t frameType, std::vector<std::uint8_t> frame)
    {
        m_frames.push_back({ringMask, repeat, frameType, std::move(frame)});
        m_sent += repeat;
        m_txRunning = true;
        // The journal shows what went out: ring mask, repeat count and the frame's length.
        char line[96];
        std::snprintf(line, sizeof line, "tx ring-mask 0x%X repeat %u length %zu", ringMask, repeat,
                      m_frames.back().frame.size());
        m_context.device.Note(line);
    }
    std::uint32_t Profile(const char* key, std::size_t index) const
    {
        std::uint64_t value = 0;
        return m_context.device.ProfileNumber("Rx", key, value, index) ? std::uint32_t(value) : 0;
    }
    static void Append(std::vector<std::uint8_t>& out, std::uint32_t value)
    {
        std::uint8_t b[4];
        StoreLe32(b, value);
        out.insert(out.end(), b, b + 4);
    }

    SZvbSimDriverContext& m_context;
    std::vector<STxRecord> m_frames;
    std::map<std::uint32_t, std::vector<std::uint8_t>> m_slots;
    std::uint32_t m_sent = 0;
    bool m_txRunning = false, m_rxRunning = false, m_continuousTx = false;
    std::map<std::string, std::uint32_t> m_totals;
    std::map<std::uint32_t, std::size_t> m_reads;
    std::map<std::uint32_t, std::uint32_t> m_settings;
};

}  // namespace

std::unique_ptr<IZvbSimDriverArea> ZvbSimTxRxArea(SZvbSimDriverContext& context)
{
    return std::make_unique<CZvbSimTxRx>(context);
}
