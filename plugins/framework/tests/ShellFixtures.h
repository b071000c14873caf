#pragma once
// What the plug-in shell's tests share: the connected simulated target, the test radio bench's
// core back to its first state, and message boxes answered without a person.
#include "Controller/CTestRadioBenchCore.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/QuilWaitFor.h"

#include <QStringList>


class CShellTest : public CConnectedTest {
protected:
    void SetUp() override;
    void TearDown() override;

    static CTestRadioBenchCore& Core() { return *CTestRadioBenchCore::GetInstance(); }
    // The main texts of the boxes shown so far, and their sub texts.
    QStringList BoxTexts() const;
    QStringList BoxSubTexts() const;

    CMessageBoxRecorder m_boxes;
};
