// HE resource-unit settings: the settings file, the send and the read-back of one station.
#include "wlan/engine/ULMAX.h"

#include "wlan/beamforming/CZvbRuSettingsFile.h"
#include "wlan/beamforming/ZvbBfPaths.h"
#include "wlan/platform/CZvbIniReader.h"

#include <filesystem>
#include <memory>
#include <system_error>

int ULMAX::PLOX_LoadRUSettingsFile(char* pRUSettingsFileName, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_LoadRUSettingsFile";
    PrintMessage(3, "==> %s  pRUSettingsFileName %s \n", kName, pRUSettingsFileName ? pRUSettingsFileName : "(null)");
    const std::string path = ZvbBfFilePath(pRUSettingsFileName);
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        PrintMessage(3, "<== %s ret false filepath %s error\n", kName, path.c_str());
        return 0;
    }
    auto settings = std::make_unique<CZvbRuSettingsFile::SSettings>();
    int segment = 0;
    int count = 0;
    if (!CZvbRuSettingsFile::Parse(CZvbIniReader::ReadFile(path), *settings, segment, count)) {
        // More records than a segment holds would be read past its table: refused whole.
        PrintMessage(3, "<== %s ret 0 Segment%dCount %d outside 0~%d\n", kName, segment, count,
                     kZvbRuRecordsPerSegment);
        return 0;
    }
    unsigned length0 = unsigned(settings->count[0]) * sizeof(SZvbRuRecord);
    unsigned length1 = unsigned(settings->count[1]) * sizeof(SZvbRuRecord);
    PLOX_SetRUSettings(settings->band, settings->count[0], settings->count[1], settings->records[0], &length0,
                       settings->records[1], &length1);
    PrintMessage(3, "<== %s ret %d \n", kName, 1);
    return 1;
}

int ULMAX::PLOX_SetRUSettings(int BandIdx, int Seg0Count, int Seg1Count, void* a4, unsigned int* a5, void* a6,
                              unsigned int* a7)
{
    static const char* const kName = "ULMAX::PLOX_SetRUSettings";
    PrintMessage(3, "==> %s  BandIdx %d, Seg0Count %d, Seg1Count %d\n", kName, BandIdx, Seg0Count, Seg1Count);
    if (m_EtherQA.GetOpenStatus() == 0)
        return 0;
    const int length0 = a5 ? int(*a5) : 0;
    const int length1 = a7 ? int(*a7) : 0;
    int result = 1;
    if (m_iDeviceType == 6) {
        const std::vector<std::uint8_t> payload =
            CalRUSetting(BandIdx, Seg0Count, Seg1Count, a4, a5 ? &length0 : nullptr, a6, a7 ? &length1 : nullptr);
        SendControlCommand(0x1594, payload.data(), int(payload.size()), nullptr, nullptr);
    } else {
        result = m_EtherQA.QA_SetRUSettings(BandIdx, Seg0Count, Seg1Count, a4, a5 ? &length0 : nullptr, a6,
                                            a7 ? &length1 : nullptr);
    }
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_GetStaRUSetting(int StaID, int* a2, int)
{
    static const char* const kName = "ULMAX::PLOX_GetStaRUSetting";
    PrintMessage(3, "==> %s StaID %d\n", kName, StaID);
    std::uint8_t request[4];
    zvbwire::StoreBe32(request, std::uint32_t(StaID));
    std::uint32_t value = 0;
    int length = sizeof value;
    const int result = SendControlCommand(0x1593, request, sizeof request, &value, &length);
    if (a2)
        *a2 = int(value);
    PrintMessage(3, "<== %s ret %d get RUSettingValue 0x%0x\n", kName, result, value);
    return result;
}
