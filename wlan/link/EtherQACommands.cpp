// The QA commands of the command object: test control, registers, EEPROM and eFuse,
// statistics, calibration, MPS and FFT, and the Tarn family. Each stages its payload
// (big-endian unless the command says otherwise) and runs the standard exchange.
#include "wlan/link/EtherQAFunction.h"

#include "QuilByteOrder.h"
#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr int kQaStatus = EtherQAFunction::kEtherHeader + 12;  // Status in a reply frame
constexpr int kQaData = EtherQAFunction::kEtherHeader + 14;    // reply data in a frame

void PutHost32(std::uint8_t* p, std::uint32_t v)
{
    std::memcpy(p, &v, 4);
}

}  // namespace

int EtherQAFunction::Exchange(const char* name, EQaPath path, std::uint16_t cmdId, int length, bool eeprom)
{
    m_pEngine->PrintMessage(3, "==> EtherQA::EtherQAFunction::%s\n", name);
    const bool driver = path != EQaPath::RawOnly && OnDriverPath();
    m_LastPathDriver = driver ? 1 : 0;
    if (!driver)
        m_hMutex.Lock();
    m_Seq = eeprom ? static_cast<std::uint16_t>(m_Seq + 1) : std::uint16_t(0xFFFF);
    if (path == EQaPath::Framed)
        std::memset(RaSendPacket, 0, sizeof RaSendPacket);
    if (driver) {
        m_pEngine->BuildQAPacket(cmdId, static_cast<std::uint16_t>(length), m_Payload);
        return SendCMDBufferToDriver();
    }
    if (path == EQaPath::Framed) {
        m_pEngine->BuildQAPacket(cmdId, static_cast<std::uint16_t>(length), m_Payload);
        SendPacket();
    } else {
        EtherSend(cmdId, static_cast<std::uint16_t>(length), m_Payload);
    }
    const int received = EtherRecv(m_iRecvRetry);
    m_hMutex.Unlock();
    m_pEngine->PrintMessage(3, "<== EtherQA::EtherQAFunction::%s\n", name);
    return m_pEngine->CheckReply(received, RaRecvPacket + kQaStatus);
}

int EtherQAFunction::UiExchange(const char* name, std::uint16_t cmdId, int length)
{
    m_pEngine->PrintMessage(3, "==> EtherQA::EtherQAFunction::%s\n", name);
    CZvbNamedMutexLock lock(m_hMutex);
    std::memset(RaSendPacket, 0, sizeof RaSendPacket);
    m_Seq = 0xFFFF;
    m_pEngine->BuildQAUIPacket(cmdId, static_cast<std::uint16_t>(length), m_Payload);
    SendPacket();
    // The UI receiver answers 0 before the library is opened and -1 after, leaving the reply
    // buffer as it was.
    const int received = m_pEngine->g_bIsDLLOpenSuccess ? -1 : 0;
    m_pEngine->PrintMessage(3, "<== EtherQA::EtherQAFunction::%s\n", name);
    return m_pEngine->CheckReply(received, RaRecvPacket + kQaStatus);
}

std::uint32_t EtherQAFunction::ReplyWord(int index, bool converted) const
{
    const std::uint8_t* p = RaRecvPacket + kQaData + 4 * index;
    if (converted)
        return zvbwire::LoadBe32(p);
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return v;
}

// ---- test control ---------------------------------------------------------------------------

int EtherQAFunction::QA_StartTx(unsigned packetCount, unsigned packetSize)
{
    quilbytes::StoreBe32(m_Payload, packetCount);
    zvbwire::StoreBe16(m_Payload + 4, static_cast<std::uint16_t>(packetSize));
    return Exchange("QA_StartTx", EQaPath::Direct, 0x1002, 6);
}

int EtherQAFunction::QA_StartTxExt(const void* txRecord72)
{
    // The whole record is staged; the device takes its first 6 bytes.
    std::memcpy(m_Payload, txRecord72, 72);
    return Exchange("QA_StartTxExt", EQaPath::Direct, 0x1003, 6);
}

int EtherQAFunction::QA_StartContiTx() { return Exchange("QA_StartContiTx", EQaPath::RawOnly, 0x1004, 0); }
int EtherQAFunction::QA_StartTxCarrier() { return Exchange("QA_StartTxCarrier", EQaPath::Direct, 0x1005, 0); }
int EtherQAFunction::QA_StartRx() { return Exchange("QA_StartRx", EQaPath::Direct, 0x1006, 0); }
int EtherQAFunction::QA_StopTx() { return Exchange("QA_StopTx", EQaPath::Direct, 0x1007, 0); }
int EtherQAFunction::QA_StopContiTx() { return Exchange("QA_StopContiTx", EQaPath::Direct, 0x1008, 0); }
int EtherQAFunction::QA_StopTxCarrier() { return Exchange("QA_StopTxCarrier", EQaPath::Direct, 0x1009, 0); }
int EtherQAFunction::QA_StopRx() { return Exchange("QA_StopRx", EQaPath::Direct, 0x100A, 0); }
int EtherQAFunction::QA_SetTxPowerEval() { return Exchange("QA_SetTxPowerEval", EQaPath::RawOnly, 0x1010, 0); }

int EtherQAFunction::QA_SetTxPath(int path)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(path & 0xFF));
    return Exchange("QA_SetTxPath", EQaPath::Direct, 0x100B, 2);
}

int EtherQAFunction::QA_SetRxPath(int path)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(path & 0xFF));
    return Exchange("QA_SetRxPath", EQaPath::Direct, 0x100C, 2);
}

