#include "wlan/link/EtherQAFunction.h"

#include "wlan/link/ControlInterfaceRoot.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

namespace {

constexpr int kQaHeader = EtherQAFunction::kEtherHeader;           // QA header in a frame
constexpr int kQaPayload = EtherQAFunction::kEtherHeader + 12;     // request payload in a frame
constexpr int kQaReplyData = EtherQAFunction::kEtherHeader + 14;   // reply data in a frame

std::uint16_t FrameLength(const std::uint8_t* frame)
{
    return zvbwire::LoadBe16(frame + kQaHeader + zvbwire::kReqLength);
}

// What SendUICmdOut accepts of a command: the exact payload length (-1: not checked), the raw
// byte tail behind the words, and the field names it traces.
enum class ETailKind { None, LengthMinus4, Fixed6, TxContent };

struct SUiCommandRow
{
    std::uint16_t cmdId;
    const char* name;
    int expected;
    ETailKind tail;
    const char* fields;
};

const SUiCommandRow kUiCommandRows[] = {
    {0x1524, "APSOCCMD_HIF_LOOPBACK_START", 44, ETailKind::None,
     "StartLen StopLen RepeatTimes IsDefaultPattern BulkOutNumber BulkInNumber TxAggNumber RxAggPktLmt RxAggLmt RxAggTO RxAggEnable"},
    {0x1525, "APSOCCMD_HIF_LOOPBACK_STOP", 0, ETailKind::None, ""},
    {0x1526, "APSOCCMD_HIF_LOOPBACK_GETSTATUS", 0, ETailKind::None, ""},
    {0x1527, "APSOCCMD_HIF_LOOPBACK_SET_TXRXDATA_TX", -1, ETailKind::LengthMinus4, "TxDataLen"},
    {0x1528, "APSOCCMD_HIF_LOOPBACK_SET_TXRXDATA_RX", -1, ETailKind::LengthMinus4, "TxDataLen"},
    {0x1529, "APSOCCMD_HIF_LOOPBACK_GET_TXRXDATA", 0, ETailKind::None, ""},
    {0x152A, "APSOCCMD_HIF_UDMA_ACTION", 4, ETailKind::None, "UdmaAction"},
    {0x152B, "APSOCCMD_HIF_WIFI_POWER_OFF", 4, ETailKind::None, "PowerOff"},
    {0x152C, nullptr, 4, ETailKind::None, "BandMode"},
    {0x152D, nullptr, 0, ETailKind::None, ""},
    {0x1540, "INVALID", 4, ETailKind::None, "value"},
    {0x1541, "PFMUIDX", 4, ETailKind::None, "value"},
    {0x1542, "BFTYPE", 4, ETailKind::None, "value"},
    {0x1543, "BW", 4, ETailKind::None, "value"},
    {0x1544, "SUMU", 4, ETailKind::None, "value"},
    {0x1545, nullptr, 32, ETailKind::None, "ColIdx0 RowIdx0 ColIdx1 RowIdx1 ColIdx2 RowIdx2 ColIdx3 RowIdx3"},
    {0x1546, nullptr, 24, ETailKind::None, "Nrow Ncol Ngroup LM CodeBook HtcExist"},
    {0x1547, nullptr, 16, ETailKind::None, "NSR_STS0 NSR_STS1 NSR_STS2 NSR_STS3"},
    {0x1548, nullptr, 16, ETailKind::None, "SMTANT0 SMTANT1 SMTANT2 SMTANT3"},
    {0x1549, "SEIDX", 4, ETailKind::None, "value"},
    {0x154A, "RMSDTHRD", 4, ETailKind::None, "value"},
    {0x154B, nullptr, 24, ETailKind::None, "mcsLss0 mcsSss0 mcsLss1 mcsSss1 mcsLss2 reserved"},
    {0x154C, "TIMEOUT", 4, ETailKind::None, "value"},
    {0x154D, "DESIREDBW", 4, ETailKind::None, "value"},
    {0x154E, "DESIREDNC", 4, ETailKind::None, "value"},
    {0x154F, "DESIREDNR", 4, ETailKind::None, "value"},
    {0x1550, "WRITE", 4, ETailKind::None, "value"},
    {0x1551, nullptr, 4, ETailKind::None, "ProfileIdx"},
    {0x1552, nullptr, 14, ETailKind::Fixed6, "WlanIdx BssIdx"},
    {0x1553, nullptr, 84, ETailKind::None,
     "WlanIdx BssIdx SuMu eTxBfCap NdpaRate NdpRate ReptPollRate TxMode Nc Nr CBW TotMemRequire MemRequire20M "
     "MemRow0 MemCol0 MemRow1 MemCol1 MemRow2 MemCol2 MemRow3 MemCol3"},
    {0x1554, nullptr, 8, ETailKind::None, "ProfileIdx SubCarrIdx"},
    {0x1555, nullptr, 76, ETailKind::None,
     "ProfileIdx SubCarrIdx Phi11 Psi21 Phi21 Psi31 Phi31 Psi41 Phi22 Psi32 Phi32 Psi42 Phi33 Psi43 SNR00 SNR01 SNR02 SNR03 Reserved"},
    {0x1558, nullptr, 8, ETailKind::None, "BW ProfileIdx"},
    {0x1560, nullptr, 4, ETailKind::None, "GroupTableIdx"},
    {0x1561, nullptr, 4, ETailKind::None, "GroupTableIdx"},
    {0x1562, nullptr, 4, ETailKind::None, "GroupTableIdx"},
    {0x1563, nullptr, 4, ETailKind::None, "GroupTableIdx"},
    {0x1564, nullptr, 4, ETailKind::None, "GroupId"},
    {0x1565, "ZERONSS", 4, ETailKind::None, "value"},
    {0x1566, "SPEEDUPLQ", 4, ETailKind::None, "value"},
    {0x1567, "APSOCCMD_Korv_MU_SET_MUTABLE", -2, ETailKind::None, "MuSu"},
    {0x1568, "APSOCCMD_Korv_MU_SET_GROUP", 100, ETailKind::None,
     "GroupID GroupIdx User0LDPC User1LDPC User2LDPC User3LDPC User0Nss User1Nss User2Nss User3Nss gID "
     "User0UP User1UP User2UP User3UP User0PfmuID User1PfmuID User2PfmuID User3PfmuID"},
    {0x1569, "APSOCCMD_Korv_MU_SET_QD", 0, ETailKind::None, ""},
    {0x156A, "APSOCCMD_Korv_MU_SET_ENABLE", 4, ETailKind::None, "Enable"},
    {0x156B, "APSOCCMD_Korv_MU_SET_GID_UP", 8, ETailKind::None, "GID UP"},
};

struct SExtRow
{
    std::uint32_t ext;
    const char* name;
    int expected;
    ETailKind tail;
};

const SExtRow kExtRows[] = {
    {1, "APSOCCMD_EXT_DBDCSETCHANNEL", 32, ETailKind::None},
    {2, "APSOCCMD_EXT_DBDCSETTXCONTENT", -1, ETailKind::TxContent},
    {3, "APSOCCMD_EXT_DBDCSTARTTX", 60, ETailKind::None},
    {4, "APSOCCMD_EXT_DBDCSTARTRX", 18, ETailKind::Fixed6},
    {5, "APSOCCMD_EXT_DBDCSTOPTX", 12, ETailKind::None},
    {6, "APSOCCMD_EXT_DBDCSTOPRX", 12, ETailKind::None},
};

std::uint32_t HostWord(const void* words, int index)
{
    std::uint32_t w;
    std::memcpy(&w, static_cast<const std::uint8_t*>(words) + 4 * index, 4);
    return w;
}

}  // namespace

