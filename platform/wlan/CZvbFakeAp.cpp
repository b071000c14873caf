#include "CZvbFakeAp.h"
#include "cli11/OutputFile.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr unsigned char kFakeApIac = 255, kFakeApWill = 251, kFakeApDo = 253, kFakeApSb = 250, kFakeApSe = 240;

void FakeApSend(int fd, const std::string& text)
{
    std::size_t sent = 0;
    while (sent < text.size()) {
        const ssize_t n = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        sent += std::size_t(n);
    }
}

}  // namespace

CZvbFakeAp::CZvbFakeAp(SConfig config) : m_config(std::move(config)) {}

CZvbFakeAp::~CZvbFakeAp()
{
    Stop();
}

bool CZvbFakeAp::Start(std::string* errorText)
{
    auto fail = [&](const char* what) {
        if (errorText)
            *errorText = std::string(what) + ": " + std::strerror(errno);
        if (m_listen >= 0)
            ::close(m_listen);
        m_listen = -1;
        return false;
    };
    m_listen = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_listen < 0)
        return fail("socket");
    const int one = 1;
    ::setsockopt(m_listen, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in at {};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(m_config.port));
    if (::inet_pton(AF_INET, m_config.address.c_str(), &at.sin_addr) != 1) {
        errno = EINVAL;
        return fail("address");
    }
    if (::bind(m_listen, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0)
        return fail("bind");
    if (::listen(m_listen, 4) != 0)
        return fail("listen");
    socklen_t length = sizeof at;
    ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&at), &length);
    m_port = ntohs(at.sin_port);
    if (::pipe2(m_wake, O_CLOEXEC) != 0)
        return fail("pipe");
    m_thread = std::thread([this] { Serve(); });
    return true;
}

void CZvbFakeAp::Stop()
{
    if (m_wake[1] >= 0) {
        const char stop = 1;
        (void)!::write(m_wake[1], &stop, 1);
    }
    if (m_thread.joinable())
        m_thread.join();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_config.transcriptFile.empty())
            WriteTranscript(m_transcriptPending.size());
    }
    for (int* fd : {&m_listen, &m_wake[0], &m_wake[1]}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

std::string CZvbFakeAp::Transcript() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_transcript;
}

std::string CZvbFakeAp::Commands() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_commands;
}

void CZvbFakeAp::Record(const char* bytes, std::size_t count)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_transcript.append(bytes, count);
    if (m_config.transcriptFile.empty())
        return;
    // The file may outlive the run and be read by others: the password's bytes become '*'. Bytes
    // that may be the start of the password wait for the next ones (or the end) to tell.
    m_transcriptPending.append(bytes, count);
    const std::string& password = m_config.password;
    std::size_t keep = 0;
    if (!password.empty()) {
        for (std::size_t at = m_transcriptPending.find(password); at != std::string::npos;
             at = m_transcriptPending.find(password, at + password.size()))
            m_transcriptPending.replace(at, password.size(), password.size(), '*');
        for (std::size_t length = std::min(password.size() - 1, m_transcriptPending.size()); length > 0; --length)
            if (m_transcriptPending.compare(m_transcriptPending.size() - length, length, password, 0, length) == 0) {
                keep = length;
                break;
            }
    }
    WriteTranscript(m_transcriptPending.size() - keep);
}

void CZvbFakeAp::WriteTranscript(std::size_t count)
{
    if (count == 0)
        return;
    // A transcript that stops taking bytes (a full disk) is told once, not left to look whole.
    const std::string why = AppendToOutputFile(m_config.transcriptFile, m_transcriptPending.data(), count);
    m_transcriptPending.erase(0, count);
    if (!why.empty() && !m_isTranscriptFailureTold) {
        std::fprintf(stderr, "zvb-fakeap: cannot write the transcript %s: %s\n", m_config.transcriptFile.c_str(),
                     why.c_str());
        m_isTranscriptFailureTold = true;
    }
}

