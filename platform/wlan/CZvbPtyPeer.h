#pragma once

#include "CZvbSimDevice.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

#include <sys/types.h>

// The UART end of the simulated device: a pseudo-terminal whose other end (Path()) the library
// opens as its COM port. A thread reads each request (12-byte header with Magic, then Length
// payload bytes), lets the device answer and writes the reply. Bytes that do not start a
// request are skipped up to the next Magic.
class CZvbPtyPeer
{
public:
    explicit CZvbPtyPeer(CZvbSimDevice& device);
    virtual ~CZvbPtyPeer();
    CZvbPtyPeer(const CZvbPtyPeer&) = delete;
    CZvbPtyPeer& operator=(const CZvbPtyPeer&) = delete;

    // Opens the pseudo-terminal and starts serving; false with a reason.
    bool Start(std::string& error);
    void Stop();
    const std::string& Path() const { return m_path; }
    // Called with each journal line as a request arrives (on the peer's thread).
    void OnRequest(std::function<void(const std::string&)> callback) { m_onRequest = std::move(callback); }

protected:
    // The serving loop on the peer's thread; another protocol on the same terminal overrides it
    // (and stops the peer in its own destructor).
    virtual void Serve();
    // False when the peer is stopped or the terminal fails.
    bool ReadExact(std::uint8_t* data, std::size_t length);
    bool WriteAll(const std::uint8_t* data, std::size_t length);
    // One write to the terminal (::write): WriteAll writes through it, so a test can make the
    // terminal answer as a busy one does (EAGAIN after POLLOUT, a short write).
    virtual ssize_t WriteToTerminal(int fd, const std::uint8_t* data, std::size_t length);
    CZvbSimDevice& Device() { return m_device; }
    void Report(const std::string& line)
    {
        if (m_onRequest)
            m_onRequest(line);
    }

private:

    CZvbSimDevice& m_device;
    int m_master = -1;
    int m_slaveKeep = -1;  // keeps the terminal alive while the library closes and reopens it
    int m_stopPipe[2] = {-1, -1};
    std::string m_path;
    std::thread m_thread;
    std::function<void(const std::string&)> m_onRequest;
};
