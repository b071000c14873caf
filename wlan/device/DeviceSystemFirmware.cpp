// The device back-end's transmit path, firmware download, firmware packet commands and the
// adapter's initialisation per chip family.
#include "wlan/device/DeviceSystem.h"

#include "QuilByteOrder.h"
#include "wlan/engine/ULMAX.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cstdio>
#include <cstring>

namespace {

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

// The 16-byte transmit descriptor of a packet: its length in bits 16 to 29 of word 1, bit 30 set.
void BuildDescriptor(std::uint8_t* descriptor, unsigned length)
{
    std::memset(descriptor, 0, 16);
    StoreLe32(descriptor + 4, ((length & 0x3FFFu) << 16) | (1u << 30));
}

// Reads a firmware image or EEPROM buffer, up to one byte past limit (so a larger one shows);
// false for a missing one or one not the user's own (CZvbOutputFile::Read, which tells why).
bool ReadFirmwareFile(const std::string& path, std::vector<std::uint8_t>& bytes, std::size_t limit)
{
    std::string read;
    if (!CZvbOutputFile::Read("the firmware image", path, quilfiles::ETrust::Settings, &read, limit + 1))
        return false;
    bytes.assign(read.begin(), read.end());
    return true;
}

}  // namespace

// ---- transmit path -------------------------------------------------------------------------

void DeviceSystem::KickTXAction(int action, int frameType, int repeat, int ringMask, std::uint8_t* buffer, int length)
{
    std::vector<std::uint8_t> out;
    if (action != 1) {
        Control(zvbdriver::kStopTx, nullptr, 0, 0, out);
        return;
    }
    if (length < 0 || unsigned(length) + 4 > kTxBufferSize)
        return;
    StoreLe32(buffer, std::uint32_t(ringMask));
    Control(zvbdriver::kLoadTxBuffer, buffer, std::uint32_t(length) + 4, 0, out);
    std::uint8_t start[20] = {};
    StoreLe32(start, std::uint32_t(repeat));
    StoreLe32(start + 4, std::uint32_t(ringMask));
    StoreLe32(start + 8, std::uint32_t(frameType));
    Control(zvbdriver::kStartBulkOut, start, sizeof start, 0, out);
}

void DeviceSystem::SelectTxRing(int ring)
{
    TxRingSelect = ring;
    const int type = GetDeviceType();
    static const unsigned kUsbNibble[] = {8, 0, 1, 2, 3, 4};
    unsigned nibble;
    if ((type == 1 || type == 4) && ring >= 0 && ring <= 5)
        nibble = kUsbNibble[ring];
    else if (type == 0 && ring >= 0 && ring <= 13)
        nibble = unsigned(ring);
    else
        return;
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x4594, &value, 4);
    HwMemoryWriteDwordAuto(0x4594, (value & ~0xFu) | nibble, 4);
}

void DeviceSystem::SwitchFWDownloadPath()
{
    unsigned value = 0;
    HwMemoryReadDwordAuto(0x4594, &value, 4);
    if (FWDownloadPath == 1) {
        HwMemoryWriteDwordAuto(0x4594, value | 0x20, 4);
        SelectTxRing(TxRingSelect);
        if (RxOn == 0)
            OnBtnTrStartRx(0);
    } else {
        HwMemoryWriteDwordAuto(0x4594, value & ~0x20u, 4);
        if (RxOn == 1)
            OnBtnTrStartRx(0);
    }
}

void DeviceSystem::SendFWDPacket(const std::uint8_t* packet, int length, bool data)
{
    const int type = GetDeviceType();
    std::vector<std::uint8_t> out;
    if (type == 0 && IsFamily("Nauv")) {
        std::uint8_t descriptor[16];
        BuildDescriptor(descriptor, unsigned(length));
        for (int slot = 0; slot < 8; ++slot) {
            std::uint8_t load[132] = {};
            StoreLe32(load + 8, std::uint32_t(slot));
            StoreLe32(load + 12, 16);
            std::memcpy(load + 20, descriptor, 16);
            Control(0x223430, load, sizeof load, 0, out);
            std::vector<std::uint8_t> buffer(8212, 0);
            StoreLe32(buffer.data(), 1);
            StoreLe32(buffer.data() + 8, std::uint32_t(slot));
            StoreLe32(buffer.data() + 12, std::uint32_t(length));
            std::memcpy(buffer.data() + 20, packet, std::size_t(length));
            Control(0x22342C, buffer.data(), std::uint32_t(buffer.size()), 0, out);
        }
        std::uint8_t kick[24] = {};
        StoreLe32(kick, 1);
        StoreLe32(kick + 4, 20);
        StoreLe32(kick + 8, 1);
        StoreLe32(kick + 12, std::uint32_t(length));
        StoreLe32(kick + 20, 1);
        Control(0x22343C, kick, sizeof kick, 0, out);
        return;
    }
    if (type == 0 || type == 1 || type == 4 || (type == 3 && !data)) {
        std::fill(TxBuffer.begin(), TxBuffer.end(), 0);
        std::memcpy(TxBuffer.data() + 4, packet, std::size_t(length));
        KickTXAction(1, 20, 1, 1, TxBuffer.data(), length);
    }
}

// ---- firmware download ---------------------------------------------------------------------

void DeviceSystem::NextFWDSeq()
{
    ++m_chFWDSeq;
    if (m_chFWDSeq > 100)
        m_chFWDSeq = 0;
}

namespace {

// The 12-byte download packet header.
void FwdHeader(std::uint8_t* packet, unsigned length, unsigned flags, std::uint8_t command, std::uint8_t seq)
{
    std::memset(packet, 0, 12);
    quilbytes::StoreLe16(packet, length);
    quilbytes::StoreLe16(packet + 2, flags);
    packet[4] = command;
    packet[5] = 0xA0;
    packet[7] = seq;
}

}  // namespace

