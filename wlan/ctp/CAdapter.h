#pragma once

#include <cstdint>
#include <string>

class COID;
class CSite;

// One WLAN module reached through the serial adapter stack. Test operations become OID requests
// on its channel; most are AT parameters: numbered functions of the module, set or read one at
// a time through the test OID 0xFFA0C911. Results: 0 success, -1 a request failed, -3 a null
// output, -4 an argument out of range, -6 an empty result table, -7 a capture not finished.
class CAdapter
{
public:
    static constexpr std::uint32_t kOidMcrRw = 0xFFA0C801;
    static constexpr std::uint32_t kOidEepromRw = 0xFFA0C803;
    static constexpr std::uint32_t kOidTestMode = 0xFFA0C901;
    static constexpr std::uint32_t kOidRxStatus = 0xFFA0C903;
    static constexpr std::uint32_t kOidAbortTestMode = 0xFFA0C906;
    static constexpr std::uint32_t kOidWifiTest = 0xFFA0C911;
    static constexpr std::uint32_t kOidIcapTestMode = 0xFFA0C913;
    static constexpr std::uint32_t kOidIcapMode = 0xFFA0C915;
    static constexpr std::uint32_t kOidIcapDumpData = 0xFFA0C917;
    static constexpr std::uint32_t kOidCurrentAddress = 0x01010102;
    static constexpr std::uint32_t kOidPnpPower = 0xFD010101;

    CAdapter(const std::wstring& deviceName, const std::wstring& description, COID* channel, CSite* site);
    virtual ~CAdapter();
    CAdapter(const CAdapter&) = delete;
    CAdapter& operator=(const CAdapter&) = delete;

    virtual int GetTypeCode() = 0;
    // Slots 2 to 61.
    virtual int EnableTempCompensation(int enable);
    virtual int StartRxTest();
    virtual int GetRxTestStatus(std::uint32_t* rxOk, std::uint32_t* crcError);
    virtual int StartTxTest(int gain, int rate, int preamble, int size, int count);
    virtual int GetTxTestStatus(std::uint32_t* sent, std::uint32_t* ok);
    virtual int SetGuardIntervalMode(int mode);
    virtual int StartLocalFrequecyTest(int gain);
    virtual int StartCarrierSuppressionTest(int gain, int rate);
    virtual int StartTrxIQCal();
    virtual int StartTSSICal();
    virtual int StartDPDcal(int gain);
    virtual int SetTrSwitchType(int type);
    virtual int SetRfSxMode(int mode);
    virtual int SetPLLMode(int mode);
    virtual int SetSlowClockMode(int mode);
    virtual int SetADCMode(int mode);
    virtual int SetMeasureMode(int mode);
    virtual int SetVoltageCompMode(int mode);
    virtual int SetDPDMode(int mode);
    virtual int SetTSSIMode(int mode);
    virtual int SetTxPwrGainCode(int code);
    virtual int SetTxPwrMode(int mode);
    virtual int GetTrxIQCalStatus(std::uint32_t* words, std::uint32_t length, std::uint32_t* written, std::uint32_t* extra);
    virtual int GetTSSICalStatus(std::uint32_t* status);
    virtual int GetDPDCalStatus(std::uint32_t* words, std::uint32_t length, std::uint32_t* written, std::uint32_t* extra);
    virtual int GetRXVStatus(std::uint32_t* words, std::uint32_t length, std::uint32_t* written, std::uint32_t* extra);
    virtual int GetRXStatisticsStatus(std::uint32_t* words, std::uint32_t length, std::uint32_t* written,
                                      std::uint32_t* extra);
    virtual int GetMeasureStatus(std::uint32_t* words, std::uint32_t length, std::uint32_t* written, std::uint32_t* extra);
    virtual int GetThermoSensorStatus(std::int32_t* low, std::int32_t* high);
    virtual int GetVoltageSensorStatus(std::int32_t* low, std::int32_t* high);
    virtual int ReadEEPRom16(std::uint32_t offset, std::uint16_t* value);
    virtual int WriteEEPRom16(std::uint32_t offset, std::uint16_t value);
    virtual int SetDPDCalStatus(const std::uint32_t* words, std::uint32_t byteCount, std::uint32_t* done);
    virtual int StartCWTest(int gain, int rate, int preamble, int cwMode);
    virtual int StartCWTest_FennE1(int gain, int rate, int preamble, int cwMode);
    virtual int SetCh14FilterForJapan(int value);
    virtual int ReadEfuse32(std::uint32_t address, std::uint32_t* value);
    virtual int WriteEfuse32(std::uint32_t address, std::uint32_t value);
    virtual int GetPowerDetectorStatus(std::int32_t* low, std::int32_t* high);
    virtual int SetMacAddress(const std::uint8_t* address);
    virtual int SetTA(const std::uint8_t* address);
    virtual int SetRxOkMatchRule(int rule);
    virtual int SetChBandwidth(int bandwidth);
    virtual int SetDataBandwidth(int bandwidth);
    virtual int SetPrimarySetting(int setting);
    virtual int SetEncodeMode(int mode);
    virtual int SetJMode(int mode);
    virtual int SetInternalCaptContent(int content);
    virtual int SetInternalCaptTriggerMode(int mode);
    virtual int SetInternalCaptSize(int size);
    virtual int SetInternalCaptTriggerOffset(int offset);
    virtual int GetInternalCaptStartingAddr(std::uint32_t* address);
    virtual int GetInternalCaptStoppingAddr(std::uint32_t* address);
    virtual int GetInternalCaptWrapperAddr(std::uint32_t* address);
    virtual int GetRxRSSI(std::uint32_t* value);
    virtual int GetPhyRSSI(std::uint32_t* value);
    virtual int StartTriggerIcap();
    virtual int StartRDD();
    virtual int StartCHSwitchForICAP();
    virtual int SetModuleReversedValue(int value);