namespace {

// OLD(x): 2 bytes big-endian with the old command set, 4 otherwise.
int QaStageOld(std::uint8_t* payload, bool old, std::uint32_t value)
{
    if (old) {
        zvbwire::StoreBe16(payload, static_cast<std::uint16_t>(value));
        return 2;
    }
    zvbwire::StoreBe32(payload, value);
    return 4;
}

}  // namespace

int EtherQAFunction::QA_SetTxIPG(int ipg)
{
    const int length = QaStageOld(m_Payload, m_bIsUseOldCmd && !OnDriverPath(), std::uint32_t(ipg));
    return Exchange("QA_SetTxIPG", EQaPath::Direct, 0x100D, length);
}

int EtherQAFunction::QA_SetTxPower0(int power)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(power & 0xFF));
    return Exchange("QA_SetTxPower0", EQaPath::Direct, 0x100E, 2);
}

int EtherQAFunction::QA_SetTxPower1(int power)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(static_cast<std::int8_t>(power & 0xFF)));
    return Exchange("QA_SetTxPower1", EQaPath::RawOnly, 0x100F, 2);
}

int EtherQAFunction::QA_SetChannel(int channel)
{
    m_pEngine->PrintMessage(3, "==> EtherQA::QA_SetChannel, m_bIsUseOldCmd %d\n", m_bIsUseOldCmd);
    const int length = QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(channel & 0xFF));
    return Exchange("QA_SetChannel", EQaPath::RawOnly, 0x1100, length);
}

int EtherQAFunction::QA_SetPreamble(int preamble)
{
    return Exchange("QA_SetPreamble", EQaPath::RawOnly, 0x1101,
                    QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(preamble & 0xFF)));
}

int EtherQAFunction::QA_SetRate(int rate)
{
    return Exchange("QA_SetRate", EQaPath::RawOnly, 0x1102, QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(rate & 0xFF)));
}

int EtherQAFunction::QA_SetNss(int nss)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(nss & 0xFF));
    zvbwire::StoreBe16(m_Payload + 2, 0);
    return Exchange("QA_SetNss", EQaPath::RawOnly, 0x1103, 4);
}

int EtherQAFunction::QA_SetSystemBW(int bw)
{
    return Exchange("QA_SetSystemBW", EQaPath::RawOnly, 0x1104, QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(bw & 0xFF)));
}

int EtherQAFunction::QA_SetPerPktBW(int bw)
{
    return Exchange("QA_SetPerPktBW", EQaPath::RawOnly, 0x1105, QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(bw & 0xFF)));
}

int EtherQAFunction::QA_SetPrimaryBW(int position)
{
    return Exchange("QA_SetPrimaryBW", EQaPath::RawOnly, 0x1106,
                    QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(position & 0xFF)));
}

int EtherQAFunction::QA_SetFreqOffset(int offset)
{
    const int length = QaStageOld(m_Payload, m_bIsUseOldCmd && !OnDriverPath(), std::uint32_t(offset & 0xFF));
    return Exchange("QA_SetFreqOffset", EQaPath::Direct, 0x1107, length);
}

int EtherQAFunction::QA_SetAutoResponder(int on)
{
    return Exchange("QA_SetAutoResponder", EQaPath::RawOnly, 0x1108, QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(on & 0xFF)));
}

int EtherQAFunction::QA_SetTssiOnOff(int on)
{
    return Exchange("QA_SetTssiOnOff", EQaPath::RawOnly, 0x1109, QaStageOld(m_Payload, m_bIsUseOldCmd, std::uint32_t(on & 0xFF)));
}

int EtherQAFunction::QA_SetRxHightLowTemperatureCompersation(int value)
{
    PutHost32(m_Payload, std::uint32_t(value & 0xFF));
    return Exchange("QA_SetRxHightLowTemperatureCompersation", EQaPath::RawOnly, 0x110A, 4);
}

int EtherQAFunction::QA_SetSideBandOption(int option)
{
    PutHost32(m_Payload, std::uint32_t(option));
    return Exchange("QA_SetSideBandOption", EQaPath::RawOnly, 0x1402, 4);
}

int EtherQAFunction::QA_StartContinuesTXTest(int modulation, int bw, int primaryChannel, int rate, int wfSelect)
{
    const int values[5] = {modulation, bw, primaryChannel, rate, wfSelect};
    for (int i = 0; i < 5; ++i)
        quilbytes::StoreBe32(m_Payload + 4 * i, std::uint32_t(values[i]));
    const int result = Exchange("QA_StartContinuesTXTest", EQaPath::Framed, 0x1501, 20);
    return m_LastPathDriver ? result : 1;
}

#define ZVB_QA_WORDS_COMMAND(NAME, ID, ...)                                   \
    {                                                                          \
        const std::uint32_t words[] = {__VA_ARGS__};                           \
        for (std::size_t i = 0; i < sizeof words / sizeof words[0]; ++i)       \
            quilbytes::StoreBe32(m_Payload + 4 * i, words[i]);                              \
        return Exchange(NAME, EQaPath::Framed, ID, int(sizeof words));         \
    }

int EtherQAFunction::QA_SetSTBC(int enable) ZVB_QA_WORDS_COMMAND("QA_SetSTBC", 0x1502, std::uint32_t(enable))
int EtherQAFunction::QA_SetShortGI(int enable) ZVB_QA_WORDS_COMMAND("QA_SetShortGI", 0x1503, std::uint32_t(enable))
int EtherQAFunction::QA_SetDPD(int onOff, int wf)
    ZVB_QA_WORDS_COMMAND("QA_SetDPD", 0x1504, std::uint32_t(onOff), std::uint32_t(wf))
