#pragma once

#include "CZvbSimDevice.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// What an area of the simulated driver may use of it. Areas are called with the driver's lock
// held, so these never lock.
struct SZvbSimDriverContext
{
    CZvbSimDevice& device;
    // The TX buffer as the last 0x22364C left it: the ring mask word, then the frame.
    const std::vector<std::uint8_t>& txBuffer;
    std::function<std::uint32_t(std::uint32_t)> readRegister;
    std::function<void(std::uint32_t, std::uint32_t)> writeRegister;
    // Where the driver writes its dump files (RDD pulses, re-calibration registers); empty: it
    // writes none.
    std::string dumpFolder;
};

// One area of the simulated driver's requests (TX and RX, calibration, EEPROM, eFuse,
// beamforming): each keeps its own state in a file of its own. The driver offers every request to
// its areas first; an area that returns true has answered it.
class IZvbSimDriverArea
{
public:
    virtual ~IZvbSimDriverArea() = default;
    // An I/O control: ok is its outcome, out its reply.
    virtual bool Control(bool pcie, std::uint32_t code, const std::uint8_t* in, std::size_t n,
                         std::vector<std::uint8_t>& out, bool& ok)
    {
        (void)pcie, (void)code, (void)in, (void)n, (void)out, (void)ok;
        return false;
    }
    // A driver command of I/O control 0x223688: the number and its payload.
    virtual bool DriverCommand(std::uint32_t number, const std::uint8_t* payload, std::size_t n,
                               std::vector<std::uint8_t>& out, bool& ok)
    {
        (void)number, (void)payload, (void)n, (void)out, (void)ok;
        return false;
    }
    // A firmware packet command (0xED) with its extended command; answer starts as the request
    // with the length, command and sequence already set.
    virtual bool PacketCommand(std::uint8_t extended, bool set, const std::uint8_t* frame, std::size_t length,
                               std::vector<std::uint8_t>& answer)
    {
        (void)extended, (void)set, (void)frame, (void)length, (void)answer;
        return false;
    }
};

// The areas of the driver, one factory each (CZvbSimDriverAreas.cpp lists them).
std::vector<std::unique_ptr<IZvbSimDriverArea>> ZvbSimDriverAreas(SZvbSimDriverContext& context);
