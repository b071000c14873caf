/*
 * Launches the proxy process, connects to its socket and trades one request for one reply at a
 * time over that connection. StartRuxService works out the socket path, has StartProxyAndConnect
 * launch and connect, and then sends the first request through SendRequest. EnsureProxy runs that
 * whole path again once the process has ended, so callers go through it before SendRequest, which
 * needs an open m_fd. m_toolName and m_proxyPath must be filled in before the first start.
 */
#include "ruxproxy/client/CRuxPipeClient.h"

#include "ruxproxy/RuxLocalPipe.h"
#include "ruxproxy/RuxProcess.h"
#include "ruxproxy/client/RuxReplyParsing.h"

#include <cerrno>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {
// Four tries of 1000 / 10 = 100 connects come to 400 attempts, about four seconds of waiting
// before giving up.
constexpr int kConnectTries = 4;
// Each try waits up to a second for the proxy's socket to take the connection.
constexpr int kTryMilliseconds = 1000;
constexpr int kRetryMilliseconds = 10;
}

CRuxPipeClient::~CRuxPipeClient()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

CRuxPipeClient& CRuxPipeClient::Instance()
{
    static CRuxPipeClient client;
    return client;
}

void CRuxPipeClient::PrintDbgMsg(const char* format, ...)
{
    if (!m_debug)
        return;
    va_list arguments;
    va_start(arguments, format);
    std::vprintf(format, arguments);
    va_end(arguments);
    std::fflush(stdout);
}

int CRuxPipeClient::SendRequest(char* out, int outLength, const char* request, const char* expected,
                                const char* failure)
{
    if (m_fd < 0) {
        PrintDbgMsg("Please connect to pipe first before giving request.\n");
        return -1;
    }
    PrintDbgMsg("Sending %d byte message: \"%s\"\n", static_cast<int>(std::strlen(request) + 1), request);
    if (!RuxSendMessage(m_fd, request)) {
        PrintDbgMsg("WriteFile to pipe failed. GLE=%d\n", errno);
        return -1;
    }
    PrintDbgMsg("receiving reply as follows:\n");
    ssize_t length;
    // MSG_TRUNC can report a message's full length even when it exceeds m_reply, hence the clamp
    // below; a signal during the wait just repeats the read.
    do {
        length = ::recv(m_fd, m_reply, sizeof m_reply, MSG_TRUNC);
    } while (length < 0 && errno == EINTR);
    if (length <= 0) {
        PrintDbgMsg("ReadFile from pipe failed. GLE=%d\n", length == 0 ? EPIPE : errno);
        return -1;
    }
    // A reply without its NUL, or longer than the buffer, is cut at the buffer's end.
    const std::size_t end = static_cast<std::size_t>(length) < sizeof m_reply ? static_cast<std::size_t>(length)
                                                                              : sizeof m_reply - 1;
    if (!std::memchr(m_reply, '\0', end))
        m_reply[end] = '\0';
    PrintDbgMsg("\"%s\"\n", m_reply);
    if (out && outLength > 0)
        CopyReplyOut(m_reply, out, outLength);
    // Without an expected text any reply is a success, and the caller judges the copy in out.
    if (!expected)
        return 0;
    if (std::strcmp(m_reply, expected) != 0 && failure) {
        PrintDbgMsg("%s\n", failure);
        return -3;
    }
    return 0;
}

int CRuxPipeClient::StartProxyAndConnect(const std::string& pipePath, int pid)
{
    const pid_t proxy = RuxStartProgram({m_proxyPath, m_toolName, std::to_string(pid)}, true);
    if (proxy < 0) {
        std::printf("Failed to create RuxProxyConsole process, GLE=%d\n", errno);
        std::fflush(stdout);
        m_proxy = -1;
        return -3;
    }
    m_proxy = proxy;
    for (int attempt = 0; attempt < kConnectTries; ++attempt) {
        int error = 0;
        for (int waited = 0; waited < kTryMilliseconds; waited += kRetryMilliseconds) {
            const int fd = RuxConnectPipe(pipePath, error);
            if (fd >= 0) {
                // After a restart m_fd still holds the ended proxy's connection, which is closed
                // here before it is replaced.
                if (m_fd >= 0)
                    ::close(m_fd);
                m_fd = fd;
                return 0;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(kRetryMilliseconds));
        }
        PrintDbgMsg("Could not open pipe. GLE=%d\n", error);
    }
    return -1;
}

int CRuxPipeClient::StartRuxService()
{
    std::string problem;
    const std::string folder = RuxPipeFolder(problem);
    if (folder.empty()) {
        PrintDbgMsg("%s\n", problem.c_str());
        PrintDbgMsg("Failed to connect to RUX Proxy Console\n");
        return -1;
    }
    const int pid = static_cast<int>(::getpid());
    // The proxy builds the same path from the tool name and pid on its command line, so both sides
    // must derive it alike.
    m_pipeName = folder + "/" + RuxPipeName(m_toolName, pid);
    const int started = StartProxyAndConnect(m_pipeName, pid);
    if (started != 0) {
        PrintDbgMsg("Failed to connect to RUX Proxy Console\n");
        return started;
    }
    char request[260];
    std::snprintf(request, sizeof request, "start_service %d", pid);
    const int result = SendRequest(nullptr, 0, request, "done", "Failed to start RUX service!");
    // Only an unexpected reply disables the library; a broken connection returns -1 and leaves
    // m_enabled set, so a later call may start the proxy again.
    if (result != -3)
        return result;
    m_enabled = false;
    std::snprintf(request, sizeof request, "close_server %d", pid);
    SendRequest(nullptr, 0, request, "done", "Failed to close RUX server!");
    return -3;
}

int CRuxPipeClient::EnsureProxy()
{
    if (m_proxy > 0) {
        int status = 0;
        // With WNOHANG, 0 means the child still runs. Otherwise it has just been reaped or cannot
        // be waited for, and a new one is started.
        if (::waitpid(m_proxy, &status, WNOHANG) == 0)
            return 0;
        m_proxy = -1;
    }
    return StartRuxService();
}
