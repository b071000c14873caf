#pragma once

#include "wlan/device/ZvbTestSettings.h"
#include "wlan/platform/IDriverChannel.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <cstdio>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class ULMAX;
class EtherQAFunction;
class CZvbOutputFile;

// The test-frame request of a TX start, as the host's record lays it out.
struct STxFrames
{
    std::uint32_t PacketCount;
    std::uint16_t PacketSize;
    std::uint8_t FrameControl[2];
    std::uint8_t Duration[2];
    std::uint8_t Addr1[6];
    std::uint8_t Addr2[6];
    std::uint8_t Addr3[6];
    std::uint8_t SequenceControl[2];
    std::uint8_t Reserved[2];
    std::uint32_t TxDescriptor[8];  // word 0 bit 31: loopback mode
    std::uint32_t RingNumber;
    std::uint32_t PayloadKind;  // 1 fixed byte, 2 random, else the 100-byte pattern
    std::uint8_t Pattern[100];
};
static_assert(sizeof(STxFrames) == 172, "the host's TX frame record");
static_assert(offsetof(STxFrames, TxDescriptor) == 32 && offsetof(STxFrames, RingNumber) == 64 &&
                  offsetof(STxFrames, Pattern) == 72,
              "the host's TX frame record");

// The engine's device back-end for adapters behind the WLAN test driver (device types 0 PCIe,
// 1 and 4 USB, 3 SDIO, -1 detect): the driver channel, the settings, register access, the
// firmware download and firmware packet commands, and the adapter's initialisation per chip
// family. The engine embeds one; it traces through the engine.
class DeviceSystem
{
public:
    explicit DeviceSystem(ULMAX* engine);
    ~DeviceSystem();
    DeviceSystem(const DeviceSystem&) = delete;
    DeviceSystem& operator=(const DeviceSystem&) = delete;

    // ---- settings
    void InitValue();
    int GetIniSetting();
    int GetDeviceType() const;
    int GetDllVersion();
    void SetATEMode(int mode) { ATE_Mode = mode; }
    void SetSLTMode(int mode);
    int SetAssignAdapter();
    void SetAssignAdapterIndex(int index);
    void SetDriverIndex(int index) { m_iDriverIndex = index; }

    // ---- driver channel
    // Opens the adapter of the device type (detecting it for -1); 1 on success.
    int OpenDevice();
    // Finds the USB adapter as a network adapter (NDIS); 1 when found.
    int LoadDevice();
    // Stops TX and both RX pipes and closes the driver; 1 without an open driver.
    int UnloadDriver();
    // One I/O control through the driver: for 0x223688 the command number is sent first. *length
    // gives the payload length and receives the driver's reply length; at most *length reply
    // bytes are copied back to data.
    int SendCMDToDriver(int ioControlCode, int command, void* data, unsigned* length);
    // The QA command packet through I/O control 0x2236AC: the reply (at most replyCapacity
    // bytes) into reply; *replyLength the bytes returned. False when the driver failed.
    bool SendQaPacket(const void* packet, unsigned size, std::uint8_t* reply, unsigned replyCapacity,
                      unsigned* replyLength);
    int OpenUartDevice();
    int SetUartConfig(const int config[3]);
    int CloseUartDevice();
    IDriverChannel* DriverHandle() const { return m_hDevice.get(); }
    // Takes an open channel as the adapter's driver (a stand-in of the driver in process).
    void SetDriverChannel(std::unique_ptr<IDriverChannel> channel)
    {
        m_hDevice = std::move(channel);
        DrvAvail = m_hDevice ? 1 : 0;
    }

    // ---- register access
    int HwMemoryReadDword(unsigned offset, unsigned* out, int length);
    void HwMemoryWriteDword(unsigned offset, unsigned value, int length);
    int HwMemoryReadDwordAuto(unsigned offset, unsigned* out, int length);
    void HwMemoryWriteDwordAuto(unsigned offset, unsigned value, int length);
    unsigned GetChipName();

