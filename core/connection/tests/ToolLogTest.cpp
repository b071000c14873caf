// The tool log: run folders, the line format, and what happens to messages once it is off.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <thread>

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include "connection/CConnectionDataModel.h"
#include "connection/CSettingsCtrl.h"
#include "connection/CToolLogCtrl.h"
#include "QuilSimControl.h"
#include "SmartPhoneProfile.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/CTmpfsVolume.h"
#include "testsupport/OtherUser.h"

namespace {

class ToolLogTest : public CConnectedTest {
protected:
    void TearDown() override
    {
        CToolLogCtrl::GetInstance()->DisableDebugLog();
        CConnectedTest::TearDown();
    }

    static QStringList ReadLines(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        return lines;
    }

    QString ToolLogFile() const { return CToolLogCtrl::GetInstance()->GetLogFolderPath() + "/QUIL_TOOL.log"; }
};

const QRegularExpression kLinePattern(
    QString::fromUtf8("^\\[(\\d\\d)/(\\d\\d)/(\\d\\d) (\\d\\d):(\\d\\d):(\\d\\d)\\.(\\d{3})\\]\\[(Debug|Info|Warning|Critical|Fatal)\\]"
                   "\\[(\\d+)\\]\\[(\\d+)\\]\\[([^\\]:]*):(\\d+)\\] (.*)$"));

TEST_F(ToolLogTest, EnableMakesATimeNamedRunFolderUnderTheRoot)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    const QString root = LogDir() + "/logs";  // no trailing slash, not yet there
    ASSERT_TRUE(log->EnableDebugLog(root));

    const QString name = log->GetLogFolderName();
    EXPECT_TRUE(QRegularExpression("^\\d{4}-\\d\\d-\\d\\d-\\d\\d-\\d\\d-\\d\\d$").match(name).hasMatch()) << name.toStdString();
    const QString folder = root + "/" + name;
    EXPECT_EQ(log->GetLogFolderPath(), folder);
    EXPECT_TRUE(QFileInfo(folder + "/QUIL_TOOL.log").isFile());
    EXPECT_EQ(CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath, folder);
    // The outside libraries log into the same folder.
    EXPECT_EQ(QString::fromStdString(quilsim::CurrentConnLogFolder()), folder);
    EXPECT_EQ(QString::fromStdString(quilsim::CurrentCoreLogFile()), folder + "/QUIL_DLL.log");
}

