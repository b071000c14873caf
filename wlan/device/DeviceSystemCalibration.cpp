// The device back-end's calibration tests (test mode, items, the robust test and its thread,
// the calibration event and the register bounds), the driver-level calibration steps and the
// small device settings beside them (LED, radar test, beamforming switches, HIF loopback, UDMA,
// power-off, WTBL).
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <arpa/inet.h>
#include <cstring>

namespace {

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

constexpr int kCalDriverCommand = int(zvbdriver::kDriverCommand);

struct SRobustWait
{
    unsigned afterCmd, afterDump;
};

// The waits of the robust test after each request and each dump, by calibration item.
SRobustWait RobustWaits(unsigned item)
{
    switch (item) {
    case 0: case 8: case 10: case 11: return {600, 100};
    case 2: return {600, 3000};
    case 5: return {600, 200};
    case 6: case 14: return {2600, 2000};
    case 7: return {700, 1300};
    case 9: return {900, 500};
    case 15: return {600, 1000};
    case 31: return {4100, 7000};
    default: return {600, 300};
    }
}

int OneWordCommand(DeviceSystem& device, int command, std::uint32_t value)
{
    std::uint8_t word[4];
    StoreLe32(word, value);
    unsigned length = sizeof word;
    return device.SendCMDToDriver(kCalDriverCommand, command, word, &length);
}

}  // namespace

int DeviceSystem::SendCalibrationRequest(const std::uint8_t* payload, std::uint8_t* answer)
{
    // The calibration request travels on ring 1 with ring mask 1; the TX ring selection stays.
    std::vector<std::uint8_t> packet(52, 0);
    FWPacketCMDInit(packet.data(), 0xED, 4, 1);
    packet[0] = 52;
    std::memcpy(packet.data() + 32, payload, 20);
    const int type = GetDeviceType();
    if (IsPcieNauv()) {
        std::uint8_t descriptor[16] = {};
        StoreLe32(descriptor + 4, (52u << 16) | (1u << 30));
        SendFWCMDPacket(1, descriptor, packet.data());
    } else if (type == 0 || type == 1 || type == 3 || type == 4) {
        std::fill(TxBuffer.begin(), TxBuffer.end(), 0);
        std::memcpy(TxBuffer.data() + 4, packet.data(), packet.size());
        KickTXAction(1, 20, 1, 1, TxBuffer.data(), int(packet.size()));
    }
    std::memset(answer, 0, 1024);
    PacketCMDCheckIsSuccess(answer, 1024);
    return int(LoadLe32(answer + 48));
}

int DeviceSystem::CalibrationTestMode(int mode, int argument)
{
    static const char* const kName = "DeviceSystem::CalibrationTestMode";
    pEngine->PrintMessage(3, "%s Mode=%d-->", kName, mode);
    CalTestMode = 3;
    std::uint8_t payload[20] = {};
    payload[0] = 0;
    payload[1] = mode == 3 ? std::uint8_t(argument) : 0;
    StoreLe32(payload + 4, std::uint32_t(mode));
    std::uint8_t answer[1024];
    const int result = SendCalibrationRequest(payload, answer);
    CalTestMode = mode;
    pEngine->PrintMessage(3, "%s bRet = %d, 0:success, 1:fail<--", kName, result);
    return result;
}

int DeviceSystem::CalibrationTest(int action, unsigned item)
{
    static const char* const kName = "DeviceSystem::CalibrationTest";
    pEngine->PrintMessage(3, "%s CalibrationID=%d-->", kName, int(item));
    if (action == 1 && !IsFamily("Nauv") && !IsFamily("Kimb"))
        item = 1u << (item % 32);
    std::uint8_t payload[20] = {};
    payload[0] = 1;
    StoreLe32(payload + 4, std::uint32_t(action));
    StoreLe32(payload + 8, item);
    std::uint8_t answer[1024];
    SendCalibrationRequest(payload, answer);
    GetCalibrationEventinfo();
    std::memset(answer, 0, sizeof answer);
    PacketCMDCheckIsSuccess(answer, sizeof answer);
    return int(LoadLe32(answer + 48));
}

