// The TDSCDMA Radio Bench's window and pages offscreen: the UBIN set-up and L1 reset on every
// show before the pages are built, the failed set-ups' boxes, the leave on close, and the
// continuous TX page's start and stop at one UARFCN.
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSignalSpy>
#include <QToolButton>
#include <gtest/gtest.h>

#include "View/Afc/CTdscdmaAfcDockWidget.h"
#include "View/BBReg/CTdscdmaBBRegDockWidget.h"
#include "View/CTdscdmaRadioBenchForm.h"
#include "View/Tadc/CTdscdmaTadcDockWidget.h"
#include "View/Tx/CTdscdmaContTxDockWidget.h"
#include "QuilSimControl.h"
#include "testsupport/CConnectedTest.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilWaitFor.h"

namespace {

int WindowCalls(const char* function, const char* detail = "")
{
    int count = 0;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        count += e.function == function && e.detail.find(detail) != std::string::npos;
    return count;
}

class TdscdmaWindowTest : public CConnectedTest {
protected:
    // more: further lines of [Capability.MMRF].
    void ConnectTds(const char* more = "")
    {
        ResetCapabilityCaches();
        ConnectWith(std::string("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n[Capability.TDSCDMA]\nUbinMode = true\n"
                                "[Capability.MMRF]\nTadc = none\n") +
                    more);
    }
};

TEST_F(TdscdmaWindowTest, FailedSetUpsTellTheirCodeAndThePagesComeAfterOneThatSucceeds)
{
    ConnectTds();
    CTdscdmaRadioBenchForm window;
    struct SCase {
        const char* faults;
        const char* mainText;
        const char* informativeText;
    };
    const SCase cases[] = {
        {"JQD_UBIN_MODE_SETUP_r=1", "Ubin init failed.", "Please recheck SW load stability or connection status."},
        {"JQD_CAL_tl1_reset_r=1", "Quil command execute failed.", "TDSCDMA reset command failed."},
    };
    for (const SCase& c : cases) {
        InjectFaults(c.faults);
        CMessageBoxRecorder boxes;
        window.show();
        ASSERT_TRUE(QuilWaitFor([&] { return window.StatusText() == QStringLiteral("Init failed."); }, 10000))
            << window.StatusText().toStdString();
        ASSERT_EQ(boxes.Boxes().size(), 1) << c.faults;
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QStringLiteral("TDSCDMA Radio bench"));
        EXPECT_TRUE(boxes.Boxes().at(0).m_mainMsg == QLatin1String(c.mainText)) << c.faults;
        EXPECT_EQ(boxes.Boxes().at(0).m_informativeText, QLatin1String(c.informativeText)) << c.faults;
        EXPECT_TRUE(window.isEnabled());
        EXPECT_EQ(window.findChild<CTdscdmaTadcDockWidget*>(), nullptr);
        window.hide();
    }
    InjectFaults("");
    quilsim::ClearJournal();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return window.findChild<CTdscdmaContTxDockWidget*>() != nullptr; }, 10000));
    EXPECT_EQ(WindowCalls("JQD_UBIN_MODE_SETUP_r", "mode=1"), 1);
    EXPECT_EQ(WindowCalls("JQD_CAL_tl1_reset_r"), 1);
    window.hide();
    window.show();
    ASSERT_TRUE(QuilWaitFor([&] { return WindowCalls("JQD_CAL_tl1_reset_r") == 2; }, 10000));
    ASSERT_TRUE(QuilWaitFor(
        [&] { return window.StatusText() == QStringLiteral("Init Ubin and reset status successfully."); }, 10000));
    EXPECT_EQ(window.findChildren<CTdscdmaContTxDockWidget*>().size(), 1);

    window.close();
    EXPECT_EQ(WindowCalls("JQD_UBIN_MODE_SETUP_r", "mode=0"), 1);
    EXPECT_EQ(window.StatusText(), QStringLiteral("Deinit Ubin flow successfuly."));
}

