#include "TremoComm/DeviceObject.h"

#include "QuilByteOrder.h"
#include "TremoComm/ComPortEnumerator.h"
#include "TremoComm/ConnectString.h"
#include "TremoComm/CTransactionRelayer.h"
#include "TremoComm/IoChannel.h"
#include "TremoComm/MuxLink.h"
#include "TremoComm/TstCommandEncoder.h"
#include "TremoComm/TstLink.h"
#include "TremoComm/TstStreamDecoder.h"

#include <algorithm>
#include <cstring>

namespace tremo {

namespace {

constexpr std::size_t kMaxText = 2047;


std::string CutText(const std::uint8_t* start, std::size_t available)
{
    const std::size_t limit = std::min(available, kMaxText);
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(start, 0, limit));
    return std::string(reinterpret_cast<const char*>(start), zero ? static_cast<std::size_t>(zero - start) : limit);
}

}  // namespace

const std::vector<std::string>& DeviceObject::PortPatterns()
{
    // The maker's vendor ID is 0x3F1A; rows 12 and 13 share one product ID.
    static const std::vector<std::string> patterns = {
        "VID_3F1A&PID_0A01&MI_03", "VID_3F1A&PID_0A02&MI_01", "VID_3F1A&PID_0A03&MI_02", "VID_3F1A&PID_0A04",
        "VID_3F1A&PID_0A05&MI_02", "VID_0BB4&PID_0005&MI_02", "VID_3F1A&PID_0A06&MI_00", "VID_3F1A&PID_0A07",
        "VID_3F1A&PID_0A08&MI_02", "VID_1004&PID_6000", "VID_0BB4&PID_0005&MI_02", "VID_3F1A&PID_0A09&REV_0001&MI_05",
        "VID_3F1A&PID_0A09&MI_05", "VID_12D1&Subclass_12",
    };
    return patterns;
}

DeviceObject::DeviceObject() : m_frameBuffer(kFrameBufferSize)
{
    m_deviceTypes = {{"SP", 0}, {"MD", 1}, {"NOVIX", 3}, {"TMD", 2}, {"LSP", 4}};
    m_channelModes = {{"RS232", 0}, {"IPC", 1}, {"RELAY", 7}, {"WPRS232", 8}};
    m_params.openKind = 1;
    m_params.mode = 8;
    m_params.comPort = 0;
    m_params.flowControl = 0;
    m_params.baudRate = 1500000;
}

DeviceObject::~DeviceObject()
{
    m_primaryLink.reset();
    m_secondaryLink.reset();
    if (m_relayer)
        m_relayer->Stop();
    m_relayer.reset();
}

int DeviceObject::searchPort()
{
    std::vector<ComPortInfo> ports;
    ComPortEnumerator::EnumeratePorts(ports);
    for (const ComPortInfo& port : ports) {
        for (const std::string& row : PortPatterns()) {
            bool all = true;
            std::size_t start = 0;
            while (all && start <= row.size()) {
                std::size_t end = row.find('&', start);
                if (end == std::string::npos)
                    end = row.size();
                all = port.hardwareId.find(row.substr(start, end - start)) != std::string::npos;
                start = end + 1;
            }
            if (all)
                return port.comNumber;
        }
    }
    return -1;
}

bool DeviceObject::connect(const std::string& text)
{
    const auto items = ConnectString::Parse(text);
    auto device = items.find("DEVICE");
    if (device != items.end()) {
        auto type = m_deviceTypes.find(device->second);
        if (type != m_deviceTypes.end())
            m_deviceType = type->second;
    }
    auto mode = items.find("MODE");
    if (mode != items.end()) {
        auto known = m_channelModes.find(mode->second);
        m_params.mode = known != m_channelModes.end() ? known->second : 8;
        if (mode->second == "RELAY") {
            if (items.count("TX"))
                m_txName = items.at("TX");
            if (items.count("RX"))
                m_rxName = items.at("RX");
            if (m_relayer)
                m_relayer->Stop();
            m_relayer = std::make_unique<CTransactionRelayer>();
        }
    }
    auto comPort = items.find("COMPORT");
    if (comPort != items.end()) {
        if (comPort->second == "AUTO") {
            const int found = searchPort();
            if (found != -1)
                m_params.comPort = found;
        } else {
            m_params.comPort = ConnectString::DecimalValue(comPort->second);
        }
    }
    if (items.count("BAUDRATE"))
        m_params.baudRate = ConnectString::DecimalValue(items.at("BAUDRATE"));
    if (items.count("FLOWCONTROL"))
        m_params.flowControl = ConnectString::DecimalValue(items.at("FLOWCONTROL"));
    for (FrameCallbackSlot& slot : m_params.zhqCallbacks)
        slot = {&DeviceObject::ZhqFrameCallback, this};
    m_params.tstCallback = {&DeviceObject::TstFrameCallback, this};

    // A link of an earlier connect is closed before its replacement takes the port, and a
    // relayer that injects into it stops first (start gives it the new link).
    if (m_relayer)
        m_relayer->Stop();
    m_primaryLink.reset();
    if (m_deviceType == 0)
        m_primaryLink = std::make_unique<TstLink>();
    else
        m_primaryLink = std::make_unique<MuxLink>();
    const int result = m_primaryLink->Open(m_params);
    if (m_deviceType == 0) {
        if (!m_secondaryLink)
            m_secondaryLink = std::make_unique<MuxLink>();
        else
            m_secondaryLink->Close();
        ConnectParams secondary;
        secondary.openKind = 2;
        secondary.mode = 7;
        for (FrameCallbackSlot& slot : secondary.zhqCallbacks)
            slot = {&DeviceObject::ZhqFrameCallback, this};
        m_secondaryLink->Open(secondary);
    }
    return result == 0;
}

