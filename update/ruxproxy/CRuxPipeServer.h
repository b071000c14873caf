#pragma once
// The proxy's server: one poll() loop over the listening socket and at most ten client
// connections, one request and one reply at a time, the registry of client processes and the
// sweep that ends the proxy when none of them is alive.
#include "ruxproxy/RuxPipeProtocol.h"

#include <array>
#include <atomic>
#include <cstdint>
#include <set>
#include <string>
#include <sys/types.h>

class CRuxUpdateOperations;

// Ten minutes without a request: the sweep. RUXPROXY_SWEEP_MS names another period.
constexpr int kRuxSweepMilliseconds = 600000;
constexpr int kRuxMaxConnections = 10;

class CRuxPipeServer
{
public:
    CRuxPipeServer(std::string socketPath, std::string version, CRuxUpdateOperations& operations,
                   int sweepMilliseconds = kRuxSweepMilliseconds);
    ~CRuxPipeServer();
    CRuxPipeServer(const CRuxPipeServer&) = delete;
    CRuxPipeServer& operator=(const CRuxPipeServer&) = delete;

    // Serves until the last client is gone (99) or a failure (-1, -2 the socket cannot be
    // made or the name is in use, -3 the wait failed).
    int RunPipeServer();
    // Ends the loop from another thread or a signal handler; RunPipeServer then returns 99.
    void Stop();

    // The registry, as start_service and close_server change it.
    void RegisterClient(std::int32_t pid) { m_clients.insert(pid); }
    int UnregisterClient(std::int32_t pid);
    bool SweepDeadClients();
    const std::set<std::int32_t>& Clients() const { return m_clients; }

private:
    struct SConnection {
        int fd = -1;
        pid_t peer = 0;
        char request[kRuxMessageSize] = {};
        char reply[kRuxMessageSize] = {};
    };

    int ServeUntilEnd();
    void Accept();
    void Drop(SConnection& connection);
    // Reads, checks, dispatches and answers one request; false when the loop is to end.
    bool Serve(SConnection& connection);
    int DispatchRequest(SConnection& connection);
    int DispatchUpdate(const std::vector<std::string>& words, std::string& reply);
    int DispatchUpload(const std::vector<std::string>& words, std::string& reply);
    // -c of a direction: nothing to do when no transfer is marked running.
    int Cancel(bool& busy, int (CRuxUpdateOperations::*cancel)(), const char* failure, std::string& reply);
    // The reply to starting a transfer: a failure marks the direction's status -1.
    static int Started(int result, bool& busy, std::atomic<std::int32_t>& status, const char* started,
                       const char* failure, std::string& reply);
    // The pid argument of start_service and close_server: the requesting process's own, else -1.
    static std::int32_t OwnPid(const std::vector<std::string>& words, pid_t peer);
    int CloseAfterEnd();

    std::string m_socketPath;
    std::string m_version;
    CRuxUpdateOperations& m_operations;
    int m_sweepMilliseconds;
    int m_listener = -1;
    int m_wakeup = -1;
    std::array<SConnection, kRuxMaxConnections> m_connections;
    std::set<std::int32_t> m_clients;
};
