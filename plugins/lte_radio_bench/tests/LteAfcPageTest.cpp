// The AFC page alone on a connected handset: the calculator's input checks, the buttons through
// a start, a failed stop and a stop, and the slope box showing the slope its record keeps.
#include <memory>

#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <gtest/gtest.h>

#include "View/Afc/CLteAfcDockWidget.h"
#include "QuilSimControl.h"
#include "testsupport/HeldEdit.h"
#include "testsupport/PageFixture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

class LteAfcPageTest : public PageFixture<CLteAfcDockWidget> {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        UseProfileFile(ProfilePath("lte-band"));
        ShowPage([] { return new CLteAfcDockWidget; });
    }
    QPushButton* Button(const char* name) { return m_page->findChild<QPushButton*>(QLatin1String(name)); }
    QLineEdit* Field(const char* name) { return m_page->findChild<QLineEdit*>(QLatin1String(name)); }
    void ClickAndWait(const char* name)
    {
        Button(name)->click();
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
    }
};

TEST_F(LteAfcPageTest, TheCalculatorWantsTwoDifferentErrors)
{
    CMessageBoxRecorder boxes;
    Field("m_edtFreqError1")->clear();
    Button("m_btnEvaluate")->click();
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC Control"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg,
              QString::fromUtf8("Please both fill the value into the field \"Frequency Error 1\" and \"Frequency Error 2\" "));
    Field("m_edtFreqError1")->setText(QString::fromUtf8("5"));
    Field("m_edtFreqError2")->setText(QString::fromUtf8("5"));
    Button("m_btnEvaluate")->click();
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes().at(1).m_type, EMessageBoxType_Error);
    EXPECT_EQ(boxes.Boxes().at(1).m_mainMsg, QString::fromUtf8("\"Frequency Error 1\" and \"Frequency Error 2\" must be different!"));
}

// The record keeps an inverse slope word: the slope box shows the slope of the word a Write makes
// of what was typed, which is what the handset keeps and a new Read shows, never a neighbour.
TEST_F(LteAfcPageTest, TheSlopeBoxShowsTheSlopeOfTheWordItWrites)
{
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    const auto exchange = [&](bool isWrite) {
        ClickAndWait(isWrite ? "m_btnDownloadToFlash" : "m_btnUploadFromFlash");
        ASSERT_FALSE(status.isEmpty());
        ASSERT_EQ(status.last().at(0).toString(), isWrite ? QString::fromUtf8("Write data to target successfully.")
                                                          : QString::fromUtf8("Read data from target successfully."));
    };
    const auto slope = [this] {
        return m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
    };
    exchange(false);
    ASSERT_EQ(slope()->text(), QString::fromUtf8("1.75342"));
    // Finer than the word's steps there (about 0.00075), and whole slopes that fall between words.
    heldedit::ExpectWhatTheBoxShowsArrives(slope, {{"1.75343", false}, {"1.75341", false}, {"0.75342", true},
                                                    {"2.75342", true}, {"-1.5", true}},
                                            exchange, StateDir());
}

// Calculate shows the slope of the word the Write stores of it: a Write and a new Read show what
// Calculate showed, for slopes that fall between the record's words.
TEST_F(LteAfcPageTest, CalculateShowsTheSlopeOfTheWordItStores)
{
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    const auto exchange = [&](const char* button, const char* said) {
        ClickAndWait(button);
        ASSERT_FALSE(status.isEmpty());
        EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8(said));
    };
    auto* slope = m_page->findChild<QDoubleSpinBox*>(QString::fromUtf8("cmdIf_response_group1_memberProperty_slope"));
    const auto dac = [this](const char* name) {
        return m_page->findChild<QSpinBox*>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(name));
    };
    exchange("m_btnUploadFromFlash", "Read data from target successfully.");
    const struct {
        int dac1, dac2;
        const char* error1;
        const char* error2;
    } cases[] = {{1000, 3000, "-1234.5", "2345.25"}, {-500, 700, "100", "1333.7"}, {200, 4100, "-3000", "3001.1"}};
    QStringList shown;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error2);
        dac("afcdac1")->setValue(c.dac1);
        dac("afcdac2")->setValue(c.dac2);
        Field("m_edtFreqError1")->setText(QString::fromUtf8(c.error1));
        Field("m_edtFreqError2")->setText(QString::fromUtf8(c.error2));
        CMessageBoxRecorder boxes;
        Button("m_btnEvaluate")->click();
        ASSERT_TRUE(boxes.Boxes().isEmpty()) << boxes.Boxes().at(0).m_mainMsg.toStdString();
        const QString calculated = slope->text();
        shown << calculated;
        exchange("m_btnDownloadToFlash", "Write data to target successfully.");
        slope->setValue(slope->minimum());
        exchange("m_btnUploadFromFlash", "Read data from target successfully.");
        EXPECT_EQ(slope->text(), calculated);
    }
    // The cases give slopes of their own.
    shown.removeDuplicates();
    EXPECT_EQ(shown.size(), 3) << shown.join(QLatin1Char(' ')).toStdString();
}

TEST_F(LteAfcPageTest, StartLeavesOnlyStopAndAFailedStopKeepsIt)
{
    CMessageBoxRecorder boxes;
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("AFC start..."));
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_FALSE(Button("m_btnUploadFromFlash")->isEnabled());

    InjectFaults("QuilCore_LTE_TestStop=5");
    ClickAndWait("m_stop");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("AFC stop failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("AFC stop failed"));
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    EXPECT_FALSE(Button("m_start")->isEnabled());

    quilsim::ClearFaults();
    ClickAndWait("m_stop");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("AFC stop."));
    EXPECT_FALSE(Button("m_stop")->isEnabled());
    EXPECT_TRUE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Button("m_btnEvaluate")->isEnabled());
}

}  // namespace
