// Reads arbitrary bytes as a calibration-data file into the older multi-RAT DPD PA, DPD, CIM3 and
// ET items (interface versions 1, 2, 3 and 5) of a connected simulated LTE target, and writes each
// item back: PA control lists, DC-DC texts, PA mode characters, scaled values, the ET key tables
// and the unsigned 32-bit polynomial lists.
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
#include "items/multirat/CMultiRatCim3.h"
#include "items/multirat/CMultiRatDpd.h"
#include "items/multirat/CMultiRatDpdPa.h"
#include "items/multirat/CMultiRatEt.h"
#include "items/multirat/CMultiRatEtV2.h"
#include "items/multirat/CMultiRatEtV3.h"
#include "items/multirat/CMultiRatEtV5.h"
#include "QuilSimControl.h"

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

struct SWorld {
    QTemporaryDir dir;
    bool connected = false;

    SWorld()
    {
        static int argc = 1;
        static char name[] = "fuzz_pa_item_file";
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
    static SWorld world;
    if (!world.connected)
        std::abort();
    // The items live as long as the core would keep them: records from earlier inputs stay.
    static auto dpdPa = std::make_unique<CMultiRatDpdPa>(5);
    static auto dpd = std::make_unique<CMultiRatDpd>(5);
    static auto cim3 = std::make_unique<CMultiRatCim3>(5);
    static auto et = std::make_unique<CMultiRatEt>(5);
    static auto etV2 = std::make_unique<CMultiRatEtV2>(5);
    static auto etV3 = std::make_unique<CMultiRatEtV3>(5);
    static auto etV5 = std::make_unique<CMultiRatEtV5>(5);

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
    ReadAndWrite(*dpdPa, &in, &out);
    ReadAndWrite(*dpd, &in, &out);
    ReadAndWrite(*cim3, &in, &out);
    ReadAndWrite(*et, &in, &out);
    ReadAndWrite(*etV2, &in, &out);
    ReadAndWrite(*etV3, &in, &out);
    ReadAndWrite(*etV5, &in, &out);
    return 0;
}
