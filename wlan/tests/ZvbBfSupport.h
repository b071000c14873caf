#pragma once

#include "ZvbTestSupport.h"

#include "CZvbSimDevice.h"
#include "ZvbSimCallback.h"

// An engine opened on the simulated device behind the host callback, with the device's
// profile given by the test.
class CZvbBfSimTest : public CZvbTest
{
protected:
    void Open(const std::string& profile = "[Device]\nChipID=0x7915\n")
    {
        std::string error;
        ASSERT_TRUE(m_device.LoadProfileText(profile, error)) << error;
        ASSERT_TRUE(m_device.SetFaults("", error));
        m_engine.PLOX_SetDeviceType(6);
        ASSERT_EQ(m_engine.PLOX_OpenAdapter(), 1);
        m_engine.PLOX_RegisterCallBack(&ZvbSimCallback, 0);
        m_device.ClearJournal();
    }
    void SetUp() override
    {
        CZvbTest::SetUp();
        Open();
    }

    std::vector<CZvbSimDevice::SJournalEntry> Sent(std::uint16_t cmdId) const
    {
        std::vector<CZvbSimDevice::SJournalEntry> out;
        for (const auto& e : m_device.Journal())
            if (e.cmdId == cmdId)
                out.push_back(e);
        return out;
    }

    CZvbSimDevice& m_device = CZvbSimDevice::Shared();
    ULMAX m_engine;
};
