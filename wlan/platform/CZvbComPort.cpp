#include "wlan/platform/CZvbComPort.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace {

speed_t ComSpeedOf(int baud)
{
    switch (baud) {
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    case 230400: return B230400;
    case 460800: return B460800;
    case 500000: return B500000;
    case 576000: return B576000;
    case 921600: return B921600;
    case 1000000: return B1000000;
    case 1500000: return B1500000;
    case 2000000: return B2000000;
    case 3000000: return B3000000;
    case 4000000: return B4000000;
    default: return B0;
    }
}

}  // namespace

std::string CZvbComPort::PathOf(int portNumber)
{
    const std::string variable = "QUIL_COM" + std::to_string(portNumber);
    if (const char* path = std::getenv(variable.c_str()); path && *path)
        return path;
    return "/dev/ttyS" + std::to_string(portNumber - 1);
}

bool CZvbComPort::Open(int portNumber)
{
    Close();
    m_fd = ::open(PathOf(portNumber).c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (m_fd < 0) {
        m_lastError = errno;
        return false;
    }
    // Not shared: a second opener is refused.
    ::ioctl(m_fd, TIOCEXCL);
    return true;
}

bool CZvbComPort::Configure(int baudRate, int parity)
{
    termios tio {};
    if (::tcgetattr(m_fd, &tio) != 0) {
        m_lastError = errno;
        return false;
    }
    ::cfmakeraw(&tio);
    const speed_t speed = ComSpeedOf(baudRate);
    if (speed == B0) {
        m_lastError = EINVAL;
        return false;
    }
    ::cfsetispeed(&tio, speed);
    ::cfsetospeed(&tio, speed);
    tio.c_cflag &= ~(CSIZE | PARENB | PARODD | CMSPAR);
    tio.c_cflag |= CS8 | CLOCAL | CREAD;
    tio.c_iflag &= ~INPCK;
    switch (parity) {
    case 0: break;
    case 1: tio.c_cflag |= PARENB | PARODD; break;
    case 2: tio.c_cflag |= PARENB; break;
    case 3: tio.c_cflag |= PARENB | PARODD | CMSPAR; break;
    case 4: tio.c_cflag |= PARENB | CMSPAR; break;
    default:
        m_lastError = EINVAL;
        return false;
    }
    if (parity != 0)
        tio.c_iflag |= INPCK;
    tio.c_cc[VMIN] = 0;
    tio.c_cc[VTIME] = 0;
    if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) {
        m_lastError = errno;
        return false;
    }
    return true;
}

void CZvbComPort::Close()
{
    if (m_fd >= 0) {
        // The terminal may outlive this handle (a device peer keeps it): let the next opener in.
        ::ioctl(m_fd, TIOCNXCL);
        ::close(m_fd);
    }
    m_fd = -1;
}

int CZvbComPort::Transfer(std::uint8_t* data, std::size_t length, int timeoutMs, bool write)
{
    pollfd p {m_fd, short(write ? POLLOUT : POLLIN), 0};
    const int ready = ::poll(&p, 1, timeoutMs);
    if (ready < 0) {
        m_lastError = errno;
        return -1;
    }
    if (ready == 0)
        return 0;
    const ssize_t n = write ? ::write(m_fd, data, length) : ::read(m_fd, data, length);
    if (n < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return 0;
        m_lastError = errno;
        return -1;
    }
    return int(n);
}

int CZvbComPort::WriteSome(const std::uint8_t* data, std::size_t length, int timeoutMs)
{
    return Transfer(const_cast<std::uint8_t*>(data), length, timeoutMs, true);
}

int CZvbComPort::ReadSome(std::uint8_t* data, std::size_t length, int timeoutMs)
{
    return Transfer(data, length, timeoutMs, false);
}

int CZvbComPort::Waiting()
{
    int count = 0;
    if (::ioctl(m_fd, FIONREAD, &count) != 0) {
        m_lastError = errno;
        return -1;
    }
    return count;
}

void CZvbComPort::WaitReadable(int timeoutMs)
{
    pollfd p {m_fd, POLLIN, 0};
    ::poll(&p, 1, timeoutMs);
}
