// Calibration operations by route: calibration items on the access point, the test mode, the
// bypass, DPD, the stored temperature and TSSI values; the driver-level calibration steps,
// robustness runs, result files and DAC steps are the device back-end's.
#include "wlan/engine/ULMAX.h"

#include "wlan/ctp/CtpGlobalAdapter.h"
#include "wlan/engine/ZvbChipFamilies.h"

#include <cstring>

using namespace zvbroute;

int ULMAX::PLOX_CalibrationOperation(unsigned int CalibrationID, int* a2, int a3)
{
    static const char* const kName = "ULMAX::PLOX_CalibrationOperation";
    PrintMessage(3, "==> %s ID %u count %d\n", kName, CalibrationID, a3);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (m_iDeviceType == 2) {
        // The parameters travel in one command: count and buffer are checked first.
        if (a3 < 0 || (a3 > 0 && !a2) || a3 > (EtherQAFunction::kStageSize - 8) / 4) {
            PrintMessage(3, "%s count %d refused\n", kName, a3);
            return 0;
        }
        return m_EtherQA.QA_CalibrationOperation(CalibrationID, a2, a3);
    }
    // The step reads the first parameter word (both for ID 10); missing ones count as 0.
    int words[2] = {};
    if (a2 && a3 > 0)
        std::memcpy(words, a2, sizeof(int) * std::size_t(a3 > 1 ? 2 : 1));
    m_Device.CalibrationOperation(CalibrationID, words);
    return 1;
}

int ULMAX::PLOX_CalibrationBypass(unsigned int Item)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    PrintMessage(3, "==> %s Item %u\n", "ULMAX::PLOX_CalibrationBypass", Item);
    return m_Device.CalibrationTest(2, Item);
}

int ULMAX::PLOX_CalibrationBypassExt(unsigned int Item, int Band, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_CalibrationBypassExt";
    PrintMessage(3, "==> %s Item %u Band %d\n", kName, Item, Band);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    // Lisk bypasses through the back-end's calibration request; its answer word (0 success).
    if (ZvbChipFamilyIn(ChipIdForFamily(), {"Lisk"}))
        return m_Device.CalibrationTest(2, Item);
    return SendWords(0x1208, {Item, Band, 0, 0});
}

int ULMAX::PLOX_CalibrationTestMode(int Mode)
{
    static const char* const kName = "ULMAX::PLOX_CalibrationTestMode";
    PrintMessage(3, "==> %s Mode %d\n", kName, Mode);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    m_Device.CalTestMode = Mode;
    if (m_iDeviceType == 5)
        return GA_STPSetTestMode(Mode);
    auto is = [this](const char* name) { return ZvbChipFamilyIn(ChipIdForFamily(), {name}); };
    const int second = is("Nauv") || is("Kimb") ? 0 : 120;
    int result;
    if (m_iDeviceType == 2) {
        result = m_EtherQA.QA_CalibrationTestMode(Mode, second);
    } else if (m_iDeviceType == 7) {
        SendWords(0x1509, {Mode, second});
        result = 1;
    } else if (is("Nauv") || is("Kimb") || is("Lisk") || is("Dorn")) {
        result = m_Device.CalibrationTestMode(Mode, 0);  // a firmware packet of the back-end
    } else {
        result = m_EtherQA.QA_CalibrationTestMode(Mode, second);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_CalibrationRobustTest(unsigned int CalibrationID, int Repeat)
{
    PrintMessage(3, "==> %s CalibrationID %u, Repeat %d\n", "ULMAX::PLOX_CalibrationRobustTest", CalibrationID, Repeat);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    return m_Device.CalibrationRobustTest(CalibrationID, Repeat);
}

int ULMAX::PLOX_CalibrationResultDump(int iType, int bCheckResult)
{
    PrintMessage(3, "==> %s iType %d, bCheckResult %d\n", "ULMAX::PLOX_CalibrationResultDump", iType, bCheckResult);
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (!m_Device.WriteCalibrationResultHead(iType))
        return 0;
    return m_Device.WriteCalibrationResultCRValue(iType, bCheckResult, 0);
}

int ULMAX::PLOX_CalibrationRobustTestExt(unsigned int CalibrationID, int Repeat, int band, int, int, int)
{
    return Route(kOpenCheck) == EZvbRoute::Closed ? 0 : m_Device.CalibrationRobustTestExt(CalibrationID, Repeat, band);
}

int ULMAX::PLOX_ThermoCal(unsigned char IsEnable, unsigned char PeriodTrigger, unsigned char TempDiffTrigger,
                          unsigned char Reserve1, unsigned char Reserve2)
{
    return Route(kOpenCheck) == EZvbRoute::Closed
               ? 0
               : m_Device.ThermoCal(IsEnable, PeriodTrigger, TempDiffTrigger, Reserve1, Reserve2);
}

int ULMAX::PLOX_SetDPD(int bOnOff, int WFSelect)
{
    static const char* const kName = "ULMAX::PLOX_SetDPD";
    const EZvbRoute route = Route(kQaCommand);
    if (route == EZvbRoute::Closed)
        return 0;
    const int result = route == EZvbRoute::Driver ? DriverCommand(31, {std::uint32_t(bOnOff), std::uint32_t(WFSelect)})
                                                  : m_EtherQA.QA_SetDPD(bOnOff, WFSelect);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_ApplyIQCompensation(int ApplyIQCompensation)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    // The two compensation steps that follow do nothing in this library.
    m_ApplyIQCompensation = ApplyIQCompensation;
    return 1;
}

int ULMAX::PLOX_GetInitialTemperature(char* a1)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (a1)
        *a1 = static_cast<char>(m_InitialTemperature);
    return 1;
}

int ULMAX::PLOX_TSSI_DC_Cal(char* tssi_dc0)
{
    if (Route(kOpenCheck) == EZvbRoute::Closed)
        return 0;
    if (tssi_dc0)
        *tssi_dc0 = static_cast<char>(m_CurrentTssiDc);
    return 1;
}

int ULMAX::PLOX_ATESendExpectedDac(int Band, int ChannelBand, int TxChain, int Group, int Channel, unsigned int Data,
                                   int MeasuredPower, int TargetPower)
{
    static const char* const kName = "ULMAX::PLOX_ATESendExpectedDac";
    PrintMessage(3,
                 "==> %s  Band %d, ChannelBand %d, TxChain %d, Group %d, Channel %d, Dac Data 0x%08x, MeasuredPower %d, "
                 "TargetPower %d \n",
                 kName, Band, ChannelBand, TxChain, Group, Channel, Data, MeasuredPower, TargetPower);
    const int result =
        m_Device.SendExpectedDac(Band, ChannelBand, TxChain, Group, Channel, Data, MeasuredPower, TargetPower);
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_ATEResetDacOffset(int Band, int ChannelBand, int TxChain, int Group)
{
    const int result = m_Device.ResetDacOffset(Band, ChannelBand, TxChain, Group);
    PrintMessage(3, "<== %s ret %d \n", "ULMAX::PLOX_ATEResetDacOffset", result);
    return result;
}

int ULMAX::PLOX_SetAutoALC(unsigned char)
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_SetAutoALC");
    return 1;
}

int ULMAX::PLOX_ReadTempReferenceValue(int)
{
    PrintMessage(3, "==> %s\n", "ULMAX::PLOX_ReadTempReferenceValue");
    return 1;
}

int ULMAX::PLOX_SetRx_H_L_Temperature(unsigned char)
{
    PrintMessage(3, "==> %s  Not implement yet \n\n", "ULMAX::PLOX_SetRx_H_L_Temperature");
    return -1;
}
