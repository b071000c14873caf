#include "wlan/link/SerialControlInterface.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstring>

SerialControlInterface::SerialControlInterface(ULMAX* engine) : ControlInterfaceRoot(engine)
{
    static const char* const kSection = "Settings_UART";
    struct SKey
    {
        const char* name;
        int SUartSettings::*field;
    };
    static const SKey kKeys[] = {
        {"ComPort", &SUartSettings::ComPort},
        {"BaudRate", &SUartSettings::BaudRate},
        {"Parity", &SUartSettings::Parity},
        {"ReadIntervalTimeout", &SUartSettings::ReadIntervalTimeout},
        {"ReadTotalTimeoutMultiplier", &SUartSettings::ReadTotalTimeoutMultiplier},
        {"ReadTotalTimeoutConstant", &SUartSettings::ReadTotalTimeoutConstant},
        {"WriteTotalTimeoutMultiplier", &SUartSettings::WriteTotalTimeoutMultiplier},
        {"WriteTotalTimeoutConstant", &SUartSettings::WriteTotalTimeoutConstant},
        {"WriteCommTimeout", &SUartSettings::WriteCommTimeout},
        {"WriteCommTimeoutCount", &SUartSettings::WriteCommTimeoutCount},
        {"ReadCommTimeout", &SUartSettings::ReadCommTimeout},
        {"ReadCommTimeoutCount", &SUartSettings::ReadCommTimeoutCount},
        {"WaitReadCommTimeout", &SUartSettings::WaitReadCommTimeout},
        {"WaitReadCommTimeoutCount", &SUartSettings::WaitReadCommTimeoutCount},
        {"WriteCommByteLimit", &SUartSettings::WriteCommByteLimit},
        {"ReadCommByteLimit", &SUartSettings::ReadCommByteLimit},
    };
    for (const SKey& key : kKeys)
        m_Settings.*key.field = m_pEngine->GetIniInt(kSection, key.name, m_Settings.*key.field, "ini");
    Connect();
}

SerialControlInterface::~SerialControlInterface()
{
    SerialControlInterface::Close();
}

int SerialControlInterface::Connect()
{
    static const char* const kName = "SerialControlInterface::Connect";
    if (m_bConnected)
        return 1;
    if (!m_Port.Open(m_Settings.ComPort)) {
        m_pEngine->PrintMessage(3, "Error %s: create UART port failed: error_code 0x%x\n", kName, m_Port.LastError());
        return 0;
    }
    // The terminal has no separate total time-outs: each transfer waits with the per-attempt
    // time-outs of the section (WriteComm, ReadComm, IsReadDataReady).
    if (m_Port.Configure(m_Settings.BaudRate, m_Settings.Parity)) {
        m_bConnected = 1;
        return 1;
    }
    m_pEngine->PrintMessage(3, "Error %s: open serial failed: error_code 0x%x\n", kName, m_Port.LastError());
    m_Port.Close();
    return 0;
}

int SerialControlInterface::Close()
{
    if (m_bConnected && m_Port.IsOpen()) {
        m_Port.Close();
        m_bConnected = 0;
    }
    return 1;
}

