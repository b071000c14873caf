// RuxProxy [tool [client pid]]: the update proxy one client process starts for itself.
#include "ruxproxy/CRuxPipeServer.h"
#include "ruxproxy/CRuxSettings.h"
#include "ruxproxy/CRuxUpdateOperations.h"
#include "ruxproxy/RuxLocalPipe.h"
#include "ruxproxy/RuxConsole.h"
#include "ruxproxy/RuxProxyVersion.h"

#include <CLI/CLI.hpp>
#include "cli11/UnknownOption.h"
#include "QuilOwnWriter.h"

#include <climits>
#include <vector>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

CRuxPipeServer* g_server = nullptr;

void OnTerminate(int)
{
    if (g_server)
        g_server->Stop();
}

std::string ProgramFolder()
{
    char path[PATH_MAX];
    const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
    if (length <= 0)
        return ".";
    const std::string program(path, static_cast<std::size_t>(length));
    const auto slash = program.rfind('/');
    return slash == std::string::npos ? "." : program.substr(0, slash);
}

int SweepMilliseconds()
{
    if (const char* named = std::getenv("RUXPROXY_SWEEP_MS"); named && *named) {
        const long value = std::strtol(named, nullptr, 10);
        if (value > 0 && value <= INT_MAX)
            return static_cast<int>(value);
    }
    return kRuxSweepMilliseconds;
}

// The console is how the proxy tells what it did: one that did not take it (a full disk, a
// reader gone) ends the run as a failure, said on stderr.
int Finish(int code)
{
    if (const std::string why = quilfiles::StandardOutputFault(); !why.empty()) {
        std::fprintf(stderr, "RuxProxy: the standard output cannot be written: %s\n", why.c_str());
        return 1;
    }
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    // The client starts the proxy as "RuxProxy TOOL PID"; an option is never a tool name, so
    // "--help" is answered and any other option refused before a pipe is served.
    CLI::App app("RuxProxy");
    std::vector<std::string> words;
    app.add_option("tool-and-pid", words)->expected(0, 2);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        RuxPrint("usage: RuxProxy [TOOL [CLIENT_PID]]\n"
                    "Serves the update proxy's pipe for the tool (default %s) and its client process.\n",
                    kRuxDefaultTool);
        return 0;
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("RuxProxy", app, error);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "RuxProxy: %s\n", error.what());
        return 2;
    }
    char version[64];
    std::snprintf(version, sizeof version, "%d.%d.%d.%d", kRuxProxyVersion[0], kRuxProxyVersion[1],
                  kRuxProxyVersion[2], kRuxProxyVersion[3]);
    RuxPrint("version: %s\n\n", version);
    RuxPrint("Connect to web server\n");
    const std::string tool = !words.empty() ? words[0] : kRuxDefaultTool;
    const int pid = words.size() > 1 ? static_cast<int>(std::strtol(words[1].c_str(), nullptr, 10)) : -1;
    if (!IsValidToolName(tool)) {
        RuxPrint("The tool name is not allowed\n");
        RuxPrint("Interrupt %d\n", -2);
        return Finish(0);
    }
    std::string problem;
    const std::string folder = RuxPipeFolder(problem);
    if (folder.empty()) {
        RuxPrint("%s\n", problem.c_str());
        RuxPrint("Interrupt %d\n", -2);
        return Finish(0);
    }
    const std::string name = RuxPipeName(!words.empty() ? tool : std::string(), pid);
    const std::string socketPath = folder + "/" + name;
    RuxPrint("Named pipe server name: %s\n", socketPath.c_str());

    const std::string programFolder = ProgramFolder();
    CRuxSettings settings = CRuxSettings::Load(programFolder);
    if (!settings.m_problem.empty())
        RuxPrint("Settings not used: %s\n", settings.m_problem.c_str());
    CRuxUpdateOperations operations(tool, programFolder, settings);
    CRuxPipeServer server(socketPath, version, operations, SweepMilliseconds());
    g_server = &server;
    struct sigaction action {};
    action.sa_handler = OnTerminate;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // A client that goes away while its reply is written ends only its connection.
    std::signal(SIGPIPE, SIG_IGN);
    const int result = server.RunPipeServer();
    RuxPrint("Interrupt %d\n", result);
    if (server.LeftWorkBehind()) {
        // Stopped while the update service still holds a request or a transfer: the socket is
        // gone, and the program ends now rather than at the service's time-outs.
        const int code = Finish(0);
        std::fflush(nullptr);
        std::_Exit(code);
    }
    g_server = nullptr;
    return Finish(0);
}
