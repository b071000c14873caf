// The V7 RSRP/RSRQ page on a connected V7 handset: the bound form, a run whose report rows
// accumulate through the core and the simulated target, reset counter, stop, a failing report,
// the report table that follows the measured carrier's MIMO mode and the TX carrier labels.
#include <algorithm>
#include <memory>

#include <QFile>

#include <QAbstractButton>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "QuilSimControl.h"
#include "View/Rx/CLteRsrpRsrqRxDockWidgetV7.h"
#include "framework/shell/CReportPollingController.h"
#include "framework/model/JsonModelPath.h"
#include "testsupport/PageFixture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace {

using EState = CReportPollingPage::EState;

QString Req(int group, const char* member)
{
    return QString::fromUtf8("cmdIf_request_group%1_memberProperty_%2").arg(group).arg(QLatin1String(member));
}

class LteRsrpRsrqPageV7Test : public PageFixture<CLteRsrpRsrqRxDockWidgetV7> {
protected:
    void SetUp() override
    {
        PageFixture::SetUp();
        UseProfileFile(ProfilePath("lte-v7"));
        ShowPage([] { return new CLteRsrpRsrqRxDockWidgetV7; });
        // The texts of the test, not of the binding.
        m_status = std::make_unique<QSignalSpy>(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    }
    template <typename T>
    T* W(const QString& name)
    {
        return m_page->findChild<T*>(name);
    }
    QAbstractButton* Button(const char* name) { return W<QAbstractButton>(QLatin1String(name)); }
    QTableWidget* Table(int group) { return W<QTableWidget>(QString::fromUtf8("cmdIf_response_group%1_memberProperty_RSRP0").arg(group)); }
    // The row numbers the table shows; the page's model holds none of the rows.
    QStringList Rows(int group)
    {
        QStringList rows;
        const QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(m_page->GetDataModelText())).object();
        EXPECT_TRUE(GetJsonValueByPathConst(model, QString::fromUtf8("cmdIf.response.group%1.instanceList").arg(group))
                        .toArray()
                        .isEmpty());
        QTableWidget* table = Table(group);
        for (int r = 0; r < table->rowCount(); ++r)
            rows << table->model()->headerData(r, Qt::Vertical).toString();
        return rows;
    }
    void WaitState(EState state) { ASSERT_TRUE(QuilWaitFor([&] { return m_page->State() == state; }, 10000)); }
    void PollAfter(int ms)
    {
        // A poll the page's timer sent before the clock moved would answer the older reports:
        // wait for it first (nothing polls between this wait and the next, the timer is ours).
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsPollInFlight(); }, 10000));
        quilsim::AdvanceClock(ms);
        // A tick sends nothing while the clean of the start is still outstanding.
        ASSERT_TRUE(QuilWaitFor([&] {
            m_page->Poll();
            return m_page->IsPollInFlight();
        }, 10000));
        // The page's own timer polls too: any answer after this poll counts.
        const int before = m_status->size();
        ASSERT_TRUE(QuilWaitFor([&] {
            for (int i = before; i < m_status->size(); ++i)
                if (m_status->at(i).at(0).toString().startsWith("RsrpRsrq RX get report"))
                    return true;
            return false;
        }, 10000));
    }
    void Start()
    {
        Button("m_start")->click();
        WaitState(EState::Running);
    }
};

TEST_F(LteRsrpRsrqPageV7Test, TheFormIsBoundToTheFittedModel)
{
    EXPECT_EQ(W<QSpinBox>(Req(1, "measureCount"))->value(), 5);
    EXPECT_EQ(W<QSpinBox>(Req(1, "reportPeriod"))->value(), 1000);
    EXPECT_EQ(W<QSpinBox>(Req(1, "reportPeriod"))->minimum(), 300);
    EXPECT_EQ(W<QSpinBox>(Req(4, "cellID"))->maximum(), 504);
    EXPECT_EQ(W<QLabel>(Req(2, "freq") + "_caption")->text(), "DL Freq.(1kHz)");
    EXPECT_FALSE(W<QComboBox>(Req(3, "band"))->isEnabled());
    EXPECT_FALSE(W<QComboBox>(Req(7, "mcs"))->isEnabled());
    W<QComboBox>(Req(1, "ccNum"))->setCurrentText("3");
    EXPECT_TRUE(W<QComboBox>(Req(3, "band"))->isEnabled());
    EXPECT_TRUE(W<QComboBox>(Req(4, "band"))->isEnabled());
    EXPECT_FALSE(W<QComboBox>(Req(5, "band"))->isEnabled());
    EXPECT_EQ(W<QComboBox>(Req(1, "measureCC"))->count(), 3);
    EXPECT_EQ(Table(1)->columnCount(), 10);
    EXPECT_EQ(Table(2)->columnCount(), 16);
    EXPECT_EQ(Table(1)->rowCount(), 0);
}