EtherQAFunction::EtherQAFunction(ULMAX* engine) : m_pEngine(engine), m_hMutex("HW_CR") {}

void EtherQAFunction::InitEnv()
{
    m_pEngine->PrintMessage(3, "==> EtherQAFunction::InitEnv()\n\n");
    m_FcsErrTotal = 0;
    m_RxTotal = 0;
    m_pEngine->PrintMessage(3, "<== EtherQAFunction::InitEnv()\n");
}

void EtherQAFunction::SetATEMode(int mode)
{
    m_pEngine->PrintMessage(3, "==> %s bATEMode = %d\n", "EtherQAFunction::SetATEMode", mode);
    bATEMode = mode;
    m_pEngine->PrintMessage(3, "<== %s\n", "EtherQAFunction::SetATEMode");
}

void EtherQAFunction::SetDeviceHandle(std::intptr_t handle)
{
    m_pEngine->PrintMessage(3, "==> %s,DeviceHandle = 0x%x\n\n", "EtherQAFunction::SetDeviceHandle",
                            unsigned(handle));
    DeviceHandle = handle;
    m_pEngine->PrintMessage(3, "<== %s\n\n", "EtherQAFunction::SetDeviceHandle");
}

bool EtherQAFunction::OnDriverPath() const
{
    return DeviceHandle != 0 || m_pEngine->Device().m_nNDIS != 0;
}

