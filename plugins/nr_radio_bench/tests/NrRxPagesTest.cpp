// The NR RSSI and RSRP pages offscreen on the example NR handset: the RSSI page's route types
// and CAL types switching the path widgets, its failed measurement and gain calculation with
// their texts; both RSRP pages polling at the period of the Start, numbering the appended rows
// on, going on after a failed fetch and stopping with the NR test stop on a tab change; the RX
// path-loss page naming its partial-on columns by the power mode and resetting its tables.
#include <QAbstractButton>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Controller/CNrBenchCore.h"
#include "QuilSimControl.h"
#include "View/Rx/CNrRsrpForceDockWidgetV7.h"
#include "View/Rx/CNrRsrpNormalDockWidgetV7.h"
#include "View/Rx/CNrRssiDockWidgetV7.h"
#include "View/Rx/CNrRxPathlossDockWidgetV7.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/PageFixture.h"
#include "testsupport/QuilWaitFor.h"

namespace nr_rx_pages_test {

QString Request(int group, const char* member)
{
    return QString::fromUtf8("cmdIf_request_group%1_memberProperty_").arg(group) + QLatin1String(member);
}

QString Response(int group, const char* member)
{
    return QString::fromUtf8("cmdIf_response_group%1_memberProperty_").arg(group) + QLatin1String(member);
}

int Count(const char* function)
{
    int n = 0;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        n += e.function == function ? 1 : 0;
    return n;
}

template <typename TPage>
class NrPageTest : public PageFixture<TPage> {
protected:
    void Open()
    {
        CConnectedTest::ResetCapabilityCaches();
        CNrBenchCore::GetInstance()->TriggerResetAction();
        this->OpenWith(this->ProfileText("nr-v7"), [] { return new TPage; });
    }
    template <typename T>
    T* W(const QString& name)
    {
        T* w = this->m_page->template findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
};

// RSSI

using NrRssiPageTest = NrPageTest<CNrRssiDockWidgetV7>;

TEST_F(NrRssiPageTest, RouteAndCalTypesSwitchThePathWidgets)
{
    Open();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CNrRssiDockWidgetV7"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("RSSI"));
    // The heads the model has no caption for keep the form's texts.
    // They keep their own names, which name no model member.
    struct SHead {
        const char* name;
        const char* text;
    };
    const SHead heads[] = {{"cmdIf_request_group3_memberProperty_portP0_cpation", "RX Port (RXM, RXD)"},
                           {"cmdIf_request_group1_memberProperty_srxP0_caption", "SRX"},
                           {"cmdIf_request_group1_memberProperty_mimoPairP0_caption", "MIMO Pair (Route#)"}};
    for (const SHead& h : heads)
        EXPECT_EQ(W<QLabel>(QLatin1String(h.name))->text(), QLatin1String(h.text));
    EXPECT_EQ(W<QLabel>(Request(3, "feRouteNumP0_caption"))->text(), QString::fromUtf8("FE Route #"));
    W<QComboBox>(Request(1, "band"))->setCurrentText(QString::fromUtf8("n78"));
    struct SCase {
        const char* routeType;
        const char* calType;  // nullptr: the only one offered
        int calTypes;
        bool calTypeOn, path0, path1, gainIndexes;
    };
    const SCase cases[] = {
        {"Type1", nullptr, 1, false, true, false, false},
        {"Type2", "Partial-On Path0", 3, true, true, false, false},
        {"Type2", "Partial-On Path1", 3, true, false, true, false},
        {"Type2", "Simultaneously", 3, true, true, true, true},
        {"Type1", nullptr, 1, false, true, false, false},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(std::string(c.routeType) + " " + (c.calType ? c.calType : "-"));
        W<QComboBox>(Request(1, "routeType"))->setCurrentText(QLatin1String(c.routeType));
        auto* calType = W<QComboBox>(Request(1, "calType"));
        if (c.calType)
            calType->setCurrentText(QLatin1String(c.calType));
        EXPECT_EQ(calType->count(), c.calTypes);
        EXPECT_EQ(calType->isEnabled(), c.calTypeOn);
        for (const char* member : {"path0MainSearch", "path0DivSearch"})
            EXPECT_EQ(W<QWidget>(Request(1, member))->isEnabled(), c.path0) << member;
        for (const char* member : {"path1MainSearch", "path1DivSearch"})
            EXPECT_EQ(W<QWidget>(Request(1, member))->isEnabled(), c.path1) << member;
        EXPECT_EQ(W<QWidget>(Request(3, "feRouteNumP0"))->isEnabled(), c.path0);
        EXPECT_EQ(W<QWidget>(Request(4, "feRouteNumP1"))->isEnabled(), c.path1);
        EXPECT_EQ(W<QWidget>(Response(1, "path0MainRfGain"))->isEnabled(), c.path0);
        EXPECT_EQ(W<QWidget>(Response(1, "path1DivDigtalGain"))->isEnabled(), c.path1);
        EXPECT_EQ(W<QWidget>(Response(1, "path1MainGainIdx"))->isEnabled(), c.gainIndexes);
    }
}

TEST_F(NrRssiPageTest, MeasurementAndCalculatorShowTheirAnswersAndFailures)
{
    Open();
    W<QComboBox>(Request(1, "band"))->setCurrentText(QString::fromUtf8("n78"));
    CMessageBoxRecorder boxes;
    ClickAndWait("m_btnRssiSeqSrhCalculator");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Fetch Gain info done"));
    // RssiDbm -60.3125 of the handset: gains of 60 - 60 + 60.3125 dB.
    EXPECT_DOUBLE_EQ(W<QDoubleSpinBox>(Response(1, "path0MainRfGain"))->value(), 60.3125);
    auto* path0 = W<QTableWidget>(Response(2, "dlFrequency"));
    // Five frequencies asked: the record's five slots fill the five columns, the fifth too.
    W<QSpinBox>(Request(1, "numFreq"))->setValue(5);
    binding::SetTableCellValue(path0, 1, 4, QString::fromUtf8("-1.00000"));
    ClickAndWait("m_start");
    EXPECT_EQ(LastStatus(), QString::fromUtf8("Fetch RSSI done"));
    auto* asked = W<QTableWidget>(Request(2, "dlFrequency"));
    for (int column = 0; column < 5; ++column) {
        EXPECT_EQ(binding::TableCellText(path0, 1, column), QString::fromUtf8("-60.31250")) << column;
        EXPECT_EQ(binding::TableCellText(path0, 0, column), binding::TableCellText(asked, 0, column)) << column;
    }
    EXPECT_TRUE(boxes.Boxes().isEmpty());

    struct SCase {
        const char* fault;
        const char* button;
        const char* status;
        const char* title;
    };
    const SCase cases[] = {
        {"QuilCore_MMRF_StartRssiV7=1", "m_start", "Fetch RSSI failed.", "Fetch RSSI failed."},
        {"QuilCore_MMRF_GetRxGainInfoV7=1", "m_btnRssiSeqSrhCalculator", "Fetch Gain info failed",
         "Fetch Gain info failed."},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fault);
        InjectFaults(c.fault);
        CMessageBoxRecorder failures;
        ClickAndWait(c.button);
        InjectFaults("");
        EXPECT_EQ(LastStatus(), QLatin1String(c.status));
        ASSERT_EQ(failures.Boxes().size(), 1);
        EXPECT_EQ(failures.Boxes().at(0).m_title, QLatin1String(c.title));
        EXPECT_TRUE(Button("m_start")->isEnabled());
        EXPECT_TRUE(Button("m_btnRssiSeqSrhCalculator")->isEnabled());
    }
    // The failed answers are shown behind their boxes.
    EXPECT_EQ(binding::TableCellText(path0, 1, 0), QString::fromUtf8("ERROR"));
    EXPECT_EQ(W<QLabel>(Response(1, "gainModeP0"))->text(), QString::fromUtf8("ERROR"));
    EXPECT_EQ(W<QLabel>(Response(1, "adviseDlPower"))->text(), QString::fromUtf8("Error"));
    EXPECT_DOUBLE_EQ(W<QDoubleSpinBox>(Response(1, "path0MainRfGain"))->value(), 0.0);
}

// RSRP: both pages run the same cases.

template <typename TPage>
class NrRsrpPageTest : public NrPageTest<TPage> {
protected:
    // A click and the page back in a settled state (the polling page keeps its own busy state).
    void Click(const char* name)
    {
        QAbstractButton* button = this->Button(name);
        ASSERT_TRUE(button && button->isEnabled()) << name;
        button->click();
        ASSERT_TRUE(QuilWaitFor([&] {
            const CReportPollingPage::EState state = this->m_page->State();
            return state == CReportPollingPage::EState::Idle || state == CReportPollingPage::EState::Running;
        }, 10000));
    }
};

struct SRsrpPage {
    int ulGroup;
};
template <typename TPage>
SRsrpPage Of();
template <>
SRsrpPage Of<CNrRsrpForceDockWidgetV7>()
{
    return {3};
}
template <>
SRsrpPage Of<CNrRsrpNormalDockWidgetV7>()
{
    return {2};
}

using RsrpPages = ::testing::Types<CNrRsrpForceDockWidgetV7, CNrRsrpNormalDockWidgetV7>;
TYPED_TEST_SUITE(NrRsrpPageTest, RsrpPages);

TYPED_TEST(NrRsrpPageTest, PollsAtThePeriodOfTheStartAndStopsOnATabChange)
{
    this->Open();
    TypeParam* page = this->m_page.get();
    // The sync type's head keeps its own name and text: it names no model value.
    EXPECT_EQ(this->template W<QLabel>(Request(1, "syncFreeEnable_label"))->text(), QString::fromUtf8("Sync Type"));
    auto* band = this->template W<QComboBox>(Request(1, "band"));
    band->setCurrentText(QString::fromUtf8("n78"));
    // The UL frequency follows the DL one less the band's duplex distance (none for n78).
    auto* dl = this->template W<QSpinBox>(Request(1, "dlFrequency"));
    dl->setValue(dl->value() + 30);
    EXPECT_EQ(this->template W<QLabel>(Request(Of<TypeParam>().ulGroup, "ulFrequency"))->text(),
              QString::number(dl->value()));
    auto* table = this->template W<QTableWidget>(Response(1, "RSRP0"));
    EXPECT_EQ(table->rowCount(), 0);

    auto* period = this->template W<QSpinBox>(Request(1, "reportPeriod"));
    period->setValue(4000);
    CMessageBoxRecorder boxes;
    quilsim::ClearJournal();
    this->Click("m_start");
    ASSERT_EQ(page->State(), CReportPollingPage::EState::Running) << this->LastStatus().toStdString();
    EXPECT_EQ(this->LastStatus(), QString::fromUtf8("Rsrp start..."));
    EXPECT_EQ(page->ReportPeriod(), 4000);
    EXPECT_FALSE(this->Button("m_start")->isEnabled());
    EXPECT_TRUE(this->Button("m_stop")->isEnabled());
    EXPECT_FALSE(this->Button("clearPushButton")->isEnabled());
    period->setValue(300);  // the running test keeps its period
    EXPECT_EQ(page->ReportPeriod(), 4000);

    // Three reports a fetch (the handset's default), a failed fetch one row of "FAIL" and its
    // status with the message, no box; the rows are numbered on.
    struct SPoll {
        const char* fault;
        int rows;
        const char* status;
    };
    const SPoll polls[] = {
        {"", 3, "RsrpRsrq RX get report done."},
        {"QuilCore_NR_GetRsrpReport=1", 4, "RsrpRsrq RX get report failed: "},
        {"QuilCore_NR_GetRsrpReport=5", 5, "RsrpRsrq RX get report failed: "},
        {"", 8, "RsrpRsrq RX get report done."},
    };
    for (const SPoll& p : polls) {
        SCOPED_TRACE(p.rows);
        this->InjectFaults(p.fault);
        // A tick while the clean of the Start is outstanding sends nothing: tick until one goes out.
        ASSERT_TRUE(QuilWaitFor([&] {
            page->Poll();
            return page->IsPollInFlight();
        }, 10000));
        ASSERT_TRUE(QuilWaitFor([&] { return !page->IsPollInFlight(); }, 10000));
        EXPECT_EQ(table->rowCount(), p.rows);
        EXPECT_TRUE(this->LastStatus().startsWith(QLatin1String(p.status))) << this->LastStatus().toStdString();
        if (*p.fault != '\0')
            EXPECT_GT(this->LastStatus().size(), int(qstrlen(p.status))) << "no message after the text";
        EXPECT_TRUE(boxes.Boxes().isEmpty()) << boxes.Boxes().at(0).m_title.toStdString();
        EXPECT_TRUE(page->IsPolling());
    }
    this->InjectFaults("");
    EXPECT_EQ(table->model()->headerData(7, Qt::Vertical).toString(), QString::fromUtf8("8"));
    for (int row : {3, 4}) {
        for (int column = 0; column < table->columnCount(); ++column)
            EXPECT_EQ(binding::TableCellText(table, row, column), QString::fromUtf8("FAIL")) << row << " " << column;
    }
    // The block counters grow from report to report.
    EXPECT_NE(binding::TableCellText(table, 0, 6), binding::TableCellText(table, 7, 6));

    // The window's stop on a tab change: the NR test stop.
    page->Slot_TriggerStopTest();
    ASSERT_TRUE(QuilWaitFor([&] { return page->State() == CReportPollingPage::EState::Idle && !page->IsBusy(); }, 10000));
    EXPECT_EQ(this->LastStatus(), QString::fromUtf8("Rsrp stop."));
    EXPECT_FALSE(page->IsPolling());
    EXPECT_EQ(Count("QuilCore_NR_TestStop"), 1);
    EXPECT_EQ(Count("QuilCore_MMRF_TestStopV7"), 0);
    EXPECT_EQ(table->rowCount(), 8);
    // Once a test has run, only the clear of the next Start removes the rows.
    EXPECT_TRUE(this->Button("m_start")->isEnabled());
    EXPECT_FALSE(this->Button("clearPushButton")->isEnabled());
    // The next Start takes the new period and empties the table.
    this->Click("m_start");
    EXPECT_EQ(page->ReportPeriod(), 300);
    ASSERT_TRUE(QuilWaitFor([&] { return table->rowCount() == 0 || page->IsPollInFlight(); }, 10000));
    this->Click("m_stop");
    EXPECT_EQ(this->LastStatus(), QString::fromUtf8("Rsrp stop."));
    EXPECT_FALSE(this->Button("clearPushButton")->isEnabled());
    // The window's controls off and on again give it back no more.
    page->DisableControls();
    page->EnableControls();
    EXPECT_FALSE(this->Button("clearPushButton")->isEnabled());
    EXPECT_TRUE(this->Button("m_start")->isEnabled());
}

TYPED_TEST(NrRsrpPageTest, FailedStartStopAndResetShowTheirTexts)
{
    this->Open();
    this->template W<QComboBox>(Request(1, "band"))->setCurrentText(QString::fromUtf8("n78"));
    struct SCase {
        const char* fault;
        bool running;
        const char* button;
        const char* status;  // nullptr: no status text
        const char* title;
    };
    const SCase cases[] = {
        {"QuilCore_NR_StartRsrp=1", false, "m_start", "Rsrp start failed...", "Rsrp start failed"},
        {"QuilCore_NR_TestStop=1", true, "m_stop", "Rsrp stop failed.", "Rsrp stop failed"},
        {"QuilCore_NR_ResetRsrpCounter=1", false, "resetPushButton", nullptr, "Reset counter failed"},
        {"", false, "resetPushButton", "Reset counter done.", nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.fault);
        if (c.running)
            this->Click("m_start");
        this->InjectFaults(c.fault);
        const QString before = this->LastStatus();
        CMessageBoxRecorder boxes;
        this->Click(c.button);
        this->InjectFaults("");
        EXPECT_EQ(this->LastStatus(), c.status ? QLatin1String(c.status) : before);
        ASSERT_EQ(boxes.Boxes().size(), c.title ? 1 : 0);
        if (c.title)
            EXPECT_EQ(boxes.Boxes().at(0).m_title, QLatin1String(c.title));
        EXPECT_FALSE(this->m_page->IsPolling());
        if (c.running) {
            EXPECT_TRUE(this->Button("m_stop")->isEnabled());
            this->Click("m_stop");
        }
        EXPECT_TRUE(this->Button("m_start")->isEnabled());
        // Clear is on until a start succeeds (the first case's start fails), off from then on.
        EXPECT_EQ(this->Button("clearPushButton")->isEnabled(), &c == &cases[0]);
    }
}

TEST(NrRsrpNormalPageForm, TheMimoChoiceShowsItsTable)
{
    CNrRsrpNormalDockWidgetV7 page;
    auto* mimo = page.findChild<QComboBox*>(Request(1, "mimoType"));
    auto* tables = page.findChild<QStackedWidget*>(QString::fromUtf8("stackedWidget"));
    EXPECT_EQ(tables->currentIndex(), 0);
    mimo->setCurrentIndex(1);  // not the user's choice: the table stays
    EXPECT_EQ(tables->currentIndex(), 0);
    emit mimo->activated(1);
    EXPECT_EQ(tables->currentIndex(), 1);
}

}  // namespace nr_rx_pages_test

