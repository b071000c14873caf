#include "TremoComm/AutoConnectionChannel.h"

#include "TremoComm/ComPortEnumerator.h"
#include "TremoComm/DataReceiver.h"
#include "TremoComm/ModuleLog.h"
#include "TremoComm/Rs232Channel.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <map>
#include <thread>

namespace tremo {

namespace {

std::atomic<int> g_lastPort{-1};

}  // namespace

AutoConnectionChannel::AutoConnectionChannel(int rxTimeout) : m_rxTimeout(rxTimeout) {}

AutoConnectionChannel::~AutoConnectionChannel() { Close(); }

void AutoConnectionChannel::ForgetLastPort() { g_lastPort = -1; }

int AutoConnectionChannel::MiNumberOf(const std::string& hardwareId)
{
    std::string upper = hardwareId;
    std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    const auto at = upper.find("MI_");
    if (at == std::string::npos) {
        ModuleLog::Log(1, "[Auto-Connection] No MI Key!\r\n");
        return -1;
    }
    if (at + 3 >= upper.size()) {
        ModuleLog::Log(1, "[Auto-Connection] Invalid null MI Key!\r\n");
        return -1;
    }
    if (!std::isxdigit(static_cast<unsigned char>(upper[at + 3])))
        return -1;
    return static_cast<int>(std::strtol(upper.c_str() + at + 3, nullptr, 16));
}

int AutoConnectionChannel::IoControl(int code, void* argument, void* extra)
{
    switch (code) {
    case 0x1006:
    case 0x100E:
    case 0x100F: {
        std::lock_guard<std::recursive_mutex> guard(m_lock);
        return m_inner ? m_inner->Control(code, argument, extra) : 0;
    }
    case 0x5001:
        if (!argument)
            return -1;
        m_deviceNames.emplace_back(static_cast<const char*>(argument));
        return 0;
    case 0x5002:
        g_lastPort = -1;
        return 0;
    case 0x5003:
        if (!argument)
            return -1;
        m_useLastPort = *static_cast<std::uint8_t*>(argument) != 0;
        return 0;
    case 0x5004:
        if (!argument)
            return -1;
        m_miOrder = *static_cast<std::uint8_t*>(argument);
        return 0;
    case 0x5005: {
        if (!argument)
            return -1;
        const std::int32_t value = *static_cast<std::int32_t*>(argument);
        if (static_cast<std::uint32_t>(value) >= 5000u) {
            ModuleLog::Log(1, "[Auto-Connection] Attempt to set invalid vaile port stability check interval:%d, set as maxima value: %d.\n", value, 5000);
            m_stabilityInterval = 5000;
        } else {
            m_stabilityInterval = value;
        }
        return 0;
    }
    default:
        return -1;
    }
}

bool AutoConnectionChannel::Open()
{
    if (!m_sink)
        return false;
    m_stopping = false;
    return StartThread();
}

void AutoConnectionChannel::Stop() { m_stopping = true; }

void AutoConnectionChannel::Close()
{
    Stop();
    JoinThread();
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_inner) {
        NotifyEvent(2);
        ClosePortLocked();
    }
}

void AutoConnectionChannel::ClosePortLocked()
{
    if (m_inner) {
        m_inner->Close();
        m_inner.reset();
    }
    m_currentCom = -1;
    ModuleLog::Log(1, "[Auto-Connection] Close port\r\n");
}

bool AutoConnectionChannel::Send(const std::uint8_t* data, int* length)
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_inner && m_inner->Send(data, length);
}

std::uint64_t AutoConnectionChannel::GetRxByteCount()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    return m_inner ? m_inner->GetRxByteCount() : 0;
}

int AutoConnectionChannel::Run()
{
    while (!m_stopping) {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        if (m_stopping)
            break;
        const int result = CheckPort();
        if (result == 0) {
            NotifyEvent(1);
        } else if (result == 2) {
            if (m_sink)
                m_sink->Drain(0);
            NotifyEvent(2);
        }
    }
    return 0;
}

