#include "wlan/beamforming/CZvbProfileFile.h"

#include "wlan/beamforming/CZvbNumberText.h"
#include "wlan/platform/CZvbIniReader.h"

namespace {

constexpr const char* kMemKeys[8] = {"MEM_ADDR_COL0", "MEM_ADDR_ROW0", "MEM_ADDR_COL1", "MEM_ADDR_ROW1",
                                     "MEM_ADDR_COL2", "MEM_ADDR_ROW2", "MEM_ADDR_COL3", "MEM_ADDR_ROW3"};
constexpr const char* kMcsKeys[6] = {"MCSLs0", "MCSSs0", "MCSLs1", "MCSSs1", "MCSLs2", "MCSSs2"};
constexpr int kMhz[4] = {20, 40, 80, 160};

void Key(std::string& out, const std::string& key, const std::string& value)
{
    out += key;
    out += " = ";
    out += value;
    out += '\n';
}

void Key(std::string& out, const std::string& key, std::int32_t value)
{
    Key(out, key, std::to_string(value));
}

std::string Mhz(int code)
{
    return code >= 0 && code < 4 ? std::to_string(kMhz[code]) : std::to_string(code);
}

// A missing key reads as 0, as an empty value does.
std::int32_t Int(std::string_view text, const char* key)
{
    std::string value;
    return CZvbIniReader::Lookup(text, "Tag", key, value) ? CZvbNumberText::ToInt(value) : 0;
}

// Reads up to count hexadecimal values; those a line lacks stay 0.
void HexLine(std::string_view value, std::uint16_t* out, int count)
{
    for (int i = 0; i < count; ++i) {
        std::uint32_t v = 0;
        if (!CZvbNumberText::ScanHex(value, v))
            break;
        out[i] = std::uint16_t(v);
    }
}

}  // namespace

bool CZvbProfileFile::Kept(int dbwCode, int subcarrier)
{
    if (dbwCode == 0)
        return subcarrier <= 31 || subcarrier >= 224;
    if (dbwCode == 1)
        return subcarrier <= 63 || subcarrier >= 192;
    return true;
}

int CZvbProfileFile::BandwidthCode(int mhz)
{
    for (int code = 0; code < 4; ++code)
        if (kMhz[code] == mhz)
            return code;
    return -1;
}

std::string CZvbProfileFile::Format(const SProfile& p)
{
    const STag& t = p.tag;
    std::string out = "[Tag]\n";
    Key(out, "PFMUIdx", t.pfmuIdx);
    Key(out, "DBW", Mhz(t.dbwCode));
    Key(out, "Nr", t.nrCode + 1);
    Key(out, "Nc", t.ncCode + 1);
    Key(out, "BF_MODE", t.bfMode);
    Key(out, "MU", t.mu);
    Key(out, "RMSD_idx", t.rmsdIdx);
    Key(out, "LM", t.lm);
    Key(out, "Ng", t.ng);
    Key(out, "Code_Book", t.codeBook);
    Key(out, "htc_exist", t.htcExist);
    for (int i = 0; i < 4; ++i)
        Key(out, "SNR_STS" + std::to_string(i), CZvbNumberText::Hex(t.snrSts[i], 1));
    for (int i = 0; i < 4; ++i)
        Key(out, "Smt_ant" + std::to_string(i) + "_cfg", t.smtAnt[i]);
    Key(out, "SEIdx", t.seIdx);
    Key(out, "iBF_desired_DBW", Mhz(t.desiredDbwCode));
    Key(out, "iBF_desired_Nr", t.desiredNrCode + 1);
    Key(out, "iBF_desired_Nc", t.desiredNcCode + 1);
    for (int i = 0; i < 8; ++i)
        Key(out, kMemKeys[i], t.memAddr[i]);
    Key(out, "iBF_timeout_limit", t.ibfTimeout);
    Key(out, "ivalid_profile", t.invalid);
    for (int i = 0; i < 6; ++i)
        Key(out, kMcsKeys[i], t.mcs[i]);

    const auto section = [&](const char* name, auto row, int count, int width) {
        out += '[';
        out += name;
        out += "]\n";
        for (int sc = 0; sc < kSubcarriers; ++sc) {
            if (!Kept(t.dbwCode, sc))
                continue;
            out += name + std::to_string(sc) + " = ";
            for (int i = 0; i < count; ++i)
                out += CZvbNumberText::Hex(row(sc)[i], width) + '\t';
            out += '\n';
        }
    };
    section("phi", [&](int sc) { return p.phi[sc]; }, 6, 4);
    section("psi", [&](int sc) { return p.psi[sc]; }, 6, 4);
    section("dsnr", [&](int sc) { return p.dsnr[sc]; }, 4, 2);
    return out;
}

CZvbProfileFile::EError CZvbProfileFile::Parse(std::string_view text, SProfile& p, int& badValue)
{
    p = SProfile();
    STag& t = p.tag;
    const auto bandwidth = [&](const char* key, std::int32_t& code) {
        std::string value;
        if (!CZvbIniReader::Lookup(text, "Tag", key, value) || value.empty())
            return true;
        badValue = CZvbNumberText::ToInt(value);
        const int mapped = BandwidthCode(badValue);
        if (mapped < 0)
            return false;
        code = mapped;
        return true;
    };
    if (!bandwidth("DBW", t.dbwCode))
        return EError::Dbw;
    t.pfmuIdx = Int(text, "PFMUIdx");
    t.nrCode = Int(text, "Nr") - 1;
    t.ncCode = Int(text, "Nc") - 1;
    t.bfMode = Int(text, "BF_MODE");
    t.mu = Int(text, "MU");
    t.rmsdIdx = Int(text, "RMSD_idx");
    t.lm = Int(text, "LM");
    t.ng = Int(text, "Ng");
    t.codeBook = Int(text, "Code_Book");
    t.htcExist = Int(text, "htc_exist");
    for (int i = 0; i < 4; ++i) {
        std::string value;
        if (CZvbIniReader::Lookup(text, "Tag", "SNR_STS" + std::to_string(i), value))
            t.snrSts[i] = CZvbNumberText::ToHex(value);
        t.smtAnt[i] = Int(text, ("Smt_ant" + std::to_string(i) + "_cfg").c_str());
    }
    t.seIdx = Int(text, "SEIdx");
    t.desiredNrCode = Int(text, "iBF_desired_Nr") - 1;
    t.desiredNcCode = Int(text, "iBF_desired_Nc") - 1;
    for (int i = 0; i < 8; ++i)
        t.memAddr[i] = Int(text, kMemKeys[i]);
    t.ibfTimeout = Int(text, "iBF_timeout_limit");
    t.invalid = Int(text, "ivalid_profile");
    for (int i = 0; i < 6; ++i)
        t.mcs[i] = Int(text, kMcsKeys[i]);
    if (!bandwidth("iBF_desired_DBW", t.desiredDbwCode))
        return EError::DesiredDbw;

    for (int sc = 0; sc < kSubcarriers; ++sc) {
        const std::string index = std::to_string(sc);
        std::string value;
        if (CZvbIniReader::Lookup(text, "phi", "phi" + index, value)) {
            p.present[sc] = true;
            p.lastSubcarrier = sc;
            HexLine(value, p.phi[sc], 6);
        }
        if (CZvbIniReader::Lookup(text, "psi", "psi" + index, value))
            HexLine(value, p.psi[sc], 6);
        if (CZvbIniReader::Lookup(text, "dsnr", "dsnr" + index, value))
            HexLine(value, p.dsnr[sc], 4);
    }
    return EError::None;
}