int DeviceSystem::FWDRequest(const char* name, std::uint8_t command, std::initializer_list<std::uint32_t> words)
{
    // A request carries at most three words after its 12-byte header.
    constexpr std::size_t kMostWords = 3;
    if (words.size() > kMostWords)
        return 0;
    NextFWDSeq();
    std::uint8_t packet[12 + 4 * kMostWords];
    const unsigned length = unsigned(12 + 4 * words.size());
    FwdHeader(packet, length, 0x8000, command, m_chFWDSeq);
    const std::uint32_t* word = words.begin();
    for (std::size_t i = 0; i < words.size() && i < kMostWords; ++i)
        StoreLe32(packet + 12 + 4 * i, word[i]);
    pEngine->PrintMessage(3, "%s m_chFWDSeq = %d\n", name, m_chFWDSeq);
    SendFWDPacket(packet, int(length), false);
    return FWDCheckIsSuccess();
}

int DeviceSystem::FWDSendCMDReq(unsigned imageLength)
{
    return FWDRequest("DeviceSystem::FWDSendCMDReq", 0x01, {0x00100000u, imageLength, 0x80000000u});
}

int DeviceSystem::FWDStartReq()
{
    return FWDRequest("DeviceSystem::FWDStartReq", 0x02, {1u, 0x00100000u});
}

int DeviceSystem::FWDSendRestartReq()
{
    return FWDRequest("DeviceSystem::FWDSendRestartReq", 0xEF, {});
}

int DeviceSystem::FWDScattersSendPacket(int size, const std::uint8_t* bytes)
{
    if (size < 0 || size > 1024)
        return 0;
    NextFWDSeq();
    std::uint8_t packet[12 + 1024];
    FwdHeader(packet, unsigned(12 + size), 0xC000, 0xEE, m_chFWDSeq);
    std::memcpy(packet + 12, bytes, std::size_t(size));
    SendFWDPacket(packet, 12 + size, true);
    return 1;
}

int DeviceSystem::FWDCheckIsSuccess()
{
    static const char* const kName = "DeviceSystem::FWDCheckIsSuccess";
    if (!FWDCheckSeqNum()) {
        pEngine->PrintMessage(3, "%s FWDCheckSeqNum check fail, return FALSE\n", kName);
        return 0;
    }
    if (FWDCGetInfoFromDriver(zvbdriver::kFwDownloadStatus, nullptr, 0) == 0)
        return 1;
    pEngine->PrintMessage(3, "%s FWDCGetStatusFromDriver return fail, return FALSE\n", kName);
    return 0;
}

int DeviceSystem::FWDCheckSeqNum()
{
    static const char* const kName = "DeviceSystem::FWDCheckSeqNum";
    int seq = 0;
    for (int i = 0; i < 100; ++i) {
        Sleep(200);
        seq = FWDCGetInfoFromDriver(zvbdriver::kFwDownloadSeq, nullptr, 0);
        if (seq == m_chFWDSeq) {
            pEngine->PrintMessage(3, "%s get SeqNum = %d , break\n", kName, seq);
            return 1;
        }
    }
    pEngine->PrintMessage(3, "%s get SeqNum = %d , Did not get correct seqnum m_chFWDSeq = %d  !!!!\n", kName, seq,
                          m_chFWDSeq);
    return 0;
}

std::uint8_t DeviceSystem::FWDCGetInfoFromDriver(int ioControlCode, void* out, int outLength)
{
    static const char* const kName = "DeviceSystem::FWDCGetInfoFromDriver";
    std::vector<std::uint8_t> reply;
    Control(std::uint32_t(ioControlCode), nullptr, 0, 1024, reply);
    reply.resize(1024, 0);
    if (std::uint32_t(ioControlCode) != zvbdriver::kPacketCmdResponse) {
        pEngine->PrintMessage(3, "%s FWStatus = %d\n", kName, reply[0]);
        return reply[0];
    }
    if (!out) {
        pEngine->PrintMessage(3, "%s IOCTL_QA_GET_PACKETCMD_RESPONSE, pOutBuffer=NULL, can't copy data!!! \n", kName);
        return 0;
    }
    std::memcpy(out, reply.data(), std::size_t(std::min(std::max(outLength, 0), 1024)));
    if (reply[5] == m_chPacketCMDSeq)
        return 0;
    pEngine->PrintMessage(3, "%s m_chPacketCMDSeq=%d report seqnum = %d, different, return error\n", kName,
                          m_chPacketCMDSeq, reply[5]);
    return 1;
}

int DeviceSystem::FWDScatters(const char* path)
{
    const std::string file = CZvbPaths::FirmwareFile(path ? path : "FW_Nauv.bin");
    std::vector<std::uint8_t> image;
    if (!ReadFirmwareFile(file, image, kFwImageBufferSize - 1)) {
        pEngine->PrintMessage(1, "Can not load the firmware %s\n", file.c_str());
        return 0;
    }
    return FWDScattersImage(image, file);
}

int DeviceSystem::FWDScattersImage(const std::vector<std::uint8_t>& image, const std::string& file)
{
    static const char* const kName = "DeviceSystem::FWDScatters";
    if (image.size() >= kFwImageBufferSize) {
        pEngine->PrintMessage(1, "Error %s: %s is larger than %u bytes\n", kName, file.c_str(), kFwImageBufferSize - 1);
        return 0;
    }
    if (image.size() % 4 != 0 && !ATE_Mode && !SLT_Mode) {
        char question[400];
        std::snprintf(question, sizeof question, "Firmware file %s is not 4byte alignment, continue?\n", file.c_str());
        pEngine->AskContinue(question);
    }
    // A file shorter than its 54-byte trailer holds no image at all.
    const unsigned imageLength = image.size() >= 54 ? unsigned(image.size() - 54) : 0;
    int result = 0;
    if (!FWDSendCMDReq(imageLength)) {
        pEngine->PrintMessage(3, "%s SendCMDReq or rsp fail\n", kName);
    } else if (imageLength < 100) {
        if (!ATE_Mode && !SLT_Mode)
            pEngine->PrintMessage(1, "Load FW file size smaller thar 100, maybe error\n");
    } else {
        for (unsigned offset = 0; offset < imageLength; offset += 1024) {
            const unsigned size = std::min(1024u, imageLength - offset);
            FWDScattersSendPacket(int(size), image.data() + offset);
            if (size == 1024)
                Sleep(10);
        }
        result = 1;
    }
    if (image.size() >= 54) {
        std::memcpy(FWInformation, image.data() + imageLength, sizeof FWInformation);
        std::string trailer;
        for (unsigned char c : FWInformation)
            trailer += c >= 0x20 && c < 0x7F ? char(c) : '.';
        pEngine->PrintMessage(3, "%s FW information %s\n", kName, trailer.c_str());
    }
    return result;
}

