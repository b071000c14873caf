// NVRAM XML export and import of 10,000 records through the workbench core, against raw
// QXmlStreamWriter/QXmlStreamReader doing the same XML in the same run. The workbench side walks
// every record's field tree through the database, converts every value from and to the record
// bytes, and checks every element; the raw side writes the same document from texts prepared in
// memory and reads it back into texts. Both write atomically (QSaveFile), so the ratio shows what
// the tree walk, the value conversions and the checks cost.
//
// The records are read from the simulated target once, before timing: the timed imports find
// every buffer filled and every value already in place (the steady state of a workbench that
// re-imports a file).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include "support/BenchFigures.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "connection/CModemDbCtrl.h"
#include "nvram/NvramWorkbenchCore.h"
#include "QuilSimControl.h"

namespace {

constexpr int kRecords = 10000;
// The workbench's export may cost this much more than the raw XML stream.
constexpr double kRatioLimit = 1.5;
// The import, in every pair: a user re-imports the same files again and again.
constexpr double kImportLimit = 1.3;
// Imports of each side in one pair (a few tenths of a second each).
constexpr int kImportRounds = 8;

const char kProfile[] = R"INI(
[Target]
Name = Benchmark phone

[NvramLid BENCH_TABLE_LID]
Section = Bench
Size = 40
Records = 10000
Field = id, uint32, 0
Field = gain, int16, 4
Field = flags, uint8, 6
Enum = mode, uint8, 7, OFF=0 | LOW=1 | HIGH=2
Field = slope, float, 8
Struct = pt, 12, 3, 4
Field = pt.x, int16, 0
Field = pt.y, uint16, 2
Field = label, char, 24, 8
Field = stamp, uint64, 32
)INI";

struct SField {
    QString name, type, size, value;
};

struct SRecord {
    QString lid;
    QString recId;
    std::vector<SField> fields;
};

struct SFixture {
    QTemporaryDir dir;
    QString source;  // the file every import reads
    std::unique_ptr<NvramWorkbenchCore> core;
    std::vector<SRecord> records;  // the same document, as texts
    qint64 bytes = 0;
    bool ok = false;
};

void Quiet(QtMsgType, const QMessageLogContext&, const QString&) {}

bool Connect(SFixture& f)
{
    qputenv("QUIL_CONFIG_DIR", f.dir.filePath("configs").toUtf8());
    for (const char* name : {"QUIL_SIM_PROFILE", "QUIL_SIM_STATE", "QUIL_SIM_FAULTS"})
        qunsetenv(name);
    quilsim::Reset();
    std::string error;
    if (!quilsim::LoadProfileText(kProfile, &error)) {
        std::fprintf(stderr, "profile: %s\n", error.c_str());
        return false;
    }
    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    ConnectionSettings& settings = model->GetConnectionSettings();
    settings.toolLogOption.toolLogStoredPath = f.dir.path();
    settings.targetLogOption.mdStoredFilePath = f.dir.path();
    settings.targetLogOption.apStoredFilePath = f.dir.path();
    if (CConnectionCtrl::GetInstance()->Connect(model->GetConnectionSettings()) != 0)
        return false;
    CModemDbCtrl dbCtrl;
    wchar_t path[CModemDbCtrl::kPathCapacity] = {};
    return dbCtrl.GetDbFileFromTarget(path) == 0 && dbCtrl.LoadDbFromFile(path) &&
           (f.core = std::make_unique<NvramWorkbenchCore>())->OpenNvramDb(dbCtrl.GetActiveMdDbStatus()) &&
           f.core->InitLidTree() != nullptr;
}

