#include "ShellFixtures.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <QThreadPool>

void CShellTest::SetUp()
{
    CConnectedTest::SetUp();
    Core().Clear();
    Connect();
}

void CShellTest::TearDown()
{
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    Core().Clear();
    CConnectedTest::TearDown();
}

bool CShellTest::WaitFor(const std::function<bool()>& done, int msecs)
{
    if (done())
        return true;
    // The condition is checked whenever the loop has handled what arrived, and at a short
    // period for changes made by other threads.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    poll.start(5);
    deadline.start(msecs);
    loop.exec();
    return done();
}

QStringList CShellTest::BoxTexts() const
{
    QStringList texts;
    for (const SMessageBoxRecord& box : m_boxes.Boxes())
        texts << box.m_mainMsg;
    return texts;
}

QStringList CShellTest::BoxSubTexts() const
{
    QStringList texts;
    for (const SMessageBoxRecord& box : m_boxes.Boxes())
        texts << box.m_informativeText;
    return texts;
}