TEST_F(TdscdmaWindowTest, ContinuousTxStartsAndStopsAtOneUarfcn)
{
    ConnectTds();
    CTdscdmaContTxDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* start = page.findChild<QToolButton*>(QStringLiteral("m_start"));
    auto* stop = page.findChild<QToolButton*>(QStringLiteral("m_stop"));
    ASSERT_NE(start, nullptr);
    ASSERT_NE(stop, nullptr);
    quilsim::ClearJournal();
    start->click();
    ASSERT_TRUE(QuilWaitFor([&] { return stop->isEnabled(); }, 10000));
    stop->click();
    ASSERT_TRUE(QuilWaitFor([&] { return start->isEnabled(); }, 10000));
    EXPECT_EQ(WindowCalls("JQD_RFTEST_TXOn_r", "on="), 1);
    EXPECT_EQ(WindowCalls("JQD_RFTEST_TXOn_r", "off="), 1);
    EXPECT_EQ(WindowCalls("JQD_CAL_stop_r"), 0);
}

TEST_F(TdscdmaWindowTest, AfcCalculatorShowsTheWorkedExampleAndRefusalsChangeNoField)
{
    ConnectTds();
    CTdscdmaAfcDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto spin = [&](const char* name) { return page.findChild<QSpinBox*>(QLatin1String(name)); };
    auto* error1 = page.findChild<QLineEdit*>(QStringLiteral("m_edtFreqError1"));
    auto* error2 = page.findChild<QLineEdit*>(QStringLiteral("m_edtFreqError2"));
    auto* slope = page.findChild<QDoubleSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_slope"));
    auto* calculate = page.findChild<QPushButton*>(QStringLiteral("m_btnCalculate"));
    QSpinBox* initDac = spin("cmdIf_response_group1_memberProperty_initAfcdac");
    ASSERT_TRUE(error1 && error2 && slope && calculate && initDac);
    spin("cmdIf_request_group1_memberProperty_afcdac1")->setValue(4096);
    spin("cmdIf_request_group1_memberProperty_afcdac2")->setValue(5000);
    spin("cmdIf_request_group1_memberProperty_uarfcn")->setValue(9550);
    error1->setText(QStringLiteral("-1000"));
    error2->setText(QStringLiteral("2000"));
    {
        CMessageBoxRecorder boxes;
        calculate->click();
        EXPECT_TRUE(boxes.Boxes().isEmpty());
    }
    EXPECT_EQ(initDac->value(), 4397);
    EXPECT_EQ(slope->text(), QStringLiteral("1.563956"));

    struct SRefusal {
        const char* error1;
        const char* error2;
        EMessageBoxType type;
    };
    const SRefusal refusals[] = {{"", "2000", EMessageBoxType_Warning},
                                 {"7", "7", EMessageBoxType_Error},
                                 {"100", "100.0", EMessageBoxType_Warning}};
    for (const SRefusal& r : refusals) {
        error1->setText(QLatin1String(r.error1));
        error2->setText(QLatin1String(r.error2));
        CMessageBoxRecorder boxes;
        calculate->click();
        ASSERT_EQ(boxes.Boxes().size(), 1) << r.error1 << " " << r.error2;
        EXPECT_EQ(boxes.Boxes().at(0).m_type, r.type);
        EXPECT_EQ(boxes.Boxes().at(0).m_title, QStringLiteral("AFC Control"));
        EXPECT_EQ(initDac->value(), 4397);
        EXPECT_EQ(slope->text(), QStringLiteral("1.563956"));
    }
}

