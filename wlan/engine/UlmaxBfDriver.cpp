// Beamforming switches and the driver-channel profile accessors: thin hand-overs to the device
// back-end after the open check.
#include "wlan/engine/ULMAX.h"

namespace {

using Switch = int (DeviceSystem::*)(int);

int BfSwitch(ULMAX& engine, const char* name, Switch step, unsigned char isEnable)
{
    engine.PrintMessage(3, "==> %s  isEnable %d\n", name, isEnable);
    if (engine.EtherQA().GetOpenStatus() == 0)
        return 0;
    const int result = (engine.Device().*step)(isEnable);
    engine.PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

}  // namespace

int ULMAX::PLOX_EnableETXBF(unsigned char isEnable)
{
    return BfSwitch(*this, "ULMAX::PLOX_EnableETXBF", &DeviceSystem::EnableETXBF, isEnable);
}

int ULMAX::PLOX_EnableITXBF(unsigned char isEnable)
{
    return BfSwitch(*this, "ULMAX::PLOX_EnableITXBF", &DeviceSystem::EnableITXBF, isEnable);
}

int ULMAX::PLOX_SetTXeBFProc(unsigned char isEnable)
{
    return BfSwitch(*this, "ULMAX::PLOX_SetTXeBFProc", &DeviceSystem::SetTXeBFProc, isEnable);
}

int ULMAX::PLOX_SetTXiBFProc(unsigned char isEnable)
{
    return BfSwitch(*this, "ULMAX::PLOX_SetTXiBFProc", &DeviceSystem::SetTXiBFProc, isEnable);
}

int ULMAX::PLOX_BFTXPowerNormalizeEnable(unsigned char isEnable)
{
    return BfSwitch(*this, "ULMAX::PLOX_BFTXPowerNormalizeEnable", &DeviceSystem::SetBFTXPowerNormalizeEnable,
                    isEnable);
}

int ULMAX::PLOX_TXBFProfileDataRead(unsigned char a1, unsigned char a2, void* a3, int* a4)
{
    PrintMessage(3, "==> %s  profileIdx %d, subCarrierIdx %d\n", "ULMAX::PLOX_TXBFProfileDataRead", a1, a2);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.TXBFProfileDataRead(a1, a2, a3, a4);
}

int ULMAX::PLOX_TXBFProfileDataReadAll(unsigned char a1, unsigned char a2, unsigned char a3, void* a4, int* a5)
{
    PrintMessage(3, "==> %s  TxBfType %d, profileIdx %d, BW %d\n", "ULMAX::PLOX_TXBFProfileDataReadAll", a1, a2, a3);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    m_Device.SetTXBFProfileAccess(1);
    return m_Device.TXBFProfileDataReadAll(a1, a2, a3, a4, a5);
}

int ULMAX::PLOX_TXBFProfileDataWrite(unsigned char a1, unsigned char a2, const void* a3, int* a4)
{
    PrintMessage(3, "==> %s  profileIdx %d, subCarrierIdx %d\n", "ULMAX::PLOX_TXBFProfileDataWrite", a1, a2);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.TXBFProfileDataWrite(a1, a2, a3, a4);
}

int ULMAX::PLOX_TXBFProfileDataWriteAll(unsigned char a1, unsigned char a2, unsigned char a3, const void* a4, int* a5)
{
    PrintMessage(3, "==> %s  TxBfType %d, profileIdx %d, BW %d\n", "ULMAX::PLOX_TXBFProfileDataWriteAll", a1, a2, a3);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.TXBFProfileDataWriteAll(a1, a2, a3, a4, a5);
}

int ULMAX::PLOX_TXBFProfileTagRead(unsigned char a1, void* a2, int* a3)
{
    PrintMessage(3, "==> %s  profileIdx %d\n", "ULMAX::PLOX_TXBFProfileTagRead", a1);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.TXBFProfileTagRead(a1, a2, a3);
}

int ULMAX::PLOX_TXBFProfileTagWrite(unsigned char a1, const void* a2, int* a3)
{
    PrintMessage(3, "==> %s  profileIdx %d\n", "ULMAX::PLOX_TXBFProfileTagWrite", a1);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.TXBFProfileTagWrite(a1, a2, a3);
}

int ULMAX::PLOX_TXBFProfileTagValid(unsigned char validFlg, unsigned char profileIdx)
{
    PrintMessage(3, "==> %s  validFlg %d, profileIdx %d\n", "ULMAX::PLOX_TXBFProfileTagValid", validFlg, profileIdx);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.TXBFProfileTagValid(validFlg, profileIdx);
}

// The beamformer switch: profile 0's tag is marked first (its result does not count), then
// explicit beamforming follows the flag.
int ULMAX::BFerValidity(const char* name, int valid)
{
    PrintMessage(3, "==> %s\n", name);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    m_Device.TXBFProfileTagValid(valid, 0);
    return PLOX_EnableETXBF(static_cast<unsigned char>(valid));
}

int ULMAX::PLOX_TXBFerValid()
{
    return BFerValidity("ULMAX::PLOX_TXBFerValid", 1);
}

int ULMAX::PLOX_TXBFerUnValid()
{
    return BFerValidity("ULMAX::PLOX_TXBFerUnValid", 0);
}
