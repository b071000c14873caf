// A download of a 50 MiB installer through the update client (DownloadFile: the request, the
// 100 parts, the completion, written to a file beside the target and synced before it replaces
// it) against curl fetching the same requests' replies over one kept-alive connection into
// /dev/null, followed by writing the decoded file (the installer's bytes, the size of ours) into
// the same folder and syncing it: the transfer and the file, without the decoding. The floor,
// writing and syncing the decoded file alone, is printed beside the figures.
//
// Both fetch from a replay peer that only sends prepared replies: the update-service stand-in
// (platform/update/kitrenew_peer.py) answers every request of the download once, before the first
// run, and the peer (this program started again with --serve-replies) sends those replies byte
// for byte, one write each, so what is measured is the two clients and not the service's pace.
// The two sides run pair by pair (bench::PairedRuns), three downloads of each in turns per pair;
// the figures are our wall time over curl's and our processor time (user + system) over curl's,
// min/median/max over the pairs, with each side's processor time of one download beside them.
// curl's side counts its own processor time and that of writing and syncing its file.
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
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sched.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Our wall time over curl's, by the median: both fetch the replies and write the decoded file and
// sync it; the client also decodes the base64 text of the replies.
constexpr double kLimit = 1.1;
// Our processor time over curl's, by the median: what the client costs a machine it shares.
constexpr double kCpuLimit = 1.5;
constexpr int kParts = 100;
// The requests of DownloadRequests before the download's own: session, connection, authentication.
constexpr int kUntimedRequests = 3;
// Downloads of each side in one pair, in turns: a pair judged on its own needs both sides to
// meet the same moments of a busy machine.
constexpr int kRounds = 3;
const char* const kNamespace = "http://update.quil.invalid/KitRenewV1626/";
const char kServeReplies[] = "--serve-replies";

QByteArray Envelope(const QByteArray& operation, const QByteArray& fields)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<SOAP-ENV:Envelope "
           "xmlns:SOAP-ENV=\"http://www.w3.org/2003/05/soap-envelope\" xmlns:ns1=\""
        + QByteArray(kNamespace) + "\"><SOAP-ENV:Body><ns1:" + operation + ">" + fields + "</ns1:" + operation
        + "></SOAP-ENV:Body></SOAP-ENV:Envelope>";
}

// ---- the replay peer ----------------------------------------------------------------------

// The name a request's reply is kept under: the operation inside the body, and for a part of a
// download its number ("StartDownload-7").
std::string ReplyKey(const std::string& body)
{
    std::size_t at = body.find("Body");
    at = at == std::string::npos ? std::string::npos : body.find('<', at);
    if (at == std::string::npos)
        return {};
    const std::size_t end = body.find_first_of(" />", at);
    std::string name = body.substr(at + 1, end == std::string::npos ? std::string::npos : end - at - 1);
    name = name.substr(name.find(':') + 1);
    if (name == "StartDownload") {
        const std::size_t part = body.find("part>", at);
        if (part != std::string::npos)
            name += "-" + std::to_string(std::atoi(body.c_str() + part + 5));
    }
    return name;
}

// A header's value in a request's header block (names compared without regard to case).
std::string HeaderValue(const std::string& head, const char* name)
{
    const std::size_t length = std::strlen(name);
    for (std::size_t line = head.find("\r\n"); line != std::string::npos; line = head.find("\r\n", line + 2)) {
        if (head.size() > line + 2 + length && strncasecmp(head.c_str() + line + 2, name, length) == 0
            && head[line + 2 + length] == ':') {
            const std::size_t value = head.find_first_not_of(' ', line + 3 + length);
            return head.substr(value, head.find("\r\n", value) - value);
        }
    }
    return {};
}

