#pragma once

#include "ZvbTestSupport.h"

#include "CZvbSimDriver.h"
#include "wlan/platform/CZvbDriverChannel.h"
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

    // A back-end on bus (pcie, usb) with the chip of chipId; its sleeps are recorded.
    DeviceSystem& Attach(const char* bus, int type, unsigned chipId, const std::string& profile = "")
    {
        Serve({{bus, 0}}, profile);
        m_engine = Engine(type);
        m_engine->Device().SetSleep([this](int ms) { m_sleeps.push_back(ms); });
        int error = 0;
        m_engine->Device().SetDriverChannel(CZvbDriverChannel::Open(bus, 0, error));
        m_engine->Device().m_ChipId = chipId;
        // The command object's QA commands go to the same driver.
        m_engine->EtherQA().SetDeviceHandle(1);
        return m_engine->Device();
    }

    // The input bytes (hex, at most 64) of the last request of an I/O control.
    std::string LastInput(std::uint32_t code) const
    {
        const std::vector<std::string> lines = Ioctls(code);
        if (lines.empty())
            return std::string();
        const std::string& line = lines.back();
        const std::size_t in = line.find(" in ");
        const std::size_t hex = line.find(' ', in + 4) + 1;
        return line.substr(hex, line.find(' ', hex) - hex);
    }

    // The notes of the simulated driver's areas that start with prefix.
    std::vector<std::string> Notes(const std::string& prefix) const
    {
        std::vector<std::string> lines;
        for (const std::string& line : m_device.Notes())
            if (line.rfind(prefix, 0) == 0)
                lines.push_back(line);
        return lines;
    }

    CZvbSimDevice m_device;
    std::unique_ptr<CZvbSimDriver> m_driver;
    std::unique_ptr<ULMAX> m_engine;
    std::vector<int> m_sleeps;
};

constexpr unsigned kNauv = 0x7601, kKimb = 0x7603, kLisk = 0x7615, kWemp = 0x7622, kSkarn = 0x7961;

