// MU-MIMO access point and station set-up from a configuration file, and the batch test over
// a list of configuration files.
#include "wlan/engine/ULMAX.h"

#include "wlan/beamforming/CZvbMuFiles.h"
#include "wlan/beamforming/CZvbNumberText.h"
#include "wlan/beamforming/CZvbResultFile.h"
#include "wlan/beamforming/ZvbBfPaths.h"
#include "wlan/engine/ZvbBfWorkArea.h"
#include "wlan/platform/CZvbIniReader.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <system_error>

namespace {

constexpr const char* kLoad = "Load";

std::string Trim(std::string text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return std::string();
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// The station addresses of the set-ups: 00:11:22:33:44:55 + n (0 the access point).
void StationMac(unsigned char* mac, int n)
{
    const std::string text = "00112233445" + std::to_string(5 + n);
    HexStringToBytes(mac, text.c_str(), 6);
}

// The set-up's view of a configuration file.
struct SMuConfig
{
    int snrOffset = 0, speedUpLq = 0, cbwCode = 0, dbwCode = 0, dbwIndex = 0, mcsAp = 7, modeAp = 4, prim = 0,
        sgi = 0, dataType = 0, gid = 0, groupTableIdx = 0, users = 0;
    int tx[4] = {}, ldpc[4] = {}, psduLen[4] = {}, nss[4] = {}, mcs[4] = {};
    int nr[4] = {}, nc[4] = {}, pfmuIdx[4] = {}, seIdx[4] = {};
    std::string profile[4];
    std::string exportQd, refQd;
    int channel0 = 6, channel1 = 6;
};

void FourNumbers(const std::string& text, int out[4])
{
    std::string_view cursor(text);
    for (int i = 0; i < 4; ++i) {
        std::int32_t v = 0;
        if (!CZvbNumberText::ScanInt(cursor, v))
            break;
        out[i] = v;
    }
}

int CbwCode(const std::string& text)
{
    return text == "160NC" ? 6 : text == "160C" || text == "160" ? 5 : text == "80" ? 2 : text == "40" ? 1 : 0;
}

int DbwCode(const std::string& text)
{
    return text == "160NC" || text == "160C" || text == "160" ? 5 : text == "80" ? 2 : text == "40" ? 1 : 0;
}

// Reads the keys of a set-up's configuration file (section "Load") and the profile files it names.
void ReadMuConfig(ULMAX& engine, const char* kName, const std::string& text, SMuConfig& c)
{
    const auto str = [&](const char* key) { return CZvbIniReader::GetString(text, kLoad, key, ""); };
    const auto num = [&](const char* key, int def) {
        std::string v;
        return CZvbIniReader::Lookup(text, kLoad, key, v) ? CZvbNumberText::ToInt(v) : def;
    };
    c.snrOffset = num("SNR_OFFSET", 0);
    c.speedUpLq = num("Speedup_LQ", 0);
    for (int u = 0; u < 4; ++u) {
        const std::string key = "bfp_fname_u" + std::to_string(u);
        std::string value;
        if (!CZvbIniReader::Lookup(text, kLoad, key, value))
            continue;
        c.profile[u] = CZvbIniReader::GetString(text, kLoad, key, "");
        std::string profile;
        ZvbBfReadFile(c.profile[u].c_str(), &profile);
        c.nr[u] = CZvbIniReader::GetInt(profile, "Tag", "Nr", 0);
        c.nc[u] = CZvbIniReader::GetInt(profile, "Tag", "Nc", 0);
        c.pfmuIdx[u] = CZvbIniReader::GetInt(profile, "Tag", "PFMUIdx", 0);
        c.seIdx[u] = CZvbIniReader::GetInt(profile, "Tag", "SEIdx", 0);
    }
    FourNumbers(str("Tx"), c.tx);
    c.cbwCode = CbwCode(Trim(str("CBW")));
    std::string dbw;
    if (CZvbIniReader::Lookup(text, kLoad, "DBW", dbw)) {
        dbw = Trim(str("DBW"));
        c.dbwCode = DbwCode(dbw);
        const int mhz = CZvbNumberText::ToInt(dbw);
        c.dbwIndex = mhz == 20 ? 0 : mhz == 40 ? 1 : mhz == 80 ? 2 : mhz == 160 ? 3 : mhz;
        if (mhz != 20 && mhz != 40 && mhz != 80 && mhz != 160)
            engine.PrintMessage(3, "==> %s TxDBW input error TxDBW %d \n", kName, c.dbwCode);
    }
    c.mcsAp = num("MCS_AP", 7);
    c.modeAp = num("MODE_AP", 4);
    c.prim = num("Prim", 0);
    c.sgi = num("SGI", 0);
    c.dataType = num("DATA_TYPE", 0);
    c.gid = num("GID", 0);
    c.groupTableIdx = num("GroupTableIdx", 0);
    c.exportQd = str("Export_QD");
    c.refQd = str("REF_QD_fname");
    c.channel0 = num("Channel0", 6);
    c.channel1 = num("Channel1", 6);
    // At most four users: the records hold four.
    c.users = std::max(0, std::min(num("NumberOfUser", 0), 4));
    FourNumbers(str("LDPC"), c.ldpc);
    FourNumbers(str("psdu_len"), c.psduLen);
    FourNumbers(str("nSTS"), c.nss);
    FourNumbers(str("MCS"), c.mcs);
    engine.PrintMessage(3, "==> %s  MCS_AP %d \n", kName, c.mcsAp);
    engine.PrintMessage(3, "==> %s  MODE_AP %d \n", kName, c.modeAp);
    for (int& n : c.nss)
        if (n != 0)
            --n;
}

// The access point's link records for the users of the configuration: BSS and device
// information, station records, association with TX apply, station beamforming records.
void SetUpLink(ULMAX& engine, const SMuConfig& c, unsigned char ap[6], unsigned char sta[5][6])
{
    const int N = c.users;
    StationMac(ap, 0);
    engine.PLOX_BSSInfoUpdate(1, 0, nullptr);
    engine.PLOX_BSSInfoUpdate(2, 0, ap);
    engine.PLOX_BSSInfoUpdate(0, 0, nullptr);
    engine.PLOX_DevInfoUpdate(1, 0, nullptr);
    engine.PLOX_DevInfoUpdate(2, 0, ap);
    engine.PLOX_DevInfoUpdate(3, 0, nullptr);
    engine.PLOX_DevInfoUpdate(0, 0, nullptr);
    for (int j = 1; j <= 4; ++j)
        StationMac(sta[j], j);
    for (int j = 1; j <= N; ++j) {
        engine.PLOX_StaRecCmmUpdate(1, j, nullptr);
        engine.PLOX_StaRecCmmUpdate(2, 0, nullptr);
        engine.PLOX_StaRecCmmUpdate(3, j, nullptr);
        engine.PLOX_StaRecCmmUpdate(4, 0, sta[j]);
        engine.PLOX_StaRecCmmUpdate(0, 0, nullptr);
    }
    for (const auto& s : {std::pair {1, 0}, {2, 0}, {4, 0}, {5, 3}, {7, 4}, {8, 0}})
        engine.PLOX_ManualAssociation(unsigned(s.first), s.second, nullptr, 0);
    for (int j = 1; j <= N; ++j) {
        engine.PLOX_ManualAssociation(3, j, nullptr, 0);
        engine.PLOX_ManualAssociation(6, j - 1, nullptr, 0);
        engine.PLOX_ManualAssociation(9, 0, sta[j], 0);
        engine.PLOX_ManualAssociation(10, c.seIdx[j - 1], nullptr, 0);
        engine.PLOX_ManualAssociation(13, j, nullptr, 0);
        engine.PLOX_ManualAssociation(0, 0, nullptr, 0);
        engine.PLOX_TxBfTxApply(1, 0, j, 0, 0, 0);
    }
    for (int j = 1; j <= N; ++j) {
        const int values[20][2] = {{1, j}, {2, 0}, {3, j - 1}, {4, N > 1 ? 1 : 0}, {5, 1}, {6, 9}, {7, 0}, {8, 9},
                                   {9, 4}, {10, c.nc[j - 1]}, {11, c.nr[j - 1]}, {12, c.dbwIndex}, {13, 0}, {14, 0},
                                   {15, 4 * j - 4}, {16, 4 * j - 3}, {17, 4 * j - 2}, {18, 4 * j - 1},
                                   {19, c.seIdx[j - 1]}, {0, 0}};
        for (const auto& v : values)
            engine.PLOX_StaRecBfUpdate(unsigned(v[0]), v[1], 0, 0, 0);
    }
}

// The TX path mask of the users marked in "Tx"; T becomes their number.
int TxPathMask(const SMuConfig& c, int& T)
{
    T = 0;
    for (int t : c.tx)
        T += t == 1;
    return T == 1 ? (c.dbwCode > 4 ? 5 : 1) : T == 2 ? (c.dbwCode > 4 ? 15 : 3) : T == 3 ? 7 : 15;
}

// A batch test: every set-up file of the list runs through runOne, whose result line is appended to the
// result file (written whole after each line). Returns the last run's result, 0 when the list name or
// the list is unusable, and nothing when the result file is (its exit trace is then written here).
std::optional<int> RunBatch(ULMAX& engine, const char* name, const char* cfgFileList, const char* resultFileName,
             const char* header, const std::function<std::string(const std::string& cfg, int& result)>& runOne)
{
    if (!resultFileName) {
        engine.PrintMessage(3, "<== %s ret %d !!!! file name input error\n", name, 0);
        return std::nullopt;
    }
    const std::string resultPath = ZvbBfFilePath(resultFileName);
    CZvbResultFile results;
    if (!results.Create(resultPath, header)) {
        engine.PrintMessage(3, "<== %s ret %d !!!! file open fail %s\n", name, 0, resultPath.c_str());
        return std::nullopt;
    }
    const std::string listPath = ZvbBfFilePath(cfgFileList);
    if (!cfgFileList) {
        engine.PrintMessage(3, "==> %s  file name input error\n", name);
        return 0;
    }
    std::string list;
    if (!ZvbBfReadFile(cfgFileList, &list)) {
        engine.PrintMessage(3, "==> %s  !!!! file open fail %s\n", name, listPath.c_str());
        return 0;
    }
    int result = 1;
    for (const std::string& cfg : CZvbMuFiles::BatchList(list))
        if (!results.Append(runOne(cfg, result)))
            engine.PrintMessage(3, "==> %s  !!!! file open fail %s\n", name, resultPath.c_str());
    return result;
}

}  // namespace

int ULMAX::PLOX_MUAPInit(char* file, int bBatchTest)
{
    static const char* const kName = "ULMAX::PLOX_MUAPInit";
    PrintMessage(3, "==> %s  file %s, bBatchTest %d \n", kName, file ? file : "(null)", bBatchTest);
    const std::string path = ZvbBfFilePath(file);
    std::string text;
    if (!ZvbBfReadFile(file, &text)) {
        PrintMessage(3, "<== %s ret %d FileName %s error = %d \n", kName, 0, path.c_str(), ENOENT);
        return 0;
    }
    PrintMessage(3, "==> %s  !!!! FileName %s Opened \n", kName, path.c_str());
    unsigned reg = 0;
    PLOX_MacRegRead(0x82070014, &reg);
    PLOX_MacRegWrite(0x82070014, reg | 0x200000);

    SMuConfig c;
    ReadMuConfig(*this, kName, text, c);
    const int N = c.users;

    PLOX_MUSetSNROffset(1, c.snrOffset, 0);
    PLOX_MUSetSNROffset(0, c.snrOffset, 0);
    PLOX_MUSetSpeedUpLQ(1, c.speedUpLq, 0);
    PLOX_MUSetSpeedUpLQ(0, c.speedUpLq, 0);
    if (bBatchTest == 1) {
        for (int u = 0; u < N; ++u)
            PLOX_TXBFProfileDataWriteFromFile(const_cast<char*>(c.profile[u].c_str()), c.pfmuIdx[u], 0, 0, 0);
    } else {
        const int steps[8][2] = {{2, N == 1 ? 0 : 1}, {3, N - 1}, {1, 255}, {4, 1}, {5, 2}, {6, 3}, {7, 4}, {0, 0}};
        for (const auto& s : steps)
            PLOX_TXBFSoundingStart(unsigned(s[0]), s[1], 0, 0, 0);
    }
    m_Device.Sleep(100);

    unsigned char ap[6];
    unsigned char sta[5][6];
    SetUpLink(*this, c, ap, sta);
    PLOX_SetSystemBW(std::uint8_t(c.cbwCode));
    PLOX_SetPerPktBW(std::uint8_t(c.dbwCode));
    PLOX_SetPreamble(std::uint8_t(c.modeAp));
    PLOX_SetRate(std::uint8_t(c.mcsAp));
    PLOX_SetPrimaryBW(std::uint8_t(c.prim));
    PLOX_DBDCSetChannel(0, 44, 62, c.cbwCode, c.dbwCode, c.prim, 0, 1, 0);
    unsigned char broadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    unsigned char payload = 0xAA;
    PLOX_DBDCSetTXContent(0, 0x0800, 0, 0, 1, 1024, 1, ap, broadcast, ap, &payload, 0, 0, 0);
    int T = 0;
    const int mask = TxPathMask(c, T);
    PLOX_DBDCStartTX(0, 1, 4, 7, 20, 0, 0, 0, 1, 0, 50, 0, mask, c.nss[0] + 1, 0, 0, 0);
    m_Device.Sleep(5000);
    PLOX_DBDCStopTX(0, 0, 0, 0);

    const int calLq[15][2] = {{2, c.groupTableIdx}, {3, T - 1}, {1, N == 1 ? 0 : 1}, {4, N - 1}, {5, c.dbwIndex},
                              {6, c.nss[0]}, {7, c.nss[1]}, {8, c.nss[2]}, {9, c.nss[3]}, {14, c.seIdx[0]},
                              {10, c.pfmuIdx[0]}, {11, c.pfmuIdx[1]}, {12, c.pfmuIdx[2]}, {13, c.pfmuIdx[3]}, {0, 0}};
    for (const auto& v : calLq)
        PLOX_MUCalLQ(unsigned(v[0]), v[1], 0);
    int lq[5] = {};
    float lqFourth = 0;
    PLOX_MUGetLQ(1, N == 1 ? 0 : 1, nullptr, nullptr, nullptr, nullptr, nullptr);
    PLOX_MUGetLQ(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr);
    for (unsigned flag = 3; flag <= 6; ++flag)
        PLOX_MUGetLQ(flag, 0, &lq[0], &lq[1], &lq[2], &lqFourth, &lq[4]);
    m_Device.Sleep(500);
    PLOX_MUSetEnable(1, 0, 0);
    PLOX_MUSetEnable(0, 0, 0);

    PLOX_MUSetGroup(1, unsigned(c.groupTableIdx), 0, 0, 0, nullptr, 0);
    PLOX_MUSetGroup(2, unsigned(N - 1), 0, 0, 0, nullptr, 0);
    PLOX_MUSetGroup(3, unsigned(c.ldpc[0]), c.ldpc[1], c.ldpc[2], c.ldpc[3], nullptr, 0);
    PLOX_MUSetGroup(4, unsigned(c.sgi), 0, 0, 0, nullptr, 0);
    PLOX_MUSetGroup(5, unsigned(c.dbwIndex), 0, 0, 0, nullptr, 0);
    PLOX_MUSetGroup(6, unsigned(c.nss[0]), c.nss[1], c.nss[2], c.nss[3], nullptr, 0);
    PLOX_MUSetGroup(7, unsigned(c.gid), 0, 0, 0, nullptr, 0);
    PLOX_MUSetGroup(9, unsigned(c.pfmuIdx[0]), c.pfmuIdx[1], c.pfmuIdx[2], c.pfmuIdx[3], nullptr, 0);
    PLOX_MUSetGroup(10, unsigned(c.mcs[0]), c.mcs[1], c.mcs[2], c.mcs[3], nullptr, 0);
    const unsigned char zero[6] = {};
    for (unsigned flag = 11; flag <= 14; ++flag)
        PLOX_MUSetGroup(flag, 0, 0, 0, 0, zero, 0);
    PLOX_MUSetGroup(0, 0, 0, 0, 0, nullptr, 0);
    if (N > 1) {
        PLOX_MUSetEnable(1, 1, 0);
        PLOX_MUSetEnable(0, 1, 0);
    }
    m_Device.Sleep(500);
    const int calMcs[14][2] = {{1, c.groupTableIdx}, {2, T - 1}, {3, N - 1}, {4, c.dbwIndex}, {5, c.nss[0]},
                               {6, c.nss[1]}, {7, c.nss[2]}, {8, c.nss[3]}, {13, c.seIdx[0]}, {9, c.pfmuIdx[0]},
                               {10, c.pfmuIdx[1]}, {11, c.pfmuIdx[2]}, {12, c.pfmuIdx[3]}, {0, c.groupTableIdx}};
    for (const auto& v : calMcs)
        PLOX_MUCalInitMCS(unsigned(v[0]), v[1], 0);
    int mcs = 0;
    PLOX_MUGetInitMCS(1, c.groupTableIdx, nullptr);
    PLOX_MUGetInitMCS(0, 0, nullptr);
    for (unsigned flag = 2; flag <= 5; ++flag)
        PLOX_MUGetInitMCS(flag, 0, &mcs);
    m_Device.Sleep(100);
    if (N > 1) {
        const int words[8][2] = {{1, 0}, {2, c.dataType}, {3, c.psduLen[0]}, {4, c.psduLen[1]}, {5, c.psduLen[2]},
                                 {6, c.psduLen[3]}, {7, 1}, {8, N - 1}};
        for (const auto& v : words)
            PLOX_MUTriggerTx(unsigned(v[0]), v[1], nullptr, 0);
        for (int j = 1; j <= 4; ++j)
            PLOX_MUTriggerTx(unsigned(8 + j), 0, sta[j], 0);
        PLOX_MUTriggerTx(0, 0, nullptr, 0);
    }
    BfWork().bfQd = 0;
    const int result = PLOX_MUGetQDToFile(const_cast<char*>(c.exportQd.c_str()));
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_MUStaInit(int Sta, char* FileName)
{
    static const char* const kName = "ULMAX::PLOX_MUStaInit";
    PrintMessage(3, "==> %s  Sta %d, FileName %s\n", kName, Sta, FileName ? FileName : "(null)");
    const std::string path = ZvbBfFilePath(FileName);
    std::string text;
    if (!ZvbBfReadFile(FileName, &text)) {
        PrintMessage(3, "<== %s ret %d !!!! FileName %s error = %d\n", kName, 0, path.c_str(), ENOENT);
        return 0;
    }
    PrintMessage(3, "==> %s  !!!! FileName %s Opened \n", kName, path.c_str());
    int index = 0;
    std::string dbw;
    if (CZvbIniReader::Lookup(text, kLoad, "DBW", dbw)) {
        const int mhz = CZvbNumberText::ToInt(dbw);
        index = mhz == 20 ? 0 : mhz == 40 ? 1 : mhz == 80 ? 2 : mhz == 160 ? 3 : mhz;
        if (mhz != 20 && mhz != 40 && mhz != 80 && mhz != 160) {
            // The debug box of this error is a trace: the library never waits on a user.
            PrintMessage(3, "==> %s  TxDBW %d \n", kName, mhz);
            PrintMessage(3, "==> %s  TxDBW input error\n", kName);
        }
    }
    PLOX_SetSystemBW(std::uint8_t(index));
    PLOX_SetPerPktBW(std::uint8_t(index));
    PLOX_SetPreamble(4);
    PLOX_DBDCSetChannel(0, 44, 62, index, index, 0, 0, 1, 0);
    unsigned char own[6];
    StationMac(own, Sta >= 0 && Sta <= 2 ? Sta + 1 : 4);
    PLOX_BSSInfoUpdate(1, 0, nullptr);
    PLOX_BSSInfoUpdate(2, 0, own);
    PLOX_BSSInfoUpdate(0, 0, nullptr);
    PLOX_DevInfoUpdate(1, 0, nullptr);
    PLOX_DevInfoUpdate(2, 0, own);
    PLOX_DevInfoUpdate(3, 0, nullptr);
    PLOX_DevInfoUpdate(0, 0, nullptr);
    unsigned char ap[6];
    StationMac(ap, 0);
    for (const auto& s : {std::pair {1, 0}, {2, 0}, {3, 1}, {4, 0}, {5, index}, {6, 0}, {7, 4}, {8, 0}})
        PLOX_ManualAssociation(unsigned(s.first), s.second, nullptr, 0);
    PLOX_ManualAssociation(9, 0, ap, 0);
    PLOX_ManualAssociation(10, 0, nullptr, 0);
    PLOX_ManualAssociation(13, 1, nullptr, 0);
    const int result = PLOX_ManualAssociation(0, 0, nullptr, 0);
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_MUBatchTest(char* pCfgFileList, char* pResultFileName)
{
    static const char* const kName = "ULMAX::PLOX_MUBatchTest";
    PrintMessage(3, "==> %s  pCfgFileList %s, pResultFileName %s\n", kName, pCfgFileList ? pCfgFileList : "(null)",
                 pResultFileName ? pResultFileName : "(null)");
    const std::optional<int> result = RunBatch(*this, kName, pCfgFileList, pResultFileName, " Pass \t LQ \t MCS \t QD \t CfgFile\n",
                                [this](const std::string& cfg, int& result) {
        int lq = 0, mcs = 0, qd = 0;
        result = PLOX_MUAPInit(const_cast<char*>(cfg.c_str()), 1);
        if (result == 1) {
            const std::string cfgPath = ZvbBfFilePath(cfg.c_str());
            const auto ref = [&](const char* key) { return CZvbIniReader::GetFileString(cfgPath, kLoad, key, ""); };
            std::string lqFile = ref("REF_LQ_fname"), mcsFile = ref("REF_AutoMCS_fname"), qdFile = ref("REF_QD_fname");
            lq = PLOX_MUCompareLQFromFile(lqFile.data());
            mcs = PLOX_MUCompareMCSFromFile(mcsFile.data());
            qd = PLOX_MUCompareQDFromFile(qdFile.data());
        }
        const int pass = lq == 1 && mcs == 1 && qd == 1 ? 1 : 0;
        return " " + std::to_string(pass) + " \t " + std::to_string(lq) + " \t  " + std::to_string(mcs) + " \t " +
               std::to_string(qd) + " \t " + cfg + "\n";
    });
    if (!result)
        return 0;
    PrintMessage(3, "<== %s ret %d \n", kName, *result);
    return *result;
}

int ULMAX::PLOX_BFAPInit(char* file, int bBatchTest)
{
    static const char* const kName = "ULMAX::PLOX_BFAPInit";
    PrintMessage(3, "==> %s  file %s, bBatchTest %d \n", kName, file ? file : "(null)", bBatchTest);
    const std::string path = ZvbBfFilePath(file);
    std::string text;
    if (path.size() > 259 || !ZvbBfReadFile(file, &text)) {
        PrintMessage(3, "<== %s ret %d FileName %s error = %d \n", kName, 0, path.c_str(), ENOENT);
        return 0;
    }
    PrintMessage(3, "==> %s  !!!! FileName %s Opened \n", kName, path.c_str());
    unsigned reg = 0;
    PLOX_MacRegRead(0x82070014, &reg);
    PLOX_MacRegWrite(0x82070014, reg | 0x200000);
    SMuConfig c;
    ReadMuConfig(*this, kName, text, c);
    // The profile bandwidth code of an unknown DBW number stays 0 here.
    if (c.dbwIndex > 3 || c.dbwIndex < 0)
        c.dbwIndex = 0;
    if (bBatchTest == 1)
        for (int u = 0; u < c.users; ++u)
            PLOX_TXBFProfileDataWriteFromFile(const_cast<char*>(c.profile[u].c_str()), c.pfmuIdx[u], 0, 0, 0);
    m_Device.Sleep(100);
    unsigned char ap[6];
    unsigned char sta[5][6];
    SetUpLink(*this, c, ap, sta);
    if (c.users == 1)
        PLOX_TxBfTxApply(1, 0, 1, 0, 0, 0);
    PLOX_SetSystemBW(std::uint8_t(c.cbwCode));
    PLOX_SetPerPktBW(std::uint8_t(c.dbwCode));
    PLOX_SetPreamble(std::uint8_t(c.modeAp));
    PLOX_SetRate(std::uint8_t(c.mcsAp));
    PLOX_SetPrimaryBW(std::uint8_t(c.prim));
    const int band = c.channel0 > 14 ? 1 : 0;
    PLOX_DBDCSetChannel(0, unsigned(c.channel0), unsigned(c.channel1), c.cbwCode, c.dbwCode, c.prim, 0, band, 0);
    unsigned char broadcast[6] = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
    unsigned char payload = 0xAA;
    PLOX_DBDCSetTXContent(0, 0x800, 0, 0, 1, 1024, 1, ap, broadcast, ap, &payload, 0, 0, 0);
    int T = 0;
    const int mask = TxPathMask(c, T);
    PLOX_DBDCStartTX(0, 1, c.modeAp, c.mcsAp, 20, 0, 0, 0, 1, 0, 50, 0, mask, c.nss[0] + 1, 0, 0, 0);
    m_Device.Sleep(5000);
    PLOX_DBDCStopTX(0, 0, 0, 0);
    BfWork().bfQd = 1;
    PLOX_MUGetQDToFile(const_cast<char*>(c.exportQd.c_str()));
    BfWork().bfQd = 0;
    const int result = PLOX_MUCompareQDFromFile(const_cast<char*>(c.refQd.c_str()));
    PrintMessage(3, "<== %s ret %d \n", kName, result);
    return result;
}

int ULMAX::PLOX_BFBatchTest(char* pCfgFileList, char* pResultFileName)
{
    static const char* const kName = "ULMAX::PLOX_BFBatchTest";
    PrintMessage(3, "==> %s  pCfgFileList %s, pResultFileName %s\n", kName, pCfgFileList ? pCfgFileList : "(null)",
                 pResultFileName ? pResultFileName : "(null)");
    const std::optional<int> result = RunBatch(*this, kName, pCfgFileList, pResultFileName, " QD Pass \t CfgFile\n",
                                [this](const std::string& cfg, int& result) {
        result = PLOX_BFAPInit(const_cast<char*>(cfg.c_str()), 1);
        int pass = 0;
        if (result == 1) {
            std::string ref = CZvbIniReader::GetFileString(ZvbBfFilePath(cfg.c_str()), kLoad, "REF_QD_fname", "");
            pass = PLOX_MUCompareQDFromFile(ref.data());
        }
        return " " + std::to_string(pass) + " \t " + cfg + "\n";
    });
    if (!result)
        return 0;
    PrintMessage(3, "<== %s ret %d\n", kName, *result);
    return *result;
}
