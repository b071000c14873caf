#include "CPtyPair.h"

#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

CPtyPair::CPtyPair(int comNumber) : m_comNumber(comNumber)
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(m_master);
    ::unlockpt(m_master);
    m_slavePath = ::ptsname(m_master);
    termios tio{};
    ::tcgetattr(m_master, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_master, TCSANOW, &tio);
    ::setenv(("QUIL_COM" + std::to_string(comNumber)).c_str(), m_slavePath.c_str(), 1);
}

CPtyPair::~CPtyPair()
{
    ::unsetenv(("QUIL_COM" + std::to_string(m_comNumber)).c_str());
    if (m_master >= 0)
        ::close(m_master);
}

void CPtyPair::Write(const std::vector<std::uint8_t>& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.data() + done, bytes.size() - done);
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

bool CPtyPair::Contains(const std::vector<std::uint8_t>& haystack, const std::vector<std::uint8_t>& needle)
{
    return std::search(haystack.begin(), haystack.end(), needle.begin(), needle.end()) != haystack.end();
}

std::vector<std::uint8_t> CPtyPair::ReadUntil(const std::vector<std::uint8_t>& sequence, int timeoutMs)
{
    std::vector<std::uint8_t> all;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!Contains(all, sequence)) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
        if (left <= 0)
            break;
        pollfd p{m_master, POLLIN, 0};
        if (::poll(&p, 1, static_cast<int>(left)) <= 0)
            break;
        std::uint8_t buffer[4096];
        const ssize_t n = ::read(m_master, buffer, sizeof buffer);
        if (n <= 0)
            break;
        all.insert(all.end(), buffer, buffer + n);
    }
    return all;
}

std::vector<std::uint8_t> CPtyPair::ReadFor(int ms)
{
    return ReadUntil({0xFF, 0x00, 0xFF, 0x00, 0xFE, 0x01}, ms);
}