int DeviceSystem::FWDownload(const char* path)
{
    static const char* const kName = "DeviceSystem::FWDownload";
    OnBtnTrStartRx(0);
    pEngine->PrintMessage(3, "%s -->\n", kName);
    TxRingSelect = 0;
    const int type = GetDeviceType();
    if (type == 0) {
        FWDownloadPath = 1;
        SwitchFWDownloadPath();
    } else if (type == 1 || type == 4) {
        unsigned value = 0;
        HwMemoryReadDword(0x50029018, &value, 4);
        HwMemoryWriteDword(0x50029018, value | 0x00C40000u, 4);
        HwMemoryReadDwordAuto(0x4594, &value, 4);
        HwMemoryWriteDwordAuto(0x4594, value | 0x20, 4);
        HwMemoryReadDwordAuto(0x4594, &value, 4);
        SelectTxRing(0);
    }
    int result = 0;
    unsigned status = 0;
    HwMemoryReadDwordAuto(0x1134, &status, 4);
    bool go = true;
    if (status != 0xFFFFFFFFu && (status & 2) && !FWDSendRestartReq()) {
        pEngine->PrintMessage(3, "%s SendRestartReq or rsp fail\n", kName);
        go = false;
    }
    if (go) {
        // A device that answers all ones is not there: it never becomes ready.
        int checks = 0;
        for (;;) {
            HwMemoryReadDwordAuto(0x1134, &status, 4);
            if (status != 0xFFFFFFFFu && (status & 1))
                break;
            if (++checks >= 50 || status == 0xFFFFFFFFu) {
                pEngine->PrintMessage(1, "%s ROM code is not ready, status 0x%08X\n", kName, status);
                go = false;
                break;
            }
            Sleep(100);
        }
    }
    if (go && !FWDScatters(path)) {
        pEngine->PrintMessage(1, "%s FWDScatters or rsp fail\n", kName);
        go = false;
    }
    if (go) {
        if (FWDStartReq())
            result = 1;
        else
            pEngine->PrintMessage(1, "%s FWDStartReq or rsp fail\n", kName);
    }
    if (type == 0) {
        FWDownloadPath = 0;
        SwitchFWDownloadPath();
    }
    pEngine->PrintMessage(3, "%s return %d, 1:success,  0:fail\n", kName, result);
    if (!result) {
        pEngine->PrintMessage(3, "%s FW download FAIL!!!!\n", kName);
        return 0;
    }
    result = 0;
    for (int i = 0; i < 50; ++i) {
        HwMemoryReadDwordAuto(0x1134, &status, 4);
        if (status == 0xFFFFFFFFu) {
            pEngine->PrintMessage(3, "%s RA_FW_STATUS = 0x%x\n", kName, status);
            break;
        }
        if (status & 2) {
            pEngine->PrintMessage(3, "%s Polling success\n", kName);
            result = 1;
            break;
        }
        Sleep(500);
    }
    if (!result && status != 0xFFFFFFFFu)
        pEngine->PrintMessage(3, "%s Polling fail, 0x80021134=0x%08X!!!!\n", kName, status);
    HwMemoryWriteDwordAuto(0x4594, 0, 4);
    OnBtnTrStartRx(0);
    return result;
}

int DeviceSystem::SendClearFWBufferToDriver()
{
    return SendCMDToDriver(int(zvbdriver::kFwClear), 0, nullptr, nullptr);
}

int DeviceSystem::SendFWStartDownloadFW(int kind, int length)
{
    std::uint8_t request[8];
    StoreLe32(request, std::uint32_t(length));
    StoreLe32(request + 4, std::uint32_t(kind));
    unsigned size = sizeof request;
    const int result = SendCMDToDriver(int(zvbdriver::kFwStart), 0, request, &size);
    SendClearFWBufferToDriver();
    return result;
}

int DeviceSystem::SetFWDataToDriver(const void* chunk, unsigned offset, unsigned count)
{
    static const char* const kName = "DeviceSystem::SetFWDataToDriver";
    if (!chunk) {
        pEngine->PrintMessage(3, "%s ==>Addr = NULL return FALSE !!!!!!!!!!\n", kName);
        return 0;
    }
    if (count > kFwDataMax) {
        pEngine->PrintMessage(3, "Error %s: chunk length %u. Should be within %d ~ %u\n", kName, count, 0, kFwDataMax);
        return 0;
    }
    std::vector<std::uint8_t> record(kFwDataRecordSize, 0);
    StoreLe32(record.data(), offset);
    StoreLe32(record.data() + 4, count);
    std::memcpy(record.data() + 8, chunk, count);
    if (m_iPrintFWContent && offset > 4095) {
        for (unsigned i = 0; i < count; i += 16) {
            char row[80] = {};
            for (unsigned j = i; j < std::min(count, i + 16); ++j)
                std::snprintf(row + 5 * (j - i), 6, " 0x%02X", record[8 + j]);
            pEngine->PrintMessage(3, "%s ==>i = 0x%x, Len %x %s\n", kName, i, count, row);
        }
    }
    unsigned size = kFwDataRecordSize;
    return SendCMDToDriver(int(zvbdriver::kFwData), 0, record.data(), &size);
}

unsigned DeviceSystem::FWDownloadDriver(const char* path)
{
    static const char* const kName = "DeviceSystem::FWDownloadDriver";
    if (!path) {
        pEngine->PrintMessage(3, "%s pFWPath = NULL error!!! \n", kName);
        return 0xFFFFFFFFu;
    }
    std::vector<std::uint8_t> image;
    if (!ReadFirmwareFile(path, image, kFwImageBufferSize - 1)) {
        if (!ATE_Mode && !SLT_Mode)
            pEngine->PrintMessage(1, "can't find %s\n", path);
        return 0xFFFFFFFFu;
    }
    return FWDownloadDriverImage(image);
}