int EtherQAFunction::QA_SetTssiOnOffExt(int onOff, int wf)
    ZVB_QA_WORDS_COMMAND("QA_SetTssiOnOffExt", 0x1505, std::uint32_t(onOff & 0xFF), std::uint32_t(wf))
int EtherQAFunction::QA_ContinuesTXTone(int type) ZVB_QA_WORDS_COMMAND("QA_ContinuesTXTone", 0x1507, std::uint32_t(type))
int EtherQAFunction::QA_SetLDPC(int enable) ZVB_QA_WORDS_COMMAND("QA_SetLDPC", 0x150B, std::uint32_t(enable))
int EtherQAFunction::QA_TMRSetting(int setting) ZVB_QA_WORDS_COMMAND("QA_TMRSetting", 0x150F, std::uint32_t(setting))
int EtherQAFunction::QA_SetTXTonePower(int value0, int value1)
    ZVB_QA_WORDS_COMMAND("QA_SetTXTonePower", 0x1513, std::uint32_t(value0), std::uint32_t(value1))
int EtherQAFunction::QA_SetTxPacketTime(int slot, int sifs)
    ZVB_QA_WORDS_COMMAND("QA_SetTxPacketTime", 0x1521, std::uint32_t(slot), std::uint32_t(sifs))
int EtherQAFunction::QA_SetPowerOnOff(int onOff, int value1, int value2)
    ZVB_QA_WORDS_COMMAND("QA_SetPowerOnOff", 0x1585, std::uint32_t(onOff), std::uint32_t(value1), std::uint32_t(value2))
int EtherQAFunction::QA_CalibrationTestMode(int mode, int parameter)
    ZVB_QA_WORDS_COMMAND("QA_CalibrationTestMode", 0x1509, std::uint32_t(mode), std::uint32_t(parameter))
int EtherQAFunction::QA_WriteBufferDone(int target) ZVB_QA_WORDS_COMMAND("QA_WriteBufferDone", 0x1511, std::uint32_t(target))
int EtherQAFunction::QA_EnableFFTCapture(int enable) ZVB_QA_WORDS_COMMAND("QA_EnableFFTCapture", 0x1512, std::uint32_t(enable))
int EtherQAFunction::QA_MPSStart(int band) ZVB_QA_WORDS_COMMAND("QA_MPSStart", 0x1519, std::uint32_t(band))
int EtherQAFunction::QA_MPSStop(int band) ZVB_QA_WORDS_COMMAND("QA_MPSStop", 0x151A, std::uint32_t(band))

#undef ZVB_QA_WORDS_COMMAND

int EtherQAFunction::QA_StopContinuesTXTone()
{
    return Exchange("QA_StopContinuesTXTone", EQaPath::Framed, 0x1508, 0);
}

int EtherQAFunction::QA_SecuritySettingExt(const unsigned char* r)
{
    m_pEngine->PrintSetSecurityHeader("EtherQAFunction::QA_SecuritySettingExt ", r);
    std::memset(m_Payload, 0, 4);
    return Exchange("QA_SecuritySettingExt", EQaPath::Framed, 0x1520, 4);
}

int EtherQAFunction::QA_SetRUSettings(int band, int seg0Count, int seg1Count, const void* seg0, const int* seg0Length,
                                      const void* seg1, const int* seg1Length)
{
    static const char* const kName = "EtherQAFunction::QA_SetRUSettings";
    m_pEngine->PrintMessage(3, "==> EtherQA::%s Seg0Count %d Seg1Count %d BandIdx %d plenSeg0 %d plenSeg1 %d\n", kName,
                            seg0Count, seg1Count, band, seg0Length ? *seg0Length : 0, seg1Length ? *seg1Length : 0);
    if ((!seg0 && !seg1) || (!seg0Length && !seg1Length)) {
        m_pEngine->PrintMessage(3, "%s input=NULL error!!!!!, return\n", kName);
        return 0;
    }
    const std::vector<std::uint8_t> block =
        m_pEngine->CalRUSetting(band, seg0Count, seg1Count, seg0, seg0Length, seg1, seg1Length);
    if (block.size() > std::size_t(kStageSize)) {
        m_pEngine->PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n", kName, int(block.size()), 0,
                                kStageSize);
        return 0;
    }
    std::memcpy(m_Payload, block.data(), block.size());
    return Exchange("QA_SetRUSettings", EQaPath::Framed, 0x1594, int(block.size()));
}

int EtherQAFunction::DBDCStartRX(int band, const unsigned char* mac)
{
    m_pEngine->PrintMessage(3, "==> EtherQA::%s\n", "EtherQAFunction::DBDCStartRX");
    CZvbNamedMutexLock lock(m_hMutex);
    std::memset(RaSendPacket, 0, sizeof RaSendPacket);
    m_Seq = 0xFFFF;
    std::uint8_t parameters[10];
    quilbytes::StoreBe32(parameters, std::uint32_t(band));
    std::memcpy(parameters + 4, mac, 6);
    m_pEngine->BuildQAExtPacket(0x1600, 4, 2, 10, parameters);
    if (OnDriverPath())
        return SendCMDBufferToDriver();
    SendPacket();
    return m_pEngine->CheckReply(EtherRecv(m_iRecvRetry), RaRecvPacket + kQaStatus);
}

