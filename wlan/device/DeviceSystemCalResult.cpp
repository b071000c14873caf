// The device back-end's DAC calibration (expected DAC and power gap into the EEPROM image) and
// the calibration result file "CalResult.txt", appended line by line.
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <cmath>
#include <cstdlib>
#include <ctime>

namespace {

// An address range of a calibration item: first to last in steps of 4, each through format.
struct SCalRange
{
    unsigned first, last;
    const char* format;
};

// The header of an item: its title and its column ranges.
struct SCalHead
{
    int id;
    const char* title;
    std::vector<SCalRange> columns;
};

const std::vector<SCalHead>& CalHeads()
{
    static const std::vector<SCalHead> heads = {
        {2, "CAL_RX_DCOC\n",
         {{0x428, 0x464, "WF0_%X\t\t"}, {0x6CC, 0x6E8, "WF0_%X\t\t"}, {0x428, 0x464, "WF1_%X\t\t"},
          {0x6CC, 0x6E8, "WF1_%X\t\t"}}},
        {3, "CAL_RC\n", {{0, 0, "WF0_834\t"}}},
        {5, "CAL_TX_LOFT\n", {{0x10264, 0x10278, "CR_%X\t"}, {0x1264, 0x1278, "CR_%X\t\t"}}},
        {6, "CAL_TX_IQ\n", {{0x10240, 0x10254, "CR_%X\t"}, {0x11240, 0x11254, "CR_%X\t"}}},
        {7, "CAL_TSSI\n", {{0, 0, "RF0_0D28\tRF1_1D28\t"}}},
        {9, "CAL_DPD\n", {{0x10920, 0x1095C, "CR_%X\t"}, {0x11920, 0x1195C, "CR_%X\t"}}},
        {10, "CAL_RX_FIIQ\n", {{0x10288, 0x10294, "CR_%X\t"}, {0x11288, 0x11294, "CR_%X\t"}}},
        {11, "CAL_RX_FDIQ\n", {{0x10158, 0x1016C, "CR_%X\t"}, {0x11158, 0x1116C, "CR_%X\t"}}},
        {12, "CAL_TX_LPFG\n", {{0, 0, "CR_0284\t\tCR_1284\t\t"}}},
        {13, "CAL_RSSI_DCOC\n",
         {{0x46C, 0x470, "WF0_%X\t\t"}, {0x46C, 0x470, "WF1_%X\t\t"}}},
    };
    return heads;
}

// The register reads of an item's value line: RF registers of a WF path or memory words.
struct SCalRead
{
    int wf;  // 0 or 1: RF register of that path; -1: memory word
    unsigned first, last;
    const char* failure;
    bool endsItem;  // a failed read of a single-register item ends the item
};

struct SCalValues
{
    int id;
    std::vector<SCalRead> reads;
    int lineEnd;  // 0 always; 1 only when every read succeeded
};

const std::vector<SCalValues>& CalValues()
{
    static const std::vector<SCalValues> values = {
        {2,
         {{0, 0x428, 0x464, "%s CAL_RX_DCOC HwReadRF WF0 0x428 ~ 0x464 fail\n", false},
          {0, 0x6CC, 0x6E8, "%s CAL_RX_DCOC HwReadRF WF0 0x6CC ~ 0x6E8 fail\n", false},
          {1, 0x428, 0x464, "%s CAL_RX_DCOC HwReadRF WF1 0x428 ~ 0x464 fail\n", false},
          {1, 0x6CC, 0x6E8, "%s CAL_RX_DCOC HwReadRF WF1 0x6CC ~ 0x6E8 fail\n", false}},
         0},
        {3, {{0, 0x834, 0x834, "%s CAL_RC HwReadRF 0x834 fail\n", true}}, 1},
        {5,
         {{-1, 0x10264, 0x10278, "%s CAL_TX_LOFT 0x10264 ~ 0x10278 fail\n", false},
          {-1, 0x11264, 0x11278, "%s CAL_TX_LOFT 0x11264 ~ 0x11278 fail\n", false}},
         0},
        {6,
         {{-1, 0x10240, 0x10254, "%s CAL_TX_IQ 0x10240 ~ 0x10254 fail\n", false},
          {-1, 0x11240, 0x11254, "%s CAL_TX_IQ 0x11240 ~ 0x11254 fail\n", false}},
         0},
        {7,
         {{0, 0xD28, 0xD28, "%s CAL_TSSI  HwReadRF 0x0D28 fail\n", true},
          {1, 0x1D28, 0x1D28, "%s CAL_TSSI  HwReadRF 0x1D28 fail\n", true}},
         1},
        {9,
         {{-1, 0x10920, 0x1095C, "%s CAL_DPD  0x10920~0x1095C fail\n", false},
          {-1, 0x11920, 0x1195C, "%s CAL_DPD  0x11920~0x1195C fail\n", false}},
         0},
        {10,
         {{-1, 0x10288, 0x10294, "%s CAL_RX_FIIQ  0x10288~0x10294 fail\n", false},
          {-1, 0x11288, 0x11294, "%s CAL_RX_FIIQ  0x11288~0x11294 fail\n", false}},
         0},
        {11,
         {{-1, 0x10158, 0x1016C, "%s CAL_RX_FDIQ  0x10158~0x1016C fail\n", false},
          {-1, 0x11158, 0x1116C, "%s CAL_RX_FDIQ  0x11158~0x1116C fail\n", false}},
         0},
        {12,
         {{-1, 0x10284, 0x10284, "%s CAL_TX_LPFG  0x10284 fail\n", true},
          {-1, 0x11284, 0x11284, "%s CAL_TX_LPFG  0x11284 fail\n", true}},
         1},
        {13,
         {{0, 0x46C, 0x46C, "%s CAL_RSSI_DCOC WF0 HwReadRF 0x46C fail\n", true},
          {0, 0x470, 0x470, "%s CAL_RSSI_DCOC WF0 HwReadRF 0x470 fail\n", true},
          {1, 0x46C, 0x46C, "%s CAL_RSSI_DCOC WF1 HwReadRF 0x46C fail\n", true},
          {1, 0x470, 0x470, "%s CAL_RSSI_DCOC WF1 HwReadRF 0x470 fail\n", true}},
         1},
    };
    return values;
}

const char* const kLiskTitles[] = {" 0. R-Cal",           " 1. RX RSSI DCOC Cal", " 2. RX DCOC Cal",
                                   " 3. TX DPD for RX FI/FD(MPM)", " 4. TX DPD for Scan(HPM)", " 5. RX FIIQ Cal",
                                   " 6. RX FDIQ Cal",     " 7. TX DPD Cal for Link Up"};

}  // namespace

