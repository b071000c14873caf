#pragma once
// What the plug-in shell's tests share: the connected simulated target, the test radio bench's
// core back to its first state, message boxes answered without a person, and waits on the
// event loop with a time-out.
#include "CTestRadioBenchCore.h"
#include "MessageBoxRecorder.h"
#include "testsupport/CConnectedTest.h"

#include <QStringList>

#include <functional>

class CShellTest : public CConnectedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static CTestRadioBenchCore& Core() { return *CTestRadioBenchCore::GetInstance(); }
    // Runs the event loop until `done` holds or the time-out passes; returns `done`'s last answer.
    static bool WaitFor(const std::function<bool()>& done, int msecs = 20000);
    // The main texts of the boxes shown so far, and their sub texts.
    QStringList BoxTexts() const;
    QStringList BoxSubTexts() const;

    CMessageBoxRecorder m_boxes;
};