bool DeviceObject::start()
{
    if (!m_primaryLink)
        return false;
    // The tunnelled modem link is fed only by the AP link: it runs before the AP port opens,
    // so that nothing the handset sends at once (its first sync marker) is dropped.
    int secondary = 0;
    if (m_deviceType == 0 && m_secondaryLink)
        secondary = m_secondaryLink->Start();
    int result = m_primaryLink->Start();
    if (result == -1)
        return false;
    if (m_deviceType == 0 && m_secondaryLink)
        result = secondary;
    if (m_relayer)
        m_relayer->Start(m_txName, m_rxName, m_primaryLink.get());
    return result == 0;
}

int DeviceObject::disconnect()
{
    int failures = 0;
    if (m_primaryLink)
        failures += m_primaryLink->Close() != 0 ? 1 : 0;
    if (m_secondaryLink)
        failures += m_secondaryLink->Close() != 0 ? 1 : 0;
    return failures == 0 ? 0 : 1;
}

bool DeviceObject::SendFrame(int length)
{
    if (length <= 0)
        return false;
    if (m_relayer)
        return m_relayer->Send(m_frameBuffer.data(), length) > 0;
    if (m_primaryLink)
        return m_primaryLink->Send(m_frameBuffer.data(), length) == 0;
    return false;
}

bool DeviceObject::sendModemCommand(const std::uint8_t* data, int length)
{
    std::fill(m_frameBuffer.begin(), m_frameBuffer.end(), 0);
    return SendFrame(TstCommandEncoder::EncodeModemCommand(data, length, m_frameBuffer.data(), kFrameBufferSize));
}

bool DeviceObject::sendApCommand(const std::uint8_t* data, int length)
{
    std::fill(m_frameBuffer.begin(), m_frameBuffer.end(), 0);
    return SendFrame(TstCommandEncoder::EncodeApCommand(data, length, m_frameBuffer.data(), kFrameBufferSize));
}

std::unique_ptr<MessageRecord> DeviceObject::DecodeModemFrame(const std::uint8_t* frame, int length, int kind)
{
    if (!frame || length < 4)
        return nullptr;
    const auto size = static_cast<std::size_t>(length);
    const std::uint8_t flags = frame[0];
    std::size_t area = (flags & 0x20) ? 8 : 4;
    if (flags & 0x01) {
        // An additional field of one count byte and that many bytes precedes the record area.
        if (area >= size)
            return nullptr;
        area += 1 + frame[area];
    }
    if (area > size)
        return nullptr;
    auto record = std::make_unique<MessageRecord>();
    record->kind = kind;
    if (frame[1] == 3) {
        if (area + 4 <= size)
            record->text = CutText(frame + area + 4, size - area - 4);
        return record;
    }
    if (size - area < 20)
        return nullptr;
    const std::uint8_t* p = frame + area;
    record->src = quilbytes::LoadLe32(p);
    record->dest = quilbytes::LoadLe32(p + 4);
    record->sap = quilbytes::LoadLe32(p + 8);
    record->messageId = quilbytes::LoadLe32(p + 12);
    record->localSize = quilbytes::LoadLe16(p + 16);
    record->peerSize = quilbytes::LoadLe16(p + 18);
    // Declared sizes beyond the frame would copy bytes that were never received.
    if (20 + std::size_t(record->localSize) + record->peerSize > size - area)
        return nullptr;
    if (record->localSize) {
        record->hasLocal = true;
        record->localBuffer.assign(p + 20, p + 20 + record->localSize);
    }
    if (record->peerSize) {
        record->hasPeer = true;
        record->peerBuffer.assign(p + 20 + record->localSize, p + 20 + record->localSize + record->peerSize);
    }
    return record;
}

std::unique_ptr<MessageRecord> DeviceObject::DecodeApPrimitive(const std::uint8_t* frame, int length)
{
    if (!frame || length < 8)
        return nullptr;
    auto record = std::make_unique<MessageRecord>();
    record->kind = MessageRecord::kApPrimitive;
    record->localSize = quilbytes::LoadLe16(frame + 4);
    record->peerSize = quilbytes::LoadLe16(frame + 6);
    if (8 + std::size_t(record->localSize) + record->peerSize > static_cast<std::size_t>(length))
        return nullptr;
    if (record->localSize) {
        record->hasLocal = true;
        record->localBuffer.assign(frame + 8, frame + 8 + record->localSize);
    }
    if (record->peerSize) {
        record->hasPeer = true;
        record->peerBuffer.assign(frame + 8 + record->localSize, frame + 8 + record->localSize + record->peerSize);
    }
    return record;
}