bool SendAll(int socket, const std::string& bytes)
{
    for (std::size_t sent = 0; sent < bytes.size();) {
        const ssize_t n = send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return false;
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

// Answers the requests of one connection in order (requests sent ahead wait in the buffer),
// until the client closes it or sends what has no prepared reply.
void AnswerRequests(int socket, const std::map<std::string, std::string>& replies)
{
    std::string in;
    char chunk[65536];
    auto fill = [&]() {
        const ssize_t n = recv(socket, chunk, sizeof chunk, 0);
        if (n > 0)
            in.append(chunk, static_cast<std::size_t>(n));
        return n > 0;
    };
    for (;;) {
        std::size_t headEnd;
        while ((headEnd = in.find("\r\n\r\n")) == std::string::npos)
            if (!fill())
                return;
        const std::string head = in.substr(0, headEnd);
        std::size_t at = headEnd + 4;
        std::string body;
        if (strcasecmp(HeaderValue(head, "Transfer-Encoding").c_str(), "chunked") == 0) {
            for (;;) {
                std::size_t lineEnd;
                while ((lineEnd = in.find("\r\n", at)) == std::string::npos)
                    if (!fill())
                        return;
                const std::size_t size = std::strtoul(in.c_str() + at, nullptr, 16);
                while (in.size() < lineEnd + 2 + size + 2)
                    if (!fill())
                        return;
                body.append(in, lineEnd + 2, size);
                at = lineEnd + 2 + size + 2;
                if (size == 0)
                    break;
            }
        } else {
            const std::size_t size = std::strtoul(HeaderValue(head, "Content-Length").c_str(), nullptr, 10);
            while (in.size() < at + size)
                if (!fill())
                    return;
            body = in.substr(at, size);
            at += size;
        }
        in.erase(0, at);
        const std::string key = ReplyKey(body);
        const auto reply = replies.find(key);
        if (reply == replies.end()) {
            std::fprintf(stderr, "replay peer: no prepared reply for \"%s\"\n", key.c_str());
            SendAll(socket, "HTTP/1.1 500 No prepared reply\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            return;
        }
        if (!SendAll(socket, reply->second))
            return;
    }
}

void ServeConnection(int socket, const std::map<std::string, std::string>& replies)
{
    AnswerRequests(socket, replies);
    close(socket);
}

// The peer: every <key>.xml of the folder becomes the reply to the requests of that key. Listens
// on loopback, prints "PORT <n>", ends when standard input closes.
int ServeReplies(const QString& folder)
{
    std::map<std::string, std::string> replies;
    for (const QString& name : QDir(folder).entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return 2;
        const QByteArray body = file.readAll();
        replies[name.chopped(4).toStdString()] =
            "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml; charset=utf-8\r\nContent-Length: "
            + std::to_string(body.size()) + "\r\n\r\n" + body.toStdString();
    }
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
        || listen(listener, 16) != 0 || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("replay peer: cannot listen on loopback");
        return 2;
    }
    std::printf("PORT %d\n", ntohs(address.sin_port));
    std::fflush(stdout);
    std::thread([]() {
        char c;
        while (read(STDIN_FILENO, &c, 1) > 0) {
        }
        _exit(0);
    }).detach();
    for (;;) {
        const int connection = accept(listener, nullptr, nullptr);
        if (connection < 0)
            continue;
        const int on = 1;
        setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
        std::thread(ServeConnection, connection, std::cref(replies)).detach();
    }
}

// ---- the two clients ----------------------------------------------------------------------

struct SRequest {
    QByteArray key;
    QByteArray operation;
    QByteArray fields;
};

// Every request of a download as our client sends them, the connection and authentication first.
std::vector<SRequest> DownloadRequests(const QByteArray& name)
{
    const QByteArray info = "<ns1:clientDownloadInfo>" + name.toBase64()
        + "</ns1:clientDownloadInfo><ns1:clientDownloadInfoSize>" + QByteArray::number(name.size())
        + "</ns1:clientDownloadInfoSize>";
    std::vector<SRequest> requests = {
        {"GetSessionID", "GetSessionID", {}},
        {"InitConnection", "InitConnection", "<ns1:initInfo>bench</ns1:initInfo>"},
        {"Authenticate", "Authenticate",
         "<ns1:authInfo>" + QByteArray("bench").toBase64() + "</ns1:authInfo><ns1:authInfoSize>5</ns1:authInfoSize>"},
        {"DownloadRequest", "DownloadRequest", info + "<ns1:hashInfo></ns1:hashInfo><ns1:hashInfoSize>0</ns1:hashInfoSize>"},
    };
    for (int part = 0; part < kParts; ++part)
        requests.push_back({"StartDownload-" + QByteArray::number(part), "StartDownload",
                            "<ns1:part>" + QByteArray::number(part) + "</ns1:part><ns1:total>"
                                + QByteArray::number(kParts) + "</ns1:total>"});
    requests.push_back({"DownloadComplete", "DownloadComplete", info});
    return requests;
}

// A curl configuration that posts the requests in order on one connection, each reply to
// output(key), or to standard output where that is empty.
QByteArray CurlConfig(const QString& dir, const QByteArray& url, const std::vector<SRequest>& requests,
                      const std::function<QByteArray(const QByteArray&)>& output)
{
    QByteArray config;
    for (std::size_t i = 0; i < requests.size(); ++i) {
        const QString body = dir + "/request-" + QString::fromLatin1(requests[i].key) + ".xml";
        QFile file(body);
        file.open(QIODevice::WriteOnly);
        file.write(Envelope(requests[i].operation, requests[i].fields));
        file.close();
        if (i > 0)
            config += "next\n";
        config += "url = \"" + url + "\"\n";
        config += "header = \"Content-Type: application/soap+xml; charset=utf-8; action=\\\"" + QByteArray(kNamespace)
            + requests[i].operation + "\\\"\"\n";
        config += "data-binary = \"@" + body.toUtf8() + "\"\n";
        const QByteArray to = output(requests[i].key);
        if (!to.isEmpty())
            config += "output = \"" + to + "\"\n";
        config += "silent\nfail\n";
    }
    return config;
}

QString WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
    return path;
}

// A started helper process whose first line is "PORT <n>": the port, or empty.
QByteArray StartPeer(QProcess& peer, const QString& program, const QStringList& arguments)
{
    peer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    peer.start(program, arguments);
    if (!peer.waitForStarted() || !peer.waitForReadyRead(30000))
        return {};
    const QByteArray line = peer.readLine().trimmed();
    return line.startsWith("PORT ") ? line.mid(5) : QByteArray();
}

// The update-service stand-in answers every request of the download once; its replies become
// the replay peer's, one file each.
bool PrepareReplies(const QString& dir, const QString& files, const QString& replies,
                    const std::vector<SRequest>& requests)
{
    QProcess service;
    const QByteArray port = StartPeer(service, QStringLiteral("python3"),
                                      {QString(quiltest::SourceDir()) + "/platform/update/kitrenew_peer.py",
                                       "--files", files, "--watch-stdin"});
    if (port.isEmpty())
        return false;
    const QString config = WriteFile(
        dir + "/record.config",
        CurlConfig(dir, "http://127.0.0.1:" + port + "/KitRenewV1626.asmx", requests,
                   [&](const QByteArray& key) { return (replies + "/" + QString::fromLatin1(key) + ".xml").toUtf8(); }));
    const bool recorded = QProcess::execute("curl", {"--no-progress-meter", "-K", config}) == 0;
    service.closeWriteChannel();
    service.waitForFinished(10000);
    return recorded;
}

struct SDownloadSetup {
    qint64 bytes = 0;
    QByteArray installer;  // the decoded file, as the download brings it
    QString curlConfig;
    std::string target;
    std::string curlTarget;  // beside the target
};

SDownloadSetup g_setup;

double CpuSeconds(int who)
{
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec
        + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// One download through the update client: its wall seconds (0 when it failed); its processor
// seconds are added to *cpu. Making the connection and authenticating are not counted.
double ClientDownload(double* cpu)
{
    RUXINSTANCE* handle = CreateConnectionInstance("bench");
    char exchange[64];
    char* buffer = exchange;
    int size = sizeof exchange;
    const bool connected = handle && Authentication(&handle, "bench", 5, &buffer, &size) == S_DONE;
    std::remove(g_setup.target.c_str());
    const double cpuStart = CpuSeconds(RUSAGE_SELF);
    QElapsedTimer clock;
    clock.start();
    const int result =
        connected ? DownloadFile(&handle, "tool.bin", 8, g_setup.target.c_str(), nullptr, false) : S_UNKNOWN_ERROR;
    const double wall = clock.nsecsElapsed() / 1e9;
    *cpu += CpuSeconds(RUSAGE_SELF) - cpuStart;
    if (handle)
        DestroyConnectionInstance(&handle);
    if (result != S_DONE || QFile(QString::fromStdString(g_setup.target)).size() != g_setup.bytes) {
        std::fprintf(stderr, "the update client's download did not complete (%d)\n", result);
        return 0;
    }
    return wall;
}

// Writes the decoded file beside the target, in writes of 1 MiB each, and syncs
// it: false when a write or the sync failed.
bool WriteDecodedFile()
{
    std::remove(g_setup.curlTarget.c_str());
    const int fd = ::open(g_setup.curlTarget.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    constexpr qint64 kChunk = 1 << 20;
    bool done = true;
    for (qint64 at = 0; done && at < g_setup.installer.size(); at += kChunk) {
        const qint64 size = std::min(kChunk, g_setup.installer.size() - at);
        done = ::write(fd, g_setup.installer.constData() + at, static_cast<std::size_t>(size)) == size;
    }
    done = ::fsync(fd) == 0 && done;
    ::close(fd);
    return done;
}

// The same replies through curl into /dev/null, then the decoded file written and synced: its
// wall seconds (0 when it failed), processor seconds (curl's and the file's) to *cpu.
double CurlDownload(double* cpu)
{
    const double cpuStart = CpuSeconds(RUSAGE_CHILDREN);
    const double writeCpuStart = CpuSeconds(RUSAGE_THREAD);
    QElapsedTimer clock;
    clock.start();
    QProcess curl;
    curl.setStandardOutputFile(QStringLiteral("/dev/null"));
    curl.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    curl.start(QStringLiteral("curl"), {"--no-progress-meter", "-K", g_setup.curlConfig});
    bool done = curl.waitForFinished(-1) && curl.exitStatus() == QProcess::NormalExit && curl.exitCode() == 0;
    done = WriteDecodedFile() && done;
    const double wall = clock.nsecsElapsed() / 1e9;
    *cpu += CpuSeconds(RUSAGE_CHILDREN) - cpuStart + CpuSeconds(RUSAGE_THREAD) - writeCpuStart;
    if (!done)
        std::fprintf(stderr, "curl's download did not complete\n");
    return done ? wall : 0;
}

// The floor: the decoded file written and synced alone, its wall seconds (0 when it failed),
// processor seconds to *cpu.
double FloorWrite(double* cpu)
{
    const double cpuStart = CpuSeconds(RUSAGE_THREAD);
    QElapsedTimer clock;
    clock.start();
    const bool done = WriteDecodedFile();
    const double wall = clock.nsecsElapsed() / 1e9;
    *cpu += CpuSeconds(RUSAGE_THREAD) - cpuStart;
    return done ? wall : 0;
}

// Pairs from "--benchmark_repetitions=N" (at least five).
int PairsOf(const std::vector<char*>& args)
{
    static const char kRepetitions[] = "--benchmark_repetitions=";
    int pairs = bench::kMinPairedRuns;
    for (char* arg : args)
        if (arg && std::strncmp(arg, kRepetitions, sizeof kRepetitions - 1) == 0)
            pairs = std::max(pairs, std::atoi(arg + sizeof kRepetitions - 1));
    return pairs;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], kServeReplies) == 0)
        return ServeReplies(QString::fromLocal8Bit(argv[2]));
    int mebibytes = 50;
    std::vector<char*> args;
    static const char kMebibytes[] = "--mebibytes=";
    for (int i = 0; i < argc; ++i) {
        if (std::strncmp(argv[i], kMebibytes, sizeof kMebibytes - 1) == 0)
            mebibytes = std::max(1, std::atoi(argv[i] + sizeof kMebibytes - 1));
        else
            args.push_back(argv[i]);
    }
    const int pairs = PairsOf(args);
    int count = static_cast<int>(args.size());
    args.push_back(nullptr);
    QCoreApplication application(count, args.data());
    QTemporaryDir dir;
    const QString files = dir.filePath("files");
    const QString replies = dir.filePath("replies");
    QDir().mkpath(files);
    QDir().mkpath(replies);
    g_setup.bytes = static_cast<qint64>(mebibytes) * 1024 * 1024;
    {
        QByteArray installer(static_cast<int>(g_setup.bytes), '\0');
        std::uint32_t state = 12345;
        for (char& c : installer) {
            state = state * 1103515245u + 12345u;
            c = static_cast<char>(state >> 24);
        }
        WriteFile(files + "/tool.bin", installer);
        g_setup.installer = installer;
    }
    const std::vector<SRequest> requests = DownloadRequests("tool.bin");
    if (!PrepareReplies(dir.path(), files, replies, requests)) {
        std::fprintf(stderr, "the update-service stand-in did not answer the download's requests\n");
        return 2;
    }
    // The peer runs on a machine of its own: given two CPUs or more (taskset), it takes the last
    // one and both clients, ours and curl, the others; given one, all share it.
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
        // The peer's process inherits the CPUs of the thread that starts it.
        split = sched_setaffinity(0, sizeof peerCpus, &peerCpus) == 0;
    }
    QProcess peer;
    const QByteArray port = StartPeer(peer, QCoreApplication::applicationFilePath(), {kServeReplies, replies});
    if (port.isEmpty()) {
        std::fprintf(stderr, "the replay peer did not start\n");
        return 2;
    }
    if (split && sched_setaffinity(0, sizeof clientCpus, &clientCpus) != 0) {
        std::fprintf(stderr, "could not keep the clients off the peer's CPU\n");
        return 2;
    }
    bench::UseLoopbackUpdateService(dir.path(), port);
    f_setDebugPrint([](const char*, int) {});
    // curl sends what the client sends once its clock runs: the connection and authentication
    // (the client's before its clock starts) are left out.
    const std::vector<SRequest> timed(requests.begin() + kUntimedRequests, requests.end());
    g_setup.curlConfig =
        WriteFile(dir.filePath("curl.config"),
                  CurlConfig(dir.path(), "http://127.0.0.1:" + port + "/KitRenewV1626.asmx", timed,
                             [](const QByteArray&) { return QByteArray(); }));
    // Both files in one folder of their own, on the disk the temporary folder is on.
    QDir().mkpath(dir.filePath("downloads"));
    g_setup.target = dir.filePath("downloads/download.bin").toStdString();
    g_setup.curlTarget = dir.filePath("downloads/curl-download.bin").toStdString();
    std::printf("download of %d MiB in %d parts from prepared replies, each side writing its file to %s and "
                "syncing it\n",
                mebibytes, kParts, qPrintable(dir.filePath("downloads")));
    std::fflush(stdout);

    // One download of each side first, not counted: caches, the heap and lazily loaded code in
    // place for both.
    double warmUp = 0;
    if (ClientDownload(&warmUp) == 0 || CurlDownload(&warmUp) == 0)
        return 1;
    // Each side's processor seconds per pair, in the order of the pairs.
    std::vector<double> ourCpu;
    std::vector<double> curlCpu;
    std::vector<double> walls[2];
    double pending[2] = {0, 0};
    int runs[2] = {0, 0};
    auto side = [&](int which, double (*download)(double*), std::vector<double>& perPair) {
        return [&, which, download]() {
            const double wall = download(&pending[which]);
            walls[which].push_back(wall);
            if (++runs[which] % kRounds == 0) {
                perPair.push_back(pending[which]);
                pending[which] = 0;
            }
            return wall;
        };
    };
    const std::vector<double> ratios = bench::PairedRuns(side(0, ClientDownload, ourCpu),
                                                         side(1, CurlDownload, curlCpu),
                                                         bench::SPairing{pairs, kRounds, false});
    const bool holds = bench::PrintFigure(
        "download wall time over curl's fetching to /dev/null and writing and syncing the decoded file", ratios, kLimit);
    // The floor: the decoded file written and synced alone, as often as each side downloaded.
    std::vector<double> floorWalls;
    std::vector<double> floorCpu;
    for (std::size_t i = 0; i < walls[0].size(); ++i) {
        double cpu = 0;
        floorWalls.push_back(FloorWrite(&cpu));
        floorCpu.push_back(cpu * kRounds);
    }
    auto perDownload = [](std::vector<double> seconds) {
        for (double& s : seconds)
            s /= kRounds;
        return bench::SpreadOf(seconds);
    };
    const bench::SSpread ourWall = bench::SpreadOf(walls[0]);
    const bench::SSpread curlWall = bench::SpreadOf(walls[1]);
    const bench::SSpread floorWall = bench::SpreadOf(floorWalls);
    std::printf("wall time of one download, the update client: min %.3f, median %.3f, max %.3f s; curl and the file: "
                "min %.3f, median %.3f, max %.3f s; the floor (writing and syncing the decoded file alone): min %.3f, "
                "median %.3f, max %.3f s\n",
                ourWall.min, ourWall.median, ourWall.max, curlWall.min, curlWall.median, curlWall.max, floorWall.min,
                floorWall.median, floorWall.max);
    const bench::SSpread ours = perDownload(ourCpu);
    const bench::SSpread theirs = perDownload(curlCpu);
    const bench::SSpread floor = perDownload(floorCpu);
    std::printf("processor time of one download, the update client: min %.3f, median %.3f, max %.3f s; curl and the "
                "file: min %.3f, median %.3f, max %.3f s; the floor: min %.3f, median %.3f, max %.3f s\n",
                ours.min, ours.median, ours.max, theirs.min, theirs.median, theirs.max, floor.min, floor.median,
                floor.max);
    const bool cpuHolds = bench::PrintFigure(
        "download processor time over curl's fetching to /dev/null and writing and syncing the decoded file",
        bench::PairedRatios(ourCpu, curlCpu), kCpuLimit);
    peer.closeWriteChannel();
    peer.waitForFinished(10000);
    return holds && cpuHolds ? 0 : 1;
}
