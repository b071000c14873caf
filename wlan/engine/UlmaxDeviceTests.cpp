// The engine's TX/RX start and stop and its calibration test operations on the device
// back-end (driver-attached adapters), the access point and the unified-command route.
#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ULMAX.h"

#include <cstring>

namespace {

bool DriverRoute(ULMAX& engine)
{
    const int type = engine.DeviceType();
    return (type == 0 || type == 1 || type == 3 || type == 4) && !engine.Device().m_iUnifiedCmd;
}

bool TxFamily(DeviceSystem& device)
{
    return device.IsFamily("Nauv") || device.IsFamily("Kimb") || device.IsFamily("Lisk");
}

}  // namespace

int ULMAX::PLOX_StartTx(unsigned int PacketCount, unsigned short PacketSize)
{
    static const char* const kName = "ULMAX::PLOX_StartTx";
    PrintMessage(3, "==> %s PacketCount %u, PacketSize %u\n", kName, PacketCount, unsigned(PacketSize));
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    // Other families start TX through the dual-band operations.
    if (!TxFamily(m_Device))
        return NotAvailable(kName);
    int result = 1;
    if (PacketSize % 4) {
        PacketSize = static_cast<unsigned short>(PacketSize & ~3u);
        PrintMessage(3, "transfer PacketSize to = %d\n", PacketSize);
    }
    if (m_iDeviceType == 2) {
        m_Device.m_bTxRunning = 1;
        m_Device.ExternalRegisterSetting();
        m_Device.CheckChannelBWAndSend();
        result = m_EtherQA.QA_StartTx(PacketCount, PacketSize);
    } else {
        m_Device.ExternalRegisterSetting();
        if (!DriverRoute(*this)) {
            result = m_EtherQA.QA_StartTx(PacketCount, PacketSize);
        } else {
            STxFrames frames {};
            frames.PacketCount = PacketCount;
            frames.PacketSize = PacketSize;
            frames.FrameControl[0] = '8';
            frames.FrameControl[1] = std::uint8_t('0' | (m_Device.m_bProtectedFrame ? 0x40 : 0));
            frames.SequenceControl[0] = 0x40;
            frames.SequenceControl[1] = 0xA1;
            frames.PayloadKind = m_Device.m_TxPatternRandom ? 2 : 1;
            frames.Pattern[0] = 0xAA;
            m_Device.m_bTxRunning = 0;
            m_Device.OnBtnTrStartTx(frames);
        }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_StopTx()
{
    static const char* const kName = "ULMAX::PLOX_StopTx";
    PrintMessage(3, "==> %s\n", kName);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    if (!TxFamily(m_Device))
        return NotAvailable(kName);
    int result = 1;
    if (m_iDeviceType == 2 || !DriverRoute(*this)) {
        m_Device.m_bTxRunning = 0;
        result = m_EtherQA.QA_StopTx();
    } else {
        m_Device.m_bTxRunning = 1;
        m_Device.OnBtnTrStartTx(STxFrames {});
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_StartRx()
{
    static const char* const kName = "ULMAX::PLOX_StartRx";
    PrintMessage(3, "==> %s\n", kName);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    int result = 1;
    if (m_iDeviceType == 2) {
        m_Device.m_bRxRunning = 1;
        m_Device.ExternalRegisterSetting();
        m_Device.CheckChannelBWAndSend();
        result = m_EtherQA.QA_StartRx();
    } else if (!DriverRoute(*this)) {
        result = m_EtherQA.QA_StartRx();
    } else {
        m_Device.ExternalRegisterSetting();
        m_Device.m_bRxRunning = 0;
        m_Device.RxOn = 0;
        m_Device.OnBtnTrStartRx(1);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_StopRx()
{
    static const char* const kName = "ULMAX::PLOX_StopRx";
    PrintMessage(3, "==> %s\n", kName);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    int result = 1;
    if (m_iDeviceType == 2 || !DriverRoute(*this)) {
        m_Device.m_bRxRunning = 0;
        result = m_EtherQA.QA_StopRx();
    } else if (m_Device.m_bRxRunning) {
        m_Device.OnBtnTrStartRx(0);
    } else {
        PrintMessage(3, "already stop, return\n\n");
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_CalibrationTestMode(int Mode)
{
    static const char* const kName = "ULMAX::PLOX_CalibrationTestMode";
    PrintMessage(3, "==> %s Mode %d\n", kName, Mode);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    m_Device.CalTestMode = Mode;
    if (m_iDeviceType == 5)
        return GA_STPSetTestMode(Mode);
    const int second = m_Device.IsFamily("Nauv") || m_Device.IsFamily("Kimb") ? 0 : 120;
    int result;
    if (m_iDeviceType == 2) {
        result = m_EtherQA.QA_CalibrationTestMode(Mode, second);
    } else if (m_iDeviceType == 7) {
        std::uint8_t payload[8] = {};
        for (int i = 0; i < 4; ++i) {
            payload[3 - i] = std::uint8_t(unsigned(Mode) >> (8 * i));
            payload[7 - i] = std::uint8_t(unsigned(second) >> (8 * i));
        }
        SendControlCommand(0x1509, payload, sizeof payload, nullptr, nullptr);
        result = 1;
    } else if (m_Device.IsFamily("Nauv") || m_Device.IsFamily("Kimb") || m_Device.IsFamily("Lisk") ||
               m_Device.IsFamily("Dorn")) {
        result = m_Device.CalibrationTestMode(Mode, 0);
    } else {
        result = m_EtherQA.QA_CalibrationTestMode(Mode, second);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_CalibrationRobustTest(unsigned int CalibrationID, int Repeat)
{
    PrintMessage(3, "==> %s CalibrationID %u, Repeat %d\n", "ULMAX::PLOX_CalibrationRobustTest", CalibrationID, Repeat);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    return m_Device.CalibrationRobustTest(CalibrationID, Repeat);
}

int ULMAX::PLOX_CalibrationResultDump(int iType, int bCheckResult)
{
    PrintMessage(3, "==> %s iType %d, bCheckResult %d\n", "ULMAX::PLOX_CalibrationResultDump", iType, bCheckResult);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    m_Device.WriteCalibrationResultHead(iType);
    return m_Device.WriteCalibrationResultCRValue(iType, bCheckResult, 0);
}
