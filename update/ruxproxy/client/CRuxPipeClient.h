#pragma once
// The client library's one process-wide object: the connection to its own proxy, the reply
// buffer, the debug flag, and the proxy process it started and restarts when it has ended.
#include "ruxproxy/RuxPipeProtocol.h"

#include <string>
#include <sys/types.h>

class CRuxPipeClient
{
public:
    ~CRuxPipeClient();

    static CRuxPipeClient& Instance();

    void PrintDbgMsg(const char* format, ...) __attribute__((format(printf, 2, 3)));
    // One request and its reply: 0, -1 (no connection, write or read failed) or -3 (the reply is
    // not the expected one). The reply is copied to out, cut to outLength - 1 characters.
    int SendRequest(char* out, int outLength, const char* request, const char* expected, const char* failure);
    int StartProxyAndConnect(const std::string& pipePath, int pid);
    int StartRuxService();
    // Restarts the proxy when it has ended; 0 or the failure.
    int EnsureProxy();

    std::string m_pipeName;
    char m_reply[kRuxMessageSize] = {};
    int m_fd = -1;
    int m_debug = 0;
    std::string m_toolName;
    std::string m_proxyPath;
    pid_t m_proxy = -1;
    bool m_enabled = true;
};
