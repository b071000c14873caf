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

// A bare pseudo-terminal whose far end (Path()) the library opens as a COM port; the test reads
// and writes the near end byte for byte. Raw from the start, so nothing the library writes is
// echoed or translated before it sets the port up itself.
class CZvbRawTerminal
{
public:
    CZvbRawTerminal();
    ~CZvbRawTerminal();
    CZvbRawTerminal(const CZvbRawTerminal&) = delete;
    CZvbRawTerminal& operator=(const CZvbRawTerminal&) = delete;

    const std::string& Path() const { return m_path; }
    void Flush();
    // Exactly count bytes, or fewer when none come within 10 s.
    std::vector<std::uint8_t> Read(std::size_t count);
    void Write(const std::vector<std::uint8_t>& bytes);

private:
    int m_master = -1;
    int m_keep = -1;
    std::string m_path;
};