unsigned DeviceSystem::FWDownloadDriverImage(const std::vector<std::uint8_t>& image)
{
    static const char* const kName = "DeviceSystem::FWDownloadDriver";
    unsigned sent = 0;
    while (sent < image.size()) {
        const unsigned count = unsigned(std::min<std::size_t>(1024, image.size() - sent));
        if (!SetFWDataToDriver(image.data() + sent, sent, count)) {
            pEngine->PrintMessage(3, "%s: SetFWDataToDriver return 0 , break\n", kName);
            break;
        }
        sent += count;
        if (count < 1024)
            break;
    }
    return sent;
}

// ---- firmware packet commands --------------------------------------------------------------

void DeviceSystem::NextPacketCMDSeq()
{
    ++m_chPacketCMDSeq;
    if (m_chPacketCMDSeq <= 100 || (GetDeviceType() == 3 && m_chPacketCMDSeq > 137))
        m_chPacketCMDSeq = 101;
}

int DeviceSystem::FWPacketCMDInit(std::uint8_t* header, int command, int extendedCommand, int set)
{
    NextPacketCMDSeq();
    std::memset(header, 0, 32);
    quilbytes::StoreLe16(header, 32);
    quilbytes::StoreLe16(header + 2, 0x8000);
    header[4] = static_cast<std::uint8_t>(command);
    header[5] = 0xA0;
    header[6] = set ? 1 : 0;
    header[7] = m_chPacketCMDSeq;
    header[9] = static_cast<std::uint8_t>(extendedCommand);
    header[11] = 1;
    return 1;
}

int DeviceSystem::SendFWCMDPacket(int ring, const std::uint8_t* descriptor, const std::uint8_t* packet)
{
    static const char* const kName = "DeviceSystem::SendFWCMDPacket";
    const unsigned length = (LoadLe32(descriptor + 4) >> 16) & 0x3FFFu;
    pEngine->PrintMessage(3, "%s iRing = %d\n", kName, ring);
    if (length > kPacketCmdBufferSize) {
        pEngine->PrintMessage(3, "Error %s: packet length %u. Should be within %d ~ %u\n", kName, length, 0,
                              kPacketCmdBufferSize);
        return 0;
    }
    if (ring != 0)
        SelectTxRing(ring);
    const int type = GetDeviceType();
    if (type == 0 || type == 1 || type == 3 || type == 4) {
        std::fill(TxBuffer.begin(), TxBuffer.end(), 0);
        std::memcpy(TxBuffer.data() + 4, packet, length);
        KickTXAction(1, 20, 1, 1 << ring, TxBuffer.data(), int(length));
    }
    SelectTxRing(0);
    return 1;
}

int DeviceSystem::PacketCMDCheckSeqNum()
{
    static const char* const kName = "DeviceSystem::PacketCMDCheckSeqNum";
    int seq = 0;
    for (int i = 0; i < 100; ++i) {
        seq = FWDCGetInfoFromDriver(zvbdriver::kPacketCmdSeq, nullptr, 0);
        if (seq == m_chPacketCMDSeq) {
            pEngine->PrintMessage(3, "%s get SeqNum = %d , break\n", kName, seq);
            return 1;
        }
        Sleep(40);
    }
    pEngine->PrintMessage(3, "%s get SeqNum = %d , Did not get correct seqnum m_chFWDSeq = %d  !!!!\n", kName, seq,
                          m_chPacketCMDSeq);
    return 0;
}

int DeviceSystem::PacketCMDCheckIsSuccess(void* answer, int length)
{
    static const char* const kName = "DeviceSystem::PacketCMDCheckIsSuccess";
    static const char* const kDriverFamilies[] = {"Nauv", "Korv", "Kimb", "Lisk", "Wemp",
                                                  "Dovre", "Tesk", "Ostra", "Surn", "Galdo"};
    bool driverFamily = false;
    for (const char* family : kDriverFamilies)
        driverFamily = driverFamily || IsFamily(family);
    if (!driverFamily) {
        pEngine->PrintMessage(3, "%s New Chip use APSOC return  !!!\n", kName);
        return 1;
    }
    if (!PacketCMDCheckSeqNum()) {
        pEngine->PrintMessage(3, "%s SeqNum check fail, return FALSE\n", kName);
        return 0;
    }
    if (FWDCGetInfoFromDriver(zvbdriver::kPacketCmdResponse, answer, length) == 0) {
        pEngine->PrintMessage(3, "%s FWDCGetInfoFromDriver return success, return TRUE\n", kName);
        return 1;
    }
    pEngine->PrintMessage(3, "%s FWDCGetInfoFromDriver return fail, return FALSE\n", kName);
    return 0;
}

int DeviceSystem::FWPacketCMD(int extendedCommand, int set, const std::uint8_t* payload, unsigned length,
                              std::uint8_t* answer1024)
{
    std::vector<std::uint8_t> packet(32 + length, 0);
    FWPacketCMDInit(packet.data(), 0xED, extendedCommand, set);
    quilbytes::StoreLe16(packet.data(), unsigned(packet.size()));
    if (length)
        std::memcpy(packet.data() + 32, payload, length);
    std::uint8_t descriptor[16];
    BuildDescriptor(descriptor, unsigned(packet.size()));
    if (!SendFWCMDPacket(1, descriptor, packet.data()))
        return 0;
    if (!answer1024)
        return 1;
    std::memset(answer1024, 0, 1024);
    return PacketCMDCheckIsSuccess(answer1024, 1024);
}

