// The device back-end's beamforming profiles: tag and data access through the driver, the
// angle tables, "Phi.txt" and "Psi.txt", the steering matrix text file and the beamforming
// switches.
#include "wlan/device/DeviceSystem.h"

#include "wlan/engine/ULMAX.h"
#include "wlan/platform/CZvbPaths.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cmath>
#include <array>
#include <complex>
#include <cstring>

namespace {

using zvbdriver::LoadLe32;
using zvbdriver::StoreLe32;

constexpr int kBfDriverCommand = int(zvbdriver::kDriverCommand);
constexpr unsigned kProfileBuffer = 4096, kTagBuffer = 6096;

// A number with three decimals as "%02.3f" writes it, whatever the locale (ties to even, as the
// C library rounds exact binary values).
std::string Decimal3(double value)
{
    const double scaled = std::nearbyint(value * 1000.0);
    const long long n = (long long)std::fabs(scaled);
    char text[48];
    std::snprintf(text, sizeof text, "%s%lld.%03lld", scaled < 0 ? "-" : "", n / 1000, n % 1000);
    return text;
}

unsigned Field(const DeviceSystem::PFMU_DATA& e, int word, int first, int bits)
{
    return (e.word[word] >> first) & ((1u << bits) - 1u);
}

// The angle fields of an entry: Phi11, Phi21, Phi31, Phi22, Phi32 (9 bits) and Psi21, Psi31,
// Psi41, Psi32, Psi42 (7 bits).
struct SAngleFields
{
    unsigned phi[5], psi[5];
};

SAngleFields Fields(const DeviceSystem::PFMU_DATA& e)
{
    return {{Field(e, 0, 0, 9), Field(e, 0, 16, 9), Field(e, 1, 0, 9), Field(e, 1, 16, 9), Field(e, 2, 0, 9)},
            {Field(e, 0, 9, 7), Field(e, 0, 25, 7), Field(e, 1, 9, 7), Field(e, 1, 25, 7), Field(e, 2, 9, 7)}};
}

// Writes the text whole into the output folder; false with the traces when it cannot.
bool WriteResultFile(ULMAX* engine, const char* routine, const char* name, const std::string& text)
{
    const std::string path = CZvbPaths::Join(CZvbPaths::OutputDir(), name);
    if (CZvbPaths::WriteWhole(path, text.data(), text.size()))
        return true;
    engine->PrintMessage(3, "%s ===============================================\n", routine);
    engine->PrintMessage(3, "%s open file %s fail return FALSE,\n", routine, path.c_str());
    engine->PrintMessage(3, "%s ===============================================\n", routine);
    return false;
}

}  // namespace

double DeviceSystem::PhiFieldToAngle(unsigned field)
{
    const int v = int(field & 0x1FF);
    return double(v & 0x100 ? v - 512 : v) / 512.0;
}

double DeviceSystem::PsiFieldToAngle(unsigned field)
{
    return double(field) / 512.0;
}

int DeviceSystem::SubcarrierFieldToIndex(unsigned word)
{
    // Worked out in unsigned words, as the 32-bit original wrapped: a profile word of 2^31 or
    // more would overflow int arithmetic.
    return word > 127 ? static_cast<int>(word - 256u) : static_cast<int>(word);
}

int DeviceSystem::SteeringCode(double value)
{
    int code = int(value * 128.0);
    if (code < 0)
        code += 256;
    return code;
}

// ---- switches -----------------------------------------------------------------------------------

int DeviceSystem::EnableETXBF(int flag)
{
    pEngine->PrintMessage(3, "%s isEnable %d-->", "DeviceSystem::EnableETXBF", flag & 0xFF);
    m_CurrentETXBFEnable = flag & 0xFF;
    return 1;
}

int DeviceSystem::EnableITXBF(int flag)
{
    pEngine->PrintMessage(3, "%s isEnable %d-->", "DeviceSystem::EnableITXBF", flag & 0xFF);
    m_CurrentITXBFEnable = flag & 0xFF;
    return 1;
}

namespace {

int BfWordCommand(DeviceSystem& device, int command, std::uint32_t value, std::uint32_t* reply = nullptr)
{
    std::uint8_t word[4];
    StoreLe32(word, value);
    unsigned length = sizeof word;
    const int result = device.SendCMDToDriver(kBfDriverCommand, command, word, &length);
    if (reply)
        *reply = LoadLe32(word);
    return result;
}

}  // namespace

