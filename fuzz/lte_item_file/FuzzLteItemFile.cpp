// Reads arbitrary bytes as a calibration-data file into every LTE item a connected simulated
// LTE target of band information version 2 with carrier aggregation runs, and writes each item
// back: the list and value parsers, the DC-DC texts, EARFCN lists, hexadecimal records, route
// and kind sections.
#include <memory>

#include "items/lte/CLteAfc.h"
#include "items/lte/CLtePathLoss.h"
#include "items/lte/CLtePathLossCa.h"
#include "items/lte/CLtePathLossCaV2.h"
#include "items/lte/CLtePoc.h"
#include "items/lte/CLteTadc.h"
#include "items/lte/CLteTpc.h"
#include "items/lte/CLteTpcCaV2.h"
#include "fuzz/FuzzConnectedItems.h"

namespace {

const char kProfile[] = R"(
[Target]
Name = LTE fuzz phone
[Modem0]
Rats = LTE
[Capability.LTE]
BandInfoVersion = 2
CaVersion = 1
Bands = 1, 3, 7
TxBands = 1, 3
TxBandsEx = 3
Features = Offset68, Offset80, Offset104, Offset132, Offset136, CaFourGroups
CaEntry = 0: 3: 1: S3, 3A-7A
CaEntry = 3: 7: 2: 3A-7A
PrimaryRoutes = 1:10, 3:30, 3:31
SecondaryRoutes = 3:33
TxCaRoutes = 1:1:1, 3:3:15, 7:7:6:2
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzConnectedItems world("fuzz_lte_item_file", kProfile);
    // The items live as long as the core would keep them: records from earlier inputs stay.
    static auto afc = std::make_unique<CLteAfc>();
    static auto tadc = std::make_unique<CLteTadc>();
    static auto poc = std::make_unique<CLtePoc>();
    static auto bandLoss = std::make_unique<CLtePathLoss>();
    static auto caLoss = std::make_unique<CLtePathLossCa>();
    static auto caLossV2 = std::make_unique<CLtePathLossCaV2>();
    static auto tpc = std::make_unique<CLteTpc>();
    static auto tpcV2 = std::make_unique<CLteTpcCaV2>();

    // The input's size picks the item, so each run is short; the mutations move every seed
    // through all of them.
    return world.Run(data, size, [&](TIniFile* in, TIniFile* out) {
        switch (size % 8) {
        case 0: FuzzReadAndWrite(*afc, in, out); break;
        case 1: FuzzReadAndWrite(*tadc, in, out); break;
        case 2: FuzzReadAndWrite(*poc, in, out); break;
        case 3: FuzzReadAndWrite(*bandLoss, in, out); break;
        case 4: FuzzReadAndWrite(*caLoss, in, out); break;
        case 5: FuzzReadAndWrite(*caLossV2, in, out); break;
        case 6: FuzzReadAndWrite(*tpc, in, out); break;
        default: FuzzReadAndWrite(*tpcV2, in, out); break;
        }
    });
}