void CZvbFakeAp::Serve()
{
    for (;;) {
        pollfd p[2] = {{m_listen, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (p[1].revents & POLLIN)
            return;
        if (!(p[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        Session(fd);
        ::close(fd);
    }
}

void CZvbFakeAp::Session(int fd)
{
    enum class EState { User, Password, Shell, SudoPassword };
    // Echo, suppress go-ahead and a question for the terminal type, as telnet servers open.
    FakeApSend(fd, std::string {char(kFakeApIac), char(kFakeApWill), 1, char(kFakeApIac), char(kFakeApWill), 3,
                                char(kFakeApIac), char(kFakeApDo), 24});
    EState state = m_config.user.empty() ? EState::Shell : EState::User;
    FakeApSend(fd, state == EState::User ? "fake-ap login: " : "# ");
    bool permitted = !m_config.notPermitted, logSent = false, wrongUser = false;
    std::string line;
    char buffer[512];
    for (;;) {
        pollfd p[2] = {{fd, POLLIN, 0}, {m_wake[0], POLLIN, 0}};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (p[1].revents & POLLIN)
            return;
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        Record(buffer, std::size_t(n));
        for (ssize_t i = 0; i < n; ++i) {
            const auto c = static_cast<unsigned char>(buffer[i]);
            if (c == kFakeApIac) {
                // Skip the command: three bytes for a negotiation, up to IAC SE for a subnegotiation.
                if (i + 1 < n && static_cast<unsigned char>(buffer[i + 1]) == kFakeApSb) {
                    while (i + 1 < n && !(static_cast<unsigned char>(buffer[i]) == kFakeApIac &&
                                          static_cast<unsigned char>(buffer[i + 1]) == kFakeApSe))
                        ++i;
                    ++i;
                } else {
                    i += 2;
                }
                continue;
            }
            if (c == '\n' || c == '\0')
                continue;
            if (c != '\r') {
                line += char(c);
                continue;
            }
            const std::string input = line;
            line.clear();
            switch (state) {
            case EState::User:
                if (input.empty()) {
                    FakeApSend(fd, "\r\nfake-ap login: ");
                } else {
                    FakeApSend(fd, input + "\r\nPassword: ");
                    // A wrong user fails at the password, as log-ins do.
                    wrongUser = input != m_config.user;
                    state = EState::Password;
                }
                break;
            case EState::Password:
                if (input == m_config.password && !wrongUser) {
                    FakeApSend(fd, "\r\n\r\nBusyBox built-in shell\r\n# ");
                    state = EState::Shell;
                } else {
                    FakeApSend(fd, "\r\nLogin incorrect\r\nfake-ap login: ");
                    state = EState::User;
                }
                break;
            case EState::SudoPassword:
                FakeApSend(fd, "\r\n");
                if (input == m_config.password)
                    permitted = true;
                else
                    FakeApSend(fd, "Sorry, try again.\r\n");
                FakeApSend(fd, "# ");
                state = EState::Shell;
                break;
            case EState::Shell: {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_commands += input + "\n";
                }
                std::string answer = input + "\r\n";
                if (input == m_config.daemon) {
                    answer += "ated: test daemon started\r\n";
                } else if (input == "sudo bash") {
                    FakeApSend(fd, answer + "[sudo] password for " + m_config.user + ": ");
                    state = EState::SudoPassword;
                    break;
                } else if (input == m_config.kernelLogCommand) {
                    if (!permitted) {
                        answer += "dmesg: read kernel buffer failed: Operation not permitted\r\n";
                    } else if (!logSent) {
                        logSent = true;
                        for (const char k : m_config.kernelLog) {
                            if (k == '\n')
                                answer += "\r\n";
                            else if (k != '\r')
                                answer += k;
                        }
                    }
                } else if (!input.empty()) {
                    answer += "sh: " + input + ": not found\r\n";
                }
                FakeApSend(fd, answer + "# ");
                break;
            }
            }
        }
    }
}
