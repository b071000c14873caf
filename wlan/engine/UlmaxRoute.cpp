// Route selection shared by the engine's test operations, the chip family groups and the
// driver-level TX and RX switches of the driver route.
#include "wlan/engine/ULMAX.h"

#include "wlan/engine/ZvbChipFamilies.h"
#include "zvbdevice/ZvbDriverWire.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

EZvbRoute ULMAX::Route(unsigned flags) const
{
    if ((flags & zvbroute::kSerial) && m_iDeviceType == 5)
        return EZvbRoute::Serial;
    if ((flags & zvbroute::kUart) && m_iDeviceType == 7)
        return EZvbRoute::Uart;
    if ((flags & zvbroute::kOpenCheck) && m_EtherQA.GetOpenStatus() == 0)
        return EZvbRoute::Closed;
    if ((flags & zvbroute::kAp) && m_iDeviceType == 2)
        return EZvbRoute::Ap;
    if ((flags & zvbroute::kUnified) && m_Device.m_iUnifiedCmd != 0)
        return EZvbRoute::Unified;
    return EZvbRoute::Driver;
}

unsigned ULMAX::ChipIdForFamily() const
{
    return (m_iChipId != 0 ? unsigned(m_iChipId) : m_Device.m_ChipId) & 0xFFFFu;
}

bool ULMAX::IsChip(EZvbChipGroup group) const
{
    const unsigned chip = ChipIdForFamily();
    switch (group) {
    case EZvbChipGroup::RegisterLevel:
        return ZvbChipFamilyIn(chip, {"Nauv", "Kimb", "Lisk"});
    case EZvbChipGroup::RegisterLevelOrWemp:
        return ZvbChipFamilyIn(chip, {"Nauv", "Kimb", "Lisk", "Wemp"});
    case EZvbChipGroup::Wemp:
        return ZvbChipFamilyIn(chip, {"Wemp"});
    case EZvbChipGroup::LiskOrWemp:
        return ZvbChipFamilyIn(chip, {"Lisk", "Wemp"});
    case EZvbChipGroup::Jarv:
        return ZvbChipFamilyIn(chip, {"Jarv"});
    case EZvbChipGroup::Korv:
        return ZvbChipFamilyIn(chip, {"Korv"});
    case EZvbChipGroup::Nauv:
        return ZvbChipFamilyIn(chip, {"Nauv"});
    }
    return false;
}

void ULMAX::Wait(int ms)
{
    if (m_wait)
        m_wait(ms);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

int ULMAX::SendWords(int cmdId, std::initializer_list<std::int64_t> words, void* out, int* outLength)
{
    std::vector<std::uint8_t> payload(words.size() * 4);
    std::size_t i = 0;
    for (const std::int64_t w : words) {
        zvbwire::StoreBe32(payload.data() + i, static_cast<std::uint32_t>(w));
        i += 4;
    }
    return SendControlCommand(cmdId, payload.empty() ? nullptr : payload.data(), int(payload.size()), out, outLength);
}


// The test-frame record: count (4), size (2), frame control (2), duration (2), three addresses,
// sequence control (2), descriptor words (32), ring (4), payload kind (4), pattern (100).
int ULMAX::DriverTxToggle(const std::uint8_t* frames)
{
    // The back-end's flag decides the toggle (running: stop, else start); the engine's copy
    // follows it afterwards, so the two never disagree.
    SZvbTestSettings& t = Test();
    m_Device.m_bTxRunning = t.m_bTxRunning;
    STxFrames record {};
    if (!t.m_bTxRunning && frames) {
        // The engine's packed record (no gap before the descriptor) into the back-end's record.
        std::memcpy(&record.PacketCount, frames, 4);
        std::memcpy(&record.PacketSize, frames + 4, 2);
        std::memcpy(record.FrameControl, frames + 6, 2);
        std::memcpy(record.Duration, frames + 8, 2);
        std::memcpy(record.Addr1, frames + 10, 6);
        std::memcpy(record.Addr2, frames + 16, 6);
        std::memcpy(record.Addr3, frames + 22, 6);
        std::memcpy(record.SequenceControl, frames + 28, 2);
        std::memcpy(record.TxDescriptor, frames + 30, 32);
        std::memcpy(&record.RingNumber, frames + 62, 4);
        std::memcpy(&record.PayloadKind, frames + 66, 4);
        std::memcpy(record.Pattern, frames + 70, 100);
    }
    m_Device.OnBtnTrStartTx(record);
    t.m_bTxRunning = m_Device.m_bTxRunning;
    return 1;
}

int ULMAX::DriverRxToggle(int setChannelFirst)
{
    SZvbTestSettings& t = Test();
    m_Device.RxOn = t.m_bRxRunning;
    m_Device.OnBtnTrStartRx(setChannelFirst);
    t.m_bRxRunning = m_Device.RxOn;
    return 1;
}
