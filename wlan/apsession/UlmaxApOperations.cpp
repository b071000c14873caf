// The engine operations of the access-point session and the dump files.
#include "wlan/engine/ULMAX.h"

#include "wlan/apsession/CZvbApSession.h"
#include "wlan/apsession/CZvbDumpLog.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbPaths.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

const char* ApOpsText(const char* text)
{
    return text ? text : "";
}

}  // namespace

CZvbApSession& ULMAX::ApSession()
{
    if (!m_pApSession)
        m_pApSession = std::make_unique<CZvbApSession>(*this);
    return *m_pApSession;
}

CZvbDumpLog& ULMAX::DumpLog()
{
    if (!m_pDumpLog)
        m_pDumpLog = std::make_unique<CZvbDumpLog>(*this);
    return *m_pDumpLog;
}

int ULMAX::PLOX_DeviceConnect(const char* IP, const char* User, const char*)
{
    static const char* const kName = "ULMAX::PLOX_DeviceConnect";
    // The password is never traced.
    PrintMessage(3, "==> %s  IP %s User %s bDeviceConnect = %d m_iUseCmdDump %d\n", kName, ApOpsText(IP),
                 ApOpsText(User), m_Device.bDeviceConnect, m_Device.m_iUseCmdDump);
    int result = 1;
    m_Device.DumpStatus = 0;
    m_Device.IQDumpFlag = 0;
    PrintMessage(3, "==> %s \n", kName);
    if (m_Device.m_iUseCmdDump)
        return 1;
    if (m_Device.bDeviceConnect == 0) {
        PrintMessage(3, "==> %s call ConnectDevice\n", kName);
        result = ApSession().ConnectDevice();
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

// The four texts were ints holding pointers on the 32-bit platform; here they are pointers. The
// third is not used.
int ULMAX::PLOX_DeviceConnectExt(const char* IP, const char* User, const char*, const char* Pwd)
{
    PrintMessage(3, "==> %s  IP %s User %s\n", "ULMAX::PLOX_DeviceConnectExt", ApOpsText(IP), ApOpsText(User));
    return this->PLOX_DeviceConnect(IP, User, Pwd);
}

int ULMAX::PLOX_DeviceConnectSettings(const char* IP, const char* User, const char* Pwd, const char* strAted,
                                      const char* strDmesg)
{
    static const char* const kName = "ULMAX::PLOX_DeviceConnectSettings";
    PrintMessage(3, "==> %s  IP %s User %s ated %s dmesg %s\n", kName, ApOpsText(IP), ApOpsText(User),
                 ApOpsText(strAted), ApOpsText(strDmesg));
    ApSession().SetHostSettings(ApOpsText(IP), ApOpsText(User), ApOpsText(Pwd), ApOpsText(strAted),
                                ApOpsText(strDmesg));
    PrintMessage(3, "==> %s  call  ZVB_DeviceConnect\n", kName);
    const int result = this->PLOX_DeviceConnectThread();
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_DeviceConnectThread()
{
    static const char* const kName = "ULMAX::PLOX_DeviceConnectThread";
    PrintMessage(3, "==> %s  bDeviceConnect = %d m_iUseCmdDump %d\n", kName, m_Device.bDeviceConnect,
                 m_Device.m_iUseCmdDump);
    if (m_Device.m_iUseCmdDump)
        return 1;
    CZvbApSession& session = ApSession();
    session.SetConnectFromThread(true);
    int result = 1;
    if (m_Device.bDeviceConnect == 0) {
        session.SetSocketReady(0);
        // The connect thread prepares the session; the connection itself starts here, and the
        // wait then covers the log-in up to the daemon command ("APConnectWait" ms).
        PrintMessage(3, "==> %s \n", "DeviceSystem::CallConnectDeviceThread");
        std::thread connectThread([this, &session] {
            m_Device.DumpStatus = 0;
            m_Device.IQDumpFlag = 0;
            PrintMessage(3, "==> %s m_ChipIdSetting %04X\n", "DeviceSystem::ConnectDeviceThread",
                         m_Device.m_ChipIdSetting);
            if (m_Device.bDeviceConnect == 0)
                session.ConnectDevice();
            PrintMessage(3, "<== %s \n", "DeviceSystem::ConnectDeviceThread");
        });
        connectThread.join();
        result = session.ConectSuccess();
        const int waitMs =
            CZvbIniReader::GetFileInt(CZvbPaths::SettingsFile(), "Settings", "APConnectWait", 11000);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(std::max(waitMs, 0));
        while (result && m_Device.bDeviceConnect == 0 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        PrintMessage(3, "<== %s \n", "DeviceSystem::CallConnectDeviceThread");
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_Dump(const char* strFilterList, int nType)
{
    static const char* const kName = "ULMAX::PLOX_Dump";
    PrintMessage(3, "==> %s  Filter %s Type %d\n", kName, ApOpsText(strFilterList), nType);
    if (!breadinisetting)
        ReadIniSettings();
    CZvbDumpLog& dump = DumpLog();
    dump.SetDumpFilter(ApOpsText(strFilterList), nType);
    if (m_Device.bDeviceConnect) {
        dump.nDmsgEmptyCnt = 0;
        ApSession().SendSocketText(ApSession().KernelLogCommand());
    }
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_IQDumpPrefix(const char* pPrefixName)
{
    DumpLog().SetIQFileName(ApOpsText(pPrefixName));
    return 1;
}

int ULMAX::PLOX_RecalDumpPrefix(const char* pPrefixName)
{
    DumpLog().SetRecalPrefix(ApOpsText(pPrefixName));
    return 1;
}

int ULMAX::PLOX_RXVDumpFromFile()
{
    if (!m_Device.m_iUseCmdDump)
        DumpLog().RXVDumpFromFile();
    return 1;
}

int ULMAX::PLOX_IQDumpFromFile()
{
    if (!m_Device.m_iUseCmdDump)
        DumpLog().IQDumpFromFile();
    return 1;
}

int ULMAX::PLOX_RecalDumpFromFile()
{
    if (!m_Device.m_iUseCmdDump)
        DumpLog().RecalDumpFromFile();
    return 1;
}

int ULMAX::PLOX_RDDDumpFromFile()
{
    if (!m_Device.m_iUseCmdDump)
        DumpLog().RDDDumpFromFile();
    return 1;
}