    // ---- firmware download
    int FWDownload(const char* path);
    int FWDScatters(const char* path);
    // The download of an image already read (file names it in the log): packets of 1024 bytes,
    // the 54-byte trailer kept as FWInformation.
    int FWDScattersImage(const std::vector<std::uint8_t>& image, const std::string& file);
    int FWDScattersSendPacket(int size, const std::uint8_t* bytes);
    int FWDSendCMDReq(unsigned imageLength);
    int FWDSendRestartReq();
    int FWDStartReq();
    int FWDCheckIsSuccess();
    int FWDCheckSeqNum();
    std::uint8_t FWDCGetInfoFromDriver(int ioControlCode, void* out, int outLength);
    unsigned FWDownloadDriver(const char* path);
    // The bytes of an image already read handed to the driver in chunks; the count sent.
    unsigned FWDownloadDriverImage(const std::vector<std::uint8_t>& image);
    void NextFWDSeq();
    int SendClearFWBufferToDriver();
    int SendFWStartDownloadFW(int kind, int length);
    int SetFWDataToDriver(const void* chunk, unsigned offset, unsigned count);

    // ---- firmware packet commands
    int FWPacketCMDInit(std::uint8_t* header32, int command, int extendedCommand, int set);
    void NextPacketCMDSeq();
    int SendFWCMDPacket(int ring, const std::uint8_t* descriptor16, const std::uint8_t* packet);
    int PacketCMDCheckIsSuccess(void* answer, int length);
    int PacketCMDCheckSeqNum();
    int FWPacketCMD_AccessReg(unsigned address, unsigned* value, int set);
    // length: at most 16 bytes of one eFuse block / at most 64 EEPROM bytes.
    int FWPacketCMD_AccessEfuse(unsigned address, std::uint8_t* data, int set, int length);
    int FWPacketCMD_AccessEEPROM(unsigned address, std::uint8_t* data, int set, int length);
    // One RF register of WF path 0 or 1.
    int FWPacketCMD_AccessWF(unsigned address, unsigned* value, int set, int wfPath);
    // count registers {0, address, value} in one packet; a read stores the answer's last value
    // into values[count - 1]. Counts the packet (or, for a read, the answer) cannot hold fail.
    int FWPacketCMD_AccessMultiReg(const unsigned* addresses, unsigned* values, int set, int count);
    // The firmware's clock switch; its answer is not checked. Always 1.
    int FWPacketCMD_ClockSwitchDisable(int disable);
    // Installs (ucAddRemove 0) or removes a key from a 64-byte key record, then sets or clears the
    // security bits of register 0x28000 and SecurityFlag. Always 1; null is refused with 0.
    int FWPacketCMD_SetSecurity(const std::uint8_t* keyRecord64);
    int HwReadRF(int wfPath, unsigned address, unsigned* value) { return FWPacketCMD_AccessWF(address, value, 0, wfPath); }
    int HwWriteRF(int wfPath, unsigned address, unsigned value) { return FWPacketCMD_AccessWF(address, &value, 1, wfPath); }
    // One firmware packet command (0xED) with its payload on ring 1; its answer (1024 bytes)
    // into answer1024 (null: not fetched, result 1). The answer check's result.
    int FWPacketCMD(int extendedCommand, int set, const std::uint8_t* payload, unsigned length,
                    std::uint8_t* answer1024);
    // The EEPROM image: from the buffer in buffer mode, else the eFuse in eFuse mode, else the
    // EEPROM, through firmware packet commands.
    int HwEeRead(unsigned offset, std::uint8_t* out, int length);

    // ---- transmit path
    void KickTXAction(int action, int frameType, int repeat, int ringMask, std::uint8_t* buffer, int length);
    void SelectTxRing(int ring);
    void SwitchFWDownloadPath();

