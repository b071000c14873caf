// A whole-handset back-up and restore of the world-mode handset (examples/profiles/world-mode.ini,
// both modems): upload, save, load and download of every item the target offers. Reported in
// one run, each against its baseline:
//   - the tool's time per device call beyond the simulator's own time inside those calls;
//   - the save and the load of the whole back-up file against raw SimpleIni writing and reading
//     the same sections, keys and values, each iteration beside its own raw run;
//   - the console's peak resident memory for the whole back-up beyond that of a run that only
//     connects, against the size of the item data (the back-up files).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "common/ProcessMemory.h"
#include "common/SimpleIniDocument.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "connection/CToolLogCtrl.h"
#include "cores/CParamUpdaterCore.h"
#include "QuilApp.h"
#include "QuilSimControl.h"
#include "support/BenchFigures.h"
#include "testsupport/QuilTestPaths.h"

extern char** environ;

namespace {

constexpr double kOverheadLimitMicroseconds = 20.0;
constexpr double kIniLimit = 1.1;
constexpr double kMemoryLimit = 4.0;

struct SPhases {
    double upload = 0, save = 0, load = 0, download = 0;
    double simulatorSeconds = 0;  // inside the device calls of upload and download
    int deviceCalls = 0;
    bool allSucceeded = true;
};

struct SWorldBackup {
    QTemporaryDir dir;
    std::vector<SPhases> runs;
    std::vector<double> rawSave, rawLoad;
    qint64 dataBytes = 0;
};

SWorldBackup* g_backup = nullptr;

QString ProfilePath()
{
    return QString::fromUtf8(quiltest::SourceDir()) + QStringLiteral("/examples/profiles/world-mode.ini");
}

bool ConnectWorld(SWorldBackup& world)
{
    qputenv("QUIL_CONFIG_DIR", world.dir.path().toUtf8());
    quilsim::Reset();
    std::string error;
    if (!quilsim::LoadProfile(ProfilePath().toStdString(), &error)) {
        std::fprintf(stderr, "profile: %s\n", error.c_str());
        return false;
    }
    quilsim::SetStateDir(std::string());
    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    if (!CToolLogCtrl::GetInstance()->EnableDebugLog(world.dir.path()))
        return false;
    model->GetConnectionSettings().toolLogOption.toolLogStoredPath = CToolLogCtrl::GetInstance()->GetLogFolderPath();
    return CConnectionCtrl::GetInstance()->Connect(model->GetConnectionSettings()) == 0;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every item of the active modem: upload, save, load, download.
void RunModem(const QString& file, SPhases& phases)
{
    CParamUpdaterCore core;
    QEventLoop loop;
    SUpdateParameteOperationItem items;
    QObject::connect(&core, &CParamUpdaterCore::Signal_GetAllSupportItemDone, &loop,
                     [&](SUpdateParameteOperationItem all) { items = all; loop.quit(); });
    auto done = [&](SAllItemOpResult result) {
        phases.allSucceeded = phases.allSucceeded && result.m_isAllSuccess;
        loop.quit();
    };
    QObject::connect(&core, &CParamUpdaterCore::Signal_UploadFromFlashDone, &loop, done);
    QObject::connect(&core, &CParamUpdaterCore::Signal_SaveToFileDone, &loop, done);
    QObject::connect(&core, &CParamUpdaterCore::Signal_LoadFromFileDone, &loop, done);
    QObject::connect(&core, &CParamUpdaterCore::Signal_DownloadToFlashDone, &loop, done);
    core.GetAllSupportItemStart();
    loop.exec();
    QFile::remove(file);

    quilsim::ClearJournal();
    auto start = std::chrono::steady_clock::now();
    core.UploadFromFlashStart(items);
    loop.exec();
    phases.upload += Seconds(start);
    phases.simulatorSeconds += quilsim::SimulatorSeconds();
    phases.deviceCalls += static_cast<int>(quilsim::Journal().size());

    start = std::chrono::steady_clock::now();
    core.SaveToFileStart(items, file);
    loop.exec();
    phases.save += Seconds(start);
    start = std::chrono::steady_clock::now();
    core.LoadFromFileStart(items, file);
    loop.exec();
    phases.load += Seconds(start);

    quilsim::ClearJournal();
    start = std::chrono::steady_clock::now();
    core.DownloadToFlashStart(items);
    loop.exec();
    phases.download += Seconds(start);
    phases.simulatorSeconds += quilsim::SimulatorSeconds();
    phases.deviceCalls += static_cast<int>(quilsim::Journal().size());
}

QString BackupFile(int modem)
{
    return g_backup->dir.path() + QStringLiteral("/backup-md%1.ini").arg(modem);
}

// SimpleIni's own save, with the durability the tool's writer gives: the complete text goes to a
// temporary beside the file, is synced and renamed over it. Without the sync the baseline would
// leave the text in the page cache while the tool waits for the disk.
bool RawSaveSynced(CSimpleIniDocument& document, const std::string& path)
{
    const std::string temporary = path + ".tmp";
    FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file)
        return false;
    bool ok = document.SaveFile(file, false) >= 0 && std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    ok = std::fclose(file) == 0 && ok;
    return ok && std::rename(temporary.c_str(), path.c_str()) == 0;
}

// Every section, key and value of a back-up file in file order, as raw SimpleIni reads it.
struct SRawEntry {
    std::string section, key, value;
};
std::vector<SRawEntry> RawEntries(const QString& file)
{
    CSimpleIniDocument document;
    ConfigureSimpleIniDocument(document);
    document.LoadFile(file.toUtf8().constData());
    std::vector<SRawEntry> entries;
    CSimpleIniDocument::TNamesDepend sections;
    document.GetAllSections(sections);
    sections.sort(CSimpleIniDocument::Entry::LoadOrder());
    for (const auto& section : sections) {
        CSimpleIniDocument::TNamesDepend keys;
        document.GetAllKeys(section.pItem, keys);
        keys.sort(CSimpleIniDocument::Entry::LoadOrder());
        for (const auto& key : keys)
            entries.push_back({section.pItem, key.pItem, document.GetValue(section.pItem, key.pItem, "")});
    }
    return entries;
}

// Raw SimpleIni on the same file: the same sections, keys and values set and saved to disk
// (synced, as the tool does); the file loaded from disk and every value read. False when the
// save failed.
bool RawSaveAndLoad(const std::vector<SRawEntry>& entries, const std::string& path, double* save, double* load)
{
    auto start = std::chrono::steady_clock::now();
    {
        CSimpleIniDocument document;
        ConfigureSimpleIniDocument(document);
        for (const SRawEntry& e : entries)
            document.SetValue(e.section.c_str(), e.key.c_str(), e.value.c_str());
        if (!RawSaveSynced(document, path))
            return false;
    }
    *save += Seconds(start);
    start = std::chrono::steady_clock::now();
    {
        CSimpleIniDocument document;
        ConfigureSimpleIniDocument(document);
        document.LoadFile(path.c_str());
        std::size_t total = 0;
        for (const SRawEntry& e : entries)
            total += std::strlen(document.GetValue(e.section.c_str(), e.key.c_str(), ""));
        benchmark::DoNotOptimize(total);
    }
    *load += Seconds(start);
    return true;
}

// Each iteration backs up and restores both modems, then gives raw SimpleIni the same files: the
// two are measured side by side, under the same load of the machine.
void BM_WorldBackupRestore(benchmark::State& state)
{
    std::vector<SRawEntry> raw[2];
    for (auto _ : state) {
        SPhases phases;
        for (int modem = 0; modem < 2; ++modem) {
            if (QuilConn_SwitchModem(CConnectionCtrl::GetConnectionContext(), modem) != 0)
                phases.allSucceeded = false;
            RunModem(BackupFile(modem), phases);
        }
        state.SetIterationTime(phases.upload + phases.save + phases.load + phases.download);
        if (!phases.allSucceeded)
            state.SkipWithError("an operation of the back-up or restore failed");
        state.counters["device_calls"] = phases.deviceCalls;
        g_backup->runs.push_back(phases);

        double rawSave = 0, rawLoad = 0;
        for (int modem = 0; modem < 2; ++modem) {
            if (raw[modem].empty())
                raw[modem] = RawEntries(BackupFile(modem));
            const std::string path = (BackupFile(modem) + QStringLiteral(".raw")).toStdString();
            if (!RawSaveAndLoad(raw[modem], path, &rawSave, &rawLoad))
                state.SkipWithError("the raw save failed");
        }
        g_backup->rawSave.push_back(rawSave);
        g_backup->rawLoad.push_back(rawLoad);
    }
}

// The peak resident memory of a child as wait4 reports it is not the child's alone: the kernel
// keeps the larger of it and the resident size of the process image that the child's exec
// replaced, and a child spawned from this bench starts as a copy of (or shares) the bench's own
// memory, tens of MiB once the world is connected. So the console is started by a small process of
// its own: this program started again with --peak-rss-of, which runs it and prints its peak.
constexpr char kPeakRssProbe[] = "--peak-rss-of";

// The probe: runs argv[0] with its arguments, output to /dev/null; prints its peak resident memory
// in bytes when it ends well.
int RunPeakRssProbe(char** argv)
{
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return 1;
    int status = 0;
    struct rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return 1;
    std::printf("%ld\n", usage.ru_maxrss * 1024L);
    return 0;
}

// Peak resident memory of one console run of the setting file, in bytes; -1 when it failed.
long PeakConsoleBytes(const QString& settingFile)
{
    const std::string self = QCoreApplication::applicationFilePath().toStdString();
    const std::string program = std::string(quiltest::BinDir()) + "/QuilCLI";
    const std::string path = settingFile.toStdString();
    char* argv[] = {const_cast<char*>(self.c_str()), const_cast<char*>(kPeakRssProbe), const_cast<char*>(program.c_str()),
                    const_cast<char*>("-i"), const_cast<char*>(path.c_str()), nullptr};
    int out[2];
    if (::pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    std::string text;
    char buffer[64];
    for (ssize_t n; spawned == 0 && (n = ::read(out[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    ::close(out[0]);
    int status = 0;
    if (spawned != 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    return std::strtol(text.c_str(), nullptr, 10);
}

// The peaks of a few console runs of the setting file, each from the same start: no back-up
// files and no simulator state left by the run before. How the pool's threads take turns
// changes from run to run, and with it, a little, what the allocator holds at the peak. Empty
// when a run failed.
std::vector<double> PeakConsoleBytesRuns(const QString& settingFile)
{
    std::vector<double> peaks;
    for (int run = 0; run < bench::kMinPairedRuns; ++run) {
        for (const char* output : {"/console-md0.ini", "/console-md1.ini"})
            QFile::remove(g_backup->dir.path() + QLatin1String(output));
        QDir(g_backup->dir.path() + QStringLiteral("/console-state")).removeRecursively();
        const long peak = PeakConsoleBytes(settingFile);
        if (peak < 0)
            return {};
        peaks.push_back(static_cast<double>(peak));
    }
    return peaks;
}

QString WriteSettingFile(const QString& name, const QString& steps)
{
    const QString path = g_backup->dir.path() + QLatin1Char('/') + name;
    QFile f(path);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(("[Connection]\nPlatformType = Smart Phone\nComPortType = USB\nComPort = USB COM\n[Log]\nToolLogPath = "
                 "logs\n" + steps)
                    .toUtf8());
    return path;
}


}  // namespace

BENCHMARK(BM_WorldBackupRestore)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(bench::kMinPairedRuns);

int main(int argc, char** argv)
{
    if (argc > 2 && std::strcmp(argv[1], kPeakRssProbe) == 0)
        return RunPeakRssProbe(argv + 2);
    // The tool's memory set as the console sets it, so its timings here are the console's.
    QuilConfigureProcessMemory();
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SWorldBackup world;
    g_backup = &world;
    if (!ConnectWorld(world)) {
        std::fprintf(stderr, "could not connect the simulated world-mode target\n");
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (world.runs.empty() || world.rawSave.size() != world.runs.size())
        return 2;

    // The console on its own: a run that only connects, and the whole back-up of both modems.
    qputenv("QUIL_SIM_PROFILE", ProfilePath().toUtf8());
    qputenv("QUIL_SIM_STATE", (world.dir.path() + QStringLiteral("/console-state")).toUtf8());
    const std::vector<double> idle =
        PeakConsoleBytesRuns(WriteSettingFile("idle.ini", "[Modem1Action1]\nDB = Load from target\n"));
    const std::vector<double> backup = PeakConsoleBytesRuns(WriteSettingFile(
        "backup.ini", "[Modem1Action1]\nDB = Load from target\nOutputCalibrationDataFilePath = console-md0.ini\n"
                      "[Modem2Action1]\nDB = Load from target\nOutputCalibrationDataFilePath = console-md1.ini\n"));
    const qint64 dataBytes = QFileInfo(world.dir.path() + "/console-md0.ini").size() +
                             QFileInfo(world.dir.path() + "/console-md1.ini").size();

    // Every figure is taken run by run: each tool run against the simulator's time in its own
    // calls, each save and load against the raw run beside it, each back-up's peak against the
    // connect-only run of the same place in the series.
    std::vector<double> overheads, saveRatios, loadRatios, memoryRatios;
    for (std::size_t i = 0; i < world.runs.size(); ++i) {
        const SPhases& p = world.runs[i];
        overheads.push_back((p.upload + p.download - p.simulatorSeconds) / p.deviceCalls * 1e6);
        if (world.rawSave[i] > 0 && world.rawLoad[i] > 0) {
            saveRatios.push_back(p.save / world.rawSave[i]);
            loadRatios.push_back(p.load / world.rawLoad[i]);
        }
    }
    for (std::size_t i = 0; i < idle.size() && i < backup.size() && dataBytes > 0; ++i)
        memoryRatios.push_back((backup[i] - idle[i]) / static_cast<double>(dataBytes));
    std::printf("\nworld-mode back-up and restore, both modems: %.0f device calls, item data %.1f KiB\n",
                static_cast<double>(world.runs.back().deviceCalls), dataBytes / 1024.0);
    const bool overheadOk =
        bench::PrintFigure("tool overhead per device call", overheads, kOverheadLimitMicroseconds, " us");
    const bool saveOk = bench::PrintFigure("INI save against raw SimpleIni", saveRatios, kIniLimit, "x");
    const bool loadOk = bench::PrintFigure("INI load against raw SimpleIni", loadRatios, kIniLimit, "x");
    const bool memoryOk = bench::PrintFigure("console peak memory above a connect-only run, per byte of item data",
                                             memoryRatios, kMemoryLimit, "x");
    return overheadOk && saveOk && loadOk && memoryOk ? 0 : 1;
}
