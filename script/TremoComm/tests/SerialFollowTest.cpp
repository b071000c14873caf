/*
 * Runs serial channels against pseudo-terminals and a temporary sysfs tree, so ports can vanish,
 * return and carry USB interface numbers without hardware. CFollowedPorts publishes the tree and
 * the device nodes through environment variables, and the tests judge the channels by received
 * bytes, return values and log text. The environment belongs to the whole process, so a fixture
 * has to outlive the channels that use it, and its destructor clears what it set. The last test
 * steers the serial library through journal and fault variables instead, which are set before the
 * channel opens.
 */
#include "CPtyPair.h"
#include "CTestReceiver.h"
#include "CTremoLogCapture.h"

#include "TremoComm/AutoConnectionChannel.h"
#include "TremoComm/CommIoRs232Channel.h"
#include "TremoComm/Rs232Channel.h"
#include "testsupport/QuilWaitFor.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;
using PortBytes = std::vector<std::uint8_t>;

namespace {

bool WaitForLog(const CTremoLogCapture& log, const std::string& fragment, int timeoutMs = 10000)
{
    // The whole captured log is searched at each poll, so a line written before the call satisfies
    // the wait too; the fragment has to be one that no earlier step logs.
    return QuilWaitFor([&] { return log.HasContaining(fragment); }, timeoutMs);
}

// Serial ports of a fake sysfs tree whose device nodes are links to pseudo-terminals, so a
// port can be unplugged (link and terminal gone) and plugged in again.
class CFollowedPorts {
public:
    // The directory member is built before this body runs, so Root() is usable; the sys directory
    // itself appears with the first Plug.
    CFollowedPorts() { ::setenv("TREMO_SYSFS_ROOT", (Root() / "sys").c_str(), 1); }
    ~CFollowedPorts()
    {
        ::unsetenv("TREMO_SYSFS_ROOT");
        // A port plugged twice is listed twice; clearing a variable that is already gone does
        // nothing.
        for (int com : m_coms)
            ::unsetenv(("QUIL_COM" + std::to_string(com)).c_str());
    }
    fs::path Root() const { return fs::path(m_dir.path().toStdString()); }

    // Port COM<com> named <name> with the given hardware numbers; returns its terminal.
    std::unique_ptr<CPtyPair> Plug(const std::string& name, int com, const char* pid, const char* mi)
    {
        // The ids lie in the device directory and the interface number in its child, for example
        // tremo-mi2 and tremo-mi2/tremo-mi2:1.0. The tty entry links to the child, so the ids are
        // found one level above the link's target.
        const fs::path usb = Root() / "sys" / "devices" / name;
        const fs::path interface = usb / (name + ":1.0");
        fs::create_directories(interface);
        std::ofstream(usb / "idVendor") << "3f1a\n";
        std::ofstream(usb / "idProduct") << pid << "\n";
        if (mi)
            std::ofstream(interface / "bInterfaceNumber") << mi << "\n";
        const fs::path tty = Root() / "sys" / "class" / "tty" / name;
        fs::create_directories(tty);
        // Unplug leaves the sysfs entries in place, so on a second Plug the link is there already
        // and creating it again would throw.
        if (!fs::exists(tty / "device"))
            fs::create_directory_symlink(interface, tty / "device");
        // The pair gets a number of its own, 1081 for COM81, while QUIL_COM81 is set below to the
        // link. The variable therefore names the same path after a replug, although the terminal
        // behind it is new.
        auto pty = std::make_unique<CPtyPair>(1000 + com);
        const fs::path link = Root() / name;
        // Creating a link over an existing name throws; removing a name that does not exist merely
        // returns false.
        fs::remove(link);
        fs::create_symlink(pty->SlavePath(), link);
        ::setenv(("QUIL_COM" + std::to_string(com)).c_str(), link.c_str(), 1);
        m_coms.push_back(com);
        return pty;
    }
    // Only the device node and the terminal go; the sysfs entries and the variable stay. The
    // caller's pointer is null afterwards, until Plug supplies a new pair.
    void Unplug(const std::string& name, std::unique_ptr<CPtyPair>& pty)
    {
        // The link goes first, so whoever notices the terminal's hang-up finds the node already
        // missing.
        fs::remove(Root() / name);
        pty.reset();
    }

private:
    // Deletes the whole tree when destroyed, which happens after the destructor body has cleared
    // the variables.
    QTemporaryDir m_dir;
    std::vector<int> m_coms;
};

}  // namespace