int DeviceSystem::GetCalibrationEventinfo()
{
    if (IsFamily("Nauv") || m_ChipId == 0)
        return 0;
    std::uint8_t answer[1024] = {};
    FWDCGetInfoFromDriver(int(zvbdriver::kPacketCmdResponse), answer, sizeof answer);
    const unsigned length = unsigned(answer[0] | (answer[1] << 8));
    if (length <= 11)
        return 1;
    EventSubType = int(LoadLe32(answer + 12));
    CalibrationType = int(LoadLe32(answer + 16));
    // The entries must lie inside the answer the driver gave.
    const unsigned count = length >= 20 ? (std::min<unsigned>(length, sizeof answer) - 20) / 8 : 0;
    m_iCalResEvCnt = count;
    pEngine->PrintMessage(3, "%s EventSubType = 0x%08x, CalibrationType = 0x%08x, m_iCalResEvCnt = 0x%08x \n",
                          "DeviceSystem::GetCalibrationEventinfo", unsigned(EventSubType), unsigned(CalibrationType),
                          count);
    CalResultEvent.clear();
    for (unsigned i = 0; i < count; ++i)
        CalResultEvent.emplace_back(LoadLe32(answer + 20 + 8 * i), LoadLe32(answer + 24 + 8 * i));
    return 1;
}

int DeviceSystem::CheckCalibrationResult(int calibrationCase, unsigned address, unsigned value, int* result)
{
    static const char* const kName = "DeviceSystem::CheckCalibrationResult";
    pEngine->PrintMessage(3, "%s iCase=%d, CRAddr 0x%08X-->", kName, calibrationCase, address);
    const unsigned a = address % 0x1000;
    auto anyByte = [value](std::uint8_t x, std::uint8_t y) {
        for (int i = 0; i < 4; ++i) {
            const std::uint8_t b = std::uint8_t(value >> (8 * i));
            if (b == x || b == y)
                return true;
        }
        return false;
    };
    bool fail = false;
    switch (calibrationCase) {
    case 2:
        if ((a >= 0x42C && a <= 0x464 && a % 4 == 0) || (a >= 0x6CC && a <= 0x6E8 && a % 4 == 0))
            fail = anyByte(0x7F, 0x00);
        break;
    case 3:
        if (a == 0x834) {
            const unsigned bits = (value >> 20) & 0x1F;
            fail = bits == 0x1F || bits == 0;
        }
        break;
    case 5:
        if (a >= 0x264 && a <= 0x278 && a % 4 == 0)
            fail = anyByte(0x3F, 0x40);
        break;
    case 6:
        if (a == 0x240 || a == 0x244 || a == 0x248)
            fail = anyByte(0x7F, 0x80);
        else if (a == 0x24C || a == 0x250 || a == 0x254)
            fail = anyByte(0x0F, 0x10);
        break;
    case 10:
        if (a == 0x28C)
            fail = anyByte(0x1F, 0x20);
        break;
    default:
        pEngine->PrintMessage(3, "%s default, error", kName);
    }
    if (fail && result)
        *result = 0;
    pEngine->PrintMessage(3, "%s result = %d, 0:fail, 1:success<--", kName, result ? *result : -1);
    return 1;
}

int DeviceSystem::RobustPrompt()
{
    // The library asks nobody: the question is traced and the test goes on.
    if (CalTestMode != 1 && !ATE_Mode && !SLT_Mode)
        AskContinue("You aren't in test mode, please go into Test mode first.\nDo you want to continue?\n");
    return 1;
}

int DeviceSystem::CalibrationRobustTest(unsigned item, int count)
{
    pEngine->PrintMessage(3, "%s CalibrationID=%d, Repeat%d-->", "DeviceSystem::CalibrationRobustTest", int(item),
                          count);
    if (!RobustPrompt())
        return 0;
    const bool register_ = IsFamily("Nauv") || IsFamily("Kimb");
    // Every run is tested; a run whose values did not reach "CalResult.txt" fails the test.
    const int lostBefore = CalResultLost.load();
    if (register_)
        WriteCalibrationResultHead(int(item));
    for (int i = 0; i < count; ++i) {
        if (register_) {
            if (GetDeviceType() == 2 || m_iUnifiedCmd)
                pQA->QA_DoCalibrationTestItem(int(item));
            else
                CalibrationTest(1, item);
            WriteCalibrationResultCRValue(int(item), 0, i);
        } else {
            if (IsFamily("Wemp"))
                pQA->QA_DoCalibrationTestItem(int(item));
            else
                CalibrationTest(1, item);
            WriteCalibrationResultCRValueLiskType(CalibrationType, 0, i);
        }
    }
    return CalResultLost.load() == lostBefore ? 1 : 0;
}

