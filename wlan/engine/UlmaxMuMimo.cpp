// MU-MIMO staging records, the LQ, initial-MCS and QD fetches, their reference comparisons
// and the SU and MU tables. A nonzero flag stages, flag 0 sends; no open check: a failed
// exchange shows in the result.
#include "wlan/engine/ULMAX.h"

#include "wlan/beamforming/CZvbMuFiles.h"
#include "wlan/beamforming/ZvbBfPaths.h"
#include "wlan/engine/ZvbBfWorkArea.h"
#include "wlan/platform/CZvbIniReader.h"

#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

void SetWords(SZvbBe32* words, std::initializer_list<std::int32_t> values)
{
    for (std::int32_t v : values)
        (words++)->Set(std::uint32_t(v));
}

std::string FloatText(float value)
{
    char buffer[48];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
}

// The file's text (ZvbBfReadFile); false when there is none to read.
bool ReadReference(const char* file, std::string& text)
{
    return ZvbBfReadFile(file, &text);
}

}  // namespace

int ULMAX::PLOX_MUSetGroup(unsigned int functionFlag, unsigned int InData0, int InData1, int InData2, int InData3,
                           const void* a6, int)
{
    static const char* const kName = "ULMAX::PLOX_MUSetGroup";
    PrintMessage(3, "==> %s  functionFlag %d, InData0 %d, InData1 %d, InData2 %d, InData3 %d \n", kName,
                 int(functionFlag), int(InData0), InData1, InData2, InData3);
    SZvbMuGroupTable& g = BfWork().group;
    const std::int32_t in0 = std::int32_t(InData0);
    int result = 1;
    switch (functionFlag) {
    case 0: result = SendControlCommand(0x1568, &g, sizeof g, nullptr, nullptr); break;
    case 1: g.groupTableIndex.Set(InData0); break;
    case 2: g.numberOfUser.Set(InData0); break;
    case 3: SetWords(g.ldpc, {in0, InData1, InData2, InData3}); break;
    case 4: g.shortGi.Set(InData0); break;
    case 5: g.bandwidth.Set(InData0); break;
    case 6: SetWords(g.nssIndex, {in0, InData1, InData2, InData3}); break;
    case 7: g.groupId.Set(InData0); break;
    case 8: SetWords(g.userWords, {in0, InData1, InData2, InData3}); break;
    case 9: SetWords(g.pfmuIndex, {in0, InData1, InData2, InData3}); break;
    case 10: SetWords(g.mcs, {in0, InData1, InData2, InData3}); break;
    case 11: case 12: case 13: case 14:
        if (!a6) {
            PrintMessage(3, "<== %s ret 0 address NULL\n", kName);
            return 0;
        }
        std::memcpy(g.mac[functionFlag - 11], a6, 6);
        break;
    default:
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, int(functionFlag));
        break;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUSetGID_UP(int functionFlag, unsigned int InData0, int)
{
    static const char* const kName = "ULMAX::PLOX_MUSetGID_UP";
    PrintMessage(3, "==> %s  functionFlag %d,InData0 %d \n", kName, functionFlag, int(InData0));
    SZvbBfWorkArea& w = BfWork();
    int result = 1;
    if (functionFlag == 1) {
        w.gid = InData0;
    } else if (functionFlag == 2) {
        w.userPosition = InData0;
    } else if (functionFlag == 0) {
        if (w.gid >= 64) {
            PrintMessage(3, "<== %s ret %d invalid Setgid %d\n", kName, 0, int(w.gid));
            return 0;
        }
        SZvbMuGidUp record {};
        record.membership[w.gid / 32].Set(1u << (w.gid % 32));
        // Two position bits per group: a larger position never spills into the next group's.
        record.position[w.gid / 16].Set((w.userPosition & 3u) << (2 * (w.gid % 16)));
        result = SendControlCommand(0x156B, &record, sizeof record, nullptr, nullptr);
    } else {
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, functionFlag);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

namespace {

// One staged word sent alone.
int StagedWord(ULMAX& engine, const char* name, int cmdId, std::uint32_t& word, int flag, int value)
{
    engine.PrintMessage(3, "==> %s  functionFlag %d,InData0 %d \n", name, flag, value);
    int result = 1;
    if (flag == 1) {
        word = std::uint32_t(value);
    } else if (flag == 0) {
        SZvbBe32 payload;
        payload.Set(word);
        result = engine.SendControlCommand(cmdId, &payload, sizeof payload, nullptr, nullptr);
    } else {
        engine.PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", name, flag);
    }
    engine.PrintMessage(3, "<== %s ret %d\n", name, result);
    return result;
}

}  // namespace

int ULMAX::PLOX_MUSetEnable(int functionFlag, int InData0, int)
{
    return StagedWord(*this, "ULMAX::PLOX_MUSetEnable", 0x156A, BfWork().enable, functionFlag, InData0);
}

int ULMAX::PLOX_MUSetSNROffset(int functionFlag, int InData0, int)
{
    return StagedWord(*this, "ULMAX::PLOX_MUSetSNROffset", 0x1564, BfWork().snrOffset, functionFlag, InData0);
}

int ULMAX::PLOX_MUSetZeroNss(int functionFlag, int InData0, int)
{
    return StagedWord(*this, "ULMAX::PLOX_MUSetZeroNss", 0x1565, BfWork().zeroNss, functionFlag, InData0);
}

int ULMAX::PLOX_MUSetSpeedUpLQ(int functionFlag, int InData0, int)
{
    return StagedWord(*this, "ULMAX::PLOX_MUSetSpeedUpLQ", 0x1566, BfWork().speedUpLq, functionFlag, InData0);
}

int ULMAX::PLOX_MUTriggerTx(unsigned int functionFlag, int InData0, const void* a3, int)
{
    static const char* const kName = "ULMAX::PLOX_MUTriggerTx";
    PrintMessage(3, "==> %s  functionFlag %d, InData0 %d \n", kName, int(functionFlag), InData0);
    SZvbMuTriggerTx& t = BfWork().trigger;
    int result = 1;
    if (functionFlag == 0) {
        result = SendControlCommand(0x156C, &t, sizeof t, nullptr, nullptr);
    } else if (functionFlag <= 8) {
        t.words[functionFlag - 1].Set(std::uint32_t(InData0));
    } else if (functionFlag <= 12) {
        if (!a3) {
            PrintMessage(3, "<== %s ret 0 address NULL \n", kName);
            return 0;
        }
        std::memcpy(t.mac[functionFlag - 9], a3, 6);
    } else {
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, int(functionFlag));
    }
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_MUSetTxLength(int User, int Length, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_MUSetTxLength";
    PrintMessage(3, "==> %s  User = %d Length = %d \n", kName, User, Length);
    PrintMessage(3, "<== %s ret %d \n", kName, 1);
    return 1;
}

int ULMAX::PLOX_MUCalLQ(unsigned int functionFlag, int InData0, int)
{
    static const char* const kName = "ULMAX::PLOX_MUCalLQ";
    // Word of each flag 1 to 14.
    static constexpr int kWord[15] = {-1, 0, 13, 11, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12};
    PrintMessage(3, "==> %s  functionFlag %d, InData0 %d\n", kName, int(functionFlag), InData0);
    SZvbMuCalLQ& r = BfWork().calLq;
    int result = 1;
    if (functionFlag == 0)
        result = SendControlCommand(0x1562, &r, sizeof r, nullptr, nullptr);
    else if (functionFlag <= 14)
        r.words[kWord[functionFlag]].Set(std::uint32_t(InData0));
    else
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, int(functionFlag));
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUCalInitMCS(unsigned int functionFlag, int InData0, int)
{
    static const char* const kName = "ULMAX::PLOX_MUCalInitMCS";
    static constexpr int kWord[14] = {-1, 12, 10, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11};
    PrintMessage(3, "==> %s  functionFlag %d, InData0 %d\n", kName, int(functionFlag), InData0);
    SZvbMuCalInitMcs& r = BfWork().calInitMcs;
    int result = 1;
    if (functionFlag == 0)
        result = SendControlCommand(0x1561, &r, sizeof r, nullptr, nullptr);
    else if (functionFlag <= 13)
        r.words[kWord[functionFlag]].Set(std::uint32_t(InData0));
    else
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, int(functionFlag));
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUGetLQ(unsigned int functionFlag, int InData0, int* a3, int* a4, int* a5, float* a6, int* a7)
{
    static const char* const kName = "ULMAX::PLOX_MUGetLQ";
    PrintMessage(3, "==> %s  functionFlag %d, InData0 %d\n", kName, int(functionFlag), InData0);
    SZvbBfWorkArea& w = BfWork();
    int result = 1;
    if (functionFlag == 1) {
        w.lqRequest = std::uint32_t(InData0);
    } else if (functionFlag == 2) {
        w.lqUnsent = std::uint32_t(InData0);
    } else if (functionFlag == 0) {
        SZvbBe32 request;
        request.Set(w.lqRequest);
        std::uint32_t reply[64] = {};
        int length = sizeof reply;
        result = SendControlCommand(0x1563, &request, sizeof request, reply, &length);
        for (int u = 0; u < 4; ++u)
            for (int v = 0; v < 5; ++v)
                w.lq.value[v][u] = std::int32_t(reply[5 * u + v]);
    } else if (functionFlag <= 6) {
        const int u = int(functionFlag) - 3;
        const std::int32_t* row[5] = {&w.lq.value[0][u], &w.lq.value[1][u], &w.lq.value[2][u], &w.lq.value[3][u],
                                      &w.lq.value[4][u]};
        int* outs[5] = {a3, a4, a5, nullptr, a7};
        for (int v = 0; v < 5; ++v)
            if (outs[v])
                *outs[v] = *row[v];
        // The fourth output is declared float: it receives the int's bytes, as it always has.
        if (a6)
            std::memcpy(a6, row[3], sizeof(std::int32_t));
        PrintMessage(3, "==> %s  MU_GET_LQ_GET_User%d %d %d %d %d %d \n", kName, u, *row[0], *row[1], *row[2], *row[3],
                     *row[4]);
    } else {
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, int(functionFlag));
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUGetInitMCS(unsigned int functionFlag, int InData0, int* a3)
{
    static const char* const kName = "ULMAX::PLOX_MUGetInitMCS";
    PrintMessage(3, "==> %s  functionFlag %d, InData0 %d\n", kName, int(functionFlag), InData0);
    SZvbBfWorkArea& w = BfWork();
    int result = 1;
    if (functionFlag == 1) {
        w.initMcsRequest = std::uint32_t(InData0);
    } else if (functionFlag == 0) {
        SZvbBe32 request;
        request.Set(w.initMcsRequest);
        std::uint32_t reply[4] = {};
        int length = sizeof reply;
        result = SendControlCommand(0x1560, &request, sizeof request, reply, &length);
        PrintMessage(3, "==> %s  MCS0 %d MCS1 %d MCS2 %d MCS3 %d\n", kName, int(reply[0]), int(reply[1]),
                     int(reply[2]), int(reply[3]));
        for (int u = 0; u < 4; ++u)
            w.initMcs[u] = reply[u] > 15 ? -1 : std::int32_t(reply[u]);
    } else if (functionFlag <= 5) {
        if (a3)
            *a3 = w.initMcs[functionFlag - 2];
    } else {
        PrintMessage(3, "==> %s !! unknow functionFlag %d \n", kName, int(functionFlag));
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUGetQD(unsigned int functionFlag, int InData0, int* a3, int* a4, int* a5, int* a6)
{
    static const char* const kName = "ULMAX::PLOX_MUGetQD";
    PrintMessage(3, "==> %s  functionFlag %d,InData0 %d \n", kName, int(functionFlag), InData0);
    SZvbBfWorkArea& w = BfWork();
    if (functionFlag > 5) {
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, int(functionFlag));
        PrintMessage(3, "<== %s ret %d\n", kName, 1);
        return 1;
    }
    if (functionFlag == 1)
        w.qdSubcarrier = InData0;
    const int entry = CZvbMuFiles::QdEntry(w.qdSubcarrier);
    if (entry < 0) {
        PrintMessage(3, "==> %s  !!!! SubCarrierIdx %d invalid \n", kName, w.qdSubcarrier);
        PrintMessage(3, "<== %s ret %d\n", kName, 0);
        return 0;
    }
    int result = 1;
    if (functionFlag == 0) {
        if (w.bfQd)
            PrintMessage(3, "==> %s BF_GET_QD  functionFlag %d\n", kName, int(functionFlag));
        SZvbBe32 request;
        request.Set(std::uint32_t(w.qdSubcarrier));
        std::vector<std::uint32_t> reply(512, 0);
        int length = int(reply.size() * 4);
        result = SendControlCommand(w.bfQd ? 0x155B : 0x1569, &request, sizeof request, reply.data(), &length);
        std::uint32_t entries[kZvbQdTables][4];
        CZvbMuFiles::UnpackQd(reply.data(), entries);
        for (int u = 0; u < kZvbQdTables; ++u)
            std::memcpy(w.qd.word[u][entry], entries[u], sizeof entries[u]);
    } else if (functionFlag >= 2) {
        const std::uint32_t* e = w.qd.word[functionFlag - 2][entry];
        int* outs[4] = {a3, a4, a5, a6};
        for (int k = 0; k < 4; ++k)
            if (outs[k])
                *outs[k] = int(e[k]);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUGetQDToFile(char* file)
{
    static const char* const kName = "ULMAX::PLOX_MUGetQDToFile";
    PrintMessage(3, "==> %s  file %s\n", kName, file ? file : "(null)");
    std::string path = ZvbBfFilePath(file);
    if (!file) {
        path = CZvbPaths::Join(CZvbPaths::OutputDir(), "QD.txt");
        PrintMessage(3, "==> %s pFileName=NULL, use default path %s\n", kName, path.c_str());
    }
    int low = -128;
    int high = 127;
    m_Device.GetQDLowHignBound(&low, &high);
    std::string text;
    const auto line = [&](int s) {
        PLOX_MUGetQD(1, s, nullptr, nullptr, nullptr, nullptr);
        PLOX_MUGetQD(0, 0, nullptr, nullptr, nullptr, nullptr);
        int e[kZvbQdTables][4] = {};
        for (int u = 0; u < kZvbQdTables; ++u)
            PLOX_MUGetQD(unsigned(2 + u), 0, &e[u][0], &e[u][1], &e[u][2], &e[u][3]);
        std::uint32_t entries[kZvbQdTables][4];
        std::memcpy(entries, e, sizeof e);
        text += CZvbMuFiles::QdLine(entries, s);
    };
    for (int s = 0; s <= high; ++s)
        line(s);
    for (int s = low; s < 0; ++s)
        line(s);
    if (path.empty() || !CZvbPaths::WriteWhole(path, text.data(), text.size())) {
        PrintMessage(3, "<== %s ret %d open file fail\n", kName, 0);
        return 0;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, 1);
    return 1;
}

int ULMAX::PLOX_MUCompareLQFromFile(char* file)
{
    static const char* const kName = "ULMAX::PLOX_MUCompareLQFromFile";
    static const char* const kConstellations[5] = {"bpsk", "qpsk", "16QAM", "64QAM", "256QAM"};
    PrintMessage(3, "==> %s  file %s\n", kName, file ? file : "(null)");
    int result = 1;
    std::string text;
    if (!file) {
        PrintMessage(3, "==> %s  file name input error\n", kName);
        result = 0;
    } else if (!ReadReference(file, text)) {
        PrintMessage(3, "==> %s  !!!! file open fail %s\n", kName, file);
        result = 0;
    } else {
        float values[4][5] = {};
        const int users = CZvbMuFiles::ParseLqReference(text, values);
        const SZvbMuLq& lq = BfWork().lq;
        for (int u = 0; u < users && result; ++u)
            for (int v = 0; v < 5; ++v) {
                const std::int32_t expected = CZvbMuFiles::LqExpected(values[u][v]);
                if (lq.value[v][u] != expected) {
                    PrintMessage(3, "==> %s  compare fail %s user %d Get 0x%x, file 0x%x (%s)\n", kName,
                                 kConstellations[v], u, unsigned(lq.value[v][u]), unsigned(expected),
                                 FloatText(values[u][v]).c_str());
                    result = 0;
                    break;
                }
            }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUCompareMCSFromFile(char* file)
{
    static const char* const kName = "ULMAX::PLOX_MUCompareMCSFromFile";
    PrintMessage(3, "==> %s  file %s\n", kName, file ? file : "(null)");
    int result = 1;
    std::string text;
    if (!file) {
        PrintMessage(3, "==> %s  file name input error\n", kName);
        result = 0;
    } else if (!ReadReference(file, text)) {
        PrintMessage(3, "==> %s  !!!! file open fail %s\n", kName, file);
        result = 0;
    } else {
        std::int32_t values[4] = {};
        const int count = CZvbMuFiles::ParseMcsReference(text, values);
        const std::int32_t* mcs = BfWork().initMcs;
        for (int u = 0; u < count; ++u)
            if (mcs[u] != values[u]) {
                PrintMessage(3, "==> %s  compare fail AutoMCS user %d Get %d, file %d\n", kName, u, mcs[u], values[u]);
                result = 0;
                break;
            }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUCompareQDFromFile(char* file)
{
    static const char* const kName = "ULMAX::PLOX_MUCompareQDFromFile";
    PrintMessage(3, "==> %s  file %s\n", kName, file ? file : "(null)");
    if (!file) {
        PrintMessage(3, "==> %s  file name input error\n", kName);
        PrintMessage(3, "<== %s ret %d\n", kName, 0);
        return 0;
    }
    const int bw = m_Device.CurrentPerPktBW;
    const int range[4] = {bw == 0 ? 1 : 2, bw == 0 ? 28 : bw == 1 ? 58 : 122, bw == 0 ? 228 : bw == 1 ? 198 : 134,
                          bw == 0 ? 255 : 254};
    PrintMessage(3, "==> %s  Device.CurrentPerPktBW %d\n", kName, bw);
    PrintMessage(3, "==> %s  Range0_0 %d Range0_1 %d Range1_0 %d Range1_1 %d\n", kName, range[0], range[1], range[2],
                 range[3]);
    int paths = 0;
    for (int bit = 0; bit < 4; ++bit)
        paths += (m_Device.m_TxPath >> bit) & 1;
    const SZvbBfWorkArea& w = BfWork();
    const std::uint32_t users = w.group.numberOfUser.Get();
    PrintMessage(3, "==> %s  Device.pEtherQA->m_MU_GroupTable.numberOfUser %d\n", kName, int(users));
    if (users > 3) {
        PrintMessage(3, "==> %s  Device.pEtherQA->m_MU_GroupTable.numberOfUser %d, error, return FALSE\n", kName,
                     int(users));
        return 0;
    }
    int ncol = 0;
    for (std::uint32_t u = 0; u <= users; ++u)
        ncol += int(w.group.nssIndex[u].Get()) + 1;
    // An entry holds four words: more columns compare those four.
    const int columns = std::max(0, std::min(ncol, 4));
    PrintMessage(3, "==> %s  TXPathCount %d, Ncol %d\n", kName, paths, ncol);
    std::string text;
    if (!ReadReference(file, text)) {
        PrintMessage(3, "==> %s  open file %s fail\n", kName, file);
        PrintMessage(3, "<== %s ret %d\n", kName, 0);
        return 0;
    }
    auto ref = std::make_unique<CZvbMuFiles::SQdReference>();
    CZvbMuFiles::ParseQdReference(text, *ref);
    if (ref->tooMany)
        PrintMessage(3, "==> %s  !!!!  uTotalLine %d, to much line, subcarrier should be 0~511 \n", kName, ref->lines);
    int result = 1;
    for (int s = 0; s < kZvbQdEntries && result; ++s) {
        if (!((s >= range[0] && s <= range[1]) || (s >= range[2] && s <= range[3])))
            continue;
        const auto differs = [&](int table, int word) { return w.qd.word[table][s][word] != ref->tables.word[table][s][word]; };
        if (paths == 2) {
            if (differs(0, 0) || differs(1, 0)) {
                PrintMessage(3, "==> %s  subcarrier %d compare error\n", kName, s);
                result = 0;
            }
        } else if (paths == 3 || paths == 4) {
            for (int table = 0; table < paths; ++table)
                for (int word = 0; word < columns; ++word)
                    if (differs(table, word)) {
                        PrintMessage(3, "==> %s  subcarrier %d compare error\n", kName, s);
                        result = 0;
                    }
        } else {
            result = 0;
        }
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUSetMUTable(unsigned int functionFlag, int InData0, int InData1, int InData2, int InData3,
                             int InData4, int InData5, int InData6, int InData7, int InData8, int InData9, int)
{
    static const char* const kName = "ULMAX::PLOX_MUSetMUTable";
    PrintMessage(3, "==> %s  functionFlag %d, InData0 %d, InData1 %d, InData2 %d, InData3 %d, InData4 %d, InData5 %d, "
                    "InData6 %d, InData7 %d, InData8 %d, InData9 %d \n",
                 kName, int(functionFlag), InData0, InData1, InData2, InData3, InData4, InData5, InData6, InData7,
                 InData8, InData9);
    SZvbBfWorkArea& w = BfWork();
    const int in[10] = {InData0, InData1, InData2, InData3, InData4, InData5, InData6, InData7, InData8, InData9};
    int result = 1;
    if (functionFlag <= 1) {
        std::uint8_t payload[4 + kZvbMuTableBytes];
        reinterpret_cast<SZvbBe32*>(payload)->Set(functionFlag);
        const std::size_t size = functionFlag == 0 ? kZvbSuTableBytes : kZvbMuTableBytes;
        std::memcpy(payload + 4, functionFlag == 0 ? w.suTable : w.muTable, size);
        result = SendControlCommand(0x1567, payload, int(4 + size), nullptr, nullptr);
    } else if (functionFlag <= 7) {
        const unsigned k = functionFlag - 2;
        for (unsigned j = 0; j < 10; ++j)
            w.suTable[(k / 3) * 30 + j * 3 + k % 3] = std::uint8_t(in[j]);
    } else if (functionFlag <= 55) {
        const unsigned k = functionFlag - 8;
        for (unsigned i = 0; i < 10; ++i)
            w.muTable[(k / 16) * 160 + ((k / 8) % 2) * 80 + i * 8 + k % 8] = std::uint8_t(in[i]);
    } else {
        PrintMessage(3, "==> %s  !! unknow functionFlag %d \n", kName, int(functionFlag));
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_MUSetMUTableFromFile(char* file)
{
    static const char* const kName = "ULMAX::PLOX_MUSetMUTableFromFile";
    if (!file) {
        PrintMessage(3, "<== %s ret %d FilePath = NULL\n", kName, 0);
        return 0;
    }
    PrintMessage(3, "==> %s  file %s\n", kName, file);
    std::string text;
    if (!ReadReference(file, text)) {
        PrintMessage(3, "<== %s ret %d fopen_s fail\n", kName, 0);
        return 0;
    }
    CZvbMuFiles::SMuTables tables;
    CZvbMuFiles::ParseMuTable(text, tables);
    const auto stage = [&](unsigned flag, const std::uint32_t* v) {
        PLOX_MUSetMUTable(flag, int(v[0]), int(v[1]), int(v[2]), int(v[3]), int(v[4]), int(v[5]), int(v[6]),
                          int(v[7]), int(v[8]), int(v[9]), 0);
    };
    for (unsigned flag = 2; flag <= 7; ++flag)
        stage(flag, tables.su[flag - 2]);
    for (unsigned flag = 8; flag <= 55; ++flag)
        stage(flag, tables.mu[(flag - 8) / 16][(flag - 8) % 16]);
    PLOX_MUSetMUTable(0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    const int result = PLOX_MUSetMUTable(1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}
