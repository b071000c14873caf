#include "wlan/apsession/CZvbApSession.h"

#include "wlan/apsession/CZvbDumpLog.h"
#include "wlan/engine/ULMAX.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

std::string ApSessionTrim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

int ApSessionSetting(const char* key, int defaultValue)
{
    return CZvbIniReader::GetFileInt(CZvbPaths::SettingsFile(), "Settings", key, defaultValue);
}

}  // namespace

CZvbApSession::CZvbApSession(ULMAX& engine) : m_engine(engine) {}

CZvbApSession::~CZvbApSession()
{
    StopReceiver();
}

void CZvbApSession::SetHostSettings(const std::string& address, const std::string& user, const std::string& password,
                                    const std::string& daemon, const std::string& kernelLog)
{
    m_hostSettings = true;
    m_hostAddress = address;
    m_hostUser = user;
    m_hostPassword = password;
    m_hostDaemon = daemon;
    m_hostKernelLog = kernelLog;
}

std::string CZvbApSession::KernelLogCommand() const
{
    return m_kernelLog.empty() ? m_engine.IniSettings().dmesg : m_kernelLog;
}

int CZvbApSession::ConnectDevice()
{
    static const char* const kName = "ULMAX::ConnectDevice";
    m_engine.PrintMessage(3, "==> %s  breadinisetting = %d\n", kName, m_engine.breadinisetting);
    if (!m_engine.breadinisetting)
        m_engine.ReadIniSettings();
    const ULMAX::SIniSettings& s = m_engine.IniSettings();
    m_address = s.APIP;
    m_user = s.APUser;
    m_password = s.APPwd;
    m_daemon = s.ated;
    m_kernelLog = s.dmesg;
    if (m_hostSettings) {
        m_address = m_hostAddress;
        m_user = m_hostUser;
        m_password = m_hostPassword;
        m_daemon = m_hostDaemon;
        m_kernelLog = m_hostKernelLog;  // used as given, without "\r\n"
    }
    // The password is never traced.
    m_engine.PrintMessage(3, "==> %s  IP = %s, User = %s, ated = %s, dmesg = %s\n", kName, m_address.c_str(),
                          m_user.c_str(), m_daemon.c_str(), m_kernelLog.c_str());
    m_user = ApSessionTrim(m_user);
    m_processCnt = m_user.empty() ? 3 : 0;
    m_loginDone = m_user.empty();
    m_sudoPending = false;
    m_engine.PrintMessage(3, "==> %s  processCnt = %d\n", kName, m_processCnt.load());
    m_port = ApSessionSetting("APPort", 23);
    if (m_haveSocketObject) {
        m_engine.PrintMessage(3, "==> %s  delete cSock\n", kName);
        StopReceiver();
    }
    {
        std::lock_guard<std::recursive_mutex> lock(m_processMutex);
        m_stream.Reset();
    }
    m_haveSocketObject = true;
    m_socketReady = 1;
    if (!m_connectFromThread)
        return ConectSuccess();
    return 1;
}

int CZvbApSession::ConectSuccess()
{
    static const char* const kName = "ULMAX::ConectSuccess";
    // The socket object comes from the connect thread; at most 21 pauses of a second.
    for (int pauses = 0; m_socketReady <= 0; ++pauses) {
        if (pauses == 21)
            return 0;
        std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    }
    if (!m_haveSocketObject) {
        m_engine.PrintMessage(3, "%s-->Could not create new socket return fail \n", kName);
        return 0;
    }
    StopReceiver();
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0 || ::pipe2(m_wakePipe, O_CLOEXEC) != 0) {
        if (fd >= 0)
            ::close(fd);
        m_haveSocketObject = false;
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(m_socketMutex);
        m_fd = fd;
    }
    m_receiver = std::thread([this, fd] { ReceiveLoop(fd); });
    m_engine.PrintMessage(3, "%s-->cSock->Connect \n", kName);
    return 1;
}

void CZvbApSession::ReceiveLoop(int fd)
{
    sockaddr_in to {};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<std::uint16_t>(m_port));
    // A refused, unreachable or lost connection is not reported: the session receives no text.
    if (::inet_pton(AF_INET, m_address.c_str(), &to.sin_addr) != 1)
        return;
    const int flags = ::fcntl(fd, F_GETFL);
    ::fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    if (::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0 && errno != EINPROGRESS)
        return;
    pollfd p[2] = {{fd, POLLOUT, 0}, {m_wakePipe[0], POLLIN, 0}};
    if (::poll(p, 2, -1) <= 0 || (p[1].revents & POLLIN))
        return;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0)
        return;
    char buffer[1024];
    for (;;) {
        p[0] = {fd, POLLIN, 0};
        p[1] = {m_wakePipe[0], POLLIN, 0};
        if (::poll(p, 2, -1) < 0 && errno != EINTR)
            return;
        if (p[1].revents & POLLIN)
            return;
        if (!(p[0].revents & (POLLIN | POLLHUP | POLLERR)))
            continue;
        const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
        if (n == 0)
            return;  // the access point closed the connection
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            continue;
        ProcessMessage(buffer, int(n));
        if (n < 0)
            return;
    }
}

void CZvbApSession::StopReceiver()
{
    if (m_wakePipe[1] >= 0) {
        const char stop = 1;
        (void)!::write(m_wakePipe[1], &stop, 1);
    }
    if (m_receiver.joinable())
        m_receiver.join();
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    for (int& end : m_wakePipe) {
        if (end >= 0)
            ::close(end);
        end = -1;
    }
}