namespace nr_rx_pathloss_page_test {

using nr_rx_pages_test::NrPageTest;

// The page with its model open to the test: the gain lists the captions come from.
class CPathlossPage : public CNrRxPathlossDockWidgetV7 {
public:
    using CNrRxPathlossDockWidgetV7::EditDataModel;
};

using NrRxPathlossPageTest = NrPageTest<CPathlossPage>;

QString Selector(const char* member)
{
    return QString::fromUtf8("calDataIf_config_group1_memberProperty_") + QLatin1String(member);
}

QString Table(int group, const char* member)
{
    return QString::fromUtf8("calDataIf_data_group%1_memberProperty_").arg(group) + QLatin1String(member);
}

QStringList Labels(int count)
{
    QStringList labels;
    for (int i = 0; i < count; ++i)
        labels << QString::fromUtf8("G%1,g1").arg(i);
    return labels;
}

TEST_F(NrRxPathlossPageTest, ThePowerModeNamesThePartialOnColumns)
{
    Open();
    EXPECT_EQ(m_page->objectName(), QString::fromUtf8("CNrRxPathlossDockWidgetV7"));
    EXPECT_EQ(m_page->windowTitle(), QString::fromUtf8("RX Pathloss"));
    QJsonObject& model = m_page->EditDataModel();
    ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.HPM"),
                       QJsonArray::fromStringList(Labels(3)));
    ModifyJsonValueByPath(model, QString::fromUtf8("calDataIf.config.group1.memberProperty.scGainInfo.trait.valuePair.LPM"),
                       QJsonArray::fromStringList(Labels(10)));
    auto* power = W<QComboBox>(Selector("powerMode"));
    auto* partialOn = W<QTableWidget>(Table(5, "main"));
    struct SCase {
        const char* powerMode;
        QStringList heads;
    };
    const SCase cases[] = {
        {"LPM", Labels(8)},
        {"HPM", Labels(3) + QStringList{QString(), QString(), QString(), QString(), QString()}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.powerMode);
        power->setCurrentText(QLatin1String(c.powerMode));
        ASSERT_EQ(partialOn->columnCount(), 8);
        QStringList heads;
        for (int column = 0; column < 8; ++column)
            heads << partialOn->model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_EQ(heads, c.heads);
    }
}