TEST_F(LteRsrpRsrqPageV7Test, ARunAccumulatesRowsResetsCountersAndStops)
{
    CMessageBoxRecorder boxes;
    W<QSpinBox>(Req(1, "reportPeriod"))->setValue(300);
    Start();
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test started...");
    EXPECT_EQ(m_page->ReportPeriod(), 300);
    // The target gathers one report per 100 ms of its clock (which real time moves too).
    PollAfter(300);
    const int first = Table(1)->rowCount();
    EXPECT_GE(first, 3);
    EXPECT_EQ(Rows(1).first(), "1");
    PollAfter(500);
    EXPECT_GE(Table(1)->rowCount(), first + 5);
    EXPECT_EQ(Rows(1).size(), Table(1)->rowCount());
    EXPECT_EQ(Rows(1).last(), QString::number(Table(1)->rowCount()));
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report done.");

    Button("resetPushButton")->click();
    ASSERT_TRUE(QuilWaitFor([&] { return LastStatus() == "RsrpRsrq RX reset counter done."; }, 10000));
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Button("m_stop")->isEnabled());
    EXPECT_TRUE(m_page->IsPolling());

    Button("m_stop")->click();
    WaitState(EState::Idle);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX test stopped.");
    EXPECT_FALSE(m_page->IsPolling());
    // A new start begins with empty tables.
    Start();
    EXPECT_TRUE(QuilWaitFor([&] { return Table(1)->rowCount() == 0; }, 10000));
    PollAfter(200);
    EXPECT_EQ(Rows(1).first(), "1");
    EXPECT_TRUE(boxes.Boxes().isEmpty());
}

TEST_F(LteRsrpRsrqPageV7Test, AFailingReportShowsOneBoxAndPollingGoesOn)
{
    CMessageBoxRecorder boxes;
    Start();
    InjectFaults("QuilCore_LTE_FetchMixRxReportV5=5");
    for (int i = 0; i < 3; ++i)
        PollAfter(100);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report failed...");
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes()[0].m_title, "RsrpRsrq RX get report failed");
    EXPECT_TRUE(m_page->IsPolling());
    quilsim::ClearFaults();
    PollAfter(100);
    EXPECT_EQ(LastStatus(), "RsrpRsrq RX get report done.");
}

// Every command of this target takes 500 ms, longer than the 300 ms report period: the timer
// ticks while a report is outstanding send nothing, so at most one report read is ever open.
class LteRsrpRsrqSlowTargetTest : public CConnectedTest {};

