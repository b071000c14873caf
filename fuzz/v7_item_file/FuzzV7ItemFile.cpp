// Reads arbitrary bytes as a calibration-data file into the V7 APT profile and RX path-loss
// items of LTE and NR, on a connected simulated target of the V7 generation, and writes each item
// back: the list and value parsers, the DC-DC level texts, frequency lists and their block counts,
// the loss keys of the supported gain modes.
#include <memory>

#include "QuilCoreV7TxRx.h"
#include "fuzz/FuzzConnectedItems.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "items/multirat/CMultiRatPathLossV7.h"

namespace {

const char kProfile[] = R"(
[Target]
Name = V7 fuzz phone
[Modem0]
Rats = LTE, NR
[Capability.LTE]
BandInfoVersion = 5
Bands = 1, 3
V7AptRoutes = 1:0:20000, 3:1:5000/10000, 3:2:20000
V7Type1Routes = 1:0, 3:1
V7Type2Routes = 3:512
V7HpmGainModes = 0.0, 1.0, 2.1
V7LpmGainModes = 0.0
V7HpmGbgModes = 0.0.2
[Capability.NR]
V7AptRoutes = 78:0:100000/40000
V7Type1Routes = 78:0
V7Type2Routes = 78:520
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzConnectedItems world("fuzz_v7_item_file", kProfile);
    // The items live as long as the core would keep them: records from earlier inputs stay.
    static auto lteApt = std::make_unique<CMultiRatAptProfileV7>(QUIL_V7_TXRX_RAT_LTE);
    static auto nrApt = std::make_unique<CMultiRatAptProfileV7>(QUIL_V7_TXRX_RAT_NR);
    static auto ltePathLoss = std::make_unique<CMultiRatPathLossV7>(QUIL_V7_TXRX_RAT_LTE);
    static auto nrPathLoss = std::make_unique<CMultiRatPathLossV7>(QUIL_V7_TXRX_RAT_NR);

    // The input's size picks the item, so each run is short; the mutations move every seed
    // through all of them.
    return world.Run(data, size, [&](TIniFile* in, TIniFile* out) {
        switch (size % 4) {
        case 0: FuzzReadAndWrite(*lteApt, in, out); break;
        case 1: FuzzReadAndWrite(*nrApt, in, out); break;
        case 2: FuzzReadAndWrite(*ltePathLoss, in, out); break;
        default: FuzzReadAndWrite(*nrPathLoss, in, out); break;
        }
    });
}