int DeviceSystem::GetISPFMUChange(int input, int* changed)
{
    std::uint32_t reply = 0;
    const int result = BfWordCommand(*this, 70, std::uint32_t(input), &reply);
    if (changed)
        *changed = int(reply);
    return result;
}

int DeviceSystem::SetByPassMACCheckEnable(int flag)
{
    return BfWordCommand(*this, 65, std::uint32_t(flag & 0xFF));
}

int DeviceSystem::SetBFTXPowerNormalizeEnable(int flag)
{
    return BfWordCommand(*this, 66, std::uint32_t(flag & 0xFF));
}

// ---- profile access ---------------------------------------------------------------------------

namespace {

// Sends command with the leading words and then the caller's bytes, in a zeroed buffer of
// capacity bytes; false (nothing sent) when they do not fit. The reply replaces the buffer.
int ProfileCommand(DeviceSystem& device, ULMAX* engine, const char* name, int command,
                   std::initializer_list<std::uint32_t> words, const void* data, int dataLength, unsigned capacity,
                   std::vector<std::uint8_t>& buffer, unsigned& replyLength)
{
    const unsigned head = unsigned(4 * words.size());
    if (dataLength < 0 || unsigned(dataLength) > capacity - head) {
        engine->PrintMessage(3, "Error %s: length %d. Should be within %d ~ %u\n", name, dataLength, 0, capacity - head);
        return 0;
    }
    buffer.assign(capacity, 0);
    unsigned at = 0;
    for (std::uint32_t w : words) {
        StoreLe32(buffer.data() + at, w & 0xFF);
        at += 4;
    }
    if (dataLength)
        std::memcpy(buffer.data() + head, data, std::size_t(dataLength));
    replyLength = head + unsigned(dataLength);
    if (command == 46 || command == 48 || command == 52)
        replyLength = capacity;
    const int result = device.SendCMDToDriver(kBfDriverCommand, command, buffer.data(), &replyLength);
    replyLength = std::min(replyLength, capacity);
    return result;
}

bool NullArguments(ULMAX* engine, const char* name, const void* data, const int* length)
{
    if (data && length)
        return false;
    engine->PrintMessage(3, "%s input=NULL error!!!!!, return\n", name);
    return true;
}

}  // namespace

int DeviceSystem::TXBFProfileTagRead(unsigned profileIdx, void* data, int* length)
{
    static const char* const kName = "DeviceSystem::TXBFProfileTagRead";
    pEngine->PrintMessage(3, "%s profileIdx = %d -->\n", kName, int(profileIdx & 0xFF));
    if (NullArguments(pEngine, kName, data, length))
        return 0;
    std::vector<std::uint8_t> buffer;
    unsigned reply = 0;
    const int result = ProfileCommand(*this, pEngine, kName, 46, {profileIdx}, data, *length, kTagBuffer, buffer, reply);
    if (!buffer.empty()) {
        std::memcpy(data, buffer.data(), reply);
        *length = int(reply);
    }
    pEngine->PrintMessage(3, "%s, return len = %d\n<--\n", kName, *length);
    return result;
}

int DeviceSystem::TXBFProfileTagWrite(unsigned profileIdx, const void* data, int* length)
{
    static const char* const kName = "DeviceSystem::TXBFProfileTagWrite";
    pEngine->PrintMessage(3, "%s profileIdx = %d -->\n", kName, int(profileIdx & 0xFF));
    if (NullArguments(pEngine, kName, data, length))
        return 0;
    std::vector<std::uint8_t> buffer;
    unsigned reply = 0;
    const int result =
        ProfileCommand(*this, pEngine, kName, 47, {profileIdx}, data, *length, kProfileBuffer, buffer, reply);
    pEngine->PrintMessage(3, "%s, return len = %d\n<--\n", kName, *length);
    return result;
}

