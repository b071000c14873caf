/*
 * Lets the script interpreter drive the engine without knowing its class: the interpreter works on
 * an IZvbScriptEngine, and its calls arrive here as virtual calls.
 */
#pragma once

#include "wlan/script/IZvbScriptEngine.h"

// The forward declaration is enough for a reference; only the implementation needs the whole
// class.
class ULMAX;

// The script interpreter's engine operations over the engine: each call goes to the engine
// operation (or, where only the device back-end has it, the back-end routine) of the same name.
class CZvbEngineScriptOps : public IZvbScriptEngine
{
public:
    // Stores the reference and nothing else, so the engine must outlive this object.
    explicit CZvbEngineScriptOps(ULMAX& engine) : m_engine(engine) {}

    int AccessReg(unsigned address, unsigned* value, int set) override;
    int RfRegRead(int wfSel, unsigned offset, unsigned* value) override;
    int RfRegWrite(int wfSel, unsigned offset, unsigned value) override;
    int MacRegReadAuto(unsigned address, unsigned* value) override;
    // The answer is 1 in every case, while the read above returns what the back-end answers.
    int MacRegWriteAuto(unsigned address, unsigned value) override;
    int MacRegBulkRead(unsigned address, unsigned* values, int count) override;
    int MultiRWCR(int count, const int* types, const int* reserved, const int* writes, const unsigned* addresses,
                  const unsigned* values) override;
    int ClockSwitchDisable(int disable) override;
    int CalibrationTestMode(int mode) override;
    int DeviceConnect(const std::string& address, const std::string& user, const std::string& password) override;
    int ParallelOnOff(int behavior, int powerAddress, int select) override;
    int OpenAdapter() override;
    int DBDCSetChannel(int band, int ch0, int ch1, int systemBW, int perPacketBW, int primarySelect, int reason,
                       int channelBand) override;
    int SetLogOnOff(int band, int type, int onOff, int bufferSize) override;
    int CalibrationRobustTestExt(int calId, int repeat, int band) override;
    int SetChannel(int channel) override;
    int SetSystemBW(int code) override;
    int SetPerPktBW(int code) override;
    int SetPrimaryBW(int primary) override;
    bool SingleBandChannelChip() override;
    int ChannelBand() override;
    bool QuietMode() override;
    void ShowMessage(const std::string& text) override;
    // Asked for each line that goes to an open log, so it should stay cheap.
    bool ScriptLogEnabled() override;
    int WaitOpenTimeoutMs() override;
    // Blocks the calling thread; 0 or a negative time returns at once.
    void Sleep(int ms) override;
    void Trace(const std::string& line) override;

private:
    // Not owned: this object neither creates nor destroys the engine.
    ULMAX& m_engine;
};
