// The stress test of a build that names its access code ("TESTSTRESS" here): asked for, it reads
// every record and writes back each one it read; a failure asks whether to go on.
#include "NvramWorkbenchTestFixture.h"
#include "testsupport/QuilWaitFor.h"

#include <QLineEdit>
#include <QRegularExpression>

namespace {

class NvramStressTest : public CNvramWorkbenchTest {
protected:
    QStringList Questions() const
    {
        QStringList texts;
        for (const SMessageBoxRecord& box : m_boxes) {
            if (box.m_type == EMessageBoxType_Question)
                texts << box.m_mainMsg;
        }
        return texts;
    }
    // Every record of the database: 1 + 1 + 3 + 2.
    static constexpr int kRecords = 7;
};

// The time taken is given in whole seconds: more than 0 on a busy machine.
bool IsStressFinishedText(const QString& text)
{
    return QRegularExpression("^Stress test has been finished\\. \\(\\d+ sec\\.\\)$").match(text).hasMatch();
}

TEST_F(NvramStressTest, TheCodeInAnyCaseAsksFirstAndNoStartsNothing)
{
    OpenForm();
    m_answer = QMessageBox::No;
    Widget<QLineEdit>("lineEditSearch")->setText("teststress");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Questions(), QStringList{"Do you want to start stress test?"});
    EXPECT_EQ(Widget<QLineEdit>("lineEditSearch")->text(), "teststress");
    EXPECT_EQ(VisibleLids().size(), 4);  // no search ran
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), 0);
}

TEST_F(NvramStressTest, YesReadsAndWritesEveryRecordAndReportsTheTime)
{
    OpenForm();
    Widget<QLineEdit>("lineEditSearch")->setText("TESTSTRESS");
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Questions(), QStringList{"Do you want to start stress test?"});
    EXPECT_TRUE(Widget<QLineEdit>("lineEditSearch")->text().isEmpty());
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), kRecords);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), kRecords);
    EXPECT_TRUE(IsStressFinishedText(Status())) << Status().toStdString();
    EXPECT_TRUE(Widget<QWidget>("centralwidget")->isEnabled());
}

struct SStressCase {
    const char* name;
    const char* faults;
    QMessageBox::StandardButton answer;
    const char* question;
    int reads;
    int writes;
};

class NvramStressFailureTest : public NvramStressTest, public ::testing::WithParamInterface<SStressCase> {};

TEST_P(NvramStressFailureTest, AFailureAsksAndARecordThatWasNotReadIsNeverWritten)
{
    const SStressCase& c = GetParam();
    OpenForm(c.faults);
    Widget<QLineEdit>("lineEditSearch")->setText("TESTSTRESS");
    // The start question, then the failure's: both answered as the case says.
    m_answer = QMessageBox::Yes;
    ASSERT_TRUE(QuilWaitFor([this] { return Questions().size() >= 1; }));
    m_answer = c.answer;
    ASSERT_TRUE(Settle());
    ASSERT_GE(Questions().size(), 2);
    EXPECT_EQ(Questions()[1], c.question);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Read_r"), c.reads);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), c.writes);
    EXPECT_TRUE(Widget<QWidget>("centralwidget")->isEnabled());
}

// Records in tree order: SYS_CONFIG 1, SYS_STAT 1-3, L1_AFCDATA 1, TEST_PAIR 1-2.
INSTANTIATE_TEST_SUITE_P(
    Failures, NvramStressFailureTest,
    ::testing::Values(
        SStressCase{"ReadFailsNoEnds", "QuilCore_NVRAM_Read_r=5@2", QMessageBox::No,
                    "Failed to read NVRAM_EF_SYS_STAT_LID record 1. Do you want to continue?", 2, 1},
        SStressCase{"WriteFailsNoEnds", "QuilCore_NVRAM_Write_r=5@3", QMessageBox::No,
                    "Failed to write NVRAM_EF_SYS_STAT_LID record 2. Do you want to continue?", 3, 3}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NvramStressTest, AfterYesToAFailedReadTheRecordIsSkippedAndTheRestGoOn)
{
    OpenForm("QuilCore_NVRAM_Read_r=5@2");
    Widget<QLineEdit>("lineEditSearch")->setText("TESTSTRESS");
    ASSERT_TRUE(Settle());
    // From the second read on every read fails: each is asked about, none is written.
    EXPECT_EQ(Questions().size(), 1 + kRecords - 1);
    EXPECT_EQ(CountOf("QuilCore_NVRAM_Write_r"), 1);
    EXPECT_TRUE(IsStressFinishedText(Status())) << Status().toStdString();
}

}  // namespace