int DeviceSystem::TXBFProfileDataRead(unsigned profileIdx, unsigned subCarrierIdx, void* data, int* length)
{
    static const char* const kName = "DeviceSystem::TXBFProfileDataRead";
    pEngine->PrintMessage(3, "%s profileIdx = %d,subCarrierIdx =%d -->\n", kName, int(profileIdx & 0xFF),
                          int(subCarrierIdx & 0xFF));
    if (NullArguments(pEngine, kName, data, length))
        return 0;
    std::vector<std::uint8_t> buffer;
    unsigned reply = 0;
    const int result =
        ProfileCommand(*this, pEngine, kName, 48, {profileIdx, subCarrierIdx}, nullptr, 0, kProfileBuffer, buffer, reply);
    if (reply == sizeof(PFMU_DATA)) {
        PFMU_DATA entry;
        for (int i = 0; i < 5; ++i)
            entry.word[i] = LoadLe32(buffer.data() + 4 * i);
        WritePhiToFile(&entry, 1);
        WritePsiToFile(&entry, 1);
    } else {
        pEngine->PrintMessage(3, "%s Return size is not the same as PFMU_DATA!!\n", kName);
    }
    pEngine->PrintMessage(3, "%s, return len = %d\n<--\n", kName, *length);
    return result;
}

int DeviceSystem::TXBFProfileDataWrite(unsigned profileIdx, unsigned subCarrierIdx, const void* data, int* length)
{
    static const char* const kName = "DeviceSystem::TXBFProfileDataWrite";
    pEngine->PrintMessage(3, "%s profileIdx = %d, subCarrierIdx = %d -->\n", kName, int(profileIdx & 0xFF),
                          int(subCarrierIdx & 0xFF));
    if (NullArguments(pEngine, kName, data, length))
        return 0;
    std::vector<std::uint8_t> buffer;
    unsigned reply = 0;
    const int result = ProfileCommand(*this, pEngine, kName, 49, {profileIdx, subCarrierIdx}, data, *length,
                                      kProfileBuffer, buffer, reply);
    pEngine->PrintMessage(3, "%s, return len = %d\n<--\n", kName, *length);
    return result;
}

int DeviceSystem::TXBFProfileDataReadAll(unsigned txBfType, unsigned profileIdx, unsigned bw, void* data, int* length)
{
    static const char* const kName = "DeviceSystem::TXBFProfileDataReadAll";
    pEngine->PrintMessage(3, "%s TxBfType =%d, profileIdx = %d ,BW = %d-->\n", kName, int(txBfType & 0xFF),
                          int(profileIdx & 0xFF), int(bw & 0xFF));
    if (NullArguments(pEngine, kName, data, length))
        return 0;
    std::vector<std::uint8_t> buffer;
    unsigned reply = 0;
    const int result = ProfileCommand(*this, pEngine, kName, 52, {txBfType, profileIdx, bw}, nullptr, 0,
                                      kProfileBuffer, buffer, reply);
    if (reply < sizeof(PFMU_DATA)) {
        pEngine->PrintMessage(3, "%s Return size is not the same as PFMU_DATA!!\n", kName);
    } else {
        const unsigned n = reply / unsigned(sizeof(PFMU_DATA));
        std::vector<PFMU_DATA> entries(n);
        for (unsigned k = 0; k < n; ++k)
            for (int i = 0; i < 5; ++i)
                entries[k].word[i] = LoadLe32(buffer.data() + 20 * k + 4 * unsigned(i));
        if (m_iTarnTXTTest) {
            // Fixed angles in every entry; the driver's other bits stay.
            for (PFMU_DATA& e : entries) {
                e.word[0] = (e.word[0] & 0x0000u) | 0x33u | (0x66u << 9) | (0x66u << 16) | (0x5Cu << 25);
                e.word[1] = 0x9Au | (0x4Du << 9) | (0xCDu << 16) | (0x33u << 25);
                e.word[2] = (e.word[2] & 0xFFFF0000u) | 0xE6u | (0x19u << 9);
            }
        }
        m_BFProfileCount = n;
        FillPhiTable(entries.data(), n);
        FillPsiTable(entries.data(), n);
        WritePhiToFile(entries.data(), n);
        WritePsiToFile(entries.data(), n);
    }
    pEngine->PrintMessage(3, "%s, return len = %d\n<--\n", kName, *length);
    return result;
}

