#pragma once

#include "wlan/boundary/ULMAXRoot.h"
#include "wlan/device/DeviceSystem.h"
#include "wlan/engine/UlmaxRoute.h"
#include "wlan/link/EtherQAFunction.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <utility>
#include <memory>
#include <string>
#include <vector>

class ControlInterfaceRoot;
class CFftCapture;
class CFftCaptureSession;
class CZvbIrrTestFile;
class CZvbApSession;
class CZvbDumpLog;
class CZvbScriptInterpreter;
class IZvbScriptEngine;
struct SZvbBfWorkArea;

// Converts 2n characters of hex text into n bytes: 16 x the first digit's value + the second's,
// kept to 8 bits; a character that is no hex digit counts 255.
void HexStringToBytes(unsigned char* out, const char* text, int n);

// The test engine: the one implementation of ULMAXRoot. It owns the command object and the
// current command transport, and keeps the device type and the adapter state between calls.
class ULMAX : public ULMAXRoot
{
public:
    ULMAX();
    ~ULMAX() override;
    ULMAX(const ULMAX&) = delete;
    ULMAX& operator=(const ULMAX&) = delete;

#include "wlan/engine/ULMAXOperations.inc"

    // The library's version text (PLOX_GetDllVersion hands out its first 8 characters).
    static const char* const kDllVersion;

    // One trace line at level (written when level <= DebugMode), prefixed by the device type.
    void PrintMessage(int level, const char* format, ...) __attribute__((format(printf, 3, 4)));
    // PrintMessage(level, "%s", text), without the formatting.
    void PrintText(int level, const char* text);
    // A Yes/No question of a failed command: traced and answered "continue".
    void AskContinue(const char* question);

    // Settings file readers (section, key, default, extension "ini").
    int GetIniInt(const char* section, const char* key, int defaultValue, const char* extension);
    unsigned GetIniHex(const char* section, const char* key, const char* defaultText, const char* extension);
    // Hex text as GetIniHex reads it: an optional "0x", then hex digits up to the first other
    // character; 0 for no text.
    static unsigned ParseHexText(const char* text);
    std::string GetIniString(const char* section, const char* key, const char* defaultText, std::size_t bufferSize);
    int GetIniMacAddress(const char* section, const char* key, unsigned char* out, const char* extension);
    // Loads the engine settings of the access-point session and the dump files.
    void ReadIniSettings();
    // The output folder joined with file into out (without a terminating zero; the caller gives
    // a zeroed buffer) when it fits length; 1 either way.
    int GetFullPath(char* out, int length, const char* file);

    // Sends one command through the current transport; 0 without one.
    int SendControlCommand(int cmdId, const void* payload, int length, void* out, int* outLength);
    // Converts each whole 32-bit word of the first *count bytes from big-endian in place and
    // copies the *count bytes to out.
    int CopyOutData(void* data, int* count, void* out);

    // QA packet encoders into the command object's request frame; 0 when the payload does not
    // fit the frame.
    int BuildQAPacket(std::uint16_t cmdId, std::uint16_t length, const void* payload);
    int BuildQAExtPacket(std::uint16_t cmdId, std::uint32_t extension, std::uint16_t count, std::uint16_t length,
                         const void* parameters);
    int BuildQAUIPacket(std::uint16_t cmdId, std::uint16_t length, const void* payload);
    // A UART request (Magic, CmdType 5, CmdID, Length big-endian, then the payload) into buffer.
    int BuildSerialCmdPacket(std::uint8_t* buffer, int cmdId, const void* payload, int length);
    static int CheckReply(int received, const std::uint8_t* status);
    int GetReason(const std::uint8_t* status);
    static int GetStatusWord(const std::uint8_t* word);
    void SetINicCmdType() { m_DefaultCmdType = 5; }
    void SetStandaloneCmdType() { m_DefaultCmdType = 8; }
    std::uint16_t CmdTypeOf(std::uint16_t cmdId) const;