TEST(SerialFollowTest, AnUnpluggedPortIsReportedOnceAndReopenedWhenItReturns)
{
    // Declared before the channel and so destroyed after it: what the channel logs while it is
    // torn down still finds the capture alive.
    CTremoLogCapture log;
    CFollowedPorts ports;
    auto pty = ports.Plug("tremo-follow", 81, "0a03", "02");
    CTestReceiver sink;
    tremo::Rs232Channel channel(81, 115200, 0, 20);
    channel.SetSink(&sink);
    std::uint8_t on = 1;
    ASSERT_EQ(0, channel.IoControl(tremo::SET_AUTO_RECONN_TO_SAME_COM_NUM, &on, nullptr));
    ASSERT_TRUE(channel.Open());
    pty->Write({0x01});
    ASSERT_TRUE(sink.WaitForBytes(1));
    ports.Unplug("tremo-follow", pty);
    // The loss has to be noticed before the port returns; with a quick replug the channel could
    // miss the gap, and there would be nothing to re-open.
    ASSERT_TRUE(WaitForLog(log, "[RS232 Channel] Port COM81 disappeared! Close it! Wait to re-open it..."));
    EXPECT_EQ(1, sink.Drains());
    pty = ports.Plug("tremo-follow", 81, "0a03", "02");
    // The number stands right before "appeared!", so the earlier "COM81 disappeared!" line cannot
    // satisfy this wait.
    ASSERT_TRUE(WaitForLog(log, "[RS232 Channel] Port COM81 appeared! Re-open it!"));
    pty->Write({0x02});
    // The sink keeps its bytes across the re-open, so the count is one from before the loss plus
    // one from after it.
    ASSERT_TRUE(sink.WaitForBytes(2));
    EXPECT_EQ(PortBytes({0x01, 0x02}), sink.Bytes());
    EXPECT_EQ(1, log.CountContaining("disappeared!"));
    channel.Close();
}

TEST(SerialFollowTest, AutoConnectionPicksTheInterfaceOfItsOrder)
{
    // An expectedCom of -1 stands for no port, for which CheckPort has to return 1 instead of 0; a
    // null logged skips the log check.
    struct Case {
        const char* name;
        int miOrder;
        int expectedCom;
        const char* logged;
    };
    // The order is a position among the interfaces sorted by number, not the number itself. With
    // MI 00 on COM82 and MI 02 on COM83, order 1 gives COM83, and order 2 finds nothing although
    // an MI 2 exists.
    const std::vector<Case> cases = {
        {"second interface in MI order", 1, 83, "[Auto-Connection] Use the active port:83 (MI_ORDER:1)"},
        {"first interface", 0, 82, "[Auto-Connection] Use the active port:82 (MI_ORDER:0)"},
        {"no such interface", 2, -1, nullptr},
    };
    for (const Case& c : cases) {
        CTremoLogCapture log;
        CFollowedPorts ports;
        // The higher interface is plugged first, so the order of creation differs from the order
        // expected of the channel.
        auto mi2 = ports.Plug("tremo-mi2", 83, "0a07", "02");
        auto mi0 = ports.Plug("tremo-mi0", 82, "0a07", "00");
        CTestReceiver sink;
        tremo::AutoConnectionChannel channel(20);
        channel.SetSink(&sink);
        channel.IoControl(0x5001, const_cast<char*>("PID_0A07"), nullptr);
        std::uint8_t order = static_cast<std::uint8_t>(c.miOrder);
        channel.IoControl(0x5004, &order, nullptr);
        // With a stability interval of 0 one CheckPort is enough to settle on a port, which is why
        // a single result is judged.
        std::int32_t interval = 0;
        channel.IoControl(0x5005, &interval, nullptr);
        const int result = channel.CheckPort();
        EXPECT_EQ(c.expectedCom == -1 ? 1 : 0, result) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log.HasContaining(c.logged)) << c.name;
        }
        EXPECT_TRUE(log.HasContaining("[Auto-Connection] Find the active port:83 MI:2 dev:tremo-mi2 (COM83)-USB\\VID_3F1A&PID_0A07&MI_02"))
            << c.name;
        channel.Close();
    }
}

