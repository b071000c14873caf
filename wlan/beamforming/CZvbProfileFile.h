#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// The profile text file of one beamforming profile: section "Tag" with the tag's fields and
// sections "phi", "psi" and "dsnr" with one line per kept subcarrier.
class CZvbProfileFile
{
public:
    static constexpr int kSubcarriers = 256;

    // Tag fields; matrix sizes are held as codes (size minus one) and written as sizes.
    struct STag
    {
        std::int32_t pfmuIdx = 0;
        std::int32_t dbwCode = 0;
        std::int32_t nrCode = 0;
        std::int32_t ncCode = 0;
        std::int32_t bfMode = 0;
        std::int32_t mu = 0;
        std::int32_t rmsdIdx = 0;
        std::int32_t lm = 0;
        std::int32_t ng = 0;
        std::int32_t codeBook = 0;
        std::int32_t htcExist = 0;
        std::uint32_t snrSts[4] = {};
        std::int32_t smtAnt[4] = {};
        std::int32_t seIdx = 0;
        std::int32_t desiredDbwCode = 0;
        std::int32_t desiredNrCode = 0;
        std::int32_t desiredNcCode = 0;
        std::int32_t memAddr[8] = {};  // COL0, ROW0, COL1, ROW1, COL2, ROW2, COL3, ROW3
        std::int32_t ibfTimeout = 0;
        std::int32_t invalid = 0;
        std::int32_t mcs[6] = {};  // Ls0, Ss0, Ls1, Ss1, Ls2, Ss2
    };

    struct SProfile
    {
        STag tag;
        // phi: Phi11, Phi21, Phi31, Phi22, Phi32, Phi33; psi: Psi21, Psi31, Psi41, Psi32, Psi42, Psi43.
        std::uint16_t phi[kSubcarriers][6] = {};
        std::uint16_t psi[kSubcarriers][6] = {};
        std::uint16_t dsnr[kSubcarriers][4] = {};
        bool present[kSubcarriers] = {};
        int lastSubcarrier = 0;  // the last present one, 0 when none
    };

    enum class EError { None, Dbw, DesiredDbw };

    // Subcarriers a profile of the bandwidth code keeps: 20 MHz 0-31 and 224-255, 40 MHz 0-63
    // and 192-255, wider all.
    static bool Kept(int dbwCode, int subcarrier);
    // 20, 40, 80, 160 -> 0..3; -1 for anything else.
    static int BandwidthCode(int mhz);

    // The file's text; data lines for the subcarriers the tag's bandwidth keeps.
    static std::string Format(const SProfile& profile);
    // Reads the text into the profile. A bandwidth key other than 20, 40, 80 or 160 stops the
    // reading with its error and the value in badValue; a missing one reads as 20 MHz.
    static EError Parse(std::string_view text, SProfile& profile, int& badValue);
};