    // Small services of the engine.
    // The register address of a USB or SDIO device's bus address; 0 (traced) outside the map.
    unsigned vqzusb_physical_addr_map(unsigned address);
    // The bandwidth (MHz) of a bandwidth code; 20 (traced) for an unknown code.
    int TransferBWDefineToValue(int code);
    // The resource-unit settings block: band, both counts, then the segments whose count is
    // not 0, all words big-endian. segment lengths are byte counts.
    std::vector<std::uint8_t> CalRUSetting(int band, int seg0Count, int seg1Count, const void* seg0,
                                           const int* seg0Length, const void* seg1, const int* seg1Length);
    // 1 when the IPv4 address answered one ICMP echo within 1000 ms.
    int Ping(const char* address);
    // The transmit descriptor size recorded for every chip: 32 (the argument is not used).
    int GetTxwiSize(int unused);
    // The selected item's text of a coded list (none: null) read as GetIniHex reads hex.
    unsigned GetComboHex(const char* selectedText);
    // Traces each of the count words with its index; 1. No words or a negative count trace
    // nothing.
    int PrintInputData(const int* words, int count);
    // The header fields of a 64-byte key record (never its key material) under prefix, then a
    // closing line; the header line alone for PrintSetSecurityHeader.
    void PrintSetSecurityInfo(const char* prefix, const unsigned char* record);
    void PrintSetSecurityHeader(const char* prefix, const unsigned char* record);
    // Opens member memberIndex of the device interface class for reading and writing (an
    // existing device only): its descriptor, or -1. *found becomes 1 when the member exists,
    // else 0; device types 2 and 6 give -1 at once and leave *found alone. The caller closes
    // the descriptor.
    int OpenDeviceInterface(const char* interfaceClass, int memberIndex, int* found, int deviceType);

