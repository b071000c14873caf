// zvb-fakeap: a fake access point for the WLAN library's telnet session (CZvbFakeAp).
#include "CZvbFakeAp.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

namespace {

void FakeApUsage()
{
    std::fprintf(stderr,
                 "usage: zvb-fakeap [--address A] [--port P] [--user U] [--password P] [--daemon CMD]\n"
                 "                  [--dmesg CMD] [--log FILE] [--transcript FILE] [--not-permitted]\n");
}

}  // namespace

int main(int argc, char** argv)
{
    CZvbFakeAp::SConfig config;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        if (option == "--not-permitted") {
            config.notPermitted = true;
            continue;
        }
        if (option == "--help") {
            FakeApUsage();
            return 0;
        }
        if (i + 1 >= argc) {
            FakeApUsage();
            return 2;
        }
        const std::string value = argv[++i];
        if (option == "--address") {
            config.address = value;
        } else if (option == "--port") {
            config.port = std::atoi(value.c_str());
        } else if (option == "--user") {
            config.user = value;
        } else if (option == "--password") {
            config.password = value;
        } else if (option == "--daemon") {
            config.daemon = value;
        } else if (option == "--dmesg") {
            config.kernelLogCommand = value;
        } else if (option == "--transcript") {
            config.transcriptFile = value;
        } else if (option == "--log") {
            std::ifstream file(value, std::ios::binary);
            if (!file) {
                std::fprintf(stderr, "zvb-fakeap: cannot read %s\n", value.c_str());
                return 2;
            }
            config.kernelLog.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
        } else {
            FakeApUsage();
            return 2;
        }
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