    // ---- driver-level TX and RX (DeviceSystemTxRx.cpp)
    // Starts TX with the test frame, or stops a running TX (then waits 200 ms).
    void OnBtnTrStartTx(const STxFrames& frames);
    // Builds the test frame and loads it (ring slots on PCIe Nauv, the TX buffer otherwise);
    // count and length of the frame out; frame type 20.
    int TrInitStartTx(unsigned* count, unsigned* length, const STxFrames& frames);
    void TrInitTXWI(std::uint8_t* txd32, unsigned packetSize);
    // Starts RX (setting the channel first when asked) or stops a running RX.
    void OnBtnTrStartRx(int setChannel);
    void OnBtnTrResetCounter();
    void ResetWFPHYCounter();
    void EnablePHYCounter();
    void SetTxQueue(int ring);
    void SetTXRXLoopback();
    void SetSystemBWRegister();
    int SetChannelByBW();
    int SetChannelSwitch(const std::uint8_t* request36);
    int SetChannelRequest(const std::uint8_t* request16);
    int SetTxPower0(std::uint8_t power0, std::uint8_t power1);
    int SetTxPower0_Lisk(std::uint8_t power0);
    void ReadChannelTxPower0();
    void ReadChannelTxPower1();
    unsigned ReadChannelTxPower(int path);
    void SetRxPath(std::uint8_t path);
    void StartTone(int type);
    int StartContiTxToneExt(int start, int antenna, int toneType, int toneFrequency, int dcI, int dcQ);
    int StopContiTxTone();
    int StartContinusTx(int start, int modulation, int primaryBW, int primaryChannel, int rate, int wfSelect);
    int StopContinusTx();
    int SetTXTonePower(int dec0, int dec1);
    int SetTXTonePowerGain(int item, int value);
    void SetFreqOffset(int offset);
    int SetTxIPG(int gap);
    int SetDestMAC(const unsigned char* address);
    int SetRMacOff(int off);
    void SetePATxCr(int path);
    // The carrier stop of the older chips' BBP window (registers 96 and 16).
    void StopTxCarrierBbp();
    // The BBP register window: the chips this back-end drives have none, so it reads and
    // writes nothing and leaves *data as it was.
    void BbpRegAccess(int write, unsigned offset, unsigned* data);
    int CalCtrlChannel(int central, int position, int* primary);
    int CalTXDRate(int preamble, int rate, std::uint8_t* txdRate);
    int AsicSetMacTxRx(int which, int enable);
    void KickRingTXAction(int action, int frameType, int repeat, int maxLength, int minLength, int ringType);
    void LoadDescriptor(int ringType, int ringIndex, const std::uint8_t* descriptor, int length);
    void LoadTxBuffer(int ringType, int ringIndex, const std::uint8_t* bytes, int length, int flag);
    int PcieRxControl(int first, int second, std::uint8_t* out, int outSize);
    bool IsPcieNauv() const;
    bool IsFamily(const char* name) const;

    // ---- statistics, status and MAC set-up (DeviceSystemStatus.cpp)
    // The getters of one or more reply words of a driver command; a null output is refused.
    int GetDriverRxCount(unsigned* out);
    int GetRCPI(int* rcpi0, int* rcpi1);
    int GetFreqOffsetFromRX(int* out);
    int GetPhyMdrdy(int* cck, int* ofdm);
    int GetFCSErr(int* cck, int* ofdm);
    int GetPD(int* cck, int* ofdm);
    int GetCCK_SIG_SFD(int* sig, int* sfd);
    int GetOFDMErr(int* sig, int* tag);
    int GetRSSI0(int* wb0, int* ib0, int* wb1, int* ib1);
    int GetRSSIFromRX(int* rssi0, int* rssi1);
    int GetRxSNR(int* snr0, int* snr1);
    int GetTxTransmittedCount(unsigned* out);
    int GetSecurityResult(int* out);
    int GetThermalSensorValue(int* out);
    int GetACIHit(int* out);
    int GetFAGCRssiR0(int* inBand, int* wideBand);
    int GetCollectRSSIAvg(int* count, void* values);
    int GetRXMdrdy(unsigned* out);
    // Adds the FCS errors and MDRDY since the last read to the totals; RX OK and PER of the totals.
    int GetRXOK_PER(int* rxOk, float* per);
    int GetRxU2MData(int* out);
    int GetHwCounter(unsigned* fcs, int* zero, float* zeroF, int* ofdmPD);
    int GetStatistics(std::uint8_t* buffer, int size);
    int RxControl(int action, int value, std::uint8_t* buffer, int size);
    unsigned GetChipVersion();
    int GetQDLowHignBound(int* low, int* high);
    int GetTXPower(unsigned* power0, unsigned* power1);
    void RefreshChipSettingsFromEngine();
    void GeteFuseSettings(std::uint8_t* out26);
    int IsHighBandChannel() const { return CurrentChannel > 14 ? 1 : 0; }
    int HIFTestGetStatus(unsigned* o1, unsigned* o2, unsigned* o3, unsigned* o4, unsigned* o5, unsigned* o6);
    int HIFTestGetTxRxData(std::uint8_t* tx, int* txLength, std::uint8_t* rx, int* rxLength);
    int HIFTestSetRxData(const std::uint8_t* bytes, int n);
    int HIFTestSetTxData(const std::uint8_t* bytes, int n);
    void HwEeWrite(unsigned offset, const std::uint8_t* data, int length);
    int AsicSetBW(int bw);
    int AsicSetBssid(const unsigned char* mac);
    int AsicSetDevMac(const unsigned char* mac);
    int AsicSetRxStream(int n);
    int AsicSetTxStream(int n);
    int AsicSetRxFlag();
    // Writes the WTBL1 words of entry wcid (entry 0 when wcid lies beyond the table).
    void AsicUpdateRxWCIDTable(int wcid, const unsigned char* mac);
    void Patch();
    void SetPcieRemap();
    // The high byte of the EEPROM word of the current channel's group (68, 72 or 76).
    int ReadChannelGroupByte();
    // A copy of a TX power word adjusted by the temperature compensation bytes; nothing is stored.
    unsigned CompensateTxPowerByTemp(unsigned powerWord);
    int CheckChannelBWAndSend();
    void ExternalRegisterSetting();