int DeviceSystem::FWPacketCMD_AccessWF(unsigned address, unsigned* value, int set, int wfPath)
{
    static const char* const kName = "DeviceSystem::FWPacketCMD_AccessWF";
    if (!value)
        return 0;
    if (GetDeviceType() == 2 || m_iUnifiedCmd) {
        if (set)
            pQA->QA_RfRegBulkWrite(wfPath, address, value, 4);
        else
            pQA->QA_RfRegBulkRead(wfPath, address, value, 4);
        return 1;
    }
    std::uint8_t payload[12] = {};
    StoreLe32(payload, (std::uint32_t(wfPath) << 8) | 1u);
    StoreLe32(payload + 4, address);
    StoreLe32(payload + 8, set ? *value : 0);
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(14, set, payload, sizeof payload, answer);
    if (!set) {
        const unsigned answerLength = unsigned(answer[0] | (answer[1] << 8));
        *value = answerLength >= 4 && answerLength <= sizeof answer ? LoadLe32(answer + answerLength - 4) : 0;
    }
    pEngine->PrintMessage(3, "%s WF %d addr 0x%08X bRet = %d, Data 0x%08X<--\n", kName, wfPath, address, result, *value);
    return result;
}

int DeviceSystem::FWPacketCMD_AccessMultiReg(const unsigned* addresses, unsigned* values, int set, int count)
{
    static const char* const kName = "DeviceSystem::FWPacketCMD_AccessMultiReg";
    // The packet's length field holds 14 bits; an answer must fit the 1024-byte reply.
    const int most = set ? (0x3FFF - 32) / 12 : (1024 - 32) / 12;
    if (!addresses || !values || count <= 0 || count > most) {
        pEngine->PrintMessage(3, "%s count %d refused (1 to %d)\n", kName, count, most);
        return 0;
    }
    std::vector<std::uint8_t> payload(12 * std::size_t(count), 0);
    for (int i = 0; i < count; ++i) {
        StoreLe32(payload.data() + 12 * i + 4, addresses[i]);
        StoreLe32(payload.data() + 12 * i + 8, set ? values[i] : 0);
    }
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(14, set, payload.data(), unsigned(payload.size()), answer);
    if (!set) {
        const unsigned answerLength = unsigned(answer[0] | (answer[1] << 8));
        values[count - 1] = answerLength >= 4 && answerLength <= sizeof answer ? LoadLe32(answer + answerLength - 4) : 0;
    }
    pEngine->PrintMessage(3, "%s count %d bRet = %d<--\n", kName, count, result);
    return result;
}

int DeviceSystem::FWPacketCMD_AccessReg(unsigned address, unsigned* value, int set)
{
    static const char* const kName = "DeviceSystem::FWPacketCMD_AccessReg";
    if (!value)
        return 0;
    std::uint8_t payload[12] = {};
    StoreLe32(payload + 4, address);
    StoreLe32(payload + 8, set ? *value : 0);
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(14, set, payload, sizeof payload, answer);
    if (!set) {
        // The answer's first 16 bits give its length; the value is its last word.
        const unsigned answerLength = unsigned(answer[0] | (answer[1] << 8));
        *value = answerLength >= 4 && answerLength <= sizeof answer ? LoadLe32(answer + answerLength - 4) : 0;
    }
    pEngine->PrintMessage(3, "%s bRet = %d, Data 0x%08X, 0:fail, 1:success<--\n", kName, result, *value);
    return result;
}

int DeviceSystem::FWPacketCMD_AccessEfuse(unsigned address, std::uint8_t* data, int set, int length)
{
    static const char* const kName = "DeviceSystem::FWPacketCMD_AccessEfuse";
    const int count = std::min(std::max(length, 0), 16);
    std::uint8_t payload[24] = {};
    StoreLe32(payload, address);
    if (set && data)
        std::memcpy(payload + 8, data, std::size_t(count));
    std::uint8_t answer[1024];
    if (set) {
        // A write is not answered.
        std::vector<std::uint8_t> packet(32 + sizeof payload, 0);
        FWPacketCMDInit(packet.data(), 0xED, 1, 1);
        quilbytes::StoreLe16(packet.data(), unsigned(packet.size()));
        std::memcpy(packet.data() + 32, payload, sizeof payload);
        std::uint8_t descriptor[16];
        BuildDescriptor(descriptor, unsigned(packet.size()));
        SendFWCMDPacket(1, descriptor, packet.data());
        return 1;
    }
    const int result = FWPacketCMD(1, 0, payload, sizeof payload, answer);
    // The answer's first byte is its length; its last 16 bytes are the data.
    const unsigned answerLength = answer[0];
    if (data && answerLength >= 24)
        std::memcpy(data, answer + answerLength - 16, std::size_t(count));
    pEngine->PrintMessage(3, "%s bRet = %d, 0:fail, 1:success<--\n", kName, result);
    return result;
}

int DeviceSystem::FWPacketCMD_AccessEEPROM(unsigned address, std::uint8_t* data, int set, int length)
{
    static const char* const kName = "DeviceSystem::FWPacketCMD_AccessEEPROM";
    const int count = std::min(std::max(length, 0), 64);
    std::uint8_t payload[72] = {};
    StoreLe32(payload, address);
    StoreLe32(payload + 4, std::uint32_t(count));
    if (set && data)
        std::memcpy(payload + 8, data, std::size_t(count));
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(3, set ? 1 : 0, payload, sizeof payload, answer);
    if (!set && data)
        std::memcpy(data, answer + 40, std::size_t(count));
    pEngine->PrintMessage(3, "%s bRet = %d, 0:fail, 1:success<--\n", kName, result);
    return result;
}

int DeviceSystem::FWPacketCMD_ClockSwitchDisable(int disable)
{
    static const char* const kName = "DeviceSystem::FWPacketCMD_ClockSwitchDisable";
    zvbdriver::SClockSwitchPayload payload {};
    StoreLe32(payload.disable, std::uint32_t(disable));
    const int result = FWPacketCMD(zvbdriver::kPacketClockSwitch, 1, payload.disable, sizeof payload, nullptr);
    pEngine->PrintMessage(3, "%s disable %d bRet = %d, 0:fail, 1:success<--\n", kName, disable, result);
    return 1;
}

