/*
 * Maps COM-style port calls onto a non-blocking Linux tty descriptor, which itself serves as the
 * handle. Open claims the port, puts it in raw mode and gives it zero time-outs in a process-wide
 * table; Close removes that entry. Read and Write copy the time-outs when they start and then
 * alternate between poll and the system call until the buffer is done or time runs out. Line
 * settings are not cached here: SetState and GetState translate to and from the tty's termios each
 * time. Failures are returned as false or -1, with the reason in errno.
 */
#include "winapi/SerialApi.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <map>
#include <mutex>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace tremo {

namespace {

// Time-outs live with the descriptor, as they live with a port handle.
std::mutex g_timeoutLock;
// Keyed by descriptor number, which the kernel reuses after a close, so an entry must not outlive
// its port. Guarded by g_timeoutLock.
std::map<QzvHandle, QzvCommTimeouts> g_timeouts;

// Returns a copy, so the lock is not held while Read or Write waits in poll. A handle without an
// entry gets all zeros.
QzvCommTimeouts TimeoutsOf(QzvHandle handle)
{
    std::lock_guard<std::mutex> guard(g_timeoutLock);
    auto it = g_timeouts.find(handle);
    return it != g_timeouts.end() ? it->second : QzvCommTimeouts{0, 0, 0, 0, 0};
}

struct BaudEntry {
    std::uint32_t rate;
    speed_t speed;
};

// The termios B constants are codes rather than rates, so both directions go through this table. A
// rate must be listed here to be set or reported.
const BaudEntry kBauds[] = {
    {9600, B9600}, {19200, B19200}, {38400, B38400}, {57600, B57600}, {115200, B115200},
    {230400, B230400}, {460800, B460800}, {500000, B500000}, {576000, B576000}, {921600, B921600},
    {1000000, B1000000}, {1152000, B1152000}, {1500000, B1500000}, {2000000, B2000000},
    {2500000, B2500000}, {3000000, B3000000}, {3500000, B3500000}, {4000000, B4000000},
};

bool SpeedOf(std::uint32_t rate, speed_t& speed)
{
    for (const BaudEntry& e : kBauds)
        if (e.rate == rate) {
            speed = e.speed;
            return true;
        }
    errno = EINVAL;
    return false;
}

// Gives 0 for a speed that is not in the table.
std::uint32_t RateOf(speed_t speed)
{
    for (const BaudEntry& e : kBauds)
        if (e.speed == speed)
            return e.rate;
    return 0;
}

// Never negative, because poll takes a negative time as waiting for ever. Fractions are cut off:
// with 0.9 ms left the answer is already 0.
int RemainingMs(std::chrono::steady_clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    return left > 0 ? static_cast<int>(left) : 0;
}

}  // namespace

// The number is not checked here; Open turns away anything below 1 first. COM 3 is looked up as
// QUIL_COM3 and falls back to /dev/ttyS2.
std::string SerialApi::DevicePath(int comNumber)
{
    const std::string variable = "QUIL_COM" + std::to_string(comNumber);
    if (const char* path = std::getenv(variable.c_str()))
        return path;
    return "/dev/ttyS" + std::to_string(comNumber - 1);
}

