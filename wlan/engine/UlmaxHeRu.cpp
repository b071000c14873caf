// HE resource-unit settings: the settings file, the send and the read-back of one station.
#include "wlan/engine/ULMAX.h"

#include "wlan/beamforming/CZvbRuSettingsFile.h"
#include "wlan/beamforming/ZvbBfPaths.h"
#include "wlan/platform/CZvbIniReader.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>
#include <vector>

int ULMAX::PLOX_LoadRUSettingsFile(char* pRUSettingsFileName, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_LoadRUSettingsFile";
    PrintMessage(3, "==> %s  pRUSettingsFileName %s \n", kName, pRUSettingsFileName ? pRUSettingsFileName : "(null)");
    const std::string path = ZvbBfFilePath(pRUSettingsFileName);
    std::string text;
    if (!ZvbBfReadFile(pRUSettingsFileName, &text)) {
        PrintMessage(3, "<== %s ret false filepath %s error\n", kName, path.c_str());
        return 0;
    }
    auto settings = std::make_unique<CZvbRuSettingsFile::SSettings>();
    int segment = 0;
    int count = 0;
    if (!CZvbRuSettingsFile::Parse(text, *settings, segment, count)) {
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

namespace {

// The HE RX information record the host passes: 115 words.
constexpr int kHeRecordWords = 115;
constexpr int kHeReplyWords = 130;  // the parsed part of the 2160-byte reply
constexpr int kHePathGroup = 20, kHeUserGroup = 44, kHeTrailing = 108, kHeUsers = 16;

float HeFloat(std::uint32_t value)
{
    return float(value);
}

}  // namespace

int ULMAX::PLOX_GetAXRXInfoAll(int InTypeMask, int InBand, void* pRxInfo)
{
    static const char* const kName = "ULMAX::PLOX_GetAXRXInfoAll";
    PrintMessage(3, "==> %s  InTypeMask %d InBand %d\n", kName, InTypeMask, InBand);
    if (m_EtherQA.GetOpenStatus() == 0 || !pRxInfo)
        return 0;
    std::uint8_t request[8];
    zvbwire::StoreBe32(request, std::uint32_t(InTypeMask));
    zvbwire::StoreBe32(request + 4, std::uint32_t(InBand));
    std::vector<std::uint32_t> reply(2160 / 4, 0);
    int length = 2160;
    const int result = SendControlCommand(0x151C, request, sizeof request, reply.data(), &length);
    const std::uint32_t* R = reply.data();
    if (R[0] == 0)
        return result;

    // Built on a copy: a report whose blocks run past the parsed words changes nothing.
    std::uint32_t w[kHeRecordWords];
    std::memcpy(w, pRxInfo, sizeof w);
    auto refuse = [&](const char* block, std::uint32_t at) {
        PrintMessage(3, "<== %s %s block at word %u runs past the report, ret 0\n", kName, block, at);
        return 0;
    };
    std::uint32_t p = 0;
    if (R[1] == 0) {
        if (R[3] == 1 || R[3] == 2)
            std::copy(R + 5, R + 19, w);
        p = 19;
    }
    if (R[p] == 1) {
        const std::uint32_t mask = R[p + 2];
        std::uint32_t q = p + 4;
        int group = 0;
        for (int bit = 0; bit < 4; ++bit) {
            if (!(mask & (1u << bit)))
                continue;
            if (q + 6 > kHeReplyWords)
                return refuse("path", q);
            std::copy(R + q, R + q + 6, w + kHePathGroup + 6 * group++);
            q += 6;
        }
        p = q;
    }
    std::uint32_t users = 0;
    if (p + 4 <= kHeReplyWords && R[p] == 2) {
        users = R[p + 3] / 12;
        if (users > kHeUsers || p + 6 + 3 * users > kHeReplyWords)
            return refuse("user", p);
        for (std::uint32_t i = 0; i < users; ++i)
            std::copy(R + p + 4 + 3 * i, R + p + 7 + 3 * i, w + kHeUserGroup + 4 * i);
        p += 6 + 3 * users;
    }
    if (p + 7 > kHeReplyWords)
        return refuse("trailing", p);
    std::copy(R + p, R + p + 7, w + kHeTrailing);

    if (m_NumOfRxUsr == 0)
        m_NumOfRxUsr = 1;
    PrintMessage(3, "==> %s m_NumOfRxUsr %d \n", kName, m_NumOfRxUsr);
    const std::uint32_t users32 = std::uint32_t(m_NumOfRxUsr);
    w[14] += w[2];
    w[15] += w[1];
    w[16] += w[0];
    // More errors than receptions give no good packets, never a wrapped count.
    const std::int64_t good = std::int64_t(w[15]) * users32 - w[16] - w[14];
    w[17] = good <= 0 ? 0 : std::uint32_t(good / users32);
    w[18] += w[3];
    std::uint32_t* info = m_EtherQA.m_RxInfo;
    // RXOK0 from the totals, never below 0.
    const std::int64_t rxOk = std::int64_t(info[257]) - info[259] - info[255];
    info[261] = rxOk < 0 ? 0 : std::uint32_t(rxOk);
    PrintMessage(3, "==> %s  AllMacMdrdy %d AllFCSErr %d AllLengthMismatchCount %d \n", kName, w[15], w[16], w[14]);
    PrintMessage(3, "==> %s  DLL_RXOK %d DLL_AllFCSPass %d\n", kName, w[17], w[18]);
    const std::uint32_t d = w[15] == 0 ? 1 : w[15];
    const float per = HeFloat((w[16] + w[14]) * 100 / (d * users32));
    std::memcpy(&w[19], &per, 4);
    for (std::uint32_t i = 0; i < users; ++i) {
        const float userPer = HeFloat(w[kHeUserGroup + 2 + 4 * i] * 100 / d);
        std::memcpy(&w[kHeUserGroup + 3 + 4 * i], &userPer, 4);
    }
    std::memcpy(pRxInfo, w, sizeof w);
    return result;
}
