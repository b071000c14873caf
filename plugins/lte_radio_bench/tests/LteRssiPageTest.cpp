// The RSSI pages of every generation on a connected handset of their generation: a measurement
// fills the result tables with the simulated levels, a failed one keeps them and shows the
// page's failure texts, and the gain calculator fills the gains the next measurement sends.
#include <functional>
#include <memory>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "Controller/CLteBenchCore.h"
#include "framework/check/DisplayRuleTable.h"
#include "framework/model/JsonModelPath.h"
#include "framework/binding/WidgetBinderTable.h"
#include "View/Rx/CLteRssiDockWidget.h"
#include "View/Rx/CLteRssiDockWidgetV1.h"
#include "View/Rx/CLteRssiDockWidgetV2.h"
#include "View/Rx/CLteRssiDockWidgetV3.h"
#include "View/Rx/CLteRssiDockWidgetV5.h"
#include "View/Rx/CLteRssiDockWidgetV7.h"
#include "QuilSimControl.h"
#include "testsupport/PageFixture.h"
#include "testsupport/MessageBoxRecorder.h"
#include "testsupport/QuilTestPaths.h"
#include "testsupport/QuilWaitFor.h"

namespace lte_rssi_page_test {

class LteRssiPageTest : public PageFixture<CRssiTestPage> {
protected:
    // An example profile, with `extra` lines added to its LTE capability.
    // A line of the profile can be replaced by lines of its own (`line`, `lines`).
    void Open(const char* profile, std::function<CRssiTestPage*()> make, const QByteArray& extra = QByteArray(),
              const QByteArray& line = QByteArray(), const QByteArray& lines = QByteArray())
    {
        QByteArray text = ReadFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") +
                                   QLatin1String(profile));
        text.replace("[Capability.LTE]\n", "[Capability.LTE]\n" + extra);
        if (!line.isEmpty())
            text.replace(line, lines);
        UseProfileFile(WriteFile(QString::fromUtf8("profile.ini"), text));
        ShowPage(make);
    }
    template <typename W>
    W* Find(const QString& name)
    {
        return m_page->findChild<W*>(name);
    }
    QPushButton* Button(const char* name) { return Find<QPushButton>(QLatin1String(name)); }
    // Clicks and waits for the answer; the button is off and the plug-in busy right after the click.
    void ClickAndWait(const char* name)
    {
        QSignalSpy busy(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_PluginIsBusy);
        Button(name)->click();
        ASSERT_GE(busy.count(), 1);
        EXPECT_TRUE(busy.at(0).at(0).toBool());
        EXPECT_FALSE(Button("m_start")->isEnabled());
        ASSERT_TRUE(QuilWaitFor([&] { return !m_page->IsBusy(); }, 10000));
        EXPECT_TRUE(Button("m_start")->isEnabled());
    }
    QString Cell(const QString& table, int row, int column)
    {
        auto* widget = Find<QTableWidget>(table);
        if (!widget)
            return QString::fromUtf8("<no table>");
        return widget->item(row, column) ? binding::TableCellText(widget, row, column) : QString::fromUtf8("<no cell>");
    }
    void SetRequestCell(const QString& table, int column, int value)
    {
        ASSERT_TRUE(binding::SetTableCellValue(Find<QTableWidget>(table), 0, column, QString::number(value)));
    }

    // Picks the first band and route type whose text ends with `suffix`; false when none has one.
    bool PickRouteType(const QString& suffix)
    {
        auto* band = Find<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_band"));
        auto* routeType = Find<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_routeType"));
        for (int b = 0; b < band->count(); ++b) {
            band->setCurrentIndex(b);
            for (int i = 0; i < routeType->count(); ++i) {
                if (routeType->itemText(i).endsWith(suffix)) {
                    routeType->setCurrentIndex(i);
                    return true;
                }
            }
        }
        return false;
    }
    QComboBox* Combo(const char* member)
    {
        return Find<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_") + QLatin1String(member));
    }
    QString Shown(const char* responseMember)
    {
        auto* label = Find<QLabel>(QString::fromUtf8("cmdIf_response_") + QLatin1String(responseMember));
        return label ? label->text() : QString::fromUtf8("<no label>");
    }