// Every record marked and read, with values that differ from record to record.
bool Prepare(SFixture& f)
{
    NvramTreeLid* lid = f.core->FindLid(QStringLiteral("BENCH_TABLE_LID"));
    if (lid == nullptr)
        return false;
    f.core->InitLid(lid);
    for (int i = 0; i < kRecords; ++i)
        f.core->SetRecordMark(lid, i, true);
    if (!f.core->ReadAllLidRecords(true))
        return false;
    const char* modes[] = {"OFF", "LOW", "HIGH"};
    for (int i = 0; i < kRecords; ++i) {
        const QStringList values = {QString::number(100000 + i * 7), QString::number(i % 2000 - 1000),
                                    QString::number(i % 256), QString::fromLatin1(modes[i % 3]),
                                    QString::number((i % 4000) / 16.0), QString::number(-i % 300),
                                    QString::number(i % 60000), QString::number(i % 500),
                                    QString::number(i % 7000), QString::number(i % 128 - 64),
                                    QString::number(i * 3 % 65536), QStringLiteral("R%1").arg(i),
                                    QString::number(static_cast<quint64>(i) * 1000003ull)};
        QList<NvramFieldDesc*> fields;
        QList<int> path;
        f.core->CollectFields(&fields, lid, i, true, &path, nullptr, QString());
        for (int k = 0; k < fields.size() && k < values.size(); ++k) {
            QUIL_NVNODE node = QuilCore_NvDb_GetRecordRoot(lid->m_lidHandle, i);
            for (int index : fields.at(k)->m_indexPath)
                node = QuilCore_NvDb_GetChild(node, index);
            f.core->SetFieldValue(values.at(k), node, lid, i, nullptr, nullptr);
        }
        qDeleteAll(fields);
    }
    f.source = f.dir.filePath(QStringLiteral("source.xml"));
    if (!NvramWorkbenchCore::ExportToFile(f.core.get(), f.source))
        return false;
    f.bytes = QFile(f.source).size();

    // The raw side's texts: the same document, read once.
    QFile file(f.source);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QXmlStreamReader reader(&file);
    QString lidName;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("NVRamData")) {
            lidName = a.value(QLatin1String("LID")).toString();
        } else if (reader.name() == QLatin1String("Record")) {
            f.records.push_back(SRecord{lidName, a.value(QLatin1String("RecID")).toString(), {}});
        } else if (reader.name() == QLatin1String("Field")) {
            f.records.back().fields.push_back(SField{a.value(QLatin1String("Name")).toString(),
                                                     a.value(QLatin1String("Type")).toString(),
                                                     a.value(QLatin1String("Size")).toString(),
                                                     a.value(QLatin1String("Val")).toString()});
        }
    }
    // A first import fills what the timed ones find in place.
    return !reader.hasError() && f.records.size() == kRecords &&
           NvramWorkbenchCore::ImportFromFile(f.core.get(), f.source);
}

bool SameDocument(const SFixture& f);

SFixture& Fixture()
{
    static SFixture fixture;
    static bool prepared = false;
    if (!prepared) {
        prepared = true;
        fixture.ok = fixture.dir.isValid() && Connect(fixture) && Prepare(fixture) && SameDocument(fixture);
    }
    return fixture;
}

bool RawExport(const SFixture& f, const QString& path);

// Both sides must write the very same document.
bool SameDocument(const SFixture& f)
{
    const QString raw = f.dir.filePath(QStringLiteral("check.xml"));
    QFile a(f.source);
    QFile b(raw);
    return RawExport(f, raw) && a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly) && a.readAll() == b.readAll();
}

bool RawExport(const SFixture& f, const QString& path)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    QXmlStreamWriter writer(&file);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(-1);
    writer.writeStartDocument();
    writer.writeStartElement(QStringLiteral("NVRamWorkbench"));
    writer.writeAttribute(QStringLiteral("Version"), QStringLiteral("1.0"));
    const QString* openLid = nullptr;
    for (const SRecord& record : f.records) {
        if (openLid == nullptr || *openLid != record.lid) {
            if (openLid)
                writer.writeEndElement();
            writer.writeStartElement(QStringLiteral("NVRamData"));
            writer.writeAttribute(QStringLiteral("LID"), record.lid);
            openLid = &record.lid;
        }
        writer.writeStartElement(QStringLiteral("Record"));
        writer.writeAttribute(QStringLiteral("RecID"), record.recId);
        for (const SField& field : record.fields) {
            writer.writeEmptyElement(QStringLiteral("Field"));
            writer.writeAttribute(QStringLiteral("Name"), field.name);
            writer.writeAttribute(QStringLiteral("Type"), field.type);
            writer.writeAttribute(QStringLiteral("Size"), field.size);
            writer.writeAttribute(QStringLiteral("Val"), field.value);
        }
        writer.writeEndElement();
    }
    if (openLid)
        writer.writeEndElement();
    writer.writeEndElement();
    writer.writeEndDocument();
    return !writer.hasError() && file.commit();
}