    // ---- routes
    // The route of an operation with the route flags (zvbroute::k*) of its kind.
    EZvbRoute Route(unsigned flags) const;
    // The chip ID that selects the family: the engine's, else the device back-end's.
    unsigned ChipIdForFamily() const;
    bool IsChip(EZvbChipGroup group) const;
    // The test settings kept in the device back-end.
    SZvbTestSettings& Test() { return m_Device.m_Test; }
    // Waits between the steps of a sequence (milliseconds); tests replace it.
    void Wait(int ms);
    void SetWait(std::function<void(int)> wait) { m_wait = std::move(wait); }
    // Sends a command whose payload is 32-bit words, each big-endian.
    int SendWords(int cmdId, std::initializer_list<std::int64_t> words, void* out = nullptr, int* outLength = nullptr);
    // The driver-level TX and RX switches of the driver route.
    int DriverTxToggle(const std::uint8_t* txFrames);
    int DriverRxToggle(int setChannelFirst);
    // The Nauv family's bursts and WF settings before a continuous TX on the driver route.
    void NauvContinuousTxWarmUp(unsigned WFSelect);
    // One driver command with its words (host order); the driver exchange's result.
    int DriverCommand(int number, std::initializer_list<std::uint32_t> words);
    // PLOX_RDDStart and PLOX_RDDStop (the driver's radar test), PLOX_RDDStartExt and
    // PLOX_RDDStopExt (a detector and its RX input).
    int RddDriverTest(bool start);
    int RddStartStop(bool start, unsigned RDDNum, unsigned RxInSel);
    // PLOX_SetTxPath and PLOX_SetRxPath.
    int SetPath(bool tx, unsigned char path);
    // The register script before a start (the back-end's script name, else "Registers.txt").
    int ExternalRegisterSetting();
    // The stored channel and bandwidths to the access point before its starts.
    int CheckChannelBWAndSend();
    // A start or stop sent as one QA operation off the driver route, setting a running flag.
    // The QA command on the access point and unified routes; the back-end's step on the driver route.
    int RunSwitch(const char* name, int (EtherQAFunction::*qa)(), int SZvbTestSettings::*flag, int flagValue,
                  const std::function<int()>& driver);
    bool SecurityFlagOfQa() const;
    // PLOX_DBDCStartRXExt (v2 false) and PLOX_DBDCStartRXExtV2.
    int DBDCStartRx(bool v2, int band, unsigned rxPath, unsigned char* mac, int staId, int preamble, int ltfgi,
                    int userMask);
    // The RX information file after a DBDC RX stop; false when a file cannot be made.
    bool WriteRxInfoFile();
    // Driver command number with a reply of words (host order); zeros when it failed.
    std::vector<std::uint32_t> DriverRead(int number, int words);
    // The driver-level good-packet count and PER from the accumulated FCS error and MDRDY counts.
    void GetRXOK_PER(int* rxOk, float* per);
    // The RX info record's refresh (statistics action 0).
    int RefreshRxInfo();
    int RefreshJarvRxInfo();
    // One RX value from the statistics record (word), or the unified or driver RX OK count.
    int RxValueFromRecord(const char* name, int word, int* value, bool driverRxOk);
    // RX OK of both bands at the start of the latest refresh.
    std::uint32_t m_SavedRxOk[2] = {};
    // Non-zero while a capture runs (set by the capture thread): the statistics are not read then.
    std::atomic<int> m_FFTRun{0};
    // The RF registers of the register-level families go by firmware packet (not the access point).
    bool RfByFirmwarePacket() const;
    // Stores words of the HIF test parameter block after the open check.
    int HifSetWords(std::initializer_list<std::pair<int, int>> words);
    // How a dump traces its replies: the count's name, whether a reply of 0 entries is traced too,
    // and the name of the running total traced after each reply that brings entries (or none).
    struct SDumpTrace
    {
        const char* count;
        bool countOfEveryReply;
        const char* total;
    };
    // Fetches a command dump (entries of entryBytes) until the device answers 0 entries; 0 when
    // a count does not fit the reply or the collection area.
    int CollectDump(int cmdId, int band, std::size_t entryBytes, std::vector<std::uint32_t>& entries,
                    const SDumpTrace& trace);
    int m_CmdDumpRunning = 0;
    // The store goes through QA commands: the access point, or unified commands.
    bool QaStore() const;
    int EfuseModeType(bool native, int* value);
    // The firmware-packet EEPROM and eFuse access of one data word.
    int FWPacketStore(bool efuse, unsigned address, int* setData, int bIsSet, int length);
    std::uint8_t m_BufferMode = 1;
    // The apply-IQ-compensation flag, the initial temperature and the current TSSI DC byte.
    int m_ApplyIQCompensation = 0;
    std::uint8_t m_InitialTemperature = 0, m_CurrentTssiDc = 0;
    // One MPS array after its band word: through the command object (qa) or as command cmdId.
    int MpsArray(const char* name, int cmdId, int (EtherQAFunction::*qa)(int, const int*, int), int band,
                 const int* data, int count);
    // The device's current MAC address.
    unsigned char m_CurrentMac[6] = {};
    // The second address of the MU group table (set by the MU group set-up).
    unsigned char m_MuGroupAddress[6] = {};
    // Set by the path operations: the next DBDC channel set-up is sent even when unchanged.
    std::uint8_t m_bPathChanged = 0;
    unsigned char m_BFerMac[6] = {}, m_BFeeMac[4][6] = {};
    // Set by the eBF Korv set-ups for the life of the engine: soundings repeat and the DBDC
    // starts use the set-up's addresses.
    int m_BBFATEInit = 0;
    int m_ieBFATEnR = 0;
    // Steps shared by the beamforming ATE set-ups.
    int PlainBfAteSettings(const unsigned char* device, const unsigned char* dest, unsigned Channel, unsigned PHYMode,
                           unsigned MCS, unsigned BW);
    int KorvLinkInfo(unsigned char* bssid, unsigned char* device);
    int KorvStations();
    int KorvAssociation(unsigned flag2, unsigned bwCode, unsigned phyMode, unsigned mcs, unsigned char* peer);
    int KorvStaRecBf(const unsigned (&head)[8], unsigned phyMode, unsigned nT, unsigned nR, unsigned bwCode);
    int KorvIbfContent(unsigned band, unsigned char* source, unsigned char* dest);
    // PLOX_TXBFerValid and PLOX_TXBFerUnValid.
    int BFerValidity(const char* name, int valid);
    // A golden-device operation: 0 when the adapter is not open, else the call's result (traced).
    int TarnCall(const char* name, const std::function<int()>& call);
    int m_NumOfRxUsr = 0;

