// The engine's radar-detection (RDD) tests, the calibration dump switch and its stop status, and
// the two receive-side settings that serve the dumps (RX vector index, RX packet-length filter).
#include "wlan/engine/ULMAX.h"

using namespace zvbroute;

namespace {

// The highest radar detector and RX input index a chip has.
unsigned RddHighestIndex(bool jarv)
{
    return jarv ? 2u : 1u;
}

}  // namespace

int ULMAX::PLOX_RDDStart()
{
    static const char* const kName = "ULMAX::PLOX_RDDStart";
    PrintMessage(3, "==> %s\n", kName);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_Device.SetRDDTest(1);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_RDDStop()
{
    static const char* const kName = "ULMAX::PLOX_RDDStop";
    PrintMessage(3, "==> %s\n", kName);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_Device.SetRDDTest(0);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::RddStartStop(bool start, unsigned RDDNum, unsigned RxInSel)
{
    const char* const kName = start ? "ULMAX::PLOX_RDDStartExt" : "ULMAX::PLOX_RDDStopExt";
    PrintMessage(3, "==> %s\n", kName);
    // The start checks the adapter before the indices are clamped, the stop after their trace.
    if (start && Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const unsigned highest = RddHighestIndex(IsChip(EZvbChipGroup::Jarv));
    if (RDDNum > highest)
        RDDNum = 0;
    if (RxInSel > highest)
        RxInSel = 0;
    PrintMessage(3, "==> %s  RDDNum=%d, RxInSel=%d\n", kName, int(RDDNum), int(RxInSel));
    if (!start && Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result;
    if (!IsChip(EZvbChipGroup::LiskOrWemp) || m_iDeviceType == 2)
        result = SendWords(start ? 0x152E : 0x152F, {RDDNum, RxInSel});
    else
        result = start ? this->PLOX_RDDStart() : this->PLOX_RDDStop();  // the indices are not sent
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_RDDStartExt(unsigned int RDDNum, unsigned int RxInSel)
{
    return RddStartStop(true, RDDNum, RxInSel);
}

int ULMAX::PLOX_RDDStopExt(unsigned int RDDNum, unsigned int RxInSel)
{
    return RddStartStop(false, RDDNum, RxInSel);
}

int ULMAX::PLOX_RDDStartExtATE(int RDDNum, int RxInSel)
{
    static const char* const kName = "ULMAX::PLOX_RDDStartExtATE";
    PrintMessage(3, "==> %s  RDDNum=%d, RxInSel=%d\n", kName, RDDNum, RxInSel);
    this->PLOX_CalibrationTestMode(1);
    this->PLOX_SetLogOnOff(0, 2, 1, 2000, 0, 0);
    // The production station's log-in to the access point: "ATEAPIP", "ATEAPUser" and "ATEAPPwd"
    // of "Settings", with the address and password defaults of the access point's own keys.
    const std::string ip = GetIniString("Settings", "ATEAPIP", "192.168.1.1", 260);
    const std::string user = GetIniString("Settings", "ATEAPUser", "amin", 260);
    const std::string password = GetIniString("Settings", "ATEAPPwd", "", 260);
    this->PLOX_DeviceConnect(ip.c_str(), user.c_str(), password.c_str());
    const int result = this->PLOX_RDDStartExt(unsigned(RDDNum), unsigned(RxInSel));
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_RDDStopExtATE(int RDDNum, int RxInSel)
{
    static const char* const kName = "ULMAX::PLOX_RDDStopExtATE";
    PrintMessage(3, "==> %s  RDDNum=%d, RxInSel=%d\n", kName, RDDNum, RxInSel);
    this->PLOX_RDDStopExt(unsigned(RDDNum), unsigned(RxInSel));
    this->PLOX_SetLogOnOff(0, 2, 0, 0, 0, 0);
    this->PLOX_SetLogOnOff(0, 2, 2, 0, 0, 0);
    const int result = this->PLOX_CalibrationTestMode(0);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_RDDTest(int iAction)
{
    static const char* const kName = "ULMAX::PLOX_RDDTest";
    PrintMessage(3, "==> %s  iAction=%d\n", kName, iAction);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    int result;
    if (iAction == 1) {
        this->PLOX_CalibrationTestMode(1);
        this->PLOX_StartRx();
        result = this->PLOX_RDDStart();
    } else {
        this->PLOX_RDDStop();
        this->PLOX_CalibrationTestMode(0);
        result = this->PLOX_StopRx();
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_RDDTestExt(int iAction, unsigned int RDDNum, unsigned int RxInSel)
{
    static const char* const kName = "ULMAX::PLOX_RDDTestExt";
    PrintMessage(3, "==> %s  iAction=%d\n", kName, iAction);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const unsigned n = RDDNum < 2 ? RDDNum : 0, s = RxInSel < 2 ? RxInSel : 0;
    PrintMessage(3, "==> %s  RDDNum=%d, RxInSel=%d\n", kName, int(n), int(s));
    if (iAction == 1) {
        this->PLOX_CalibrationTestMode(1);
        this->PLOX_StartRx();
        this->PLOX_RDDStartExt(n, s);
    } else {
        this->PLOX_RDDStopExt(n, s);
        this->PLOX_CalibrationTestMode(0);
        this->PLOX_StopRx();
    }
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_CalDump(unsigned char isEnable)
{
    static const char* const kName = "ULMAX::PLOX_CalDump";
    PrintMessage(3, "==> %s  isEnable=%d\n", kName, isEnable);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    const int result = m_Device.SetCalDump(isEnable);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_CalDumpStop(int* a1)
{
    static const char* const kName = "ULMAX::PLOX_CalDumpStop";
    PrintMessage(3, "==> %s  DumpStatus=%d\n", kName, m_Device.DumpStatus);
    if (a1)
        *a1 = m_Device.DumpStatus;
    PrintMessage(3, "<== %s ret 1\n", kName);
    return 1;
}

int ULMAX::PLOX_SetRXVectorIdx(int Band, int G1Select, int G2Select, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_SetRXVectorIdx";
    PrintMessage(3, "==> %s  Band=%d, G1Select=%d, G2Select=%d\n", kName, Band, G1Select, G2Select);
    const int result = SendWords(0x1209, {Band, G1Select, G2Select});
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_RxFilterPktLen(int Band, int Control, int PktLen, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_RxFilterPktLen";
    PrintMessage(3, "==> %s  Band=%d, Control=%d, PktLen=%d\n", kName, Band, Control, PktLen);
    const int result = SendWords(0x1312, {Band, Control, PktLen});
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