int CZvbApSession::DisconnectDevice()
{
    static const char* const kName = "ULMAX::DisconnectDevice";
    m_engine.PrintMessage(3, "%s-->", kName);
    if (m_haveSocketObject)
        m_engine.PrintMessage(3, "%s-->delete cSock\n", kName);
    StopReceiver();
    m_haveSocketObject = false;
    m_engine.Device().bDeviceConnect = 0;
    m_engine.Device().RecalStopFlag = 0;
    m_engine.DumpLog().nDumpStart = 0;
    m_engine.PrintMessage(3, "%s<--", kName);
    return 0;
}

void CZvbApSession::SendSocketText(const std::string& text)
{
    Send(text, false);
}

void CZvbApSession::Send(const std::string& text, bool)
{
    std::lock_guard<std::mutex> lock(m_socketMutex);
    if (m_fd < 0 || text.empty())
        return;
    (void)!::send(m_fd, text.data(), text.size(), MSG_NOSIGNAL);
}

void CZvbApSession::AppendDebugFile(const char* name, const std::string& text)
{
    CZvbOutputFile file;
    if (file.Open(CZvbPaths::Join(CZvbPaths::OutputDir(), name), true))
        file.Write(text + ">g<\r\n");
}

void CZvbApSession::OnOperationNotPermitted()
{
    // Becoming root on the access point is a right of its own: only when the settings allow it.
    if (ApSessionSetting("APAllowSudo", 0) == 0) {
        m_engine.PrintMessage(3, "%s Operation not permitted: sudo not allowed (APAllowSudo)\n",
                              "ULMAX::ProcessDumpLog");
        return;
    }
    SendSocketText("sudo bash\r\n");
    m_processCnt = 2;
    m_loginDone = false;
    m_sudoPending = true;
}

void CZvbApSession::ProcessMessage(const char* bytes, int count)
{
    static const char* const kName = "ULMAX::ProcessMessage";
    std::lock_guard<std::recursive_mutex> lock(m_processMutex);
    m_engine.PrintMessage(3, "%s \n", kName);
    m_engine.PrintMessage(3, "%s-->nBytes : %d\n", kName, count);
    if (count >= 0) {
        const std::size_t n = std::min<std::size_t>(std::size_t(count), 1024);
        if (m_engine.Device().IQRawMode) {
            const std::string text(bytes, ::strnlen(bytes, n));
            m_engine.DumpLog().ProcessDumpLog(text);
        } else {
            m_stream.SplitReceivedText(bytes, n);
            std::vector<std::string> subnegotiations;
            const std::string reply = m_stream.ProcessOptions(&subnegotiations);
            for (const std::string& sub : subnegotiations)
                m_engine.PrintMessage(3, "%s--> %s\n", "ULMAX::ProcessOptions", sub.c_str());
            SendSocketText(reply);
            if (m_engine.IniSettings().DumpDebug >= 1) {
                AppendDebugFile("DumpLog.txt", m_stream.NormalText());
                AppendDebugFile("DriverLog2.txt", m_stream.DumpText());
            }
            m_engine.DumpLog().ProcessDumpLog(m_stream.TakeDumpText());
        }
        m_engine.PrintMessage(3, "%s-->processCnt : %d", kName, m_processCnt.load());
        if (m_processCnt < 12)
            ++m_processCnt;
    }
    m_stream.ClearRawText();
    unsigned char& connected = m_engine.Device().bDeviceConnect;
    m_engine.PrintMessage(3, "%s-->processCnt : %d bDeviceConnect = %d", kName, m_processCnt.load(), connected);
    const std::string& text = m_stream.NormalText();
    bool loginPrompt = false, passwordPrompt = false;
    if (text.find("login:") != std::string::npos) {
        m_engine.PrintMessage(3, "%s-->Found login : %s", kName, text.c_str());
        m_processCnt = 2;
        loginPrompt = true;
    }
    // sudo asks "[sudo] password for <user>:".
    if (text.find("assword:") != std::string::npos ||
        (m_sudoPending && text.find("assword for ") != std::string::npos)) {
        m_engine.PrintMessage(3, "%s-->Found assword : %s", kName, text.c_str());
        m_processCnt = 3;
        passwordPrompt = true;
    }
    if (m_processCnt == 1 && text.empty()) {
        m_engine.PrintMessage(3, "%s-->processCnt : %d m_strNormalText.IsEmpty", kName, m_processCnt.load());
        m_stream.ClearCurrentLine();
    }
    // Each credential goes out only after its own prompt; the daemon command only once the
    // shell answers a finished log-in.
    if (m_processCnt == 2 && loginPrompt) {
        SendSocketText(m_user + "\r\n");
    } else if (m_processCnt == 3 && passwordPrompt) {
        Send(m_password + "\r\n", true);
        m_loginDone = true;
        m_sudoPending = false;
    } else if (m_processCnt == 4 && connected == 0 && m_loginDone && count > 0 && !text.empty()) {
        connected = 1;
        SendSocketText(m_daemon + "\r\n");
    }
    m_engine.PrintMessage(3, "%s-->processCnt : %d bDeviceConnect = %d", kName, m_processCnt.load(), connected);
}
