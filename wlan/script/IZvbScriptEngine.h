#pragma once

#include <string>

// What the script interpreter needs of the engine: one call per engine operation a script line
// can run. CZvbEngineScriptOps implements it over the engine; tests record the calls.
class IZvbScriptEngine
{
public:
    virtual ~IZvbScriptEngine() = default;

    // Registers: firmware packet access (MAC), RF/WF access (RF, ATOP), automatic MAC access
    // (ACCESS), bulk MAC reads (DUMP) and the Multi list.
    virtual int AccessReg(unsigned address, unsigned* value, int set) = 0;
    virtual int RfRegRead(int wfSel, unsigned offset, unsigned* value) = 0;
    virtual int RfRegWrite(int wfSel, unsigned offset, unsigned value) = 0;
    virtual int MacRegReadAuto(unsigned address, unsigned* value) = 0;
    virtual int MacRegWriteAuto(unsigned address, unsigned value) = 0;
    virtual int MacRegBulkRead(unsigned address, unsigned* values, int count) = 0;
    virtual int MultiRWCR(int count, const int* types, const int* reserved, const int* writes,
                          const unsigned* addresses, const unsigned* values) = 0;
    // Device and test operations.
    virtual int ClockSwitchDisable(int disable) = 0;
    virtual int CalibrationTestMode(int mode) = 0;
    virtual int DeviceConnect(const std::string& address, const std::string& user, const std::string& password) = 0;
    virtual int ParallelOnOff(int behavior, int powerAddress, int select) = 0;
    virtual int OpenAdapter() = 0;
    virtual int DBDCSetChannel(int band, int ch0, int ch1, int systemBW, int perPacketBW, int primarySelect,
                               int reason, int channelBand) = 0;
    virtual int SetLogOnOff(int band, int type, int onOff, int bufferSize) = 0;
    virtual int CalibrationRobustTestExt(int calId, int repeat, int band) = 0;
    virtual int SetChannel(int channel) = 0;
    virtual int SetSystemBW(int code) = 0;
    virtual int SetPerPktBW(int code) = 0;
    virtual int SetPrimaryBW(int primary) = 0;
    // The chip takes single-band channel settings (the Nauv, Kimb, Dorn and Lisk families).
    virtual bool SingleBandChannelChip() = 0;
    virtual int ChannelBand() = 0;
    // ATE or SLT mode: no message boxes.
    virtual bool QuietMode() = 0;
    // A message box of the original platform: traced here.
    virtual void ShowMessage(const std::string& text) = 0;
    // The "LoadScriptLog" setting: result texts go to the script log.
    virtual bool ScriptLogEnabled() = 0;
    // How long WaitOpenSuccess tries ("WaitOpenSuccessTimeout" ms).
    virtual int WaitOpenTimeoutMs() = 0;
    virtual void Sleep(int ms) = 0;
    virtual void Trace(const std::string& line) = 0;
};