int EtherQAFunction::DBDCStopRX(int band)
{
    m_pEngine->PrintMessage(3, "==> EtherQA::%s\n", "EtherQAFunction::DBDCStopRX");
    CZvbNamedMutexLock lock(m_hMutex);
    std::memset(RaSendPacket, 0, sizeof RaSendPacket);
    m_Seq = 0xFFFF;
    std::uint8_t parameters[4];
    quilbytes::StoreBe32(parameters, std::uint32_t(band));
    m_pEngine->BuildQAExtPacket(0x1600, 6, 1, 4, parameters);
    if (OnDriverPath())
        return SendCMDBufferToDriver();
    SendPacket();
    return m_pEngine->CheckReply(EtherRecv(m_iRecvRetry), RaRecvPacket + kQaStatus);
}

// ---- registers, EEPROM, eFuse -------------------------------------------------------------

namespace {
struct SQaRegisterIds
{
    const char* read;
    std::uint16_t readId;
    const char* write;
    std::uint16_t writeId;
};
constexpr SQaRegisterIds kQaMac {"QA_MacBbpRegRead", 0x1300, "QA_MacBbpRegWrite", 0x1301};
constexpr SQaRegisterIds kQaGpio {"QA_GPIORegRead", 0x120E, "QA_GPIORegWrite", 0x120F};
constexpr SQaRegisterIds kQaCa53 {"QA_CA53RegRead", 0x1318, "QA_CA53RegWrite", 0x1319};
}  // namespace

#define ZVB_QA_REGISTER_PAIR(READ, WRITE, IDS)                                           \
    int EtherQAFunction::READ(unsigned offset, unsigned* value)                          \
    {                                                                                    \
        quilbytes::StoreBe32(m_Payload, offset);                                                      \
        const int result = Exchange(IDS.read, EQaPath::Direct, IDS.readId, 4);           \
        if (value)                                                                       \
            *value = ReplyWord(0, true);                                                 \
        return result;                                                                   \
    }                                                                                    \
    int EtherQAFunction::WRITE(unsigned offset, unsigned value)                          \
    {                                                                                    \
        quilbytes::StoreBe32(m_Payload, offset);                                                      \
        quilbytes::StoreBe32(m_Payload + 4, value);                                                   \
        return Exchange(IDS.write, EQaPath::Direct, IDS.writeId, 8);                     \
    }

ZVB_QA_REGISTER_PAIR(QA_MacBbpRegRead, QA_MacBbpRegWrite, kQaMac)
ZVB_QA_REGISTER_PAIR(QA_GPIORegRead, QA_GPIORegWrite, kQaGpio)
ZVB_QA_REGISTER_PAIR(QA_CA53RegRead, QA_CA53RegWrite, kQaCa53)
#undef ZVB_QA_REGISTER_PAIR

int EtherQAFunction::QA_MacBbpRegBulkRead(unsigned offset, unsigned* words, int bytes)
{
    bytes = std::clamp(bytes, 0, kStageSize);
    quilbytes::StoreBe32(m_Payload, offset);
    zvbwire::StoreBe16(m_Payload + 4, static_cast<std::uint16_t>(bytes / 4));
    Exchange("QA_MacBbpRegBulkRead", EQaPath::Framed, 0x1302, 6);
    for (int i = 0; i < bytes / 4; ++i)
        words[i] = ReplyWord(i, true);
    return m_pEngine->CheckReply(0, RaRecvPacket + kQaStatus);
}

int EtherQAFunction::QA_RfRegBulkRead(int wf, unsigned offset, unsigned* words, int bytes)
{
    bytes = std::clamp(bytes, 0, kStageSize);
    quilbytes::StoreBe32(m_Payload, std::uint32_t(wf));
    quilbytes::StoreBe32(m_Payload + 4, offset);
    quilbytes::StoreBe32(m_Payload + 8, std::uint32_t(bytes / 4));
    Exchange("QA_RfRegBulkRead", EQaPath::Framed, 0x1303, 12);
    for (int i = 0; i < bytes / 4; ++i)
        words[i] = ReplyWord(i, true);
    return m_pEngine->CheckReply(0, RaRecvPacket + kQaStatus);
}

int EtherQAFunction::QA_RfRegBulkWrite(int wf, unsigned offset, const unsigned* words, int bytes)
{
    if (bytes < 0 || bytes > 500) {
        m_pEngine->PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n",
                                "EtherQAFunction::QA_RfRegBulkWrite", bytes, 0, 500);
        return 0;
    }
    quilbytes::StoreBe32(m_Payload, std::uint32_t(wf));
    quilbytes::StoreBe32(m_Payload + 4, offset);
    quilbytes::StoreBe32(m_Payload + 8, std::uint32_t(bytes / 4));
    for (int i = 0; i < bytes / 4; ++i)
        quilbytes::StoreBe32(m_Payload + 12 + 4 * i, words[i]);
    const int result = Exchange("QA_RfRegBulkWrite", EQaPath::Framed, 0x1304, 12 + bytes);
    return m_LastPathDriver ? result : m_pEngine->CheckReply(0, RaRecvPacket + kQaStatus);
}

int EtherQAFunction::QA_ReadEEPROM(int offset, unsigned short* value)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(offset));
    const int result = Exchange("QA_ReadEEPROM", EQaPath::RawOnly, 0x1305, 2, true);
    if (value)
        *value = zvbwire::LoadBe16(RaRecvPacket + kQaData);
    return result;
}