    // ---- calibration tests (DeviceSystemCalibration.cpp)
    // The firmware's answer word (0 success, 1 failure).
    int CalibrationTestMode(int mode, int argument);
    int CalibrationTest(int action, unsigned item);
    // Repeats an item and appends its register values to "CalResult.txt"; 0 when declined.
    int CalibrationRobustTest(unsigned item, int count);
    // The same; on families other than Nauv and Kimb the repetitions run on the robust thread.
    int CalibrationRobustTestExt(unsigned item, int repeat, int band);
    // Ends the robust thread after its current repetition and waits for it.
    void StopRobustThread();
    // Waits until the robust thread has done its repetitions.
    void WaitRobustThread();
    int CheckCalibrationResult(int calibrationCase, unsigned address, unsigned value, int* result);
    int GetCalibrationEventinfo();
    void CalibrationOperation(unsigned item, const int* arguments);
    int SetCalDump(int flag);
    // The calibration steps: each sends its request to the calibration sender, which sends
    // nothing and returns 1.
    int CalibrationStep(const char* trace, int identifier, const std::uint32_t* words, int count);
    int RCalibration(int argument);
    int SwitchChannelOperation();
    int ThermoCal(int enable, int periodTrigger, int tempDiffTrigger, int reserve1, int reserve2);
    int SetLED(int number, int control);
    int SetRDDTest(int start);
    int SetBFEnableToDriver(int bandwidth, int implicitFlag, int explicitFlag, int ndpaRate, int ndpRate, int time);
    int SetTXeBFProc(int enable);
    int SetTXiBFProc(int enable);
    int SetTXBFProfileAccess(int flag);
    int SetCollectRSSINum(int count);
    int HIFTestStartLoopback();
    int HIFTestStopLoopback();
    int UDMAAction(int action);
    int WIFIPowerOff();
    // The WTBL layout and the place of an entry.
    struct SWtblLayout
    {
        std::uint8_t count[4];
        std::uint8_t size[4];
        std::uint32_t base[4];
        std::uint32_t fid[4];
        std::uint32_t pageSize;
    };
    struct SWtblEntryInfo
    {
        std::uint8_t index;
        std::uint32_t address[4];
        std::uint16_t fid[4];
        std::uint16_t pageIndex[4];
    };
    void WTBLInit();
    int WTBLGetEntry234(std::uint16_t index, SWtblEntryInfo* info);
    // Builds, shows or hides the capture dialog through the hooks a windowed host registered;
    // without them it traces and returns 1.
    int ShowFFTCaptureDialog(int show);
    struct SFftDialogHooks
    {
        int (*show)(DeviceSystem& device, int show) = nullptr;
        void (*release)(void* dialog) = nullptr;
    };
    static void SetFftDialogHooks(const SFftDialogHooks& hooks);
    void ReleaseFftDialog();