TEST_F(NrRxPathlossPageTest, ResetZeroesTheLossTablesOfTheRouteTypeShown)
{
    Open();
    W<QComboBox>(Selector("band"))->setCurrentText(QString::fromUtf8("n78"));
    auto* stack = W<QStackedWidget>(QString::fromUtf8("stackedWidget"));
    struct SCase {
        int routeType;
        std::vector<QString> zeroed, kept;
    };
    const SCase cases[] = {
        {0, {Table(2, "lna0"), Table(3, "lna0")}, {Table(5, "main"), Table(6, "gain0"), Table(1, "plOffset")}},
        {1, {Table(5, "main"), Table(6, "gain0"), Table(7, "gain0")}, {Table(2, "lna0"), Table(1, "plOffset")}},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.routeType);
        W<QComboBox>(Selector("routeType"))->setCurrentIndex(c.routeType);
        EXPECT_EQ(stack->currentIndex(), c.routeType);
        std::vector<QString> all = c.zeroed;
        all.insert(all.end(), c.kept.begin(), c.kept.end());
        for (const QString& name : all)
            ASSERT_TRUE(binding::SetTableCellValue(W<QTableWidget>(name), 0, 0, QString::fromUtf8("1.5"))) << name.toStdString();
        Button("m_btnReset_2")->click();
        for (const QString& name : c.zeroed)
            EXPECT_EQ(binding::TableCellText(W<QTableWidget>(name), 0, 0).toDouble(), 0.0) << name.toStdString();
        for (const QString& name : c.kept)
            EXPECT_EQ(binding::TableCellText(W<QTableWidget>(name), 0, 0).toDouble(), 1.5) << name.toStdString();
    }
}

}  // namespace nr_rx_pathloss_page_test
