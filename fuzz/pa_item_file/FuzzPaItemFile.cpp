// Reads arbitrary bytes as a calibration-data file into the older multi-RAT DPD PA, DPD, CIM3 and
// ET items (interface versions 1, 2, 3 and 5) of a connected simulated LTE target, and writes each
// item back: PA control lists, DC-DC texts, PA mode characters, scaled values, the ET key tables
// and the unsigned 32-bit polynomial lists.
#include <memory>

#include "items/multirat/CMultiRatCim3.h"
#include "items/multirat/CMultiRatDpd.h"
#include "items/multirat/CMultiRatDpdPa.h"
#include "items/multirat/CMultiRatEt.h"
#include "items/multirat/CMultiRatEtV2.h"
#include "items/multirat/CMultiRatEtV3.h"
#include "items/multirat/CMultiRatEtV5.h"
#include "fuzz/FuzzConnectedItems.h"

namespace {

// Bands 1 to 3, so band words and band table agree; routes for every ET version.
const char kProfile[] = R"(
[Target]
Name = PA fuzz phone
[Modem0]
Rats = LTE
[Capability.LTE]
BandInfoVersion = 4
Bands = 1, 2, 3
DpdBands = 1, 3
Cim3Bands = 2
TxBands = 1, 3
TxBandsEx = 3
Features = Offset68, Offset80, Offset104, Offset132, Offset136
PrimaryRoutes = 1:10, 3:30, 3:31
SecondaryRoutes = 3:31
TxCaRoutes = 1:1:1, 3:3:15, 3:4:6:2
)";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzConnectedItems world("fuzz_pa_item_file", kProfile);
    // The items live as long as the core would keep them: records from earlier inputs stay.
    static auto dpdPa = std::make_unique<CMultiRatDpdPa>(5);
    static auto dpd = std::make_unique<CMultiRatDpd>(5);
    static auto cim3 = std::make_unique<CMultiRatCim3>(5);
    static auto et = std::make_unique<CMultiRatEt>(5);
    static auto etV2 = std::make_unique<CMultiRatEtV2>(5);
    static auto etV3 = std::make_unique<CMultiRatEtV3>(5);
    static auto etV5 = std::make_unique<CMultiRatEtV5>(5);

    // The input's size picks the item, so each run is short; the mutations move every seed
    // through all of them. A size whose seventh part is odd reads the file only: writing back
    // every record the item holds (the ET items' key tables above all) was most of an input's
    // time, and takes the same path whatever was read; the seeds' sizes write.
    const bool write = size / 7 % 2 == 0;
    const auto readAndWrite = [write](auto& item, TIniFile* in, TIniFile* out) {
        if (write)
            FuzzReadAndWrite(item, in, out);
        else
            item.ReadFromFile(in);
    };
    return world.Run(data, size, [&](TIniFile* in, TIniFile* out) {
        switch (size % 7) {
        case 0: readAndWrite(*dpdPa, in, out); break;
        case 1: readAndWrite(*dpd, in, out); break;
        case 2: readAndWrite(*cim3, in, out); break;
        case 3: readAndWrite(*et, in, out); break;
        case 4: readAndWrite(*etV2, in, out); break;
        case 5: readAndWrite(*etV3, in, out); break;
        default: readAndWrite(*etV5, in, out); break;
        }
    });
}