    // ---- DAC calibration and the calibration result file (DeviceSystemCalResult.cpp)
    int SendExpectedDac(int band, int channelBand, int txChain, int group, int channel, unsigned dac,
                        int measuredPower, int targetPower);
    int ResetDacOffset(int band, int channelBand, int txChain, int group);
    // The writers of "CalResult.txt": false (0) when a line could not be written (told).
    bool WriteCalibrationResultHead(int calibrationId);
    int WriteCalibrationResultCRValue(int calibrationId, int checkResult, int reserved);
    int WriteCalibrationResultHeadLiskType(int calibrationId, CZvbOutputFile* file);
    int WriteCalibrationResultCRValueLiskType(int calibrationId, int reserved, int headWritten);
    // "CalResult.txt" in the output folder.
    static std::string CalResultPath();

    // ---- beamforming profiles and files (DeviceSystemBeamforming.cpp)
    // One subcarrier entry of a beamforming profile, as the driver delivers it.
    struct PFMU_DATA
    {
        std::uint32_t word[5];  // angle fields in words 0 to 2; word 4 the subcarrier index
    };
    static_assert(sizeof(PFMU_DATA) == 20, "a profile entry is 20 bytes");
    static double PhiFieldToAngle(unsigned field9);
    static double PsiFieldToAngle(unsigned field);
    static int SubcarrierFieldToIndex(unsigned word);
    static int SignExtend8(int value) { return value >= 128 && value <= 255 ? value - 256 : value; }
    // An element of the steering matrix as the steering file writes it: x 128 towards zero, a
    // negative code plus 256.
    static int SteeringCode(double value);
    // The steering matrix text file (1536 lines) of the last full profile read; null: "Tarn.txt".
    int CreateTarnTxt(const char* fileName, int nTx, int nRx);
    int EnableETXBF(int flag);
    int EnableITXBF(int flag);
    int GetISPFMUChange(int input, int* changed);
    int SetByPassMACCheckEnable(int flag);
    int SetBFTXPowerNormalizeEnable(int flag);
    int TXBFProfileTagRead(unsigned profileIdx, void* data, int* length);
    int TXBFProfileTagWrite(unsigned profileIdx, const void* data, int* length);
    int TXBFProfileDataRead(unsigned profileIdx, unsigned subCarrierIdx, void* data, int* length);
    int TXBFProfileDataWrite(unsigned profileIdx, unsigned subCarrierIdx, const void* data, int* length);
    int TXBFProfileDataReadAll(unsigned txBfType, unsigned profileIdx, unsigned bw, void* data, int* length);
    int TXBFProfileDataWriteAll(unsigned txBfType, unsigned profileIdx, unsigned bw, const void* data, int* length);
    int TXBFProfileTagValid(int validFlag, int profileIdx);
    int WritePhiToFile(const PFMU_DATA* entries, unsigned count);
    int WritePsiToFile(const PFMU_DATA* entries, unsigned count);
    int FillPhiTable(const PFMU_DATA* entries, unsigned count);
    int FillPsiTable(const PFMU_DATA* entries, unsigned count);
    // The angle tables of the last full profile read: 128 records of 16 doubles each.
    double m_PhiTable[128][16] = {};
    double m_PsiTable[128][16] = {};
    unsigned m_BFProfileCount = 0;

    // ---- EEPROM buffer and chip settings (DeviceSystemEeprom.cpp)
    // Reads up to g_nEFUSESize bytes of the EEPROM buffer file into EEPROMBuffer; false when the
    // file cannot be read.
    bool LoadBufferFile();
    // The bytes of an EEPROM buffer file already read, at most g_nEFUSESize of them.
    void LoadBuffer(const std::uint8_t* bytes, std::size_t size);
    // The calibration-item switches of "Setup.ini".
    struct SSetupCfg
    {
        std::int32_t R_CAL, TempSensor, RxDCOC_CAL, RC_CAL, SG_LOGEN_CAL, LC_CAL, TX_LOFT_CAL, TXIQ_CAL, TSSI_CAL,
            TSSI_Compensation, DPD_CAL, RXIQC_FI_CAL, RXIQC_FD_CAL, TSSIPeriod, TemperatureDetect;
    };
    static_assert(sizeof(SSetupCfg) == 60, "fifteen 32-bit switches");
    // length bytes of the image in force into pEEBuf at offset (the whole image from its start
    // when length is g_nEFUSESize).
    void ReadEEPROM(unsigned offset, unsigned length);
    int ReadEEPROMFromBuffer(const std::int16_t request[2], void* destination);
    void ReadSettingFromEEPROMBuffer();
    int ReplaceItemByKFreeIC(int* isKFree);
    int SendEEPROMSourceToDriver();
    void WriteEEPROMDataToDriver();
    int SetLoadBufferbinFileName(const char* name);
    int SeteFuseBufferToFW();
    int SeteFuseBufferToFWLisk();
    int SetBufferModeToFW();
    // Reads "Setup.ini" of the output folder: 0 after a complete read, else ENOENT (none there, or
    // one another user owns or may write, which is told).
    int ReadSetupCfg();
    // The same from text already read (the file's content).
    void ParseSetupCfg(const std::string& text);
    // Writes the image (g_nEFUSESize bytes) to path, whole; 1 either way.
    int SaveEEPROMBufferToFile(const char* path);

