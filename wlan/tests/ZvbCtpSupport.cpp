/*
 * Ties a serial channel to a simulated module in the same process. SetUp starts the peer and puts
 * its path into QUIL_COM100, which has to happen before Channel opens anything. Tests then set
 * faults, drive the channel and watch the module's journal, and TearDown takes the pieces down in
 * the opposite order.
 */
#include "ZvbCtpSupport.h"

#include "wlan/ctp/CSerialOID.h"

#include <cstdlib>

void CZvbCtpTest::SetUp()
{
    CZvbTest::SetUp();
    // Only a notification here: the module holds its own lock while it journals.
    m_module.OnJournal([this](const std::string&) { m_journalChanged.notify_all(); });
    m_peer = std::make_unique<CZvbOidPeer>(m_device, m_module);
    std::string error;
    ASSERT_TRUE(m_peer->Start(error)) << error;
    ::setenv("QUIL_COM100", m_peer->Path().c_str(), 1);
}

void CZvbCtpTest::TearDown()
{
    // The channel closes while the peer at its other end still runs.
    if (m_channel)
        m_channel->DerefOpen();
    m_channel = nullptr;
    m_peer.reset();
    ::unsetenv("QUIL_COM100");
    CZvbTest::TearDown();
}

void CZvbCtpTest::Faults(const std::string& faultText)
{
    std::string error;
    ASSERT_TRUE(m_module.SetFaults(faultText, error)) << error;
}

CSerialOID* CZvbCtpTest::Channel()
{
    // Opened on first use; later calls hand out the same channel without taking another reference.
    if (!m_channel) {
        m_channel = new CSerialOID(nullptr, 100, 115200, 0);
        m_channel->OpenRef();
    }
    return m_channel;
}

int CZvbCtpTest::JournalCount(const std::string& prefix) const
{
    int count = 0;
    for (const std::string& line : m_module.Journal())
        count += line.rfind(prefix, 0) == 0 ? 1 : 0;
    return count;
}

std::string CZvbCtpTest::JournalText() const
{
    std::string text;
    for (const std::string& line : m_module.Journal())
        text += line + "\n";
    return text;
}

bool CZvbCtpTest::WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::unique_lock<std::mutex> lock(m_journalMutex);
    // The condition runs with m_journalMutex held and before the deadline check, so it is tested
    // at least once even with a timeout of 0.
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        // A line journalled between the check and the wait is caught by the next slice.
        m_journalChanged.wait_for(lock, std::chrono::milliseconds(20));
    }
    return true;
}