TEST_F(LteRsrpRsrqSlowTargetTest, ASlowTargetNeverHasTwoPollsOutstanding)
{
    QFile file(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/lte-v7.ini"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ConnectWith(file.readAll().toStdString() + "\n[LteRfTest]\nLatencyMs = 500\n");
    CLteRsrpRsrqRxDockWidgetV7 page;
    QSignalSpy init(&page, &CAutoBindingDataModelDockWidget::Signal_InitDone);
    page.show();
    ASSERT_TRUE(QuilWaitFor([&] { return init.count() == 1; }, 20000));
    QSignalSpy status(&page, &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    page.findChild<QSpinBox*>(Req(1, "reportPeriod"))->setValue(300);
    page.findChild<QAbstractButton*>(QString::fromUtf8("m_start"))->click();
    const auto answers = [&] {
        int n = 0;
        for (const QList<QVariant>& s : status)
            n += s.at(0).toString().startsWith(QLatin1String("RsrpRsrq RX get report")) ? 1 : 0;
        return n;
    };
    ASSERT_TRUE(QuilWaitFor([&] { return answers() >= 3; }, 20000));
    page.findChild<QAbstractButton*>(QString::fromUtf8("m_stop"))->click();
    ASSERT_TRUE(QuilWaitFor([&] { return page.State() == EState::Idle; }, 20000));
    // Reads that piled up behind the slow ones would still reach the target after the stop.
    const auto readCount = [] {
        int n = 0;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            n += e.function == "QuilCore_LTE_FetchMixRxReportV5" ? 1 : 0;
        return n;
    };
    const int atStop = readCount();
    auto* controller = dynamic_cast<CReportPollingController*>(page.Controller());
    ASSERT_NE(controller, nullptr);
    ASSERT_TRUE(QuilWaitFor([&] { return controller->ReportJobCount() == 0; }, 20000));
    EXPECT_LE(readCount() - atStop, 1);
}

TEST_F(LteRsrpRsrqPageV7Test, TheMeasuredCarriersMimoChoosesTheTable)
{
    auto* stack = W<QStackedWidget>("stackedWidget");
    auto* mimo = W<QComboBox>(Req(2, "mimo"));
    if (mimo->findText("4x4") < 0)
        mimo->addItem("4x4");  // the profile's band may offer 2x2 only; the page follows the text
    mimo->setCurrentText("4x4");
    EXPECT_EQ(stack->currentIndex(), 1);
    mimo->setCurrentText("2x2");
    EXPECT_EQ(stack->currentIndex(), 0);
}

TEST_F(LteRsrpRsrqPageV7Test, TxCarrierLabelsFollowTheMappedRxCarrier)
{
    W<QComboBox>(Req(1, "txRxMode"))->setCurrentText("Pseudo TX/RX");
    W<QComboBox>(Req(2, "band"))->setCurrentText("1");
    W<QSpinBox>(Req(2, "freq"))->setValue(2140000);
    W<QComboBox>(Req(2, "measureBandwidth"))->setCurrentText("50 RB");
    W<QComboBox>(Req(7, "mappingRxCC"))->setCurrentText("1st");
    EXPECT_EQ(W<QLabel>(Req(7, "txBand"))->text(), "1");
    EXPECT_EQ(W<QLabel>(Req(7, "txBW"))->text(), "50 RB");
    EXPECT_EQ(W<QLabel>(Req(7, "ulFreq"))->text(), "1950000");
    W<QSpinBox>(Req(2, "freq"))->setValue(2150000);
    EXPECT_EQ(W<QLabel>(Req(7, "ulFreq"))->text(), "1960000");
    // The second TX carrier cannot take the first one's carrier; "NA" keeps its labels.
    const QString before = W<QLabel>(Req(8, "ulFreq"))->text();
    W<QComboBox>(Req(8, "mappingRxCC"))->setCurrentText("NA");
    EXPECT_EQ(W<QLabel>(Req(8, "ulFreq"))->text(), before);
    EXPECT_EQ(W<QComboBox>(Req(8, "mappingRxCC"))->findText("1st"), -1);
}

// A TX carrier's request carries its MCS, power and VRBs only while it maps an RX CC: at "NA" the
// boxes are off and their tool tip says why; mapped, they are on and show their own tips.
TEST_F(LteRsrpRsrqPageV7Test, TxBoxesAreOffWhileTheirCarrierMapsNoRxCc)
{
    W<QComboBox>(Req(1, "txRxMode"))->setCurrentText("Pseudo TX/RX");
    W<QComboBox>(Req(7, "mappingRxCC"))->setCurrentText("NA");
    const QString reason = QString::fromUtf8("TX settings are sent only for a TX carrier mapped to an RX CC");
    for (const char* member : {"mcs", "txPowerValue", "vrbStart", "vrbLength"}) {
        SCOPED_TRACE(member);
        EXPECT_FALSE(W<QWidget>(Req(7, member))->isEnabled());
        EXPECT_EQ(W<QWidget>(Req(7, member))->toolTip(), reason);
    }
    W<QComboBox>(Req(7, "mappingRxCC"))->setCurrentText("1st");
    for (const char* member : {"mcs", "txPowerValue", "vrbStart", "vrbLength"}) {
        SCOPED_TRACE(member);
        EXPECT_TRUE(W<QWidget>(Req(7, member))->isEnabled());
        EXPECT_NE(W<QWidget>(Req(7, member))->toolTip(), reason);
    }
}

}  // namespace