std::string DeviceSystem::CalResultPath()
{
    return CZvbPaths::Join(CZvbPaths::OutputDir(), "CalResult.txt");
}

namespace {

void TellFailure(ULMAX* engine, const char* name, const char* failure)
{
    ++engine->Device().CalResultLost;
    engine->PrintMessage(3, "%s ===============================================\n", name);
    engine->PrintMessage(3, failure, name, DeviceSystem::CalResultPath().c_str());
    engine->PrintMessage(3, "%s ===============================================\n", name);
}

// Opens "CalResult.txt" for appending, through the library's writer; false with the traces of
// a failed open.
bool OpenCalResult(CZvbOutputFile& file, ULMAX* engine, const char* name, int id, const char* failure)
{
    engine->PrintMessage(3, "%s CalibrationID=%d-->", name, id);
    if (file.Open(DeviceSystem::CalResultPath(), true))
        return true;
    TellFailure(engine, name, failure);
    return false;
}

// Closes the file; false, traced, when lines of it were lost (a full disk), so the caller
// answers failure instead of a result nobody can read back.
bool CloseCalResult(CZvbOutputFile& file, ULMAX* engine, const char* name, const char* failure)
{
    if (file.Close())
        return true;
    TellFailure(engine, name, failure);
    return false;
}

void WriteTimeLine(CZvbOutputFile& file)
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    file.Printf("%d/%d/%d %d:%d:%d\n", local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                local.tm_min, local.tm_sec);
}

}  // namespace

