#pragma once

#include "wlan/apsession/CZvbTelnetStream.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class ULMAX;

// The telnet session to the access point under test (device type 2): connects to its port 23,
// logs in, starts the test daemon and hands the text that arrives, in order, to the engine's
// dump parser. A receive thread of its own stands in for the window notifications of the
// original platform, so the host needs no event loop; every chunk goes through
// ProcessMessage, one at a time.
class CZvbApSession
{
public:
    explicit CZvbApSession(ULMAX& engine);
    ~CZvbApSession();
    CZvbApSession(const CZvbApSession&) = delete;
    CZvbApSession& operator=(const CZvbApSession&) = delete;

    // Prepares a new session (settings, login step, a fresh socket object); unless the connect
    // is left to a threaded caller, starts the connection and returns ConectSuccess's result.
    int ConnectDevice();
    // Starts connecting to the connection address (port "APPort", 23 by default); 1 when the
    // connection was started, 0 when there is no socket object or no socket.
    int ConectSuccess();
    // Ends the session: the receive thread stops, the socket closes, the flags clear. 0.
    int DisconnectDevice();
    // Sends the text in one send; nothing without a connected socket.
    void SendSocketText(const std::string& text);
    // One receive notification: count bytes (-1: the receive failed).
    void ProcessMessage(const char* bytes, int count);
    // The dump parser met "Operation not permitted": "sudo bash" and the password again, when
    // the setting "APAllowSudo" allows it.
    void OnOperationNotPermitted();

    // The host-given texts that replace "APIP", "APUser", "APPwd", "ated" and "dmesg".
    void SetHostSettings(const std::string& address, const std::string& user, const std::string& password,
                         const std::string& daemon, const std::string& kernelLog);
    void SetConnectFromThread(bool on) { m_connectFromThread = on; }
    void SetSocketReady(int value) { m_socketReady = value; }
    int ProcessCnt() const { return m_processCnt; }
    void SetProcessCnt(int value) { m_processCnt = value; }
    const CZvbTelnetStream& Stream() const { return m_stream; }
    // Held while a notification is processed: the dump parser's state is shared with the
    // host's thread (filters, definitions, driver dump fetches) under it.
    std::recursive_mutex& ProcessMutex() { return m_processMutex; }
    // The kernel-log command as the session sends it.
    std::string KernelLogCommand() const;

private:
    void ReceiveLoop(int fd);
    void StopReceiver();
    void Send(const std::string& text, bool secret);
    void AppendDebugFile(const char* name, const std::string& text);

    ULMAX& m_engine;
    CZvbTelnetStream m_stream;
    std::recursive_mutex m_processMutex;
    std::mutex m_socketMutex;
    int m_fd = -1;
    int m_wakePipe[2] = {-1, -1};
    std::thread m_receiver;
    bool m_haveSocketObject = false;
    std::atomic<int> m_socketReady {0};
    std::atomic<bool> m_connectFromThread {false};
    std::atomic<int> m_processCnt {0};
    // Which credentials went out in this session: the daemon command follows only a finished
    // log-in (or none at all).
    bool m_loginDone = false;
    bool m_sudoPending = false;
    bool m_hostSettings = false;
    std::string m_hostAddress, m_hostUser, m_hostPassword, m_hostDaemon, m_hostKernelLog;
    std::string m_address, m_user, m_password, m_daemon, m_kernelLog;
    int m_port = 23;
};
