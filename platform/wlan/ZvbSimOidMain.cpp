// zvb-simoid: the simulated serial WLAN module on a pseudo-terminal. It prints the terminal's
// path (give it to the library as QUIL_COM100), then one journal line per frame it receives or
// answers, until it is interrupted.
#include "CZvbOidModule.h"
#include "CZvbOidPeer.h"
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

volatile std::sig_atomic_t g_simoidStop = 0;

void SimoidOnSignal(int)
{
    g_simoidStop = 1;
}

}  // namespace

int main(int argc, char** argv)
{
    CLI::App app("zvb-simoid");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("zvb-simoid", app, error);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() != 0) {
            // It takes no arguments: anything given is a mistake, and no terminal is served.
            std::fprintf(stderr, "zvb-simoid: %s\n", error.what());
            return 2;
        }
        std::printf("usage: zvb-simoid\n"
                    "Serves a simulated serial WLAN module on a pseudo-terminal and prints its path.\n"
                    "ZVB_SIM_PROFILE  profile file ([Device] chip ID, registers, EEPROM; [OidModule] Answer,\n"
                    "                 RxVectors, ResultLength, MacAddress)\n"
                    "ZVB_SIM_FAULTS   faults: <command ID>|*=ack|nak|silent|noreply|repeat|stale|tiny|long[@k][xn],...\n");
        return 0;
    }
    CZvbSimDevice device;
    CZvbOidModule module(device);
    std::string error;
    if (!module.LoadFromEnvironment(error)) {
        std::fprintf(stderr, "zvb-simoid: %s\n", error.c_str());
        return 1;
    }
    std::mutex outputLock;
    module.OnJournal([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    CZvbOidPeer peer(device, module);
    if (!peer.Start(error)) {
        std::fprintf(stderr, "zvb-simoid: %s\n", error.c_str());
        return 1;
    }
    {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("%s\n", peer.Path().c_str());
        std::fflush(stdout);
    }
    struct sigaction action {};
    action.sa_handler = SimoidOnSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    while (!g_simoidStop)
        ::pause();
    peer.Stop();
    return 0;
}
