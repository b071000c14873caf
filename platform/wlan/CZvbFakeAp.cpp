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

constexpr unsigned char kFakeApIac = 255, kFakeApWill = 251, kFakeApWont = 252, kFakeApDo = 253,
                        kFakeApDont = 254, kFakeApSb = 250, kFakeApSe = 240, kFakeApEc = 247, kFakeApEl = 248,
                        kFakeApAyt = 246;
constexpr unsigned char kFakeApOptionEcho = 1, kFakeApOptionSga = 3, kFakeApOptionTtype = 24;
// What CFakeApTelnetReader::Take hands on besides data bytes.
constexpr int kFakeApNothing = -1, kFakeApEraseChar = -2, kFakeApEraseLine = -3;

// Telnet commands taken out of the bytes a client sends, whatever chunks they come in (RFC 854):
// IAC IAC is the data byte 0xFF, IAC and a verb take one option byte, IAC SB runs to IAC SE, any
// other IAC command is one byte. Options are negotiated by RFC 1143's rules, so neither side
// answers a request that asks for the state an option already has and no negotiation loops: the
// fake does echo and suppress go-ahead itself and takes the client's go-ahead suppression and
// terminal type; every other option is refused.
class CFakeApTelnetReader
{
public:
    // The options the fake offers when a session opens (WILL ECHO, WILL SGA, DO TTYPE), now
    // waiting for the client's answer.
    std::string Open()
    {
        m_us[kFakeApOptionEcho] = m_us[kFakeApOptionSga] = EQ::WantYes;
        m_him[kFakeApOptionTtype] = EQ::WantYes;
        return Command(kFakeApWill, kFakeApOptionEcho) + Command(kFakeApWill, kFakeApOptionSga) +
               Command(kFakeApDo, kFakeApOptionTtype);
    }

    // Whether the fake echoes what it is sent: until the client says DONT ECHO (a raw client
    // that answers no option keeps the echo it was offered).
    bool Echoes() const { return m_us[kFakeApOptionEcho] != EQ::No; }

    // The data byte b stands for, kFakeApNothing when it is part of a command, or an erase; the
    // bytes the command asks to be answered with go to reply.
    int Take(unsigned char b, std::string& reply)
    {
        switch (m_state) {
        case EState::Data:
            if (b != kFakeApIac)
                return b;
            m_state = EState::Iac;
            return kFakeApNothing;
        case EState::Iac:
            m_state = EState::Data;
            if (b == kFakeApIac)
                return b;
            if (b == kFakeApWill || b == kFakeApWont || b == kFakeApDo || b == kFakeApDont) {
                m_verb = b;
                m_state = EState::Option;
            } else if (b == kFakeApSb) {
                m_state = EState::Sub;
            } else if (b == kFakeApAyt) {
                reply += "\r\n[Yes]\r\n";
            } else if (b == kFakeApEc) {
                return kFakeApEraseChar;
            } else if (b == kFakeApEl) {
                return kFakeApEraseLine;
            }
            return kFakeApNothing;
        case EState::Option:
            m_state = EState::Data;
            reply += Negotiate(m_verb, b);
            return kFakeApNothing;
        case EState::Sub:
            // Its bytes (an SE among them) are the option's until IAC SE.
            if (b == kFakeApIac)
                m_state = EState::SubIac;
            return kFakeApNothing;
        case EState::SubIac:
            m_state = b == kFakeApSe ? EState::Data : EState::Sub;
            return kFakeApNothing;
        }
        return kFakeApNothing;
    }

private:
    enum class EState { Data, Iac, Option, Sub, SubIac };
    enum class EQ : unsigned char { No, Yes, WantNo, WantYes };

    static std::string Command(unsigned char verb, unsigned char option)
    {
        return std::string {char(kFakeApIac), char(verb), char(option)};
    }

    // RFC 1143: the answer to verb for option (often none), the option's state changed.
    std::string Negotiate(unsigned char verb, unsigned char option)
    {
        const bool hisSide = verb == kFakeApWill || verb == kFakeApWont;
        const bool enable = verb == kFakeApWill || verb == kFakeApDo;
        EQ& state = hisSide ? m_him[option] : m_us[option];
        const bool supported = hisSide ? (option == kFakeApOptionSga || option == kFakeApOptionTtype)
                                       : (option == kFakeApOptionEcho || option == kFakeApOptionSga);
        const unsigned char yes = hisSide ? kFakeApDo : kFakeApWill, no = hisSide ? kFakeApDont : kFakeApWont;
        switch (state) {
        case EQ::No:
            if (!enable)
                return {};
            if (!supported)
                return Command(no, option);
            state = EQ::Yes;
            return Command(yes, option);
        case EQ::Yes:
            if (enable)
                return {};
            state = EQ::No;
            return Command(no, option);
        case EQ::WantNo:
            state = EQ::No;
            return {};
        case EQ::WantYes:
            state = enable ? EQ::Yes : EQ::No;
            return {};
        }
        return {};
    }

    EState m_state = EState::Data;
    unsigned char m_verb = 0;
    EQ m_us[256] = {};
    EQ m_him[256] = {};
};

// Lines out of the data bytes: CR LF, CR NUL, a lone CR and a lone LF each end one (telnet
// clients send the first two, terminals and scripts the others); a NUL elsewhere is nothing.
class CFakeApLineReader
{
public:
    // True when b ended a line, which is then in line (and cleared at the next byte).
    bool Take(unsigned char b, std::string& line)
    {
        if (m_isLineDone) {
            line.clear();
            m_isLineDone = false;
        }
        const bool afterCr = m_isAfterCr;
        m_isAfterCr = false;
        if (afterCr && (b == '\n' || b == '\0'))
            return false;
        if (b == '\r' || b == '\n') {
            m_isAfterCr = b == '\r';
            m_isLineDone = true;
            return true;
        }
        if (b != '\0')
            line += char(b);
        return false;
    }
    // Telnet's erase character and erase line, on the line being typed.
    void EraseChar(std::string& line)
    {
        Continue(line);
        if (!line.empty())
            line.pop_back();
    }
    void EraseLine(std::string& line)
    {
        Continue(line);
        line.clear();
    }

private:
    void Continue(std::string& line)
    {
        if (m_isLineDone) {
            line.clear();
            m_isLineDone = false;
        }
        m_isAfterCr = false;
    }