TEST(SerialFollowTest, AutoConnectionKeepsTheHigherPortOfADuplicateInterface)
{
    CTremoLogCapture log;
    CFollowedPorts ports;
    // Both ports claim interface 1, so only one can take position 0. No order is sent here, and
    // the log expected below shows position 0 in use.
    auto low = ports.Plug("tremo-dup-a", 84, "0a07", "01");
    auto high = ports.Plug("tremo-dup-b", 85, "0a07", "01");
    CTestReceiver sink;
    tremo::AutoConnectionChannel channel(20);
    channel.SetSink(&sink);
    channel.IoControl(0x5001, const_cast<char*>("PID_0A07"), nullptr);
    std::int32_t interval = 6000;
    channel.IoControl(0x5005, &interval, nullptr);
    EXPECT_TRUE(log.HasContaining("port stability check interval:6000, set as maxima value: 5000."));
    interval = 0;
    channel.IoControl(0x5005, &interval, nullptr);
    EXPECT_EQ(0, channel.CheckPort());
    EXPECT_TRUE(log.HasContaining("[Auto-Connection] Duplicate MI(1) device! Use the last MI device(port:85)!"));
    EXPECT_TRUE(log.HasContaining("[Auto-Connection] Use the active port:85 (MI_ORDER:0)"));
    // No MI_ part and an MI_ without digits both give -1; the digits are hexadecimal and either
    // case is accepted, so mi_1a is 26.
    EXPECT_EQ(-1, tremo::AutoConnectionChannel::MiNumberOf("USB\\VID_3F1A&PID_0A07"));
    EXPECT_EQ(-1, tremo::AutoConnectionChannel::MiNumberOf("USB\\VID_3F1A&MI_"));
    EXPECT_EQ(0x1A, tremo::AutoConnectionChannel::MiNumberOf("usb\\vid_3f1a&mi_1a"));
    // The port goes away: the next check loses it.
    ports.Unplug("tremo-dup-b", high);
    // Any value but 2 makes the predicate run at least one check. COM84 is still plugged with the
    // same interface, so a check after the loss has a port to go to.
    int result = 1;
    // Checked until the check reports the loss, and not once more (a further check reconnects).
    QuilWaitFor([&] { return result == 2 || (result = channel.CheckPort()) == 2; }, 10000);
    EXPECT_EQ(2, result);
    channel.Close();
}

TEST(SerialFollowTest, AutoConnectionReportsAMissingLastPortOnce)
{
    CTremoLogCapture log;
    CFollowedPorts ports;
    auto port = ports.Plug("tremo-last", 86, "0a07", "00");
    {
        // This channel is there to make COM86 the last used port. It is gone before the
        // unplugging, so what the second channel reports comes from memory that outlives a channel
        // object.
        CTestReceiver sink;
        tremo::AutoConnectionChannel first(20);
        first.SetSink(&sink);
        first.IoControl(0x5001, const_cast<char*>("PID_0A07"), nullptr);
        std::int32_t interval = 0;
        first.IoControl(0x5005, &interval, nullptr);
        ASSERT_EQ(0, first.CheckPort());
        first.Close();
    }
    ports.Unplug("tremo-last", port);
    CTestReceiver sink;
    tremo::AutoConnectionChannel channel(20);
    channel.SetSink(&sink);
    std::uint8_t useLast = 1;
    channel.IoControl(0x5003, &useLast, nullptr);
    // Every check fails, yet the three together may log the missing port once.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1, channel.CheckPort());
    EXPECT_EQ(1, log.CountContaining("[Auto-Connection] The last used Port COM86 does not exist!"));
    // The remembered port is shared by the channels of the process and would otherwise carry over
    // into later tests.
    tremo::AutoConnectionChannel::ForgetLastPort();
}