int DeviceSystem::TXBFProfileDataWriteAll(unsigned txBfType, unsigned profileIdx, unsigned bw, const void* data,
                                          int* length)
{
    static const char* const kName = "DeviceSystem::TXBFProfileDataWriteAll";
    pEngine->PrintMessage(3, "%s TxBfType = %d, profileIdx = %d, BW = %d -->\n", kName, int(txBfType & 0xFF),
                          int(profileIdx & 0xFF), int(bw & 0xFF));
    if (NullArguments(pEngine, kName, data, length))
        return 0;
    std::vector<std::uint8_t> buffer;
    unsigned reply = 0;
    const int result = ProfileCommand(*this, pEngine, kName, 51, {txBfType, profileIdx, bw}, data, *length,
                                      kProfileBuffer, buffer, reply);
    pEngine->PrintMessage(3, "%s, return len = %d\n<--\n", kName, *length);
    return result;
}

int DeviceSystem::TXBFProfileTagValid(int validFlag, int profileIdx)
{
    std::uint8_t payload[44] = {};
    StoreLe32(payload, std::uint32_t(validFlag));
    StoreLe32(payload + 4, std::uint32_t(profileIdx));
    unsigned length = sizeof payload;
    return SendCMDToDriver(kBfDriverCommand, 50, payload, &length);
}

// ---- angle tables and files -------------------------------------------------------------------

int DeviceSystem::FillPhiTable(const PFMU_DATA* entries, unsigned count)
{
    for (unsigned k = 0; k < std::min(count, 128u); ++k) {
        double* r = m_PhiTable[k];
        std::fill(r, r + 16, 0.0);
        const SAngleFields f = Fields(entries[k]);
        r[0] = SubcarrierFieldToIndex(entries[k].word[4]);
        const int at[5] = {7, 8, 9, 13, 14};  // Phi11, Phi21, Phi31, Phi22, Phi32
        for (int i = 0; i < 5; ++i)
            r[at[i]] = PhiFieldToAngle(f.phi[i]);
    }
    return 1;
}

int DeviceSystem::FillPsiTable(const PFMU_DATA* entries, unsigned count)
{
    for (unsigned k = 0; k < std::min(count, 128u); ++k) {
        double* r = m_PsiTable[k];
        std::fill(r, r + 16, 0.0);
        const SAngleFields f = Fields(entries[k]);
        r[0] = SubcarrierFieldToIndex(entries[k].word[4]);
        const int at[5] = {8, 9, 10, 14, 15};  // Psi21, Psi31, Psi41, Psi32, Psi42
        for (int i = 0; i < 5; ++i)
            r[at[i]] = PsiFieldToAngle(f.psi[i]);
    }
    return 1;
}

int DeviceSystem::WritePhiToFile(const PFMU_DATA* entries, unsigned count)
{
    std::string text = ";11\t21\t31\t22\t32\t;Raw Data\n";
    for (unsigned k = 0; k < count; ++k) {
        const SAngleFields f = Fields(entries[k]);
        for (unsigned v : f.phi)
            text += Decimal3(PhiFieldToAngle(v)) + "\t";
        char raw[80];
        std::snprintf(raw, sizeof raw, ";Raw Data %X\t%X\t%X\t%X\t%X\t\n", f.phi[0], f.phi[1], f.phi[2], f.phi[3],
                      f.phi[4]);
        text += raw;
    }
    return WriteResultFile(pEngine, "DeviceSystem::WritePhiToFile", "Phi.txt", text) ? 1 : 0;
}

int DeviceSystem::WritePsiToFile(const PFMU_DATA* entries, unsigned count)
{
    std::string text = ";21\t31\t41\t32\t42\t;Raw Data\n";
    for (unsigned k = 0; k < count; ++k) {
        const SAngleFields f = Fields(entries[k]);
        for (unsigned v : f.psi)
            text += Decimal3(PsiFieldToAngle(v)) + "\t";
        char raw[80];
        std::snprintf(raw, sizeof raw, ";Raw Data %x\t%x\t%x\t%x\t%x\t\n", f.psi[0], f.psi[1], f.psi[2], f.psi[3],
                      f.psi[4]);
        text += raw;
    }
    return WriteResultFile(pEngine, "DeviceSystem::WritePsiToFile", "Psi.txt", text) ? 1 : 0;
}

