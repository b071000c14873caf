#include "ZvbTestSupport.h"

#include "testsupport/QuilTestPaths.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <poll.h>
#include <regex>
#include <set>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace {

// A program of the build with its stdout on a pipe.
class CZvbProgram
{
public:
    explicit CZvbProgram(const std::vector<std::string>& args)
    {
        int out[2];
        if (::pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        ::posix_spawn_file_actions_init(&actions);
        ::posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        ::posix_spawn_file_actions_addclose(&actions, out[0]);
        std::vector<char*> argv;
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        if (::posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0)
            m_pid = -1;
        ::posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        m_out = out[0];
    }
    ~CZvbProgram()
    {
        // One that a signal does not end (a fault under test) is killed, so the test ends.
        if (m_pid > 0 && !EndsOnSigterm(10000)) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_out);
    }
    // Whether SIGTERM ends it within ms milliseconds.
    bool EndsOnSigterm(int ms)
    {
        ::kill(m_pid, SIGTERM);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (::waitpid(m_pid, nullptr, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        m_pid = -1;
        return true;
    }
    // The next line of output, waiting at most 20 s for it.
    std::string Line()
    {
        for (;;) {
            const std::size_t end = m_buffer.find('\n');
            if (end != std::string::npos) {
                std::string line = m_buffer.substr(0, end);
                m_buffer.erase(0, end + 1);
                return line;
            }
            pollfd p {m_out, POLLIN, 0};
            if (::poll(&p, 1, 20000) != 1)
                return "<no line>";
            char chunk[256];
            const ssize_t n = ::read(m_out, chunk, sizeof chunk);
            if (n <= 0)
                return "<end>";
            m_buffer.append(chunk, std::size_t(n));
        }
    }
    int Wait()
    {
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

private:
    pid_t m_pid = -1;
    int m_out = -1;
    std::string m_buffer;
};

class ZvbProgramsTest : public CZvbTest
{
};

TEST_F(ZvbProgramsTest, AHostOpensAndClosesTheSimulatedDeviceOverItsTerminal)
{
    const std::string bin = quiltest::BinDir();
    CZvbProgram device({bin + "/zvb-simdev"});
    const std::string terminal = device.Line();
    ASSERT_EQ(terminal.rfind("/dev/", 0), 0u) << terminal;
    ::setenv("QUIL_COM1", terminal.c_str(), 1);
    CZvbProgram host({bin + "/zvbhost", "ZVB_SetDeviceType", "7", "ZVB_OpenAdapter", "ZVB_CloseAdapter"});
    EXPECT_EQ(host.Line(), "ZVB_SetDeviceType 1");
    EXPECT_EQ(host.Line(), "ZVB_OpenAdapter 1");
    EXPECT_EQ(host.Line(), "ZVB_CloseAdapter 1");
    EXPECT_EQ(host.Wait(), 0);
    EXPECT_EQ(device.Line(), "cmd=0x1000 seq=0x0000 payload=");
    EXPECT_EQ(device.Line(), "cmd=0x1001 seq=0x0001 payload=");
}

TEST_F(ZvbProgramsTest, AHostFindsTheUsbAdapterOfTheSimulatedDriver)
{
    const std::string bin = quiltest::BinDir();
    const std::string folder = (Folder() / "driver").string();
    const std::string profile = WriteFile("profile.ini", "[Device]\nChipID = 0x7915\n");
    ::setenv("ZVB_SIM_PROFILE", profile.c_str(), 1);
    ::setenv("ZVB_SIM_JOURNAL", (Folder() / "journal.txt").c_str(), 1);
    CZvbProgram driver({bin + "/zvb-simdriver", folder, "pcie", "usb"});
    ::unsetenv("ZVB_SIM_PROFILE");
    ::unsetenv("ZVB_SIM_JOURNAL");
    EXPECT_EQ(driver.Line(), folder + "/pcie/0.sock");
    EXPECT_EQ(driver.Line(), folder + "/usb/0.sock");
    CZvbProgram host({bin + "/zvbhost", "ZVB_SetDeviceType", "-1", "ZVB_OpenAdapter", "ZVB_GetSelectDeviceType",
                      "ZVB_GetChipID", "ZVB_CloseAdapter"});
    EXPECT_EQ(host.Line(), "ZVB_SetDeviceType 1");
    EXPECT_EQ(host.Line(), "ZVB_OpenAdapter 1");
    EXPECT_EQ(host.Line(), "ZVB_GetSelectDeviceType 1");
    EXPECT_EQ(host.Line(), std::to_string(0x7915).insert(0, "ZVB_GetChipID "));
    EXPECT_EQ(host.Line(), "ZVB_CloseAdapter 1");
    EXPECT_EQ(host.Wait(), 0);
    // The chip ID register, read through the USB bus window.
    EXPECT_EQ(driver.Line(), "ioctl 0x22358C in 20 0080000008000000040000000000000000000000 out 512");
}

// A journal that becomes a FIFO while the driver runs stops nothing: the open does not wait
// for a reader, the failure is told once, the host is answered and SIGTERM ends the driver.
TEST_F(ZvbProgramsTest, AJournalReplacedByAFifoStopsNeitherTheAnswersNorTheEnd)
{
    const std::string bin = quiltest::BinDir();
    const std::string folder = (Folder() / "driver").string();
    const std::string journal = (Folder() / "journal.txt").string();
    ::setenv("ZVB_SIM_JOURNAL", journal.c_str(), 1);
    CZvbProgram driver({bin + "/zvb-simdriver", folder, "usb"});
    ::unsetenv("ZVB_SIM_JOURNAL");
    ASSERT_EQ(driver.Line(), folder + "/usb/0.sock");
    ASSERT_EQ(::unlink(journal.c_str()), 0);
    ASSERT_EQ(::mkfifo(journal.c_str(), 0600), 0);
    CZvbProgram host({bin + "/zvbhost", "ZVB_SetDeviceType", "-1", "ZVB_OpenAdapter", "ZVB_CloseAdapter"});
    EXPECT_EQ(host.Line(), "ZVB_SetDeviceType 1");
    EXPECT_EQ(host.Line(), "ZVB_OpenAdapter 1");
    EXPECT_EQ(host.Line(), "ZVB_CloseAdapter 1");
    EXPECT_TRUE(driver.EndsOnSigterm(5000));
}

// A socket folder on a read-only file system is refused with that cause.
TEST_F(ZvbProgramsTest, ASocketFolderOnAReadOnlyFileSystemIsToldSo)
{
    const std::string folder = (Folder() / "readonly").string();
    ASSERT_TRUE(std::filesystem::create_directory(folder));
    if (std::system("unshare -m true 2>/dev/null") != 0)
        GTEST_SKIP() << "no mount namespace to make a read-only file system in";
    CZvbProgram driver({"/bin/sh", "-c",
                        "unshare -m sh -c 'mount -t tmpfs -o ro none \"$0\" && exec \"$1\" \"$0\" usb' \"$0\" \"$1\" 2>&1",
                        folder, std::string(quiltest::BinDir()) + "/zvb-simdriver"});
    EXPECT_EQ(driver.Line(), "zvb-simdriver: cannot serve " + folder + "/usb/0.sock: Read-only file system");
    EXPECT_EQ(driver.Wait(), 1);
}

TEST_F(ZvbProgramsTest, AHostRunsTxAndRxWithUnifiedCommands)
{
    const std::string bin = quiltest::BinDir();
    const std::string folder = (Folder() / "driver").string();
    WriteSettings("UNIFIEDCMD=1\n");
    CZvbProgram driver({bin + "/zvb-simdriver", folder, "usb"});
    EXPECT_EQ(driver.Line(), folder + "/usb/0.sock");
    CZvbProgram host({bin + "/zvbhost", "ZVB_SetDeviceType", "1", "ZVB_OpenAdapter", "ZVB_SetChannel", "6",
                      "ZVB_StartTx", "100", "1023", "ZVB_StopTx", "ZVB_StartRx", "ZVB_GetRXStatisticsAllExt", "0", "0",
                      "-", "-", "-", "ZVB_GetRXStatisticsAllExt", "2", "0", "out", "-", "-",
                      "ZVB_GetRXStatisticsAllExt", "1", "0", "-", "outf", "-", "ZVB_StopRx", "ZVB_CloseAdapter"});
    const std::vector<std::string> expected = {
        "ZVB_SetDeviceType 1", "ZVB_OpenAdapter 1", "ZVB_SetChannel 1", "ZVB_StartTx 1", "ZVB_StopTx 1",
        "ZVB_StartRx 1", "ZVB_GetRXStatisticsAllExt 1", "ZVB_GetRXStatisticsAllExt 1 990",
        "ZVB_GetRXStatisticsAllExt 1 0.01", "ZVB_StopRx 1", "ZVB_CloseAdapter 1"};
    for (const std::string& line : expected)
        EXPECT_EQ(host.Line(), line);
    EXPECT_EQ(host.Wait(), 0);
}

// The radar, calibration dump and receive-setting exports through the host against the
// simulated driver: their results, the driver's dump files handed on, and no operation left
// unbuilt.
TEST_F(ZvbProgramsTest, AHostRunsTheRadarDumpAndReceiveSettingExports)
{
    const std::string bin = quiltest::BinDir();
    const std::string folder = (Folder() / "driver").string();
    ::setenv("ZVB_SIM_DUMP_DIR", Folder().c_str(), 1);
    CZvbProgram driver({bin + "/zvb-simdriver", folder, "usb"});
    ::unsetenv("ZVB_SIM_DUMP_DIR");
    EXPECT_EQ(driver.Line(), folder + "/usb/0.sock");
    const struct
    {
        const char* settings;
        std::vector<std::string> args;
        std::vector<std::string> lines;
    } runs[] = {
        {"",
         {"ZVB_RDDTest", "1", "ZVB_RDDTest", "0", "ZVB_RDDDumpFromFile", "ZVB_RDDStart", "ZVB_RDDStop", "ZVB_RDDTestExt",
          "1", "1", "1", "ZVB_RDDTestExt", "0", "1", "1", "ZVB_RDDStartExt", "2", "0", "ZVB_RDDStopExt", "2", "0",
          "ZVB_CalDump", "1", "ZVB_CalDumpStop", "out", "ZVB_SetRXVectorIdx", "0", "1", "2", "0", "0", "0",
          "ZVB_RxFilterPktLen", "0", "1", "1500", "0", "0", "0"},
         {"ZVB_RDDTest 1", "ZVB_RDDTest 1", "ZVB_RDDDumpFromFile 1", "ZVB_RDDStart 1", "ZVB_RDDStop 1",
          "ZVB_RDDTestExt 1", "ZVB_RDDTestExt 1", "ZVB_RDDStartExt 1", "ZVB_RDDStopExt 1", "ZVB_CalDump 1",
          "ZVB_CalDumpStop 1 0", "ZVB_SetRXVectorIdx 1", "ZVB_RxFilterPktLen 1"}},
        // The production station's run fetches the RDD log by command.
        {"CmdDump=1\n", {"ZVB_RDDStartExtATE", "1", "0", "ZVB_RDDStopExtATE", "1", "0"},
         {"ZVB_RDDStartExtATE 1", "ZVB_RDDStopExtATE 1"}},
    };
    for (const auto& run : runs) {
        WriteSettings(run.settings);
        ClearTrace();
        std::vector<std::string> args = {bin + "/zvbhost", "ZVB_SetDeviceType", "1", "ZVB_OpenAdapter"};
        args.insert(args.end(), run.args.begin(), run.args.end());
        args.push_back("ZVB_CloseAdapter");
        CZvbProgram host(args);
        EXPECT_EQ(host.Line(), "ZVB_SetDeviceType 1");
        EXPECT_EQ(host.Line(), "ZVB_OpenAdapter 1");
        for (const std::string& line : run.lines)
            EXPECT_EQ(host.Line(), line);
        EXPECT_EQ(host.Line(), "ZVB_CloseAdapter 1");
        EXPECT_EQ(host.Wait(), 0);
        EXPECT_FALSE(TraceHas("not available"));
        std::ifstream in(Folder() / "rdd_pulse.hex", std::ios::binary);
        const std::string pulses((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The driver's second radar test run (pulses 2 and 3); then the station's run of detector
        // 1 on input 0, after the two runs of the chip's detectors by the tests with indices.
        EXPECT_EQ(pulses, std::string(run.settings).empty()
                              ? "[RDD]00001002 00002002[RDD0]\r\n[RDD]00001003 00002003[RDD0]\r\n"
                              : "[RDD]00001004 00000100[RDD0]\r\n[RDD]00001005 00000100[RDD0]\r\n");
    }
}

TEST_F(ZvbProgramsTest, TheHostRefusesWhatItCannotCall)
{
    const std::string bin = quiltest::BinDir();
    const struct
    {
        std::vector<std::string> args;
    } cases[] = {
        {{"ZVB_NoSuchExport"}},
        {{"ZVB_SetDeviceType"}},
        {{"ZVB_SetDeviceType", "seven"}},
        {{"ZVB_RegisterCallBack", "mine", "0"}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args {bin + "/zvbhost"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        CZvbProgram host(args);
        EXPECT_EQ(host.Wait(), 1) << c.args[0];
    }
}

// The host's answers are the lines it prints: a standard output that takes none of them (a full
// disk: /dev/full, which needs no privilege) fails the run with the reason.
TEST_F(ZvbProgramsTest, TheHostFailsWhenItsStandardOutputTakesNothing)
{
    const std::string host = quiltest::BinDir() + std::string("/zvbhost");
    const std::string told = (Folder() / "told.txt").string();
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, told.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const char* argv[] = {host.c_str(), "ZVB_SetDeviceType", "7", nullptr};
    pid_t pid = -1;
    ASSERT_EQ(::posix_spawn(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ), 0);
    ::posix_spawn_file_actions_destroy(&actions);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    std::ifstream in(told);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find("zvbhost: the standard output cannot be written: No space left on device\n"), std::string::npos)
        << text;
}

TEST_F(ZvbProgramsTest, TheHostShowsTheCaptureWindowOnlyWithAWindowLoop)
{
    const std::string bin = quiltest::BinDir();
    ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    // With only a hidden window the loop ends at once; without --gui there is no window at all.
    // Both answer 1 and end cleanly.
    const std::vector<std::string> cases[] = {
        {bin + "/zvbhost", "--gui", "ZVB_ShowFFTCaptureDialog", "0"},
        {bin + "/zvbhost", "ZVB_ShowFFTCaptureDialog", "1"},
    };
    for (const auto& args : cases) {
        CZvbProgram host(args);
        EXPECT_EQ(host.Line(), "ZVB_ShowFFTCaptureDialog 1") << args[1];
        EXPECT_EQ(host.Wait(), 0) << args[1];
    }
    // A shown window keeps the host running until it is closed (here: until it is stopped).
    CZvbProgram shown({bin + "/zvbhost", "--gui", "ZVB_ShowFFTCaptureDialog", "1"});
    EXPECT_EQ(shown.Line(), "ZVB_ShowFFTCaptureDialog 1");
    ::unsetenv("QT_QPA_PLATFORM");
}

}  // namespace

TEST_F(ZvbProgramsTest, AHostDrivesTheSimulatedSerialModuleAsDeviceTypeFive)
{
    const std::string bin = quiltest::BinDir();
    CZvbProgram module({bin + "/zvb-simoid"});
    const std::string terminal = module.Line();
    ASSERT_EQ(terminal.rfind("/dev/", 0), 0u) << terminal;
    ::setenv("QUIL_COM100", terminal.c_str(), 1);
    CZvbProgram host({bin + "/zvbhost", "ZVB_SetDeviceType", "5", "ZVB_OpenAdapter", "ZVB_GetChipID", "ZVB_CloseAdapter"});
    EXPECT_EQ(host.Line(), "ZVB_SetDeviceType 1");
    EXPECT_EQ(host.Line(), "ZVB_OpenAdapter 1");
    EXPECT_EQ(host.Line(), std::to_string(0x7961).insert(0, "ZVB_GetChipID "));
    EXPECT_EQ(host.Line(), "ZVB_CloseAdapter 1");
    EXPECT_EQ(host.Wait(), 0);
    ::unsetenv("QUIL_COM100");
    // The chip-ID request, its acknowledgement and reply, and the host's ACK of the reply; then
    // test mode (mode 1, function 1 = 3) and back (function 1 = 0, mode 0).
    std::vector<std::string> lines;
    for (std::string line = module.Line(); line.rfind("cmd 0x01 set seq 0x04", 0) != 0 && line[0] != '<'; line = module.Line())
        lines.push_back(line);
    const std::vector<std::string> expected = {
        "cmd 0x53 query seq 0x00 payload 00000000", "-> ack seq 0x00", "-> reply seq 0x00 len 16", "host ack seq 0x00",
        "cmd 0x01 set seq 0x01 payload 000000000100000000000000", "-> ack seq 0x01",
        "cmd 0x01 set seq 0x02 payload 010000000100000003000000", "-> ack seq 0x02",
        "cmd 0x01 set seq 0x03 payload 010000000100000000000000", "-> ack seq 0x03"};
    EXPECT_EQ(lines, expected);
}

TEST_F(ZvbProgramsTest, AHostRunsTxAndACalibrationTestOnTheSimulatedDriver)
{
    const std::string bin = quiltest::BinDir();
    const std::string folder = (Folder() / "driver").string();
    const std::string profile = WriteFile(
        "profile.ini", "[Device]\nChipID = 0x7615\n[Calibration]\nEventCount = 1\nEventAddress = 0x10264\nEventValue = 0x3F\n");
    ::setenv("ZVB_SIM_PROFILE", profile.c_str(), 1);
    CZvbProgram driver({bin + "/zvb-simdriver", folder, "usb"});
    ::unsetenv("ZVB_SIM_PROFILE");
    EXPECT_EQ(driver.Line(), folder + "/usb/0.sock");
    CZvbProgram host({bin + "/zvbhost", "ZVB_SetDeviceType", "1", "ZVB_OpenAdapter", "ZVB_StartTx", "100", "1024",
                      "ZVB_StopTx", "ZVB_CalibrationTestMode", "1", "ZVB_CalibrationRobustTest", "2", "2",
                      "ZVB_CloseAdapter"});
    const std::vector<std::string> expected = {"ZVB_SetDeviceType 1", "ZVB_OpenAdapter 1", "ZVB_StartTx 1",
                                               "ZVB_StopTx 1", "ZVB_CalibrationTestMode 0",
                                               "ZVB_CalibrationRobustTest 1", "ZVB_CloseAdapter 1"};
    for (const std::string& line : expected)
        EXPECT_EQ(host.Line(), line);
    EXPECT_EQ(host.Wait(), 0);
    std::vector<std::string> notes;
    for (std::string line = driver.Line(); notes.size() < 4 && !line.empty(); line = driver.Line())
        if (line.rfind("  tx ring", 0) == 0 || line.rfind("  calibration", 0) == 0)
            notes.push_back(line);
    ASSERT_EQ(notes.size(), 4u);
    EXPECT_EQ(notes[0], "  tx ring-mask 0x1 repeat 100 length 1056") << "1024 bytes and the descriptor";
    EXPECT_EQ(notes[1], "  calibration mode 1");
    EXPECT_EQ(notes[2], "  calibration item 0x4") << "item 2 as its bit";
    std::ifstream result(Folder() / "CalResult.txt");
    std::string text((std::istreambuf_iterator<char>(result)), std::istreambuf_iterator<char>());
    EXPECT_NE(text.find(" 2. RX DCOC Cal\nCR_00010264\t\n0x0000003F\t\n0x0000003F\t\n"), std::string::npos) << text;
}

namespace {

// The ZVB_SIM_ settings a source file reads.
std::set<std::string> SettingsRead(const std::string& source)
{
    std::ifstream in(std::string(quiltest::SourceDir()) + "/platform/wlan/" + source);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::set<std::string> found;
    const std::regex read("getenv\\(\"(ZVB_SIM_[A-Z_]+)\"\\)");
    for (auto it = std::sregex_iterator(text.begin(), text.end(), read); it != std::sregex_iterator(); ++it)
        found.insert((*it)[1]);
    return found;
}

}  // namespace

// Each simulated program's help names every setting it reads (as its sources read them), so a
// person finds the state folder, the journal and the dumps without the sources.
TEST_F(ZvbProgramsTest, EachSimulatedProgramsHelpNamesTheSettingsItReads)
{
    const struct
    {
        const char* program;
        std::vector<std::string> sources;  // its main and where its device reads the environment
    } cases[] = {
        {"zvb-simdev", {"ZvbSimDevMain.cpp", "CZvbSimDevice.cpp"}},
        {"zvb-simdriver", {"ZvbSimDriverMain.cpp"}},
        {"zvb-simoid", {"ZvbSimOidMain.cpp", "CZvbOidModule.cpp"}},
    };
    for (const auto& c : cases) {
        CZvbProgram program({std::string(quiltest::BinDir()) + "/" + c.program, "--help"});
        std::string help;
        for (std::string line = program.Line(); line != "<end>" && line != "<no line>"; line = program.Line())
            help += line + "\n";
        EXPECT_EQ(program.Wait(), 0) << c.program;
        std::set<std::string> read;
        for (const std::string& source : c.sources)
            read.merge(SettingsRead(source));
        EXPECT_FALSE(read.empty()) << c.program;
        for (const std::string& setting : read)
            EXPECT_NE(help.find(setting), std::string::npos) << c.program << " --help leaves out " << setting << ":\n" << help;
    }
}
