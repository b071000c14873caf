// A parameter update of a general-only target, 2,000 items per operation (upload, save, load,
// download), against the simulator's own cost for the very device calls those items made,
// replayed directly in the same run. The figure that matters is the tool's time per device
// call beyond what the simulator spends in it.
//
// Both sides run with the tool log on, as the console program does; the device calls of the
// tool run are taken from the simulator's journal and replayed in the same order with the
// same LIDs, fields, record indexes and block ids.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>

#include "support/BenchFigures.h"
#include "common/CalItemNames.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "cores/CParamUpdaterCore.h"
#include "connection/CToolLogCtrl.h"
#include "QuilApp.h"
#include "QuilCore.h"
#include "QuilCoreItems.h"
#include "QuilCoreMisc.h"
#include "QuilCoreNvram.h"
#include "QuilSimControl.h"
#include "testsupport/QuilTestPaths.h"

namespace {

constexpr int kItemCount = 2000;
constexpr double kLimitMicroseconds = 20.0;

struct SWorld {
    QTemporaryDir dir;
    QString calibrationFile;
    SUpdateParameteOperationItem items;
};

SWorld* g_world = nullptr;

// What the last tool run cost and which device calls it made.
struct SToolRun {
    double seconds = 0;
    std::vector<quilsim::JournalEntry> calls;
    bool allSucceeded = true;
};

// One tool run and the replay of its own device calls, right after it.
struct SPair {
    double toolSeconds = 0;
    double replaySeconds = 0;
    double calls = 0;
};

std::vector<SPair> g_pairs;
int g_replayedExactly = 0;
int g_replayedByStandIn = 0;

bool SetUpWorld(SWorld& world)
{
    qputenv("QUIL_CONFIG_DIR", world.dir.path().toUtf8());
    quilsim::Reset();
    std::string error;
    if (!quilsim::LoadProfile(std::string(quiltest::SourceDir()) + "/examples/profiles/general-only.ini", &error)) {
        std::fprintf(stderr, "profile: %s\n", error.c_str());
        return false;
    }
    quilsim::SetStateDir(std::string());  // the target's data in memory only
    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    if (!CToolLogCtrl::GetInstance()->EnableDebugLog(world.dir.path()))
        return false;
    model->GetConnectionSettings().toolLogOption.toolLogStoredPath = CToolLogCtrl::GetInstance()->GetLogFolderPath();
    if (CConnectionCtrl::GetInstance()->Connect(model->GetConnectionSettings()) != 0)
        return false;
    CModemDbCtrl db;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    if (db.GetDbFileFromTarget(path) != 0 || !db.LoadDbFromFile(path))
        return false;

    // Every item the general-only target offers, over and over: 2,000 items' worth of data.
    QStringList names;
    for (int i = 0; i < kGeneralCalItemCount; ++i)
        names << GeneralCalItemList[i].m_itemName;
    world.items.m_itemCount = 1;
    world.items.m_item[0].m_calItemRootName = QStringLiteral("General Item");
    for (int i = 0; i < kItemCount; ++i)
        world.items.m_item[0].m_calItemLeafName << names[i % names.size()];
    world.calibrationFile = world.dir.path() + QStringLiteral("/calibration.ini");
    return true;
}

// One parameter update: upload, save, load, download, each ended by its done signal.
SToolRun RunParameterUpdate(SWorld& world)
{
    CParamUpdaterCore core;
    QEventLoop loop;
    SToolRun run;
    auto done = [&](SAllItemOpResult result) {
        run.allSucceeded = run.allSucceeded && result.m_isAllSuccess;
        loop.quit();
    };
    QObject::connect(&core, &CParamUpdaterCore::Signal_UploadFromFlashDone, &loop, done);
    QObject::connect(&core, &CParamUpdaterCore::Signal_SaveToFileDone, &loop, done);
    QObject::connect(&core, &CParamUpdaterCore::Signal_LoadFromFileDone, &loop, done);
    QObject::connect(&core, &CParamUpdaterCore::Signal_DownloadToFlashDone, &loop, done);
    QFile::remove(world.calibrationFile);

    quilsim::ClearJournal();
    const auto start = std::chrono::steady_clock::now();
    core.UploadFromFlashStart(world.items);
    loop.exec();
    core.SaveToFileStart(world.items, world.calibrationFile);
    loop.exec();
    core.LoadFromFileStart(world.items, world.calibrationFile);
    loop.exec();
    core.DownloadToFlashStart(world.items);
    loop.exec();
    run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.calls = quilsim::Journal();
    return run;
}

std::string DetailValue(const std::string& detail, const char* key)
{
    const std::string prefix = std::string(key) + "=";
    std::size_t at = 0;
    while (at < detail.size()) {
        const std::size_t end = detail.find(';', at);
        const std::string part = detail.substr(at, end == std::string::npos ? std::string::npos : end - at);
        if (part.compare(0, prefix.size(), prefix) == 0)
            return part.substr(prefix.size());
        if (end == std::string::npos)
            break;
        at = end + 1;
    }
    return std::string();
}

// The device calls of a tool run, prepared so that replaying one is the bare call.
class CReplay {
public:
    explicit CReplay(const std::vector<quilsim::JournalEntry>& calls)
    {
        m_context = CConnectionCtrl::GetConnectionContext();
        for (const quilsim::JournalEntry& call : calls)
            m_steps.push_back(Prepare(call));
    }

