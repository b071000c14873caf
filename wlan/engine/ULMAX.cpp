#include "wlan/engine/ULMAX.h"

#include "wlan/apsession/CZvbApSession.h"
#include "wlan/apsession/CZvbDumpLog.h"
#include "wlan/fft/CFftCapture.h"
#include "wlan/fft/CFftCaptureSession.h"
#include "wlan/fft/CZvbIrrTestFile.h"
#include "wlan/script/CZvbScriptInterpreter.h"

#include "wlan/link/EtherControlInterface.h"
#include "wlan/link/QuilControlInterface.h"
#include "wlan/link/SerialControlInterface.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbPaths.h"
#include "wlan/platform/CZvbTrace.h"
#include "zvbdevice/ZvbWire.h"

#include <cstdarg>
#include <cstdio>
#include <strings.h>
#include <cstdlib>
#include <cstring>

const char* const ULMAX::kDllVersion = "1.0.48.0";

namespace {

// Hex digit values of HexStringToBytes: 255 for any other character.
unsigned char UlmaxHexValue(char c)
{
    if (c >= '0' && c <= '9')
        return static_cast<unsigned char>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<unsigned char>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<unsigned char>(c - 'a' + 10);
    return 255;
}

}  // namespace

void HexStringToBytes(unsigned char* out, const char* text, int n)
{
    for (int i = 0; i < n; ++i)
        out[i] = static_cast<unsigned char>(16 * UlmaxHexValue(text[2 * i]) + UlmaxHexValue(text[2 * i + 1]));
}

ULMAX::ULMAX() : m_EtherQA(this), m_Device(this)
{
    m_iDebugMode = GetIniInt("Settings", "DebugMode", 0, "ini");
}

ULMAX::~ULMAX()
{
    PrintMessage(3, "==> %s, removing ULMAX itself\n", "ULMAX::~ULMAX");
    // A capture thread sends through the transport below: it ends first.
    StopCapture();
    m_pApSession.reset();
    delete m_pControlInterface;
    m_pControlInterface = nullptr;
    PrintMessage(3, "<== %s\n", "ULMAX::~ULMAX");
}

// ---- trace and settings --------------------------------------------------------------------

void ULMAX::PrintMessage(int level, const char* format, ...)
{
    if (level > m_iDebugMode)
        return;
    std::va_list args;
    va_start(args, format);
    CZvbTrace::Write(CZvbTrace::Prefix(m_iDeviceType, g_bIsGolden != 0), format, args);
    va_end(args);
}

void ULMAX::PrintText(int level, const char* text)
{
    if (level > m_iDebugMode)
        return;
    CZvbTrace::WriteText(CZvbTrace::FormatText(CZvbTrace::Prefix(m_iDeviceType, g_bIsGolden != 0), text));
}

void ULMAX::AskContinue(const char* question)
{
    PrintMessage(1, "%s", question);
    PrintMessage(1, "%s", "-> continue (the library does not end its host)\n");
}

int ULMAX::GetIniInt(const char* section, const char* key, int defaultValue, const char*)
{
    const std::string path = CZvbPaths::SettingsFile();
    CZvbTrace::WriteText("Show DLL Path\r\n" + path + "\n");
    return CZvbIniReader::GetFileInt(path, section, key, defaultValue);
}

unsigned ULMAX::GetIniHex(const char* section, const char* key, const char* defaultText, const char*)
{
    const std::string path = CZvbPaths::SettingsFile();
    CZvbTrace::WriteText("Show DLL Path\r\n" + path + "\n");
    return ParseHexText(CZvbIniReader::GetFileString(path, section, key, defaultText, 32).c_str());
}

unsigned ULMAX::ParseHexText(const char* text)
{
    if (!text)
        return 0;
    std::size_t i = 0;
    if (text[0] == '0' && (text[1] == 'x' || text[1] == 'X'))
        i = 2;
    unsigned value = 0;
    for (; text[i]; ++i) {
        const unsigned char digit = UlmaxHexValue(text[i]);
        if (digit > 15)
            break;
        value = value * 16 + digit;
    }
    return value;
}

