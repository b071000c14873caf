// Reads arbitrary bytes as a calibration-data file into every LTE item a connected simulated
// LTE target of band information version 2 with carrier aggregation runs, and writes each item
// back: the list and value parsers, the DC-DC texts, EARFCN lists, hexadecimal records, route
// and kind sections.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "common/TIniFile.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "items/lte/CLteAfc.h"
#include "items/lte/CLtePathLoss.h"
#include "items/lte/CLtePathLossCa.h"
#include "items/lte/CLtePathLossCaV2.h"
#include "items/lte/CLtePoc.h"
#include "items/lte/CLteTadc.h"
#include "items/lte/CLteTpc.h"
#include "items/lte/CLteTpcCaV2.h"
#include "QuilSimControl.h"
#include "fuzz/FuzzConnectedTarget.h"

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

struct SWorld : SFuzzConnectedTarget {
    SWorld() : SFuzzConnectedTarget(ProgramName(), [] { return quilsim::LoadProfileText(kProfile); }) {}

    static char* ProgramName()
    {
        static char name[] = "fuzz_lte_item_file";
        return name;
    }
};

template <typename Item>
void ReadAndWrite(Item& item, TIniFile* in, TIniFile* out)
{
    item.ReadFromFile(in);
    item.WriteToFile(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SWorld world;
    if (!world.connected)
        std::abort();
    // The items live as long as the core would keep them: records from earlier inputs stay.
    static auto afc = std::make_unique<CLteAfc>();
    static auto tadc = std::make_unique<CLteTadc>();
    static auto poc = std::make_unique<CLtePoc>();
    static auto bandLoss = std::make_unique<CLtePathLoss>();
    static auto caLoss = std::make_unique<CLtePathLossCa>();
    static auto caLossV2 = std::make_unique<CLtePathLossCaV2>();
    static auto tpc = std::make_unique<CLteTpc>();
    static auto tpcV2 = std::make_unique<CLteTpcCaV2>();

    QString inPath;
    QString outPath;
    if (!world.WriteInput(data, size, &inPath, &outPath))
        return 0;
    TIniFile in(inPath.toStdWString().c_str());
    TIniFile out(outPath.toStdWString().c_str());
    ReadAndWrite(*afc, &in, &out);
    ReadAndWrite(*tadc, &in, &out);
    ReadAndWrite(*poc, &in, &out);
    ReadAndWrite(*bandLoss, &in, &out);
    ReadAndWrite(*caLoss, &in, &out);
    ReadAndWrite(*caLossV2, &in, &out);
    ReadAndWrite(*tpc, &in, &out);
    ReadAndWrite(*tpcV2, &in, &out);
    return 0;
}