bool DeviceSystem::WriteCalibrationResultHead(int calibrationId)
{
    static const char* const kName = "DeviceSystem::WriteCalibrationResultHead";
    static const char* const kFailure = "%s open file %s fail return FALSE,\n";
    CZvbOutputFile file;
    if (!OpenCalResult(file, pEngine, kName, calibrationId, kFailure))
        return false;
    WriteTimeLine(file);
    const SCalHead* head = nullptr;
    for (const SCalHead& h : CalHeads())
        if (h.id == calibrationId)
            head = &h;
    if (head) {
        file.Write(head->title);
        for (const SCalRange& r : head->columns)
            for (unsigned a = r.first; a <= r.last; a += 4)
                file.Printf(r.format, a);
        file.Write("\n");
    } else {
        pEngine->PrintMessage(3, "%s case error\n", kName);
    }
    const bool written = CloseCalResult(file, pEngine, kName, kFailure);
    pEngine->PrintMessage(3, "%s <--", kName);
    return written;
}

int DeviceSystem::WriteCalibrationResultCRValue(int calibrationId, int checkResult, int)
{
    static const char* const kName = "DeviceSystem::WriteCalibrationResultCRValue";
    static const char* const kFailure = "%s open file %s fail return FALSE\n";
    CZvbOutputFile file;
    if (!OpenCalResult(file, pEngine, kName, calibrationId, kFailure))
        return 0;
    int result = 1;
    const SCalValues* item = nullptr;
    for (const SCalValues& v : CalValues())
        if (v.id == calibrationId)
            item = &v;
    if (!item)
        pEngine->PrintMessage(3, "%s case error\n", kName);
    if (item && (IsFamily("Nauv") || IsFamily("Kimb"))) {
        if (calibrationId == 11) {
            OnBtnTrStartRx(0);
            Sleep(1000);
            OnBtnTrStartRx(0);
        }
        bool allRead = true;
        for (const SCalRead& r : item->reads) {
            bool rangeOk = true;
            for (unsigned a = r.first; a <= r.last; a += 4) {
                unsigned value = 0;
                const int read = r.wf >= 0 ? HwReadRF(r.wf, a, &value) : HwMemoryReadDwordAuto(a, &value, 4);
                if (!read) {
                    result = 0;
                    rangeOk = false;
                    pEngine->PrintMessage(3, r.failure, kName);
                    break;
                }
                if (calibrationId == 6 && r.first == 0x10240)
                    pEngine->PrintMessage(3, "%s before fprintf \n", kName);
                file.Printf("0x%08X\t", value);
                if (calibrationId == 6 && r.first == 0x10240)
                    pEngine->PrintMessage(3, "%s fprintf end\n", kName);
                if (checkResult)
                    CheckCalibrationResult(calibrationId, a, value, &result);
            }
            allRead = allRead && rangeOk;
            if (!rangeOk && r.endsItem)
                break;
        }
        if (item->lineEnd == 0 || allRead)
            file.Write("\n");
    }
    if (!CloseCalResult(file, pEngine, kName, kFailure))
        result = 0;
    pEngine->PrintMessage(3, "%s bRet = %d<--", kName, result);
    return result;
}

int DeviceSystem::WriteCalibrationResultHeadLiskType(int calibrationId, CZvbOutputFile* given)
{
    static const char* const kName = "DeviceSystem::WriteCalibrationResultHeadLiskType";
    static const char* const kFailure = "%s open file %s fail return FALSE,\n";
    CZvbOutputFile own;
    if (!given && !OpenCalResult(own, pEngine, kName, calibrationId, kFailure))
        return 0;
    CZvbOutputFile& file = given ? *given : own;
    WriteTimeLine(file);
    for (int bit = 0; bit < 8; ++bit) {
        if (calibrationId & (1 << bit)) {
            file.Printf("%s\n", kLiskTitles[bit]);
            break;
        }
    }
    for (const auto& entry : CalResultEvent)
        file.Printf("CR_%08X\t", entry.first);
    file.Write("\n");
    if (!given)
        return CloseCalResult(own, pEngine, kName, kFailure) ? 1 : 0;
    return 1;
}