int DeviceSystem::CalibrationRobustTestExt(unsigned item, int repeat, int band)
{
    pEngine->PrintMessage(3, "%s CalibrationID=%d, Repeat%d, band %d-->", "DeviceSystem::CalibrationRobustTestExt",
                          int(item), repeat, band);
    const SRobustWait waits = RobustWaits(item);
    if (!RobustPrompt())
        return 0;
    const unsigned bit = 1u << (item % 32);
    if (IsFamily("Nauv") || IsFamily("Kimb")) {
        RobustWaitAfterCmd = waits.afterCmd;
        RobustWaitAfterDump = waits.afterDump;
        return CalibrationRobustTest(bit, repeat);
    }
    // A running thread ends its repetitions first: its parameter block is not changed under it.
    WaitRobustThread();
    std::lock_guard<std::mutex> lock(m_robustMutex);
    RobustWaitAfterCmd = waits.afterCmd;
    RobustWaitAfterDump = waits.afterDump;
    const int retry = pQA->m_iRecvRetry;
    pQA->m_iRecvRetry = 0;
    RecalStatus = 1;
    RecalStopFlag = 0;
    RobustRepeat = unsigned(std::max(repeat, 0));
    RobustCalID = htonl(bit);
    RobustBand = htonl(std::uint32_t(band));
    m_robustThread = std::thread([this] { CalibrationRobustThread(); });
    RecalStatus = 0;
    pQA->m_iRecvRetry = retry;
    return 1;
}

void DeviceSystem::CalibrationRobustThread()
{
    static const char* const kName = "DeviceSystem::CalibrationRobustThread";
    pEngine->PrintMessage(3, "%s -> Repeat %d", kName, int(RobustRepeat));
    for (unsigned i = 0; i < RobustRepeat && !RecalStopFlag; ++i) {
        pEngine->PrintMessage(3, "==> %s Repeat %d\n", kName, int(i));
        // The parameter block holds the request's words in network order, as the command takes them.
        const std::uint32_t words[2] = {RobustCalID, RobustBand};
        const int result = pQA->SendAPSOCCmdToLib(0x150A, words, sizeof words, nullptr, nullptr);
        Sleep(m_iReCalWaitTime);
        Sleep(int(RobustWaitAfterCmd));
        pEngine->PrintMessage(3, "==> %s ret %d RecalDumpStatus %d\n", kName, result, RecalDumpStatus);
        if (RecalDumpStatus) {
            pEngine->PLOX_SetLogOnOff(0, 3, 2, 6000, 0, 0);
            Sleep(int(RobustWaitAfterDump));
            const int type = GetDeviceType();
            if ((type == 1 || type == 4) && !m_iUseCmdDump)
                pEngine->PLOX_RecalDumpFromFile();
        }
    }
    pEngine->PrintMessage(3, "<- %s", kName);
}

void DeviceSystem::WaitRobustThread()
{
    if (m_robustThread.joinable() && m_robustThread.get_id() != std::this_thread::get_id())
        m_robustThread.join();
}

void DeviceSystem::StopRobustThread()
{
    RecalStopFlag = 1;
    WaitRobustThread();
}

int DeviceSystem::SetCalDump(int flag)
{
    return OneWordCommand(*this, 75, std::uint32_t(flag & 0xFF));
}

// ---- the calibration steps --------------------------------------------------------------------

int DeviceSystem::CalibrationStep(const char* trace, int identifier, const std::uint32_t* words, int count)
{
    pEngine->PrintMessage(3, "%s", trace);
    std::uint8_t request[1 + 12] = {std::uint8_t(identifier)};
    for (int i = 0; i < count && i < 3; ++i)
        StoreLe32(request + 1 + 4 * i, words[i]);
    // The calibration sender: nothing is sent.
    return 1;
}

int DeviceSystem::RCalibration(int argument)
{
    if (!g_EEPROMBufferMode) {
        const std::uint32_t words[2] = {1, std::uint32_t(argument)};
        return CalibrationStep("==> R Calibration", 31, words, 2);
    }
    pEngine->PrintMessage(3, "==> R Calibration");
    std::uint8_t word[2] = {};
    HwEeRead(0x138, word, 2);
    for (int wf = 0; wf < 2; ++wf) {
        unsigned value = 0;
        HwReadRF(wf, 0x38, &value);
        HwWriteRF(wf, 0x38, (value & ~0xF0000u) | (unsigned(word[0] & 0xF) << 16));
    }
    return 1;
}

