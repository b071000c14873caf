#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// A fake access point for the WLAN library's telnet session: it negotiates telnet options,
// prompts "login:" and "Password:" for its configured user and password (no prompts with an
// empty user), answers a shell prompt, starts the "daemon" on its daemon command and answers
// the kernel-log command with a scripted kernel log once (later requests get an empty log), or
// first with "Operation not permitted" until "sudo bash" and the password. It echoes commands
// as a telnet server with echo on does, keeps a transcript of every byte it received and
// serves every connection at once until stopped, each until it idles past its time-out.
class CZvbFakeAp
{
public:
    struct SConfig
    {
        std::string address = "127.0.0.1";
        int port = 23;  // 0: any free port
        int idleTimeoutMs = 600000;  // a session that sends nothing (or reads nothing) this long is closed
        std::string user = "root", password, daemon = "ated", kernelLogCommand = "dmesg -c -s 50000";
        std::string kernelLog;  // the text answered to the kernel-log command
        bool notPermitted = false;
        std::string transcriptFile;  // also written here when set (0600, the password masked)
    };

    explicit CZvbFakeAp(SConfig config);
    ~CZvbFakeAp();
    CZvbFakeAp(const CZvbFakeAp&) = delete;
    CZvbFakeAp& operator=(const CZvbFakeAp&) = delete;

    // Binds and starts serving; false (with errorText) when the address cannot be bound.
    bool Start(std::string* errorText = nullptr);
    void Stop();
    int Port() const { return m_port; }
    // Everything received so far, over all connections.
    std::string Transcript() const;
    // The commands the shell ran, one per line.
    std::string Commands() const;

private:
    void Serve();
    void Session(int fd);
    void Record(const char* bytes, std::size_t count);
    void WriteTranscript(std::size_t count);  // the first count pending bytes to the file

    SConfig m_config;
    int m_listen = -1;
    int m_wake[2] = {-1, -1};
    int m_port = 0;
    std::thread m_thread;
    std::mutex m_sessionsMutex;
    std::vector<std::pair<std::thread, std::shared_ptr<std::atomic<bool>>>> m_sessions;  // each with its "ended"
    mutable std::mutex m_mutex;
    std::string m_transcript, m_commands;
    std::string m_transcriptPending;  // masked bytes not yet in the transcript file
    bool m_isTranscriptFailureTold = false;
};
