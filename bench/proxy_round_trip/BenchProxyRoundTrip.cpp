// One progress poll of a tool through the update proxy: the client library's
// GetDownloadProgress, a request to the RuxProxy it started and its reply, against a raw
// SOCK_SEQPACKET peer in a poll loop of its own answering the same request with the same reply
// over the same kind of socket. The two run by run (bench::RunPairedFigures), 2,000 polls a run;
// the figure is our time over the raw one per pair, min/median/max over the pairs, and holds
// when the median is at most 1.5.
//
//   bench_proxy_round_trip [--benchmark_repetitions=pairs]   (5 pairs)
#include "ruxproxy/RuxLocalPipe.h"
#include "ruxproxy/RuxPipeProtocol.h"
#include "support/BenchFigures.h"
#include "support/UpdateServiceIni.h"
#include "testsupport/QuilTestPaths.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr double kLimit = 1.5;
constexpr int kPolls = 2000;
const char* const kRequest = "update -p";

struct SSetup {
    int (*getDownloadProgress)(int*, int*) = nullptr;
    std::string reply;      // the proxy's reply to the request, the raw peer's too
    std::string rawPath;    // the raw peer's socket
    int rawClient = -1;
};
SSetup g_setup;

// The raw peer: every message on any of its connections gets the reply, until stop is set.
void RawPeer(int listener, const std::atomic<bool>* stop)
{
    std::vector<pollfd> fds = {{listener, POLLIN, 0}};
    char buffer[kRuxMessageSize];
    while (!stop->load()) {
        if (::poll(fds.data(), fds.size(), 100) <= 0)
            continue;
        if (fds[0].revents & POLLIN) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0)
                fds.push_back({fd, POLLIN, 0});
        }
        for (std::size_t i = 1; i < fds.size(); ++i) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR)))
                continue;
            const ssize_t length = ::recv(fds[i].fd, buffer, sizeof buffer, 0);
            if (length <= 0) {
                ::close(fds[i].fd);
                fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i--));
                continue;
            }
            ::send(fds[i].fd, g_setup.reply.c_str(), g_setup.reply.size() + 1, MSG_NOSIGNAL);
        }
    }
    for (std::size_t i = 1; i < fds.size(); ++i)
        ::close(fds[i].fd);
}

void BM_LibraryProgressPolls(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kPolls; ++i) {
            int status = 0, percent = 0;
            if (g_setup.getDownloadProgress(&status, &percent) != 0) {
                state.SkipWithError("GetDownloadProgress failed");
                break;
            }
            benchmark::DoNotOptimize(percent);
        }
    }
}

void BM_RawProgressPolls(benchmark::State& state)
{
    char reply[kRuxMessageSize];
    for (auto _ : state) {
        for (int i = 0; i < kPolls; ++i) {
            if (::send(g_setup.rawClient, kRequest, std::strlen(kRequest) + 1, MSG_NOSIGNAL) < 0 ||
                ::recv(g_setup.rawClient, reply, sizeof reply, 0) <= 0) {
                state.SkipWithError("the raw round trip failed");
                break;
            }
            benchmark::DoNotOptimize(reply[0]);
        }
    }
}

BENCHMARK(BM_LibraryProgressPolls)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawProgressPolls)->Unit(benchmark::kMillisecond);