void DeviceSystem::CalibrationOperation(unsigned item, const int* arguments)
{
    static const char* const kTraces[] = {nullptr,
                                          "==> R Calibration",
                                          "==> TEMP_SENSOR",
                                          "==> RxDCOC Calibration",
                                          "==> RC Calibration",
                                          "==> SX + LOGEN Calibration",
                                          "==> LC Calibration",
                                          "==> TxLOFT Calibration",
                                          "==> TxIQ Calibration",
                                          "==> TSSI Calibration",
                                          "==> TSSI Compensation",
                                          "==> DPD Calibration",
                                          "==> RXIQ Calibration",
                                          "==> RXIQ Calibration"};
    if (item < 1 || item > 13)
        return;
    const int argument = arguments ? arguments[0] : 0;
    if (item == 1) {
        RCalibration(argument);
        return;
    }
    std::uint32_t words[3] = {item, std::uint32_t(argument), 0};
    int count = 2;
    if (item == 10 && arguments) {
        words[2] = std::uint32_t(arguments[1]);
        count = 3;
    }
    CalibrationStep(kTraces[item], 31, words, count);
}

int DeviceSystem::SwitchChannelOperation()
{
    const std::uint32_t yolk = 0x7981;
    const std::uint32_t words[2] = {std::uint32_t(CurrentChannel) + (std::uint32_t(CurrentSystemBW) << 16),
                                    (m_ChipVersion >> 16) == yolk ? 0x0101u : 0x0202u};
    return CalibrationStep("==> Switch Channel Operation", 30, words, 2);
}

int DeviceSystem::ThermoCal(int enable, int periodTrigger, int tempDiffTrigger, int reserve1, int reserve2)
{
    std::uint8_t payload[8] = {std::uint8_t(enable), std::uint8_t(g_EEPROMBufferMode), std::uint8_t(periodTrigger),
                               std::uint8_t(tempDiffTrigger), std::uint8_t(reserve1), std::uint8_t(reserve2), 83, 0};
    std::uint8_t answer[1024];
    const int result = FWPacketCMD(0x12, 1, payload, sizeof payload, answer);
    pEngine->PrintMessage(3, "%s bRet = %d, 0:fail, 1:success<--", "DeviceSystem::ThermoCal", result);
    return result;
}

int DeviceSystem::SetLED(int number, int control)
{
    pEngine->PrintMessage(3, "==> %s, ilenNo %d,  iLdCtrl %d", "DeviceSystem::SetLED", number, control);
    std::uint8_t payload[8];
    StoreLe32(payload, std::uint32_t(number));
    StoreLe32(payload + 4, std::uint32_t(control));
    FWPacketCMD(0x17, 1, payload, sizeof payload, nullptr);
    return 1;
}

int DeviceSystem::SetRDDTest(int start)
{
    return OneWordCommand(*this, 73, std::uint32_t(start));
}

int DeviceSystem::SetBFEnableToDriver(int bandwidth, int implicitFlag, int explicitFlag, int ndpaRate, int ndpRate,
                                      int time)
{
    if (!m_iBFEnable)
        return 0;
    const int flag = (explicitFlag ? 1 : 0) | (implicitFlag ? 2 : 0);
    pEngine->PrintMessage(3, "%s txbfflag %d, BW %d", "DeviceSystem::SetBFEnableToDriver", flag, bandwidth);
    const std::uint32_t words[7] = {std::uint32_t(flag), std::uint32_t(bandwidth), 1, 1, std::uint32_t(ndpaRate),
                                    std::uint32_t(ndpRate), std::uint32_t(time)};
    std::uint8_t payload[28];
    for (int i = 0; i < 7; ++i)
        StoreLe32(payload + 4 * i, words[i]);
    unsigned length = sizeof payload;
    return SendCMDToDriver(kCalDriverCommand, 67, payload, &length);
}

int DeviceSystem::SetTXeBFProc(int enable)
{
    m_CurrentETXBFEnable = enable & 0xFF;
    return SetBFEnableToDriver(CurrentSystemBW, m_CurrentITXBFEnable, m_CurrentETXBFEnable, m_iBFSoundingRateNDPA,
                               m_iBFSoundingRateNDP, 500);
}

int DeviceSystem::SetTXiBFProc(int enable)
{
    m_CurrentITXBFEnable = enable & 0xFF;
    return SetBFEnableToDriver(CurrentSystemBW, m_CurrentITXBFEnable, m_CurrentETXBFEnable, m_iBFSoundingRateNDPA,
                               m_iBFSoundingRateNDP, 500);
}

int DeviceSystem::SetTXBFProfileAccess(int flag)
{
    return OneWordCommand(*this, 71, std::uint32_t(flag));
}

int DeviceSystem::SetCollectRSSINum(int count)
{
    return OneWordCommand(*this, 69, std::uint32_t(count));
}

