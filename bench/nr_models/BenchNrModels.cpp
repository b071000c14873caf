// The NR pages' models as the NR core serves them on the example NR handset (nr-v7): each page's
// resource read and fitted to the handset's bands and routes (the capability answers from its
// cache after the first request, as between two resets), against a raw parse of the same
// resources. Two figures: the ratio, and the time of one round over every page, in seconds.
#include "support/BenchFigures.h"

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>

#include "Controller/CNrBenchCore.h"
#include "QuilSimControl.h"
#include "connection/CConnectionCtrl.h"
#include "connection/CConnectionDataModel.h"
#include "testsupport/QuilTestPaths.h"

namespace {

constexpr double kRatioLimit = 20.0;
constexpr double kRoundLimitSeconds = 0.5;

// The pages whose model this build carries.
QStringList PagesWithModels()
{
    QStringList pages;
    for (const CNrBenchCore::SPageRow& row : CNrBenchCore::PageTable())
        if (row.resource != nullptr &&
            QFile::exists(QStringLiteral(":/") + QLatin1String(row.resource) + QStringLiteral(".json")))
            pages << QLatin1String(row.pageName);
    return pages;
}

QStringList Resources()
{
    QStringList resources;
    for (const QString& page : PagesWithModels())
        resources << QStringLiteral(":/") + QLatin1String(CNrBenchCore::FindPage(page)->resource) +
                         QStringLiteral(".json");
    return resources;
}

double Seconds(const std::function<void()>& run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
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
    if (!quilsim::LoadProfile(std::string(quiltest::SourceDir()) + "/examples/profiles/nr-v7.ini", &error)) {
        std::fprintf(stderr, "profile: %s\n", error.c_str());
        return 2;
    }
    quilsim::SetStateDir(std::string());
    CConnectionDataModel* settings = CConnectionDataModel::GetInstance();
    settings->SetConnectionSettings(ConnectionSettings{});
    if (CConnectionCtrl::GetInstance()->Connect(settings->GetConnectionSettings()) != 0) {
        std::fprintf(stderr, "cannot connect the simulated handset\n");
        return 2;
    }
    CNrBenchCore* core = CNrBenchCore::GetInstance();
    const QStringList pages = PagesWithModels();
    const QStringList resources = Resources();
    std::printf("pages with models in this build: %d\n", int(pages.size()));
    // The first request reads the capability; the figures are those of the requests after it.
    for (const QString& page : pages)
        core->GetDataModel(page);

    int rounds = 0;
    std::vector<double> roundSeconds;
    const auto ours = [&] {
        const double s = Seconds([&] {
            for (int i = 0; i < 50; ++i)
                for (const QString& page : pages)
                    benchmark::DoNotOptimize(core->GetDataModel(page));
        });
        roundSeconds.push_back(s / 50);
        ++rounds;
        return s;
    };
    const auto raw = [&] {
        return Seconds([&] {
            for (int i = 0; i < 50; ++i)
                for (const QString& resource : resources) {
                    QFile file(resource);
                    file.open(QIODevice::ReadOnly);
                    benchmark::DoNotOptimize(QJsonDocument::fromJson(file.readAll()).object());
                }
        });
    };
    const std::vector<double> ratios = bench::PairedRuns(ours, raw, bench::kMinPairedRuns);
    const bool ratioHolds = bench::PrintFigure("ratio fitted models/raw parse", ratios, kRatioLimit);
    const bool roundHolds = bench::PrintFigure("one round over every page", roundSeconds, kRoundLimitSeconds, " s");
    CConnectionCtrl::GetInstance()->Disconnect(settings->GetConnectionSettings());
    return ratioHolds && roundHolds ? 0 : 1;
}