std::unique_ptr<MessageRecord> DeviceObject::DecodeApText(const std::uint8_t* frame, int length)
{
    if (!frame || length < 16)
        return nullptr;
    auto record = std::make_unique<MessageRecord>();
    record->kind = MessageRecord::kApText;
    const std::size_t count = quilbytes::LoadLe16(frame + 12);
    record->text = CutText(frame + 16, std::min(count, static_cast<std::size_t>(length) - 16));
    return record;
}

int DeviceObject::ZhqFrameCallback(int type, const std::uint8_t* frame, int length, const FrameInfo*, void* user)
{
    auto* device = static_cast<DeviceObject*>(user);
    if (type == 4) {
        if (auto record = DecodeModemFrame(frame, length, MessageRecord::kModemPrimitive))
            device->Append(device->m_modemQueue, kModemQueueBound, device->m_lockA, std::move(record));
    } else if (type == 2) {
        if (auto record = DecodeModemFrame(frame, length, MessageRecord::kModemFrame))
            device->Append(device->m_modemFrameQueue, kOtherQueueBound, device->m_lockB, std::move(record));
    }
    return 0;
}

int DeviceObject::TstFrameCallback(int type, const std::uint8_t* frame, int length, const FrameInfo*, void* user)
{
    auto* device = static_cast<DeviceObject*>(user);
    if (type != 7 || length < 5)
        return 0;
    const std::uint8_t frameType = frame[3];
    if (TstStreamDecoder::IsRawType(frameType)) {
        // Tunnelled modem data (0xD0-0xDF and 0xF0-0xFF); 0xE0-0xEF are ignored like any other.
        std::int32_t count = length - 5;
        if (device->m_secondaryLink)
            device->m_secondaryLink->IoControl(kInjectRxData, const_cast<std::uint8_t*>(frame + 4), &count);
    } else if (frameType == 0x65 || (frameType >= 0xB8 && frameType <= 0xBF)) {
        if (auto record = DecodeApText(frame, length))
            device->Append(device->m_apTextQueue, kOtherQueueBound, device->m_lockB, std::move(record));
    } else if (frameType == 0x60 || (frameType >= 0xB0 && frameType <= 0xB7)) {
        if (auto record = DecodeApPrimitive(frame, length))
            device->Append(device->m_apQueue, kOtherQueueBound, device->m_lockA, std::move(record));
    }
    return 0;
}

void DeviceObject::Append(std::deque<std::unique_ptr<MessageRecord>>& queue, std::size_t bound, std::mutex& lock,
                          std::unique_ptr<MessageRecord> record)
{
    std::lock_guard<std::mutex> guard(lock);
    if (queue.size() > bound)
        queue.pop_front();
    queue.push_back(std::move(record));
}

std::unique_ptr<MessageRecord> DeviceObject::Take(std::deque<std::unique_ptr<MessageRecord>>& queue, std::uint32_t key1,
                                                  std::uint32_t key2, int offset)
{
    std::lock_guard<std::mutex> guard(m_lockA);
    for (auto it = queue.begin(); it != queue.end(); ++it) {
        const MessageRecord& r = **it;
        if (!r.hasLocal || r.localBuffer.size() < static_cast<std::size_t>(offset + 4))
            continue;
        const std::uint16_t first = quilbytes::LoadLe16(r.localBuffer.data() + offset);
        const std::uint16_t second = quilbytes::LoadLe16(r.localBuffer.data() + offset + 2);
        if (first == key1 && (key2 == 0xFFFFFFFFu || second == key2)) {
            std::unique_ptr<MessageRecord> taken = std::move(*it);
            queue.erase(it);
            return taken;
        }
    }
    return nullptr;
}

std::unique_ptr<MessageRecord> DeviceObject::takeModemMessage(std::uint32_t key1, std::uint32_t key2)
{
    return Take(m_modemQueue, key1, key2, 4);
}

std::unique_ptr<MessageRecord> DeviceObject::takeApMessage(std::uint32_t key1, std::uint32_t key2)
{
    return Take(m_apQueue, key1, key2, 0);
}

std::size_t DeviceObject::QueueSize(int kind)
{
    std::lock_guard<std::mutex> guardA(m_lockA);
    std::lock_guard<std::mutex> guardB(m_lockB);
    switch (kind) {
    case MessageRecord::kModemPrimitive: return m_modemQueue.size();
    case MessageRecord::kModemFrame: return m_modemFrameQueue.size();
    case MessageRecord::kApPrimitive: return m_apQueue.size();
    default: return m_apTextQueue.size();
    }
}

}  // namespace tremo