    // ---- eFuse (DeviceSystemEfuse.cpp)
    // The eFuse controller's registers as the device type reaches them.
    static constexpr unsigned kEfuseControl = 0x81070008, kEfuseWriteData = 0x81070010, kEfuseReadData = 0x81070030;
    static constexpr unsigned kEfuseTableStart = 480;
    static constexpr int kEfuseTableEntries = 32;  // the two physical blocks 0x1E0 and 0x1F0
    // 1 read; -1 block not present; 0 controller time-out.
    int eFuseLogicalRead(unsigned* d0, unsigned* d1, unsigned* d2, unsigned* d3, unsigned address);
    int eFuseLogicalRead1(unsigned* value, unsigned address);
    int eFusePhysicalRead(unsigned* d0, unsigned* d1, unsigned* d2, unsigned* d3, unsigned address);
    int eFusePhysicalRead1(unsigned* value, unsigned address);
    int eFuseReadBytes(unsigned address, unsigned count, std::uint8_t* destination);
    int eFusePhysicalReadBytes(unsigned address, unsigned count, std::uint8_t* destination);
    // request: {16-bit offset, 16-bit byte count}.
    int eFuseRead(const std::uint16_t request[2], std::uint16_t* words, int zeroFill);
    int eFusePhysicalReadWords(const std::uint16_t request[2], std::uint16_t* words);
    // Burns the four words into the physical block at address: checked first, so data equal to
    // the burnt content gives 1 without starting the controller and a 0 where the eFuse holds a
    // 1 gives 0.
    int eFusePhysicalWrite(unsigned d0, unsigned d1, unsigned d2, unsigned d3, unsigned address);
    int eFusePhysicalWriteRegisters(unsigned address, unsigned length, const std::uint8_t* data);
    // The bits of the new words still to burn (new XOR current); 0 when a burnt bit would clear.
    int eFuseWriteDelta(unsigned* w0, unsigned* w1, unsigned* w2, unsigned* w3, unsigned address);
    // A logical write of length (1 to 16) bytes at offset; 1 written.
    int eFuseWriteRegisters(unsigned offset, unsigned length, const std::uint16_t* data);
    // request: {16-bit offset, 16-bit length, then 16-bit data words}.
    int eFuseWrite(const std::uint16_t* request, unsigned requestWords);
    void WriteEfuseFromBuffer();
    std::uint16_t eFuseGetFreeBlockCount();
    // The table entry of a logical block: its number with two check bits.
    static std::uint8_t eFuseTableEntry(unsigned logicalBlock);

    // ---- initialisation
    int Init();
    int DLLDoInit();

    // Waits between polls (milliseconds); tests replace it.
    void SetSleep(std::function<void(int)> sleep) { m_sleep = std::move(sleep); }

    // The buffers a driver reply and a firmware file may fill.
    static constexpr unsigned kDriverBufferSize = 81920;
    static constexpr unsigned kFwImageBufferSize = 5120001;
    static constexpr unsigned kFwDataRecordSize = 4232;
    static constexpr unsigned kFwDataMax = 4224;
    static constexpr unsigned kTxBufferSize = 80000;
    static constexpr unsigned kPacketCmdBufferSize = 8192;