int DeviceSystem::FWPacketCMD_SetSecurity(const std::uint8_t* keyRecord)
{
    static const char* const kName = "DeviceSystem::FWPacketCMD_SetSecurity";
    if (!keyRecord) {
        pEngine->PrintMessage(3, "%s key record NULL, return\n", kName);
        return 0;
    }
    pEngine->PrintSetSecurityInfo(kName, keyRecord);
    std::uint8_t answer[1024];
    // The answer is fetched so the driver's slot is free again; its outcome does not change ours.
    const int checked =
        FWPacketCMD(zvbdriver::kPacketSecurity, 1, keyRecord, sizeof(zvbdriver::SSecurityKeyRecord), answer);
    unsigned control = 0;
    HwMemoryReadDword(0x28000, &control, 4);
    if (keyRecord[0] != 0) {
        control &= 0xC0000000u;
        SecurityFlag = 0;
    } else {
        control |= 0x30000000u | 0x04000000u;
        SecurityFlag = 1;
    }
    HwMemoryWriteDword(0x28000, control, 4);
    pEngine->PrintMessage(3, "%s check %d, control 0x%08X, SecurityFlag %d, 0:fail, 1:success<--\n", kName, checked,
                          control, SecurityFlag);
    return 1;
}

int DeviceSystem::HwEeRead(unsigned offset, std::uint8_t* out, int length)
{
    if (!DrvAvail) {
        if (!ATE_Mode && !SLT_Mode)
            pEngine->PrintMessage(1, "No Device!\n");
        return 0;
    }
    if (!out || length <= 0)
        return 0;
    if (g_EEPROMBufferMode) {
        if (offset + unsigned(length) > sizeof EEPROMBuffer)
            return 0;
        std::memcpy(out, EEPROMBuffer + offset, std::size_t(length));
        return 1;
    }
    if (g_EFuseMode) {
        if (length == 16) {
            unsigned w[4] = {};
            const int result = eFuseLogicalRead(&w[0], &w[1], &w[2], &w[3], offset);
            if (result == -1) {
                std::memset(out, IsFamily("Nauv") ? 0xFF : 0x00, 16);
            } else {
                for (int i = 0; i < 4; ++i)
                    StoreLe32(out + 4 * i, w[i]);
            }
            return result;
        }
        const std::uint16_t request[2] = {std::uint16_t(offset), 2};
        std::uint16_t word = 0;
        const int result = eFuseRead(request, &word, 0);
        out[0] = std::uint8_t(word);
        if (length > 1)
            out[1] = std::uint8_t(word >> 8);
        return result;
    }
    return FWPacketCMD_AccessEEPROM(offset, out, 0, length);
}

// ---- initialisation ------------------------------------------------------------------------

bool DeviceSystem::LoadBufferFile()
{
    if (g_nEFUSESize > int(sizeof EEPROMBuffer)) {
        pEngine->PrintMessage(1, "EEPROM buffer size is less than eFuse size...\n");
        return true;
    }
    std::vector<std::uint8_t> bytes;
    if (!ReadFirmwareFile(CZvbPaths::FirmwareFile(eFuseBufferName), bytes, std::size_t(g_nEFUSESize)))
        return false;
    LoadBuffer(bytes.data(), bytes.size());
    return true;
}

void DeviceSystem::LoadBuffer(const std::uint8_t* bytes, std::size_t size)
{
    if (g_nEFUSESize < 0 || g_nEFUSESize > int(sizeof EEPROMBuffer))
        return;
    if (size > 0)
        std::memcpy(EEPROMBuffer, bytes, std::min<std::size_t>(size, std::size_t(g_nEFUSESize)));
}

// The chip's command path and eFuse size, and the MAC clock of a Nauv on USB.
bool DeviceSystem::InitSizes(const SInitChip& c)
{
    bool driverPath = false;
    for (const char* f : {"Nauv", "Kimb", "Lisk", "Wemp", "Dovre", "Tesk", "Ostra"})
        driverPath = driverPath || IsFamily(f);
    if (!driverPath && (c.type == 0 || c.type == 1 || c.type == 3 || m_iUsePayloadBigEndian))
        UseFWCmd = IsFamily("Aglo") ? 0 : 1;
    bool smallEfuse = false;
    for (const char* f : {"Nauv", "Dovre", "Kimb", "Lisk", "Wemp", "Tesk", "Ostra", "Surn", "Galdo"})
        smallEfuse = smallEfuse || IsFamily(f);
    if (smallEfuse) {
        eFuseBlockCount = 30;
        eFuseBlockLast = 509;
        g_nEFUSESize = 512;
    } else {
        eFuseBlockCount = 60;
        eFuseBlockLast = 1197;
        g_nEFUSESize = m_iEFuseSize;
    }
    eFuseBlockFirst = 480;
    pEngine->PrintMessage(3, "==> %s g_nEFUSESize %d \n", kInitName, g_nEFUSESize);
    TXWI_SIZE = 32;
    if (c.nauv && c.type == 1) {
        unsigned value = 0;
        HwMemoryReadDword(0x50029018, &value, 4);
        HwMemoryWriteDword(0x50029018, value | 0x00C40000u, 4);
    }
    return true;
}

// The firmware, once: a Nauv loads its own, the others take the ROM patch and the RAM code.
bool DeviceSystem::InitFirmware(const SInitChip& c)
{
    if (bFW_Load)
        return true;
    pEngine->PrintMessage(3, "%s load FW before bFW_Load = %d, m_ChipId = 0x%x, ATE_Mode %d\n", kInitName, bFW_Load,
                          m_ChipId, ATE_Mode);
    return c.nauv ? InitFirmwareNauv(c) : InitFirmwareFiles(c);
}

