// tremo-relaypeer <port path> <block the module reads> <block the module writes>
// Owns the serial port: what the handset sends goes into the first block, what the module
// writes into the second goes to the handset. Prints "READY" once both blocks are open; ends on
// SIGTERM.
#include "TremoComm/SharedMemoryChannelV1.h"

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<bool> g_stop{false};

void OnTerm(int) { g_stop = true; }

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: tremo-relaypeer <port> <to module> <from module>\n");
        return 2;
    }
    std::signal(SIGTERM, OnTerm);
    std::signal(SIGINT, OnTerm);
    const int fd = ::open(argv[1], O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::perror("tremo-relaypeer");
        return 1;
    }
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    tremo::SharedMemoryChannelV1 toModule;
    tremo::SharedMemoryChannelV1 fromModule;
    if (!toModule.Open(argv[2], 65536) || !fromModule.Open(argv[3], 65536)) {
        std::fprintf(stderr, "tremo-relaypeer: cannot open the blocks\n");
        return 1;
    }
    std::printf("READY\n");
    std::fflush(stdout);
    std::thread commands([&] {
        std::vector<std::uint8_t> buffer(65536);
        while (!g_stop) {
            const int n = fromModule.Receive(buffer.data(), static_cast<int>(buffer.size()));
            if (n > 0 && ::write(fd, buffer.data(), static_cast<std::size_t>(n)) < 0)
                break;
        }
    });
    std::vector<std::uint8_t> buffer(65532);
    while (!g_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0)
            toModule.Send(buffer.data(), static_cast<int>(n));
    }
    fromModule.SetStop();
    toModule.SetStop();
    commands.join();
    ::close(fd);
    return 0;
}