void EtherQAFunction::SetCmdDestMacAddr(const unsigned char* mac)
{
    std::memcpy(m_pEngine->m_CmdDestMac, mac, 6);
}

int EtherQAFunction::GetRespStatus()
{
    // The status word of the transport's last reply.
    if (const ControlInterfaceRoot* transport = m_pEngine->ControlInterface())
        m_RespStatus = transport->ReplyHeader().Status;
    std::uint8_t be[2];
    zvbwire::StoreBe16(be, m_RespStatus);
    return m_pEngine->GetStatusWord(be);
}

bool EtherQAFunction::ConvertToDriverPacket()
{
    std::uint8_t* h = RaSendPacket + kQaHeader;
    const std::uint16_t length = zvbwire::LoadBe16(h + zvbwire::kReqLength);
    if (length > kStageSize)
        return false;
    const std::uint16_t cmdId = zvbwire::LoadBe16(h + zvbwire::kReqCmdId);
    auto toHost16 = [](std::uint8_t* p) {
        const std::uint16_t v = zvbwire::LoadBe16(p);
        std::memcpy(p, &v, 2);
    };
    auto toHost32 = [](std::uint8_t* p) {
        const std::uint32_t v = zvbwire::LoadBe32(p);
        std::memcpy(p, &v, 4);
    };
    toHost32(h + zvbwire::kReqMagic);
    toHost16(h + zvbwire::kReqCmdType);
    toHost16(h + zvbwire::kReqCmdId);
    toHost16(h + zvbwire::kReqLength);
    toHost16(h + zvbwire::kReqSeq);
    std::uint8_t* p = h + 12;
    // A chip that takes firmware commands gets the extended command and the RX statistics as
    // they are, in network order.
    const bool asSent = (cmdId == 0x1600 || cmdId == 0x1506) && m_pEngine->Device().UseFWCmd == 1;
    if (asSent) {
    } else if (cmdId >= 0x1305 && cmdId <= 0x1308) {
        for (int i = 0; i < length; i += 2)
            toHost16(p + i);
    } else {
        // The frame is larger than the driver packet, so a last short word may widen in place.
        for (int i = 0; i < length; i += 4) {
            if (length - i > 2) {
                toHost32(p + i);
            } else {
                const std::uint32_t v = zvbwire::LoadBe16(p + i);
                std::memcpy(p + i, &v, 4);
            }
        }
    }
    return true;
}

int EtherQAFunction::SendCMDBufferToDriver()
{
    static const char* const kName = "EtherQAFunction::SendCMDBufferToDriver";
    const std::uint16_t cmdId = zvbwire::LoadBe16(RaSendPacket + kQaHeader + zvbwire::kReqCmdId);
    if (!ConvertToDriverPacket()) {
        m_pEngine->PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n", kName,
                                FrameLength(RaSendPacket), 0, kStageSize);
        return 0;
    }
    m_pEngine->PrintMessage(3, "EtherQA::%s RaSendPacket.CmdID %x\n", kName, cmdId);
    return SendUnifiedSWFWCMDPacket();
}

