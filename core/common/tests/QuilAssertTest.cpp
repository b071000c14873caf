// The contract assert: a kept contract is silent; a broken one is logged under "quil.common.assert"
// with its condition and place, runs the call site's recovery and never aborts.
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/QuilAssert.h"
#include "testsupport/CLogCapture.h"

namespace {

int g_assertLine = 0;

// Returns -1 through the assert's recovery when value is negative; counts the evaluations.
int Checked(int value, int* evaluations)
{
    g_assertLine = __LINE__ + 1;
    QUIL_ASSERT(++*evaluations > 0 && value >= 0, return -1);
    return value;
}

}  // namespace

TEST(QuilAssertTest, AKeptContractIsSilentAndGoesOn)
{
    CLogCapture log;
    int evaluations = 0;
    EXPECT_EQ(Checked(7, &evaluations), 7);
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(log.LinesOf("quil.common.assert").isEmpty());
}

TEST(QuilAssertTest, ABrokenContractIsLoggedOnceAndRunsTheRecovery)
{
    CLogCapture log;
    int evaluations = 0;
    EXPECT_EQ(Checked(-3, &evaluations), -1);
    EXPECT_EQ(evaluations, 1);
    ASSERT_EQ(log.LinesOf("quil.common.assert").size(), 1);
    const QString text = log.LinesOf("quil.common.assert").first();
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("SOFT ASSERT: \"++*evaluations > 0 && value >= 0\" in ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QString::fromUtf8("QuilAssertTest.cpp:%1").arg(g_assertLine))) << text.toStdString();
}

TEST(QuilAssertTest, ACheckOnlyLogsAndTheCodeGoesOn)
{
    CLogCapture log;
    int reached = 0;
    for (int value : {1, -1, 2}) {
        QUIL_CHECK(value > 0);
        ++reached;
    }
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(log.LinesOf("quil.common.assert").size(), 1);
}
