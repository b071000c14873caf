// zvb-simdev: the simulated WLAN device on a pseudo-terminal. It prints the terminal's path
// (give it to the library as QUIL_COM<n>), then one journal line per request, until it is
// interrupted.
#include "CZvbPtyPeer.h"
#include "CZvbSimDevice.h"

#include <CLI/CLI.hpp>
#include "cli11/UnknownOption.h"

#include <string>
#include <vector>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_simdevStop = 0;

void SimdevOnSignal(int)
{
    g_simdevStop = 1;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app("zvb-simdev");
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("usage: zvb-simdev\n"
                    "Serves the simulated WLAN device on a pseudo-terminal and prints its path.\n"
                    "ZVB_SIM_PROFILE  profile file (chip ID, versions, registers, EEPROM and eFuse images)\n"
                    "ZVB_SIM_FAULTS   faults: <cmd>=status:<n>|badmagic|badlength|short|noreply[@k],...\n"
                    "ZVB_SIM_STATE    folder where the EEPROM and eFuse images persist from one run to the next\n");
        return 0;
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("zvb-simdev", app, error);
    } catch (const CLI::ParseError& error) {
        // It takes no arguments: anything given is a mistake, and no terminal is served.
        std::fprintf(stderr, "zvb-simdev: %s\n", error.what());
        return 2;
    }
    CZvbSimDevice& device = CZvbSimDevice::Shared();
    std::string error;
    if (!device.LoadFromEnvironment(error)) {
        std::fprintf(stderr, "zvb-simdev: %s\n", error.c_str());
        return 1;
    }
    CZvbPtyPeer peer(device);
    std::mutex outputLock;
    peer.OnRequest([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    if (!peer.Start(error)) {
        std::fprintf(stderr, "zvb-simdev: %s\n", error.c_str());
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("%s\n", peer.Path().c_str());
        std::fflush(stdout);
    }
    struct sigaction action {};
    action.sa_handler = SimdevOnSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    while (!g_simdevStop)
        ::pause();
    peer.Stop();
    return 0;
}
