// Feeds arbitrary bytes to the ET optimiser as the text of two csv result files: both passes
// read it (GC summaries and RF gain indices, path delays), the choices and averages are made,
// and a setting file naming the targets the seeds use is written from them.
#include "EtGainOpt/CEtGainOptimiser.h"

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

namespace {

const char* const kSettingText =
    "[LTE BAND1 ET]\nRoute = 0\nSubband0_GainComp_dB = 1,2,3 ; c\nSubband3_GainComp_dB = 1,2,3\n"
    "Subband7_Txrf_gain_idx = 5,6,7\nSubband1_GroupDelay = 1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,"
    "23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39,40,41,42,43,44\n"
    "[LTE BAND7 CCA FILTER ET]\nRoute = 1\nSubband0_GainComp_dB = 7,8,9\nSubband9_GainComp_dB = 7,8,9\n";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::ostringstream console;
    CEtGainOptimiser optimiser(console);
    optimiser.SetFileCount(2);
    optimiser.ReadGcResultsOf(0, "a.csv", text);
    optimiser.ReadGcResultsOf(1, "b.csv", text);
    optimiser.ChooseGc();
    optimiser.ChooseRfGainIndex();
    optimiser.ReadDelayResultsOf(0, "a.csv", text);
    optimiser.ReadDelayResultsOf(1, "b.csv", text);
    optimiser.AverageDelays();
    optimiser.NewSettingsText("et.ini", kSettingText);
    return 0;
}
