#pragma once

#include "wlan/engine/ULMAX.h"
#include "zvbdevice/ZvbWire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

// The base of the library's tests: a folder of the test's own with the settings file
// (ZVBDLL_INI), the trace file (ZVB_TRACE_FILE) and the output folder (ZVB_OUTPUT_DIR).
class CZvbTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Writes the settings file; DebugMode 3 unless the text sets it.
    void WriteSettings(const std::string& text);
    std::string Trace() const;
    void ClearTrace();
    bool TraceHas(const std::string& text) const { return Trace().find(text) != std::string::npos; }
    std::filesystem::path Folder() const { return m_folder; }
    std::string WriteFile(const std::string& name, const std::string& text);

    std::filesystem::path m_folder;
};

std::vector<std::uint8_t> ZvbBytes(std::initializer_list<int> bytes);
std::string ZvbHex(const std::uint8_t* data, std::size_t size);
std::string ZvbHex(const std::vector<std::uint8_t>& data);
// A callback reply: CmdType, CmdID, Length, Seq, Status (big-endian) and the data.
std::vector<std::uint8_t> ZvbCallbackReply(std::uint16_t cmdId, std::uint16_t length, std::uint16_t status,
                                           const std::vector<std::uint8_t>& data = {});
// The same with Magic in front (a UART reply).
std::vector<std::uint8_t> ZvbUartReply(std::uint16_t cmdId, std::uint16_t length, std::uint16_t status,
                                       const std::vector<std::uint8_t>& data = {});
