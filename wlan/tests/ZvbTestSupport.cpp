/*
 * Gives each test a temporary folder and leads the library there through environment variables,
 * which must be set before the test makes an engine. The settings text is completed so that
 * tracing is on by default, and the trace is read back as one string. The free functions build hex
 * text and device replies, and the raw terminal plays the far side of a serial port.
 */
#include "ZvbTestSupport.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

void CZvbTest::SetUp()
{
    // In the temporary folder the test programs' main chose (in memory where the machine has
    // it): every test writes its settings, trace and output files there.
    std::string pattern = (std::filesystem::temp_directory_path() / "zvb-test-XXXXXX").string();
    // mkdtemp replaces the six X in the string itself, so pattern holds the real folder name
    // afterwards.
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    m_folder = pattern;
    // The lock files of the named mutexes lie in the program's own runtime folder (the test
    // programs' main gives each one).
    ::setenv("ZVBDLL_INI", (m_folder / "ZVBDLL.ini").c_str(), 1);
    ::setenv("ZVB_TRACE_FILE", (m_folder / "trace.txt").c_str(), 1);
    ::setenv("ZVB_OUTPUT_DIR", m_folder.c_str(), 1);
    // No driver interfaces unless a test serves them.
    ::setenv("ZVB_DRIVER_DIR", (m_folder / "driver").c_str(), 1);
    ::setenv("ZVB_FIRMWARE_DIR", m_folder.c_str(), 1);
    ::setenv("ZVB_SYSFS_ROOT", (m_folder / "sys").c_str(), 1);
    WriteSettings("");
}

void CZvbTest::TearDown()
{
    // The environment belongs to the process, so a variable left behind would lead the next test
    // to a deleted folder. The list also covers names that SetUp does not set but a test may.
    for (const char* name : {"ZVBDLL_INI", "ZVB_TRACE_FILE", "ZVB_OUTPUT_DIR", "QUIL_COM1", "ZVB_DEVICE_DIR", "ZVB_DRIVER_DIR",
                             "ZVB_FIRMWARE_DIR", "ZVB_SYSFS_ROOT"})
        ::unsetenv(name);
    // With an error code, a failed removal does not throw out of the teardown.
    std::error_code ec;
    std::filesystem::remove_all(m_folder, ec);
}

void CZvbTest::WriteSettings(const std::string& text)
{
    std::string all = text;
    // The section header goes in front, so bare lines belong to it: "UNIFIEDCMD=1" lands in
    // [Settings]. A text that mentions DebugMode is written as it stands and must bring its own
    // section.
    if (all.find("DebugMode") == std::string::npos)
        all = "[Settings]\nDebugMode=3\n" + all;
    WriteFile("ZVBDLL.ini", all);
}

std::string CZvbTest::WriteFile(const std::string& name, const std::string& text)
{
    const std::filesystem::path path = m_folder / name;
    // The temporary stream closes at the end of this statement, so the content is in the file
    // before the path is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
}

// A trace file that does not exist gives an empty string.
std::string CZvbTest::Trace() const
{
    std::ifstream in(m_folder / "trace.txt", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void CZvbTest::ClearTrace()
{
    std::ofstream(m_folder / "trace.txt", std::ios::trunc);
}

std::vector<std::uint8_t> ZvbBytes(std::initializer_list<int> bytes)
{
    std::vector<std::uint8_t> out;
    for (int b : bytes)
        out.push_back(static_cast<std::uint8_t>(b));
    return out;
}

std::string ZvbHex(const std::uint8_t* data, std::size_t size)
{
    static const char kDigits[] = "0123456789ABCDEF";
    std::string out;
    for (std::size_t i = 0; i < size; ++i) {
        if (i)
            out += ' ';
        out += kDigits[data[i] >> 4];
        out += kDigits[data[i] & 15];
    }
    return out;
}

std::string ZvbHex(const std::vector<std::uint8_t>& data)
{
    return ZvbHex(data.data(), data.size());
}

// The length is the caller's, not computed: it counts the two status bytes, so 4 data bytes go
// with length 6.
std::vector<std::uint8_t> ZvbCallbackReply(std::uint16_t cmdId, std::uint16_t length, std::uint16_t status,
                                           const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> r(10);
    zvbwire::StoreBe16(r.data(), 0x8005);
    zvbwire::StoreBe16(r.data() + 2, cmdId);
    zvbwire::StoreBe16(r.data() + 4, length);
    zvbwire::StoreBe16(r.data() + 6, 0);
    zvbwire::StoreBe16(r.data() + 8, status);
    r.insert(r.end(), data.begin(), data.end());
    return r;
}

std::vector<std::uint8_t> ZvbUartReply(std::uint16_t cmdId, std::uint16_t length, std::uint16_t status,
                                       const std::vector<std::uint8_t>& data)
{
    std::vector<std::uint8_t> r(4);
    zvbwire::StoreBe32(r.data(), zvbwire::kMagic);
    const std::vector<std::uint8_t> rest = ZvbCallbackReply(cmdId, length, status, data);
    r.insert(r.end(), rest.begin(), rest.end());
    return r;
}

CZvbRawTerminal::CZvbRawTerminal()
{
    m_master = ::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    ::grantpt(m_master);
    ::unlockpt(m_master);
    char name[128] = {};
    ::ptsname_r(m_master, name, sizeof name);
    m_path = name;
    // The test keeps the far end open itself; without that, reads on the near end would fail
    // whenever the library closes the port.
    m_keep = ::open(name, O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios tio {};
    ::tcgetattr(m_keep, &tio);
    ::cfmakeraw(&tio);
    ::tcsetattr(m_keep, TCSANOW, &tio);
}

CZvbRawTerminal::~CZvbRawTerminal()
{
    ::close(m_master);
    ::close(m_keep);
}

void CZvbRawTerminal::Flush()
{
    ::tcflush(m_keep, TCIOFLUSH);
}

std::vector<std::uint8_t> CZvbRawTerminal::Read(std::size_t count)
{
    std::vector<std::uint8_t> out;
    while (out.size() < count) {
        pollfd p {m_master, POLLIN, 0};
        // The 10 seconds run anew for each piece received. A timeout and a poll error both end the
        // read with what has come so far.
        if (::poll(&p, 1, 10000) != 1)
            break;
        std::uint8_t b[256];
        // Asks for no more than is still wanted, so surplus bytes stay queued for the next Read.
        const ssize_t got = ::read(m_master, b, std::min(sizeof b, count - out.size()));
        if (got <= 0)
            break;
        out.insert(out.end(), b, b + got);
    }
    return out;
}

void CZvbRawTerminal::Write(const std::vector<std::uint8_t>& bytes)
{
    ASSERT_EQ(::write(m_master, bytes.data(), bytes.size()), ssize_t(bytes.size()));
}