QzvHandle SerialApi::Open(int comNumber)
{
    if (comNumber <= 0) {
        errno = ENOENT;
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting for a carrier and leaves all later waiting to poll,
    // where the time-outs apply. O_NOCTTY stops the port from becoming the process's controlling
    // terminal.
    const int fd = ::open(DevicePath(comNumber).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return -1;
    // Without sharing: a second opener is refused as the port is busy.
    int error = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0)
        error = EBUSY;
    else if (!::isatty(fd))
        error = ENOTTY;
    if (error != 0) {
        ::close(fd);
        // The reason is kept in a local until here because the close before it may change errno.
        errno = error;
        return -1;
    }
    termios tio{};
    if (::tcgetattr(fd, &tio) == 0) {
        ::cfmakeraw(&tio);
        // CLOCAL ignores the modem control lines, so a device that drives no carrier still works;
        // CREAD enables the receiver.
        tio.c_cflag |= CLOCAL | CREAD;
        ::tcsetattr(fd, TCSANOW, &tio);
    }
    std::lock_guard<std::mutex> guard(g_timeoutLock);
    g_timeouts[fd] = QzvCommTimeouts{0, 0, 0, 0, 0};
    return fd;
}

void SerialApi::Close(QzvHandle& handle)
{
    if (handle >= 0) {
        {
            // The entry goes before the descriptor is closed. In the other order another thread
            // could open a port, get the same number and then lose its fresh entry.
            std::lock_guard<std::mutex> guard(g_timeoutLock);
            g_timeouts.erase(handle);
        }
        ::close(static_cast<int>(handle));
    }
    // Makes a second Close of the same variable do nothing.
    handle = -1;
}

// Returns true on a time-out too, so the caller must compare written with size. On false, written
// still holds the bytes accepted before the error.
bool SerialApi::Write(QzvHandle handle, const void* buffer, std::uint32_t size, std::uint32_t* written)
{
    *written = 0;
    const QzvCommTimeouts timeouts = TimeoutsOf(handle);
    // With a constant of 100, a multiplier of 2 and 50 bytes the limit is 200 ms for the whole
    // call. A limit of 0 means no time-out.
    const auto limit = timeouts.WriteTotalTimeoutConstant + timeouts.WriteTotalTimeoutMultiplier * size;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit);
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    while (*written < size) {
        const ssize_t n = ::write(static_cast<int>(handle), bytes + *written, size - *written);
        if (n > 0) {
            *written += static_cast<std::uint32_t>(n);
            continue;
        }
        if (n < 0 && errno != EAGAIN && errno != EINTR)
            return false;
        const int wait = limit == 0 ? -1 : RemainingMs(deadline);
        if (limit != 0 && wait == 0)
            break;  // time-out: success with fewer bytes written
        pollfd p{static_cast<int>(handle), POLLOUT, 0};
        // An interrupted poll leaves revents at 0, so the loop simply tries the write again.
        if (::poll(&p, 1, wait) < 0 && errno != EINTR)
            return false;
        if (p.revents & (POLLERR | POLLHUP | POLLNVAL)) {
            errno = EIO;
            return false;
        }
    }
    return true;
}

// With all time-outs zero the deadline is already reached, so the call takes what is queued and
// returns. A time-out counts as success with fewer bytes, possibly none.
bool SerialApi::Read(QzvHandle handle, void* buffer, std::uint32_t size, std::uint32_t* read)
{
    *read = 0;
    const QzvCommTimeouts timeouts = TimeoutsOf(handle);
    const int fd = static_cast<int>(handle);
    auto* bytes = static_cast<std::uint8_t*>(buffer);
    const auto deadline = std::chrono::steady_clock::now()
                          + std::chrono::milliseconds(timeouts.ReadTotalTimeoutConstant + timeouts.ReadTotalTimeoutMultiplier * size);
    while (*read < size) {
        // The first byte may take the whole time-out; later ones at most the interval.
        int wait = RemainingMs(deadline);
        // With a total of 500 ms and an interval of 20 ms, the first byte may take 500 ms, and
        // after it a 20 ms gap ends the read. The total still caps each wait.
        if (*read > 0 && timeouts.ReadIntervalTimeout != 0)
            wait = std::min(wait, static_cast<int>(timeouts.ReadIntervalTimeout));
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (ready == 0)
            break;
        // Input is tested before any hang-up flag, so bytes that arrived before the other end left
        // are still delivered.
        if (p.revents & POLLIN) {
            const ssize_t n = ::read(fd, bytes + *read, size - *read);
            if (n > 0) {
                *read += static_cast<std::uint32_t>(n);
                continue;
            }
            if (n < 0 && (errno == EAGAIN || errno == EINTR))
                continue;
            // Ready for input yet zero bytes means end of file, which sets no errno of its own.
            errno = n == 0 ? EIO : errno;
            return false;
        }
        // The other end went away (a pty whose master closed, a USB port unplugged).
        errno = EIO;
        return false;
    }
    return true;
}

bool SerialApi::SetState(QzvHandle handle, const QzvDcb& dcb)
{
    // Starts from the current settings, so bits not handled below keep the values Open gave them.
    termios tio{};
    if (::tcgetattr(static_cast<int>(handle), &tio) != 0)
        return false;
    speed_t speed = 0;
    // An unlisted rate fails here with EINVAL, before anything on the port has changed.
    if (!SpeedOf(dcb.BaudRate, speed))
        return false;
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    tio.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    tio.c_cflag |= dcb.ByteSize == 7 ? CS7 : CS8;
    // Parity 1 is odd, 2 is even and 0 is none.
    if (dcb.Parity != 0)
        tio.c_cflag |= PARENB | (dcb.Parity == 1 ? PARODD : 0);
    if (dcb.StopBits == 2)
        tio.c_cflag |= CSTOPB;
    if (dcb.flags & kDcbOutxCtsFlow)
        tio.c_cflag |= CRTSCTS;
    tio.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    if (dcb.flags & kDcbOutX)
        tio.c_iflag |= IXON;
    if (dcb.flags & kDcbInX)
        tio.c_iflag |= IXOFF;
    tio.c_cc[VSTART] = static_cast<cc_t>(dcb.XonChar);
    tio.c_cc[VSTOP] = static_cast<cc_t>(dcb.XoffChar);
    return ::tcsetattr(static_cast<int>(handle), TCSANOW, &tio) == 0;
}

