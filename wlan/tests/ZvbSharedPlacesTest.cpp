// What the WLAN library, its fake access point and the access point's namespace script open in
// places another local user may write: planted folders, links and held locks are refused with
// their path and the reason, and the password stays out of what others can read.
#include "ZvbTestSupport.h"

#include "CZvbFakeAp.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"
#include "wlan/engine/ULMAX.h"
#include "wlan/platform/CZvbIniReader.h"
#include "wlan/platform/CZvbNamedMutex.h"
#include "wlan/platform/CZvbOutputFile.h"
#include "wlan/platform/CZvbPaths.h"

#include <arpa/inet.h>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <netinet/in.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

std::string SharedPlaceRead(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void SharedPlaceWrite(const std::filesystem::path& path, const std::string& text)
{
    std::ofstream(path, std::ios::binary) << text;
}

// Sets an environment variable while it lives (unset with nullptr), then puts the old one back.
class CSharedPlaceEnv
{
public:
    CSharedPlaceEnv(const char* name, const char* value) : m_name(name)
    {
        if (const char* old = std::getenv(name)) {
            m_had = true;
            m_old = old;
        }
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~CSharedPlaceEnv()
    {
        if (m_had)
            ::setenv(m_name.c_str(), m_old.c_str(), 1);
        else
            ::unsetenv(m_name.c_str());
    }

private:
    std::string m_name, m_old;
    bool m_had = false;
};

// What the output of a command was (stdout and stderr) and how it ended.
struct SSharedPlaceRun
{
    int exitCode = -1;
    std::string output;
};

SSharedPlaceRun SharedPlaceRun(const std::string& command)
{
    SSharedPlaceRun run;
    if (std::FILE* pipe = ::popen((command + " 2>&1").c_str(), "r")) {
        char buffer[512];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
            run.output.append(buffer, n);
        const int status = ::pclose(pipe);
        run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    return run;
}

// Whether a process ended (one the test program reaps, being the reaper of orphans, too).
bool SharedPlaceEnded(pid_t pid)
{
    if (::waitpid(pid, nullptr, WNOHANG) == pid || ::kill(pid, 0) != 0)
        return true;
    const std::string stat = SharedPlaceRead(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
    return stat.find(") Z") != std::string::npos || stat.empty();
}

class ZvbSharedPlacesTest : public CZvbTest
{
};

// The third number of a link-local network 169.254.N.0/30 no address of this machine is in, so
// that a namespace a test makes is on a network of its own, whatever other runs left or hold;
// -1 when none is free.
int SharedPlaceFreeNetwork()
{
    const std::string used = SharedPlaceRun("ip -o -4 addr show").output;
    for (int k = 0; k < 200; ++k) {
        const int n = 20 + int((::getpid() + k) % 200);
        if (used.find(" 169.254." + std::to_string(n) + ".") == std::string::npos)
            return n;
    }
    return -1;
}

// Clears what an earlier run of these tests that was stopped half-way left: a namespace named
// stem<pid> whose pid is gone, the processes in it and its veth pair.
void SharedPlaceClearStaleNamespaces(const std::string& stem, const std::string& linkStem)
{
    std::istringstream list(SharedPlaceRun("ip netns list").output);
    for (std::string line; std::getline(list, line);) {
        const std::string name = line.substr(0, line.find(' '));
        if (name.rfind(stem, 0) != 0 || name.size() == stem.size() ||
            name.find_first_not_of("0123456789", stem.size()) != std::string::npos)
            continue;
        const long pid = std::atol(name.c_str() + stem.size());
        // A run killed half-way may linger as a zombie: it is gone all the same.
        if (pid <= 0 || pid == ::getpid() || !SharedPlaceEnded(pid_t(pid)))
            continue;
        SharedPlaceRun("ip netns pids " + name + " | xargs -r kill -9");
        SharedPlaceRun("ip link del " + linkStem + std::to_string(pid % 100000) + "0");
        SharedPlaceRun("ip netns del " + name);
    }
}

// Takes down what a test started with the namespace script, however the test ends: the
// script's "down", and the processes the test recorded.
class CSharedPlaceNamespace
{
public:
    CSharedPlaceNamespace(std::string env, std::string script) : m_env(std::move(env)), m_script(std::move(script)) {}
    ~CSharedPlaceNamespace()
    {
        SharedPlaceRun(m_env + "sh " + m_script + " down");
        // Only a process that is still the one recorded (its start time the same), never one
        // that took its number since.
        for (const auto& [pid, started] : m_pids)
            if (!started.empty() && StartTime(pid) == started)
                ::kill(pid, SIGKILL);
    }
    CSharedPlaceNamespace(const CSharedPlaceNamespace&) = delete;
    CSharedPlaceNamespace& operator=(const CSharedPlaceNamespace&) = delete;
    void Own(pid_t pid) { m_pids.emplace_back(pid, StartTime(pid)); }

private:
    // Field 22 of /proc/<pid>/stat, or empty.
    static std::string StartTime(pid_t pid)
    {
        const std::string stat = SharedPlaceRead(std::filesystem::path("/proc") / std::to_string(pid) / "stat");
        std::istringstream fields(stat.substr(stat.rfind(')') == std::string::npos ? 0 : stat.rfind(')') + 2));
        std::string field;
        for (int i = 3; i <= 22 && fields >> field; ++i) {
        }
        return fields ? field : std::string();
    }

    std::string m_env, m_script;
    std::vector<std::pair<pid_t, std::string>> m_pids;
};

// Where XDG_RUNTIME_DIR is unset the locks go to the shared temporary folder: one another user
// made first (with a link in a lock file's place, a lock that user holds), one others may write
// into, or a link in its place is passed over for a folder of the user's own.
TEST_F(ZvbSharedPlacesTest, ALockFolderNotTheUsersOwnIsPassedOverAndNoLockFileIsOpenedThroughALink)
{
    const struct
    {
        const char* what;
        bool other;       // given to the other user, as if that user had made it first
        mode_t mode;      // of the planted folder
        bool link;        // the folder's place holds a link to a folder of the user's own
        const char* why;  // the refusal's reason
        bool otherAbove = false;  // the temporary folder that holds it is another user's
    } cases[] = {
        {"made by another user", true, 0777, false, "it belongs to another user (uid 65534)"},
        {"others may write into it", false, 0777, false, "others may write into it"},
        {"another user's link in its place", true, 0700, true, "it is a link another user (uid 65534) owns"},
        {"the user's own inside another user's folder", false, 0700, false, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.other || c.otherAbove) && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        const std::filesystem::path tmp = Folder() / (std::string("tmp-") + std::to_string(&c - cases));
        const std::filesystem::path home = Folder() / (std::string("home-") + std::to_string(&c - cases));
        std::filesystem::create_directories(tmp);
        std::filesystem::create_directories(home);
        const std::filesystem::path shared = tmp / ("zvb-" + std::to_string(::geteuid()));
        const std::filesystem::path planted = c.link ? tmp / "elsewhere" : shared;
        ASSERT_EQ(::mkdir(planted.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(planted.c_str(), c.mode), 0);
        if (c.link)
            std::filesystem::create_directory_symlink(planted, shared);
        const std::filesystem::path victim = Folder() / "victim.txt";
        const std::string index = std::to_string(&c - cases);  // a name is opened once per process
        std::filesystem::create_symlink(victim, planted / ("zvb-PLANTED_LINK" + index + ".lock"));
        SharedPlaceWrite(planted / ("zvb-PLANTED_HELD" + index + ".lock"), "");
        if (c.other)
            for (const auto& entry : std::filesystem::directory_iterator(planted))
                ASSERT_TRUE(quiltest::GiveToOtherUser(entry.path().string()));
        if (c.other)
            ASSERT_TRUE(quiltest::GiveToOtherUser(planted.string()));
        if (c.other && c.link)
            ASSERT_TRUE(quiltest::GiveToOtherUser(shared.string()));
        if (c.otherAbove) {
            ASSERT_EQ(::chmod(tmp.c_str(), 0755), 0);
            ASSERT_TRUE(quiltest::GiveToOtherUser(tmp.string()));
        }
        const std::string why = c.otherAbove ? "the folder " + tmp.string() +
                                                   " above it is refused: it belongs to another user (uid 65534)"
                                             : std::string(c.why);

        CSharedPlaceEnv runtime("XDG_RUNTIME_DIR", nullptr);
        CSharedPlaceEnv tmpdir("TMPDIR", tmp.c_str());
        CSharedPlaceEnv homeDir("HOME", home.c_str());
        EXPECT_EQ(CZvbNamedMutex::FolderRefusal(shared.string()), why);
        const std::string lockFile = CZvbNamedMutex::LockFileOf("PLANTED_LINK" + index);
        EXPECT_EQ(lockFile.rfind((home / ".zvb-locks").string() + "/", 0), 0u) << lockFile;
        const std::string own = (home / ".zvb-locks").string();
        struct stat info {};
        ASSERT_EQ(::lstat(own.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        // The other user's lock would hold the name for good; the link would make a file where it leads.
        int held[2];
        ASSERT_EQ(::pipe(held), 0);
        const pid_t holder = ::fork();
        ASSERT_GE(holder, 0);
        if (holder == 0) {
            const int fd = ::open((planted / ("zvb-PLANTED_HELD" + index + ".lock")).c_str(), O_RDWR);
            ::flock(fd, LOCK_EX);
            char ready = 'r';
            [[maybe_unused]] ssize_t w = ::write(held[1], &ready, 1);
            ::pause();
            ::_exit(0);
        }
        char ready = 0;
        ASSERT_EQ(::read(held[0], &ready, 1), 1);
        std::atomic<bool> locked {false};
        std::thread taker([&] {
            CZvbNamedMutex first("PLANTED_LINK" + index);
            CZvbNamedMutex second("PLANTED_HELD" + index);
            CZvbNamedMutexLock a(first);
            CZvbNamedMutexLock b(second);
            locked = true;
        });
        EXPECT_TRUE(QuilWaitFor([&] { return locked.load(); }, 5000)) << "a lock another user holds was waited for";
        ::kill(holder, SIGKILL);
        ::waitpid(holder, nullptr, 0);
        taker.join();
        ::close(held[0]);
        ::close(held[1]);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(victim))) << "a lock file made through the link";
    }
}

// The port power switch writes "Port.txt" into the current folder: a link planted there is not
// followed, and a file another user made there first (or one others may write) is neither
// emptied nor written, so the file keeps its text.
TEST_F(ZvbSharedPlacesTest, ThePortFileIsNeverWrittenThroughALinkNorIntoAnotherUsersFile)
{
    const std::filesystem::path victim = Folder() / "root-file.txt";
    const std::filesystem::path port = Folder() / "Port.txt";
    const struct {
        const char* what;
        bool other;
        mode_t mode;
        bool link;
    } cases[] = {
        {"a link", false, 0600, true},
        {"another user's file", true, 0644, false},
        {"a file others may write", false, 0666, false},
    };
    WriteSettings("PortPowerTool=/bin/true\n");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.other && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        std::filesystem::remove(port);
        std::filesystem::remove(victim);
        SharedPlaceWrite(c.link ? victim : port, "keep me\n");
        ASSERT_EQ(::chmod((c.link ? victim : port).c_str(), c.mode), 0);
        if (c.link)
            std::filesystem::create_symlink(victim, port);
        if (c.other)
            ASSERT_TRUE(quiltest::GiveToOtherUser(port.string()));
        char old[4096];
        ASSERT_NE(::getcwd(old, sizeof old), nullptr);
        ASSERT_EQ(::chdir(Folder().c_str()), 0);
        int result = -1;
        {
            ULMAX engine;
            result = engine.PLOX_ParallelOnOff(1, 0x378, 2, 0, 0, 0);
        }
        ASSERT_EQ(::chdir(old), 0);
        EXPECT_EQ(result, 0);
        EXPECT_EQ(SharedPlaceRead(c.link ? victim : port), "keep me\n");
        EXPECT_TRUE(TraceHas("Create PowerOnOffSetting fail"));
    }
}

// A settings file decides where the library logs in and what it runs: one another user made
// first (in a shared folder both may write), one others may write, or a link is not read, and
// the refusal names it and why.
TEST_F(ZvbSharedPlacesTest, ASettingsFileNotTheUsersOwnIsNotRead)
{
    const std::filesystem::path own = Folder() / "own.ini";
    SharedPlaceWrite(own, "[Settings]\nAPIP=192.0.2.1\n");
    ASSERT_EQ(::chmod(own.c_str(), 0644), 0);
    EXPECT_EQ(CZvbIniReader::GetFileString(own.string(), "Settings", "APIP", "none"), "192.0.2.1");
    int index = 0;
    for (const quiltest::SPlantedFile& c : quiltest::PlantedFileCases()) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path path = Folder() / ("zvb-" + std::to_string(index++) + ".ini");
        if (const std::string skipped = quiltest::PlantFile(c, path, "[Settings]\nAPIP=192.0.2.66\n", own);
            !skipped.empty()) {
            ASSERT_NE(skipped.rfind("cannot", 0), 0u) << skipped;
            std::printf("skipped \"%s\": %s\n", c.what, skipped.c_str());
            continue;
        }
        testing::internal::CaptureStderr();
        EXPECT_EQ(CZvbIniReader::GetFileString(path.string(), "Settings", "APIP", "none"), "none");
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, "libZVBDLL: the settings file " + path.string() + " is refused: " + c.why +
                            "; its settings are not read\n");
    }
    // No file at all is no refusal: the default holds and nothing is said.
    testing::internal::CaptureStderr();
    EXPECT_EQ(CZvbIniReader::GetFileString((Folder() / "missing.ini").string(), "Settings", "APIP", "none"), "none");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

// ZVB_OUTPUT_DIR another user may write into, or replace through a folder above it, is refused
// with its path and why, and the result files go to the user's own folder; one of the user's own
// below a sticky shared folder is taken. A result file is never written through a link nor into
// another user's file, and a new one is the user's alone.
TEST_F(ZvbSharedPlacesTest, AnOutputFolderOthersMayChangeIsRefusedAndNoResultFileGoesThroughALink)
{
    namespace fs = std::filesystem;
    CSharedPlaceEnv state("XDG_STATE_HOME", (Folder() / "state").c_str());
    const fs::path open = Folder() / "open";
    fs::create_directory(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const fs::path sticky = Folder() / "sticky";
    fs::create_directory(sticky);
    ASSERT_EQ(::chmod(sticky.c_str(), 01777), 0);
    const struct {
        const char* what;
        fs::path folder;
        bool other;
        mode_t mode;
        std::string why;  // empty: taken
        bool otherAbove = false;  // the folder that holds it is another user's
    } cases[] = {
        {"another user's", Folder() / "theirs", true, 0777, "it belongs to another user (uid 65534)"},
        {"others may write into it", Folder() / "shared", false, 0777, "others may write into it"},
        // An output of the user's own is the user's whatever its group may do.
        {"its group may write into it", Folder() / "group", false, 0770, ""},
        {"below a folder others may write", open / "mine", false, 0700,
         "the folder " + open.string() + " above it is refused: others may write into it and it is not sticky"},
        {"the user's own below a sticky folder", sticky / "mine", false, 0700, ""},
        {"the user's own inside another user's folder", Folder() / "their-top" / "mine", false, 0700,
         "the folder " + (Folder() / "their-top").string() + " above it is refused: it belongs to another user (uid 65534)",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if ((c.other || c.otherAbove) && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped \"%s\": %s\n", c.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        if (c.otherAbove) {
            ASSERT_EQ(::mkdir(c.folder.parent_path().c_str(), 0755), 0);
            ASSERT_TRUE(quiltest::GiveToOtherUser(c.folder.parent_path().string()));
        }
        ASSERT_EQ(::mkdir(c.folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(c.folder.c_str(), c.mode), 0);
        if (c.other)
            ASSERT_TRUE(quiltest::GiveToOtherUser(c.folder.string()));
        CSharedPlaceEnv output("ZVB_OUTPUT_DIR", c.folder.c_str());
        testing::internal::CaptureStderr();
        const std::string chosen = CZvbPaths::OutputDir();
        const std::string told = testing::internal::GetCapturedStderr();
        if (c.why.empty()) {
            EXPECT_EQ(chosen, c.folder.string());
            EXPECT_EQ(told, "");
        } else {
            EXPECT_EQ(chosen, CZvbPaths::UserOutputDir());
            EXPECT_EQ(told, "libZVBDLL: ZVB_OUTPUT_DIR " + c.folder.string() + " is refused: " + c.why +
                                "; result files go to " + CZvbPaths::UserOutputDir() + "\n");
        }
    }

    // What another user planted in a folder the results once went to.
    const fs::path victim = Folder() / "root-script.sh";
    SharedPlaceWrite(victim, "keep me\n");
    fs::create_symlink(victim, Folder() / "err.txt");
    testing::internal::CaptureStderr();
    CZvbOutputFile linked;
    EXPECT_FALSE(linked.Open((Folder() / "err.txt").string(), true));
    if (quiltest::OtherUserUnavailable().empty()) {
        SharedPlaceWrite(Folder() / "theirs.txt", "theirs\n");
        ASSERT_TRUE(quiltest::GiveToOtherUser((Folder() / "theirs.txt").string()));
        CZvbOutputFile theirs;
        EXPECT_FALSE(theirs.Open((Folder() / "theirs.txt").string(), false));
        EXPECT_EQ(SharedPlaceRead(Folder() / "theirs.txt"), "theirs\n");
    }
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(SharedPlaceRead(victim), "keep me\n");
    CZvbOutputFile fresh;
    ASSERT_TRUE(fresh.Open((Folder() / "new.txt").string(), true));
    EXPECT_TRUE(fresh.Close());
    EXPECT_EQ(fs::status(Folder() / "new.txt").permissions() & fs::perms::all, fs::perms(0600));
}

// The lock folder is checked on the descriptor its lock files are made from: one its group may
// write into, or below a folder another user may write (who could exchange it for a link after
// the check), is passed over; a link in a lock file's place in the user's own folder is never
// followed; without XDG_RUNTIME_DIR the shared one is made and used, run after run, unrefused.
TEST_F(ZvbSharedPlacesTest, TheLockFolderIsCheckedOnItsDescriptorAndALockFileIsNeverALink)
{
    namespace fs = std::filesystem;
    const fs::path home = Folder() / "home";
    fs::create_directory(home);
    CSharedPlaceEnv homeDir("HOME", home.c_str());
    CSharedPlaceEnv runtime("XDG_RUNTIME_DIR", nullptr);
    const std::string uid = std::to_string(::geteuid());

    const fs::path tmp = Folder() / "tmp";
    fs::create_directory(tmp);
    {
        CSharedPlaceEnv tmpdir("TMPDIR", tmp.c_str());
        for (int run = 0; run < 2; ++run) {
            testing::internal::CaptureStderr();
            EXPECT_EQ(CZvbNamedMutex::LockFolder(), (tmp / ("zvb-" + uid)).string()) << "run " << run;
            EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "run " << run;
        }
        struct stat info {};
        ASSERT_EQ(::lstat((tmp / ("zvb-" + uid)).c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u);

        const fs::path victim = Folder() / "victim.lock";
        fs::create_symlink(victim, tmp / ("zvb-" + uid) / "zvb-LINK_IN_OWN.lock");
        {
            CZvbNamedMutex mutex("LINK_IN_OWN");
            CZvbNamedMutexLock lock(mutex);
        }
        EXPECT_FALSE(fs::exists(fs::symlink_status(victim))) << "a lock file made through the link";
    }

    const fs::path open = Folder() / "open";
    fs::create_directory(open);
    ASSERT_EQ(::chmod(open.c_str(), 0777), 0);
    const fs::path group = Folder() / "group";
    fs::create_directories(group / ("zvb-" + uid));
    ASSERT_EQ(::chmod((group / ("zvb-" + uid)).c_str(), 0770), 0);
    // A group that holds another user: a private group's write is the user's own.
    const bool otherGroup = quiltest::OtherUserUnavailable().empty() &&
                            ::chown((group / ("zvb-" + uid)).c_str(), uid_t(-1), quiltest::kOtherGid) == 0;
    const struct {
        const char* what;
        fs::path tmpdir;
        std::string why;
    } cases[] = {
        {"its group may write into it", group, "other users of its group (gid 65534) may write into it"},
        {"below a folder others may write", open,
         "the folder " + open.string() + " above it is refused: others may write into it and it is not sticky"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.tmpdir == group && !otherGroup) {
            std::printf("skipped \"%s\": %s\n", c.what, quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        CSharedPlaceEnv tmpdir("TMPDIR", c.tmpdir.c_str());
        const fs::path shared = c.tmpdir / ("zvb-" + uid);
        testing::internal::CaptureStderr();
        EXPECT_EQ(CZvbNamedMutex::LockFolder(), (home / ".zvb-locks").string());
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, "zvb: the lock folder " + shared.string() + " is refused: " + c.why + "; the locks go to " +
                            (home / ".zvb-locks").string() + " instead\n");
    }
}

int SharedPlaceConnect(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in at {};
    at.sin_family = AF_INET;
    at.sin_port = htons(static_cast<std::uint16_t>(port));
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// The transcript file may be read after the run by others than its maker: it is the user's alone
// and the password's bytes are masked, also when they come in pieces.
TEST_F(ZvbSharedPlacesTest, TheTranscriptFileIsTheUsersAloneAndMasksThePassword)
{
    const mode_t oldMask = ::umask(0);
    CZvbFakeAp::SConfig config;
    config.port = 0;
    config.user = "tulep";
    config.password = "pw-of-the-ap";
    config.transcriptFile = (Folder() / "transcript.txt").string();
    CZvbFakeAp ap(config);
    ASSERT_TRUE(ap.Start());
    const int fd = SharedPlaceConnect(ap.Port());
    ASSERT_GE(fd, 0);
    const std::string sent[] = {"tulep\r\n", "pw-of-", "the-ap\r\n", "echo pw-pw-of-the-ap; pw-of\r\n"};
    std::string all;
    for (const std::string& piece : sent) {
        ASSERT_EQ(::send(fd, piece.data(), piece.size(), MSG_NOSIGNAL), ssize_t(piece.size()));
        all += piece;
        ASSERT_TRUE(QuilWaitFor([&] { return ap.Transcript().find(all) != std::string::npos; }, 5000));
    }
    ::close(fd);
    ap.Stop();
    ::umask(oldMask);
    const std::string file = SharedPlaceRead(config.transcriptFile);
    EXPECT_EQ(file, "tulep\r\n************\r\necho pw-************; pw-of\r\n");
    struct stat info {};
    ASSERT_EQ(::stat(config.transcriptFile.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// The transcript is checked at every append, not only at the start: another user's file or a
// link swapped into its place while the peers talk takes none of the session, and the loss is
// told.
TEST_F(ZvbSharedPlacesTest, ATranscriptSwappedWhileTheSessionRunsTakesNothing)
{
    namespace fs = std::filesystem;
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const fs::path victim = Folder() / "root-secret.txt";
    SharedPlaceWrite(victim, "root's secret\n");
    ASSERT_EQ(::chmod(victim.c_str(), 0600), 0);
    const struct
    {
        const char* what;
        bool link;
        const char* why;
    } cases[] = {
        {"another user's file", false, "it belongs to another user (uid 65534)"},
        {"a link", true, "it is a link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CZvbFakeAp::SConfig config;
        config.port = 0;
        config.user = "tulep";
        config.password = "pw-of-the-ap";
        config.transcriptFile = (Folder() / (std::string("transcript-") + std::to_string(&c - cases))).string();
        CZvbFakeAp ap(config);
        ASSERT_TRUE(ap.Start());
        const int fd = SharedPlaceConnect(ap.Port());
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::send(fd, "tulep\r\n", 7, MSG_NOSIGNAL), 7);
        ASSERT_TRUE(QuilWaitFor([&] { return SharedPlaceRead(config.transcriptFile) == "tulep\r\n"; }, 5000));
        const fs::path swapped = config.transcriptFile + ".new";
        if (c.link) {
            fs::create_symlink(victim, swapped);
        } else {
            SharedPlaceWrite(swapped, "theirs\n");
            ASSERT_EQ(::chmod(swapped.c_str(), 0666), 0);
        }
        ASSERT_TRUE(quiltest::GiveToOtherUser(swapped.string()));
        fs::rename(swapped, config.transcriptFile);
        testing::internal::CaptureStderr();
        ASSERT_EQ(::send(fd, "pw-of-the-ap\r\necho hi\r\n", 23, MSG_NOSIGNAL), 23);
        ASSERT_TRUE(QuilWaitFor([&] { return ap.Transcript().find("echo hi\r\n") != std::string::npos; }, 5000));
        ::close(fd);
        ap.Stop();
        const std::string told = testing::internal::GetCapturedStderr();
        EXPECT_EQ(told, "zvb-fakeap: cannot write the transcript " + config.transcriptFile + ": " + c.why + "\n");
        EXPECT_EQ(SharedPlaceRead(victim), "root's secret\n");
        if (!c.link)
            EXPECT_EQ(SharedPlaceRead(config.transcriptFile), "theirs\n");
    }
}

// The program takes its password from a file or the environment, so it need not stand on the
// command line, and refuses a transcript whose place holds a link.
TEST_F(ZvbSharedPlacesTest, TheFakeAccessPointTakesItsPasswordOffTheCommandLineAndRefusesALinkedTranscript)
{
    const std::string fake = std::string(quiltest::BinDir()) + "/zvb-fakeap";
    const std::filesystem::path victim = Folder() / "root-file.txt";
    SharedPlaceWrite(victim, "keep me\n");
    std::filesystem::create_symlink(victim, Folder() / "transcript.txt");
    const SSharedPlaceRun linked =
        SharedPlaceRun(fake + " --port 0 --transcript " + (Folder() / "transcript.txt").string());
    EXPECT_EQ(linked.exitCode, 2);
    EXPECT_NE(linked.output.find("cannot write the transcript " + (Folder() / "transcript.txt").string() + ": it is a link"),
              std::string::npos)
        << linked.output;
    EXPECT_EQ(SharedPlaceRead(victim), "keep me\n");
    // Nor one another user made first, who would read along.
    if (quiltest::OtherUserUnavailable().empty()) {
        const std::filesystem::path theirs = Folder() / "their-transcript.txt";
        SharedPlaceWrite(theirs, "");
        ASSERT_TRUE(quiltest::GiveToOtherUser(theirs.string()));
        const SSharedPlaceRun run = SharedPlaceRun("timeout 20 " + fake + " --port 0 --transcript " + theirs.string());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find("cannot write the transcript " + theirs.string() +
                                  ": it belongs to another user (uid 65534)"),
                  std::string::npos)
            << run.output;
    }

    SharedPlaceWrite(Folder() / "password", "from-the-file\n");
    const struct
    {
        const char* what;
        std::string options, environment, password;
    } cases[] = {
        {"a file", "--password-file " + (Folder() / "password").string(), "", "from-the-file"},
        {"the environment", "", "ZVB_AP_PASSWORD=from-the-env", "from-the-env"},
        {"the command line", "--password on-the-line", "ZVB_AP_PASSWORD=from-the-env", "on-the-line"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path out = Folder() / "fakeap.out";
        std::filesystem::remove(out);
        const std::string command = "env " + c.environment + " " + fake + " --port 0 --user tulep " + c.options +
                                    " > " + out.string() + " 2>&1 & echo $!";
        const SSharedPlaceRun started = SharedPlaceRun(command);
        const pid_t pid = std::atoi(started.output.c_str());
        ASSERT_GT(pid, 0);
        ASSERT_TRUE(QuilWaitFor([&] { return SharedPlaceRead(out).find("listening") != std::string::npos; }, 5000))
            << SharedPlaceRead(out);
        const std::string listening = SharedPlaceRead(out);
        const int port = std::atoi(listening.substr(listening.rfind(':') + 1).c_str());
        WriteSettings("APIP=127.0.0.1\nAPPort=" + std::to_string(port) + "\nAPUser=tulep\nAPPwd=" + c.password +
                      "\nAPConnectWait=5000\n");
        {
            ULMAX engine;
            ASSERT_EQ(engine.PLOX_SetDeviceType(2), 1);
            EXPECT_EQ(engine.PLOX_DeviceConnectThread(), 1);
            EXPECT_EQ(engine.Device().bDeviceConnect, 1) << "logged in with the password of " << c.what;
            engine.PLOX_CloseAdapter();
        }
        ::kill(pid, SIGTERM);
        EXPECT_TRUE(QuilWaitFor([&] { return SharedPlaceEnded(pid); }, 5000));
    }
}

// The password file is a regular file of the user's own: a link (to a file only root may read,
// whose first line would become the password), a named pipe (which would hold the start for
// good) or another user's file is refused with its path and why, before anything listens.
TEST_F(ZvbSharedPlacesTest, ThePasswordFileIsARegularFileOfTheUsersOwn)
{
    const std::string fake = "timeout 20 " + std::string(quiltest::BinDir()) + "/zvb-fakeap --port 0 --password-file ";
    const std::filesystem::path secret = Folder() / "root-only";
    SharedPlaceWrite(secret, "root-secret\n");
    ASSERT_EQ(::chmod(secret.c_str(), 0600), 0);
    const std::filesystem::path link = Folder() / "pw-link";
    std::filesystem::create_symlink(secret, link);
    const std::filesystem::path pipe = Folder() / "pw-pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const std::filesystem::path theirs = Folder() / "pw-theirs";
    SharedPlaceWrite(theirs, "their-password\n");
    const struct {
        std::filesystem::path path;
        bool other;
        std::string why;
    } cases[] = {
        {link, false, "it is a link"},
        {pipe, false, "it is not a regular file"},
        {theirs, true, "it belongs to another user (uid 65534)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        if (c.other && !quiltest::OtherUserUnavailable().empty()) {
            std::printf("skipped %s: %s\n", c.path.c_str(), quiltest::OtherUserUnavailable().c_str());
            continue;
        }
        if (c.other)
            ASSERT_TRUE(quiltest::GiveToOtherUser(c.path.string()));
        const SSharedPlaceRun run = SharedPlaceRun(fake + c.path.string());
        EXPECT_EQ(run.exitCode, 2) << run.output;
        EXPECT_EQ(run.output, "zvb-fakeap: cannot read the password file " + c.path.string() + ": " + c.why + "\n");
    }
}

// The namespace script runs as root: a state folder another user made first (with links in the
// places of its outputs), one others may enter, or a link in its place is refused before anything
// is made, and the files the links lead to keep their text.
TEST_F(ZvbSharedPlacesTest, TheNamespaceScriptRefusesAStateFolderNotRootsOwn)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const std::string script = std::string(quiltest::SourceDir()) + "/scripts/wlan-netns.sh";
    // Below a folder another user may write into, that user could put a link in the state folder's
    // place between the check and the files made in it.
    const std::filesystem::path open = Folder() / "case-3";
    const struct
    {
        const char* what;
        bool other;
        mode_t mode;
        bool link;
        std::string why;
        mode_t above = 0755;  // of the folder that holds the state folder
    } cases[] = {
        {"made by another user", true, 0777, false, "it belongs to another user (uid 65534)"},
        {"others may enter it", false, 0755, false, "others may enter it (mode 755)"},
        {"a link in its place", false, 0700, true, "it is a link"},
        {"below a folder others may write", false, 0700, false,
         "the folder " + open.string() + " above it is refused: others may write into it and it is not sticky", 0777},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path base = Folder() / (std::string("case-") + std::to_string(&c - cases));
        std::filesystem::create_directories(base);
        ASSERT_EQ(::chmod(base.c_str(), c.above), 0);
        const std::filesystem::path state = base / "ns";
        const std::filesystem::path planted = c.link ? base / "elsewhere" : state;
        ASSERT_EQ(::mkdir(planted.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(planted.c_str(), c.mode), 0);
        if (c.link)
            std::filesystem::create_directory_symlink(planted, state);
        const std::filesystem::path victim = base / "root-file.txt";
        SharedPlaceWrite(victim, "keep me\n");
        for (const char* name : {"fakeap.out", "transcript.txt", "fakeap.pid"})
            std::filesystem::create_symlink(victim, planted / name);
        if (c.other) {
            for (const auto& entry : std::filesystem::directory_iterator(planted))
                ASSERT_TRUE(quiltest::GiveToOtherUser(entry.path().string()));
            ASSERT_TRUE(quiltest::GiveToOtherUser(planted.string()));
        }
        const std::string ns = "zvbr" + std::to_string(::getpid() % 100000) + std::to_string(&c - cases);
        const std::string env = "ZVB_NETNS=" + ns + " ZVB_NETNS_IF=zr" + std::to_string(::getpid() % 100000) +
                                " ZVB_NETNS_NET=" + std::to_string(SharedPlaceFreeNetwork()) +
                                " ZVB_NETNS_STATE=" + state.string() + " ZVB_FAKEAP=" + quiltest::BinDir() +
                                "/zvb-fakeap ";
        const SSharedPlaceRun up = [&] {
            const CSharedPlaceNamespace made(env, script);
            return SharedPlaceRun(env + "sh " + script + " up");
        }();
        EXPECT_NE(up.exitCode, 0);
        EXPECT_NE(up.output.find("the state folder " + state.string() + " is refused: " + c.why), std::string::npos)
            << up.output;
        EXPECT_EQ(SharedPlaceRead(victim), "keep me\n");
        EXPECT_EQ(SharedPlaceRun("ip netns list").output.find(ns), std::string::npos) << "nothing is made";
    }
}

// The access point's namespace: its password is not on the fake's command line nor in the
// transcript, and "down" ends only the process "up" started.
TEST_F(ZvbSharedPlacesTest, TheNamespaceScriptKeepsThePasswordOffTheCommandLineAndEndsOnlyWhatItStarted)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "making a network namespace needs root";
    if (std::system("ip netns list > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "ip (iproute2) is not installed";
    // A run stopped half-way (an assertion, a time-out, a kill) leaves its namespace: the next
    // start clears such a one of its own, and each run takes a network nobody else is on.
    SharedPlaceClearStaleNamespaces("zvbp", "zp");
    const int net = SharedPlaceFreeNetwork();
    ASSERT_GT(net, 0) << "no free link-local network";
    const std::string ns = "zvbp" + std::to_string(::getpid());
    const std::filesystem::path state = Folder() / "ns";
    const std::string env = "ZVB_NETNS=" + ns + " ZVB_NETNS_IF=zp" + std::to_string(::getpid() % 100000) +
                            " ZVB_NETNS_NET=" + std::to_string(net) + " ZVB_NETNS_STATE=" + state.string() +
                            " ZVB_AP_PASSWORD=pw-secret-9" + " ZVB_FAKEAP=" + quiltest::BinDir() + "/zvb-fakeap ";
    const std::string script = std::string(quiltest::SourceDir()) + "/scripts/wlan-netns.sh";
    CSharedPlaceNamespace made(env, script);
    const SSharedPlaceRun up = SharedPlaceRun(env + "sh " + script + " up");
    if (up.exitCode != 0)
        GTEST_SKIP() << "no network namespace here: " << up.output;
    struct stat info {};
    ASSERT_EQ(::lstat(state.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    const std::string pidLine = SharedPlaceRead(state / "fakeap.pid");
    const pid_t fake = std::atoi(pidLine.c_str());
    ASSERT_GT(fake, 0) << pidLine;
    made.Own(fake);
    const std::string commandLine = SharedPlaceRead(std::filesystem::path("/proc") / std::to_string(fake) / "cmdline");
    EXPECT_NE(commandLine.find("zvb-fakeap"), std::string::npos);
    EXPECT_EQ(commandLine.find("pw-secret-9"), std::string::npos) << "every user reads a command line";
    WriteSettings("APIP=169.254." + std::to_string(net) + ".2\nAPUser=tulep\nAPPwd=pw-secret-9\nAPConnectWait=5000\n");
    {
        ULMAX engine;
        ASSERT_EQ(engine.PLOX_SetDeviceType(2), 1);
        EXPECT_EQ(engine.PLOX_DeviceConnectThread(), 1);
        EXPECT_EQ(engine.Device().bDeviceConnect, 1);
        engine.PLOX_CloseAdapter();
    }
    // A pid file naming another process (its start time is not the fake's): "down" leaves it alone.
    const SSharedPlaceRun other = SharedPlaceRun("sleep 600 > /dev/null 2>&1 & echo $!");
    const pid_t bystander = std::atoi(other.output.c_str());
    ASSERT_GT(bystander, 0);
    made.Own(bystander);
    SharedPlaceWrite(state / "fakeap.pid", std::to_string(bystander) + (pidLine.find(' ') == std::string::npos ? std::string(" 1") : pidLine.substr(pidLine.find(' '))));
    const SSharedPlaceRun down = SharedPlaceRun(env + "sh " + script + " down");
    EXPECT_EQ(down.exitCode, 0);
    EXPECT_NE(down.output.find("process " + std::to_string(bystander) + " is not the fake access point that was started"),
              std::string::npos)
        << down.output;
    EXPECT_EQ(::kill(bystander, 0), 0) << "down ended a process it did not start";
    ::kill(bystander, SIGKILL);
    ::kill(fake, SIGTERM);
    EXPECT_TRUE(QuilWaitFor([&] { return SharedPlaceEnded(fake); }, 5000));
    const std::string transcript = SharedPlaceRead(state / "transcript.txt");
    EXPECT_NE(transcript.find("ated\r\n"), std::string::npos) << transcript;
    EXPECT_EQ(transcript.find("pw-secret-9"), std::string::npos) << transcript;
    ASSERT_EQ(::stat((state / "transcript.txt").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

}  // namespace