std::size_t RawImport(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    QXmlStreamReader reader(&file);
    std::size_t fields = 0;
    QString lid;
    int recId = 0;
    SField field;
    while (!reader.atEnd()) {
        if (reader.readNext() != QXmlStreamReader::StartElement)
            continue;
        const QXmlStreamAttributes a = reader.attributes();
        if (reader.name() == QLatin1String("NVRamData")) {
            lid = a.value(QLatin1String("LID")).toString();
        } else if (reader.name() == QLatin1String("Record")) {
            recId = a.value(QLatin1String("RecID")).toInt();
        } else if (reader.name() == QLatin1String("Field")) {
            field.name = a.value(QLatin1String("Name")).toString();
            field.type = a.value(QLatin1String("Type")).toString();
            field.size = a.value(QLatin1String("Size")).toString();
            field.value = a.value(QLatin1String("Val")).toString();
            ++fields;
        }
    }
    benchmark::DoNotOptimize(recId);
    return reader.hasError() ? 0 : fields;
}

void Report(benchmark::State& state)
{
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * Fixture().bytes);
    state.counters["records"] = kRecords;
}

void BM_Workbench_Export(benchmark::State& state)
{
    SFixture& f = Fixture();
    const QString path = f.dir.filePath(QStringLiteral("workbench.xml"));
    for (auto _ : state) {
        if (!f.ok || !NvramWorkbenchCore::ExportToFile(f.core.get(), path))
            state.SkipWithError("workbench export failed");
    }
    Report(state);
}

void BM_Raw_Export(benchmark::State& state)
{
    SFixture& f = Fixture();
    const QString path = f.dir.filePath(QStringLiteral("raw.xml"));
    for (auto _ : state) {
        if (!f.ok || !RawExport(f, path))
            state.SkipWithError("raw export failed");
    }
    Report(state);
}

void BM_Workbench_Import(benchmark::State& state)
{
    SFixture& f = Fixture();
    for (auto _ : state) {
        if (!f.ok || !NvramWorkbenchCore::ImportFromFile(f.core.get(), f.source))
            state.SkipWithError("workbench import failed");
    }
    Report(state);
}

void BM_Raw_Import(benchmark::State& state)
{
    SFixture& f = Fixture();
    for (auto _ : state) {
        if (!f.ok || RawImport(f.source) == 0)
            state.SkipWithError("raw import failed");
    }
    Report(state);
}

BENCHMARK(BM_Raw_Export)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Workbench_Export)->Unit(benchmark::kMillisecond);
// The import is judged in every pair: one import a run, kImportRounds runs of each side a pair
// in turns, so that a moment the machine is busy elsewhere meets both sides alike.
BENCHMARK(BM_Raw_Import)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Workbench_Import)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The workbench logs a line per record read; the benchmark's output stays the table.
    qInstallMessageHandler(Quiet);
    if (!Fixture().ok) {
        std::fprintf(stderr, "could not prepare %d records on the simulated target\n", kRecords);
        return 1;
    }
    std::printf("file: %d records, %lld bytes\n", kRecords, static_cast<long long>(Fixture().bytes));
    const int result = bench::RunPairedFigures(
        argc, argv,
        {{"ratio workbench/raw, export", "BM_Workbench_Export", "BM_Raw_Export", kRatioLimit},
         {"ratio workbench/raw, import", "BM_Workbench_Import", "BM_Raw_Import", kImportLimit, kImportLimit,
          kImportRounds}});
    Fixture().core.reset();
    return result;
}
