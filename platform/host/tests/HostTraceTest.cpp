// The host's collected trace: debug lines wait for the GUI thread to wait for events (or for a
// flush), a warning goes out at once after the lines before it, and nothing is lost or reordered.
#include "HostTrace.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace {

// stderr goes to a file while the test runs.
class CStderrCapture {
public:
    explicit CStderrCapture(const QString& path) : m_path(path)
    {
        std::fflush(stderr);
        m_saved = ::dup(STDERR_FILENO);
        std::FILE* file = std::fopen(QFile::encodeName(path).constData(), "w");
        ::dup2(::fileno(file), STDERR_FILENO);
        std::fclose(file);
    }
    ~CStderrCapture()
    {
        std::fflush(stderr);
        ::dup2(m_saved, STDERR_FILENO);
        ::close(m_saved);
    }
    QByteArray Text() const
    {
        std::fflush(stderr);
        QFile file(m_path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QString m_path;
    int m_saved = -1;
};

TEST(HostTraceTest, DebugLinesWaitForTheEventLoopAndWarningsGoAtOnceInOrder)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    qSetMessagePattern(QString::fromUtf8("%{message}"));
    {
        CStderrCapture capture(dir.filePath(QString::fromUtf8("stderr")));
        hosttrace::Install();
        qDebug("first");
        qInfo("second");
        EXPECT_EQ(capture.Text(), QByteArray());
        qWarning("third");
        EXPECT_EQ(capture.Text(), QByteArray("first\nsecond\nthird\n"));
        qDebug("fourth");
        EXPECT_EQ(capture.Text(), QByteArray("first\nsecond\nthird\n"));
        // The GUI thread about to wait for events writes what has collected.
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
        EXPECT_EQ(capture.Text(), QByteArray("first\nsecond\nthird\nfourth\n"));
        qDebug("fifth");
        hosttrace::Flush();
        EXPECT_EQ(capture.Text(), QByteArray("first\nsecond\nthird\nfourth\nfifth\n"));
        qInstallMessageHandler(nullptr);
    }
    qSetMessagePattern(QString());
}

}  // namespace