int EtherQAFunction::SendUnifiedSWFWCMDPacket()
{
    static const char* const kName = "EtherQAFunction::SendUnifiedSWFWCMDPacket";
    DeviceSystem& device = m_pEngine->Device();
    m_pEngine->PrintMessage(3, "%s m_nNDIS %d m_iUseDriverReturn %d\n", kName, device.m_nNDIS,
                            device.m_iUseDriverReturn);
    std::memset(RaRecvPacket, 0, sizeof RaRecvPacket);
    // The packet in host order: its Length field is the payload length.
    std::uint16_t length;
    std::memcpy(&length, RaSendPacket + kQaHeader + zvbwire::kReqLength, 2);
    unsigned received = 0;
    // A reply fills the reply frame from Magic on, at most to its end.
    const bool ok = device.SendQaPacket(RaSendPacket + kQaHeader, unsigned(length) + 12, RaRecvPacket + kQaHeader,
                                        6142u, &received);
    int result;
    if (ok) {
        result = device.m_iUseDriverReturn ? m_pEngine->GetReason(RaRecvPacket + kQaHeader + zvbwire::kRepStatus) : 1;
    } else {
        if (!bATEMode)
            m_pEngine->AskContinue("HwMemoryReadDword : DeviceIoControl read failed!.\nDo you want to continue?\n");
        result = 0;
    }
    m_pEngine->PrintMessage(3, "%s result %d Status %d\n", kName, result, RaRecvPacket[kQaHeader + zvbwire::kRepStatus]);
    return result;
}

int EtherQAFunction::SendPacket()
{
    m_pEngine->PrintMessage(3, "==> %s\n\n", "EtherQAFunction::SendPacket");
    return 0;
}

int EtherQAFunction::EtherSend(std::uint16_t cmdId, std::uint16_t length, const void* payload)
{
    if (!m_pEngine->g_bIsDLLOpenSuccess)
        m_pEngine->PrintMessage(3, "%s g_bIsDLLOpenSuccess %d, return FALSE \n", "ULMAX::EtherSend",
                                m_pEngine->g_bIsDLLOpenSuccess);
    // The frame is formed as a transmitter would form it; nothing leaves.
    m_pEngine->BuildQAPacket(cmdId, length, payload);
    return 0;
}

int EtherQAFunction::EtherRecv(int)
{
    std::memset(RaRecvPacket, 0, sizeof RaRecvPacket);
    if (!m_pEngine->g_bIsDLLOpenSuccess)
        m_pEngine->PrintMessage(3, "EtherRecv g_bIsDLLOpenSuccess FALSE\n");
    return -1;
}

int EtherQAFunction::SendAPSOCCmdToDevice(int cmdId, const void* payload, int length)
{
    static const char* const kName = "EtherQAFunction::SendAPSOCCmdToDevice";
    m_pEngine->PrintMessage(3, "==> EtherQA::%s\n", kName);
    if (length < 0 || length > kStageSize) {
        m_pEngine->PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n", kName, length, 0,
                                kStageSize);
        return 0;
    }
    if (!OnDriverPath())
        m_hMutex.Lock();
    if (payload && length > 0)
        std::memcpy(m_WordStage, payload, std::size_t(length));
    m_pEngine->BuildQAPacket(static_cast<std::uint16_t>(cmdId), static_cast<std::uint16_t>(length),
                             length > 0 ? m_WordStage : nullptr);
    if (OnDriverPath())
        return SendCMDBufferToDriver();
    SendPacket();
    const int received = EtherRecv(m_iRecvRetry);
    m_pEngine->PrintMessage(3, "<== EtherQA::%s err %d\n", kName, received);
    if (cmdId == 0x1580 && received == -1)
        m_pEngine->CmdFail = 1;
    const int result = m_pEngine->CheckReply(received, RaRecvPacket + kQaHeader + zvbwire::kRepStatus);
    m_hMutex.Unlock();
    return result;
}

int EtherQAFunction::CopyReply(int cmdId, void* out, int* outLength, bool raw)
{
    const int length = FrameLength(RaRecvPacket);
    int count = std::min(*outLength, length - 2);
    if (count < 0)
        count = 0;
    *outLength = count;
    if (raw) {
        std::memcpy(out, RaRecvPacket + kQaReplyData, std::size_t(count));
    } else {
        std::uint8_t data[kFrameSize];
        std::memcpy(data, RaRecvPacket + kQaReplyData, std::size_t(count));
        m_pEngine->CopyOutData(data, &count, out);
    }
    (void)cmdId;
    return count;
}