    // Life and references.
    void OpenDevice();
    void CloseDevice();
    bool IsClosed() const { return m_referCnt == 0; }
    std::string GetName() const { return m_name; }
    std::wstring GetDeviceName() const { return m_deviceName; }
    CSite* GetSite() const { return m_pSite; }
    COID* GetChannel() const { return m_pOID; }
    int RefCount() const { return m_referCnt; }

    // OID access.
    int QueryOID(std::uint32_t oid, void* buffer, std::uint32_t length, std::uint32_t* written);
    int SetOID(std::uint32_t oid, const void* buffer, std::uint32_t length);
    int SetTestMode();
    int SetNormalMode();
    int SetIcapTestMode();
    int SetPnpPower(std::uint32_t mode);
    int GetMACAddr(std::uint8_t* address);

    // AT parameters.
    int SetATParam(std::uint32_t index, std::uint32_t value);
    int GetATParam(std::uint32_t index, std::uint32_t* value);
    int GetATParamRXVDump(std::uint32_t index, std::uint32_t argument);
    int GetQueryResult(std::uint32_t resultIndex, std::uint32_t* words, std::uint32_t length, std::uint32_t* written,
                       std::uint32_t* extra);
    int SetATParamiCap(std::uint32_t index, std::uint8_t* record4100);
    int GetATParamiCapStatus(std::uint32_t index);
    int GetATParamiCapData(std::uint32_t index, std::uint8_t* record560);
    int ReadRegister(std::uint32_t address, std::uint32_t* value);
    int WriteRegister(std::uint32_t address, std::uint32_t value);
    int SetChannel(std::uint32_t frequency);
    int SetBandWidth(std::uint32_t bandwidth);
    int StopTest();

