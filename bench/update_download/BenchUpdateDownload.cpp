// A download of a 50 MiB installer through the update client (DownloadFile: the request, the
// 100 parts, the completion, written to a file) against curl fetching the same requests' replies
// from the same update-service stand-in on loopback over one kept-alive connection (the raw
// transfer without decoding). The two run by run (bench::RunPairedFigures); the figure is our
// time over curl's per pair, min/median/max over the pairs, and holds when the median is at most
// 1.0 (our throughput at least curl's) and every pair at most 1/0.9 (at least 0.9 of curl's).
//
//   bench_update_download [--benchmark_repetitions=pairs] [--mebibytes=n]   (5 pairs, 50 MiB)
#include "fyx_online/FyxOnline.h"
#include "fyx_online/FyxResultCodes.h"
#include "support/BenchFigures.h"
#include "support/UpdateServiceIni.h"
#include "testsupport/QuilTestPaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <sched.h>

namespace {

// Our throughput over curl's: at least kLimit by the median, kEveryRunLimit in every pair.
constexpr double kLimit = 1.0;
constexpr double kEveryRunLimit = 0.9;
constexpr int kParts = 100;
// Downloads of each side in one pair, in turns: the service stand-in's pace follows the machine's
// load, and a pair judged on its own needs both sides to meet the same moments.
constexpr int kRounds = 3;
const char* const kNamespace = "http://update.quil.invalid/KitRenewV1626/";

QByteArray Envelope(const QByteArray& operation, const QByteArray& fields)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:ns1=\""
        + QByteArray(kNamespace) + "\"><SOAP-ENV:Body><ns1:" + operation + ">" + fields + "</ns1:" + operation
        + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// A curl configuration that posts the download's requests in order on one connection.
QByteArray CurlConfig(const QString& dir, const QByteArray& url, const QByteArray& name)
{
    const QByteArray info = name.toBase64();
    std::vector<std::pair<QByteArray, QByteArray>> requests;
    requests.push_back({"DownloadRequest", "<ns1:clientDownloadInfo>" + info
                                               + "</ns1:clientDownloadInfo><ns1:clientDownloadInfoSize>"
                                               + QByteArray::number(name.size())
                                               + "</ns1:clientDownloadInfoSize><ns1:hashInfo></ns1:hashInfo>"
                                                 "<ns1:hashInfoSize>0</ns1:hashInfoSize>"});
    for (int part = 0; part < kParts; ++part)
        requests.push_back({"StartDownload", "<ns1:part>" + QByteArray::number(part) + "</ns1:part><ns1:total>"
                                                 + QByteArray::number(kParts) + "</ns1:total>"});
    requests.push_back({"DownloadComplete", "<ns1:clientDownloadInfo>" + info
                                                + "</ns1:clientDownloadInfo><ns1:clientDownloadInfoSize>"
                                                + QByteArray::number(name.size()) + "</ns1:clientDownloadInfoSize>"});
    QByteArray config;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const QString body = dir + "/request" + QString::number(i) + ".xml";
        QFile file(body);
        file.open(QIODevice::WriteOnly);
        file.write(Envelope(requests[i].first, requests[i].second));
        file.close();
        if (i > 0)
            config += "next\n";
        config += "url = \"" + url + "\"\n";
        config += "header = \"Content-Type: application/soap+xml; charset=utf-8; action=\\\"" + QByteArray(kNamespace)
            + requests[i].first + "\\\"\"\n";
        config += "data-binary = \"@" + body.toUtf8() + "\"\n";
        config += "output = \"/dev/null\"\n";
        config += "silent\n";
    }
    return config;
}

// What both sides of a pair share: the installer's size, the curl configuration, the target.
struct SDownloadSetup {
    qint64 bytes = 0;
    QString curlConfig;
    std::string target;
};

SDownloadSetup g_setup;

