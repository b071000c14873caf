// tremo-relaypeer <port path> <block the module reads> <block the module writes>
// Owns the serial port: what the handset sends goes into the first block, what the module
// writes into the second goes to the handset. Prints "READY" once both blocks are open; ends on
// SIGTERM (status 0), or when the handset leaves the port (status 1, one line saying so).
//
// A block is "<name>_Map" (a 32-bit little-endian length, then the message) with the
// manual-reset events "<name>_Write" (a message is in the block), "<name>_Read" (the reader took
// it) and "<name>_Ready". One message deep: the writer waits until the reader has taken the
// message, or withdraws it after the send time-out. This end reads and writes the block with
// its own code, never with the module's.
#include "winapi/SharedEvent.h"
#include "winapi/SharedRegion.h"

#include <CLI/CLI.hpp>
#include "cli11/UnknownOption.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <string>
#include <termios.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<bool> g_stop{false};

void OnTerm(int) { g_stop = true; }

constexpr int kBlockSize = 65536;
constexpr int kSendTimeoutMs = 6000;

class CBlock {
public:
    bool Open(const std::string& name)
    {
        return m_map.Open(name + "_Map", kBlockSize, tremo::SharedRegion::Mode::CreateOrOpen) &&
               m_read.Open(name + "_Read", true) && m_write.Open(name + "_Write", true) &&
               m_ready.Open(name + "_Ready", true);
    }

    // Why Open failed: the first object that was refused, with the reason.
    std::string Error() const
    {
        for (const std::string* error : {&m_map.LastError(), &m_read.LastError(), &m_write.LastError(), &m_ready.LastError()})
            if (!error->empty())
                return *error;
        return std::string();
    }

    int Capacity() const { return kBlockSize - 4; }

    // Puts one message of at most Capacity() bytes into the block and waits until the module took it.
    bool Put(const std::uint8_t* data, int length)
    {
        auto* block = static_cast<std::uint8_t*>(m_map.Data());
        const auto n = static_cast<std::uint32_t>(length);
        for (int i = 0; i < 4; ++i)
            block[i] = static_cast<std::uint8_t>(n >> (8 * i));
        std::memcpy(block + 4, data, static_cast<std::size_t>(length));
        m_write.Set();
        if (m_read.Wait(kSendTimeoutMs, &g_stop) == tremo::SharedEvent::kSignalled) {
            m_read.Reset();
            return true;
        }
        m_write.Reset();  // withdrawn
        return false;
    }

    // Waits for a message from the module; its bytes, or none when stopped.
    std::vector<std::uint8_t> Take()
    {
        if (m_write.Wait(-1, &g_stop) != tremo::SharedEvent::kSignalled)
            return {};
        m_write.Reset();
        const auto* block = static_cast<const std::uint8_t*>(m_map.Data());
        std::uint32_t n = 0;
        for (int i = 0; i < 4; ++i)
            n |= std::uint32_t(block[i]) << (8 * i);
        const int count = static_cast<int>(std::min<std::uint32_t>(n, std::uint32_t(Capacity())));
        std::vector<std::uint8_t> message(block + 4, block + 4 + count);
        m_read.Set();
        return message;
    }

    void Wake()
    {
        m_write.Poke();
        m_read.Poke();
    }

private:
    tremo::SharedRegion m_map;
    tremo::SharedEvent m_read;
    tremo::SharedEvent m_write;
    tremo::SharedEvent m_ready;
};

}  // namespace

int main(int argc, char** argv)
{
    const char* const usage = "usage: tremo-relaypeer <port> <to module> <from module>\n";
    CLI::App app("tremo-relaypeer");
    std::string port;
    std::string toName;
    std::string fromName;
    // Counted here rather than required, so an unknown option is told as such.
    app.add_option("port", port);
    app.add_option("to", toName);
    const CLI::Option* fromOption = app.add_option("from", fromName);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::fputs(usage, stdout);
        return 0;
    } catch (const CLI::ExtrasError& error) {
        return TellUnknownOption("tremo-relaypeer", app, error);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "tremo-relaypeer: %s\n", error.what());
        return 2;
    }
    if (fromOption->count() == 0) {
        std::fputs(usage, stderr);
        return 2;
    }
    std::signal(SIGTERM, OnTerm);
    std::signal(SIGINT, OnTerm);
    const int fd = ::open(port.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        std::fprintf(stderr, "tremo-relaypeer: cannot open the port %s: %s\n", port.c_str(), std::strerror(errno));
        return 1;
    }
    termios tio{};
    ::tcgetattr(fd, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(fd, TCSANOW, &tio);
    CBlock toModule;
    CBlock fromModule;
    if (!toModule.Open(toName) || !fromModule.Open(fromName)) {
        const std::string why = toModule.Error().empty() ? fromModule.Error() : toModule.Error();
        std::fprintf(stderr, "tremo-relaypeer: cannot open the blocks%s%s\n", why.empty() ? "" : ": ", why.c_str());
        return 1;
    }
    std::printf("READY\n");
    std::fflush(stdout);
    // Why the relay ended before it was asked to, told once by whichever side saw it first.
    std::atomic<bool> ended{false};
    const auto endFor = [&](const std::string& why) {
        if (!ended.exchange(true))
            std::fprintf(stderr, "tremo-relaypeer: %s; ending\n", why.c_str());
        g_stop = true;
    };
    std::thread commands([&] {
        while (!g_stop) {
            const std::vector<std::uint8_t> message = fromModule.Take();
            if (!message.empty() && ::write(fd, message.data(), message.size()) < 0) {
                endFor("the port " + port + " takes no more: " + std::strerror(errno));
                break;
            }
        }
    });
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(toModule.Capacity()));
    while (!g_stop) {
        pollfd p{fd, POLLIN, 0};
        if (::poll(&p, 1, 100) <= 0)
            continue;
        const ssize_t n = ::read(fd, buffer.data(), buffer.size());
        if (n > 0) {
            toModule.Put(buffer.data(), static_cast<int>(n));
            continue;
        }
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        // A port whose other side is gone (the handset ended) stays readable for good, each read
        // coming back at once with nothing: there is nothing left to relay.
        endFor("the handset on " + port + " is gone (" +
               (n == 0 ? std::string("the port hung up") : std::string(std::strerror(errno))) + ")");
    }
    fromModule.Wake();
    toModule.Wake();
    commands.join();
    ::close(fd);
    return ended ? 1 : 0;
}
