#include "TremoComm/ModuleLog.h"
#include "testsupport/OtherUser.h"
#include "testsupport/QuilFileSizeLimit.h"
#include "testsupport/QuilTextMatch.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <fstream>
#include <sstream>

using tremo::ModuleLog;

namespace {

std::string ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ModuleLogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_current = m_dir.filePath("syslog.txt").toStdString();
        m_previous = m_dir.filePath("syslog.0.txt").toStdString();
        ModuleLog::SetFileNames(m_current, m_previous);
        ModuleLog::SetOutputMask(2);
    }
    void TearDown() override
    {
        ModuleLog::SetOutputMask(0);
        ModuleLog::SetRotationSize(104857600);
        ModuleLog::SetFileNames("syslog.txt", "syslog.0.txt");
    }
    QTemporaryDir m_dir;
    std::string m_current;
    std::string m_previous;
};

}  // namespace

TEST_F(ModuleLogTest, LinesCarryTheTimeHeaderAndLevelOrNothing)
{
    errno = 42;
    ModuleLog::LogAt(2, "broken %d", 7);
    EXPECT_EQ(42, errno);
    ModuleLog::Log(0, "plain");
    ModuleLog::Log(1, "info");
    ModuleLog::CloseFile();
    const std::string text = ReadAll(m_current);
    const std::string layout(
        "\\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} Err  01\\] broken 7\r\n"
        "plain\r\n"
        "\\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} Info 01\\] info\r\n");
    EXPECT_TRUE(quiltest::MatchesWhole(text, layout)) << text;
}

// The longest text a line takes (its buffer less the terminator) keeps its header and line end.
TEST_F(ModuleLogTest, TheLongestTextKeepsItsHeaderAndLineEnd)
{
    const std::string text(10239, 'x');
    ModuleLog::LogAt(2, "%s", text.c_str());
    ModuleLog::Log(0, "next");
    ModuleLog::CloseFile();
    const std::string written = ReadAll(m_current);
    const std::size_t body = written.find("] ");
    ASSERT_NE(body, std::string::npos);
    const std::string header("\\[\\d{4}/\\d{2}/\\d{2} \\d{2}:\\d{2}:\\d{2}:\\d{3} Err  01");
    EXPECT_TRUE(quiltest::MatchesWhole(written.substr(0, body), header)) << written.substr(0, body);
    EXPECT_EQ(written.substr(body + 2), text + "\r\nnext\r\n");
}

TEST_F(ModuleLogTest, AFreshProcessStartsANewFileAndRotationKeepsOnePrevious)
{
    std::ofstream(m_current) << "old run\n";
    std::ofstream(m_previous) << "older run\n";
    ModuleLog::SetRotationSize(40);
    ModuleLog::Log(0, "first line of this run, long enough");
    EXPECT_EQ("first line of this run, long enough\r\n", ReadAll(m_current));
    EXPECT_EQ("older run\n", ReadAll(m_previous));
    ModuleLog::Log(0, "second");  // 37 bytes: not yet past 40
    ModuleLog::Log(0, "third");   // 45 bytes before it: rotated first
    ModuleLog::CloseFile();
    EXPECT_EQ("third\r\n", ReadAll(m_current));
    EXPECT_EQ("first line of this run, long enough\r\nsecond\r\n", ReadAll(m_previous));
}

TEST_F(ModuleLogTest, WithoutRotationTheFileGrows)
{
    ModuleLog::SetRotationSize(0);
    for (int i = 0; i < 50; ++i)
        ModuleLog::Log(0, "line %d", i);
    ModuleLog::CloseFile();
    EXPECT_GT(ReadAll(m_current).size(), 300u);
    EXPECT_TRUE(ReadAll(m_previous).empty());
}