int EtherQAFunction::SendAPSOCCmdToLib(int cmdId, const void* payload, int length, void* out, int* outLength)
{
    static const char* const kName = "EtherQAFunction::SendAPSOCCmdToLib";
    // Held across the exchange and the reply read: other threads (the robust calibration
    // worker among them) use the same buffers.
    CZvbNamedMutexLock lock(m_hMutex);
    m_pEngine->CmdFail = 0;
    const int result = SendAPSOCCmdToDevice(cmdId, payload, length);
    if (result == 0)
        return 0;
    const int replyLength = FrameLength(RaRecvPacket);
    if (replyLength > zvbwire::kMaxReplyLength || replyLength < 2) {
        m_pEngine->PrintMessage(
            3, "EtherQA::%s error RaRecvPacket.Length %d may too big, or length is less than 2 no receive data\n",
            kName, replyLength);
        if (cmdId == 0x1580)
            m_pEngine->CmdFail = 1;
        return result;
    }
    if (out && outLength && *outLength != 0) {
        const bool raw = cmdId == 0x1500 || cmdId == 0x1529 || cmdId == 0x155B || cmdId == 0x1560 ||
                         cmdId == 0x1563 || cmdId == 0x1569;
        CopyReply(cmdId, out, outLength, raw);
    }
    return result;
}

int EtherQAFunction::StageWords(std::uint8_t offset, const void* words, int* count)
{
    const int n = *count / 4;
    for (int i = 0; i < n; ++i)
        zvbwire::StoreBe32(m_WordStage + offset + 4 * i, HostWord(words, i));
    m_Seq = 0xFFFF;
    return 1;
}

int EtherQAFunction::SendCmdAll4Byte(int cmdId, const void* words, int* length, int rawTail)
{
    static const char* const kName = "EtherQAFunction::SendCmdAll4Byte";
    m_pEngine->PrintMessage(3, "==> EtherQA::%s\n", kName);
    const int n = *length;
    if (n < 0 || n > kStageSize || rawTail < 0 || rawTail > n || (n > 0 && !words)) {
        m_pEngine->PrintMessage(3, "Error %s: payload length %d, raw tail %d. Should be within %d ~ %d\n", kName, n,
                                rawTail, 0, kStageSize);
        return 0;
    }
    CZvbNamedMutexLock lock(m_hMutex);
    int wordBytes = n - rawTail;
    StageWords(0, words, &wordBytes);
    if (rawTail > 0)
        std::memcpy(m_WordStage + (n - rawTail), static_cast<const std::uint8_t*>(words) + (n - rawTail),
                    std::size_t(rawTail));
    m_pEngine->BuildQAPacket(static_cast<std::uint16_t>(cmdId), static_cast<std::uint16_t>(n), m_WordStage);
    if (OnDriverPath())
        return SendCMDBufferToDriver();
    SendPacket();
    const int received = EtherRecv(m_iRecvRetry);
    m_pEngine->PrintMessage(3, "<== EtherQA::%s\n", kName);
    return m_pEngine->CheckReply(received, RaRecvPacket + kQaHeader + zvbwire::kRepStatus);
}