bool SerialApi::GetState(QzvHandle handle, QzvDcb& dcb)
{
    termios tio{};
    if (::tcgetattr(static_cast<int>(handle), &tio) != 0)
        return false;
    // Cleared first, so fields that termios has no counterpart for read as zero. The binary, DTR
    // and RTS flags are fixed values, not read from the port.
    dcb = QzvDcb{};
    dcb.DCBlength = sizeof(QzvDcb);
    dcb.BaudRate = RateOf(::cfgetospeed(&tio));
    dcb.flags = kDcbBinary | kDcbDtrControlEnable | kDcbRtsControlEnable;
    if (tio.c_iflag & IXON)
        dcb.flags |= kDcbOutX;
    if (tio.c_iflag & IXOFF)
        dcb.flags |= kDcbInX;
    if (tio.c_cflag & CRTSCTS)
        dcb.flags |= kDcbOutxCtsFlow;
    dcb.ByteSize = (tio.c_cflag & CSIZE) == CS7 ? 7 : 8;
    dcb.Parity = (tio.c_cflag & PARENB) ? ((tio.c_cflag & PARODD) ? 1 : 2) : 0;
    dcb.StopBits = (tio.c_cflag & CSTOPB) ? 2 : 0;
    dcb.XonChar = static_cast<char>(tio.c_cc[VSTART]);
    dcb.XoffChar = static_cast<char>(tio.c_cc[VSTOP]);
    return true;
}

bool SerialApi::SetTimeouts(QzvHandle handle, const QzvCommTimeouts& timeouts)
{
    if (handle < 0) {
        errno = EBADF;
        return false;
    }
    // Takes effect with the next Read or Write; one already running keeps the copy it started
    // with.
    std::lock_guard<std::mutex> guard(g_timeoutLock);
    g_timeouts[handle] = timeouts;
    return true;
}

bool SerialApi::GetTimeouts(QzvHandle handle, QzvCommTimeouts& timeouts)
{
    if (handle < 0) {
        errno = EBADF;
        return false;
    }
    timeouts = TimeoutsOf(handle);
    return true;
}

bool SerialApi::Purge(QzvHandle handle, std::uint32_t flags)
{
    // Abort and clear count alike: either one discards the queue of its direction.
    const bool rx = flags & (kPurgeRxAbort | kPurgeRxClear);
    const bool tx = flags & (kPurgeTxAbort | kPurgeTxClear);
    const int queue = rx && tx ? TCIOFLUSH : (rx ? TCIFLUSH : TCOFLUSH);
    return ::tcflush(static_cast<int>(handle), queue) == 0;
}

bool SerialApi::ClearError(QzvHandle handle, std::uint32_t* errors, QzvComStat* status)
{
    if (errors)
        *errors = 0;
    // The input count must succeed, which also proves the handle; a driver without an output count
    // is reported as having 0 bytes waiting. No line errors are collected, so errors is always 0.
    int in = 0, out = 0;
    if (::ioctl(static_cast<int>(handle), TIOCINQ, &in) != 0)
        return false;
    if (::ioctl(static_cast<int>(handle), TIOCOUTQ, &out) != 0)
        out = 0;
    if (status)
        *status = QzvComStat{0, static_cast<std::uint32_t>(in), static_cast<std::uint32_t>(out)};
    return true;
}

bool SerialApi::SetupQueues(QzvHandle handle, std::uint32_t, std::uint32_t)
{
    // The kernel's tty buffers are fixed; a valid port accepts the request.
    return ::fcntl(static_cast<int>(handle), F_GETFD) != -1;
}

// CTS and carrier detect together give 0x10 + 0x80 = 0x90. A port without modem lines succeeds
// with 0, while other failures, such as a closed descriptor, return false.
bool SerialApi::GetModemStatus(QzvHandle handle, std::uint32_t* status)
{
    int bits = 0;
    if (::ioctl(static_cast<int>(handle), TIOCMGET, &bits) != 0) {
        // A pty has no modem lines.
        if (errno != ENOTTY && errno != EINVAL)
            return false;
        bits = 0;
    }
    *status = ((bits & TIOCM_CTS) ? 0x10u : 0u) | ((bits & TIOCM_DSR) ? 0x20u : 0u) | ((bits & TIOCM_RI) ? 0x40u : 0u)
              | ((bits & TIOCM_CD) ? 0x80u : 0u);
    return true;
}

}  // namespace tremo
