// zvb-simdriver: the simulated WLAN test driver. It serves the driver's device interfaces under
// a folder (give it to the library as ZVB_DRIVER_DIR), prints each socket's path, then one
// journal line per I/O control, until it is interrupted.
#include "CZvbSimDevice.h"
#include "CZvbSimDriver.h"

#include <CLI/CLI.hpp>
#include "cli11/OutputFile.h"
#include "cli11/UnknownOption.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <tuple>
#include <vector>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t g_simdriverStop = 0;

void SimdriverOnSignal(int)
{
    g_simdriverStop = 1;
}

}  // namespace

int main(int argc, char** argv)
{
    const char* const usage =
        "usage: zvb-simdriver FOLDER [CLASS[:INDEX]]...\n"
        "Serves the simulated WLAN test driver's device interfaces FOLDER/<class>/<index>.sock\n"
        "(class usb, pcie, sdio or ndis; default usb:0) and prints their paths.\n"
        "ZVB_SIM_PROFILE  profile file (chip ID, versions, registers, EEPROM and eFuse images)\n"
        "ZVB_SIM_FAULTS   faults: <ioctl code>=fail[@k] and the device's <cmd>=...,...\n"
        "ZVB_SIM_STATE    folder where the EEPROM and eFuse images persist from one run to the next\n"
        "ZVB_SIM_JOURNAL  file that receives the journal lines too\n"
        "ZVB_SIM_DUMP_DIR folder of the driver's dump files (RDD pulses, calibration registers)\n";
    if (argc < 2) {
        std::printf("%s", usage);
        return 1;
    }
    // An option is never a folder: "--version" is refused, not served in as ./--version/.
    CLI::App app("zvb-simdriver");
    std::string folder;
    std::vector<std::string> memberArgs;
    // Counted here rather than required, so an unknown option is told as such.
    const CLI::Option* folderOption = app.add_option("FOLDER", folder);
    app.add_option("MEMBERS", memberArgs);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::printf("%s", usage);
        return 0;
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("zvb-simdriver", app, error);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "zvb-simdriver: %s\n", error.what());
        return 2;
    }
    if (folderOption->count() == 0 || folder.empty()) {
        std::fprintf(stderr, "zvb-simdriver: FOLDER is required\n");
        return 2;
    }
    std::vector<CZvbSimDriver::SMember> members;
    for (const std::string& arg : memberArgs) {
        CZvbSimDriver::SMember member;
        const std::size_t colon = arg.find(':');
        member.interfaceClass = arg.substr(0, colon);
        if (colon != std::string::npos) {
            char* end = nullptr;
            member.index = int(std::strtol(arg.c_str() + colon + 1, &end, 10));
            if (*end || member.index < 0 || member.index > 999) {
                std::fprintf(stderr, "zvb-simdriver: bad member %s\n", arg.c_str());
                return 1;
            }
        }
        members.push_back(member);
    }
    if (members.empty())
        members.push_back({"usb", 0});
    CZvbSimDevice& device = CZvbSimDevice::Shared();
    CZvbSimDriver driver(device);
    std::string error;
    const char* profile = std::getenv("ZVB_SIM_PROFILE");
    const char* faults = std::getenv("ZVB_SIM_FAULTS");
    const char* state = std::getenv("ZVB_SIM_STATE");
    if ((profile && *profile && !device.LoadProfile(profile, error)) ||
        (state && *state && !device.SetStateFolder(state, error)) || !driver.SetFaults(faults ? faults : "", error)) {
        std::fprintf(stderr, "zvb-simdriver: %s\n", error.c_str());
        return 1;
    }
    // Outputs the environment names are refused before anything is served, as an option's are:
    // a run whose journal or dumps go nowhere would pass for the one asked for.
    const char* journal = std::getenv("ZVB_SIM_JOURNAL");
    const char* dumps = std::getenv("ZVB_SIM_DUMP_DIR");
    for (const auto& [name, path, folder] : {std::make_tuple("ZVB_SIM_JOURNAL", journal, false),
                                             std::make_tuple("ZVB_SIM_DUMP_DIR", dumps, true)}) {
        if (path == nullptr || *path == '\0')
            continue;
        if (const std::string refusal = OutputRefusal(name, path, folder); !refusal.empty()) {
            std::fprintf(stderr, "zvb-simdriver: %s\n", refusal.c_str());
            return 1;
        }
    }
    if (journal && *journal)
        driver.SetJournalFile(journal);
    if (dumps && *dumps)
        driver.SetDumpFolder(dumps);
    std::mutex outputLock;
    driver.OnRequest([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    });
    // What the driver did beside answering (frames sent, fuses burnt, calibration items run).
    device.OnNote([&](const std::string& line) {
        std::lock_guard<std::mutex> lock(outputLock);
        std::printf("  %s\n", line.c_str());
        std::fflush(stdout);
    });
    struct sigaction action {};
    action.sa_handler = SimdriverOnSignal;
    ::sigaction(SIGINT, &action, nullptr);
    ::sigaction(SIGTERM, &action, nullptr);
    {
        std::lock_guard<std::mutex> lock(outputLock);
        if (!driver.Start(folder, members, error)) {
            std::fprintf(stderr, "zvb-simdriver: %s\n", error.c_str());
            return 1;
        }
        for (const auto& m : members)
            std::printf("%s/%s/%d.sock\n", folder.c_str(), m.interfaceClass.c_str(), m.index);
        std::fflush(stdout);
    }
    while (!g_simdriverStop)
        ::pause();
    driver.Stop();
    return 0;
}
