// The UART reply stream as the WLAN library reads it: the input is what the device sends back
// on the COM port (a pseudo-terminal here) for one command. Short time-outs keep a broken reply
// from waiting long.
#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbWire.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <termios.h>
#include <unistd.h>

namespace {

struct SFuzzUart
{
    int master = -1;
    int slave = -1;
    ULMAX* engine = nullptr;
};

void FuzzDrain(int fd)
{
    std::uint8_t sink[4096];
    while (::read(fd, sink, sizeof sink) > 0) {
    }
}

SFuzzUart& FuzzUart()
{
    static SFuzzUart uart = [] {
        SFuzzUart u;
        // Removed when the program ends (a plain array outlives every exit handler).
        static char folder[] = "/tmp/zvb-fuzz-uart-XXXXXX";
        const std::string dir = ::mkdtemp(folder) ? folder : "/tmp";
        if (dir != "/tmp")
            std::atexit([] {
                std::error_code ec;
                std::filesystem::remove_all(folder, ec);
            });
        const std::string ini = dir + "/ZVBDLL.ini";
        if (FILE* f = std::fopen(ini.c_str(), "w")) {
            std::fputs("[Settings_UART]\nWaitReadCommTimeout=1\nWaitReadCommTimeoutCount=2\n"
                       "ReadCommTimeout=1\nReadCommTimeoutCount=1\nWriteCommTimeout=200\n", f);
            std::fclose(f);
        }
        ::setenv("ZVBDLL_INI", ini.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", dir.c_str(), 1);
        u.master = ::posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        ::grantpt(u.master);
        ::unlockpt(u.master);
        char name[128] = {};
        ::ptsname_r(u.master, name, sizeof name);
        u.slave = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
        termios tio {};
        ::tcgetattr(u.slave, &tio);
        ::cfmakeraw(&tio);
        ::tcsetattr(u.slave, TCSANOW, &tio);
        ::setenv("QUIL_COM1", name, 1);
        u.engine = new ULMAX();
        u.engine->PLOX_SetDeviceType(7);
        // The open is answered before it is asked.
        std::uint8_t ok[14] = {};
        zvbwire::StoreBe32(ok, zvbwire::kMagic);
        zvbwire::StoreBe16(ok + 8, 2);
        [[maybe_unused]] ssize_t w = ::write(u.master, ok, sizeof ok);
        u.engine->PLOX_OpenAdapter();
        return u;
    }();
    return uart;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SFuzzUart& uart = FuzzUart();
    ::tcflush(uart.slave, TCIOFLUSH);
    FuzzDrain(uart.master);
    size = std::min<std::size_t>(size, 2048);
    if (size)
        [[maybe_unused]] ssize_t w = ::write(uart.master, data, size);
    std::uint8_t out[1100];
    int capacity = sizeof out;
    const std::uint8_t offset[4] = {0, 0, 0x20, 0x08};
    uart.engine->SendControlCommand(0x1300, offset, 4, out, &capacity);
    return 0;
}
