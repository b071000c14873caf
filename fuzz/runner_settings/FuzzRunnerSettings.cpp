// Feeds arbitrary bytes to the calibration runner's settings readers: as the user settings file
// that both panels restore themselves from when the init flow has answered, and as an item tree
// file the person imports; then the selection is collected and stored again.
//
// The panels are built from the offer once; every input then goes through the readers alone, as
// the last step of an init does it (the file panel's init is cheap and is its reader's only way
// in). The files live in a folder in memory: the readers take paths, and a save syncs its file.
#include "RunnerOffer.h"
#include "fuzz/FuzzMemoryFolder.h"
#include "fuzz/FuzzQuietLog.h"
#include "View/CRadioCalRunnerFileConfig.h"
#include "View/CRadioCalRunnerItemSelection.h"
#include "connection/QuilPaths.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// An offer with the shapes the readers walk: modes, options, nested options, settings.
SCalTestInfo FuzzOffer()
{
    SCalTestInfo info;
    info.m_isValid = true;
    info.m_isTargetDbSupported = true;
    info.m_isTwoPortSupported = true;
    info.m_connectionNames = QStringList{"MD1, SW1", "MD1, SW2"};
    SAllItemByRoot gsm = RunnerOfferRoot("GSM", {"FHC", "Traditional"}, {"Path Loss", "TX PCL"});
    gsm.m_options << SOptionNodeInfo{{"TX PCL"}, "GMSK", false, {}} << SOptionNodeInfo{{"TX PCL", "GMSK"}, "Fine", false, {}};
    SAllItemByRoot xtal = RunnerOfferRoot("X-tal item", {}, {"AFC", "Co-VLM"});
    xtal.m_options << SOptionNodeInfo{{"AFC"}, "GSM", true, {"Crystal", "TCVCXO"}}
                   << SOptionNodeInfo{{"AFC"}, "LTE", true, {"Crystal", "TCVCXO"}};
    info.m_calRoots << gsm << xtal;
    info.m_testRoots << RunnerOfferRoot("WCDMA", {"List Mode"}, {"TX on/off test", "BER"});
    info.m_instruments = QStringList{"QSIM Radio Tester 1", "Agilent8960  ( Support: GSM | )"};
    return info;
}

// The application lives until the process ends: the offscreen platform leaves objects behind
// when it is destroyed.
struct SFuzzWorld {
    SFuzzWorld()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_runner_settings";
        static char* argv[] = {name, nullptr};
        app = new QApplication(argc, argv);
        // The panels log every step; the search needs none of it.
        FuzzQuietLog();
        qputenv("QUIL_CONFIG_DIR", dir.path().toUtf8());
        QDir::setCurrent(dir.path());
    }
    QTemporaryDir dir{FuzzMemoryFolderTemplate("fuzz_runner_settings")};
    QApplication* app = nullptr;
};

void WriteInput(const QString& path, const std::uint8_t* data, std::size_t size)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SFuzzWorld world;
    if (!world.dir.isValid())
        return 0;
    static const SCalTestInfo offer = FuzzOffer();
    static CRadioCalRunnerFileConfig files;
    // The trees are built once, widgets and all; restoring the stored settings is the part of an
    // init that reads the file.
    static CRadioCalRunnerItemSelection items;
    static const bool built = (items.InitItemSelection(offer), true);
    (void)built;

    const QString user = QuilUserLatestSettingsFile();
    WriteInput(user, data, size);
    files.InitFileConfig(offer);
    items.TreeSettingsImportFromFile(user);
    files.GetFileInfo();

    const QString imported = world.dir.filePath(QStringLiteral("imported.ini"));
    WriteInput(imported, data, size);
    items.TreeSettingsImportFromFile(imported);
    items.GetUIAllSetting();
    items.TreeSettingsExportToFile(world.dir.filePath(QStringLiteral("exported.ini")));
    files.FileSettingsExportToFile();
    // What the panels posted to themselves is handled now, as an event loop would: posted
    // events piling up over the runs would slow every later one.
    QCoreApplication::sendPostedEvents();
    return 0;
}