    bool m_isAfterCr = false;
    bool m_isLineDone = false;
};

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
            break;
        if (p[1].revents & POLLIN)
            break;
        if (!(p[0].revents & POLLIN))
            continue;
        const int fd = ::accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0)
            continue;
        // Each session on its own thread: a client that idles at its log-in or does not read
        // keeps no other from its prompt.
        std::lock_guard<std::mutex> lock(m_sessionsMutex);
        for (auto it = m_sessions.begin(); it != m_sessions.end();) {
            if (*it->second) {
                it->first.join();
                it = m_sessions.erase(it);
            } else {
                ++it;
            }
        }
        auto done = std::make_shared<std::atomic<bool>>(false);
        m_sessions.emplace_back(std::thread([this, fd, done] {
                                    Session(fd);
                                    ::close(fd);
                                    *done = true;
                                }),
                                done);
    }
    std::lock_guard<std::mutex> lock(m_sessionsMutex);
    for (auto& session : m_sessions)
        session.first.join();
    m_sessions.clear();
}

void CZvbFakeAp::Session(int fd)
{
    enum class EState { User, Password, Shell, SudoPassword };
    // Waits for the socket (or the stop) up to the idle time-out; false when the session ends.
    auto wait = [&](short events) {
        pollfd p[2] = {{fd, events, 0}, {m_wake[0], POLLIN, 0}};
        for (;;) {
            const int ready = ::poll(p, 2, m_config.idleTimeoutMs);
            if (ready < 0 && errno == EINTR)
                continue;
            return ready > 0 && !(p[1].revents & POLLIN) && (p[0].revents & (events | POLLHUP | POLLERR));
        }
    };
    // Bytes as they are; a client that takes none of them within the idle time-out is left. One
    // that has closed its side gets nothing more, but what it sent before is still read.
    bool isPeerGone = false;
    auto sendRaw = [&](const std::string& bytes) {
        std::size_t sent = 0;
        while (sent < bytes.size() && !isPeerGone) {
            const ssize_t n = ::send(fd, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n > 0) {
                sent += std::size_t(n);
            } else if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
                if (!wait(POLLOUT))
                    return false;
            } else {
                isPeerGone = true;
            }
        }
        return true;
    };
    // Text, its data byte 0xFF doubled as telnet carries it.
    auto send = [&](const std::string& text) {
        std::string bytes;
        for (const char c : text) {
            bytes += c;
            if (static_cast<unsigned char>(c) == kFakeApIac)
                bytes += c;
        }
        return sendRaw(bytes);
    };
    // Echo, suppress go-ahead and a question for the terminal type, as telnet servers open.
    CFakeApTelnetReader telnet;
    if (!sendRaw(telnet.Open()))
        return;
    EState state = m_config.user.empty() ? EState::Shell : EState::User;
    if (!send(state == EState::User ? "fake-ap login: " : "# "))
        return;
    bool permitted = !m_config.notPermitted, logSent = false, wrongUser = false;
    CFakeApLineReader lines;
    std::string line;
    char buffer[512];
    for (;;) {
        if (!wait(POLLIN))
            return;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        if (n <= 0)
            return;
        Record(buffer, std::size_t(n));
        for (ssize_t i = 0; i < n; ++i) {
            std::string reply;
            const int c = telnet.Take(static_cast<unsigned char>(buffer[i]), reply);
            if (!reply.empty() && !sendRaw(reply))
                return;
            if (c == kFakeApEraseChar)
                lines.EraseChar(line);
            else if (c == kFakeApEraseLine)
                lines.EraseLine(line);
            if (c < 0 || !lines.Take(static_cast<unsigned char>(c), line))
                continue;
            const std::string input = line;
            // A client that echoes itself (DONT ECHO) gets no echo of its line, nor of its end.
            const std::string lineEnd = telnet.Echoes() ? "\r\n" : "";
            const std::string echo = telnet.Echoes() ? input + lineEnd : "";
            std::string answer;
            switch (state) {
            case EState::User:
                if (input.empty()) {
                    answer = lineEnd + "fake-ap login: ";
                } else {
                    answer = echo + "Password: ";
                    // A wrong user fails at the password, as log-ins do.
                    wrongUser = input != m_config.user;
                    state = EState::Password;
                }
                break;
            case EState::Password:
                if (input == m_config.password && !wrongUser) {
                    answer = lineEnd + "\r\nBusyBox built-in shell\r\n# ";
                    state = EState::Shell;
                } else {
                    answer = lineEnd + "Login incorrect\r\nfake-ap login: ";
                    state = EState::User;
                }
                break;
            case EState::SudoPassword:
                answer = lineEnd;
                if (input == m_config.password)
                    permitted = true;
                else
                    answer += "Sorry, try again.\r\n";
                answer += "# ";
                state = EState::Shell;
                break;
            case EState::Shell: {
                {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_commands += input + "\n";
                }
                answer = echo;
                if (input == m_config.daemon) {
                    answer += "ated: test daemon started\r\n";
                } else if (input == "sudo bash") {
                    answer += "[sudo] password for " + m_config.user + ": ";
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
                answer += "# ";
                break;
            }
            }
            if (!send(answer))
                return;
        }
    }
}