    // Command wrappers of the engine's road.
    int STPOpenAdapter();
    int STPCloseAdapter();
    int STPSetTestMode(int mode);
    int STPATESetBand(int band);
    int STPSetDBDCBandIndex(int index);
    int STPSetChannel(int second, std::uint32_t frequency);
    int STPSetSystemBW(int bandwidth);
    int STPSetPerPacketBW(int bandwidth);
    int STPSetPrimaryBW(int selection);
    int STPSetPreamble(int preamble);
    int STPSetTxIPG(int gap);
    int STPSetTxPowerExt(std::uint32_t power);
    int STPSetTxPowerExtV2(std::uint32_t power, int band, int channel1, int channelBand1, int channel2, int channelBand2,
                           int wfSelect);
    int STPSetTxPayLoad(int selector, std::uint8_t content);
    int STPSetFreqOffset(int offset);
    int STPStartTx(std::uint32_t count, std::uint16_t length);
    int STPStopTx();
    int STPStartRx();
    int STPStopRx();
    int STPResetTxRxCounter();
    int STPGetTxTransmitted(std::uint32_t* count);
    int STPDBDCStopRx(int band);
    int STPDBDCStopTx(int band);
    int STPDBDCStartRX(int band, int rxPath, const std::uint8_t* stationMac);
    int STPDBDCSetTXContent(int band, int frameControl, int duration, int sequenceId, int selector, int txLength,
                            int payloadLength, const std::uint8_t* address1, const std::uint8_t* address2,
                            const std::uint8_t* address3, const std::uint8_t* content);
    int STPDBDCStartTX(int band, std::uint32_t count, int preamble, int rate, std::uint32_t power, int stbc, int ldpc,
                       int ibf, int ebf, int wlanId, int aifs, int shortGi, int txPath, int spatialStreams);
    int STPDBDCContinuousTX(int band, int control, int antenna, int preamble, int systemBw, int perPacketBw,
                            std::uint32_t power, int primary, int channel, int rate, int cwMode);
    int STPDBDCSetChannel(int band, int central0, int central1, int systemBw, int perPacketBw, int primary, int reason,
                          int channelBand, int setFrequency);
    int STPSetBandMode(int type);
    int STPGetBandMode(int* band);
    int STPGetChipID();
    int STPGetRxStatisticsAll(std::uint8_t* statistics288);
    int STPMACBbpRegBulkRead(std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength);
    int STPRfRegBulkRead(std::uint32_t address, std::uint32_t* words, std::uint32_t byteLength);
    int STPRfRegBulkWrite(std::uint32_t address, const std::uint32_t* value, std::uint32_t length);
    int GetWiFiSpectrumData(int selection, int iOrQ, std::uint32_t* sampleCount, std::uint32_t* words);
    int STPSetWiFiSpectrum(int control, int trigger, int ringCapture, int triggerEvent, int captureNode, int stopLength,
                           int stopCycle, int bandwidth, int macTriggerEvent, int triggerBand);
    // Writes one result line of nine RX-vector words (the engine's RX-vector result file).
    using RxVectorWriter = void (*)(void* engine, const std::uint32_t* words);
    int STPSetLogOnOff(int band, int type, int onOff, int bufferSize, void* engine, int reserved,
                       RxVectorWriter writer);

    // The channel number's frequency in kHz (0 for a channel not listed), and back.
    static std::uint32_t nicChannelNum2Freq(std::uint32_t channel);
    static std::uint32_t nicFreq2ChannelNum(std::uint32_t frequency);
    // The module's code of a bandwidth argument 0 to 6; -1 outside.
    static int BandwidthCode(int bandwidth);

private:
    int ReadHalves(std::uint32_t index, std::int32_t* low, std::int32_t* high, bool signExtendHigh, const char* format);
    int SetAddress(std::uint32_t index, const std::uint8_t* address);
    int AdjustPreambleRate(int& preamble, int& rate);
    int CwTest(int gain, int burstRate, int burstPreamble, int rate, int preamble, int cwMode);

    std::string m_name;
    std::wstring m_deviceName;
    CSite* m_pSite;
    int m_referCnt = 0;
    COID* m_pOID;
};

// The process-wide values of the RX-vector dump and the dual-band flag.
extern std::uint32_t g_RXVCount;
extern std::uint32_t g_RXVData;
extern int g_DualBandMode;