    QDoubleSpinBox* Gain(const char* responseMember)
    {
        return Find<QDoubleSpinBox>(QString::fromUtf8("cmdIf_response_") + QLatin1String(responseMember));
    }
    // The request record the last call of `function` sent, as lowercase hex.
    static QString LastRequest(const char* function)
    {
        QString hex;
        for (const quilsim::JournalEntry& e : quilsim::Journal())
            if (e.function == function)
                hex = QString::fromStdString(e.detail).section(QString::fromUtf8("req="), 1).section(QLatin1Char(';'), 0, 0);
        return hex;
    }
};

// Every generation's RSSI model is fitted to its handset without a failed step.
TEST_F(LteRssiPageTest, EveryModelFitsItsHandset)
{
    struct SCase {
        const char* profile;
        const char* modelName;
        const char* bandPath;
    };
    const SCase cases[] = {
        {"lte-band.ini", "Rssi", "cmdIf.request.group1.memberProperty.band.trait.value"},
        {"lte-ca.ini", "RSSI", "cmdIf.request.group2.memberProperty.band.trait.value"},
        {"lte-ca-v2.ini", "RSSI_K2", "cmdIf.request.group1.memberProperty.band.trait.value"},
        {"lte-ca-v3.ini", "RSSI_K3", "cmdIf.request.group1.memberProperty.band.trait.value"},
        {"lte-ca-v5.ini", "RSSI_K5", "cmdIf.request.group1.memberProperty.band.trait.value"},
        {"lte-v7.ini", "RSSI", "cmdIf.request.group1.memberProperty.band.trait.value"},
    };
    for (const SCase& c : cases) {
        ResetCapabilityCaches();
        ConnectWith(ReadFile(QString::fromUtf8(quiltest::SourceDir()) + QString::fromUtf8("/examples/profiles/") +
                             QLatin1String(c.profile))
                        .toStdString());
        CLteBenchCore* core = CLteBenchCore::GetInstance();
        core->TriggerResetAction();
        QJsonObject model = QJsonDocument::fromJson(QByteArray::fromStdString(core->GetDataModel(QString::fromUtf8("RSSI")))).object();
        EXPECT_EQ(model.value(QString::fromUtf8("modelName")).toString(), QLatin1String(c.modelName)) << c.profile;
        EXPECT_EQ(core->GetLastMessage(), QString()) << c.profile;
        const QJsonArray bands = GetJsonValueByPath(model, QLatin1String(c.bandPath)).toArray();
        EXPECT_FALSE(bands.isEmpty()) << c.profile;
        EXPECT_NE(bands.first().toString(), QString::fromUtf8("n1")) << c.profile;  // not the resource's placeholder
        Disconnect();
    }
}

TEST_F(LteRssiPageTest, V0MeasuresTheChannelsAskedForAndAFailureKeepsTheTable)
{
    Open("lte-band.ini", [] { return new CLteRssiDockWidget; });
    const QString result = QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFrequency");
    EXPECT_EQ(Cell(result, 0, 35), QString::fromUtf8("0"));  // the 15 defaults repeat their last
    Find<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_channelNumber"))->setValue(2);
    SetRequestCell(QString::fromUtf8("cmdIf_request_group2_memberProperty_dlFrequency"), 0, 21200);
    SetRequestCell(QString::fromUtf8("cmdIf_request_group2_memberProperty_dlFrequency"), 1, 21300);
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi test finished"));
    EXPECT_EQ(Cell(result, 0, 0), QString::fromUtf8("21200"));
    EXPECT_EQ(Cell(result, 0, 1), QString::fromUtf8("21300"));
    EXPECT_EQ(Cell(result, 1, 1), QString::fromUtf8("-60.31"));  // the profile's main level
    EXPECT_EQ(Cell(result, 2, 1), QString::fromUtf8("-62.19"));  // and the diversity offset
    EXPECT_EQ(Cell(result, 1, 2), QString::fromUtf8("-60.31"));  // short lists repeat their last

    CMessageBoxRecorder boxes;
    quilsim::SetFaults("QuilCore_LTE_StartRssi=5");
    SetRequestCell(QString::fromUtf8("cmdIf_request_group2_memberProperty_dlFrequency"), 0, 21400);
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi test failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Rssi test failed"));
    EXPECT_EQ(Cell(result, 0, 0), QString::fromUtf8("21200"));
}