bool DeviceSystem::InitFirmwareNauv(const SInitChip& c)
{
    if (c.type != 0 && c.type != 1 && c.type != 4)
        return true;
    SendCMDToDriver(int(zvbdriver::kDriverCommand), 1, nullptr, nullptr);
    SendCMDToDriver(int(zvbdriver::kDriverCommand), 2, nullptr, nullptr);
    if (c.type == 0) {
        HwMemoryWriteDwordAuto(0x2500, 0x50000000u, 4);
        for (int i = 0; i < 2; ++i) {
            HwMemoryWriteDwordAuto(0x52498, 5, 4);
            Sleep(1);
        }
        if (SLT_Mode)
            for (int i = 0; i < 2; ++i) {
                HwMemoryWriteDwordAuto(0x52040, 0x80, 4);
                Sleep(1);
            }
        pEngine->PrintMessage(3, SLT_Mode ? "%s Set SLT LDO patch\n" : "%s Set LDO patch\n", kInitName);
        HwMemoryWriteDwordAuto(0x2500, 0x81020000u, 4);
    }
    if (!FWDownload(nullptr)) {
        pEngine->PrintMessage(3, "%s load FW fail, don't do initial chip step !!!!,return FALSE\n", kInitName);
        if (!ATE_Mode && !SLT_Mode)
            pEngine->PrintMessage(1, "load FW fail !!!!!!!, don't do initial chip step !!!!,\n");
        return false;
    }
    bFW_Load = 1;
    DLLDoInit();
    return true;
}

bool DeviceSystem::InitFirmwareFiles(const SInitChip& c)
{
    if (!SendClearFWBufferToDriver())
        return false;
    const bool liskFiles = IsFamily("Dovre") || IsFamily("Lisk");
    if (!liskFiles && LoadBufferFile()) {
        int bufferBin = m_iBufferBin > 0 ? m_iBufferBin : -1;
        if (bufferBin < 0) {
            m_IniBufferBin = pEngine->GetIniInt(c.chip.c_str(), "BufferBin", -1, "ini");
            if (m_IniBufferBin == -1)
                m_IniBufferBin = pEngine->GetIniInt("Settings", "BufferBin", -1, "ini");
            bufferBin = m_IniBufferBin;
        }
        if (bufferBin >= 0)
            pEngine->PLOX_SetBufferBin(static_cast<unsigned char>(bufferBin));
        if (m_iBufferBin < 2)
            WriteEEPROMDataToDriver();
    }
    int result;
    if (m_iLoadFWFromUI == 0) {
        pEngine->PrintMessage(3, SendFWStartDownloadFW(2, 0) ? "%s Rom patch download success\n"
                                                              : "%s Rom patch download fail\n",
                              kInitName);
        result = SendFWStartDownloadFW(1, 0);
        pEngine->PrintMessage(3, result ? "%s Ram download success\n" : "%s Ram download fail\n", kInitName);
    } else {
        const std::string rom = CZvbPaths::FirmwareFile(liskFiles ? "FW_Lisk_ROM.bin" : "FW_Wemp_ROM.bin");
        const std::string ram = CZvbPaths::FirmwareFile(liskFiles ? "WIFI_RAM_CODE_Lisk.bin" : "WIFI_RAM_CODE_Wemp.bin");
        result = 0;
        const unsigned romLength = FWDownloadDriver(rom.c_str());
        if (romLength != 0xFFFFFFFFu && SendFWStartDownloadFW(2, int(romLength))) {
            const unsigned ramLength = FWDownloadDriver(ram.c_str());
            result = ramLength != 0xFFFFFFFFu && SendFWStartDownloadFW(1, int(ramLength));
        }
    }
    if (!result) {
        pEngine->PrintMessage(3, "%s FW Download Fail !!!! return 0\n", kInitName);
        return false;
    }
    bFW_Load = 1;
    if (IsFamily("Lisk") || IsFamily("Wemp"))
        DLLDoInit();
    return true;
}

// The bus after the firmware: a Nauv's PCIe window, the USB init of a USB device.
bool DeviceSystem::InitBus(const SInitChip& c)
{
    if (c.nauv && c.type == 0) {
        HwMemoryWriteDwordAuto(0x2500, 0xA5000000u, 4);
        unsigned value = 0;
        HwMemoryReadDword(0x40024, &value, 4);
        HwMemoryWriteDwordAuto(0x40024, value | 0xC000, 4);
    }
    if (c.type == 1 || c.type == 4) {
        if (!IsFamily("Halm")) {
            unsigned value = 0;
            HwMemoryReadDword(0xA5000024, &value, 4);
            HwMemoryWriteDword(0xA5000024, value | 0xC000, 4);
        }
        std::vector<std::uint8_t> out;
        const std::uint8_t zero[2] = {};
        Control(zvbdriver::kUsbInit, zero, sizeof zero, 0, out);
    }
    return true;
}

// The store mode from the strap register: bit 31 set is eFuse, clear the buffer mode.
bool DeviceSystem::InitStoreMode(const SInitChip& c)
{
    unsigned strap = 0;
    if (c.type == 1 || c.type == 4 || c.type == 3) {
        HwMemoryReadDword(0x81070008, &strap, 4);
    } else if (c.nauv && c.type == 0) {
        unsigned saved = 0, base = 0;
        HwMemoryReadDwordAuto(0x2500, &saved, 4);
        HwMemoryWriteDwordAuto(0x2500, 0x81070008u, 4);
        HwMemoryReadDwordAuto(0x2500, &base, 4);
        HwMemoryReadDwordAuto(0x40000 + (0x81070008u - base), &strap, 4);
        HwMemoryWriteDwordAuto(0x2500, saved, 4);
    }
    if (strap & 0x80000000u) {
        eFuseModeType = eFuseNativeModeType = 3;
        g_EFuseMode = g_EEPROMBufferMode = 0;
    } else {
        eFuseModeType = eFuseNativeModeType = 1;
        g_EFuseMode = g_EEPROMBufferMode = 1;
    }
    pEngine->PrintMessage(3, "g_EEPROMBufferMode = %d, ATE_Mode=%d, SLT_Mode = %d, g_EEPROMFileLoad = %d\n",
                          g_EEPROMBufferMode, ATE_Mode, SLT_Mode, g_EEPROMFileLoad);
    return true;
}