int SerialControlInterface::Send(int cmdId, const void* payload, int length, void* out, int* outLength)
{
    static const char* const kName = "SerialControlInterface::Send";
    m_pEngine->PrintMessage(3, "==> %s cmd 0x%0x\n", kName, cmdId);
    m_pEngine->CmdFail = 0;
    if (!AcceptPayload(kName, length))
        return 0;
    CZvbNamedMutexLock lock(m_Mutex);
    m_pEngine->BuildSerialCmdPacket(m_Request, cmdId, payload, length);
    zvbwire::StoreLe16(m_Request + zvbwire::kReqSeq, m_Seq);
    m_Seq = static_cast<std::uint16_t>(m_Seq + 1);

    const int total = length + int(zvbwire::kRequestHeaderSize);
    const int sent = SendData(m_Request, total, m_Settings.WriteCommByteLimit);
    m_pEngine->PrintMessage(3, "%s: send data in total size %d\n", kName, sent);
    if (sent != total) {
        m_pEngine->PrintMessage(3, "Error %s: mismatch sent byte size: expected %d sent %d\n", kName, total, sent);
        m_pEngine->CmdFail = 1;
        return 0;
    }
    std::memset(m_Reply, 0, sizeof m_Reply);
    int received = 0;
    int result;
    const int ok = RecvData(m_Reply, &received);
    m_pEngine->PrintMessage(3, "%s: receive data in total size %d\n", kName, received);
    if (ok) {
        result = PrepareOutData(m_Reply, received, out, outLength, 1);
        if (m_Header.Status != 0)
            result = 0;
    } else {
        m_pEngine->PrintMessage(3, "Error %s: receive data failed\n", kName);
        m_pEngine->CmdFail = 1;
        result = 0;
    }
    m_pEngine->PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

namespace {

// The words of the trace lines of each direction.
struct SUartDirection
{
    const char* chunkName;
    const char* chunkFormat;
    const char* pieceName;
    const char* failed;
    const char* timeout;
    const char* incomplete;
};

const SUartDirection kUartWrite {"SerialControlInterface::SendData", "%s: write COM size: expected %d sent %d\n",
                                 "SerialControlInterface::WriteComm", "Error %s: WriteFile failed: error_code 0x%x\n",
                                 "Error %s: WriteFile timeout > %d ms\n",
                                 "%s: WriteFile not completed: expected %d sent %d\n"};
const SUartDirection kUartRead {"SerialControlInterface::ReadData", "%s: read COM size: expected %d received %d\n",
                                "SerialControlInterface::ReadComm", "Error %s: ReadFile failed: error_code 0x%x\n",
                                "Error %s: ReadFile timeout > %d ms\n",
                                "%s: ReadFile not completed: expected %d sent %d\n"};

}  // namespace

int SerialControlInterface::SendData(const std::uint8_t* data, int length, int chunk)
{
    return Chunks(const_cast<std::uint8_t*>(data), length, chunk, true);
}

int SerialControlInterface::ReadData(std::uint8_t* data, int length, int chunk)
{
    return Chunks(data, length, chunk, false);
}

int SerialControlInterface::Chunks(std::uint8_t* data, int length, int chunk, bool write)
{
    if (!m_bConnected || !m_Port.IsOpen())
        return 0;
    const SUartDirection& d = write ? kUartWrite : kUartRead;
    if (chunk <= 0)
        chunk = length;
    int done = 0;
    while (done < length) {
        const int piece = std::min(chunk, length - done);
        const int n = Pieces(data + done, piece, write);
        if (n == 0) {
            done = 0;
            break;
        }
        done += n;
    }
    m_pEngine->PrintMessage(3, d.chunkFormat, d.chunkName, length, done);
    return done;
}

int SerialControlInterface::Pieces(std::uint8_t* data, int length, bool write)
{
    const SUartDirection& d = write ? kUartWrite : kUartRead;
    const int wait = write ? m_Settings.WriteCommTimeout : m_Settings.ReadCommTimeout;
    int attempts = write ? m_Settings.WriteCommTimeoutCount : m_Settings.ReadCommTimeoutCount;
    int done = 0;
    while (done < length && attempts > 0) {
        const int asked = length - done;
        const int n = write ? m_Port.WriteSome(data + done, std::size_t(asked), wait)
                            : m_Port.ReadSome(data + done, std::size_t(asked), wait);
        if (n < 0) {
            m_pEngine->PrintMessage(3, d.failed, d.pieceName, m_Port.LastError());
            break;
        }
        if (n == 0)
            m_pEngine->PrintMessage(3, d.timeout, d.pieceName, wait);
        done += n;
        if (n < asked) {
            m_pEngine->PrintMessage(3, d.incomplete, d.pieceName, asked, n);
            --attempts;
        }
    }
    return done == length ? done : 0;
}

int SerialControlInterface::IsReadDataReady()
{
    static const char* const kName = "SerialControlInterface::IsReadDataReady";
    if (!m_bConnected || !m_Port.IsOpen()) {
        m_pEngine->PrintMessage(3, "Error %s: device is not connected\n", kName);
        return 0;
    }
    int count = m_Port.Waiting();
    int polls = m_Settings.WaitReadCommTimeoutCount;
    while (count == 0 && polls-- > 0) {
        m_pEngine->PrintMessage(3, "%s: Wait for read data ready...\n", kName);
        m_Port.WaitReadable(m_Settings.WaitReadCommTimeout);
        count = m_Port.Waiting();
    }
    // A single byte is not yet a reply.
    return count >= 2 ? 1 : 0;
}

int SerialControlInterface::RecvData(std::uint8_t* buffer, int* total)
{
    static const char* const kName = "SerialControlInterface::RecvData";
    *total = 0;
    if (!IsReadDataReady()) {
        m_pEngine->PrintMessage(3, "Error %s: waiting read data timeout\n", kName);
        return 0;
    }
    const int header = int(zvbwire::kReplyHeaderSize);
    int n = ReadData(buffer, header, m_Settings.ReadCommByteLimit);
    if (n == 0) {
        m_pEngine->PrintMessage(3, "Error %s: read header data failed: error_code 0x%x\n", kName, m_Port.LastError());
        return 0;
    }
    *total += n;
    m_pEngine->PrintMessage(3, "%s: read data size: expected %d received %d\n", kName, header, n);
    // Refuses a Length whose data would not fit the reply buffer before anything is read.
    if (!ValidateResponse(buffer, 0, 1)) {
        m_pEngine->PrintMessage(3, "Error %s: validate header data failed\n", kName);
        return 0;
    }
    const int content = int(m_Header.Length) - 2;
    if (content > 0) {
        n = ReadData(buffer + header, content, m_Settings.ReadCommByteLimit);
        if (n == 0) {
            m_pEngine->PrintMessage(3, "Error %s: read content data failed\n", kName);
            return 0;
        }
        *total += n;
        m_pEngine->PrintMessage(3, "%s: read content data size: expected %d received %d\n", kName, content, n);
    }
    return 1;
}