// A root planted as a link, or one others may write into, is not used: the logs go to a folder of
// this user's own, and nothing lands where the link points.
TEST_F(ToolLogTest, ALogRootThatIsALinkOrOpenToOthersIsNotUsed)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    const QString elsewhere = LogDir() + "/elsewhere";
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString link = LogDir() + "/link";
    ASSERT_TRUE(QFile::link(elsewhere, link));
    const QString open = LogDir() + "/open";
    ASSERT_TRUE(QDir().mkpath(open));
    ASSERT_EQ(::chmod(QFile::encodeName(open).constData(), 0777), 0);
    const QString mine = LogDir() + "/mine";
    ASSERT_TRUE(QFile::link(elsewhere, mine));
    // A root of the user's own inside another user's folder: that user may rename it away.
    const QString theirs = LogDir() + "/theirs";
    const QString inTheirs = theirs + "/mine";
    ASSERT_TRUE(QDir().mkpath(inTheirs));
    ASSERT_EQ(::chmod(QFile::encodeName(theirs).constData(), 0755), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(inTheirs).constData(), 0700), 0);
    const bool other = quiltest::OtherUserUnavailable().empty();
    if (other) {
        ASSERT_TRUE(quiltest::GiveToOtherUser(link.toStdString()));
        ASSERT_TRUE(quiltest::GiveToOtherUser(theirs.toStdString()));
    } else {
        std::printf("skipped another user's link and folder: %s\n", quiltest::OtherUserUnavailable().c_str());
    }
    for (const QString& root : other ? QStringList{link, open, inTheirs} : QStringList{open}) {
        SCOPED_TRACE(root.toStdString());
        ASSERT_TRUE(log->EnableDebugLog(root));
        const QString folder = log->GetLogFolderPath();
        EXPECT_FALSE(folder.startsWith(root)) << folder.toStdString();
        EXPECT_TRUE(folder.contains(QString::fromUtf8("/PeloQUIL_LOG-%1/").arg(::geteuid()))) << folder.toStdString();
        EXPECT_TRUE(QFileInfo(folder + "/QUIL_TOOL.log").isFile());
        log->DisableDebugLog();
        QDir(folder).removeRecursively();
    }
    EXPECT_TRUE(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(QDir(open).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    EXPECT_TRUE(QDir(inTheirs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
    // The user's own link leads to a folder of the user's own: the logs go there.
    ASSERT_TRUE(log->EnableDebugLog(mine));
    EXPECT_TRUE(log->GetLogFolderPath().startsWith(mine + "/")) << log->GetLogFolderPath().toStdString();
    log->DisableDebugLog();
    EXPECT_EQ(QDir(elsewhere).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
}

// The shared root and the user's own fallback in the temporary folder both made first by another
// user: the logs go to a fresh folder of the user's own, and the run goes on.
TEST_F(ToolLogTest, LogFoldersAnotherUserMadeFirstArePassedOverForOneOfTheUsersOwn)
{
    if (const std::string why = quiltest::OtherUserUnavailable(); !why.empty())
        GTEST_SKIP() << why;
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    const QString root = LogDir() + "/PeloQUIL_LOG";
    const QString own = QDir::cleanPath(QDir::tempPath()) + QString::fromUtf8("/PeloQUIL_LOG-%1").arg(::geteuid());
    QDir(own).removeRecursively();
    for (const QString& taken : {root, own}) {
        ASSERT_TRUE(QDir().mkpath(taken));
        ASSERT_TRUE(quiltest::GiveToOtherUser(taken.toStdString()));
    }
    ASSERT_TRUE(log->EnableDebugLog(root));
    const QString folder = log->GetLogFolderPath();
    log->DisableDebugLog();
    EXPECT_TRUE(folder.startsWith(own + ".1/")) << folder.toStdString();
    EXPECT_TRUE(QFileInfo(folder + "/QUIL_TOOL.log").isFile());
    QDir(own + ".1").removeRecursively();
    QDir(own).removeRecursively();
}

// A link planted as the tool log of the run folder is never followed: the file it names keeps
// what it held.
TEST_F(ToolLogTest, ALinkInPlaceOfTheToolLogIsNotFollowed)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    ASSERT_TRUE(log->EnableDebugLog(LogDir()));
    const QString folder = log->GetLogFolderPath();
    log->DisableDebugLog();
    const QString victim = WriteFile("victim.txt", "keep");
    QFile::remove(folder + "/QUIL_TOOL.log");
    ASSERT_TRUE(QFile::link(victim, folder + "/QUIL_TOOL.log"));
    log->SetLoggingDirection(folder);
    qDebug() << "a line that must not reach the victim";
    log->DisableDebugLog();
    EXPECT_EQ(ReadFile(victim), QByteArray("keep"));
}

// What the process writes to its standard error while this lives.
class CStderrCapture {
public:
    CStderrCapture() : m_file(std::tmpfile())
    {
        std::fflush(stderr);
        m_saved = ::dup(2);
        if (m_file != nullptr)
            ::dup2(::fileno(m_file), 2);
    }
    ~CStderrCapture()
    {
        std::fflush(stderr);
        if (m_saved >= 0) {
            ::dup2(m_saved, 2);
            ::close(m_saved);
        }
        if (m_file != nullptr)
            std::fclose(m_file);
    }
    QString Text() const
    {
        std::fflush(stderr);
        if (m_file == nullptr)
            return QString();
        QByteArray text;
        std::rewind(m_file);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, m_file)) > 0;)
            text.append(buffer, int(n));
        std::fseek(m_file, 0, SEEK_END);
        return QString::fromLocal8Bit(text);
    }

private:
    std::FILE* m_file;
    int m_saved = -1;
};

// A tool log that cannot be written (a link planted in its place, a full log folder) and a
// connection settings file that cannot be saved are told once on the console, however often
// they fail.
TEST_F(ToolLogTest, ALogOrSettingsFileThatCannotBeWrittenIsToldOnceOnTheConsole)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    ASSERT_TRUE(log->EnableDebugLog(LogDir()));
    const QString folder = log->GetLogFolderPath();
    log->DisableDebugLog();
    const QString victim = WriteFile("victim.txt", "keep");
    QFile::remove(folder + "/QUIL_TOOL.log");
    ASSERT_TRUE(QFile::link(victim, folder + "/QUIL_TOOL.log"));
    {
        CStderrCapture console;
        for (int i = 0; i < 2; ++i) {
            log->SetLoggingDirection(folder);
            qDebug() << "a line with no log to go to";
        }
        log->DisableDebugLog();
        const QString line = QString::fromUtf8("Warning: the tool log ") + folder + QString::fromUtf8("/QUIL_TOOL.log is not written: ");
        EXPECT_EQ(console.Text().count(line), 1) << console.Text().toStdString();
    }
    EXPECT_EQ(ReadFile(victim), QByteArray("keep"));

    CTmpfsVolume volume(256);
    if (volume.IsMounted()) {
        CStderrCapture console;
        ASSERT_TRUE(log->SetLoggingDirection(volume.Path()));
        qDebug() << "a line before the folder is full";
        ASSERT_TRUE(volume.Fill());
        for (int i = 0; i < 50; ++i)
            qDebug() << QString(200, QLatin1Char('x'));
        log->DisableDebugLog();
        const QString line = QString::fromUtf8("Warning: the tool log ") + volume.Path(QString::fromUtf8("QUIL_TOOL.log")) +
                             QString::fromUtf8(" is not written: ");
        EXPECT_EQ(console.Text().count(line), 1) << console.Text().toStdString();
    }

    // The connection settings file: a folder in its place.
    ASSERT_TRUE(QDir().mkpath(ConfigDir() + "/KX_setup.txt"));
    CStderrCapture console;
    Connect();
    Connect();
    EXPECT_EQ(console.Text().count(QString::fromUtf8("Warning: the connection settings file ") + ConfigDir() +
                                   QString::fromUtf8("/KX_setup.txt cannot be saved\n")),
              1)
        << console.Text().toStdString();
}

