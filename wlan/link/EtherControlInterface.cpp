#include "wlan/link/EtherControlInterface.h"

#include "wlan/engine/ULMAX.h"

EtherControlInterface::EtherControlInterface(ULMAX* engine) : ControlInterfaceRoot(engine)
{
    m_bConnected = 1;
}

int EtherControlInterface::Send(int cmdId, const void* payload, int length, void* out, int* outLength)
{
    static const char* const kName = "EtherControlInterface::Send";
    m_pEngine->PrintMessage(3, "==> %s cmd 0x%0x\n", kName, cmdId);
    int result;
    {
        CZvbNamedMutexLock lock(m_Mutex);
        result = m_pEngine->EtherQA().SendAPSOCCmdToLib(cmdId, payload, length, out, outLength);
    }
    m_pEngine->PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