    // ---- the object's state (members keep their settings' names)
    unsigned RobustCalID = 0, RobustBand = 0, RobustRepeat = 0, RobustWaitAfterCmd = 0, RobustWaitAfterDump = 0;
    char ScriptFileName[256] = {};
    int CalTestMode = 0;
    int EventSubType = 0, CalibrationType = 0;
    unsigned m_iCalResEvCnt = 0;
    unsigned m_ChipId = 0;
    unsigned m_ChipVersion = 0;
    int m_Band1 = 0;

    int m_DLLCalRXInfo = 0, m_bFWCumCnt = 0, m_iLoadScriptLog = 0, m_iCreateRxInfoFile = 0, m_iSupportBinFile = 0,
        m_iReCalWaitTime = 0, m_iLoadFWFromUI = 0, m_iEthCmdRetry = 1, m_iUseCmdDump = 0, m_iNonLegacyPower = 0,
        m_iAssignAdapter = -1, m_bAssignAdapterSet = 0, m_iUART = 0, m_iDLLeFuseRW = 0, m_iTXRound = 0,
        m_iTarnTXTTest = 0, m_iBFEnable = 0, m_iTXJumpWorkaround = 0, m_iATE = 0, m_iReCallUnifiedCmd = 0,
        m_iUnifiedCmd = 0, m_iBFDebug = 0, m_iPrintFWContent = 0, m_iBFSoundingRateNDPA = 0,
        m_iBFSoundingRateNDP = 0, m_iKorvFFTTest = 0, m_iBFTarnTXPower0 = 0x15, m_iBFTarnTXPower1 = 0x15,
        m_iBFTarnTXPower2 = 0x12, m_iFFTShow = 0x12, m_iDisSmoothing = 0, m_iShowCompareQDFailLog = 1,
        m_iBufferBin = -1, m_IniBufferBin = -1, m_iUsePayloadBigEndian = 0, m_iQACmdForEfuse = 0,
        m_iEFuseSize = 1024, m_iDBDCChip = 0;
    int m_iChannelBand = 0;
    int m_iUseDriverReturn = 1, m_iRxVectorRewrite = 0, m_bIsUseOldCmd = 0;
    unsigned char m_GoldenAPMac[6] = {}, m_DutAPMac[6] = {};
    std::string m_striCapFile, m_striCapFileDone;