int EtherQAFunction::QA_WriteEEPROM(int offset, const unsigned short* value)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(offset));
    zvbwire::StoreBe16(m_Payload + 2, value ? *value : 0);
    return Exchange("QA_WriteEEPROM", EQaPath::Direct, 0x1306, 4, true);
}

int EtherQAFunction::QA_ReadBulkEEPROM(int offset, int bytes, void* out)
{
    bytes = std::clamp(bytes & 0xFFFF, 0, kStageSize);
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(offset));
    zvbwire::StoreBe16(m_Payload + 2, static_cast<std::uint16_t>(bytes));
    const int result = Exchange("QA_ReadBulkEEPROM", EQaPath::Direct, 0x1307, 4, true);
    auto* o = static_cast<std::uint8_t*>(out);
    if (m_LastPathDriver) {
        std::memcpy(o, RaRecvPacket + kQaData, std::size_t(bytes));
    } else if (result) {
        std::memcpy(o, RaRecvPacket + kQaData, std::size_t(bytes));
        const int words = bytes < 3 ? 1 : bytes / 2;
        for (int i = 0; i < words && 2 * i + 1 < kStageSize; ++i) {
            const std::uint16_t v = zvbwire::LoadBe16(o + 2 * i);
            std::memcpy(o + 2 * i, &v, 2);
        }
    }
    // A failed read is reported as such, not as success.
    return result;
}

int EtherQAFunction::QA_WriteBulkEEPROM(int offset, int bytes, const unsigned short* words)
{
    bytes = bytes & 0xFFFF;
    if (bytes > kStageSize - 4) {
        m_pEngine->PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n",
                                "EtherQAFunction::QA_WriteBulkEEPROM", bytes, 0, kStageSize - 4);
        return 0;
    }
    m_pEngine->PrintMessage(3, "==> %s\n Offset=0x%X, Length=%d, Data=%d", "EtherQAFunction::QA_WriteBulkEEPROM",
                            unsigned(offset), bytes, bytes >= 2 ? words[0] : 0);
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(offset));
    zvbwire::StoreBe16(m_Payload + 2, static_cast<std::uint16_t>(bytes));
    for (int i = 0; i + 2 <= bytes; i += 2)
        zvbwire::StoreBe16(m_Payload + 4 + i, words[i / 2]);
    const int result = Exchange("QA_WriteBulkEEPROM", EQaPath::Direct, 0x1308, bytes + 4, true);
    return m_LastPathDriver ? 1 : result;
}

int EtherQAFunction::EfuseRead(const char* name, std::uint16_t cmdId, int kind, unsigned* const outs[4], unsigned address)
{
    PutHost32(m_Payload, address);
    PutHost32(m_Payload + 4, std::uint32_t(kind));
    const int result = Exchange(name, EQaPath::Framed, cmdId, 8);
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = ReplyWord(i, false);
    // A failed read is reported as such.
    return result;
}

int EtherQAFunction::QA_eFusePhysicalRead(int kind, unsigned* o0, unsigned* o1, unsigned* o2, unsigned* o3, unsigned address)
{
    unsigned* const outs[4] = {o0, o1, o2, o3};
    return EfuseRead("QA_eFusePhysicalRead", 0x150C, kind, outs, address);
}

int EtherQAFunction::QA_eFuseLogicalRead(int kind, unsigned* o0, unsigned* o1, unsigned* o2, unsigned* o3, unsigned address)
{
    unsigned* const outs[4] = {o0, o1, o2, o3};
    return EfuseRead("QA_eFuseLogicalRead", 0x150D, kind, outs, address);
}

int EtherQAFunction::QA_eFusePhysicalWrite(int kind, unsigned d0, unsigned d1, unsigned d2, unsigned d3, unsigned address)
{
    std::memset(m_Payload, 0, 20);
    if (kind == 16 || kind == 2) {
        PutHost32(m_Payload, address);
        PutHost32(m_Payload + 4, d0);
        if (kind == 16) {
            PutHost32(m_Payload + 8, d1);
            PutHost32(m_Payload + 12, d2);
            PutHost32(m_Payload + 16, d3);
        }
    }
    return Exchange("QA_eFusePhysicalWrite", EQaPath::Framed, 0x150B, 20);
}

int EtherQAFunction::QA_eFuseLogicalWrite(int offset, int, const unsigned short* data)
{
    PutHost32(m_Payload, std::uint32_t(offset & 0xFFFF));
    PutHost32(m_Payload + 4, data ? *data : 0u);
    return Exchange("QA_eFuseLogicalWrite", EQaPath::Framed, 0x150E, 8);
}

int EtherQAFunction::QA_CheckEfuseMode(int* mode)
{
    Exchange("QA_CheckEfuseMode", EQaPath::Direct, 0x1309, 0);
    if (mode)
        *mode = int(ReplyWord(0, true));
    return 1;
}

int EtherQAFunction::QA_CheckEfuseModeType(int* value)
{
    Exchange("QA_CheckEfuseModeType", EQaPath::Direct, 0x1522, 0);
    if (value)
        *value = int(ReplyWord(0, true));
    return 1;
}

int EtherQAFunction::QA_CheckEfuseNativeModeType(int* value)
{
    Exchange("QA_CheckEfuseNativeModeType", EQaPath::Direct, 0x1523, 0);
    if (value)
        *value = int(ReplyWord(0, true));
    return 1;
}