int DeviceSystem::HIFTestStartLoopback()
{
    std::uint8_t payload[44];
    for (int i = 0; i < 11; ++i)
        StoreLe32(payload + 4 * i, m_HifTestConfig[i]);
    unsigned length = sizeof payload;
    return SendCMDToDriver(kCalDriverCommand, 59, payload, &length);
}

int DeviceSystem::HIFTestStopLoopback()
{
    return SendCMDToDriver(kCalDriverCommand, 60, nullptr, nullptr);
}

int DeviceSystem::UDMAAction(int action)
{
    return OneWordCommand(*this, 77, std::uint32_t(action & 0xFF));
}

int DeviceSystem::WIFIPowerOff()
{
    std::uint8_t word[4] = {};
    unsigned length = sizeof word;
    const int result = SendCMDToDriver(kCalDriverCommand, 76, word, &length);
    return result && LoadLe32(word) == 0 ? 1 : 0;
}

namespace {
DeviceSystem::SFftDialogHooks g_fftDialogHooks;
}

void DeviceSystem::SetFftDialogHooks(const SFftDialogHooks& hooks)
{
    g_fftDialogHooks = hooks;
}

void DeviceSystem::ReleaseFftDialog()
{
    if (m_pFFTDlg && g_fftDialogHooks.release)
        g_fftDialogHooks.release(m_pFFTDlg);
    m_pFFTDlg = nullptr;
}

int DeviceSystem::ShowFFTCaptureDialog(int show)
{
    if (g_fftDialogHooks.show)
        return g_fftDialogHooks.show(*this, show);
    // Only a host with a window loop has a dialog to show.
    pEngine->PrintMessage(3, "%s show %d: no FFT capture dialog\n", "DeviceSystem::ShowFFTCaptureDialog", show);
    return 1;
}

// ---- the WTBL --------------------------------------------------------------------------------

void DeviceSystem::WTBLInit()
{
    static const char* const kName = "DeviceSystem::WTBLInit";
    pEngine->PrintMessage(3, "%s() ---> \n", kName);
    m_WtblLayout = {};
    SWtblLayout& l = m_WtblLayout;
    l.pageSize = 128;
    const int type = GetDeviceType();
    const std::uint8_t sizes[4] = {20, 64, 64, 32};
    for (int s = 0; s < 4; ++s) {
        l.count[s] = 128;
        l.size[s] = sizes[s];
    }
    l.base[0] = 0x28000;
    l.base[1] = type == 1 || type == 3 || type == 4 ? 0xA5000000u : 0x40000u;
    const std::uint32_t perPage = l.pageSize / 64;
    const std::uint32_t n = (perPage + 127) / perPage;
    l.fid[2] = n;
    l.fid[3] = 2 * n;
    l.base[2] = l.base[1] + n * l.pageSize;
    l.base[3] = l.base[1] + 2 * n * l.pageSize;
    for (int s = 0; s < 4; ++s) {
        pEngine->PrintMessage(3, "\tWTBL Segment %d info:\n", s + 1);
        pEngine->PrintMessage(3, "\t\tMemBaseAddr/FID:0x%x/%d\n", l.base[s], int(l.fid[s]));
        pEngine->PrintMessage(3, "\t\tEntrySize/Cnt:%d/%d\n", l.size[s], l.count[s]);
    }
    pEngine->PrintMessage(3, "%s() <--- \n", kName);
}

int DeviceSystem::WTBLGetEntry234(std::uint16_t index, SWtblEntryInfo* info)
{
    const SWtblLayout& l = m_WtblLayout;
    if (l.count[0] == 0 || !info || l.pageSize == 0) {
        pEngine->PrintMessage(1, "%s\n", "DeviceSystem::WTBLGetEntry234");
        return 0;
    }
    const unsigned entry = index < l.count[0] ? index : l.count[0] - 1u;
    *info = {};
    info->index = std::uint8_t(entry);
    info->address[0] = entry * l.size[0] + l.base[0];
    for (int s = 1; s < 4; ++s) {
        const unsigned perPage = l.size[s] ? l.pageSize / l.size[s] : 0;
        if (perPage == 0)
            return 0;
        const unsigned page = entry / perPage, position = entry % perPage;
        info->fid[s] = std::uint16_t(page + l.fid[s]);
        info->pageIndex[s] = std::uint16_t(s == 2 ? 2 * position : position);
        info->address[s] = page * l.pageSize + l.base[s] + position * l.size[s];
    }
    return 1;
}
