// Feeds arbitrary bytes to the ET optimiser as its setting file, after search results for two
// targets (plain and CCA FILTER) with GCs, RF gain indices and delays have been read: section
// headers, their Route lines, and the GC, RF gain index and delay lines are rewritten.
#include "EtGainOpt/CEtGainOptimiser.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

namespace {

const char* const kResults =
    "[LTE ET GC Search]\nItem,GC\n"
    "[Summary] LUT0 Band1 Route0 Path0 Subband2_0, 1.5,23\n"
    "[Summary] LUT1 Band1 Route0 Path0 Subband0_0, -,23\n"
    "[Summary] LUT1 Band1 Route0 Path0 Subband5_0, -1.3,23\n"
    "[Summary] LUT2 Band7 Route1 Path3 Subband7_0, 0.75,22\n"
    "[LTE ET RF Gain Index Search]\nItem,RF Gain Index\n"
    "LUT0 Band1 Route0 Path0 Subband2_0 GC_1.5, 41\n"
    "LUT2 Band7 Route1 Path3 Subband7_0 GC_0.75, 50\n"
    "[LTE ET Path Delay Search]\nItem,Min,Max,Delay,Score\n"
    "[Band1 Route0 Path0 Subband1_0 GC0_1 GC1_2 GC2_3 RB0],0,0,10,0.5\n"
    "[Band1 Route0 Path0 Subband6_0 GC0_1 GC1_2 GC2_3 RB43],0,0,-7,0.5\n"
    "[Band7 Route1 Path3 Subband3_0 GC0_1 GC1_2 GC2_3 RB20],0,0,4,0.5\n";

CEtGainOptimiser& Optimiser()
{
    static std::ostringstream console;
    static std::unique_ptr<CEtGainOptimiser> optimiser = [] {
        auto o = std::make_unique<CEtGainOptimiser>(console);
        o->SetFileCount(1);
        o->ReadGcResultsOf(0, "a.csv", kResults);
        o->ChooseGc();
        o->ChooseRfGainIndex();
        o->ReadDelayResultsOf(0, "a.csv", kResults);
        o->AverageDelays();
        return o;
    }();
    // Warnings of earlier inputs need not pile up.
    console.str(std::string());
    return *optimiser;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Optimiser().NewSettingsText("et.ini", std::string(reinterpret_cast<const char*>(data), size));
    return 0;
}