// A line the disk does not take (a file size limit, which needs no privilege) is told once with
// the file and why, and the lines after it are dropped until the log is opened anew.
TEST_F(ModuleLogTest, ALineTheDiskDoesNotTakeIsToldOnceWithTheFileAndWhy)
{
    ModuleLog::Log(0, "kept");
    testing::internal::CaptureStderr();
    {
        const quiltest::CFileSizeLimit limit(4096);
        ASSERT_TRUE(limit.IsSet());
        ModuleLog::Log(0, "%s", std::string(5000, 'x').c_str());
        ModuleLog::Log(0, "dropped too");
    }
    ModuleLog::Log(0, "after the lost line");
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ(told, "TremoComm: the module log " + m_current + " cannot be written: File too large; its lines are dropped\n");
    const std::string kept = ReadAll(m_current);
    EXPECT_EQ(kept.compare(0, 6, "kept\r\n"), 0) << kept;
    EXPECT_EQ(kept.find("after the lost line"), std::string::npos) << kept;
    ModuleLog::CloseFile();
    ModuleLog::Log(0, "a new log");
    ModuleLog::CloseFile();
    EXPECT_EQ(ReadAll(m_current), "a new log\r\n");
}

TEST_F(ModuleLogTest, ASystemErrorLineNamesTheCodeAndItsText)
{
    ModuleLog::LogSystemError(283, 2, false);
    ModuleLog::CloseFile();
    EXPECT_NE(std::string::npos, ReadAll(m_current).find("[COM CHANNEL] ExtraCode:283 LastErrorCode:2 Msg:No such file or directory\r\n"));
}

TEST_F(ModuleLogTest, AFileAnotherProcessWritesIsLeftAloneAndTheLineDropped)
{
    std::ofstream(m_current) << "other process\n";
    const int other = ::open(m_current.c_str(), O_RDWR);
    ASSERT_GE(other, 0);
    ASSERT_EQ(0, ::flock(other, LOCK_EX | LOCK_NB));
    ModuleLog::Log(0, "dropped");
    EXPECT_EQ("other process\n", ReadAll(m_current));
    ::close(other);
    ModuleLog::Log(0, "kept");
    ModuleLog::CloseFile();
    EXPECT_EQ("kept\r\n", ReadAll(m_current));
}

// The log lies in the current folder, which others may write into: a link in its place is not
// followed (the file it leads to keeps its text and the line is dropped), and the log is the
// user's alone, also one an earlier run left open to others.
TEST_F(ModuleLogTest, TheLogIsTheUsersAloneAndNeverWrittenThroughALink)
{
    const std::string victim = m_dir.filePath("root-file.txt").toStdString();
    std::ofstream(victim) << "keep me\n";
    ASSERT_EQ(0, ::symlink(victim.c_str(), m_current.c_str()));
    ModuleLog::Log(0, "through the link");
    ModuleLog::CloseFile();
    EXPECT_EQ("keep me\n", ReadAll(victim));
    ASSERT_EQ(0, ::unlink(m_current.c_str()));

    const struct {
        const char* what;
        bool earlier;  // a file an earlier run left, open to others
    } cases[] = {{"a new log", false}, {"an earlier run's log", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ::unlink(m_current.c_str());
        if (c.earlier) {
            std::ofstream(m_current) << "earlier run\n";
            ASSERT_EQ(0, ::chmod(m_current.c_str(), 0666));
        }
        ModuleLog::Log(0, "kept");
        ModuleLog::CloseFile();
        EXPECT_EQ("kept\r\n", ReadAll(m_current));
        struct stat info {};
        ASSERT_EQ(0, ::stat(m_current.c_str(), &info));
        EXPECT_EQ(info.st_mode & 0777, 0600u);
    }
}

// A log another user made first in a shared working folder (open to all, so that user could keep
// it open and read along) is neither emptied nor written, and the refusal says so.
TEST_F(ModuleLogTest, ALogAnotherUserMadeFirstIsNeverWritten)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    std::ofstream(m_current) << "theirs\n";
    ASSERT_EQ(0, ::chmod(m_current.c_str(), 0666));
    ASSERT_TRUE(quiltest::GiveToOtherUser(m_current));
    testing::internal::CaptureStderr();
    ModuleLog::Log(0, "the module's secret");
    ModuleLog::CloseFile();
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_EQ("theirs\n", ReadAll(m_current));
    EXPECT_EQ(told, "TremoComm: the module log " + m_current +
                        " is refused: it belongs to another user (uid 65534); its lines are dropped\n");
}
