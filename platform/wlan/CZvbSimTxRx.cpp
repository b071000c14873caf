// The simulated driver's TX and RX: test frames sent by bulk-out or from the PCIe rings are
// recorded with their descriptors and handed to the device's radio as a TX start of that many
// frames; the PCIe RX control starts, stops and resets the radio, whose model answers the
// statistics commands (CZvbSimRadio).
#include "IZvbSimDriverArea.h"

#include "zvbdevice/ZvbDriverWire.h"

#include <map>

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

namespace {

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
            m_context.device.RadioDriverTx(false, 0);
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
                m_context.device.RadioDriverTx(false, 0);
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
        case zvbdriver::kResetCounters:
            m_context.device.RadioResetCounters();
            ok = true;
            return true;
        case zvbdriver::kRxControl: {
            if (!pcie || n < 8)
                return false;
            const std::uint32_t action = LoadLe32(in);
            ok = action <= 3;
            if (action == 0 || action == 1)
                m_context.device.RadioDriverRx(action == 1);
            else if (action == 3)
                m_context.device.RadioResetCounters();
            else if (action == 2)
                for (std::uint32_t total : m_context.device.RadioStatisticsTotals())
                    Append(out, total);
            return true;
        }
        default:
            return false;
        }
    }

    bool DriverCommand(std::uint32_t number, const std::uint8_t* payload, std::size_t n, std::vector<std::uint8_t>&,
                       bool& ok) override
    {
        (void)payload;
        switch (number) {
        case 16:  // continuous TX: modulation, bandwidth, channel, rate, WF, power
            ok = n >= 24;
            if (ok)
                m_context.device.RadioDriverTx(true, 0);
            return true;
        case 17:
            ok = true;
            m_context.device.RadioDriverTx(false, 0);
            return true;
        default:
            return false;  // the statistics and settings are the radio's
        }
    }

private:
    void Send(std::uint32_t ringMask, std::uint32_t repeat, std::uint32_t frameType, std::vector<std::uint8_t> frame)
    {
        m_frames.push_back({ringMask, repeat, frameType, std::move(frame)});
        if (repeat)  // the other slots of a ring kick carry no count of their own
            m_context.device.RadioDriverTx(true, repeat);
        // The journal shows what went out: ring mask, repeat count and the frame's length.
        char line[96];
        std::snprintf(line, sizeof line, "tx ring-mask 0x%X repeat %u length %zu", ringMask, repeat,
                      m_frames.back().frame.size());
        m_context.device.Note(line);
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
};

}  // namespace

std::unique_ptr<IZvbSimDriverArea> ZvbSimTxRxArea(SZvbSimDriverContext& context)
{
    return std::make_unique<CZvbSimTxRx>(context);
}
