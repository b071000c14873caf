// The C2K temperature-coefficient merge of eight calibration files of 16 band classes (three RX
// paths, both air interfaces, the DPD profile) against loading the same eight files into the
// calibration items the merge reads (RX path loss of both paths, TPC, DPD), as a load from file
// does: the merge reads every file, computes and writes the output, and takes at most three
// times the load. Both sides parse the files' texts first. Run by run in pairs (bench/README.md).
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include "Controller/CC2kBenchCore.h"
#include "QuilSimControl.h"
#include "support/BenchFigures.h"
#include "common/TIniFile.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "items/c2k/CC2kDpd.h"
#include "items/c2k/CC2kPathLoss.h"
#include "items/c2k/CC2kTpc.h"

namespace {

constexpr int kFiles = ITempCoeffGenerator::kAdcFileCount;

const char kProfile[] = "[Target]\nName = C2K phone\nModems = 1\n[Modem0]\nServiceType = 3\nRats = C2K\n"
                        "[Capability.C2K]\nStructVersion = 1\nBands = 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n"
                        "RxDiversityBands = 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\n"
                        "DpdProfileBands = 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15\nPathLossWord = 2\n";

// One calibration file of every band class, as the items write what the target holds.
QByteArray CalibrationText(const QString& folder)
{
    const QString path = folder + QStringLiteral("/source.ini");
    TIniFile file(path.toStdWString().c_str());
    CC2kPathLoss main(0);
    CC2kPathLoss diversity(1);
    CC2kTpc tpc;
    CC2kDpd dpd;
    for (ICalItemByL1Operation* item : {static_cast<ICalItemByL1Operation*>(&main), static_cast<ICalItemByL1Operation*>(&diversity),
                                        static_cast<ICalItemByL1Operation*>(&tpc), static_cast<ICalItemByL1Operation*>(&dpd)}) {
        if (item->UploadFromFlash() != 0 || item->WriteToFile(&file) != 0)
            return QByteArray();
    }
    if (!file.SaveFile())
        return QByteArray();
    QFile saved(path);
    return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    qputenv("QUIL_CONFIG_DIR", dir.path().toUtf8());
    quilsim::Reset();
    std::string error;
    if (!quilsim::LoadProfileText(kProfile, &error)) {
        std::fprintf(stderr, "profile: %s\n", error.c_str());
        return 2;
    }
    quilsim::SetStateDir(std::string());
    CConnectionDataModel* model = CConnectionDataModel::GetInstance();
    model->SetConnectionSettings(ConnectionSettings{});
    model->GetConnectionSettings().toolLogOption.toolLogStoredPath = dir.path();
    if (CConnectionCtrl::GetInstance()->Connect(model->GetConnectionSettings()) != 0) {
        std::fprintf(stderr, "the simulated target cannot be connected\n");
        return 2;
    }
    const QByteArray text = CalibrationText(dir.path());
    if (text.isEmpty()) {
        std::fprintf(stderr, "the calibration file cannot be made\n");
        return 2;
    }
    std::printf("eight files of %d bytes each\n", int(text.size()));

    const auto load = [&text](std::unique_ptr<TIniFile> (&files)[kFiles]) {
        for (auto& file : files) {
            file = std::make_unique<TIniFile>(L"");
            file->LoadText(text.constData(), std::size_t(text.size()));
        }
    };
    int failures = 0;
    const auto merge = [&]() {
        std::unique_ptr<TIniFile> files[kFiles];
        load(files);
        TIniFile* runs[kFiles];
        for (int i = 0; i < kFiles; ++i)
            runs[i] = files[i].get();
        TIniFile output(L"");
        output.LoadText(text.constData(), std::size_t(text.size()));
        const auto start = std::chrono::steady_clock::now();
        failures += CC2kBenchCore::GetInstance()->GenerateTempCoeff(runs, &output) != 0;
        return Seconds(start);
    };
    CC2kPathLoss mainItem(0);
    CC2kPathLoss diversityItem(1);
    CC2kTpc tpcItem;
    CC2kDpd dpdItem;
    const auto loadOnly = [&]() {
        std::unique_ptr<TIniFile> files[kFiles];
        load(files);
        const auto start = std::chrono::steady_clock::now();
        for (auto& file : files) {
            for (ICalItemByL1Operation* item : {static_cast<ICalItemByL1Operation*>(&mainItem),
                                                static_cast<ICalItemByL1Operation*>(&diversityItem),
                                                static_cast<ICalItemByL1Operation*>(&tpcItem),
                                                static_cast<ICalItemByL1Operation*>(&dpdItem)})
                failures += item->ReadFromFile(file.get()) != 0;
        }
        return Seconds(start);
    };
    merge();  // the first run builds the core
    const std::vector<double> ratios = bench::PairedRuns(merge, loadOnly, 7);
    const bool holds = bench::PrintFigure("ratio merge/load of eight 16-band-class files", ratios, 3.0);
    if (failures != 0)
        std::fprintf(stderr, "%d merges failed: %s\n", failures,
                     CC2kBenchCore::GetInstance()->GetLastMessage().toStdString().c_str());
    CConnectionCtrl::GetInstance()->Disconnect(model->GetConnectionSettings());
    return holds && failures == 0 ? 0 : 1;
}