int DeviceSystem::WriteCalibrationResultCRValueLiskType(int calibrationId, int, int headWritten)
{
    static const char* const kName = "DeviceSystem::WriteCalibrationResultCRValueLiskType";
    static const char* const kFailure = "%s open file %s fail return FALSE\n";
    CZvbOutputFile file;
    if (!OpenCalResult(file, pEngine, kName, calibrationId, kFailure))
        return 0;
    if (headWritten == 0)
        WriteCalibrationResultHeadLiskType(calibrationId, &file);
    for (const auto& entry : CalResultEvent)
        file.Printf("0x%08X\t", entry.second);
    file.Write("\n");
    const int result = CloseCalResult(file, pEngine, kName, kFailure) ? 1 : 0;
    pEngine->PrintMessage(3, "%s bRet = %d<--", kName, result);
    return result;
}

// ---- DAC calibration ----------------------------------------------------------------------------

namespace {

struct SDacSlots
{
    std::vector<unsigned> dac, gap;
};

// The EEPROM slots of a channel band, TX chain and channel group; empty for a chain above 3 or
// (channel band not 0) a group above 7.
SDacSlots DacSlots(int channelBand, int chain, int group)
{
    SDacSlots slots;
    if (chain < 0 || chain > 3)
        return slots;
    if (channelBand == 0) {
        slots.dac = {0x58, 0x5E, 0x64, 0x6A};
        const unsigned k = unsigned(chain);
        slots.gap = {0x59 + 6 * k, 0x5A + 6 * k, 0x5B + 6 * k};
        return slots;
    }
    if (group < 0 || group > 7)
        return slots;
    const unsigned g = 5 * unsigned(group);
    static const unsigned kChainBase[] = {0x70, 0x98, 0x142, 0x16A};
    slots.dac = {0x70 + g};
    if (chain > 0)
        slots.dac.push_back(kChainBase[chain] + g);
    slots.gap = {kChainBase[chain] + 1 + g, kChainBase[chain] + 2 + g};
    return slots;
}

}  // namespace

int DeviceSystem::SendExpectedDac(int band, int channelBand, int txChain, int group, int channel, unsigned dac,
                                  int measuredPower, int targetPower)
{
    static const char* const kName = "DeviceSystem::SendExpectedDac";
    pEngine->PrintMessage(3,
                          "==> %s Band %d, ChannelBand %d, TxChain %d, Group %d, Channel %d, Dac 0x%08x, "
                          "MeasuredPower %d, TargetPower %d \n",
                          kName, band, channelBand, txChain, group, channel, dac, measuredPower, targetPower);
    const double d = std::fabs(double(measuredPower) - double(targetPower));
    int gap = d <= 0.25 ? 0 : int(std::ceil((d - 0.25) / 0.5));
    // The device takes every non-zero gap as negative, whichever side of the target the power lies.
    gap = -gap;
    pEngine->PrintMessage(3, "==> %s GapValue %d\n", kName, gap);
    pEngine->PrintMessage(3, "==> %s USGapValue 0x%08xn", kName, unsigned(gap));
    const SDacSlots slots = DacSlots(channelBand, txChain, group);
    auto write16 = [this](unsigned offset, unsigned value) {
        const std::uint8_t bytes[2] = {std::uint8_t(value), std::uint8_t(value >> 8)};
        HwEeWrite(offset, bytes, 2);
    };
    if (!slots.gap.empty()) {
        for (unsigned offset : slots.dac)
            write16(offset, dac & 0xFFFF);
        for (unsigned offset : slots.gap)
            write16(offset, unsigned(gap) & 0xFFFF);
    }
    pEngine->PrintMessage(3, "<== %s ret %d\n", kName, 1);
    return 1;
}

int DeviceSystem::ResetDacOffset(int, int channelBand, int txChain, int group)
{
    static const char* const kName = "DeviceSystem::ResetDacOffset";
    pEngine->PrintMessage(3, "==> %s ChannelBand %d, TxChain %d, Group %d \n", kName, channelBand, txChain, group);
    const std::uint8_t zero[2] = {};
    for (unsigned offset : DacSlots(channelBand, txChain, group).gap)
        HwEeWrite(offset, zero, 2);
    pEngine->PrintMessage(3, "<== %s ret %d\n", kName, 1);
    return 1;
}