    int Run() const
    {
        int failures = 0;
        for (const auto& step : m_steps)
            failures += step() != 0 ? 1 : 0;
        return failures;
    }

    int exact = 0;
    int standIns = 0;

private:
    // The record buffer of a LID, as large as the database says, filled from the target once.
    std::vector<std::uint8_t>& RecordOf(const std::string& lid)
    {
        auto it = m_records.find(lid);
        if (it != m_records.end())
            return it->second;
        int size = 0;
        QuilCore_NVRAM_GetRecLen(lid.c_str(), &size);
        std::vector<std::uint8_t>& record = m_records[lid];
        record.assign(static_cast<std::size_t>(size > 0 ? size : 1), 0);
        QUIL_NVRAM_READ_REQ req{};
        std::strncpy(req.lid, lid.c_str(), sizeof(req.lid) - 1);
        req.recordIndex = 1;
        QUIL_NVRAM_READ_CNF cnf{static_cast<std::int32_t>(record.size()), 0};
        QuilCore_NVRAM_Read_r(m_context, 10000, &req, &cnf, record.data());
        return record;
    }

    std::function<int()> Prepare(const quilsim::JournalEntry& call)
    {
        const std::string& f = call.function;
        const std::string& d = call.detail;
        const int timeout = call.timeoutMs;
        QuilContext ctx = m_context;
        ++exact;
        if (f == "QuilConn_GetMdActiveIdx")
            return [ctx] { int md = 0; return QuilConn_GetMdActiveIdx(ctx, &md); };
        if (f == "QuilConn_GetMdSrv") {
            const int md = std::atoi(DetailValue(d, "md").c_str());
            return [ctx, md] { int service = 0; return QuilConn_GetMdSrv(ctx, md, &service); };
        }
        if (f == "QuilCore_IsFunctionSupported") {
            auto name = std::make_shared<std::string>(DetailValue(d, "name"));
            return [ctx, name, timeout] { return QuilCore_IsFunctionSupported(ctx, name->c_str(), timeout); };
        }
        if (f == "QuilCore_NVRAM_ReadField" || f == "QuilCore_NVRAM_WriteField") {
            auto lid = std::make_shared<std::string>(DetailValue(d, "lid"));
            auto field = std::make_shared<std::string>(DetailValue(d, "field"));
            const int size = std::atoi(DetailValue(d, "size").c_str());
            std::vector<std::uint8_t>* record = &RecordOf(*lid);
            auto value = std::make_shared<std::vector<std::uint8_t>>(static_cast<std::size_t>(size > 0 ? size : 1));
            if (f == "QuilCore_NVRAM_ReadField")
                return [lid, field, record, value] {
                    return QuilCore_NVRAM_ReadField(lid->c_str(), field->c_str(), record->data(),
                                                    static_cast<int>(record->size()), value->data(),
                                                    static_cast<int>(value->size()));
                };
            return [lid, field, record, value] {
                return QuilCore_NVRAM_WriteField(lid->c_str(), field->c_str(), record->data(),
                                                 static_cast<int>(record->size()), value->data(),
                                                 static_cast<int>(value->size()));
            };
        }
        if (f == "QuilCore_NVRAM_Read_r" || f == "QuilCore_NVRAM_Write_r") {
            const std::string lid = DetailValue(d, "lid");
            std::vector<std::uint8_t>* record = &RecordOf(lid);
            const auto index = static_cast<std::uint16_t>(std::atoi(DetailValue(d, "rid").c_str()));
            if (f == "QuilCore_NVRAM_Read_r") {
                auto req = std::make_shared<QUIL_NVRAM_READ_REQ>();
                std::strncpy(req->lid, lid.c_str(), sizeof(req->lid) - 1);
                req->recordIndex = index;
                return [ctx, timeout, req, record] {
                    QUIL_NVRAM_READ_CNF cnf{static_cast<std::int32_t>(record->size()), 0};
                    return QuilCore_NVRAM_Read_r(ctx, timeout, req.get(), &cnf, record->data());
                };
            }
            auto req = std::make_shared<QUIL_NVRAM_WRITE_REQ>();
            std::strncpy(req->lid, lid.c_str(), sizeof(req->lid) - 1);
            req->recordIndex = index;
            req->recordSize = static_cast<std::int32_t>(record->size());
            return [ctx, timeout, req, record] { return QuilCore_NVRAM_Write_r(ctx, timeout, req.get(), record->data()); };
        }
        if (f == "QuilCore_NVRAM_DecomposeIMEI" || f == "QuilCore_NVRAM_ComposeIMEI") {
            std::vector<std::uint8_t>* record = &RecordOf("NVRAM_EF_IMEI_IMEISV_LID");
            auto imei = std::make_shared<QUIL_IMEI_Record>();
            QuilCore_NVRAM_DecomposeIMEI(imei.get(), record->data(), static_cast<int>(record->size()));
            if (f == "QuilCore_NVRAM_DecomposeIMEI")
                return [imei, record] {
                    return QuilCore_NVRAM_DecomposeIMEI(imei.get(), record->data(), static_cast<int>(record->size()));
                };
            const auto flag = static_cast<std::uint8_t>(std::atoi(DetailValue(d, "checksum").c_str()));
            return [imei, record, flag] {
                return QuilCore_NVRAM_ComposeIMEI(imei.get(), record->data(), static_cast<int>(record->size()), flag);
            };
        }
        if (f == "QuilCore_NVRAM_FindLid" || f == "QuilCore_NVRAM_GetRecLen" || f == "QuilCore_NVRAM_GetRecNum") {
            auto lid = std::make_shared<std::string>(DetailValue(d, "lid"));
            if (f == "QuilCore_NVRAM_FindLid")
                return [lid] { return QuilCore_NVRAM_FindLid(lid->c_str()); };
            if (f == "QuilCore_NVRAM_GetRecLen")
                return [lid] { int size = 0; return QuilCore_NVRAM_GetRecLen(lid->c_str(), &size); };
            return [lid] { int count = 0; return QuilCore_NVRAM_GetRecNum(lid->c_str(), &count); };
        }
        if (f == "QUIL_MISC_CalDataIntegrity_StartRec_Ex_r")
            return [ctx, timeout] { return QUIL_MISC_CalDataIntegrity_StartRec_Ex_r(ctx, timeout); };
        if (f == "QUIL_MISC_CalDataIntegrity_StopRec_Ex_r")
            return [ctx, timeout] {
                std::uint32_t status = 0;
                return QUIL_MISC_CalDataIntegrity_StopRec_Ex_r(ctx, timeout, &status);
            };
        if (f == "QuilCore_MMRF_GetAfcDataV2" || f == "QuilCore_MMRF_SetAfcDataV2") {
            auto data = std::make_shared<QUIL_MMRF_AfcData_V2>();
            QuilCore_MMRF_GetAfcDataV2(ctx, 10000, data.get());
            if (f == "QuilCore_MMRF_GetAfcDataV2")
                return [ctx, timeout, data] { return QuilCore_MMRF_GetAfcDataV2(ctx, timeout, data.get()); };
            return [ctx, timeout, data] { return QuilCore_MMRF_SetAfcDataV2(ctx, timeout, data.get()); };
        }
        if (f == "QuilCore_MMRF_GetGpsCoClockV3")
            return [ctx, timeout] {
                QUIL_MMRF_GpsCoClockV3_Cnf cnf{};
                return QuilCore_MMRF_GetGpsCoClockV3(ctx, timeout, &cnf);
            };
        if (f == "QuilCore_MMRF_SetGpsCoClockV3")
            return [ctx, timeout] {
                QUIL_MMRF_GpsCoClockV3_Req req{};
                return QuilCore_MMRF_SetGpsCoClockV3(ctx, timeout, &req);
            };
        if (f == "QuilCore_MMRF_GetTadcData")
            return [ctx, timeout] {
                QUIL_MMRF_TadcData_Cnf cnf{};
                return QuilCore_MMRF_GetTadcData(ctx, timeout, &cnf);
            };
        if (f == "QuilCore_MMRF_SetTadcData")
            return [ctx, timeout] {
                QUIL_MMRF_TadcData_Req req{};
                return QuilCore_MMRF_SetTadcData(ctx, timeout, &req);
            };
        if (f == "QuilCore_MMRF_GetSelfCalItemList") {
            auto cnf = std::make_shared<QUIL_MMRF_SelfCalItemList_Cnf>();
            return [ctx, timeout, cnf] { return QuilCore_MMRF_GetSelfCalItemList(ctx, timeout, cnf.get()); };
        }
        if (f == "QuilCore_MMRF_GetSelfCalData" || f == "QuilCore_MMRF_SetSelfCalData") {
            const auto id = static_cast<std::uint16_t>(std::stoul(DetailValue(d, "id"), nullptr, 16));
            const auto length = static_cast<std::uint16_t>(std::atoi(DetailValue(d, "length").c_str()));
            if (f == "QuilCore_MMRF_GetSelfCalData") {
                auto cnf = std::make_shared<QUIL_MMRF_SelfCalData_Cnf>();
                return [ctx, timeout, id, cnf] { return QuilCore_MMRF_GetSelfCalData(ctx, timeout, id, cnf.get()); };
            }
            auto req = std::make_shared<QUIL_MMRF_SelfCalData_Req>();
            req->id = id;
            req->length = length;
            return [ctx, timeout, req] { return QuilCore_MMRF_SetSelfCalData(ctx, timeout, req.get()); };
        }
        // A handful of one-off queries (record count, capability): the cheapest call stands in,
        // which can only make the simulator's share look smaller and the tool's larger.
        --exact;
        ++standIns;
        return [ctx] { int md = 0; return QuilConn_GetMdActiveIdx(ctx, &md); };
    }