int EtherQAFunction::QA_GetFreeEfuseBlock(unsigned char* count)
{
    const int result = Exchange("QA_GetFreeEfuseBlock", EQaPath::Direct, 0x130A, 0);
    if (count)
        *count = static_cast<unsigned char>(ReplyWord(0, true));
    return result;
}

int EtherQAFunction::QA_GetFreeTotalEfuseBlock(unsigned char* freeCount, unsigned char* total, int band)
{
    m_Payload[0] = 1;
    m_Payload[1] = static_cast<std::uint8_t>(band);
    Exchange("QA_GetFreeTotalEfuseBlock", EQaPath::Direct, 0x130A, 2);
    if (freeCount)
        *freeCount = static_cast<unsigned char>(ReplyWord(0, true));
    if (total)
        *total = static_cast<unsigned char>(ReplyWord(1, true));
    return 1;
}

// ---- statistics, calibration, MPS, FFT ----------------------------------------------------

int EtherQAFunction::QA_ResetTxRxCounter()
{
    m_FcsErrTotal = 0;
    m_RxTotal = 0;
    return Exchange("QA_ResetTxRxCounter", EQaPath::Direct, 0x1200, 0);
}

#define ZVB_QA_COUNT_COMMAND(NAME, ID)                                           \
    int EtherQAFunction::NAME(int* count)                                        \
    {                                                                            \
        const int result = Exchange(#NAME, EQaPath::Direct, ID, 0);              \
        if (count)                                                               \
            *count = int(ReplyWord(0, true));                                    \
        return result;                                                           \
    }

ZVB_QA_COUNT_COMMAND(QA_GetRxOKData, 0x1202)
ZVB_QA_COUNT_COMMAND(QA_GetTxTransmitted, 0x1205)
ZVB_QA_COUNT_COMMAND(QA_GetSleepCount, 0x1017)
ZVB_QA_COUNT_COMMAND(QA_GetThermalValue, 0x1401)
#undef ZVB_QA_COUNT_COMMAND

int EtherQAFunction::QA_GetDBDCTXTonePower(int, int* power)
{
    // The antenna index is not sent.
    const int result = Exchange("QA_GetDBDCTXTonePower", EQaPath::Direct, 0x131A, 0);
    if (power)
        *power = int(ReplyWord(0, true));
    return result;
}

int EtherQAFunction::QA_GetHwCounter(int* c0, int* c1, int* c2, int* c3)
{
    const int result = Exchange("QA_GetHwCounter", EQaPath::RawOnly, 0x1206, 0);
    int* outs[4] = {c0, c1, c2, c3};
    for (int i = 0; i < 4; ++i)
        if (outs[i])
            *outs[i] = int(ReplyWord(i, true));
    return result;
}

int EtherQAFunction::QA_CalibrationOperation(unsigned calibrationId, const int* words, int count)
{
    count &= 0xFFFF;
    if (4 * count + 8 > kStageSize) {
        m_pEngine->PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n",
                                "EtherQAFunction::QA_CalibrationOperation", 4 * count + 8, 0, kStageSize);
        return 0;
    }
    quilbytes::StoreBe32(m_Payload, std::uint32_t(count));
    quilbytes::StoreBe32(m_Payload + 4, calibrationId);
    for (int i = 0; i < count; ++i) {
        if (i == 0)
            quilbytes::StoreBe32(m_Payload + 8, std::uint32_t(words[0]));
        else
            PutHost32(m_Payload + 8 + 4 * i, std::uint32_t(words[i]));
    }
    return Exchange("QA_CalibrationOperation", EQaPath::RawOnly, 0x1207, 4 * count + 8);
}

int EtherQAFunction::QA_GetFWInfo(void* out54)
{
    const int result = Exchange("QA_GetFWInfo", EQaPath::Direct, 0x1500, 0);
    if (out54)
        std::memcpy(out54, RaRecvPacket + kQaData, 54);
    return result;
}

int EtherQAFunction::QA_GetRxAllPktCount(int*)
{
    return 0;
}

int EtherQAFunction::QA_DoCalibrationTestItem(int item)
{
    const std::uint32_t mask = 1u << (unsigned(item) & 31u);
    if (OnDriverPath())
        PutHost32(m_Payload, mask);
    else
        quilbytes::StoreBe32(m_Payload, mask);
    return Exchange("QA_DoCalibrationTestItem", EQaPath::Framed, 0x150A, 4);
}

int EtherQAFunction::QA_GetSNR(int* snr0, int* snr1)
{
    const int result = Exchange("QA_GetSNR", EQaPath::Framed, 0x1510, 0);
    if (m_LastPathDriver || !result)
        return result;
    if (snr0)
        *snr0 = int(ReplyWord(0, true));
    if (snr1)
        *snr1 = int(ReplyWord(1, true));
    return 1;
}

namespace {
int QaStageMps(std::uint8_t* payload, int band, const int* words, int count)
{
    zvbwire::StoreBe32(payload, std::uint32_t(band));
    for (int i = 0; i < count; ++i)
        zvbwire::StoreBe32(payload + 4 + 4 * i, std::uint32_t(words[i]));
    return 4 * count + 4;
}
}  // namespace

