// The contract assert: a kept contract is silent; a broken one is logged under "quil.assert"
// with its condition and place, runs the call site's recovery and never aborts.
#include <cstring>

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include "common/QuilAssert.h"

namespace {

// The messages of the "quil.assert" category while alive.
class CAssertLogCapture {
public:
    CAssertLogCapture()
    {
        Lines().clear();
        m_previous = qInstallMessageHandler(&CAssertLogCapture::Handler);
    }
    ~CAssertLogCapture() { qInstallMessageHandler(m_previous); }

    static QStringList& Lines()
    {
        static QStringList lines;
        return lines;
    }

private:
    static void Handler(QtMsgType type, const QMessageLogContext& context, const QString& text)
    {
        if (context.category && std::strcmp(context.category, "quil.assert") == 0 && type == QtWarningMsg)
            Lines() << text;
    }

    QtMessageHandler m_previous = nullptr;
};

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
    CAssertLogCapture log;
    int evaluations = 0;
    EXPECT_EQ(Checked(7, &evaluations), 7);
    EXPECT_EQ(evaluations, 1);
    EXPECT_TRUE(CAssertLogCapture::Lines().isEmpty());
}

TEST(QuilAssertTest, ABrokenContractIsLoggedOnceAndRunsTheRecovery)
{
    CAssertLogCapture log;
    int evaluations = 0;
    EXPECT_EQ(Checked(-3, &evaluations), -1);
    EXPECT_EQ(evaluations, 1);
    ASSERT_EQ(CAssertLogCapture::Lines().size(), 1);
    const QString text = CAssertLogCapture::Lines().first();
    EXPECT_TRUE(text.startsWith(QStringLiteral("SOFT ASSERT: \"++*evaluations > 0 && value >= 0\" in ")))
        << text.toStdString();
    EXPECT_TRUE(text.endsWith(QStringLiteral("QuilAssertTest.cpp:%1").arg(g_assertLine))) << text.toStdString();
}

TEST(QuilAssertTest, ACheckOnlyLogsAndTheCodeGoesOn)
{
    CAssertLogCapture log;
    int reached = 0;
    for (int value : {1, -1, 2}) {
        QUIL_CHECK(value > 0);
        ++reached;
    }
    EXPECT_EQ(reached, 3);
    EXPECT_EQ(CAssertLogCapture::Lines().size(), 1);
}