int AutoConnectionChannel::CheckPort()
{
    std::lock_guard<std::recursive_mutex> guard(m_lock);
    if (m_inner) {
        const int status = m_inner->GetStatus();
        if (status == 0)
            return 1;
        if (status == 1) {
            if (ComPortEnumerator::PortExists(m_currentCom))
                return 1;
            ModuleLog::Log(1, "[Auto-Connection] Port disappear!\r\n");
        } else {
            ModuleLog::Log(1, "[Auto-Connection] Port error (Code:%d)!\r\n", status);
        }
        ClosePortLocked();
        return 2;
    }
    return ConnectAttempt() ? 0 : 1;
}

bool AutoConnectionChannel::ConnectAttempt()
{
    bool fromPattern = false;
    std::string service;
    if (m_useLastPort && g_lastPort != -1) {
        if (!ComPortEnumerator::PortExists(g_lastPort)) {
            if (m_lastPortReported)
                ModuleLog::Log(1, "[Auto-Connection] The last used Port COM%d does not exist!\r\n", g_lastPort.load());
            m_lastPortReported = false;
            return false;
        }
        ModuleLog::Log(1, "[Auto-Connection] Use the last used Port COM%d\r\n", g_lastPort.load());
        m_currentCom = g_lastPort;
    } else {
        ComPortEnumerator::EnumeratePorts(m_ports);
        bool found = false;
        for (const std::string& pattern : m_deviceNames) {
            std::map<int, std::pair<int, std::size_t>> byMi;
            for (std::size_t i = 0; i < m_ports.size(); ++i) {
                const ComPortInfo& port = m_ports[i];
                if (port.hardwareId.find(pattern) == std::string::npos)
                    continue;
                const int mi = MiNumberOf(port.hardwareId);
                ModuleLog::Log(1, "[Auto-Connection] Find the active port:%d MI:%d dev:%s-%s\r\n", port.comNumber, mi,
                               port.displayName.c_str(), port.hardwareId.c_str());
                auto it = byMi.find(mi);
                if (it == byMi.end()) {
                    byMi[mi] = {port.comNumber, i};
                } else {
                    if (port.comNumber > it->second.first)
                        it->second = {port.comNumber, i};
                    ModuleLog::Log(1, "[Auto-Connection] Duplicate MI(%d) device! Use the last MI device(port:%d)!\r\n", mi,
                                   it->second.first);
                }
            }
            if (byMi.empty())
                continue;
            if (m_miOrder < static_cast<int>(byMi.size())) {
                auto it = std::next(byMi.begin(), m_miOrder);
                m_currentCom = it->second.first;
                service = m_ports[it->second.second].service;
                fromPattern = true;
                ModuleLog::Log(1, "[Auto-Connection] Use the active port:%d (MI_ORDER:%d)\r\n", m_currentCom, m_miOrder);
                found = true;
                break;
            }
        }
        if (!found)
            return false;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(m_stabilityInterval));
    std::vector<ComPortInfo> again;
    ComPortEnumerator::EnumeratePorts(again);
    if (again.size() != m_ports.size()) {
        ModuleLog::Log(1, "[Auto-Connection] Port count changed [%d-->%d]! Should restart port enumration!\r\n",
                       static_cast<int>(m_ports.size()), static_cast<int>(again.size()));
        return false;
    }
    m_inner = std::make_unique<Rs232Channel>(m_currentCom, 1500000, 0, m_rxTimeout);
    m_inner->SetSink(m_sink);
    ModuleLog::Log(1, "[Auto-Connection] Open port\r\n");
    if (m_inner->Open()) {
        // The driver's version lives in the kernel module; nothing to read per port here.
        (void)fromPattern;
        (void)service;
        g_lastPort = m_currentCom;
        m_lastPortReported = true;
        return true;
    }
    ModuleLog::Log(1, "[Auto-Connection] intial port fail\r\n");
    ClosePortLocked();
    return false;
}

}  // namespace tremo
