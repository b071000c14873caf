// Reads arbitrary bytes as a calibration-data file into the V7 APT profile and RX path-loss
// items of LTE and NR, on a connected simulated target of the V7 generation, and writes each item
// back: the list and value parsers, the DC-DC level texts, frequency lists and their block counts,
// the loss keys of the supported gain modes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "QuilCoreV7TxRx.h"
#include "common/TIniFile.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "items/multirat/CMultiRatAptProfileV7.h"
#include "items/multirat/CMultiRatPathLossV7.h"
#include "QuilSimControl.h"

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

struct SV7World {
    QTemporaryDir dir;
    bool connected = false;

    SV7World()
    {
        static int argc = 1;
        static char name[] = "fuzz_v7_item_file";
        static char* argv[] = {name, nullptr};
        static QCoreApplication app(argc, argv);
        std::freopen("/dev/null", "w", stdout);
        qputenv("QUIL_CONFIG_DIR", dir.path().toUtf8());
        quilsim::Reset();
        if (!quilsim::LoadProfileText(kProfile))
            return;
        ConnectionSettings& settings = CConnectionDataModel::GetInstance()->GetConnectionSettings();
        settings.toolLogOption.toolLogStoredPath = dir.path();
        settings.targetLogOption.mdStoredFilePath = dir.path();
        settings.targetLogOption.apStoredFilePath = dir.path();
        connected = CConnectionCtrl::GetInstance()->Connect(settings) == 0;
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
    static SV7World world;
    if (!world.connected)
        std::abort();
    // The items live as long as the core would keep them: records from earlier inputs stay.
    static auto lteApt = std::make_unique<CMultiRatAptProfileV7>(QUIL_V7_TXRX_RAT_LTE);
    static auto nrApt = std::make_unique<CMultiRatAptProfileV7>(QUIL_V7_TXRX_RAT_NR);
    static auto ltePathLoss = std::make_unique<CMultiRatPathLossV7>(QUIL_V7_TXRX_RAT_LTE);
    static auto nrPathLoss = std::make_unique<CMultiRatPathLossV7>(QUIL_V7_TXRX_RAT_NR);

    const QString inPath = world.dir.path() + "/in.ini";
    const QString outPath = world.dir.path() + "/out.ini";
    {
        QFile f(inPath);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        if (size > 0)
            f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
    }
    QFile::remove(outPath);
    TIniFile in(inPath.toStdWString().c_str());
    TIniFile out(outPath.toStdWString().c_str());
    ReadAndWrite(*lteApt, &in, &out);
    ReadAndWrite(*nrApt, &in, &out);
    ReadAndWrite(*ltePathLoss, &in, &out);
    ReadAndWrite(*nrPathLoss, &in, &out);
    return 0;
}