// A page whose request carries as many frequencies as its channel count offers only those cells:
// the cells of every column past the count are off, their tool tip telling why, whatever binding
// builds anew (a band's new limits), and come on as the count grows. The count box and its tables
// are those the page's form declares; a page without the rule fails.
TEST_F(LteRssiPageTest, ACellPastTheChannelCountCannotBeSet)
{
    struct SCase {
        const char* profile;
        std::function<CRssiTestPage*()> make;
        const char* band;  // the band box, set to its other entry once
        const char* onOff; // a check box that turns a table on, ticked once; null: none
    };
    const SCase cases[] = {
        {"lte-band.ini", [] { return new CLteRssiDockWidget; }, "cmdIf_request_group1_memberProperty_band", nullptr},
        {"lte-ca.ini", [] { return new CLteRssiDockWidgetV1; }, "cmdIf_request_group2_memberProperty_band", "cmdIf_request_group1_memberProperty_enableCA"},
        {"lte-ca-v2.ini", [] { return new CLteRssiDockWidgetV2; }, "cmdIf_request_group1_memberProperty_band", nullptr},
        {"lte-ca-v3.ini", [] { return new CLteRssiDockWidgetV3; }, "cmdIf_request_group1_memberProperty_band", nullptr},
        {"lte-ca-v5.ini", [] { return new CLteRssiDockWidgetV5; }, "cmdIf_request_group1_memberProperty_band", nullptr},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        ResetCapabilityCaches();
        Open(c.profile, c.make);
        QStringList problems;
        QList<SDisplayRule> counted;
        for (const SDisplayRule& rule : ParseDisplayRules(m_page->Content()->property("displayRules").toString(), &problems))
            if (rule.kind->rule == EDisplayRule::ColumnsFollowCount)
                counted << rule;
        ASSERT_EQ(counted.size(), 1);
        auto* count = Find<QSpinBox>(counted.first().widgets.first());
        ASSERT_NE(count, nullptr);
        QList<QTableWidget*> tables;
        for (const QString& name : counted.first().widgets.mid(1))
            tables << Find<QTableWidget>(name);
        ASSERT_FALSE(tables.contains(nullptr));
        // Each cell of the tables past the count is off; one below it is as the row's first cell
        // (a table another choice turns off, the secondary carrier's, stays off), and the first
        // table's first cell is on.
        ASSERT_TRUE(binding::IsTableCellEnabled(tables.first(), 0, 0));
        // The tool tip of an off cell names the count box as a person reads it beside the box (its
        // caption, else its name) and its number, and that the cells past it are not sent; a cell
        // the count offers again has its own tip back.
        auto* caption = m_page->Content()->findChild<QLabel*>(count->objectName() + QString::fromUtf8("_caption"));
        const QString countName = caption != nullptr && !caption->text().trimmed().isEmpty() ? caption->text().trimmed() : count->objectName();
        const auto expectOffered = [&](int offered) {
            const QString why = QString::fromUtf8("%1 is %2: the cells past the first %2 are not sent").arg(countName).arg(offered);
            for (QTableWidget* table : tables)
                for (int r = 0; r < table->rowCount(); ++r)
                    for (int col = 0; col < table->columnCount(); ++col) {
                        SCOPED_TRACE(QString::fromUtf8("%1 cell %2,%3 of count %4").arg(table->objectName()).arg(r).arg(col).arg(offered).toStdString());
                        ASSERT_EQ(binding::IsTableCellEnabled(table, r, col), col < offered && binding::IsTableCellEnabled(table, r, 0));
                        if (col >= offered && binding::IsTableCellEnabled(table, r, 0))
                            EXPECT_EQ(table->item(r, col)->toolTip().toStdString(), why.toStdString());
                        else if (table->item(r, col) != nullptr)
                            EXPECT_FALSE(table->item(r, col)->toolTip().contains(QString::fromUtf8("are not sent")))
                                << table->item(r, col)->toolTip().toStdString();
                    }
        };
        const int fresh = count->value();
        expectOffered(fresh);
        count->setValue(fresh + 1);
        expectOffered(fresh + 1);
        count->setValue(fresh);
        expectOffered(fresh);
        // A band's new limits build the cells anew; those past the count stay off.
        auto* band = Find<QComboBox>(QLatin1String(c.band));
        ASSERT_NE(band, nullptr);
        if (band->count() > 1) {
            band->setCurrentIndex(band->currentIndex() == 0 ? 1 : 0);
            QApplication::processEvents();
            expectOffered(fresh);
        }
        // A table another choice turns on offers only the cells of the count, too.
        if (c.onOff != nullptr) {
            auto* onOff = Find<QCheckBox>(QLatin1String(c.onOff));
            ASSERT_NE(onOff, nullptr);
            onOff->setChecked(!onOff->isChecked());
            QApplication::processEvents();
            for (QTableWidget* table : tables)
                EXPECT_TRUE(binding::IsTableCellEnabled(table, 0, 0)) << table->objectName().toStdString();
            expectOffered(fresh);
        }
        m_page.reset();
        Disconnect();
    }
}