#define ZVB_QA_MPS_COMMAND(NAME, ID)                                                              \
    int EtherQAFunction::NAME(int band, const int* words, int count)                              \
    {                                                                                             \
        if (count < 0 || 4 * count + 4 > kStageSize || (count > 0 && !words))                    \
            return 0;                                                                             \
        return Exchange(#NAME, EQaPath::Framed, ID, QaStageMps(m_Payload, band, words, count));   \
    }

ZVB_QA_MPS_COMMAND(QA_MPSSetSeqData, 0x1515)
ZVB_QA_MPS_COMMAND(QA_MPSSetPayloadLength, 0x1516)
ZVB_QA_MPS_COMMAND(QA_MPSSetPacketCount, 0x1517)
ZVB_QA_MPS_COMMAND(QA_MPSSetPowerGain, 0x1518)
#undef ZVB_QA_MPS_COMMAND

int EtherQAFunction::QA_GetStatistics(void* record, int)
{
    const int result = Exchange("QA_GetStatistics", EQaPath::RawOnly, 0x1201, 0);
    if (!result || !record)
        return result;
    // Reply word -> record word; word 0 of the reply is not read.
    static const int kPlaces[][2] = {{1, 8}, {1, 10}, {2, 12}, {3, 14}, {4, 20}, {5, 21}, {6, 22}, {7, 23},
                                     {8, 29}, {9, 28}, {10, 30}, {11, 31}, {12, 32}, {13, 33}, {14, 34}};
    auto* words = static_cast<std::uint8_t*>(record);
    for (const auto& place : kPlaces)
        PutHost32(words + 4 * place[1], ReplyWord(place[0], true));
    return 1;
}

void EtherQAFunction::FinishRxStatistic(std::uint8_t* record) const
{
    // Never a negative good-packet count, whatever the device reported.
    PutHost32(record + 4 * 29, std::uint32_t(std::max(m_RxTotal - m_FcsErrTotal, 0)));
    const float per = m_RxTotal == 0 ? 0.0f : float(m_FcsErrTotal) / float(m_RxTotal);
    std::memcpy(record + 4 * 30, &per, 4);
}

int EtherQAFunction::QA_GetRXStatisticAll(void* record124)
{
    const int result = Exchange("QA_GetRXStatisticAll", EQaPath::Framed, 0x1506, 0);
    if (m_LastPathDriver)
        return result;
    auto* record = static_cast<std::uint8_t*>(record124);
    m_FcsErrTotal = int(ReplyWord(0, true));
    m_RxTotal = int(ReplyWord(1, true));
    std::memcpy(record, RaRecvPacket + kQaData + 8, 124);
    for (int i = 0; i < 20; ++i)
        PutHost32(record + 4 * i, zvbwire::LoadBe32(record + 4 * i));
    PutHost32(record + 4 * 28, std::uint32_t(m_RxTotal));
    FinishRxStatistic(record);
    std::memcpy(m_LastRxStatistic, record, 124);
    return 1;
}

int EtherQAFunction::QA_ParseRXStatisticAll(void* record124)
{
    auto* record = static_cast<std::uint8_t*>(record124);
    m_FcsErrTotal += int(ReplyWord(0, false));
    m_RxTotal += int(ReplyWord(1, false));
    std::memcpy(record, RaRecvPacket + kQaData + 8, 124);
    FinishRxStatistic(record);
    return 1;
}

// ---- Tarn family ----------------------------------------------------------------------------

int EtherQAFunction::QA_Tarn_BF_Query_Tag(int profile, int iTag, unsigned char* out18)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(profile));
    const int result = Exchange("QA_Tarn_BF_Query_Tag", EQaPath::Framed, iTag == 1 ? 0x17 : 0x18, 2);
    if (out18)
        std::memcpy(out18, RaRecvPacket + kQaData, 18);
    return result;
}

int EtherQAFunction::QA_Tarn_BF_Write_Tag(int profile, int iTag, const unsigned char* data, int length)
{
    // 22 bytes: the profile number and at most 20 bytes of tag data.
    const int n = length & 0xFF;
    if (n > 20) {
        m_pEngine->PrintMessage(3, "%s Datalen = %d, error\n", "EtherQAFunction::QA_Tarn_BF_Write_Tag", n);
        return 0;
    }
    std::memset(m_Payload, 0, 22);
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(profile));
    if (n)
        std::memcpy(m_Payload + 2, data, std::size_t(n));
    return Exchange("QA_Tarn_BF_Write_Tag", EQaPath::RawOnly, iTag == 1 ? 0x1B : 0x1C, 22);
}

int EtherQAFunction::QA_Tarn_BF_Query_Profile(int profile, int start, int count, int iTag, unsigned char* out)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(profile));
    zvbwire::StoreBe16(m_Payload + 2, static_cast<std::uint16_t>(start));
    zvbwire::StoreBe16(m_Payload + 4, static_cast<std::uint16_t>(count));
    const int result = Exchange("QA_Tarn_BF_Query_Profile", EQaPath::RawOnly, iTag == 1 ? 0x19 : 0x1A, 6);
    // The reply frame holds at most 6142 data bytes.
    const int bytes = std::clamp(18 * (count & 0xFFFF), 0, kFrameSize - kQaData);
    if (out)
        std::memcpy(out, RaRecvPacket + kQaData, std::size_t(bytes));
    return result;
}

int EtherQAFunction::QA_Tarn_BF_Write_Profile(int profile, int start, int iTag, const unsigned char* data, int length)
{
    const int n = length & 0xFF;
    if (n == 0) {
        m_pEngine->PrintMessage(3, "%s Datalen = %d, error\n", "EtherQAFunction::QA_Tarn_BF_Write_Profile", n);
        return 0;
    }
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(profile));
    zvbwire::StoreBe16(m_Payload + 2, static_cast<std::uint16_t>(start));
    std::memcpy(m_Payload + 4, data, std::size_t(n));
    return Exchange("QA_Tarn_BF_Write_Profile", EQaPath::RawOnly, iTag == 1 ? 0x1D : 0x1E, n + 4);
}

