#include "CZvbPtyPeer.h"

#include "zvbdevice/ZvbWire.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

CZvbPtyPeer::CZvbPtyPeer(CZvbSimDevice& device) : m_device(device) {}

CZvbPtyPeer::~CZvbPtyPeer()
{
    Stop();
}

bool CZvbPtyPeer::Start(std::string& error)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_master < 0 || ::grantpt(m_master) != 0 || ::unlockpt(m_master) != 0) {
        error = std::string("cannot open a pseudo-terminal: ") + std::strerror(errno);
        return false;
    }
    char name[128];
    if (::ptsname_r(m_master, name, sizeof name) != 0) {
        error = "cannot name the pseudo-terminal";
        return false;
    }
    m_path = name;
    m_slaveKeep = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (m_slaveKeep < 0) {
        error = std::string("cannot open ") + name + ": " + std::strerror(errno);
        return false;
    }
    termios tio {};
    ::tcgetattr(m_slaveKeep, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_slaveKeep, TCSANOW, &tio);
    if (::pipe2(m_stopPipe, O_CLOEXEC) != 0) {
        error = "cannot make the stop pipe";
        return false;
    }
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void CZvbPtyPeer::Stop()
{
    if (m_thread.joinable()) {
        const char stop = 'x';
        [[maybe_unused]] ssize_t w = ::write(m_stopPipe[1], &stop, 1);
        m_thread.join();
    }
    for (int* fd : {&m_master, &m_slaveKeep, &m_stopPipe[0], &m_stopPipe[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool CZvbPtyPeer::ReadExact(std::uint8_t* data, std::size_t length)
{
    std::size_t done = 0;
    while (done < length) {
        pollfd fds[2] = {{m_master, POLLIN, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (fds[1].revents)
            return false;
        const ssize_t n = ::read(m_master, data + done, length - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        done += std::size_t(n);
    }
    return true;
}

bool CZvbPtyPeer::WriteAll(const std::uint8_t* data, std::size_t length)
{
    // A module sends an event as one unbroken run of bytes, and the library ends a read 10 ms
    // after the last byte: the whole answer goes to the terminal in one write when it has room
    // (written in pieces, a busy machine can stall this thread between them and cut the event).
    // Only what the terminal takes at once is written, so a stop is still seen while the library
    // does not read.
    const int flags = ::fcntl(m_master, F_GETFL);
    if (flags < 0 || ::fcntl(m_master, F_SETFL, flags | O_NONBLOCK) != 0)
        return false;
    bool ok = true;
    std::size_t done = 0;
    while (ok && done < length) {
        pollfd fds[2] = {{m_master, POLLOUT, 0}, {m_stopPipe[0], POLLIN, 0}};
        if (::poll(fds, 2, -1) < 0) {
            if (errno == EINTR)
                continue;
            ok = false;
            break;
        }
        if (fds[1].revents) {
            ok = false;
            break;
        }
        const ssize_t n = WriteToTerminal(m_master, data + done, length - done);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0) {
            ok = false;
            break;
        }
        done += std::size_t(n);
    }
    ::fcntl(m_master, F_SETFL, flags);
    return ok;
}

ssize_t CZvbPtyPeer::WriteToTerminal(int fd, const std::uint8_t* data, std::size_t length)
{
    return ::write(fd, data, length);
}

void CZvbPtyPeer::Serve()
{
    std::uint8_t header[zvbwire::kRequestHeaderSize];
    std::vector<std::uint8_t> payload;
    for (;;) {
        // Find the Magic byte by byte, so a stray byte costs one request at most.
        if (!ReadExact(header, 4))
            return;
        while (zvbwire::LoadBe32(header) != zvbwire::kMagic) {
            std::memmove(header, header + 1, 3);
            if (!ReadExact(header + 3, 1))
                return;
        }
        if (!ReadExact(header + 4, zvbwire::kRequestHeaderSize - 4))
            return;
        const std::uint16_t length = zvbwire::LoadBe16(header + zvbwire::kReqLength);
        payload.resize(length);
        if (length && !ReadExact(payload.data(), length))
            return;
        const std::vector<std::uint8_t> reply =
            m_device.Handle(zvbwire::LoadBe16(header + zvbwire::kReqCmdType), zvbwire::LoadBe16(header + zvbwire::kReqCmdId),
                            header + zvbwire::kReqSeq, payload.data(), payload.size(), true);
        if (m_onRequest) {
            const auto journal = m_device.Journal();
            if (!journal.empty())
                m_onRequest(CZvbSimDevice::JournalLine(journal.back()));
        }
        std::size_t done = 0;
        while (done < reply.size()) {
            const ssize_t n = ::write(m_master, reply.data() + done, reply.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return;
            done += std::size_t(n);
        }
    }
}
