// Beamforming profile data and tags over the command link: the work area's flag calls, the
// profile exchanges and the profile text file.
#include "wlan/engine/ULMAX.h"

#include "wlan/beamforming/CZvbProfileFile.h"
#include "wlan/beamforming/ZvbBfPaths.h"
#include "wlan/engine/ZvbBfWorkArea.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbPaths.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace {

void PutBe(std::uint8_t* out, const std::uint32_t* words, int count)
{
    for (int i = 0; i < count; ++i)
        reinterpret_cast<SZvbBe32*>(out + 4 * i)->Set(words[i]);
}

std::uint32_t Bits(std::uint32_t word, int shift, std::uint32_t mask)
{
    return (word >> shift) & mask;
}

constexpr int kDataReadReply = 4096;

}  // namespace

SZvbBfWorkArea& ULMAX::BfWork()
{
    if (!m_pBfWork)
        m_pBfWork = std::make_shared<SZvbBfWorkArea>();
    return *m_pBfWork;
}

int ULMAX::PLOX_TXBFProfileTagReadExt(unsigned int functionFlag, int InData0, int* a3, int* a4, int* a5, int* a6,
                                      int* a7, int* a8, int* a9, int* a10)
{
    static const char* const kName = "ULMAX::PLOX_TXBFProfileTagReadExt";
    PrintMessage(3, "==> %s  functionFlag %u, InData0 %d\n", kName, functionFlag, InData0);
    SZvbBfWorkArea& w = BfWork();
    int* out[8] = {a3, a4, a5, a6, a7, a8, a9, a10};
    std::uint32_t values[8] = {};
    int count = 1;
    const std::uint32_t t10 = w.tag.tag1[0], t11 = w.tag.tag1[1], t12 = w.tag.tag1[2];
    const std::uint32_t t20 = w.tag.tag2[0], t21 = w.tag.tag2[1], t22 = w.tag.tag2[2];
    int result = 1;
    switch (functionFlag) {
    case 0: {
        std::uint8_t request[8];
        PutBe(request, w.tagReadRequest, 2);
        std::uint8_t reply[128] = {};
        int length = sizeof reply;
        result = SendControlCommand(0x1551, request, sizeof request, reply, &length);
        std::memcpy(w.tag.tag1, reply, 16);
        std::memcpy(w.tag.tag2, reply + 16, 12);
        count = 0;
        break;
    }
    case 1:
    case 2:
        w.tagReadRequest[functionFlag - 1] = std::uint32_t(InData0);
        count = 0;
        break;
    case 3: values[0] = Bits(t10, 11, 1); break;
    case 4: values[0] = Bits(t10, 0, 0x7F); break;
    case 5: values[0] = Bits(t10, 7, 1); break;
    case 6: values[0] = Bits(t10, 8, 3); break;
    case 7: values[0] = Bits(t10, 10, 1); break;
    case 8: {
        const std::uint32_t m[8] = {Bits(t10, 15, 7), Bits(t10, 18, 0x3F), Bits(t10, 24, 7), Bits(t10, 27, 0x1F),
                                    Bits(t11, 1, 7),  Bits(t11, 4, 0x3F),  Bits(t11, 10, 7), Bits(t11, 13, 0x3F)};
        std::memcpy(values, m, sizeof m);
        count = 8;
        break;
    }
    case 9:
        for (int i = 0; i < 5; ++i)
            values[i] = Bits(t11, 20 + 2 * i, 3);
        values[5] = Bits(t11, 30, 1);
        count = 6;
        break;
    case 10:
        for (int i = 0; i < 4; ++i)
            values[i] = Bits(t12, 8 * i, 0xFF);
        count = 4;
        break;
    case 11: values[0] = Bits(t20, 0, 0xFFF); break;
    case 12: values[0] = Bits(t20, 15, 0x1F); break;
    case 13: values[0] = Bits(t20, 20, 7); break;
    case 14: {
        const std::uint32_t m[6] = {Bits(t20, 24, 0xF), Bits(t20, 28, 0xF), Bits(t21, 0, 0xF),
                                    Bits(t21, 4, 0xF),  Bits(t21, 8, 0xF),  Bits(t21, 12, 0xF)};
        std::memcpy(values, m, sizeof m);
        count = 6;
        break;
    }
    case 15: values[0] = Bits(t21, 16, 0xFF); break;
    case 16: values[0] = Bits(t22, 16, 3); break;
    case 17: values[0] = Bits(t22, 18, 3); break;
    case 18: values[0] = Bits(t22, 20, 3); break;
    default:
        PrintMessage(3, "==> %s  !!! unknow case\n", kName);
        return 0;
    }
    for (int i = 0; i < count; ++i)
        if (out[i])
            *out[i] = int(values[i]);
    for (int i = 0; i < 8; ++i)
        if (out[i])
            PrintMessage(3, "==> %s  return *pOutData%d %d\n", kName, i, *out[i]);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_TXBFProfileTagWriteExt(unsigned int functionFlag, unsigned int InData0, unsigned int InData1,
                                       unsigned int InData2, unsigned int InData3, unsigned int InData4,
                                       unsigned int InData5, unsigned int InData6, unsigned int InData7)
{
    static const char* const kName = "ULMAX::PLOX_TXBFProfileTagWriteExt";
    PrintMessage(3, "==> %s  functionFlag %u, InData0 %u, InData1 %u, InData2 %u, InData3 %u\n", kName, functionFlag,
                 InData0, InData1, InData2, InData3);
    const std::uint32_t in[8] = {InData0, InData1, InData2, InData3, InData4, InData5, InData6, InData7};
    int cmdId = 0;
    int words = 0;
    if (functionFlag == 0) {
        cmdId = 0x1550;
        words = 1;
    } else if (functionFlag >= 3 && functionFlag <= 18) {
        cmdId = int(0x1540 + functionFlag - 3);
        words = functionFlag == 8 ? 8 : functionFlag == 9 || functionFlag == 14 ? 6 : functionFlag == 10 ? 4 : 1;
    }
    std::uint8_t payload[32];
    PutBe(payload, in, words);
    const int result = SendControlCommand(cmdId, payload, 4 * words, nullptr, nullptr);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_TXBFProfileDataReadExt(unsigned int functionFlag, int InData0, int* a3)
{
    static const char* const kName = "ULMAX::PLOX_TXBFProfileDataReadExt";
    static const char* const kFields[17] = {"Phi11", "Psi21", "Phi21", "Psi31", "Phi31", "Psi41",
                                            "Phi22", "Psi32", "Phi32", "Psi42", "Phi33", "Psi43",
                                            "SNR00", "SNR01", "SNR02", "SNR03", "u2Reserved"};
    PrintMessage(3, "==> %s  functionFlag %u, InData0 %d\n", kName, functionFlag, InData0);
    SZvbBfWorkArea& w = BfWork();
    int result = 1;
    if (functionFlag >= 1 && functionFlag <= 4) {
        w.dataReadRequest[functionFlag - 1] = std::uint32_t(InData0);
    } else if (functionFlag == 0) {
        std::uint8_t request[16];
        PutBe(request, w.dataReadRequest, 4);
        std::vector<std::uint8_t> reply(kDataReadReply, 0);
        int length = kDataReadReply;
        result = SendControlCommand(0x1554, request, sizeof request, reply.data(), &length);
        const std::uint32_t first = w.dataReadRequest[2];
        if (length > 4 && first < std::uint32_t(kZvbProfileEntries)) {
            // Never past the table, whatever the device says it sent.
            const std::size_t room = sizeof(SZvbProfileEntry) * (kZvbProfileEntries - first);
            const std::size_t n = std::min<std::size_t>({std::size_t(length - 4), room, reply.size() - 4});
            std::memcpy(reinterpret_cast<std::uint8_t*>(&w.entries[first]), reply.data() + 4, n);
        }
    } else if (functionFlag >= 5 && functionFlag <= 21) {
        if (InData0 < 0 || InData0 >= kZvbProfileEntries) {
            PrintMessage(3, "<== %s ret 0 entry %d outside the table\n", kName, InData0);
            return 0;
        }
        const SZvbProfileEntry& e = w.entries[InData0];
        const int field = int(functionFlag) - 5;
        const std::uint32_t v = field < 12 ? e.Angle(field) : field < 16 ? e.Snr(field - 12) : e.Reserved();
        if (a3)
            *a3 = int(v);
        PrintMessage(3, "==> %s  %s %d\n", kName, kFields[field], int(v));
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_TXBFProfileDataWriteExt(unsigned int functionFlag, int InData0, int)
{
    static const char* const kName = "ULMAX::PLOX_TXBFProfileDataWriteExt";
    static const char* const kFields[18] = {"PROFILEIDX", "SUBCARRIERIDX", "Phi11", "Psi21", "Phi21", "Psi31",
                                            "Phi31", "Psi41", "Phi22", "Psi32", "Phi32", "Psi42",
                                            "Phi33", "Psi43", "SNR00", "SNR01", "SNR02", "SNR03"};
    SZvbBfWorkArea& w = BfWork();
    int result = 1;
    if (functionFlag == 0) {
        SZvbProfileDataWrite record {};
        for (int i = 0; i < 18; ++i)
            record.fields[i].Set(w.dataWrite[i]);
        result = SendControlCommand(0x1555, &record, sizeof record, nullptr, nullptr);
    } else if (functionFlag <= 18) {
        w.dataWrite[functionFlag - 1] = std::uint32_t(InData0);
        PrintMessage(3, functionFlag <= 2 ? "==> %s  %s %d\n" : "==> %s  %s 0x%02X\n", kName, kFields[functionFlag - 1],
                     InData0);
    }
    return result;
}

int ULMAX::PLOX_TXBFProfileDataWriteAllExt(int BW, int ProfileIdx, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_TXBFProfileDataWriteAllExt";
    PrintMessage(3, "==> %s  BW %d, ProfileIdx %d\n", kName, BW, ProfileIdx);
    const std::uint32_t words[2] = {std::uint32_t(BW), std::uint32_t(ProfileIdx)};
    std::uint8_t payload[8];
    PutBe(payload, words, 2);
    const int result = SendControlCommand(0x1558, payload, sizeof payload, nullptr, nullptr);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_TxBfTxApply(int eTxBfEnable, int iTxBfEnable, int WlanID, int isMUTx, int, int)
{
    static const char* const kName = "ULMAX::PLOX_TxBfTxApply";
    PrintMessage(3, "==> %s  eTxBfEnable %d, iTxBfEnable %d, WlanID %d, isMUTx %d\n", kName, eTxBfEnable,
                 iTxBfEnable, WlanID, isMUTx);
    const std::uint32_t words[4] = {std::uint32_t(eTxBfEnable), std::uint32_t(iTxBfEnable), std::uint32_t(WlanID),
                                    std::uint32_t(isMUTx)};
    std::uint8_t payload[16];
    PutBe(payload, words, 4);
    const int result = SendControlCommand(0x1559, payload, sizeof payload, nullptr, nullptr);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_ProfileSetInvalid(unsigned short PHYMode, unsigned short DBW, unsigned short nT, unsigned short nR,
                                  unsigned short BFType)
{
    static const char* const kName = "ULMAX::PLOX_ProfileSetInvalid";
    PrintMessage(3, "==> %s  PHYMode %d, DBW %d, nT %d, nR %d, BFType %d\n", kName, PHYMode, DBW, nT, nR, BFType);
    const unsigned lm = PHYMode == 2 || PHYMode == 3 ? 1 : PHYMode == 4 ? 2 : 0;
    PLOX_TXBFProfileTagWriteExt(3, 1, 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(5, BFType, 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(6, DBW, 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(7, 0, 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(8, 0, 0, 0, 1, 0, 2, 0, 3);
    PLOX_TXBFProfileTagWriteExt(9, unsigned(nT - 1), unsigned(nR - 1), 0, lm, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(10, 0, 0, 0, 0, 0, 0, 0, 0);
    for (unsigned flag : {11u, 12u, 13u, 14u})
        PLOX_TXBFProfileTagWriteExt(flag, 0, 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(15, 255, 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(16, DBW, 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(17, unsigned(nR - 1), 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(18, unsigned(nT - 1), 0, 0, 0, 0, 0, 0, 0);
    PLOX_TXBFProfileTagWriteExt(0, 0, 0, 0, 0, 0, 0, 0, 0);
    const int result = PLOX_TXBFProfileTagWriteExt(4, 0, 0, 0, 0, 0, 0, 0, 0);
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_TXBFProfileDataReadToFile(char* file, int profileIdx, int BfType, int, int)
{
    static const char* const kName = "ULMAX::PLOX_TXBFProfileDataReadToFile";
    PrintMessage(3, "==> %s  file %s, profileIdx %d, BfType %d\n", kName, file ? file : "(null)", profileIdx, BfType);
    const std::string path = ZvbBfFilePath(file);
    if (path.empty()) {
        PrintMessage(3, "%s open file %s fail return FALSE,\n", kName, "(null)");
        return 0;
    }
    PLOX_TXBFProfileTagReadExt(1, profileIdx, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    PLOX_TXBFProfileTagReadExt(2, BfType, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    PLOX_TXBFProfileTagReadExt(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);

    auto profile = std::make_unique<CZvbProfileFile::SProfile>();
    CZvbProfileFile::STag& t = profile->tag;
    const auto one = [&](unsigned flag) {
        int v = 0;
        PLOX_TXBFProfileTagReadExt(flag, 0, &v, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        return v;
    };
    const auto many = [&](unsigned flag, std::int32_t* out) {
        int v[8] = {};
        PLOX_TXBFProfileTagReadExt(flag, 0, &v[0], &v[1], &v[2], &v[3], &v[4], &v[5], &v[6], &v[7]);
        std::memcpy(out, v, sizeof v);
    };
    t.pfmuIdx = profileIdx;
    t.invalid = one(3);
    t.bfMode = one(5);
    t.dbwCode = one(6);
    t.mu = BfType == 0 ? 1 : one(7);
    t.desiredNcCode = one(17);
    t.desiredNrCode = one(18);
    t.rmsdIdx = one(13);
    std::int32_t m[8];
    many(9, m);
    t.nrCode = m[0];
    t.ncCode = m[1];
    t.ng = m[2];
    t.lm = m[3];
    t.codeBook = m[4];
    t.htcExist = m[5];
    many(10, m);
    for (int i = 0; i < 4; ++i)
        t.snrSts[i] = std::uint32_t(m[i]);
    const int smart = one(11);
    for (int i = 0; i < 4; ++i)
        t.smtAnt[i] = (smart >> (3 * i)) & 7;
    t.seIdx = one(12);
    t.desiredDbwCode = one(16);
    many(8, t.memAddr);
    t.ibfTimeout = one(15);
    many(14, m);
    std::memcpy(t.mcs, m, sizeof t.mcs);

    PLOX_TXBFProfileDataReadExt(1, profileIdx, nullptr);
    PLOX_TXBFProfileDataReadExt(2, BfType, nullptr);
    int result = 0;
    const SZvbBfWorkArea& w = BfWork();
    for (int sc = 0; sc < CZvbProfileFile::kSubcarriers; ++sc) {
        if (!CZvbProfileFile::Kept(t.dbwCode, sc))
            continue;
        PLOX_TXBFProfileDataReadExt(3, sc, nullptr);
        PLOX_TXBFProfileDataReadExt(4, sc, nullptr);
        result = PLOX_TXBFProfileDataReadExt(0, 0, nullptr);
        const SZvbProfileEntry& e = w.entries[sc];
        for (int i = 0; i < 6; ++i) {
            profile->phi[sc][i] = std::uint16_t(e.Angle(2 * i));
            profile->psi[sc][i] = std::uint16_t(e.Angle(2 * i + 1));
        }
        for (int i = 0; i < 4; ++i)
            profile->dsnr[sc][i] = std::uint16_t(e.Snr(i));
    }
    const std::string text = CZvbProfileFile::Format(*profile);
    if (!CZvbPaths::WriteWhole(path, text.data(), text.size())) {
        PrintMessage(3, "%s open file %s fail return FALSE,\n", kName, path.c_str());
        return 0;
    }
    PrintMessage(3, "<== %s ret %d\n", kName, result);
    return result;
}

int ULMAX::PLOX_TXBFProfileDataWriteFromFile(char* file, int profileIdx, int, int, int)
{
    static const char* const kName = "ULMAX::PLOX_TXBFProfileDataWriteFromFile";
    PrintMessage(3, "==> %s  file %s, profileIdx %d\n", kName, file ? file : "(null)", profileIdx);
    const std::string path = ZvbBfFilePath(file);
    std::string text;
    if (path.size() > 259 || !ZvbBfReadFile(file, &text)) {
        PrintMessage(3, "<== %s ret %d filepath %s error\n", kName, 0, path.c_str());
        return 0;
    }
    auto profile = std::make_unique<CZvbProfileFile::SProfile>();
    int bad = 0;
    switch (CZvbProfileFile::Parse(text, *profile, bad)) {
    case CZvbProfileFile::EError::Dbw:
        // The debug box of this error is a trace here: the library never waits on a user.
        PrintMessage(3, "==> %s  DBW %d \n", kName, bad);
        PrintMessage(3, "==> %s  DBW input error\n", kName);
        return 0;
    case CZvbProfileFile::EError::DesiredDbw:
        PrintMessage(3, "==> %s  DesireDBW input error DesireDBW %d \n", kName, bad);
        return 0;
    case CZvbProfileFile::EError::None:
        break;
    }
    const CZvbProfileFile::STag& t = profile->tag;
    PLOX_TXBFProfileTagReadExt(1, profileIdx, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    PLOX_TXBFProfileTagReadExt(2, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    PLOX_TXBFProfileTagReadExt(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    const auto put = [&](unsigned flag, std::initializer_list<std::int32_t> v) {
        unsigned in[8] = {};
        int i = 0;
        for (std::int32_t x : v)
            in[i++] = unsigned(x);
        PLOX_TXBFProfileTagWriteExt(flag, in[0], in[1], in[2], in[3], in[4], in[5], in[6], in[7]);
    };
    put(3, {t.invalid});
    put(4, {t.pfmuIdx});
    put(10, {std::int32_t(t.snrSts[0]), std::int32_t(t.snrSts[1]), std::int32_t(t.snrSts[2]), std::int32_t(t.snrSts[3])});
    put(5, {t.bfMode});
    put(7, {t.mu});
    put(6, {t.dbwCode});
    const std::int32_t* a = t.memAddr;
    PrintMessage(3, "==> %s  base on PFMUID %d, change to Row0 %d Col0 %d,Row1 %d rCol1 %d,Row2 %d Col2 %d,Row3 %d Col3 %d\n",
                 kName, t.pfmuIdx, a[1], a[0], a[3], a[2], a[5], a[4], a[7], a[6]);
    put(8, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]});
    put(9, {t.nrCode, t.ncCode, t.ng, t.lm, t.codeBook, t.htcExist});
    put(11, {t.smtAnt[0] | t.smtAnt[1] << 3 | t.smtAnt[2] << 6 | t.smtAnt[3] << 9});
    put(12, {t.seIdx});
    put(13, {t.rmsdIdx});
    put(14, {t.mcs[0], t.mcs[1], t.mcs[2], t.mcs[3], t.mcs[4], t.mcs[5]});
    put(15, {t.ibfTimeout});
    put(16, {t.desiredDbwCode});
    put(17, {t.desiredNcCode});
    put(18, {t.desiredNrCode});
    put(0, {t.pfmuIdx});

    PrintMessage(3, "==> %s  LastSC %d\n", kName, profile->lastSubcarrier);
    PLOX_TXBFProfileDataWriteExt(1, profileIdx, 0);
    for (int sc = 0; sc <= profile->lastSubcarrier; ++sc) {
        // Subcarriers 128 to 131 are never sent.
        if (!profile->present[sc] || (sc >= 128 && sc <= 131))
            continue;
        PLOX_TXBFProfileDataWriteExt(2, sc, 0);
        for (int i = 0; i < 6; ++i) {
            PLOX_TXBFProfileDataWriteExt(unsigned(3 + 2 * i), profile->phi[sc][i], 0);
            PLOX_TXBFProfileDataWriteExt(unsigned(4 + 2 * i), profile->psi[sc][i], 0);
        }
        for (int i = 0; i < 4; ++i)
            PLOX_TXBFProfileDataWriteExt(unsigned(15 + i), profile->dsnr[sc][i], 0);
        PLOX_TXBFProfileDataWriteExt(0, 0, 0);
    }
    PrintMessage(3, "<== %s ret %d\n", kName, 1);
    return 1;
}

int ULMAX::PLOX_IsPFMUChange(int BW, int* a2)
{
    static const char* const kName = "ULMAX::PLOX_IsPFMUChange";
    PrintMessage(3, "==> %s  BW %d\n", kName, BW);
    int changed = 0;
    int result;
    if (m_Device.IsFamily("Lisk")) {
        if (m_EtherQA.GetOpenStatus() == 0)
            return 0;
        result = m_Device.GetISPFMUChange(BW, &changed);
        std::uint8_t tag[1024] = {};
        int length = sizeof tag;
        m_Device.TXBFProfileTagRead(0, tag, &length);
        char line[160];
        std::snprintf(line, sizeof line, "IsPFMUChange %02X%02X%02X%02X%02X%02X  valid %d, m_CurrentETXBFEnable %d",
                      tag[10], tag[11], tag[12], tag[13], tag[14], tag[15], tag[28], m_Device.m_CurrentETXBFEnable);
        // The debug box of BFDebug is a trace here: the library never waits on a user.
        PrintMessage(3, "==> %s  %s\n", kName, line);
    } else {
        m_Device.Sleep(500);
        PLOX_TXBFProfileTagReadExt(1, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        PLOX_TXBFProfileTagReadExt(2, 1, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        PLOX_TXBFProfileTagReadExt(0, 0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        int invalid = 0;
        PLOX_TXBFProfileTagReadExt(3, 0, &invalid, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
        PrintMessage(3, "==> %s  Invalid value = %d\n", kName, invalid);
        int snr[4] = {};
        result = PLOX_TXBFProfileTagReadExt(10, 0, &snr[0], &snr[1], &snr[2], &snr[3], nullptr, nullptr, nullptr,
                                            nullptr);
        PrintMessage(3, "==> %s  SNR0 = %x, SNR1 = %x, SNR2 = %x\n", kName, snr[0], snr[1], snr[2]);
        changed = snr[0] != 0 ? 1 : 0;
    }
    if (a2)
        *a2 = changed;
    PrintMessage(3, "<== %s ret %d *isChange %d\n", kName, result, changed);
    return result;
}