void BM_UpdateClientDownload(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        RUXINSTANCE* handle = CreateConnectionInstance("bench");
        char exchange[64];
        char* buffer = exchange;
        int size = sizeof exchange;
        const bool connected = handle && Authentication(&handle, "bench", 5, &buffer, &size) == S_DONE;
        std::remove(g_setup.target.c_str());
        state.ResumeTiming();
        const int result = connected ? DownloadFile(&handle, "tool.bin", 8, g_setup.target.c_str(), nullptr, false)
                                     : S_UNKNOWN_ERROR;
        state.PauseTiming();
        if (handle)
            DestroyConnectionInstance(&handle);
        if (result != S_DONE || QFile(QString::fromStdString(g_setup.target)).size() != g_setup.bytes)
            state.SkipWithError("the update client's download did not complete");
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * g_setup.bytes);
}

void BM_CurlDownload(benchmark::State& state)
{
    for (auto _ : state) {
        if (QProcess::execute("curl", {"--no-progress-meter", "-K", g_setup.curlConfig}) != 0)
            state.SkipWithError("curl's download did not complete");
    }
    state.SetBytesProcessed(state.iterations() * g_setup.bytes);
}

BENCHMARK(BM_UpdateClientDownload)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CurlDownload)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // The installer's size is ours to take from the command line; the rest is the benchmark
    // library's.
    int mebibytes = 50;
    std::vector<char*> args;
    static const char kMebibytes[] = "--mebibytes=";
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], kMebibytes, sizeof kMebibytes - 1) == 0)
            mebibytes = std::max(1, std::atoi(argv[i] + sizeof kMebibytes - 1));
        else
            args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QCoreApplication application(count, args.data());
    QTemporaryDir dir;
    const QString files = dir.filePath("files");
    QDir().mkpath(files);
    g_setup.bytes = static_cast<qint64>(mebibytes) * 1024 * 1024;
    {
        QByteArray installer(static_cast<int>(g_setup.bytes), '\0');
        std::uint32_t state = 12345;
        for (char& c : installer) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        QFile file(files + "/tool.bin");
        file.open(QIODevice::WriteOnly);
        file.write(installer);
    }
    // The service runs on a machine of its own: given two CPUs or more (taskset), the stand-in
    // takes the last one and both clients, ours and curl, the others; given one, all share it.
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    cpu_set_t clientCpus = allowed;
    cpu_set_t peerCpus = allowed;
    bool split = sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) >= 2;
    if (split) {
        clientCpus = allowed;
        for (int cpu = CPU_SETSIZE - 1; cpu >= 0; --cpu) {
            if (CPU_ISSET(cpu, &allowed)) {
                CPU_SET(cpu, &peerCpus);
                CPU_CLR(cpu, &clientCpus);
                break;
            }
        }
        // The stand-in's process inherits the CPUs of the thread that starts it.
        split = sched_setaffinity(0, sizeof peerCpus, &peerCpus) == 0;
    }
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start("python3", {QString(quiltest::SourceDir()) + "/platform/update/kitrenew_peer.py", "--files", files,
                           "--watch-stdin"});
    if (!peer.waitForStarted() || !peer.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the update-service stand-in did not start\n");
        return 2;
    }
    if (split && sched_setaffinity(0, sizeof clientCpus, &clientCpus) != 0) {
        std::fprintf(stderr, "could not keep the clients off the stand-in's CPU\n");
        return 2;
    }
    const QByteArray portLine = peer.readLine().trimmed();
    const QByteArray port = portLine.mid(5);
    bench::UseLoopbackUpdateService(dir.path(), port);
    f_setDebugPrint([](const char*, int) {});
    const QByteArray url = "http://127.0.0.1:" + port + "/KitRenewV1626.asmx";
    g_setup.curlConfig = dir.filePath("curl.config");
    {
        QFile file(g_setup.curlConfig);
        file.open(QIODevice::WriteOnly);
        file.write(CurlConfig(dir.path(), url, "tool.bin"));
    }
    g_setup.target = dir.filePath("download.bin").toStdString();
    std::printf("download of %d MiB in %d parts; our throughput over curl's is curl's time over ours, at least "
                "%.2f by the median and %.2f in every pair\n",
                mebibytes, kParts, kLimit, kEveryRunLimit);
    std::fflush(stdout);
    const int result = bench::RunPairedFigures(
        count, args.data(),
        {{"time of the update client's download over curl's", "BM_UpdateClientDownload", "BM_CurlDownload",
          1.0 / kLimit, 1.0 / kEveryRunLimit, kRounds}});
    peer.closeWriteChannel();
    peer.waitForFinished(10000);
    return result;
}
