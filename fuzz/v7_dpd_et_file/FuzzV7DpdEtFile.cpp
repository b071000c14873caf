// Reads arbitrary bytes as a calibration-data file into the V7 DPD and ET items of LTE and NR on a
// connected simulated target, downloads what they accept and writes each item back: the block
// counts taken from the lists, the list counts, level and voltage texts, unsigned decimals.
#include <memory>

#include "fuzz/FuzzConnectedItems.h"
#include "items/multirat/CMultiRatDpdV7.h"
#include "items/multirat/CMultiRatEtV7.h"

namespace {

const char kProfile[] = R"(
[Target]
Name = V7 fuzz phone
[Modem0]
Rats = LTE, NR
[Capability.LTE]
DpdVersion = 4
EtVersion = 4
DpdBwEntries = 1:0:20000*1/10000*4, 1:1:20000*2
EtBwEntries = 1:0:20000*1, 3:0:20000*4/5000*2
[Capability.NR]
DpdBwEntries = 78:0:100000*3
EtBwEntries = 78:0:100000*1, 78:1:100000*4
)";

template <typename Item>
void ReadDownloadWrite(Item& item, TIniFile* in, TIniFile* out)
{
    if (item.ReadFromFile(in) == 0)
        item.DownloadToFlash();
    item.WriteToFile(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static CFuzzConnectedItems world("fuzz_v7_dpd_et_file", kProfile);
    static auto lteDpd = std::make_unique<CMultiRatDpdV7>(QUIL_V7_RAT_LTE);
    static auto nrDpd = std::make_unique<CMultiRatDpdV7>(QUIL_V7_RAT_NR);
    static auto lteEt = std::make_unique<CMultiRatEtV7>(QUIL_V7_RAT_LTE);
    static auto nrEt = std::make_unique<CMultiRatEtV7>(QUIL_V7_RAT_NR);

    // The input's size picks the item, so each run is short; the mutations move every seed
    // through all of them.
    return world.Run(data, size, [&](TIniFile* in, TIniFile* out) {
        switch (size % 4) {
        case 0: ReadDownloadWrite(*lteDpd, in, out); break;
        case 1: ReadDownloadWrite(*nrDpd, in, out); break;
        case 2: ReadDownloadWrite(*lteEt, in, out); break;
        default: ReadDownloadWrite(*nrEt, in, out); break;
        }
    });
}
