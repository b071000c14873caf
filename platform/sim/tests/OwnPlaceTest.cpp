// The one check of what the suite opens in a place another user may write (QuilOwnFile.h): a
// folder is reached name by name, what another user may change on the way is refused, and the
// user's own files and folders are taken whatever their group bits say where only the user
// writes them.
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "QuilOwnFile.h"
#include "testsupport/OtherUser.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A fresh folder of the test's own below /tmp, a shared (sticky) folder inside it, gone at the end.
class OwnPlace : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/quil-ownplace-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        m_top = pattern;
        ASSERT_EQ(::chmod(m_top.c_str(), 0755), 0);  // the other user passes through
        m_shared = m_top + "/shared";
        ASSERT_EQ(::mkdir(m_shared.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(m_shared.c_str(), 01777), 0);
    }
    void TearDown() override
    {
        if (!m_top.empty())
            std::system(("rm -rf '" + m_top + "'").c_str());
    }
    std::string Made(const std::string& path, mode_t mode)
    {
        ::mkdir(path.c_str(), 0700);
        ::chmod(path.c_str(), mode);
        return path;
    }
    std::string m_top;
    std::string m_shared;
};

struct SWalked {
    int fd;
    std::string why;
    std::string above;
};

SWalked Walk(const std::string& folder, bool make = false)
{
    quilfiles::SWalk walk;
    walk.make = make;
    SWalked walked{};
    walked.fd = quilfiles::WalkToFolder(folder, walk, &walked.why, &walked.above);
    if (walked.fd >= 0)
        ::close(walked.fd);
    return walked;
}

}  // namespace

// Each way another user may hold a name on the path is refused, naming the place and the reason;
// the links and folders of the user's own and root's are walked through.
TEST_F(OwnPlace, AFolderIsReachedNameByNameAndWhatAnotherUserMayChangeOnTheWayIsRefused)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const std::string own = Made(m_top + "/own", 0700);
    Made(own + "/cache", 0700);
    ASSERT_EQ(::symlink(own.c_str(), (m_shared + "/theirs").c_str()), 0);
    ASSERT_TRUE(quiltest::GiveToOtherUser(m_shared + "/theirs"));
    ASSERT_EQ(::symlink(own.c_str(), (m_shared + "/mine").c_str()), 0);
    ASSERT_EQ(::symlink((own + "/cache").c_str(), (m_shared + "/theirs-last").c_str()), 0);
    ASSERT_TRUE(quiltest::GiveToOtherUser(m_shared + "/theirs-last"));
    const std::string other = Made(m_top + "/other", 0755);
    Made(other + "/lock", 0700);
    ASSERT_TRUE(quiltest::GiveToOtherUser(other));
    ASSERT_EQ(::symlink((other + "/lock").c_str(), (m_shared + "/to-theirs").c_str()), 0);
    Made(m_top + "/open", 0777);
    Made(m_top + "/open/out", 0700);
    const struct {
        const char* what;
        std::string folder;
        std::string above;  // the place on the way refused, empty: the folder itself
        std::string why;
    } cases[] = {
        {"a link another user owns on the way", m_shared + "/theirs/cache", m_shared + "/theirs",
         "it is a link another user (uid 65534) owns"},
        {"a link another user owns in the last name", m_shared + "/theirs-last", "",
         "it is a link another user (uid 65534) owns"},
        {"an own folder inside another user's folder", other + "/lock", other, "it belongs to another user (uid 65534)"},
        {"the user's link leads into another user's folder", m_shared + "/to-theirs", other,
         "it belongs to another user (uid 65534)"},
        {"a folder others may write that is not sticky", m_top + "/open/out", m_top + "/open",
         "others may write into it and it is not sticky"},
        {"the user's own link is walked", m_shared + "/mine/cache", "", ""},
        {"a missing one is made below a sticky folder", m_shared + "/made/cache", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SWalked walked = Walk(c.folder, true);
        EXPECT_EQ(walked.fd >= 0, c.why.empty());
        EXPECT_EQ(walked.why, c.why);
        EXPECT_EQ(walked.above, c.above);
    }
    // The old words stay for those who show them.
    std::string why;
    EXPECT_LT(quilfiles::OpenOwnFolder(m_shared + "/theirs/cache", &why), 0);
    EXPECT_EQ(why, "the folder " + m_shared + "/theirs above it is refused: it is a link another user (uid 65534) owns");
    // Nothing was made inside another user's folder on the way.
    EXPECT_NE(::access((other + "/made").c_str(), F_OK), 0);
    EXPECT_NE(Walk(other + "/made/x", true).fd >= 0, true);
    EXPECT_NE(::access((other + "/made").c_str(), F_OK), 0);
}