    EtherQAFunction& EtherQA() { return m_EtherQA; }
    // The beamforming work area (made on first use).
    SZvbBfWorkArea& BfWork();
    DeviceSystem& Device() { return m_Device; }
    // The type the device back-end found for device type -1.
    void SetDetectedDeviceType(int type) { m_iDeviceType = type; }
    ControlInterfaceRoot* ControlInterface() const { return m_pControlInterface; }
    int DeviceType() const { return m_iDeviceType; }
    int DebugMode() const { return m_iDebugMode; }

    // The engine settings of the access-point session and the dump files.
    struct SIniSettings
    {
        int DumpDebug = -1, WiFiPower = -1, WiFiPowerCR = 0, WiFiPowerOnValue = 0, BufferSize = -1;
        std::string RxVectorSetting, RxVectorResult, RxVectorDump, RxVectorDumpDone, RecalDumpDone,
            WinRxVectorDump, WinRxVectorDumpDone, WinRecalDump, WinRecalDumpDone, WinIQDump, WinIQDumpDone,
            APIP, APUser, APPwd, ated, dmesg, RDDDump, RDDDumpDone, WinRDDDump, WinRDDDumpDone, CalDumpOutFolder,
            RecalDumpStopCR;
        std::string CalID[32];
    };
    const SIniSettings& IniSettings() const { return m_IniSettings; }
    // The access point's telnet session and the dump parser (made on first use).
    CZvbApSession& ApSession();
    CZvbDumpLog& DumpLog();
    // The spectrum capture model the IRR and FFT operations work on (made on first use).
    CFftCapture& FftCapture();
    // The engine's own capture settings and start (ZVB_SetFFTSettings, ZVB_StartFFTCapture).
    CFftCaptureSession& CaptureSession();
    // Ends a running capture and joins its thread (closing the adapter, the engine going).
    void StopCapture();
    // One chunk of captured samples of a path's I (0) or Q (1) into dest, at most capacityBytes
    // of them; *count gets the device's count. 0 when nothing was copied.
    int GetWiFiSpectrumChunk(int WiFiSelect, int IorQ, unsigned* count, void* dest, std::size_t capacityBytes);
    // The last Type given to PLOX_EnableFFTCapture.
    int m_FFTCaptureFlag = 0;
    // The script interpreter (made on first use).
    CZvbScriptInterpreter& ScriptInterpreter();
    // The register script before TX and RX starts: scriptFileName (or "Registers.txt" when empty)
    // inside the host program's folder only, logged to "RegistersLog.txt"; 0 when it is not there.
    int RunRegisterScript(const char* scriptFileName);
    int breadinisetting = 0;

    int CmdFail = 0;
    int g_bIsDLLOpenSuccess = 0;
    unsigned char m_CmdDestMac[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    unsigned char m_SrcMac[6] = {};
    std::uint16_t m_DefaultCmdType = 8;

private:
    void ReplaceControlInterface(ControlInterfaceRoot* transport);
    // The open of the driver types and the access point, with or without the control interface
    // and the adapter's initialisation.
    int OpenDriverOrEthernet(const char* name, bool withDownload);

    EtherQAFunction m_EtherQA;
    ControlInterfaceRoot* m_pControlInterface = nullptr;
    SIniSettings m_IniSettings;

    int m_iDeviceType = -1;
    int m_iDebugMode = 0;
    int g_bIsGolden = 0;
    int m_iChipId = 0;
    int m_iSubChipId = 0;
    int m_iChipVersion = 0;
    int m_iEthCmdRetry = -1;
    int m_iLastDbdcChannelBand = -1;
    int m_UartConfig[3] = {1, 115200, 0};
    // Last: its construction traces through the members above.
    DeviceSystem m_Device;
    // After the device back-end: the session's receive thread ends before the members above go.
    std::unique_ptr<CZvbDumpLog> m_pDumpLog;
    std::unique_ptr<CZvbApSession> m_pApSession;
    std::unique_ptr<IZvbScriptEngine> m_pScriptOps;
    std::unique_ptr<CZvbScriptInterpreter> m_pScriptInterpreter;
    std::unique_ptr<CFftCapture> m_pFftCapture;
    // After the model it drives, so it goes first.
    std::unique_ptr<CFftCaptureSession> m_pCaptureSession;
    std::unique_ptr<CZvbIrrTestFile> m_pIrrTestFile;
    std::shared_ptr<SZvbBfWorkArea> m_pBfWork;
    std::function<void(int)> m_wait;
};