std::string ULMAX::GetIniString(const char* section, const char* key, const char* defaultText, std::size_t bufferSize)
{
    return CZvbIniReader::GetFileString(CZvbPaths::SettingsFile(), section, key, defaultText, bufferSize);
}

int ULMAX::GetIniMacAddress(const char* section, const char* key, unsigned char* out, const char*)
{
    const std::string path = CZvbPaths::SettingsFile();
    CZvbTrace::WriteText("Show DLL Path\r\n" + path + "\n");
    std::string text = CZvbIniReader::GetFileString(path, section, key, "000000000000", 32);
    if (!text.empty()) {
        text.resize(12, '\0');
        HexStringToBytes(out, text.c_str(), 6);
    }
    return 0;
}

void ULMAX::ReadIniSettings()
{
    static const char* const kName = "ULMAX::ReadIniSettings";
    PrintMessage(3, "%s-->", kName);
    const std::string path = CZvbPaths::SettingsFile();
    const std::string text = CZvbIniReader::ReadSettingsFile(path);
    char chip[32];
    std::snprintf(chip, sizeof chip, "Settings_VQZ%04X", unsigned(m_iChipId) & 0xFFFFu);
    PrintMessage(3, "--%s : VQZ%04X", kName, unsigned(m_iChipId) & 0xFFFFu);

    // A: the chip section with -1, then "Settings" with 0.
    auto ruleA = [&](const char* key) {
        const int v = CZvbIniReader::GetInt(text, chip, key, -1);
        return v == -1 ? CZvbIniReader::GetInt(text, "Settings", key, 0) : v;
    };
    // B: the chip section with 0, then "Settings" with 0.
    auto ruleB = [&](const char* key) {
        const int v = CZvbIniReader::GetInt(text, chip, key, 0);
        return v == 0 ? CZvbIniReader::GetInt(text, "Settings", key, 0) : v;
    };
    // C (and D with the key's name as default): the chip section with "Nil"; "Nil" reads
    // "Settings" with the built-in default; an empty result leaves the setting as it was.
    auto ruleC = [&](const char* key, const char* builtIn, std::string& setting) {
        std::string v = CZvbIniReader::GetString(text, chip, key, "Nil");
        if (!v.empty() && strcasecmp(v.c_str(), "Nil") != 0) {
            setting = v;
            return;
        }
        if (v.empty())
            return;
        v = CZvbIniReader::GetString(text, "Settings", key, builtIn);
        if (!v.empty())
            setting = v;
    };

    SIniSettings& s = m_IniSettings;
    s.DumpDebug = ruleA("DumpDebug");
    s.WiFiPower = ruleA("WiFiPower");
    s.WiFiPowerCR = ruleB("WiFiPowerCR");
    s.WiFiPowerOnValue = ruleB("WiFiPowerOnValue");
    s.BufferSize = ruleA("BufferSize");
    // The drive-letter defaults of the original platform become bare file names: the dump
    // fetchers place them in the output folder.
    ruleC("RxVectorSetting", "", s.RxVectorSetting);
    ruleC("RxVectorResult", "", s.RxVectorResult);
    ruleC("RxVectorDump", "dump_RXV.hex", s.RxVectorDump);
    ruleC("RxVectorDumpDone", "dump_RXV_done.txt", s.RxVectorDumpDone);
    ruleC("RecalDumpDone", "recal_done.txt", s.RecalDumpDone);
    ruleC("WinRxVectorDump", "RxVectorDump.txt", s.WinRxVectorDump);
    ruleC("WinRxVectorDumpDone", "RxVectorDumpFinish.txt", s.WinRxVectorDumpDone);
    ruleC("WinRecalDump", "RecalDump.txt", s.WinRecalDump);
    ruleC("WinRecalDumpDone", "RecalDumpFinish.txt", s.WinRecalDumpDone);
    ruleC("WinIQDump", "IQDump.txt", s.WinIQDump);
    ruleC("WinIQDumpDone", "IQDumpFinish.txt", s.WinIQDumpDone);
    ruleC("APIP", "192.168.1.1", s.APIP);
    // The access point's log-in has no built-in value: the shipped settings file carries it.
    ruleC("APUser", "", s.APUser);
    ruleC("APPwd", "", s.APPwd);
    ruleC("ated", "ated", s.ated);
    std::string dmesg;
    ruleC("dmesg", "dmesg -c -s 50000", dmesg);
    if (!dmesg.empty())
        s.dmesg = dmesg + "\r\n";
    ruleC("RDDDump", "rdd_pulse.hex", s.RDDDump);
    ruleC("RDDDumpDone", "rdd_pulse_done.txt", s.RDDDumpDone);
    ruleC("WinRDDDump", "rdd_pulse.hex", s.WinRDDDump);
    ruleC("WinRDDDumpDone", "rdd_pulse_done.txt", s.WinRDDDumpDone);
    ruleC("CalDumpOutFolder", "", s.CalDumpOutFolder);
    ruleC("RecalDumpStopCR", "Nil", s.RecalDumpStopCR);
    for (int i = 0; i < 32; ++i) {
        const std::string key = "CalID" + std::to_string(i);
        ruleC(key.c_str(), key.c_str(), s.CalID[i]);
    }
    breadinisetting = 1;
    PrintMessage(3, "<--%s : m_strRxVecDumpFile = %s", kName, s.RxVectorDump.c_str());
}

