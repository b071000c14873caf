#pragma once
// A fixture of the runner's tests whose process works in a current folder of the test's own,
// so a test can show that nothing is written or removed there; and the offers of RunnerOffer.h.
#include "RunnerOffer.h"
#include "testsupport/CQuilTest.h"

#include <QDir>

class CRunnerOwnCurrentFolderTest : public CQuilTest {
protected:
    void SetUp() override
    {
        CQuilTest::SetUp();
        m_previousCurrent = QDir::currentPath();
        QDir().mkpath(TempPath("cwd"));
        QDir::setCurrent(TempPath("cwd"));
    }
    void TearDown() override
    {
        QDir::setCurrent(m_previousCurrent);
        CQuilTest::TearDown();
    }

private:
    QString m_previousCurrent;
};
