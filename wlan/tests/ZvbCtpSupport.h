#pragma once

#include "ZvbTestSupport.h"

#include "CZvbOidModule.h"
#include "CZvbOidPeer.h"
#include "CZvbSimDevice.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <functional>
#include <memory>
#include <string>

class CSerialOID;

// The serial adapter stack's tests: a simulated serial module on a pseudo-terminal in process,
// named as COM 100 (QUIL_COM100).
class CZvbCtpTest : public CZvbTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Faults of the module ("0x01=silent"...).
    void Faults(const std::string& faultText);
    // A channel on COM 100; released when the test ends.
    CSerialOID* Channel();
    // Journal lines of the module that begin with prefix.
    int JournalCount(const std::string& prefix) const;
    std::string JournalText() const;
    // Waits up to timeoutMs for the condition: checked at each journal line of the module, and
    // every 20 ms.
    bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 10000);

    CZvbSimDevice m_device;
    CZvbOidModule m_module {m_device};
    std::unique_ptr<CZvbOidPeer> m_peer;
    CSerialOID* m_channel = nullptr;
    std::mutex m_journalMutex;
    std::condition_variable m_journalChanged;
};