// ---- the steering matrix file --------------------------------------------------------------------

namespace {

using SComplex = std::complex<double>;
using SMatrix = std::array<std::array<SComplex, 3>, 3>;

SMatrix Multiply(const SMatrix& a, const SMatrix& b)
{
    SMatrix m {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k)
                m[r][c] += a[r][k] * b[k][c];
    return m;
}

SMatrix Transpose(const SMatrix& a)
{
    SMatrix t {};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
            t[r][c] = a[c][r];
    return t;
}

SMatrix Diagonal(SComplex a, SComplex b, SComplex c)
{
    SMatrix d {};
    d[0][0] = a, d[1][1] = b, d[2][2] = c;
    return d;
}

SComplex Turn(double turns)
{
    const double x = 2 * 3.14159265 * turns;
    return {std::cos(x), std::sin(x)};
}

SMatrix Rotation(int i, int j, double psi)
{
    SMatrix g = Diagonal(1, 1, 1);
    const double x = 2 * 3.14159265 * psi;
    g[i][i] = std::cos(x), g[i][j] = std::sin(x), g[j][i] = -std::sin(x), g[j][j] = std::cos(x);
    return g;
}

// The steering matrix of one profile entry (Phi and Psi records of the angle tables).
SMatrix Steering(const double* phi, const double* psi, int nTx, int nRx)
{
    const SComplex third = nTx > 3 ? Turn(phi[9]) : SComplex(1);
    const SMatrix d1 = nTx >= 3 ? Diagonal(Turn(phi[7]), Turn(phi[8]), third) : Diagonal(Turn(phi[7]), 1, 1);
    SMatrix m = Multiply(d1, Transpose(Rotation(0, 1, psi[8])));
    if (nTx > 2) {
        m = Multiply(m, Transpose(Rotation(0, 2, psi[9])));
        if (nRx > 1)
            m = Multiply(Multiply(m, Diagonal(1, Turn(phi[13]), 1)), Transpose(Rotation(1, 2, psi[14])));
    }
    return m;
}

}  // namespace

int DeviceSystem::CreateTarnTxt(const char* fileName, int nTx, int nRx)
{
    static const char* const kName = "DeviceSystem::CreateTarnTxt";
    const char* name = fileName ? fileName : "Tarn.txt";
    pEngine->PrintMessage(3, "==> %s, pFileName = %s, nTx = %d, nRx = %d \n", kName, name, nTx, nRx);
    const unsigned count = std::min(m_BFProfileCount, 128u);
    std::string text;
    char line[48];
    auto zeroLines = [&](int s) {
        for (int i = 0; i < 12; ++i) {
            std::snprintf(line, sizeof line, "0\t0\t;%d\n", s);
            text += line;
        }
    };
    for (int pass = 0; pass < 2; ++pass) {
        for (int s = pass == 0 ? 0 : -64; s < (pass == 0 ? 64 : 0); ++s) {
            bool matched = false;
            for (unsigned k = 0; k < count; ++k) {
                if (int(m_PsiTable[k][0]) != s)
                    continue;
                matched = true;
                const SMatrix v = Steering(m_PhiTable[k], m_PsiTable[k], nTx, nRx);
                for (int c = 0; c < 3; ++c) {
                    for (int r = 0; r < 4; ++r) {
                        if (r < nTx && c < nRx && r < 3 && c < 2) {
                            std::snprintf(line, sizeof line, "%d\t%d\t;%d\n", SteeringCode(v[r][c].real()),
                                          SteeringCode(v[r][c].imag()), s);
                        } else {
                            std::snprintf(line, sizeof line, "0\t0\t;%d\n", s);
                        }
                        text += line;
                    }
                }
            }
            if (!matched)
                zeroLines(s);
        }
    }
    const std::string path = std::strchr(name, '/') ? std::string(name) : CZvbPaths::Join(CZvbPaths::OutputDir(), name);
    if (!CZvbPaths::WriteWhole(path, text.data(), text.size())) {
        pEngine->PrintMessage(3, "---------------------------------------------------\n");
        pEngine->PrintMessage(3, "%s open file %s fail return FALSE,\n", kName, path.c_str());
        pEngine->PrintMessage(3, "---------------------------------------------------\n");
        return 0;
    }
    return 1;
}
