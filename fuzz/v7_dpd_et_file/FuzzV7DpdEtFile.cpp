// Reads arbitrary bytes as a calibration-data file into the V7 DPD and ET items of LTE and NR on a
// connected simulated target, downloads what they accept and writes each item back: the block
// counts taken from the lists, the list counts, level and voltage texts, unsigned decimals.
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
#include "items/multirat/CMultiRatDpdV7.h"
#include "items/multirat/CMultiRatEtV7.h"
#include "QuilSimControl.h"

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

struct SWorld {
    QTemporaryDir dir;
    bool connected = false;

    SWorld()
    {
        static int argc = 1;
        static char name[] = "fuzz_v7_dpd_et_file";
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
void ReadDownloadWrite(Item& item, TIniFile* in, TIniFile* out)
{
    if (item.ReadFromFile(in) == 0)
        item.DownloadToFlash();
    item.WriteToFile(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SWorld world;
    if (!world.connected)
        std::abort();
    static auto lteDpd = std::make_unique<CMultiRatDpdV7>(QUIL_V7_RAT_LTE);
    static auto nrDpd = std::make_unique<CMultiRatDpdV7>(QUIL_V7_RAT_NR);
    static auto lteEt = std::make_unique<CMultiRatEtV7>(QUIL_V7_RAT_LTE);
    static auto nrEt = std::make_unique<CMultiRatEtV7>(QUIL_V7_RAT_NR);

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
    ReadDownloadWrite(*lteDpd, &in, &out);
    ReadDownloadWrite(*nrDpd, &in, &out);
    ReadDownloadWrite(*lteEt, &in, &out);
    ReadDownloadWrite(*nrEt, &in, &out);
    return 0;
}