    QuilContext m_context = nullptr;
    std::map<std::string, std::vector<std::uint8_t>> m_records;
    std::vector<std::function<int()>> m_steps;
};

// Each tool run is paired with the replay of the very calls it made: the overhead of a pair is
// its own difference, so a run slowed down by the machine does not meet another run's replay.
void BM_ParameterUpdate(benchmark::State& state)
{
    for (auto _ : state) {
        const SToolRun run = RunParameterUpdate(*g_world);
        state.SetIterationTime(run.seconds);
        if (!run.allSucceeded)
            state.SkipWithError("an operation of the parameter update failed");
        const CReplay replay(run.calls);
        g_replayedExactly = replay.exact;
        g_replayedByStandIn = replay.standIns;
        quilsim::ClearJournal();
        const auto start = std::chrono::steady_clock::now();
        const int failures = replay.Run();
        const double replaySeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (failures != 0)
            state.counters["failed_calls"] = failures;
        state.counters["device_calls"] = static_cast<double>(run.calls.size());
        g_pairs.push_back({run.seconds, replaySeconds, static_cast<double>(run.calls.size())});
    }
    state.SetItemsProcessed(state.iterations() * kItemCount * 4);
}

}  // namespace

BENCHMARK(BM_ParameterUpdate)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0)->Repetitions(bench::kMinPairedRuns);

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    SWorld world;
    if (!SetUpWorld(world)) {
        std::fprintf(stderr, "could not connect the simulated general-only target\n");
        return 2;
    }
    g_world = &world;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_pairs.empty())
        return 2;

    std::vector<double> tool;
    std::vector<double> simulator;
    std::vector<double> overheads;
    for (const SPair& pair : g_pairs) {
        tool.push_back(pair.toolSeconds * 1e3);
        simulator.push_back(pair.replaySeconds * 1e3);
        overheads.push_back((pair.toolSeconds - pair.replaySeconds) / pair.calls * 1e6);
    }
    const bench::SSpread toolSpread = bench::SpreadOf(tool);
    const bench::SSpread simulatorSpread = bench::SpreadOf(simulator);
    std::printf("\nparameter update of %d items x 4 operations: %.0f device calls (%d replayed as made, %d by a "
                "stand-in)\n",
                kItemCount, g_pairs.back().calls, g_replayedExactly, g_replayedByStandIn);
    std::printf("tool run: min %.1f ms, median %.1f ms, max %.1f ms; the simulator's own time for those calls: "
                "min %.1f ms, median %.1f ms, max %.1f ms\n",
                toolSpread.min, toolSpread.median, toolSpread.max, simulatorSpread.min, simulatorSpread.median,
                simulatorSpread.max);
    return bench::PrintFigure("tool overhead per device call", overheads, kLimitMicroseconds, " us") ? 0 : 1;
}
