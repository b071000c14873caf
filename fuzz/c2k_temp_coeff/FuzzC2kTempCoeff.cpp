// Runs the C2K core's temperature-coefficient merge over eight INI texts made of the input, the
// runs of temperature index 0 to 7, separated by a 0 byte, into an output that starts empty, on a
// C2K phone with two band classes, both diversity paths and the DPD profile. Lists of any length
// and any number format must neither be read past nor stop the merge.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "Controller/CC2kBenchCore.h"
#include "QuilSimControl.h"
#include "common/TIniFile.h"
#include "fuzz/FuzzConnectedTarget.h"

namespace {

constexpr std::size_t kMaxInputSize = 65536;

const char kProfile[] = "[Target]\nName = C2K phone\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n"
                        "[Capability.C2K]\nStructVersion = 1\nBands = 0, 10\nRxDiversityBands = 0, 10\n"
                        "DpdProfileBands = 10\nPathLossWord = 2\n";

SFuzzConnectedTarget& Target()
{
    static char name[] = "fuzz_c2k_temp_coeff";
    static SFuzzConnectedTarget target(name, [] { return quilsim::LoadProfileText(kProfile); });
    return target;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > kMaxInputSize || !Target().connected)
        return 0;
    quilsim::ClearJournal();
    std::unique_ptr<TIniFile> files[ITempCoeffGenerator::kAdcFileCount];
    TIniFile* runs[ITempCoeffGenerator::kAdcFileCount] = {};
    std::size_t at = 0;
    for (int f = 0; f < ITempCoeffGenerator::kAdcFileCount; ++f) {
        std::size_t end = at;
        while (end < size && data[end] != 0)
            ++end;
        files[f] = std::make_unique<TIniFile>(L"");
        files[f]->LoadText(reinterpret_cast<const char*>(data + at), end - at);
        runs[f] = files[f].get();
        at = end < size ? end + 1 : end;
    }
    TIniFile output(L"");
    output.LoadText("", 0);
    CC2kBenchCore::GetInstance()->GenerateTempCoeff(runs, &output);
    quilsim::ClearJournal();
    return 0;
}