TEST_F(LteRssiPageTest, AStopRequestAndTheHostOnlyTouchTheStartButton)
{
    Open("lte-band.ini", [] { return new CLteRssiDockWidget; });
    quilsim::ClearJournal();
    m_page->Slot_TriggerStopTest();
    EXPECT_EQ(quilsim::CallCount("QuilCore_LTE_TestStop"), 0);
    m_page->DisableControls();
    EXPECT_FALSE(Button("m_start")->isEnabled());
    EXPECT_TRUE(Find<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_channelNumber"))->isEnabled());
    m_page->EnableControls();
    EXPECT_TRUE(Button("m_start")->isEnabled());
}

TEST_F(LteRssiPageTest, V1MeasuresATwoPassBandOnePassPerAntenna)
{
    Open("lte-ca.ini", [] { return new CLteRssiDockWidgetV1; }, "RssiTwoPassBands = 3\n");
    Find<QComboBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_band"))->setCurrentText(QString::fromUtf8("3"));
    Find<QSpinBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_channelNum"))->setValue(1);
    SetRequestCell(QString::fromUtf8("cmdIf_request_group4_memberProperty_dlFreq"), 0, 18100);
    quilsim::ClearJournal();
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi test finished"));
    QStringList passes;
    for (const quilsim::JournalEntry& e : quilsim::Journal())
        if (e.function == "QuilCore_LTE_SetRssiAntennaPass")
            passes << QString::fromStdString(e.detail).section(QString::fromUtf8("pass="), 1).left(1);
    EXPECT_EQ(passes, (QStringList{QString::fromUtf8("0"), QString::fromUtf8("1")}));
    // The main pass gave the frequency and the main level, the diversity pass the diversity one.
    const QString pcc = QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFreq");
    EXPECT_EQ(Cell(pcc, 0, 0), QString::fromUtf8("18100"));
    EXPECT_EQ(Cell(pcc, 1, 0), QString::fromUtf8("-60.31"));
    EXPECT_EQ(Cell(pcc, 2, 0), QString::fromUtf8("-62.19"));
}

TEST_F(LteRssiPageTest, V1WarnsWhenCaIsAskedForABandWithoutCaConfiguration)
{
    Open("lte-ca.ini", [] { return new CLteRssiDockWidgetV1; });
    auto* enableCa = Find<QCheckBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_enableCA"));
    auto* band = Find<QComboBox>(QString::fromUtf8("cmdIf_request_group2_memberProperty_band"));
    auto* caConfig = Find<QComboBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_caConfig"));
    auto* sccTable = Find<QTableWidget>(QString::fromUtf8("cmdIf_request_group5_memberProperty_dlFreq"));
    EXPECT_FALSE(enableCa->isChecked());  // the model's default "1" is not "true"
    const auto sccEnabled = [sccTable] { return binding::IsTableCellEnabled(sccTable, 0, 0); };
    EXPECT_FALSE(sccEnabled());
    QString nullBand;
    QString caBand;
    for (int i = 0; i < band->count(); ++i) {
        band->setCurrentIndex(i);
        (caConfig->currentText() == QLatin1String("Null") ? nullBand : caBand) = band->currentText();
    }
    ASSERT_FALSE(nullBand.isEmpty());
    ASSERT_FALSE(caBand.isEmpty());
    CMessageBoxRecorder boxes;
    band->setCurrentText(nullBand);
    EXPECT_EQ(boxes.Boxes().size(), 0);  // CA not asked for
    enableCa->click();
    EXPECT_TRUE(sccEnabled());
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Enable CA"));
    EXPECT_EQ(boxes.Boxes().at(0).m_mainMsg, QString::fromUtf8("Get CA mode RX path setting value failed"));
    enableCa->click();  // unchecking shows nothing
    band->setCurrentText(caBand);
    EXPECT_EQ(boxes.Boxes().size(), 1);
    enableCa->click();
    EXPECT_EQ(boxes.Boxes().size(), 1);
    band->setCurrentText(nullBand);  // the refilled list reports its new index
    EXPECT_EQ(boxes.Boxes().size(), 2);
    EXPECT_TRUE(Button("m_start")->isEnabled());

    // With CA on a band that has a configuration, both carriers are measured.
    band->setCurrentText(caBand);
    binding::CTableCell sccFrequency(sccTable, 0, 0);
    ASSERT_TRUE(sccFrequency.setValue(sccFrequency.minimum()));  // the model's default is a configuration name
    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(quilsim::CallCount("QuilCore_LTE_StartRssiCaMode"), 1);
    EXPECT_EQ(Cell(QString::fromUtf8("cmdIf_response_group2_memberProperty_dlFreq"), 1, 0), QString::fromUtf8("-60.31"));
    EXPECT_EQ(Cell(QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFreq"), 2, 0), QString::fromUtf8("-62.19"));
}

TEST_F(LteRssiPageTest, V2ShowsPathOneOnlyForTypeTwoRoutes)
{
    Open("lte-ca-v2.ini", [] { return new CLteRssiDockWidgetV2; });
    const QString path0 = QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFreq");
    const QString path1 = QString::fromUtf8("cmdIf_response_group2_memberProperty_dlFreq");
    ASSERT_TRUE(PickRouteType(QString::fromUtf8("Type 1")));
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi test finished"));
    EXPECT_EQ(Cell(path0, 1, 0), QString::fromUtf8("-60.31"));
    EXPECT_EQ(Cell(path0, 1, 1), QString::fromUtf8("0"));  // one channel asked for, the rest filled
    EXPECT_EQ(Cell(path1, 1, 0), QString::fromUtf8("0"));
    EXPECT_EQ(Shown("group3_memberProperty_gainModeP1"), QString::fromUtf8("(0, 0)"));

    ASSERT_TRUE(PickRouteType(QString::fromUtf8("Type 2")));
    Combo("calType")->setCurrentText(QString::fromUtf8("Simultaneously"));
    ClickAndWait("m_start");
    EXPECT_EQ(Cell(path1, 0, 0), Cell(path0, 0, 0));
    EXPECT_EQ(Cell(path1, 2, 0), QString::fromUtf8("-62.19"));

    CMessageBoxRecorder boxes;
    quilsim::SetFaults("QuilCore_LTE_StartRssiV2=5");
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi test failed..."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Rssi test failed"));
    EXPECT_EQ(Cell(path1, 2, 0), QString::fromUtf8("-62.19"));
}

// The V3 and V5 requests carry the CAL type, the antenna selection and path 1's eLNA modes on
// their two-path routes alone (96 and up, 512 and up): on a type-2 route below, those boxes are
// off and their tool tip says why; on one from there they are on, the tip gone.
TEST_F(LteRssiPageTest, TheTwoPathBoxesAreOnFromTheTwoPathRouteOnly)
{
    struct SCase {
        const char* profile;
        std::function<CRssiTestPage*()> make;
        const char* band;
        const char* below;
        const char* from;
        QByteArray routes;
        QByteArray moreRoutes;
        const char* twoPathRoute;
    };
    const SCase cases[] = {
        {"lte-ca-v3.ini", [] { return new CLteRssiDockWidgetV3; }, "7", "71", "97", "SecondaryRoutes = 3:33, 7:71\n",
         "SecondaryRoutes = 3:33, 7:71, 7:97\nRxRouteDetails = 97: 9: M7/D9: 1/2: 0/0\n", "96"},
        {"lte-ca-v5.ini", [] { return new CLteRssiDockWidgetV5; }, "41", "500", "520", "SecondaryRoutes = 3:33, 41:500\n",
         "SecondaryRoutes = 3:33, 41:500, 41:520\nRxRouteDetails = 520: 52: RXM_B41/RXD_B41: 3/4: 1/1: 4/2: 410\n", "512"},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(c.profile);
        ResetCapabilityCaches();
        Open(c.profile, c.make, QByteArray(), c.routes, c.moreRoutes);
        Combo("band")->setCurrentText(QLatin1String(c.band));
        Combo("routeType")->setCurrentText(QString::fromUtf8("(Band %1) Type 2").arg(QLatin1String(c.band)));
        Combo("route")->setCurrentText(QLatin1String(c.below));
        ASSERT_EQ(Combo("route")->currentText(), QLatin1String(c.below));
        const QString from = QLatin1String(c.twoPathRoute);
        const std::pair<const char*, QString> boxes[] = {
            {"calType", QString::fromUtf8("The CAL type is sent on routes %1 and up only").arg(from)},
            {"type2Ant", QString::fromUtf8("The antenna selection is sent on routes %1 and up only").arg(from)},
            {"elnaRxmP1", QString::fromUtf8("Path 1 eLNA gains are sent on routes %1 and up only").arg(from)},
            {"elnaRxdP1", QString::fromUtf8("Path 1 eLNA gains are sent on routes %1 and up only").arg(from)}};
        for (const auto& [member, reason] : boxes) {
            EXPECT_FALSE(Combo(member)->isEnabled()) << member;
            EXPECT_EQ(Combo(member)->toolTip(), reason) << member;
        }
        Combo("route")->setCurrentText(QLatin1String(c.from));
        ASSERT_EQ(Combo("route")->currentText(), QLatin1String(c.from));
        ASSERT_TRUE(Combo("calType")->isEnabled());
        Combo("calType")->setCurrentText(QString::fromUtf8("Partial-On Path 1"));
        Combo("type2Ant")->setCurrentIndex(0);  // both antennas
        for (const auto& [member, reason] : boxes) {
            EXPECT_TRUE(Combo(member)->isEnabled()) << member;
            EXPECT_NE(Combo(member)->toolTip(), reason) << member;
        }
    }
}

TEST_F(LteRssiPageTest, V3CalculateFillsTheGainsAndTheNextMeasurementSendsThem)
{
    Open("lte-ca-v3.ini", [] { return new CLteRssiDockWidgetV3; }, "");
    ASSERT_TRUE(PickRouteType(QString::fromUtf8("Type 1")));  // a one-path route: path 0 gains only
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    ClickAndWait("rssiSeqSrhPushButton");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("RSSI sequencer search finished."));
    EXPECT_EQ(Shown("group3_memberProperty_advisedDlPower"), QString::fromUtf8("-60"));
    EXPECT_DOUBLE_EQ(Gain("group4_memberProperty_rfGainP0M")->value(), 40.0);
    EXPECT_DOUBLE_EQ(Gain("group5_memberProperty_digGainP0M")->value(), 4.0);
    EXPECT_DOUBLE_EQ(Gain("group4_memberProperty_rfGainP1M")->value(), 0.0);

    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("RSSI test finished."));
    // The path-0 main RF gain (40 dB, 1280 in 1/32 dB) at byte 26 of the request.
    EXPECT_EQ(LastRequest("QuilCore_LTE_StartRssiV3").mid(52, 4), QString::fromUtf8("0005"));
    EXPECT_EQ(Cell(QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFreq"), 1, 0), QString::fromUtf8("-60.31"));
    EXPECT_EQ(Cell(QString::fromUtf8("cmdIf_response_group2_memberProperty_dlFreq"), 1, 0), QString::fromUtf8("0"));
    EXPECT_EQ(Shown("group3_memberProperty_gainModeP1"), QString::fromUtf8("(0, 0)"));
    EXPECT_DOUBLE_EQ(Gain("group4_memberProperty_rfGainP0M")->value(), 40.0);  // kept by the measurement

    CMessageBoxRecorder boxes;
    quilsim::SetFaults("QuilCore_LTE_GetRxGainInfoV3=5");
    ClickAndWait("rssiSeqSrhPushButton");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("RSSI sequencer search failed."));
    ASSERT_EQ(boxes.Boxes().size(), 1);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("RSSI sequencer search failed"));
    EXPECT_DOUBLE_EQ(Gain("group4_memberProperty_rfGainP0M")->value(), 40.0);
}