int EtherQAFunction::QA_Tarn_TXBF_TXBFEnable(int enable)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(enable));
    return Exchange("QA_Tarn_TXBF_TXBFEnable", EQaPath::RawOnly, 0x123, 2);
}

int EtherQAFunction::QA_Tarn_TXBF_GoldenTxInit(int channel, int phyMode, int bw, int mcs, int txAnt)
{
    const int values[5] = {channel, phyMode, mcs, bw, txAnt};  // MCS before BW
    for (int i = 0; i < 5; ++i)
        zvbwire::StoreBe16(m_Payload + 2 * i, static_cast<std::uint16_t>(values[i]));
    return Exchange("QA_Tarn_TXBF_GoldenTxInit", EQaPath::RawOnly, 0x124, 10);
}

int EtherQAFunction::QA_Tarn_TXBF_GoldenInit(int channel, unsigned short* p0, unsigned short* p1, unsigned short* p2)
{
    zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(channel));
    const int result = Exchange("QA_Tarn_TXBF_GoldenInit", EQaPath::RawOnly, 0x126, 2);
    unsigned short* outs[3] = {p0, p1, p2};
    for (int i = 0; i < 3; ++i)
        if (outs[i])
            *outs[i] = zvbwire::LoadBe16(RaRecvPacket + kQaData + 2 * i);
    return result;
}

#define ZVB_QA_TARN_POWER(NAME, ID)                                                                        \
    int EtherQAFunction::NAME(int power)                                                                   \
    {                                                                                                      \
        m_pEngine->PrintMessage(3, "==> EtherQA::%s  Power 0x%x\n", "EtherQAFunction::" #NAME, unsigned(power)); \
        zvbwire::StoreBe16(m_Payload, static_cast<std::uint16_t>(power));                                  \
        return Exchange(#NAME, EQaPath::RawOnly, ID, 2);                                                   \
    }

ZVB_QA_TARN_POWER(QA_Tarn_SetTXPower0, 0x104)
ZVB_QA_TARN_POWER(QA_Tarn_SetTXPower1, 0x105)
ZVB_QA_TARN_POWER(QA_Tarn_SetTXPower2, 0x11B)
#undef ZVB_QA_TARN_POWER

int EtherQAFunction::QA_Tarn_TXBF_TriggerSounding(const int values[11])
{
    for (int i = 0; i < 11; ++i)
        zvbwire::StoreBe16(m_Payload + 2 * i, static_cast<std::uint16_t>(values[i]));
    return Exchange("QA_Tarn_TXBF_TriggerSounding", EQaPath::RawOnly, 0x125, 22);
}

int EtherQAFunction::QA_Tarn_GoldenStartTX(const int values[8])
{
    for (int i = 0; i < 8; ++i)
        zvbwire::StoreBe16(m_Payload + 2 * i, static_cast<std::uint16_t>(values[i]));
    return Exchange("QA_Tarn_GoldenStartTX", EQaPath::RawOnly, 0x127, 16);
}

int EtherQAFunction::QA_Tarn_GoldenStopTX()
{
    return Exchange("QA_Tarn_GoldenStopTX", EQaPath::RawOnly, 0x128, 0);
}

#define ZVB_QA_TARN_UI_WORD(NAME, ID)                        \
    int EtherQAFunction::NAME(int value)                     \
    {                                                        \
        quilbytes::StoreBe32(m_Payload, std::uint32_t(value));            \
        return UiExchange(#NAME, ID, 4);                     \
    }

ZVB_QA_TARN_UI_WORD(QA_Tarn_UISetChannel, 0x7000)
ZVB_QA_TARN_UI_WORD(QA_Tarn_UISetPreamble, 0x7001)
ZVB_QA_TARN_UI_WORD(QA_Tarn_UISetRate, 0x7002)
ZVB_QA_TARN_UI_WORD(QA_Tarn_UIStartTX, 0x7004)
ZVB_QA_TARN_UI_WORD(QA_Tarn_UISetTXPath, 0x7005)
ZVB_QA_TARN_UI_WORD(QA_Tarn_UISetnTnR, 0x7007)
ZVB_QA_TARN_UI_WORD(QA_Tarn_UISeteBFEnable, 0x700B)
#undef ZVB_QA_TARN_UI_WORD

int EtherQAFunction::QA_Tarn_UIStopTX()
{
    return UiExchange("QA_Tarn_UIStopTX", 0x700A, 0);
}

int EtherQAFunction::QA_Tarn_UISetBW(int bw)
{
    const int mapped = bw == 0 ? 1 : bw == 1 ? 2 : bw == 3 ? 0 : bw;
    quilbytes::StoreBe32(m_Payload, std::uint32_t(mapped));
    return UiExchange("QA_Tarn_UISetBW", 0x7003, 4);
}

int EtherQAFunction::QA_Tarn_UIStartRX()
{
    return UiExchange("QA_Tarn_UIStartRX", 0x7008, 0);
}

int EtherQAFunction::QA_Tarn_UISetTXPower(int power0, int power1, int power2)
{
    quilbytes::StoreBe32(m_Payload, std::uint32_t(power0));
    quilbytes::StoreBe32(m_Payload + 4, std::uint32_t(power1));
    quilbytes::StoreBe32(m_Payload + 8, std::uint32_t(power2));
    return UiExchange("QA_Tarn_UISetTXPower", 0x7006, 12);
}
