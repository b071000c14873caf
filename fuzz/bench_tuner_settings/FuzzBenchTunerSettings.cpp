// Reads arbitrary bytes as the user settings file the Bench Tuner keeps its two groups in: the
// file panel's "BenchTunerFileSettings" and the item panel's "BenchTunerSettings" (ticks and
// settings of a tree with items, settings and nested options, tester, power supply, multiport),
// over a tree built once (ticks from earlier inputs stay, as in a window that imports twice);
// then the selection is collected and both groups are written again.
// The text is read where it lies and nothing is saved: no disk per run.
#include "View/CBenchTunerFileConfig.h"
#include "View/CBenchTunerItemSelection.h"
#include "common/TIniFile.h"

#include <QApplication>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

SAllItemByRoot Root(const QString& name, const QStringList& items)
{
    SAllItemByRoot root;
    root.m_rootName = name;
    root.m_hasItems = !items.isEmpty();
    for (const QString& item : items) {
        SCalItemNodeInfo node;
        node.m_name = item;
        root.m_items << node;
    }
    return root;
}

// The shapes the readers walk: roots, items with settings, options nested under options.
STuningInfo Offer()
{
    STuningInfo info;
    info.m_isValid = true;
    info.m_testers = QStringList{"QSIM Radio Tester 1", "QSIM Radio Tester 2"};
    SAllItemByRoot et = Root("ET", {"LTE GC Search", "LTE Path Delay Search", "LTE RF Gain Index Search"});
    et.m_items[1].m_hasSetting = true;
    et.m_items[1].m_settings = QStringList{"Fast", "Full"};
    SOptionNodeInfo band;
    band.m_parents = QStringList{"LTE Path Delay Search"};
    band.m_name = "Band 3";
    SOptionNodeInfo route;
    route.m_parents = QStringList{"LTE Path Delay Search", "Band 3"};
    route.m_name = "Route 30";
    route.m_hasSetting = true;
    route.m_settings = QStringList{"Main", "Div"};
    et.m_options = {band, route};
    info.m_roots = {et, Root("DPD", {"LTE Path Delay Search", "WCDMA Path Delay Search"}),
                    Root("T-Put", {"Wcdma T-Put Tuning"})};
    return info;
}

// The application and the panels live until the process ends: the offscreen platform leaves
// objects behind when it is destroyed. The settings file they would save lies in a folder of
// their own.
struct SWorld {
    SWorld()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_bench_tuner_settings";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        qputenv("QUIL_CONFIG_DIR", dir.path().toUtf8());
        files = new CBenchTunerFileConfig;
        items = new CBenchTunerItemSelection;
        items->InitItemSelection(Offer());
    }
    QTemporaryDir dir;
    CBenchTunerFileConfig* files = nullptr;
    CBenchTunerItemSelection* items = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static SWorld world;
    if (!world.dir.isValid())
        return 0;
    TIniFile in(L"User_Latest_Settings.txt");
    if (!in.LoadText(reinterpret_cast<const char*>(data), size))
        return 0;
    in.HoldSaves();
    world.files->FileSettingsImport(in);
    world.items->TreeSettingsImport(in);
    world.items->GetUIAllSetting();
    world.files->GetFileInfo();

    TIniFile out(L"User_Latest_Settings.txt");
    out.LoadText("", 0);
    out.HoldSaves();
    world.files->FileSettingsExport(&out);
    world.items->TreeSettingsExport(&out);
    return 0;
}