TEST_F(ToolLogTest, EveryMessageBecomesOneFormattedLine)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    ASSERT_TRUE(log->EnableDebugLog(LogDir()));
    const QDateTime before = QDateTime::currentDateTime();

    const int debugLine = __LINE__ + 1;
    qDebug().noquote() << "[user] rate 100%d %s %n done";
    qWarning("a warning");
    QMessageLogger(nullptr, 0, nullptr).info("no context");
    long otherTid = 0;
    std::thread([&otherTid] {
        otherTid = static_cast<long>(::gettid());
        qCritical("from another thread");
    }).join();

    const QStringList lines = ReadLines(ToolLogFile());
    QStringList ours;
    for (const QString& line : lines)
        if (!line.contains("CToolLogCtrl::"))
            ours << line;
    ASSERT_EQ(ours.size(), 4) << lines.join('\n').toStdString();

    const QRegularExpressionMatch first = kLinePattern.match(ours.at(0));
    ASSERT_TRUE(first.hasMatch()) << ours.at(0).toStdString();
    EXPECT_EQ(first.captured(8), "Debug");
    EXPECT_EQ(first.captured(9).toLong(), static_cast<long>(::getpid()));
    EXPECT_EQ(first.captured(10).toLong(), static_cast<long>(::gettid()));
    EXPECT_EQ(first.captured(11), "ToolLogTest.cpp");
    EXPECT_EQ(first.captured(12).toInt(), debugLine);
    EXPECT_EQ(first.captured(13), "[user] rate 100%d %s %n done");
    const QDateTime stamp(QDate(2000 + first.captured(3).toInt(), first.captured(1).toInt(), first.captured(2).toInt()),
                          QTime(first.captured(4).toInt(), first.captured(5).toInt(), first.captured(6).toInt(),
                                first.captured(7).toInt()));
    EXPECT_LE(qAbs(stamp.msecsTo(before)), 5000);

    const QRegularExpressionMatch warning = kLinePattern.match(ours.at(1));
    ASSERT_TRUE(warning.hasMatch());
    EXPECT_EQ(warning.captured(8), "Warning");
    EXPECT_EQ(warning.captured(13), "a warning");

    const QRegularExpressionMatch noContext = kLinePattern.match(ours.at(2));
    ASSERT_TRUE(noContext.hasMatch());
    EXPECT_EQ(noContext.captured(8), "Info");
    EXPECT_TRUE(ours.at(2).contains("][:0] no context")) << ours.at(2).toStdString();

    const QRegularExpressionMatch other = kLinePattern.match(ours.at(3));
    ASSERT_TRUE(other.hasMatch());
    EXPECT_EQ(other.captured(8), "Critical");
    EXPECT_EQ(other.captured(10).toLong(), otherTid);
    EXPECT_NE(otherTid, static_cast<long>(::gettid()));
}

// A forked child's lines carry its own process and thread id, not those its parent logged with.
TEST_F(ToolLogTest, AForkedChildLogsItsOwnIds)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    ASSERT_TRUE(log->EnableDebugLog(LogDir()));
    qDebug("parent before");
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        qDebug("child");
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    qDebug("parent after");

    QMap<QString, QPair<long, long>> ids;
    for (const QString& line : ReadLines(ToolLogFile())) {
        const QRegularExpressionMatch match = kLinePattern.match(line);
        if (match.hasMatch())
            ids[match.captured(13)] = {match.captured(9).toLong(), match.captured(10).toLong()};
    }
    ASSERT_TRUE(ids.contains("child")) << ids.keys().join(',').toStdString();
    EXPECT_EQ(ids["child"], qMakePair(static_cast<long>(child), static_cast<long>(child)));
    EXPECT_EQ(ids["parent before"], qMakePair(static_cast<long>(::getpid()), static_cast<long>(::gettid())));
    EXPECT_EQ(ids["parent after"], ids["parent before"]);
}