TEST(SerialFollowTest, CommIoChannelUsesTheLibraryAndItsFaults)
{
    ASSERT_TRUE(QFile::exists(QCoreApplication::applicationDirPath() + "/libQzvCommIO.so"));
    QTemporaryDir dir;
    const std::string journal = dir.filePath("commio.txt").toStdString();
    ::setenv("QZV_COMMIO_JOURNAL", journal.c_str(), 1);
    CTremoLogCapture log;
    {
        // The scope ends the channel before the journal is read, so whatever its closing and
        // destruction write is included.
        CPtyPair pty(87);
        CTestReceiver sink;
        tremo::CommIoRs232Channel channel(87, 921600, 0, 20);
        EXPECT_TRUE(tremo::CommIoRs232Channel::LibraryLoaded());
        channel.SetSink(&sink);
        ASSERT_TRUE(channel.Open());
        // The handshake goes through the library's write.
        const PortBytes sync = {0xAC, 0xDB, 0xCF, 0xE5};
        EXPECT_TRUE(CPtyPair::Contains(pty.ReadUntil(sync), sync));
        channel.Close();
    }
    EXPECT_TRUE(log.HasContaining("QZV COMM IO Init"));
    EXPECT_TRUE(log.HasContaining("CommIoRs232Channel::CommIoSetCommTimeouts(1)"));
    std::ifstream in(journal);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("QzvCommIOCreate COM87 open"));
    EXPECT_NE(std::string::npos, text.find("QzvCommIOWrite 4 4"));
    EXPECT_NE(std::string::npos, text.find("QzvCommIODeInit"));
    // An initialisation the library refuses fails the open.
    ::setenv("QZV_COMMIO_FAULTS", "QzvCommIOInit=0", 1);
    {
        CPtyPair pty(88);
        CTestReceiver sink;
        tremo::CommIoRs232Channel channel(88, 921600, 0, 20);
        channel.SetSink(&sink);
        EXPECT_FALSE(channel.Open());
        EXPECT_EQ(4, channel.GetStatus());
    }
    ::unsetenv("QZV_COMMIO_FAULTS");
    // A journal that cannot be written (a path no file can have, a named pipe no one reads) is
    // told with the path and the reason, and fails the open before anything is sent.
    const std::string pipe = dir.filePath("pipe").toStdString();
    // Opening a pipe for writing with no reader gives "No such device or address" only when the
    // open does not block; a blocking open would hang here.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    // Nor one through a link another user planted, nor a file others may write: the port's
    // bytes would reach that user.
    const std::string linked = dir.filePath("linked").toStdString();
    std::ofstream(linked).close();
    const std::string link = dir.filePath("link").toStdString();
    ASSERT_EQ(::symlink(linked.c_str(), link.c_str()), 0);
    const std::string open = dir.filePath("open").toStdString();
    std::ofstream(open).close();
    // The mode is set explicitly because the umask can strip the write bits for others at
    // creation.
    ASSERT_EQ(::chmod(open.c_str(), 0666), 0);
    const struct
    {
        std::string path;
        std::string why;
    } unusable[] = {{"/proc/quil-no-such-journal.txt", "No such file or directory"},
                    {pipe, "No such device or address"},
                    {link, "it is a link"},
                    {open, "others may write into it"}};
    for (const auto& c : unusable) {
        ::setenv("QZV_COMMIO_JOURNAL", c.path.c_str(), 1);
        CPtyPair pty(89);
        CTestReceiver sink;
        tremo::CommIoRs232Channel channel(89, 921600, 0, 20);
        channel.SetSink(&sink);
        // Google Test allows one stderr capture at a time, so each pass ends its own before the
        // next begins.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(channel.Open()) << c.path;
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_NE(told.find("libQzvCommIO: QZV_COMMIO_JOURNAL " + c.path + " cannot be written: " + c.why),
                  std::string::npos)
            << told;
    }
    // Both files began empty; a size of 0 shows that nothing was written, neither through the link
    // nor directly.
    EXPECT_EQ(fs::file_size(linked), 0u);
    EXPECT_EQ(fs::file_size(open), 0u);
    ::unsetenv("QZV_COMMIO_JOURNAL");
}
