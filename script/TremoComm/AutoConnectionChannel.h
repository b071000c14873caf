#pragma once
// A serial channel that finds its port by itself: every 300 ms it looks at the COM ports, picks
// the handset's by device-name patterns and USB interface number, opens an Rs232Channel on it,
// and closes it and looks again when the port reports an error or disappears.
#include "TremoComm/ComPortInfo.h"
#include "TremoComm/IoChannel.h"

#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace tremo {

class Rs232Channel;

class AutoConnectionChannel : public IoChannel {
public:
    explicit AutoConnectionChannel(int rxTimeout);
    ~AutoConnectionChannel() override;

    int Run() override;
    int IoControl(int code, void* argument, void* extra) override;
    bool Open() override;
    void Close() override;
    bool Send(const std::uint8_t* data, int* length) override;
    std::uint64_t GetRxByteCount() override;
    void Stop() override;

    // The MI number of a hardware ID, -1 when it has none.
    static int MiNumberOf(const std::string& hardwareId);
    // Forgets the module-wide last port.
    static void ForgetLastPort();
    // 0 a port was just opened, 1 nothing changed, 2 the port was lost.
    int CheckPort();

private:
    bool ConnectAttempt();
    void ClosePortLocked();

    std::recursive_mutex m_lock;
    std::unique_ptr<Rs232Channel> m_inner;
    int m_currentCom = -1;
    int m_miOrder = 0;
    int m_rxTimeout;
    std::atomic<bool> m_stopping{false};
    std::vector<ComPortInfo> m_ports;
    int m_stabilityInterval = 100;
    std::vector<std::string> m_deviceNames;
    bool m_useLastPort = false;
    bool m_lastPortReported = true;
};

}  // namespace tremo
