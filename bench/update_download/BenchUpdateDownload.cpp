// A download of a 50 MiB installer through the update client (DownloadFile: the request, the
// 100 parts, the completion, written to a file) against curl fetching the same requests' replies
// from the same update-service stand-in on loopback over one kept-alive connection (the raw
// transfer without decoding). Runs alternate, ours then curl; the figure is our throughput over
// curl's per pair, min/median/max over the pairs, and holds when the median is at least 0.8.
//
//   bench_update_download [pairs] [MiB]      (5 pairs, 50 MiB by default)
#include "fyx_online/FyxOnline.h"
#include "fyx_online/FyxResultCodes.h"
#include "support/BenchFigures.h"
#include "testsupport/QuilTestPaths.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr double kLimit = 0.8;
constexpr int kParts = 100;
const char* const kNamespace = "http://update.quil.invalid/KitRenewV1626/";

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const int pairs = argc > 1 ? std::max(bench::kMinPairedRuns, std::atoi(argv[1])) : bench::kMinPairedRuns;
    const int mebibytes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    QTemporaryDir dir;
    const QString files = dir.filePath("files");
    QDir().mkpath(files);
    {
        QByteArray installer(mebibytes * 1024 * 1024, '\0');
        std::uint32_t state = 12345;
        for (char& c : installer) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        QFile file(files + "/tool.bin");
        file.open(QIODevice::WriteOnly);
        file.write(installer);
    }
    QProcess peer;
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start("python3", {QString(quiltest::SourceDir()) + "/platform/update/kitrenew_peer.py", "--files", files,
                           "--watch-stdin"});
    if (!peer.waitForStarted() || !peer.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the update-service stand-in did not start\n");
        return 2;
    }
    const QByteArray portLine = peer.readLine().trimmed();
    const QByteArray port = portLine.mid(5);
    QFile ini(dir.filePath("fyx_online.ini"));
    ini.open(QIODevice::WriteOnly);
    ini.write("[ServerSite]\nSite1Host = 127.0.0.1\nSite1Address = 127.0.0.1\nSite2Host = 127.0.0.1\n"
              "Site2Address = 127.0.0.1\nPort = " + port + "\n");
    ini.close();
    setenv("FYX_ONLINE_INI", ini.fileName().toUtf8().constData(), 1);
    f_setDebugPrint([](const char*, int) {});
    const QByteArray url = "http://127.0.0.1:" + port + "/KitRenewV1626.asmx";
    const QString config = dir.filePath("curl.config");
    {
        QFile file(config);
        file.open(QIODevice::WriteOnly);
        file.write(CurlConfig(dir.path(), url, "tool.bin"));
    }
    const std::string target = dir.filePath("download.bin").toStdString();

    std::vector<double> ours, curl;
    bool whole = true;
    for (int run = 0; run < pairs; ++run) {
        RUXINSTANCE* handle = CreateConnectionInstance("bench");
        char exchange[64];
        char* buffer = exchange;
        int size = sizeof exchange;
        if (!handle || Authentication(&handle, "bench", 5, &buffer, &size) != S_DONE) {
            std::fprintf(stderr, "the client did not connect\n");
            return 2;
        }
        std::remove(target.c_str());
        auto start = Clock::now();
        const int result = DownloadFile(&handle, "tool.bin", 8, target.c_str(), nullptr, false);
        ours.push_back(Seconds(start));
        DestroyConnectionInstance(&handle);
        whole = whole && result == S_DONE && QFile(QString::fromStdString(target)).size() == mebibytes * 1024 * 1024;

        start = Clock::now();
        const int curlExit = QProcess::execute("curl", {"--no-progress-meter", "-K", config});
        curl.push_back(Seconds(start));
        whole = whole && curlExit == 0;
    }
    peer.closeWriteChannel();
    peer.waitForFinished(10000);
    for (int run = 0; run < pairs; ++run)
        std::printf("pair %d: ours %.3f s, curl %.3f s\n", run + 1, ours[run], curl[run]);
    std::printf("download of %d MiB in %d parts\n", mebibytes, kParts);
    // Our throughput over curl's is curl's time over ours; at least 0.8 is our time at most 1.25
    // times curl's.
    const bench::SSpread throughput = bench::SpreadOf(bench::PairedRatios(curl, ours));
    std::printf("throughput of the update client over curl's: min %.3f, median %.3f, max %.3f over %d pairs "
                "(limit at least %.2f)\n",
                throughput.min, throughput.median, throughput.max, throughput.runs, kLimit);
    const bool atLeast = bench::PrintFigure("time of the update client over curl's", bench::PairedRatios(ours, curl),
                                            1.0 / kLimit);
    if (!whole)
        std::printf("a download did not complete\n");
    return whole && atLeast ? 0 : 1;
}