TEST_F(LteRssiPageTest, V5MarksThePathNotMeasuredAndShowsFailuresWithoutABox)
{
    Open("lte-ca-v5.ini", [] { return new CLteRssiDockWidgetV5; });
    ASSERT_TRUE(PickRouteType(QString::fromUtf8("Type 1")));
    Find<QSpinBox>(QString::fromUtf8("cmdIf_request_group1_memberProperty_channelNumber"))->setValue(2);
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    ClickAndWait("rssiSeqSrhPushButton");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi SeqSrh finished"));
    EXPECT_DOUBLE_EQ(Gain("group4_memberProperty_rfGainP0D")->value(), 41.88);  // 40 dB and the diversity offset
    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi test finished"));
    EXPECT_EQ(LastRequest("QuilCore_LTE_StartRssiV3").mid(52, 4), QString::fromUtf8("0005"));
    const QString path0 = QString::fromUtf8("cmdIf_response_group1_memberProperty_dlFreq");
    const QString path1 = QString::fromUtf8("cmdIf_response_group2_memberProperty_dlFreq");
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(Cell(path1, row, 0), QString::fromUtf8("*")) << row;
        EXPECT_EQ(Cell(path1, row, 1), QString::fromUtf8("*")) << row;
        EXPECT_EQ(Cell(path1, row, 2), QString::fromUtf8("0")) << row;
        EXPECT_EQ(Cell(path0, row, 4), QString::fromUtf8("0")) << row;
    }
    EXPECT_EQ(Cell(path0, 1, 1), QString::fromUtf8("-60.31"));
    EXPECT_EQ(Shown("group3_memberProperty_gainModeP1"), QString::fromUtf8("(*, *)"));

    CMessageBoxRecorder boxes;
    quilsim::SetFaults("QuilCore_LTE_StartRssiV3=5,QuilCore_LTE_GetRxGainInfoV5=5");
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi test failed..."));
    ClickAndWait("rssiSeqSrhPushButton");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Rssi SeqSrh failed..."));
    EXPECT_EQ(boxes.Boxes().size(), 0);
    EXPECT_DOUBLE_EQ(Gain("group4_memberProperty_rfGainP0D")->value(), 41.88);
}

