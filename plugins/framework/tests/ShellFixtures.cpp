#include "ShellFixtures.h"

#include <QCoreApplication>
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
