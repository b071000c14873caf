#include "wlan/link/QuilControlInterface.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbWire.h"

#include <cstring>

QuilControlInterface::QuilControlInterface(ULMAX* engine, ZVBCallBack callback, int userValue)
    : ControlInterfaceRoot(engine)
{
    static const char* const kName = "QuilControlInterface::QuilControlInterface";
    if (callback) {
        m_quilCb = callback;
        m_UserValue = userValue;
        m_pEngine->PrintMessage(3, "%s QuilControlInterface is registered successfully\n", kName);
    } else {
        m_pEngine->PrintMessage(3, "Error %s: cb pointer is NULL\n", kName);
    }
    m_bConnected = 1;
}

QuilControlInterface::~QuilControlInterface()
{
    QuilControlInterface::Close();
}

int QuilControlInterface::Close()
{
    m_quilCb = nullptr;
    m_bConnected = 0;
    return 1;
}

int QuilControlInterface::Send(int cmdId, const void* payload, int length, void* out, int* outLength)
{
    static const char* const kName = "QuilControlInterface::Send";
    m_pEngine->PrintMessage(3, "==> %s cmd 0x%0x\n", kName, cmdId);
    m_pEngine->CmdFail = 0;
    if (!m_quilCb) {
        m_pEngine->PrintMessage(3, "Error %s: m_quilCb is not registered\n", kName);
        m_pEngine->CmdFail = 1;
        return 0;
    }
    if (!AcceptPayload(kName, length))
        return 0;
    CZvbNamedMutexLock lock(m_Mutex);
    std::memset(m_Reply, 0, sizeof m_Reply);
    const int written = m_quilCb(cmdId, payload, length, m_Reply, m_UserValue);
    m_pEngine->PrintMessage(3, "%s: receive QUIL cb data in size %d\n", kName, written);
    int result;
    if (!ValidateResponse(m_Reply, out != nullptr, 0)) {
        m_pEngine->CmdFail = 1;
        result = 0;
    } else {
        result = PrepareOutData(m_Reply, written, out, outLength, 0);
    }
    if (m_Header.Status != 0)
        result = 0;
    m_pEngine->PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int QuilControlInterface::StandbyCallback(int cmdId, const void*, int, unsigned char* reply, int)
{
    zvbwire::StoreBe16(reply + 0, 0x8005);
    zvbwire::StoreBe16(reply + 2, static_cast<std::uint16_t>(cmdId));
    zvbwire::StoreBe16(reply + 4, 2);
    zvbwire::StoreBe16(reply + 6, 0xFFFF);
    zvbwire::StoreBe16(reply + 8, 0);
    return int(zvbwire::kCallbackReplyHeaderSize);
}
