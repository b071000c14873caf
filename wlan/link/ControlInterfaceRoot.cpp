#include "wlan/link/ControlInterfaceRoot.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>

ControlInterfaceRoot::ControlInterfaceRoot(ULMAX* engine) : m_pEngine(engine), m_Mutex("CTL_IFAC") {}

ControlInterfaceRoot::~ControlInterfaceRoot() = default;

int ControlInterfaceRoot::Connect()
{
    m_bConnected = 1;
    return 1;
}

int ControlInterfaceRoot::Close()
{
    m_bConnected = 0;
    return 1;
}

int ControlInterfaceRoot::Send(int, const void*, int, void*, int*)
{
    return 1;
}

bool ControlInterfaceRoot::AcceptPayload(const char* name, int length)
{
    if (length >= 0 && length <= kMaxPayload)
        return true;
    m_pEngine->PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n", name, length, 0, kMaxPayload);
    m_pEngine->CmdFail = 1;
    return false;
}

int ControlInterfaceRoot::Reserved()
{
    return 1;
}

int ControlInterfaceRoot::ValidateResponse(const std::uint8_t* reply, int checkLength, int hasMagic)
{
    static const char* const kName = "ControlInterfaceRoot::ValidateResponse";
    const std::uint8_t* fields = reply;
    if (hasMagic) {
        m_Header.Magic = zvbwire::LoadBe32(reply);
        fields = reply + 4;
    }
    m_Header.CmdType = zvbwire::LoadBe16(fields + 0);
    m_Header.CmdID = zvbwire::LoadBe16(fields + 2);
    m_Header.Length = zvbwire::LoadBe16(fields + 4);
    m_Header.Seq = zvbwire::LoadBe16(fields + 6);
    m_Header.Status = zvbwire::LoadBe16(fields + 8);
    m_pEngine->PrintMessage(3, "%s: receive data: Magic 0x%08X CmdType 0x%04X CmdID 0x%04X Length %d Seq %d Status %d\n",
                            kName, m_Header.Magic, m_Header.CmdType, m_Header.CmdID, m_Header.Length,
                            m_Header.Seq, m_Header.Status);
    if (checkLength && (m_Header.Length > zvbwire::kMaxReplyLength || m_Header.Length < 2)) {
        m_pEngine->PrintMessage(3, "Error %s: header length %d. Should be within %d ~ %d\n", kName,
                                m_Header.Length, 2, int(zvbwire::kMaxReplyLength));
        return 0;
    }
    // The data must lie inside the reply buffer, or they could not have been received whole.
    const int headerSize = hasMagic ? int(zvbwire::kReplyHeaderSize) : int(zvbwire::kCallbackReplyHeaderSize);
    const int room = int(zvbwire::kReplyBufferSize) - headerSize + 2;
    if (m_Header.Length > room) {
        m_pEngine->PrintMessage(3, "Error %s: header length %d. Should be within %d ~ %d\n", kName,
                                m_Header.Length, 2, room);
        return 0;
    }
    if (m_Header.Status != 0)
        m_pEngine->PrintMessage(3, "Error %s: status %d\n", kName, m_Header.Status);
    return 1;
}

int ControlInterfaceRoot::PrepareOutData(const std::uint8_t* reply, int, void* out, int* outLength, int hasMagic)
{
    if (!out || !outLength || m_Header.Length <= 2)
        return 1;
    const int offset = hasMagic ? int(zvbwire::kReplyHeaderSize) : int(zvbwire::kCallbackReplyHeaderSize);
    int count = std::min<int>(m_Header.Length - 2, std::max(*outLength, 0));
    *outLength = count;
    std::uint8_t data[zvbwire::kReplyBufferSize];
    std::copy(reply + offset, reply + offset + count, data);
    m_pEngine->CopyOutData(data, &count, out);
    m_pEngine->PrintMessage(3, "%s: copy output data in size %d\n", "ControlInterfaceRoot::PrepareOutData", count);
    return 1;
}