int ULMAX::GetFullPath(char* out, int length, const char* file)
{
    static const char* const kName = "ULMAX::GetFullPath";
    PrintMessage(3, "%s iLen=%d-->\n", kName, length);
    const std::string path = CZvbPaths::Join(CZvbPaths::OutputDir(), file ? file : "");
    if (length > 0 && path.size() <= std::size_t(length))
        std::memcpy(out, path.data(), path.size());
    else
        PrintMessage(3, "%s iLen is too short\n", kName);
    PrintMessage(3, "%s len = %d, szFile = %s\n", kName, int(path.size()), path.c_str());
    PrintMessage(3, "%s <--\n", kName);
    return 1;
}

// ---- command link --------------------------------------------------------------------------

int ULMAX::SendControlCommand(int cmdId, const void* payload, int length, void* out, int* outLength)
{
    if (!m_pControlInterface)
        return 0;
    return m_pControlInterface->Send(cmdId, payload, length, out, outLength);
}

int ULMAX::CopyOutData(void* data, int* count, void* out)
{
    auto* bytes = static_cast<std::uint8_t*>(data);
    const int n = *count;
    for (int i = 0; i + 4 <= n; i += 4) {
        const std::uint32_t v = zvbwire::LoadBe32(bytes + i);
        std::memcpy(bytes + i, &v, 4);
    }
    if (n > 0)
        std::memcpy(out, bytes, std::size_t(n));
    return 1;
}

std::uint16_t ULMAX::CmdTypeOf(std::uint16_t cmdId) const
{
    if (cmdId == 0x2102)
        return 5;
    if (cmdId == 0x1601)
        return 9;
    return m_DefaultCmdType;
}

namespace {

void UlmaxWriteFrameHeader(std::uint8_t* frame, const unsigned char* dest, const unsigned char* src,
                           std::uint16_t etherType, std::uint16_t cmdType, std::uint16_t cmdId, std::uint16_t seq,
                           std::uint16_t length)
{
    std::memset(frame, 0, EtherQAFunction::kFrameSize);
    std::memcpy(frame, dest, 6);
    std::memcpy(frame + 6, src, 6);
    zvbwire::StoreBe16(frame + 12, etherType);
    std::uint8_t* qa = frame + EtherQAFunction::kEtherHeader;
    zvbwire::StoreBe32(qa + zvbwire::kReqMagic, zvbwire::kMagic);
    zvbwire::StoreBe16(qa + zvbwire::kReqCmdType, cmdType);
    zvbwire::StoreBe16(qa + zvbwire::kReqCmdId, cmdId);
    zvbwire::StoreBe16(qa + zvbwire::kReqLength, length);
    zvbwire::StoreBe16(qa + zvbwire::kReqSeq, seq);
}

}  // namespace