// The other user re-points a name on the path between the checks while the walk runs: it never
// ends on a folder the user did not check, however the rounds fall.
TEST_F(OwnPlace, ANameReplacedDuringTheWalkNeverLeadsWhereTheUserDidNotCheck)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    // Root's folder the link leads to would pass, were the link followed: the walk must refuse
    // the link itself, each round, as it stands then.
    const std::string good = Made(m_top + "/good", 0700);
    Made(good + "/cache", 0700);
    // The other user's side: a loop in a process of the test's own, no shell started per step.
    const int rounds = 300;
    const std::string x = m_shared + "/x";
    const std::string cache = x + "/cache";
    quiltest::COtherUserLoop other([&](long) {
        ::symlink(good.c_str(), x.c_str());
        ::unlink(x.c_str());
        ::mkdir(x.c_str(), 0777);
        ::mkdir(cache.c_str(), 0777);
        ::rmdir(cache.c_str());
        ::rmdir(x.c_str());
    });
    ASSERT_TRUE(other.Started());
    int walks = 0;
    int taken = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((other.Rounds() < rounds || walks < rounds) && std::chrono::steady_clock::now() < deadline) {
        std::string why;
        const int fd = quilfiles::OpenOwnFolder(cache, &why);
        if (fd >= 0) {
            ++taken;
            ::close(fd);
        }
        ++walks;
    }
    other.End();
    EXPECT_GE(other.Rounds(), rounds);
    EXPECT_EQ(taken, 0) << "of " << walks << " walks";
}

namespace {

// A file made with mode in a folder of the user's own.
std::string OwnFile(const std::string& path, mode_t mode, gid_t group = gid_t(-1))
{
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return "cannot make " + path;
    (void)!::write(fd, "x=1\n", 4);
    ::close(fd);
    if (::chmod(path.c_str(), mode) != 0 || (group != gid_t(-1) && ::chown(path.c_str(), uid_t(-1), group) != 0))
        return "cannot set " + path;
    return std::string();
}

}  // namespace

// What umask 002 with a private group makes is the user's: an output is taken whatever its group
// bits, a settings file when nobody but the user is in its group; a group that holds another
// user may not write a settings file.
TEST_F(OwnPlace, TheUsersOwnFilesAreTakenWhateverAPrivateGroupMayDo)
{
    const std::string own = Made(m_top + "/own", 0700);
    const bool privateGroup = quilfiles::GroupHoldsUserAlone(::getegid());
    const bool root = quiltest::OtherUserUnavailable().empty();
    const struct {
        const char* what;
        mode_t mode;
        gid_t group;  // -1: the user's own group
        int flags;
        bool taken;
        const char* why;
        bool runs;
    } cases[] = {
        {"an output its group may write", 0664, gid_t(-1), O_WRONLY | O_APPEND, true, "", true},
        {"an output made anew", 0, gid_t(-1), O_WRONLY | O_CREAT | O_TRUNC, true, "", true},
        {"a settings file of a private group", 0664, gid_t(-1), O_RDONLY, true, "", privateGroup},
        {"a settings file another user's group may write", 0664, quiltest::kOtherGid, O_RDONLY, false,
         "other users of its group (gid 65534) may write into it", root},
        {"an output everybody may write", 0666, gid_t(-1), O_WRONLY | O_APPEND, false, "others may write into it", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.runs) {
            std::printf("skipped \"%s\": %s\n", c.what,
                        privateGroup ? quiltest::OtherUserUnavailable().c_str() : "the user's group holds others");
            continue;
        }
        const std::string path = own + "/file-" + std::to_string(&c - cases);
        if (c.mode != 0)
            ASSERT_EQ(OwnFile(path, c.mode, c.group), "");
        std::string why;
        const int fd = quilfiles::OpenOwnFile(path, c.flags, 0600, &why);
        EXPECT_EQ(fd >= 0, c.taken);
        EXPECT_EQ(why, c.why);
        if (fd >= 0)
            ::close(fd);
    }
    // Its own folder a group may write is an output folder still.
    Made(own + "/results", 0775);
    std::string why;
    EXPECT_EQ(quilfiles::OwnFolderRefusal(own + "/results", quilfiles::ETrust::Output), "");
}

// A private place whose name anyone can guess, made first by another user, is passed over for
// one of the user's own, the same one for each of the user's programs.
TEST_F(OwnPlace, APrivatePlaceAnotherUserTookIsPassedOverForOneOfTheUsersOwn)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    const std::string preferred = m_shared + "/place-0";
    ASSERT_EQ(quiltest::RunAsOtherUser("mkdir -m 777 " + preferred), 0);
    std::string used;
    std::string passed;
    std::string why;
    int fd = quilfiles::OpenPrivateFolder(preferred, &used, &passed, &why);
    ASSERT_GE(fd, 0) << why;
    ::close(fd);
    EXPECT_EQ(used, preferred + ".1");
    EXPECT_EQ(passed, preferred + ": it belongs to another user (uid 65534)");
    struct stat info {};
    ASSERT_EQ(::lstat(used.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, ::geteuid());
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    std::string again;
    fd = quilfiles::OpenPrivateFolder(preferred, &again, &passed, &why);
    ASSERT_GE(fd, 0) << why;
    ::close(fd);
    EXPECT_EQ(again, used);
    // Every name beside it taken too: a fresh one as mkdtemp makes it.
    ASSERT_EQ(quiltest::RunAsOtherUser("for n in 2 3 4 5 6 7 8; do mkdir " + preferred + ".$n || exit 1; done"), 0);
    ASSERT_EQ(::rmdir(used.c_str()), 0);
    ASSERT_EQ(quiltest::RunAsOtherUser("mkdir " + preferred + ".1"), 0);
    fd = quilfiles::OpenPrivateFolder(preferred, &again, &passed, &why);
    ASSERT_GE(fd, 0) << why;
    ::close(fd);
    EXPECT_EQ(again.compare(0, preferred.size() + 1, preferred + "."), 0) << again;
    EXPECT_EQ(again.size(), preferred.size() + 7) << again;
}