// The proxy's reply to one request on a connection of its own.
std::string AskProxy(const std::string& path, const char* request)
{
    int error = 0;
    const int fd = RuxConnectPipe(path, error);
    if (fd < 0)
        return {};
    char reply[kRuxMessageSize] = {};
    std::string text;
    if (RuxSendMessage(fd, request) && ::recv(fd, reply, sizeof reply - 1, 0) > 0)
        text = reply;
    ::close(fd);
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    const QString proxyDir = dir.filePath("proxy");
    const QString pipes = dir.filePath("pipes");
    QDir().mkpath(proxyDir);
    QDir().mkpath(pipes);
    QFile::setPermissions(pipes, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString proxy = proxyDir + "/RuxProxy";
    if (!QFile::copy(QString(quiltest::BinDir()) + "/RuxProxy", proxy)) {
        std::fprintf(stderr, "RuxProxy is not built\n");
        return 2;
    }
    // Its library in ../lib from its folder, as in a build tree or an install.
    QDir().mkpath(dir.filePath("lib"));
    QFile::copy(QString(quiltest::BinDir()) + "/../lib/libfyx_online.so", dir.filePath("lib/libfyx_online.so"));
    QFile settings(proxyDir + "/ruxproxy.ini");
    settings.open(QIODevice::WriteOnly);
    settings.write("[Authentication]\nValue1 = 7\nValue2 = 11\nText = bench\n");
    settings.close();
    settings.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    setenv("RUXPIPE_DIR", pipes.toUtf8().constData(), 1);
    // The proxy connects to the update service when a tool starts it: the service's stand-in.
    const QString files = dir.filePath("files");
    QDir().mkpath(files);
    // Its sessions are granted as the proxy expects; the proxy's own update check at the start
    // finds nothing newer.
    QFile scenario(dir.filePath("scenario.json"));
    scenario.open(QIODevice::WriteOnly);
    scenario.write(R"({"exchange": "ok", "versions": "benchtool 1.0.0",
                      "replies": {"DownloadRequest": {"0": {"returnCode": 7004}}}})");
    scenario.close();
    QProcess service;
    service.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    service.start("python3", {QString(quiltest::SourceDir()) + "/platform/update/kitrenew_peer.py", "--files", files,
                              "--scenario", scenario.fileName(), "--watch-stdin"});
    if (!service.waitForStarted() || !service.waitForReadyRead(30000)) {
        std::fprintf(stderr, "the update-service stand-in did not start\n");
        return 2;
    }
    const QByteArray port = service.readLine().trimmed().mid(5);
    bench::UseLoopbackUpdateService(dir.path(), port);

    void* library =
        dlopen((QString(quiltest::BinDir()) + "/../lib/libRuxProxyConsoleClient.so").toUtf8().constData(), RTLD_NOW);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto init = reinterpret_cast<int (*)(const char*, const char*)>(dlsym(library, "InitRUXClient"));
    g_setup.getDownloadProgress = reinterpret_cast<int (*)(int*, int*)>(dlsym(library, "GetDownloadProgress"));
    if (!init || !g_setup.getDownloadProgress || init("benchtool", proxy.toUtf8().constData()) != 0) {
        std::fprintf(stderr, "the client library did not start its proxy\n");
        return 2;
    }
    const std::string proxyPath = pipes.toStdString() + "/" + RuxPipeName("benchtool", ::getpid());
    g_setup.reply = AskProxy(proxyPath, kRequest);
    const pid_t proxyPid = static_cast<pid_t>(std::atoi(AskProxy(proxyPath, "get_pid").c_str()));
    if (g_setup.reply.empty()) {
        std::fprintf(stderr, "the proxy did not answer \"%s\"\n", kRequest);
        return 2;
    }

    g_setup.rawPath = pipes.toStdString() + "/raw-peer";
    int error = 0;
    const int listener = RuxCreateListener(g_setup.rawPath, error);
    if (listener < 0) {
        std::fprintf(stderr, "the raw peer's socket failed (%d)\n", error);
        return 2;
    }
    std::atomic<bool> stop{false};
    std::thread peer(RawPeer, listener, &stop);
    g_setup.rawClient = RuxConnectPipe(g_setup.rawPath, error);
    if (g_setup.rawClient < 0) {
        std::fprintf(stderr, "the raw connection failed (%d)\n", error);
        return 2;
    }
    std::printf("%d polls of \"%s\" a run, reply \"%s\"\n", kPolls, kRequest, g_setup.reply.c_str());
    std::fflush(stdout);
    const int result = bench::RunPairedFigures(
        argc, argv, {{"time of GetDownloadProgress through RuxProxy over a raw peer's", "BM_LibraryProgressPolls",
                      "BM_RawProgressPolls", kLimit}});
    ::close(g_setup.rawClient);
    stop = true;
    peer.join();
    ::close(listener);
    if (proxyPid > 0) {
        ::kill(proxyPid, SIGTERM);
        ::waitpid(proxyPid, nullptr, 0);
    }
    service.closeWriteChannel();
    service.waitForFinished(10000);
    return result;
}