// The buffer mode's file, or the eFuse when there is none.
bool DeviceSystem::InitBufferFile(const SInitChip&)
{
    if (g_EEPROMBufferMode && !g_EEPROMFileLoad) {
        if (LoadBufferFile()) {
            g_EEPROMFileLoad = 1;
            eFuseModeType = 4;
        } else {
            pEngine->PrintMessage(3, "%s Buffer mode file not found! Read from eFuse..., file name = %s\n",
                                  kInitName, eFuseBufferName);
            g_EEPROMBufferMode = 0;
            for (int i = 0; i < g_nEFUSESize && i + 16 <= int(sizeof EEPROMBuffer); i += 16) {
                if (!HwEeRead(unsigned(i), EEPROMBuffer + i, 16)) {
                    pEngine->PrintMessage(3, "%s read efuse or eeprom error, i=%d!!!!!! %s\n", kInitName, i, "");
                    return false;
                }
            }
        }
    }
    if (g_EEPROMFileLoad) {
        int kFree = 0;
        ReplaceItemByKFreeIC(&kFree);
    }
    return true;
}

// SLT mode on a chip that is not the golden one: RF test mode with the calibration dump.
bool DeviceSystem::InitSltMode(const SInitChip& c)
{
    if (SLT_Mode && !g_bIsGolden && (c.nauv || IsFamily("Lisk"))) {
        pEngine->PrintMessage(3, "%s Set RF Test Mode and enable CalDump, g_bIsGolden = %d\n", kInitName,
                              g_bIsGolden);
        CalibrationTestMode(1, 0);
        std::uint8_t on[1] = {1};
        unsigned size = 1;
        SendCMDToDriver(int(zvbdriver::kDriverCommand), 75, on, &size);
    }
    return true;
}

// The buffer to the driver and the firmware, and the settings read back from it.
bool DeviceSystem::InitBuffer(const SInitChip& c)
{
    if (c.nauv || IsFamily("Dovre") || IsFamily("Lisk"))
        WriteEEPROMDataToDriver();
    SetBufferModeToFW();
    if (IsFamily("Wemp") || m_iBufferBin == 2)
        for (int offset = 0; offset + 16 <= g_nEFUSESize && offset + 16 <= int(sizeof EEPROMBuffer); offset += 16)
            pQA->QA_ReadBulkEEPROM(offset, 16, EEPROMBuffer + offset);
    ReadSettingFromEEPROMBuffer();
    return true;
}

int DeviceSystem::Init()
{
    pEngine->PrintMessage(3, "%s ZVB DLL Build Date: %s Time: %s Version %s\n", kInitName, __DATE__, __TIME__,
                          DllVersion.c_str());
    pEngine->PrintMessage(3, "Support FW CMD Long format, new\n");
    g_EEPROMFileLoad = g_EEPROMBufferMode = g_EFuseMode = 0;
    RxOn = 0;
    TxRingSelect = 0;
    m_chPacketCMDSeq = 0;
    eFuseBlockCount = 30;
    eFuseBlockFirst = 480;
    eFuseBlockLast = 509;
    std::memset(MacAddress[0], 0xFF, 6);
    EEPROMReady = 0;
    if (!eFuseBufferName[0])
        std::snprintf(eFuseBufferName, sizeof eFuseBufferName, "%s", "eeprom.bin");
    if (!DrvAvail) {
        pEngine->PrintMessage(3, "%s driver load fail DrvAvail=%d, return FALSE\n", kInitName, DrvAvail);
        return 0;
    }
    pEngine->PLOX_GetChipID();
    SInitChip c;
    c.chip = ChipSection();
    m_iUsePayloadBigEndian = pEngine->GetIniInt(c.chip.c_str(), "BigEndian", -1, "ini");
    if (m_iUsePayloadBigEndian == -1)
        m_iUsePayloadBigEndian = pEngine->GetIniInt("Settings", "BigEndian", 0, "ini");
    m_iEFuseSize = pEngine->GetIniInt(c.chip.c_str(), "EFuseSize", 1024, "ini");
    c.type = GetDeviceType();
    c.nauv = IsFamily("Nauv");
    // The steps in their order; one that fails ends the initialisation with 0.
    static constexpr bool (DeviceSystem::*kSteps[])(const SInitChip&) = {
        &DeviceSystem::InitSizes,     &DeviceSystem::InitFirmware,   &DeviceSystem::InitBus,
        &DeviceSystem::InitStoreMode, &DeviceSystem::InitBufferFile, &DeviceSystem::InitSltMode,
        &DeviceSystem::InitBuffer,
    };
    for (const auto step : kSteps)
        if (!(this->*step)(c))
            return 0;
    EEPROMReady = 1;
    return 1;
}

int DeviceSystem::DLLDoInit()
{
    SendCMDToDriver(int(zvbdriver::kDriverCommand), 3, nullptr, nullptr);
    SendCMDToDriver(int(zvbdriver::kDriverCommand), 4, nullptr, nullptr);
    if (IsFamily("Nauv")) {
        // The family's MAC: its table, address, bandwidth, streams and receive table.
        WTBLInit();
        HwMemoryWriteDwordAuto(0x21800, 0x1002, 4);
        static const unsigned char kDeviceAddress[6] = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55};
        static const unsigned char kBroadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
        AsicSetDevMac(kDeviceAddress);
        AsicSetBssid(kDeviceAddress);
        AsicSetBW(0);
        AsicSetTxStream(0);
        AsicSetRxStream(2);
        AsicUpdateRxWCIDTable(255, kBroadcast);
        AsicSetMacTxRx(3, 0);
        HwMemoryWriteDwordAuto(0x21410, 0x40404040, 4);
        HwMemoryWriteDwordAuto(0x21418, 0x4000, 4);
        unsigned value = 0;
        HwMemoryReadDwordAuto(0x14260, &value, 4);
        HwMemoryWriteDwordAuto(0x14260, value | 0x30, 4);
        HwMemoryWriteDwordAuto(0x14800, 0x8000084Fu, 4);
    } else {
        SendCMDToDriver(int(zvbdriver::kDriverCommand), 74, nullptr, nullptr);
        if (IsFamily("Lisk")) {
            unsigned value = 0;
            HwMemoryReadDwordAuto(0x23200, &value, 4);
            HwMemoryWriteDwordAuto(0x23200, value | 0x800, 4);
            HwMemoryWriteDwordAuto(0x14800, 0x8000084Fu, 4);
        }
    }
    return 1;
}