TEST_F(ToolLogTest, SecondStartInTheSameSecondAppendsToTheSameFolder)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    CSettingsCtrl* settings = CSettingsCtrl::GetInstance();
    // A start can fall on a second boundary; the case needs two starts within one second.
    bool sameSecond = false;
    for (int attempt = 0; attempt < 20 && !sameSecond; ++attempt) {
        ASSERT_TRUE(log->EnableDebugLog(LogDir() + "/"));
        const QString firstFolder = log->GetLogFolderPath();
        qDebug("first start");
        settings->SetToolLogStoredPath(QString::fromUtf8("marker"));
        ASSERT_TRUE(log->EnableDebugLog(LogDir() + "/"));
        qDebug("second start");
        if (log->GetLogFolderPath() != firstFolder) {
            QDir(firstFolder).removeRecursively();
            QDir(log->GetLogFolderPath()).removeRecursively();
            continue;
        }
        sameSecond = true;
        // The stored path names the run folder even when the folder was already there.
        EXPECT_EQ(CConnectionDataModel::GetInstance()->GetConnectionSettings().toolLogOption.toolLogStoredPath,
                  firstFolder);
        const QStringList lines = ReadLines(ToolLogFile());
        EXPECT_EQ(lines.filter(QRegularExpression(" first start$")).size(), 1);
        EXPECT_EQ(lines.filter(QRegularExpression(" second start$")).size(), 1);
        EXPECT_EQ(QDir(LogDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);
    }
    EXPECT_TRUE(sameSecond);
}

TEST_F(ToolLogTest, MessagesAfterDisableAreDropped)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    ASSERT_TRUE(log->EnableDebugLog(LogDir()));
    const QString file = ToolLogFile();
    qDebug("while on");
    ASSERT_TRUE(log->DisableDebugLog());
    qDebug("while off");
    EXPECT_TRUE(log->GetLogFolderName().isEmpty());
    const QStringList lines = ReadLines(file);
    EXPECT_EQ(lines.filter(QRegularExpression(" while on$")).size(), 1);
    EXPECT_TRUE(lines.filter("while off").isEmpty());
}

TEST_F(ToolLogTest, EnableFailsWhenTheFolderCannotBeMade)
{
    QFile blocker(LogDir() + "/file");
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(CToolLogCtrl::GetInstance()->EnableDebugLog(LogDir() + "/file"));
    EXPECT_TRUE(CToolLogCtrl::GetInstance()->GetLogFolderName().isEmpty());
}

TEST_F(ToolLogTest, RedirectionMovesTheToolLogToTheNewFolder)
{
    CToolLogCtrl* log = CToolLogCtrl::GetInstance();
    ASSERT_TRUE(log->EnableDebugLog(LogDir()));
    const QString runFile = ToolLogFile();
    const QString iteration = LogDir() + "/iteration1";
    ASSERT_TRUE(QDir().mkpath(iteration));

    ASSERT_TRUE(log->SetLoggingDirection(iteration));
    qDebug("in iteration");
    EXPECT_EQ(QString::fromStdString(quilsim::CurrentConnLogFolder()), iteration);
    ASSERT_TRUE(log->ResetLoggingDirection(QFileInfo(runFile).path()));
    qDebug("back in run");

    EXPECT_EQ(ReadLines(iteration + "/QUIL_TOOL.log").filter(QRegularExpression(" in iteration$")).size(), 1);
    const QStringList runLines = ReadLines(runFile);
    EXPECT_EQ(runLines.filter(QRegularExpression(" back in run$")).size(), 1);
    EXPECT_TRUE(runLines.filter("in iteration").isEmpty());
}

TEST_F(ToolLogTest, FatalMessageIsOnDiskBeforeTheProcessEnds)
{
    const QString root = LogDir();
    EXPECT_DEATH(
        {
            CToolLogCtrl::GetInstance()->EnableDebugLog(root);
            qFatal("fatal %s", "stop");
        },
        "");
    QStringList fatalLines;
    for (const QString& sub : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        fatalLines += ReadLines(root + "/" + sub + "/QUIL_TOOL.log").filter("[Fatal]");
    ASSERT_EQ(fatalLines.size(), 1);
    EXPECT_TRUE(fatalLines.first().endsWith("] fatal stop"));
}

}  // namespace
