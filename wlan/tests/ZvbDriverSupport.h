#pragma once

#include "ZvbTestSupport.h"

#include "CZvbSimDriver.h"
#include "zvbdevice/ZvbDriverWire.h"

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The library's tests against the simulated test driver, served in process on the test's own
// folder (ZVB_DRIVER_DIR).
class CZvbDriverTest : public CZvbTest
{
protected:
    void TearDown() override
    {
        if (m_driver)
            m_driver->Stop();
        CZvbTest::TearDown();
    }

    void Serve(const std::vector<CZvbSimDriver::SMember>& members, const std::string& profile = "",
               const std::string& faults = "")
    {
        std::string error;
        ASSERT_TRUE(m_device.LoadProfileText(profile, error)) << error;
        m_driver = std::make_unique<CZvbSimDriver>(m_device);
        ASSERT_TRUE(m_driver->SetFaults(faults, error)) << error;
        ASSERT_TRUE(m_driver->Start((Folder() / "driver").string(), members, error)) << error;
    }

    // An engine that does not wait between polls.
    static std::unique_ptr<ULMAX> Engine(int deviceType)
    {
        auto engine = std::make_unique<ULMAX>();
        engine->Device().SetSleep([](int) {});
        engine->PLOX_SetDeviceType(deviceType);
        return engine;
    }

    // The journal lines of one I/O control.
    std::vector<std::string> Ioctls(std::uint32_t code) const
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "ioctl 0x%06X ", code);
        std::vector<std::string> lines;
        for (const std::string& line : m_driver->Journal())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    // The download packets sent on the transmit path: command byte and packet length.
    std::vector<std::pair<int, int>> TxPackets() const
    {
        std::vector<std::pair<int, int>> packets;
        for (const std::string& line : Ioctls(zvbdriver::kLoadTxBuffer)) {
            const std::size_t in = line.find(" in ");
            const int length = std::stoi(line.substr(in + 4)) - 4;
            const std::string hex = line.substr(line.find(' ', in + 4) + 1);
            packets.emplace_back(std::stoi(hex.substr(16, 2), nullptr, 16), length);
        }
        return packets;
    }

    std::string WriteBytes(const std::string& name, std::size_t size, int seed = 1)
    {
        std::string bytes(size, '\0');
        for (std::size_t i = 0; i < size; ++i)
            bytes[i] = char((i * 7 + std::size_t(seed)) & 0xFF);
        return WriteFile(name, bytes);
    }

    CZvbSimDevice m_device;
    std::unique_ptr<CZvbSimDriver> m_driver;
};