int EtherQAFunction::SendUICmdOut(int cmdId, const void* payload, int length, void* reply, int* replyCapacity)
{
    static const char* const kName = "EtherQAFunction::SendUICmdOut";
    m_pEngine->PrintMessage(3, "EtherQA::%s flag %d, len %d\n", kName, cmdId, length);
    int expected = 0;
    int tail = 0;
    bool dontCheck = false;
    ETailKind tailKind = ETailKind::None;
    const char* fields = "";
    bool found = false;
    if (length < 0 || (length > 0 && !payload)) {
        m_pEngine->PrintMessage(3, "EtherQA::%s !!!! error default return FALSE\n", kName);
        return 0;
    }
    if (cmdId == 0x1600) {
        // The extension identifier selects the row; a payload too short to hold it has none.
        const std::uint32_t ext = length >= 4 ? HostWord(payload, 0) : 0;
        found = true;
        for (const SExtRow& row : kExtRows) {
            if (row.ext == ext) {
                m_pEngine->PrintMessage(3, "EtherQA::%s %s\n", kName, row.name);
                expected = row.expected;
                tailKind = row.tail;
            }
        }
    } else {
        for (const SUiCommandRow& row : kUiCommandRows) {
            if (row.cmdId != cmdId)
                continue;
            found = true;
            if (row.name)
                m_pEngine->PrintMessage(3, "EtherQA::%s %s\n", kName, row.name);
            expected = row.expected;
            tailKind = row.tail;
            fields = row.fields;
            if (expected == -2)  // the MU table: its size follows the MU/SU flag
                expected = length >= 4 && HostWord(payload, 0) != 0 ? 240 : 640;
        }
    }
    if (!found) {
        m_pEngine->PrintMessage(3, "EtherQA::%s !!!! error default return FALSE\n", kName);
        return 0;
    }
    dontCheck = expected < 0;
    // The raw tail of the unchecked rows comes from the payload itself; a payload shorter than
    // the tail and the words before it cannot be staged and is refused like a wrong length.
    int minimum = 0;
    switch (tailKind) {
    case ETailKind::None:
        break;
    case ETailKind::Fixed6:
        tail = 6;
        break;
    case ETailKind::LengthMinus4:
        tail = length - 4;
        minimum = 4;
        break;
    case ETailKind::TxContent:
        minimum = 36;
        if (length >= 36) {
            const std::uint32_t frameBytes = HostWord(payload, 8);
            tail = frameBytes > std::uint32_t(kStageSize) ? kStageSize + 1 : int(frameBytes) + 18;
            minimum = 36 + tail;
        }
        break;
    }
    m_pEngine->PrintMessage(3, "EtherQA::%s len %d , CheckLen %d, bDontCheckLen %d\n", kName, length, expected,
                            dontCheck ? 1 : 0);
    if ((!dontCheck && length != expected) || length < minimum || tail < 0) {
        m_pEngine->PrintMessage(3, "EtherQA::%s error len %d is not correct, should be %d\n", kName, length,
                                dontCheck ? minimum : expected);
        return 0;
    }
    // Trace the named words.
    {
        int index = 0;
        const char* p = fields;
        while (*p && 4 * (index + 1) <= length - tail) {
            const char* end = std::strchr(p, ' ');
            const int nameLength = end ? int(end - p) : int(std::strlen(p));
            m_pEngine->PrintMessage(3, "EtherQA::%s %.*s = %d\n", kName, nameLength, p, int(HostWord(payload, index)));
            ++index;
            p += nameLength;
            while (*p == ' ')
                ++p;
        }
    }
    int n = length;
    const int result = SendCmdAll4Byte(cmdId, payload, &n, tail);
    if (reply && replyCapacity && *replyCapacity >= 4) {
        const int replyLength = FrameLength(RaRecvPacket);
        if (replyLength > zvbwire::kMaxReplyLength || replyLength < 2) {
            m_pEngine->PrintMessage(
                3, "EtherQA::%s error RaRecvPacket.Length %d may too big, or length is less than 2 no receive data\n",
                kName, replyLength);
        } else {
            CopyReply(cmdId, reply, replyCapacity, cmdId == 0x1529);
        }
    }
    return result;
}

int EtherQAFunction::QA_KorvTxBfProfileTagWrite(int tagIndex, const void* payload, int* length)
{
    static const char* const kName = "EtherQAFunction::QA_KorvTxBfProfileTagWrite";
    m_pEngine->PrintMessage(3, "==>%s\n", kName);
    int result = 0;
    if (tagIndex >= 0 && tagIndex <= 0x10)
        result = SendUICmdOut(0x1540 + tagIndex, payload, *length, nullptr, nullptr);
    m_pEngine->PrintMessage(3, "<==%s\n", kName);
    return result;
}

