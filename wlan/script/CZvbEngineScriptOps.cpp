/*
 * Passes the script interpreter's calls on to the engine, some to its PLOX routines and the others
 * straight to its device back-end. The methods keep no state of their own; what they add is small:
 * narrowing an argument to the engine's type, giving 0 for parameters a script cannot set, and
 * copying arrays the engine wants writable. Most answers are the engine's own. The log switch and
 * the open timeout can come from the settings file and are asked for anew at each call, so nothing
 * is cached here.
 */
#include "wlan/script/CZvbEngineScriptOps.h"

#include "wlan/engine/ULMAX.h"
#include "wlan/engine/ZvbChipFamilies.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbPaths.h"

#include <chrono>
#include <cstring>
#include <thread>
#include <vector>

// The interpreter passes set 1 to write *value and 0 to read into it; both directions use the same
// back-end call.
int CZvbEngineScriptOps::AccessReg(unsigned address, unsigned* value, int set)
{
    return m_engine.Device().FWPacketCMD_AccessReg(address, value, set);
}

int CZvbEngineScriptOps::RfRegRead(int wfSel, unsigned offset, unsigned* value)
{
    return m_engine.PLOX_RfRegReadV2(wfSel, offset, value);
}

int CZvbEngineScriptOps::RfRegWrite(int wfSel, unsigned offset, unsigned value)
{
    // The casts keep the bits: a value of 0x80000000 or above arrives as a negative int with the
    // same 32 bits.
    return m_engine.PLOX_RfRegWriteV2(wfSel, int(offset), int(value));
}

int CZvbEngineScriptOps::MacRegReadAuto(unsigned address, unsigned* value)
{
    return m_engine.Device().HwMemoryReadDwordAuto(address, value, 4);
}

// Answers 1 whatever comes of the write; the back-end's outcome is not passed on.
int CZvbEngineScriptOps::MacRegWriteAuto(unsigned address, unsigned value)
{
    m_engine.Device().HwMemoryWriteDwordAuto(address, value, 4);
    return 1;
}

int CZvbEngineScriptOps::MacRegBulkRead(unsigned address, unsigned* values, int count)
{
    return m_engine.PLOX_MacRegBulkRead(address, values, count);
}

int CZvbEngineScriptOps::MultiRWCR(int count, const int* types, const int* reserved, const int* writes,
                                   const unsigned* addresses, const unsigned* values)
{
    // The engine's arrays are not const (the export's shape); it only reads them on a write.
    if (count <= 0 || !types || !reserved || !writes || !addresses || !values)
        return m_engine.PLOX_MultiRWCR(count, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The copies live for this call alone, and nothing the engine puts into them comes back to the
    // caller.
    std::vector<int> t(types, types + count), r(reserved, reserved + count), w(writes, writes + count);
    std::vector<int> a(addresses, addresses + count), v(values, values + count);
    // The flags are ints behind a float pointer. The cast changes no bits, so a flag of 1 arrives
    // as the integer 1 and not as 1.0f.
    return m_engine.PLOX_MultiRWCR(count, t.data(), r.data(), reinterpret_cast<float*>(w.data()), a.data(), v.data());
}

// The interpreter lets only 0 and 1 through, so the cast to a byte loses nothing.
int CZvbEngineScriptOps::ClockSwitchDisable(int disable)
{
    return m_engine.PLOX_FWPacketCMD_ClockSwitchDisable(static_cast<unsigned char>(disable));
}

int CZvbEngineScriptOps::CalibrationTestMode(int mode)
{
    return m_engine.PLOX_CalibrationTestMode(mode);
}

int CZvbEngineScriptOps::DeviceConnect(const std::string& address, const std::string& user, const std::string& password)
{
    return m_engine.PLOX_DeviceConnect(address.c_str(), user.c_str(), password.c_str());
}

int CZvbEngineScriptOps::ParallelOnOff(int behavior, int powerAddress, int select)
{
    return m_engine.PLOX_ParallelOnOff(behavior, powerAddress, select, 0, 0, 0);
}

// WaitOpenSuccess takes 1 as open and tries again on any other answer.
int CZvbEngineScriptOps::OpenAdapter()
{
    return m_engine.PLOX_OpenAdapter();
}

int CZvbEngineScriptOps::DBDCSetChannel(int band, int ch0, int ch1, int systemBW, int perPacketBW, int primarySelect,
                                        int reason, int channelBand)
{
    return m_engine.PLOX_DBDCSetChannel(band, unsigned(ch0), unsigned(ch1), systemBW, perPacketBW, primarySelect,
                                        reason, channelBand, 0);
}

int CZvbEngineScriptOps::SetLogOnOff(int band, int type, int onOff, int bufferSize)
{
    return m_engine.PLOX_SetLogOnOff(band, type, onOff, bufferSize, 0, 0);
}

int CZvbEngineScriptOps::CalibrationRobustTestExt(int calId, int repeat, int band)
{
    return m_engine.PLOX_CalibrationRobustTestExt(unsigned(calId), repeat, band, 0, 0, 0);
}

int CZvbEngineScriptOps::SetChannel(int channel)
{
    return m_engine.PLOX_SetChannel(static_cast<unsigned char>(channel));
}

// Takes a code from 0 to 5 and not MHz: a channel sweep turns 160 into 5 before it calls.
int CZvbEngineScriptOps::SetSystemBW(int code)
{
    return m_engine.PLOX_SetSystemBW(static_cast<unsigned char>(code));
}

int CZvbEngineScriptOps::SetPerPktBW(int code)
{
    return m_engine.PLOX_SetPerPktBW(static_cast<unsigned char>(code));
}

int CZvbEngineScriptOps::SetPrimaryBW(int primary)
{
    return m_engine.PLOX_SetPrimaryBW(static_cast<unsigned char>(primary));
}

// Decides how a channel sweep tunes: true gives four separate calls for channel, bandwidths and
// primary, false gives one DBDCSetChannel call.
bool CZvbEngineScriptOps::SingleBandChannelChip()
{
    return ZvbChipFamilyIn(m_engine.Device().m_ChipId, {"Nauv", "Kimb", "Dorn", "Lisk"});
}

int CZvbEngineScriptOps::ChannelBand()
{
    return m_engine.Device().m_iChannelBand;
}

bool CZvbEngineScriptOps::QuietMode()
{
    return m_engine.Device().ATE_Mode || m_engine.Device().SLT_Mode;
}

void CZvbEngineScriptOps::ShowMessage(const std::string& text)
{
    m_engine.PrintMessage(1, "%s\n", text.c_str());
}

// The engine's own flag comes first; when it is set, the settings file is not looked at.
bool CZvbEngineScriptOps::ScriptLogEnabled()
{
    return m_engine.Device().m_iLoadScriptLog != 0 ||
           CZvbIniReader::GetFileInt(CZvbPaths::SettingsFile(), "Settings", "LoadScriptLog", 0) != 0;
}

// Without an entry in the settings file the wait is 60000 ms, one minute.
int CZvbEngineScriptOps::WaitOpenTimeoutMs()
{
    return CZvbIniReader::GetFileInt(CZvbPaths::SettingsFile(), "Settings", "WaitOpenSuccessTimeout", 60000);
}

void CZvbEngineScriptOps::Sleep(int ms)
{
    if (ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void CZvbEngineScriptOps::Trace(const std::string& line)
{
    // The line is an argument and not the format, so a percent sign in a script line is printed as
    // it stands.
    m_engine.PrintMessage(3, "%s", line.c_str());
}
