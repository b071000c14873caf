// zvb-fakeap: a fake access point for the WLAN library's telnet session (CZvbFakeAp).
#include "CZvbFakeAp.h"
#include "ZvbFileText.h"
#include "QuilOwnFile.h"

#include <CLI/CLI.hpp>
#include "cli11/OutputFile.h"
#include "cli11/UnknownOption.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

const char* const kFakeApUsage =
    "usage: zvb-fakeap [--address A] [--port P] [--user U] [--password-file FILE] [--daemon CMD]\n"
    "                  [--dmesg CMD] [--log FILE] [--transcript FILE] [--not-permitted]\n"
    "the password: the first line of --password-file FILE, else --password P (on a command line,\n"
    "which every user of the machine can read), else the environment's ZVB_AP_PASSWORD\n";

// The password of the first line of path; false with the reason. Only a regular file of the
// user's own that nobody else may write, never through a link (root's run would take the first
// line of whatever file it leads to) and never a pipe that would hold the start.
bool ReadPasswordFile(const std::string& path, std::string& password, std::string& reason)
{
    std::string text;
    if (!quilfiles::ReadOwnFile(path, &text, &reason))
        return false;
    password = text.substr(0, text.find_first_of("\r\n"));
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    CZvbFakeAp::SConfig config;
    CLI::App app("zvb-fakeap");
    std::string kernelLogFile, passwordFile;
    app.add_option("--address", config.address);
    app.add_option("--port", config.port);
    app.add_option("--user", config.user);
    app.add_option("--password", config.password);
    app.add_option("--password-file", passwordFile);
    app.add_option("--daemon", config.daemon);
    app.add_option("--dmesg", config.kernelLogCommand);
    app.add_option("--transcript", config.transcriptFile);
    app.add_option("--log", kernelLogFile);
    app.add_flag("--not-permitted", config.notPermitted);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(kFakeApUsage, stdout);
        return 0;
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("zvb-fakeap", app, error);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "zvb-fakeap: %s\n", error.what());
        return 2;
    }
    if (!passwordFile.empty()) {
        std::string reason;
        if (!ReadPasswordFile(passwordFile, config.password, reason)) {
            std::fprintf(stderr, "zvb-fakeap: cannot read the password file %s: %s\n", passwordFile.c_str(), reason.c_str());
            return 2;
        }
    } else if (const char* password = std::getenv("ZVB_AP_PASSWORD"); password && app.count("--password") == 0) {
        config.password = password;
    }
    if (!kernelLogFile.empty()) {
        std::vector<std::uint8_t> bytes;
        std::string reason;
        if (!ZvbReadWholeFile(kernelLogFile, bytes, reason)) {
            std::fprintf(stderr, "zvb-fakeap: cannot read %s: %s\n", kernelLogFile.c_str(), reason.c_str());
            return 2;
        }
        config.kernelLog.assign(bytes.begin(), bytes.end());
    }
    // The transcript is appended to as the peers talk: one that cannot be would be lost unsaid.
    if (const std::string why = config.transcriptFile.empty() ? std::string() : PrepareOutputFile(config.transcriptFile);
        !why.empty()) {
        std::fprintf(stderr, "zvb-fakeap: cannot write the transcript %s: %s\n", config.transcriptFile.c_str(),
                     why.c_str());
        return 2;
    }
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, SIGTERM);
    sigaddset(&stop, SIGINT);
    pthread_sigmask(SIG_BLOCK, &stop, nullptr);
    CZvbFakeAp ap(config);
    std::string error;
    if (!ap.Start(&error)) {
        std::fprintf(stderr, "zvb-fakeap: %s\n", error.c_str());
        return 1;
    }
    std::printf("listening %s:%d\n", config.address.c_str(), ap.Port());
    std::fflush(stdout);
    int signal = 0;
    sigwait(&stop, &signal);
    ap.Stop();
    return 0;
}