int ULMAX::BuildQAPacket(std::uint16_t cmdId, std::uint16_t length, const void* payload)
{
    if (length > EtherQAFunction::kMaxFramePayload) {
        PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n", "ULMAX::BuildQAPacket", length, 0,
                     EtherQAFunction::kMaxFramePayload);
        return 0;
    }
    std::uint8_t* frame = m_EtherQA.RaSendPacket;
    UlmaxWriteFrameHeader(frame, m_CmdDestMac, m_SrcMac, 0x2880, CmdTypeOf(cmdId), cmdId, m_EtherQA.m_Seq, length);
    if (payload && length)
        std::memcpy(frame + EtherQAFunction::kEtherHeader + 12, payload, length);
    return 1;
}

int ULMAX::BuildQAExtPacket(std::uint16_t cmdId, std::uint32_t extension, std::uint16_t count, std::uint16_t length,
                            const void* parameters)
{
    if (length > EtherQAFunction::kMaxFramePayload - 8) {
        PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n", "ULMAX::BuildQAExtPacket",
                     length, 0, EtherQAFunction::kMaxFramePayload - 8);
        return 0;
    }
    std::uint8_t* frame = m_EtherQA.RaSendPacket;
    UlmaxWriteFrameHeader(frame, m_CmdDestMac, m_SrcMac, 0x2880, m_DefaultCmdType, cmdId, m_EtherQA.m_Seq,
                          static_cast<std::uint16_t>(length + 8));
    std::uint8_t* p = frame + EtherQAFunction::kEtherHeader + 12;
    zvbwire::StoreBe32(p, extension);
    zvbwire::StoreBe32(p + 4, count);
    if (parameters && length)
        std::memcpy(p + 8, parameters, length);
    return 1;
}

int ULMAX::BuildQAUIPacket(std::uint16_t cmdId, std::uint16_t length, const void* payload)
{
    if (length > EtherQAFunction::kMaxFramePayload) {
        PrintMessage(3, "Error %s: payload length %d. Should be within %d ~ %d\n", "ULMAX::BuildQAUIPacket", length,
                     0, EtherQAFunction::kMaxFramePayload);
        return 0;
    }
    std::uint8_t* frame = m_EtherQA.RaSendPacket;
    UlmaxWriteFrameHeader(frame, m_SrcMac, m_SrcMac, 0x2881, m_DefaultCmdType, cmdId, m_EtherQA.m_Seq, length);
    if (payload && length)
        std::memcpy(frame + EtherQAFunction::kEtherHeader + 12, payload, length);
    return 1;
}

int ULMAX::BuildSerialCmdPacket(std::uint8_t* buffer, int cmdId, const void* payload, int length)
{
    zvbwire::StoreBe32(buffer + zvbwire::kReqMagic, zvbwire::kMagic);
    zvbwire::StoreBe16(buffer + zvbwire::kReqCmdType, 5);
    zvbwire::StoreBe16(buffer + zvbwire::kReqCmdId, static_cast<std::uint16_t>(cmdId));
    zvbwire::StoreBe16(buffer + zvbwire::kReqLength, static_cast<std::uint16_t>(length));
    if (payload && length > 0)
        std::memcpy(buffer + zvbwire::kRequestHeaderSize, payload, std::size_t(length));
    return 1;
}

int ULMAX::CheckReply(int received, const std::uint8_t* status)
{
    return received == 0 && zvbwire::LoadBe16(status) == 0 ? 1 : 0;
}

int ULMAX::GetReason(const std::uint8_t* status)
{
    const std::uint16_t value = zvbwire::LoadBe16(status);
    PrintMessage(3, " GetReason TmpStatus %d\n", value);
    return value == 0 ? 1 : 0;
}

int ULMAX::GetStatusWord(const std::uint8_t* word)
{
    const std::uint16_t value = zvbwire::LoadBe16(word);
    return value <= 2 ? value : 0;
}

void ULMAX::ReplaceControlInterface(ControlInterfaceRoot* transport)
{
    delete m_pControlInterface;
    m_pControlInterface = transport;
}