TEST_F(LteRssiPageTest, V7ShowsEveryAnswerAndItsOwnFailureTexts)
{
    Open("lte-v7.ini", [] { return new CLteRssiDockWidgetV7; });
    QSignalSpy status(m_page.get(), &CAutoBindingDataModelDockWidget::Signal_UpdateStatus);
    ClickAndWait("m_btnRssiSeqSrhCalculator");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Fetch Gain info done"));
    EXPECT_EQ(Shown("group1_memberProperty_adviseDlPower"), QString::fromUtf8("-60.00000"));
    EXPECT_DOUBLE_EQ(Gain("group1_memberProperty_path0MainRfGain")->value(), 40.0);
    EXPECT_DOUBLE_EQ(Gain("group1_memberProperty_path0MainDigtalGain")->value(), 4.0);

    quilsim::ClearJournal();
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Fetch RSSI done"));
    EXPECT_EQ(LastRequest("QuilCore_MMRF_StartRssiV7").mid(80, 4), QString::fromUtf8("0005"));  // 40 dB
    const QString path0 = QString::fromUtf8("cmdIf_response_group2_memberProperty_dlFrequency");
    const QString path1 = QString::fromUtf8("cmdIf_response_group3_memberProperty_dlFrequency");
    EXPECT_EQ(Cell(path0, 1, 0), QString::fromUtf8("-60.31250"));
    EXPECT_EQ(Cell(path1, 0, 0), Cell(path0, 0, 0));  // the frequency row is shared
    EXPECT_EQ(Cell(path1, 1, 0), QString());
    EXPECT_EQ(Cell(path0, 1, 4), QString());  // four result slots for five columns

    CMessageBoxRecorder boxes;
    quilsim::SetFaults("QuilCore_MMRF_StartRssiV7=5,QuilCore_MMRF_GetRxGainInfoV7=5");
    ClickAndWait("m_start");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Fetch RSSI failed."));
    EXPECT_EQ(Cell(path0, 0, 0), QString::fromUtf8("ERROR"));
    EXPECT_EQ(Cell(path0, 2, 0), QString::fromUtf8("ERROR"));
    EXPECT_EQ(Shown("group1_memberProperty_gainModeP0"), QString::fromUtf8("ERROR"));
    EXPECT_EQ(Shown("group1_memberProperty_gainModeP1"), QString());
    ClickAndWait("m_btnRssiSeqSrhCalculator");
    EXPECT_EQ(status.last().at(0).toString(), QString::fromUtf8("Fetch Gain info failed"));
    EXPECT_EQ(Shown("group1_memberProperty_adviseDlPower"), QString::fromUtf8("Error"));
    ASSERT_EQ(boxes.Boxes().size(), 2);
    EXPECT_EQ(boxes.Boxes().at(0).m_title, QString::fromUtf8("Fetch RSSI failed."));
    EXPECT_EQ(boxes.Boxes().at(1).m_title, QString::fromUtf8("Fetch Gain info failed."));
}

}  // namespace lte_rssi_page_test