    unsigned DrvAvail = 0;
    unsigned char FWInformation[54] = {};
    int g_EEPROMFileLoad = 0, g_EEPROMBufferMode = 0, eFuseModeType = 0, eFuseNativeModeType = 0, g_EFuseMode = 0;
    unsigned char EEPROMBuffer[4096] = {};
    std::uint16_t eFuseBlockCount = 0, eFuseBlockFirst = 0, eFuseBlockLast = 0;
    int TXWI_SIZE = 0;
    int m_CurrentITXBFEnable = 0, m_CurrentETXBFEnable = 0, SecurityFlag = 0;
    unsigned char CurrentChannel = 1, CurrentSystemBW = 0, CurrentPrimaryBW = 0;
    unsigned char LastPrimaryBW = 255, LastSystemBW = 255, LastChannel = 255, MuQDBW = 0;
    char eFuseBufferName[129] = {};  // 128 characters and the terminator
    int EEPROMReady = 0;
    unsigned char RxOn = 0;
    int FWDownloadPath = 0, TxRingSelect = 0;
    std::vector<std::uint8_t> TxBuffer;
    int bFW_SetBufferMode = 0, bFW_Load = 0, RecalDumpStatus = 0;
    int ATE_Mode = 0, SLT_Mode = 0;
    unsigned char MacAddress[3][6] = {};
    std::uint8_t m_chFWDSeq = 0, m_chPacketCMDSeq = 0;
    int RxCounters[12] = {};
    unsigned char TxPowerInfo[26] = {};
    // TX and RX state of the driver-level tests.
    int m_bTxRunning = 0, m_bRxRunning = 0, m_LoopbackMode = 0, m_CurrentTxQueue = 0, m_bCarrierRunning = 0;
    int m_ePA = 0, m_Reason = 0, m_RxPath = 0, m_TxPath = 1, m_bProtectedFrame = 0, m_TxPatternRandom = 0;
    unsigned char CurrentPerPktBW = 0, m_Preamble = 0, m_Rate = 0, m_STBC = 0, m_bLDPC = 0, m_ShortGI = 0;
    unsigned char m_TxPower0 = 0, m_TxPower1 = 0;
    unsigned m_TxPowerWord0 = 0, m_TxPowerWord1 = 0;
    unsigned char m_ChannelGroupBoundary[2] = {14, 64};
    std::uint8_t m_LastChannelSwitch[36] = {}, m_LastChannelRequest[16] = {};
    int m_bLastChannelSwitch = 0, m_bLastChannelRequest = 0;
    unsigned m_RMacSave[11] = {};
    unsigned m_RX_FCSErrCnt = 0, m_RX_MdrdyCunCnt = 0;
    unsigned m_HifTestConfig[11] = {};
    SSetupCfg SetupCfg = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1000, 1};
    std::vector<std::uint16_t> pEEBuf;
    unsigned char m_efuselogicalBuffer[4096] = {};
    // The last calibration event: {CR address, CR value} per entry.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> CalResultEvent;
    // How many writes of "CalResult.txt" lost their lines (told by the writer): a robust test
    // that lost any answers failure.
    std::atomic<int> CalResultLost{0};
    SWtblLayout m_WtblLayout = {};
    void* m_pFFTDlg = nullptr;
    int m_TSSIOn = 0;
    std::string DllVersion;
    int m_iCommandTimeout = 1000;
    int RecalStatus = 0, IQRawMode = 0;
    // Read by the robust calibration thread, set by the host's thread and the dump parser.
    std::atomic<int> RecalStopFlag {0};
    int g_fP = 0;
    int OSVersionClass = 0;
    unsigned char AdapterRecord[520] = {};
    int m_nNDIS = 0;
    int g_bIsGolden = 0;
    int UseFWCmd = 0;
    int g_nEFUSESize = 512;
    EtherQAFunction* pQA = nullptr;
    unsigned char bDeviceConnect = 0;
    int DumpStatus = 0;
    unsigned char IQDumpFlag = 0;
    unsigned m_ChipIdSetting = 0;
    int m_iDebugMode = 0;
    int m_iDriverIndex = 0;
    int m_iForceLoadEE = 0;
    int m_UartConfig[3] = {1, 115200, 0};
    std::string m_ndisDevicePath;
    ULMAX* pEngine = nullptr;
    // The settings of the next TX or RX test.
    SZvbTestSettings m_Test;

    void Sleep(int ms) { m_sleep(ms); }

private:
    // Asks whether to go on after a failed driver call: never in ATE or SLT mode; traced and
    // answered "continue" otherwise.
    void AskContinue(const char* question);
    bool Control(std::uint32_t code, const void* input, std::uint32_t inputLength, std::uint32_t outputCapacity,
                 std::vector<std::uint8_t>& output);
    // Builds, sends and checks one download request with its payload words (at most three).
    int FWDRequest(const char* name, std::uint8_t command, std::initializer_list<std::uint32_t> words);
    // Sends one firmware download packet on the transmit path.
    void SendFWDPacket(const std::uint8_t* packet, int length, bool data);
    std::string ChipSection() const;
    // The steps of Init(), in its table; each false ends it with 0.
    struct SInitChip
    {
        std::string chip;  // the chip's settings section
        int type = 0;      // the device type
        bool nauv = false;
    };
    static constexpr const char* kInitName = "DeviceSystem::Init";
    bool InitSizes(const SInitChip& c);
    bool InitFirmware(const SInitChip& c);
    bool InitFirmwareNauv(const SInitChip& c);
    bool InitFirmwareFiles(const SInitChip& c);
    bool InitBus(const SInitChip& c);
    bool InitStoreMode(const SInitChip& c);
    bool InitBufferFile(const SInitChip& c);
    bool InitSltMode(const SInitChip& c);
    bool InitBuffer(const SInitChip& c);

    std::unique_ptr<IDriverChannel> m_hDevice;
    // The robust calibration thread; m_robustMutex guards its start, stop and parameter block.
    std::thread m_robustThread;
    std::mutex m_robustMutex;
    void CalibrationRobustThread();
    int SendCalibrationRequest(const std::uint8_t* payload20, std::uint8_t* answer1024);
    int RobustPrompt();

public:
    std::function<void(int)> m_sleep;
};