int EtherQAFunction::QA_KorvTxBfProfileTagRead(const void* profileIndex, int* length, void* reply, int* replyLength)
{
    static const char* const kName = "EtherQAFunction::QA_KorvTxBfProfileTagRead";
    m_pEngine->PrintMessage(3, "==> EtherQA::%s\n", kName);
    if (*length != 4) {
        m_pEngine->PrintMessage(3, "EtherQA::%s error len %d is not correct, should be 4\n", kName, *length);
        return 0;
    }
    m_pEngine->PrintMessage(3, "EtherQA::%s len %d , Profile idx %d\n", kName, *length, int(HostWord(profileIndex, 0)));
    int n = 4;
    const int result = SendCmdAll4Byte(0x1550, profileIndex, &n, 0);
    const int replyBytes = FrameLength(RaRecvPacket);
    if (replyBytes >= 2 && replyBytes <= zvbwire::kMaxReplyLength && reply && replyLength)
        CopyReply(0x1550, reply, replyLength, false);
    else
        m_pEngine->PrintMessage(3, "EtherQA::%s error RaRecvPacket.Length %d may too big\n", kName, replyBytes);
    m_pEngine->PrintMessage(3, "<== EtherQA::%s ret %d\n", kName, result);
    return result;
}

void EtherQAFunction::GetContendBuffer(void* out, int* capacity)
{
    static const char* const kName = "EtherQAFunction::GetContendBuffer";
    m_pEngine->PrintMessage(3, "==> %s\n\n", kName);
    const int size = 26 + FrameLength(RaSendPacket);
    if (*capacity < size) {
        m_pEngine->PrintMessage(3, "%s iLen = %d error\n\n", kName, *capacity);
        return;
    }
    std::uint8_t copy[kFrameSize];
    std::memcpy(copy, RaSendPacket, std::size_t(size));
    auto toHost16 = [](std::uint8_t* p) {
        const std::uint16_t v = zvbwire::LoadBe16(p);
        std::memcpy(p, &v, 2);
    };
    toHost16(copy + 12);
    const std::uint32_t magic = zvbwire::LoadBe32(copy + kQaHeader);
    std::memcpy(copy + kQaHeader, &magic, 4);
    for (std::size_t offset : {zvbwire::kReqCmdType, zvbwire::kReqCmdId, zvbwire::kReqLength, zvbwire::kReqSeq})
        toHost16(copy + kQaHeader + offset);
    *capacity = size;
    std::memcpy(out, copy, std::size_t(size));
    m_pEngine->PrintMessage(3, "<== %s\n\n", kName);
}

int EtherQAFunction::QA_OpenAdapter()
{
    m_pEngine->PrintMessage(3, "==> EtherQA::QA_OpenAdapter\n");
    CZvbNamedMutexLock lock(m_hMutex);
    m_pEngine->PrintMessage(3, "==> EtherQA::QA_OpenAdapter WaitForSingleObject finish\n");
    m_Seq = 0xFFFF;
    EtherSend(0x1000, 0, nullptr);
    m_pEngine->PrintMessage(3, "==> EtherQA::QA_OpenAdapter EtherSend finish\n");
    const int received = EtherRecv(m_iRecvRetry);
    m_pEngine->PrintMessage(3, "==> EtherQA::QA_OpenAdapter EtherRecv finish\n");
    m_pEngine->PrintMessage(3, "%s EtherRecv err %d\n", "EtherQAFunction::QA_OpenAdapter", received);
    m_pEngine->PrintMessage(3, "<== EtherQA::QA_OpenAdapter\n\n");
    return m_pEngine->CheckReply(received, RaRecvPacket + kQaHeader + zvbwire::kRepStatus);
}

int EtherQAFunction::QA_CloseAdapter()
{
    m_pEngine->PrintMessage(3, "==> EtherQA::QA_CloseAdapter\n");
    CZvbNamedMutexLock lock(m_hMutex);
    m_Seq = 0xFFFF;
    EtherSend(0x1001, 0, nullptr);
    const int received = EtherRecv(m_iRecvRetry);
    m_pEngine->PrintMessage(3, "<== EtherQA::QA_CloseAdapter\n\n");
    return m_pEngine->CheckReply(received, RaRecvPacket + kQaHeader + zvbwire::kRepStatus);
}

int EtherQAFunction::GetTestFileValue(const char* name, std::string& out) const
{
    if (!name)
        return 0;
    for (int i = 0; i < kTestFileColumns; ++i)
        if (!m_testFileNames[i].empty() && ::strcasecmp(m_testFileNames[i].c_str(), name) == 0) {
            out = m_testFileValues[i];
            break;
        }
    return 0;
}