TEST_F(TdscdmaWindowTest, RegisterPageWritesAndReadsBack)
{
    ResetCapabilityCaches();
    ConnectWith("[Target]\nModems = 1\n[Modem0]\nRats = GSM, TDSCDMA\n[TdscdmaRfTest]\nAbbRegisters = 16:255\n");
    CTdscdmaBBRegDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* read = page.findChild<QToolButton*>(QStringLiteral("m_btnRegRead"));
    auto* write = page.findChild<QToolButton*>(QStringLiteral("m_btnRegWrite"));
    auto* value = page.findChild<QLabel*>(QStringLiteral("cmdIf_response_group1_memberProperty_regValue"));
    ASSERT_TRUE(read && write && value);
    auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
    read->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QStringLiteral("Register read successfully."); }, 10000));
    EXPECT_EQ(value->text(), QStringLiteral("255"));
    page.findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group2_memberProperty_regValue"))->setValue(4660);
    write->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QStringLiteral("Register write successfully."); }, 10000));
    // The write shows nothing of its own: the value read stays until the next read.
    EXPECT_EQ(value->text(), QStringLiteral("255"));
    read->click();
    ASSERT_TRUE(QuilWaitFor([&] { return value->text() == QStringLiteral("4660"); }, 10000));
    EXPECT_EQ(WindowCalls("JQD_CAL_write_abb_reg_r"), 1);

    InjectFaults("JQD_CAL_read_abb_reg_r=1");
    CMessageBoxRecorder boxes;
    read->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QStringLiteral("Register read failed."); }, 10000));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QStringLiteral("Register read failed"));
    EXPECT_EQ(value->text(), QStringLiteral("4660"));
}

TEST_F(TdscdmaWindowTest, TadcCountInHexAndWriteRefusedBeforeRead)
{
    ConnectTds();
    CTdscdmaTadcDockWidget page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
    auto* count = page.findChild<QSpinBox*>(QStringLiteral("cmdIf_request_group1_memberProperty_count"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->displayIntegerBase(), 16);
    // The caption names the sensor's ADC channel as the target tells it.
    auto* caption = page.findChild<QLabel*>(QStringLiteral("cmdIf_response_group1_memberProperty_adc_caption"));
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->text(), QStringLiteral("ADC Channel( 3 )"));
    count->setValue(255);
    EXPECT_EQ(count->text().toLower(), QStringLiteral("ff"));
    auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
    CMessageBoxRecorder boxes;
    page.findChild<QToolButton*>(QStringLiteral("m_btnDownloadToFlash"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QStringLiteral("Write data to target failed."); }, 10000));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QStringLiteral("Write data to target failed"));
    // Nothing valid to write yet: code 2, the item's reason.
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QStringLiteral("Operation does not execute yet."));
    EXPECT_TRUE(boxes.Boxes().at(0).m_informativeText.startsWith(QStringLiteral("Data is not valid now.")));
}

// The AFC data lives in the general core's multi-RAT item where the target has one, else in the
// TD-SCDMA core's own item: either way a value written is read back by a new page.
TEST_F(TdscdmaWindowTest, AfcDataIsWrittenToTheItemTheTargetKeepsItIn)
{
    for (const bool multiRat : {true, false}) {
        SCOPED_TRACE(multiRat ? "multi-RAT AFC item" : "own AFC item");
        ConnectTds(multiRat ? "" : "AfcVersion = none\n");
        quilsim::ClearJournal();
        for (const int written : {4321, -1}) {
            CTdscdmaAfcDockWidget page;
            QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
            QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
            page.show();
            ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 10000));
            auto lastStatus = [&] { return status.isEmpty() ? QString() : status.last().at(0).toString(); };
            auto* initDac = page.findChild<QSpinBox*>(QStringLiteral("cmdIf_response_group1_memberProperty_initAfcdac"));
            ASSERT_NE(initDac, nullptr);
            page.findChild<QToolButton*>(QStringLiteral("m_btnUploadFromFlash"))->click();
            ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QStringLiteral("Read data from target successfully."); },
                                    10000));
            if (written < 0) {
                // The second page reads what the first wrote.
                EXPECT_EQ(initDac->value(), 4321);
                break;
            }
            initDac->setValue(written);
            page.findChild<QToolButton*>(QStringLiteral("m_btnDownloadToFlash"))->click();
            ASSERT_TRUE(QuilWaitFor([&] { return lastStatus() == QStringLiteral("Write data to target successfully."); },
                                    10000));
        }
        int generalWrites = 0;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            generalWrites += e.function.rfind("QuilCore_MMRF_SetAfcData", 0) == 0;
        EXPECT_EQ(generalWrites, multiRat ? 1 : 0);
    }
}

}  // namespace
